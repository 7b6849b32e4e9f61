// The parameter table shared by kernel pages and the table dialogs: the
// kernel fills the block with a title, row labels, kinds and values, calls
// a dialog and reads the values back when the answer is OK.
//
// Row kinds of the create-table dialog: 1 integer, 2 float, 3 text; 51, 52
// and 53 the same with an on/off check button as label. + 100 marks a row
// switched off, + 200 a row of the advanced section. A negative kind is an
// old form of the off mark and is read as its absolute value.
#pragma once

class DialogWindow;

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

// The create-table dialog on the first `rows` rows of the block. columns
// receives the largest column count; result 1 for OK (values, texts and
// kinds written back), 0 for Cancel or a table refused (more than 90 rows:
// message 100157; more than 60: the same message from the dialog; more than
// 6 columns: a console line).
void edit_table_dlg(int& columns, const int& rows, int& result);

// The material table dialog ("mattable.dlg") on the block: items 0 to 95
// (kinds 1 integer, 2 float, 11 and 12 integer with a curve chooser, others
// no field), eight to a page; pages without a field are left out. Result 1
// for OK (the values, the title text of row 0, cut to 15 characters, and
// the curve field written back), 0 for Cancel or the close box.
void edit_mat_table_dlg(int& result);

// The dialog window that is open, null when none (for tests).
DialogWindow* table_dialog_window();
class DialogForm;
DialogForm* mat_table_form();
// Text that a field shows for a value: "%d" for integer kinds, "%12.6E"
// ("%13.6E" for a negative value) for floats.
void format_table_value(int kind, float value, char* text, int size);
