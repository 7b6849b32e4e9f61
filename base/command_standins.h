// Stand-ins for the menu commands whose code is not built yet: each says so
// in the message window and leaves its keyword in a log that tests read.
#pragma once

#include <string>
#include <vector>

// "%V IS NOT AVAILABLE YET", the argument being the command's keyword.
constexpr int MSG_NOT_AVAILABLE = 119001;

// Prints the not-available message for the keyword and records it.
void standin_command(const char* keyword);
// Records the name of a stand-in that ran, without a message.
void record_standin_call(const char* name);
// Keywords and names recorded since the start (or the last clear), oldest
// first.
const std::vector<std::string>& standin_command_log();
void clear_standin_command_log();

// The frame's own commands (help, update check, about, user functions, the
// Parts menu) are in app/.
