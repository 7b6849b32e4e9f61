// The bookkeeping that the node and line selection loops share: the
// caller's list with a mark per entity (so that membership costs nothing
// however large the selection grows), the reject stack, the history of
// adding steps (for Undo) and the history of reject steps (for Undo in
// reject mode).
//
// Marks: 0 not selected, 1 selected, 2 selected but pushed on the reject
// stack by the running reject step (it leaves the list when the step is
// applied).
#pragma once

#include <vector>

#include "model/selection.h"

class SelectionSteps {
 public:
  // The caller's count and list (list[0..count-1]); n the number of
  // entities (marks for 1..n). false when the marks cannot be allocated.
  bool init(int& count, int* list, int n);

  int count() const { return *count_; }
  int at(int i) const { return list_[i]; }  // 0-based
  bool selected(int e) const { return in_range(e) && marks_[e] == 1; }

  // Appends e when it is not selected yet; true when it was appended.
  bool add(int e);
  // Pushes a selected e on the reject stack (mark 2); true when pushed.
  // A full stack refuses e with message SEL_STACK_FULL and keeps it
  // selected.
  bool push_reject(int e);
  int pending() const { return pending_; }

  // Records the count after an adding step; beyond SEL_STEP_MAX steps the
  // oldest is dropped and can no longer be undone.
  void push_step();

  // Applies the running reject step: the pushed entities leave the list
  // (order kept), the step history is lowered for the removed positions,
  // and the step is recorded for Undo. removed receives them. false, with
  // the pushed entities put back, when the reject history is full.
  bool apply_reject(std::vector<int>& removed);

  // Undo of the last adding step that added something: removed receives
  // its entities, which leave the list. false when no step is left.
  bool undo_step(std::vector<int>& removed);
  // Undo of the last reject step that removed something: restored
  // receives its entities, appended to the list again. false (history
  // emptied) when none is left.
  bool undo_reject(std::vector<int>& restored);

  // Unselects everything (count 0, marks cleared).
  void clear();

  int step_count() const { return nsteps_; }
  int reject_count() const { return nrejects_; }

 private:
  bool in_range(int e) const { return e >= 1 && e < int(marks_.size()); }

  int* count_ = nullptr;
  int* list_ = nullptr;
  std::vector<unsigned char> marks_;
  std::vector<int> stack_;  // the reject stack
  int pending_ = 0;
  int steps_[SEL_STEP_MAX] = {};
  int nsteps_ = 0;
  int step_base_ = 0;  // count at the last step dropped from the history
  int rejects_[SEL_STEP_MAX] = {};  // top of the reject stack after each step
  int nrejects_ = 0;
};

// Message of a full reject stack or reject history (argument: what was
// refused).
constexpr int SEL_STACK_FULL = 109901;

// Helpers the selection loops share.
// sel_msg with a count as its argument.
void sel_msg_count(int number, int n);
// The name of part p, blank-padded to 8 characters (out holds 9 bytes).
void sel_part_name(int p, char* out);
// Screen X and Y of a model point in the current view.
void sel_view_xy(const float* p, float& x, float& y);
// The range dialog of the selection loops: the value dialog with the title
// and the integer fields "FROM:", "TO:", "INC:" starting at ints[0..2],
// which receive the answer; returns the dialog result (1 OK, 2 back, 3
// cancel).
int sel_ask_range(const char* title, int* ints);
// The Reject button: toggles reject mode with its message (the bell and
// message 100881 when it starts with nothing selected).
void sel_toggle_reject(int& reject, int count);
// The Undo button: in adding mode the last adding step (the bell and
// empty_message when nothing is selected), in reject mode the last reject
// step. changed receives the entities to redraw (unselected in adding mode,
// selected again in reject mode); false when there is nothing to redraw.
bool sel_undo(SelectionSteps& steps, int reject, int empty_message, std::vector<int>& changed);
