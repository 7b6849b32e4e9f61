#include "model/selection_steps.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/messages.h"
#include "base/questions.h"
#include "graphics/view_state.h"

bool SelectionSteps::init(int& count, int* list, int n) {
  count_ = &count;
  list_ = list;
  pending_ = 0;
  nsteps_ = 0;
  step_base_ = 0;
  nrejects_ = 0;
  stack_.clear();
  try {
    marks_.assign(std::size_t(n < 0 ? 0 : n) + 1, 0);
  } catch (const std::bad_alloc&) {
    marks_.clear();
    return false;
  }
  for (int i = 0; i < count; ++i)
    if (in_range(list[i])) marks_[list[i]] = 1;
  return true;
}

bool SelectionSteps::add(int e) {
  if (!in_range(e) || marks_[e] != 0) return false;
  marks_[e] = 1;
  list_[(*count_)++] = e;
  return true;
}

bool SelectionSteps::push_reject(int e) {
  if (!selected(e)) return false;
  if (int(stack_.size()) >= SEL_REJECT_STACK) {
    ring_bell();
    sel_msg(SEL_STACK_FULL, "REJECT");
    return false;
  }
  stack_.push_back(e);
  marks_[e] = 2;
  ++pending_;
  return true;
}

void SelectionSteps::push_step() {
  if (nsteps_ == SEL_STEP_MAX) {
    step_base_ = steps_[0];
    std::copy(steps_ + 1, steps_ + SEL_STEP_MAX, steps_);
    --nsteps_;
  }
  steps_[nsteps_++] = *count_;
}

bool SelectionSteps::apply_reject(std::vector<int>& removed) {
  removed.clear();
  const int top = int(stack_.size());
  const int bottom = top - pending_;
  if (nrejects_ == SEL_STEP_MAX) {
    // No room to record the step for Undo: refuse it whole.
    for (int i = bottom; i < top; ++i) marks_[stack_[i]] = 1;
    stack_.resize(bottom);
    pending_ = 0;
    ring_bell();
    sel_msg(SEL_STACK_FULL, "REJECT");
    return false;
  }
  // Positions (1-based, ascending) of the entries that leave the list.
  std::vector<int> positions;
  positions.reserve(pending_);
  int kept = 0;
  for (int i = 0; i < *count_; ++i) {
    const int e = list_[i];
    if (in_range(e) && marks_[e] == 2) {
      positions.push_back(i + 1);
      marks_[e] = 0;
    } else {
      list_[kept++] = e;
    }
  }
  *count_ = kept;
  auto lowered = [&](int c) {
    return c - int(std::upper_bound(positions.begin(), positions.end(), c) - positions.begin());
  };
  for (int k = 0; k < nsteps_; ++k) steps_[k] = lowered(steps_[k]);
  step_base_ = lowered(step_base_);
  rejects_[nrejects_++] = top;
  removed.assign(stack_.begin() + bottom, stack_.end());
  pending_ = 0;
  return true;
}

bool SelectionSteps::undo_step(std::vector<int>& removed) {
  removed.clear();
  while (nsteps_ > 0) {
    const int c = std::min(steps_[--nsteps_], *count_);
    const int prev = nsteps_ > 0 ? steps_[nsteps_ - 1] : step_base_;
    if (c <= prev) continue;
    removed.assign(list_ + prev, list_ + c);
    for (int e : removed)
      if (in_range(e)) marks_[e] = 0;
    std::copy(list_ + c, list_ + *count_, list_ + prev);
    *count_ -= c - prev;
    return true;
  }
  return false;
}

bool SelectionSteps::undo_reject(std::vector<int>& restored) {
  restored.clear();
  while (nrejects_ > 0) {
    const int top = std::min(rejects_[--nrejects_], int(stack_.size()));
    const int prev = nrejects_ > 0 ? rejects_[nrejects_ - 1] : 0;
    if (top <= prev) continue;
    for (int i = prev; i < top; ++i) {
      const int e = stack_[i];
      if (in_range(e) && marks_[e] == 0) {
        marks_[e] = 1;
        list_[(*count_)++] = e;
        restored.push_back(e);
      }
    }
    stack_.resize(prev);
    return true;
  }
  stack_.clear();
  return false;
}

void SelectionSteps::clear() {
  for (int i = 0; i < *count_; ++i)
    if (in_range(list_[i])) marks_[list_[i]] = 0;
  *count_ = 0;
}

void sel_msg_count(int number, int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", n);
  sel_msg(number, text);
}

void sel_part_name(int p, char* out) {
  std::memset(out, ' ', 8);
  out[8] = 0;
  if (p >= 1 && p <= PART_SLOTS)
    for (int i = 0; i < 8; ++i) out[i] = PARTNAME[p][i] ? PARTNAME[p][i] : ' ';
}

void sel_view_xy(const float* p, float& x, float& y) {
  x = p[0] * VIEWAXES[0][0] + p[1] * VIEWAXES[0][1] + p[2] * VIEWAXES[0][2];
  y = p[0] * VIEWAXES[1][0] + p[1] * VIEWAXES[1][1] + p[2] * VIEWAXES[1][2];
}

int sel_ask_range(const char* title, int* ints) {
  char labels[3 * 24 + 1];
  std::snprintf(labels, sizeof labels, "%-24s%-24s%-24s", "FROM:", "TO:", "INC:");
  float reals[3] = {};
  char texts[3 * 24] = {};
  const int types[3] = {0, 0, 0};
  const int title_len = int(std::strlen(title)), label_len = 24, text_len = 24, three = 3;
  int answer = 0;
  ask_values_f(title, title_len, labels, label_len, three, ints, reals, texts, text_len, types, answer);
  return answer;
}

void sel_toggle_reject(int& reject, int count) {
  if (reject) {
    sel_msg(101994, "");
    reject = 0;
    return;
  }
  reject = 1;
  if (count == 0) {
    ring_bell();
    sel_msg(100881, "");
  } else {
    sel_msg(101993, "");
  }
}

bool sel_undo(SelectionSteps& steps, int reject, int empty_message, std::vector<int>& changed) {
  if (!reject && steps.count() == 0) {
    ring_bell();
    sel_msg(empty_message, "");
    return false;
  }
  if (reject ? !steps.undo_reject(changed) : !steps.undo_step(changed)) {
    ring_bell();
    sel_msg(100252, "");
    return false;
  }
  return true;
}
