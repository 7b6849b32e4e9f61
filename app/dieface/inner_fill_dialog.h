// The inner boundary fill dialog and the die-face command that opens it.
#pragma once

// "INNER FILL": one undo step around the inner boundary fill dialog.
void dfe_inner_fill_cmd();
// Opens the inner boundary fill dialog and returns when it is closed.
void run_inner_fill_dlg();
