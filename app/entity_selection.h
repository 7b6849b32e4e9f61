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

// The element selection in one call: on OK count and list (ascending store
// indices; the list must hold NELEM entries), on Cancel count 0. No
// elements: bell, message 100247, count 0.
// The element dialog preset with list[0..count-1] as one adding step. OK
// gives the new selection (ascending); Cancel gives count -1. A preset
// count above NELEM prints message 100247 and changes nothing.
void edit_elem_selection_dlg(int& count, int* list);

// One run of the line dialog: mode in the open mode (or -10 to close a
// dialog left open), out the state code (1 OK, -1 Cancel, 2 reject toggled,
// 3 window, 4 polygon, 5 by part, 6 chain, 10 line picked, -2 undo); line
// the picked line (10) or the chain's first line (6). select_line_dlg2
// uses the description with Chain Line.
// One line in open mode 2, with the second value of the line pick.
void pick_one_line_dlg(int& line, int& second, int& mode);
// One run of the node dialog (states 1, -1, 11 reject toggled, -2 undo,
// 10 node picked, 3 window, 4 polygon, 12 circle, 8 near line (node holds
// the line), 9 near plane, 5 by part, 7 by ID range).
// The single-part dialog: the chosen part's index, 0 when cancelled or
// accepted without a choice, -1 when the last view pick found nothing.
// One run of the part-set dialog (states 2 OK, -1 Cancel, 3/4/5 a pick of
// a line/element/surface at (x, y), 6 window, 7 polygon, 8 list row, 9 all
// displayed, 10 undo, 11 all parts); row is the clicked row + 1, reject
// the reject check box.
// Restricts Pick Surface of the surface dialog to the listed surfaces (at
// most 1000) until cleared.
void restrict_surf_pick(const int& option, const int* surfaces, const int& n);
void clear_surf_pick_restriction();
// One run of the surface dialog (states 1, -1, 2 reject, 5 by part, 6 all
// displayed, 7 range, -2 undo, 10 surface picked, 3 window, 4 polygon,
// 8 circle).
void select_surfs_dlg(int& surface, int& mode);

// Filled highlighting (1 on, set by the caller): the element dialog then
// redraws its whole selection into a fresh highlight after a reject click
// and after every Undo.
extern int HILITEFILL;

// Reject flag shared by the thin dialogs' check boxes (1 on).
extern int SELREJECT;
// 1 while a selection dialog runs (view clicks act only then).
int selection_dialog_active();
