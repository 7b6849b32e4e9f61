// Replay of commands from a command string: while it runs, the commands
// take their names and values from the string instead of asking.
#pragma once

// Nonzero while commands are replayed from a command string.
int replaying_commands();
// The next blank-separated word of the command string into `buffer` (1024
// bytes); 1 when there was one, 0 (an empty buffer) at its end.
int next_command_word(char* buffer);
// Starts replaying the words of `text`; a null text ends the replay.
void replay_command_string(const char* text);
