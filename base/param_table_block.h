// The parameter table shared by every table-driven dialog and the kernel
// pages that fill it (material and section pages, analysis control
// panels): the kernel fills the block with a title, row labels, kinds and
// values, calls a dialog and reads the values back when the answer is OK.
//
// Row kinds of the create-table dialog: 1 integer, 2 float, 3 text; 51, 52
// and 53 the same with an on/off check button as label. + 100 marks a row
// switched off, + 200 a row of the advanced section. A negative kind is an
// old form of the off mark and is read as its absolute value. The material
// dialog reads 1 integer, 2 float, 11 stress-strain curve number, 12
// forming-limit curve number.
#pragma once

constexpr int TABLE_ROWS = 100;
constexpr int TABLE_FIELDS = 6;
constexpr int TABLE_TEXT_LEN = 16;    // characters of a text slot
constexpr int TABLE_LABEL_LEN = 36;   // characters of a row label
constexpr int TABLE_TITLE_LEN = 28;
constexpr int TABLE_ENTRY_MAX = 24;   // characters of a number entry
constexpr int TABLE_ROWS_SHOWN = 60;  // most rows the dialog lays out
constexpr int TABLE_ROWS_ACCEPTED = 90;
constexpr int TABLE_CHECK_KIND = 50;  // check-button kinds lie in 51 .. 99
constexpr int TABLE_OFF = 100;
constexpr int TABLE_ADVANCED = 200;

struct ParamTableBlock {
  char title[TABLE_TITLE_LEN];
  float defaults[TABLE_ROWS][TABLE_FIELDS];
  char labels[TABLE_ROWS][TABLE_LABEL_LEN];
  float values[TABLE_ROWS][TABLE_FIELDS];
  int kinds[TABLE_ROWS];
  char texts[TABLE_ROWS][TABLE_FIELDS][TABLE_TEXT_LEN];
  int columns[TABLE_ROWS];
  int curve_flag;     // material table: 1 shows the curve field
  float curve_value;  // value of the curve field
};
extern ParamTableBlock TABLEBLOCK;

// 1 while a draw-bead property page shows the table: the last two rows
// are the full-lock flag (1.0 on) and the full-lock force and are not
// shown as rows; row 9 gets the draw-bead load-curve chooser and a "Full
// Lock Force" line follows it. The pages set it around their call.
extern int BEADTABLEMODE;

// The table dialog on the first `rows` rows of the block: result 1 for OK
// (values, texts and kinds written back), 0 for Cancel or a table refused;
// columns receives the largest column count. Without a frame: 0.
void edit_table_f(int& columns, const int& rows, int& result);
