// Readers for the line-oriented text files of the system: one line of a
// text file, and one comma-separated field of a line. Fields are numbered
// from 1.
#pragma once

#include <cstddef>
#include <cstdio>

// Longest line the readers keep; a caller's line buffer holds one more.
constexpr int TEXT_LINE_MAX = 1024;

// Reads one line (at most TEXT_LINE_MAX characters, and never more than
// size - 1) into buffer and ends it with a zero; the newline is consumed
// and not stored. Returns 0 for a line, -1 at the end of the input or when
// the line was cut (the rest of such a line stays unread, less one
// dropped character). No file: empty buffer, 0.
int read_text_line(FILE* file, char* buffer, int size);

// Field n as a decimal integer; commas inside double quotes belong to the
// field. 0 when the line has fewer than n fields or no number there.
int get_csv_int(const char* line, int n);

// Field n into out (at most size - 1 characters, always zero-terminated);
// commas inside double quotes belong to the field, and a quoted field that
// a comma ends gives only the text between its first two quotes. -1 when
// the line has fewer than n fields (out empty), else 1.
int get_csv_str(const char* line, int n, char* out, int size);

// Field n as a decimal integer for lines without quotes: every comma ends
// a field. 0 when the line has fewer than n fields.
int get_csv_int_unquoted(const char* line, int n);

// Array forms: the size comes from the buffer itself.
template <std::size_t N>
inline int read_text_line(FILE* file, char (&buffer)[N]) {
  return read_text_line(file, buffer, static_cast<int>(N));
}
template <std::size_t N>
inline int get_csv_str(const char* line, int n, char (&out)[N]) {
  return get_csv_str(line, n, out, static_cast<int>(N));
}
