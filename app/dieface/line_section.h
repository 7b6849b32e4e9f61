// Line section editing from a die-face dialog: the user picks a line and
// two of its points, and the points between them are reshaped in the curve
// editor and spliced back into the line.
#pragma once

class Fl_Widget;

// The Edit Line button of the inner boundary fill dialog (the button, the
// InnerFillDlg): the edit is one change of the dialog's snapshot ring.
void edit_line_section_in_dialog(Fl_Widget* button, void* dlg);
// Forgets the line section of the last edit (no part, no points).
void reset_line_section_state();
