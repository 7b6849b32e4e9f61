// The table dialogs of the frame on the shared parameter table
// (base/param_table_block.h): the create-table dialog and the material
// table dialog.
#pragma once

#include "base/param_table_block.h"

class DialogWindow;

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

namespace frame {
// The material parameter dialog on the block as the material pages fill
// it: row 98 of value type 1 is the forming-limit curve field (shown in the
// dialog's own curve field), the name text is texts[0][0]. ok 1 for OK, 0
// for Cancel or the close box.
void edit_mat_table_f(int& ok);
}  // namespace frame

// The dialog window that is open, null when none (for tests).
DialogWindow* table_dialog_window();
class DialogForm;
DialogForm* mat_table_form();
// Text that a field shows for a value: "%d" for integer kinds, "%12.6E"
// ("%13.6E" for a negative value) for floats.
void format_table_value(int kind, float value, char* text, int size);
