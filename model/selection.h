// Interactive node and element selection: the kernel loops that keep the
// node selection dialog (base/picks.h) beside the view and apply
// each run's operation to the model (single pick, window, polygon, circle,
// near a line, near a plane, by part, by ID range, reject, undo), marking
// the chosen nodes on the view, until the user accepts (OK) or cancels.
//
// The refresh mode IDRAW (graphics/graphics.h) chooses the dialog's open
// mode: 2 a single pick (the call returns after the first node added),
// 3 single picks only (with Undo and Cancel), anything else the full
// dialog. Lists hold store indices in the order chosen.
#pragma once

#include "model/store.h"

// Node filter of the keyword deck reader: while NODEFILTERON is 1 the Drag
// Window operation adds only nodes whose NODEFILTER entry is 1.
extern int NODEFILTERON;
extern int NODEFILTER[NODE_SLOTS + 1];

// Node selection on the model store: count (0 when cancelled or nothing is
// there to select) and list[0..count-1]. A cancel with nothing selected
// leaves list[0] = 0.
void SELNODES(int& count, int* list);
// The by-reference form with the model arrays it works on.
void SELNODES(const int* linepk, const float (*linexyz)[3], const int* nodeid,
              const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS], int& count,
              int* list);
void select_nodes(int& count, int* list);

// Element selection: the element selection dialog while elements are
// displayed, otherwise count 0, the bell and message 102505. The list must
// hold NELEM entries.
void SELELEMS(int& count, int* list);
void SELELEMS(const int* linepk, const float (*linexyz)[3], const int* nodeid,
              const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS], int& count,
              int* list);

// Entries of the adding-step and reject-step histories of one selection
// loop; a reject stack that would pass its end refuses the entity with
// message SEL_STACK_FULL_MSG.
constexpr int SEL_STEP_MAX = 500;
constexpr int SEL_REJECT_STACK = 3000000;

// Test driver of the selection loops: while set, SELNODES, SELELEMS and
// SELLINES ask it instead of opening a dialog (kind 1 nodes, 2 elements,
// 3 lines). It returns 1 when it answered (count and list filled).
using SelectionDriver = int (*)(int kind, int& count, int* list);
extern SelectionDriver SELDRIVER;

// The user interface of the selection loops: the dialog runs and the
// figure inputs they ask for. Each entry starts as the real routine (the
// selection dialogs of base/picks.h, PICKWINDOW, PICKPOLYGON, the rubber
// line of base/picks.h and the plane dialog); tests may put
// scripted ones in and reset_selection_ui puts the real ones back.
struct SelectionUi {
  void (*node_dlg)(int& node, int& mode);
  void (*line_dlg)(int& line, int& mode);
  void (*parts_dlg)(int& state, int& row, int& reject, float& x, float& y);
  void (*part_dlg)(int& part);
  void (*window)(float& xmin, float& xmax, float& ymin, float& ymax, int& status);
  void (*polygon)(int& mode);
  void (*rubber_line)(const int& mode, int& x0, int& y0, int& x1, int& y1);
  void (*plane)(const int& local, float& tolerance, int& plane, float& location, int& status);
};
extern SelectionUi SELUI;
void reset_selection_ui();

// Messages of the selection loops and dialogs: printed through print_msg;
// the number of the last one is kept in SELMSG for callers and tests.
extern int SELMSG;
void sel_msg(int number, const char* arguments);
