// Text fields of the finite-element readers and writers: 80-column input
// lines read in free form (values separated by commas or blanks) or in
// fixed column fields with implied decimals, and the fixed-width output
// fields Iw, Iw.m, Fw.d, Ew.d and 1P,Ew.d (a value too wide for its field
// fills it with asterisks).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace fetext {

// A whole text file in memory with its lines (line ends "\n" or "\r\n").
struct TextFile {
  std::string bytes;
  std::vector<std::size_t> starts;  // start of each line; one more entry at the end
  bool load(std::FILE* f);
  std::size_t count() const { return starts.empty() ? 0 : starts.size() - 1; }
  // Line i cut after column 80 and padded with blanks to 80 columns.
  std::string_view line80(std::size_t i, char* buffer81) const;
};

// The values of a line read in free form: entries separated by commas or
// blanks (blanks around a comma belong to it; two commas in a row give an
// empty entry). A "/" ends the line.
std::vector<std::string_view> list_entries(std::string_view line);
bool parse_int(std::string_view s, int& v);     // empty is no integer
bool parse_real(std::string_view s, double& v);  // "1.5", "2", "1E3", "1D3"
// The fields of the given widths; a comma inside a field ends it early and
// the next field starts behind the comma. A field ended by a comma keeps
// the comma as its last character.
std::vector<std::string_view> fixed_fields(std::string_view line, const int* widths, int n);
// A fixed field: blank reads 0; a real without a decimal point gets
// `decimals` implied decimals unless a comma ended the field (values
// separated by commas read as written). false when the field is no number.
bool field_int(std::string_view f, int& v);
bool field_real(std::string_view f, int decimals, double& v);

// Column search: the first place within columns first..last (1-based) where
// `word` followed directly by "=" begins; 0 when none.
int find_param(std::string_view line, std::string_view word, int first, int last);
// The value that starts at column `col` and ends before the first blank,
// comma or NUL, at most up to column `last`.
std::string param_value(std::string_view line, int col, int last);
// An 8-character, blank-padded name.
std::string name8(std::string_view s);

// Output fields.
std::string fmt_i(long long v, int w, int m = 0);
std::string fmt_f(double v, int w, int d);
std::string fmt_e(double v, int w, int d);    // 0.ddddE+xx, the "0" only when it fits
std::string fmt_1pe(double v, int w, int d);  // d.ddddE+xx
std::string stars(int w);

}  // namespace fetext
