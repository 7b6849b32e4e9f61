// The message history: every menu pick of the text-menu layer is appended
// as one line of 100 characters to the history file (unit LUNMSG, named
// MSGFILENAME), and the browser pages through that file twenty lines at a
// time in the history window, from the newest lines back.
#pragma once

constexpr int HISTORY_LINE = 100;  // characters written per line
constexpr int HISTORY_SHOWN = 80;  // characters shown per line
constexpr int HISTORY_ROWS = 20;   // lines per page

// Appends the first n characters of text (none when n <= 0), padded with
// blanks to 100 characters. The second argument is not read.
void WRITEHISTORY(const char* text, const void* unused, const int& n);
// Runs the browser until the user leaves it; the file is left positioned
// at its end.
void BROWSEHISTORY();
