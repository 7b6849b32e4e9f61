// Entity selection dialogs: small dialogs that float beside the graphics
// view while the user chooses elements, lines, nodes, one part, a set of
// parts or surfaces. A left click in the view acts in the dialog's current
// mode, a middle click counts as OK, a right click and the close box as
// Cancel.
//
// The element dialog is self-contained: it keeps the selection itself and
// returns the final list. The line, node, part-set and surface dialogs are
// thin: each run returns one state code to a kernel loop (model/selection.h,
// model/part_line_selection.h) and the dialog stays open for its next call.
//
// Open modes of the thin dialogs: 1 full, 2 one pick (the dialog closes
// after it), 3 picks without the other modes (Undo and Cancel stay).
#pragma once

#include "base/picks.h"

// select_elems_dlg, select_line_dlg, select_line_dlg2, select_node_dlg,
// select_part_dlg and select_parts_multi_dlg: base/picks.h.

// The element dialog preset with list[0..count-1] as one adding step. OK
// gives the new selection (ascending); Cancel gives count -1. A preset
// count above NELEM prints message 100247 and changes nothing.
void edit_elem_selection_dlg(int& count, int* list);

// One line in open mode 2, with the second value of the line pick.
void pick_one_line_dlg(int& line, int& second, int& mode);
// Restricts Pick Surface of the surface dialog to the listed surfaces (at
// most 1000) until cleared.
void restrict_surf_pick(const int& option, const int* surfaces, const int& n);
void clear_surf_pick_restriction();
// The surface dialog (select_surfs_dlg): base/picks.h.

// Filled highlighting (1 on, set by the caller): the element dialog then
// redraws its whole selection into a fresh highlight after a reject click
// and after every Undo.
extern int HILITEFILL;

// Reject flag shared by the thin dialogs' check boxes (1 on).
extern int SELREJECT;
// 1 while a selection dialog runs (view clicks act only then).
int selection_dialog_active();
