// The file prompts of the translators: the file that the command chose
// (FILEPATH) checked and opened on a numbered channel, and the channel
// table the translators read and write through.
#pragma once

#include <cstdio>

// The kind of file the next prompt expects (set by the caller).
extern int FILEKIND;

// Opens a finite-element translator's file on the channel. mode 2 output
// (create or overwrite after question 104159), anything else input; mode
// out: 1 open, -1 not. An output file opened on LUNDB becomes DBPATH.
void FEFILEOPEN(const int& channel, int& mode);
// The same for the CAD readers (input only).
void CADFILEOPEN(const int& channel, int& mode);
// result 1 when value is one of list[0..n-1], else -1.
void ISINLIST(const int& value, const int* list, const int& n, int& result);

// The stream of a channel (null when closed), opening a path on it
// ("r", "w" ...; a channel in use is closed first: 0 or -1) and closing it.
std::FILE* trans_channel(int channel);
const char* trans_channel_path(int channel);  // "" when closed
int trans_channel_open(int channel, const char* path, const char* how);
void trans_channel_close(int channel);
