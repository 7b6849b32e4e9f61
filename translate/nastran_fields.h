// Fixed-column fields of NASTRAN bulk-data lines: reading integers and
// reals the way the bulk-data format writes them, and writing the
// fixed-width fields (Iw, Iw.m, Fw.d, Ew.d, 1P,Ew.d) of the writer.
#pragma once

#include <string>

// A card line of 80 columns, blank padded (column c is text[c - 1]).
struct NasLine {
  char text[81];
};
// Copies a line of n characters (tabs become blanks, a carriage return or
// what follows column 80 is dropped) into an 80-column line. tabs false:
// the caller knows the text holds none.
void nas_set_line(NasLine& line, const char* p, int n, bool tabs = true);

// Columns c1..c2 (1-based, inclusive) all blank.
bool nas_blank(const NasLine& line, int c1, int c2);
// Columns c1..c2 equal the text (compared over the text's length).
bool nas_cols_are(const NasLine& line, int c1, const char* text);
// An integer anywhere in columns c1..c2 (blanks ignored, a blank field
// reads 0); false when the field holds anything else.
bool nas_int(const NasLine& line, int c1, int c2, int& value);
// A real in columns c1..c2: blanks ignored, a blank field reads 0. The
// exponent may be written with E or D or with its sign alone ("1.-4",
// "7.+7"); a value without decimal point takes `implied` decimals.
bool nas_real(const NasLine& line, int c1, int c2, int implied, double& value);
bool nas_real_text(const char* p, int n, int implied, double& value);

// Writer fields; a value too wide for its field fills it with asterisks.
std::string fmt_i(int w, long long v);
std::string fmt_i0(int w, int m, long long v);  // Iw.m, leading zeros
std::string fmt_f(int w, int d, double v);
std::string fmt_e(int w, int d, double v);      // Ew.d: 0.ddd E+xx
std::string fmt_1pe(int w, int d, double v);    // 1P,Ew.d: d.ddd E+xx
// Text of exactly w characters: cut or blank padded.
std::string fmt_a(int w, const char* text, int n);
