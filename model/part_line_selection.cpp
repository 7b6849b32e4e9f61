// The part-set and line selection loops.
#include "model/part_line_selection.h"

#include <algorithm>
#include <vector>

#include "base/picks.h"
#include "base/messages.h"
#include "base/busy.h"
#include "base/view.h"
#include "edit/active_window.h"
#include "edit/kernel_neighbours.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "model/lines.h"
#include "model/part_ops.h"
#include "model/picking.h"
#include "model/screen_polygons.h"
#include "model/selection.h"
#include "model/selection_neighbours.h"
#include "model/selection_steps.h"

int NPARTSEL = 0;
int PARTSELFLAG[PART_SLOTS + 1];
int PARTSELORD[PART_SLOTS + 1];
int PARTSELUNDO[PART_SLOTS + 1];
int NPARTSELUNDO = 0;
int PARTSELHL = 0;

namespace {

constexpr int WHITE = 15;

void msg_part(int number, int p) {
  char name[9];
  sel_part_name(p, name);
  sel_msg(number, name);
}

int nparts() { return std::clamp(NPART, 0, PART_SLOTS); }
bool shown(int p) { return p >= 1 && p <= PART_SLOTS && PARTON[p] == 1; }

// ---------------------------------------------------------------------------
// The part set.

class PartSetLoop {
 public:
  PartSetLoop(const int* linepk, const float (*linexyz)[3], const float (*nodxyz)[3],
              const int (*elemrec)[ELEMREC_WORDS])
      : linepk_(linepk), linexyz_(linexyz), xyz_(nodxyz), elemrec_(elemrec) {}
  void run(int& part, int mode);

 private:
  void draw(int p, int mode) {
    set_busy_lamp();
    DRAWPART(p, mode);
    set_ready_lamp();
  }
  bool add(int p, int& part, bool draw_it = true);
  bool remove(int p, int message = 101943, bool draw_it = true);
  void redraw_set() {
    reset_highlight();
    for (int i = 1; i <= NPARTSEL; ++i)
      if (shown(PARTSELORD[i])) DRAWPART(PARTSELORD[i], 0);
  }
  void area(int state, int reject, int& part);
  void row(int p, int reject, int& part);
  void all_parts(int reject, int& part);
  void undo(int reject);

  const int* linepk_;
  const float (*linexyz_)[3];
  const float (*xyz_)[3];
  const int (*elemrec_)[ELEMREC_WORDS];
};

bool PartSetLoop::add(int p, int& part, bool draw_it) {
  if (p < 1 || p > nparts() || PARTSELFLAG[p] != 0) return false;
  if (draw_it) draw(p, 0);
  msg_part(101941, p);
  PARTSELFLAG[p] = 1;
  PARTSELORD[++NPARTSEL] = p;
  part = p;
  return true;
}

bool PartSetLoop::remove(int p, int message, bool draw_it) {
  if (p < 1 || p > nparts() || PARTSELFLAG[p] == 0) return false;
  if (draw_it) draw(p, 1);
  msg_part(message, p);
  PARTSELFLAG[p] = 0;
  int k = 0;
  for (int i = 1; i <= NPARTSEL; ++i)
    if (PARTSELORD[i] != p) PARTSELORD[++k] = PARTSELORD[i];
  NPARTSEL = k;
  if (NPARTSELUNDO == PART_SLOTS) {  // the oldest removal can no longer be undone
    std::copy(PARTSELUNDO + 2, PARTSELUNDO + PART_SLOTS + 1, PARTSELUNDO + 1);
    --NPARTSELUNDO;
  }
  PARTSELUNDO[++NPARTSELUNDO] = p;
  return true;
}

void PartSetLoop::area(int state, int reject, int& part) {
  const bool window = state == 6;
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  int status = 0;
  if (window)
    SELUI.window(xmin, xmax, ymin, ymax, status);
  else
    SELUI.polygon(status);
  if (status == -1) return;
  auto inside = [&](int n) {
    if (window) {
      float x, y;
      sel_view_xy(xyz_[n], x, y);
      return x >= xmin && x <= xmax && y >= ymin && y <= ymax;
    }
    int in = -1;
    INPOLYGON(xyz_, n, in);
    return in == 1;
  };
  std::vector<char> candidate(std::size_t(nparts()) + 1, 0);
  for (int e = 1; e <= NELEM; ++e) {
    const int* rec = elemrec_[e];
    const int p = ELPART(ELCODE[e]);
    if (rec[0] < 1 || p < 1 || p > nparts() || !shown(p) || candidate[p]) continue;
    const int nn = std::min(ELNNODE(ELCODE[e]), 8);
    bool all = nn > 0;
    for (int k = 0; k < nn && all; ++k)
      all = rec[2 + k] >= 1 && rec[2 + k] <= NNODE && inside(rec[2 + k]);
    if (all) candidate[p] = 1;
  }
  DRAWDEFER = 1;
  int changed = 0;
  for (int p = 1; p <= nparts(); ++p)
    if (candidate[p]) changed += reject ? remove(p, window ? 101943 : 100943) : add(p, part);
  DRAWDEFER = -1;
  redraw_graphics();
  sel_msg_count(window ? 101965 : 101970, changed);
}

void PartSetLoop::row(int p, int reject, int& part) {
  if (p < 1 || p > nparts()) return;
  const bool in_set = PARTSELFLAG[p] != 0;
  if (reject && !in_set) {
    msg_part(101940, p);
    return;
  }
  if (!shown(p)) msg_part(101958, p);
  if (reject && in_set && !shown(p)) {
    remove(p, 101943, false);
    redraw_set();
    return;
  }
  if (reject)
    remove(p);
  else if (!in_set)
    add(p, part);
  else
    draw(p, 0);
}

void PartSetLoop::all_parts(int reject, int& part) {
  ring_bell();
  int answer = 2;
  if (!reject) {
    answer = kernel_ask_yes_no(104162, "");
  } else if (NPARTSEL > 0) {
    answer = kernel_ask_yes_no(104163, "");
  } else {
    sel_msg(101961, "");
    answer = kernel_ask_yes_no(101961, "");
  }
  if (answer != 1) return;
  DRAWDEFER = 1;
  for (int p = 1; p <= nparts(); ++p) {
    if (reject)
      remove(p, 101943, shown(p));
    else
      add(p, part, shown(p));
  }
  DRAWDEFER = -1;
  redraw_graphics();
}

void PartSetLoop::undo(int reject) {
  if (reject) {
    if (NPARTSELUNDO <= 0) {
      ring_bell();
      sel_msg(100252, "");
      return;
    }
    const int p = PARTSELUNDO[NPARTSELUNDO--];
    if (p < 1 || p > nparts() || PARTSELFLAG[p]) return;
    PARTSELFLAG[p] = 1;
    PARTSELORD[++NPARTSEL] = p;
    if (shown(p)) draw(p, 0);
    msg_part(101981, p);
    return;
  }
  if (NPARTSEL <= 0) {
    sel_msg(101973, "");
    return;
  }
  int p = 0;
  while (NPARTSEL > 0 && p == 0) {
    const int q = PARTSELORD[NPARTSEL--];
    if (q >= 1 && q <= nparts() && PARTSELFLAG[q]) p = q;
  }
  if (p == 0) return;
  PARTSELFLAG[p] = 0;
  if (shown(p))
    draw(p, 1);
  else
    redraw_set();
  msg_part(101943, p);
}

void PartSetLoop::run(int& part, int mode) {
  IHILPRT = 1;
  DRAWDEFER = -1;
  part = 0;
  if (PARTSELHL == 1) {
    begin_highlight();
    IHILITE = 1;
  }
  static int saved_flag[PART_SLOTS + 1], saved_ord[PART_SLOTS + 1];
  const int saved_n = NPARTSEL;
  if (mode == 2 && NPARTSEL > 0) {
    std::copy(PARTSELFLAG, PARTSELFLAG + PART_SLOTS + 1, saved_flag);
    std::copy(PARTSELORD, PARTSELORD + PART_SLOTS + 1, saved_ord);
  } else {
    NPARTSEL = 0;
    std::fill(PARTSELFLAG, PARTSELFLAG + PART_SLOTS + 1, 0);
    std::fill(PARTSELORD, PARTSELORD + PART_SLOTS + 1, 0);
    std::fill(saved_flag, saved_flag + PART_SLOTS + 1, 0);
    std::fill(saved_ord, saved_ord + PART_SLOTS + 1, 0);
  }
  std::fill(PARTSELUNDO, PARTSELUNDO + PART_SLOTS + 1, 0);
  NPARTSELUNDO = 0;
  const bool edit = mode == 2 && saved_n > 0;
  for (bool running = true; running;) {
    int state = 0, row_no = 0, reject = 0;
    float x = 0.0f, y = 0.0f;
    SELUI.parts_dlg(state, row_no, reject, x, y);
    switch (state) {
      case 2:
        running = false;
        break;
      case -1:
        if (edit) {
          std::copy(saved_flag, saved_flag + PART_SLOTS + 1, PARTSELFLAG);
          std::copy(saved_ord, saved_ord + PART_SLOTS + 1, PARTSELORD);
          NPARTSEL = saved_n;
        } else {
          // An empty set has no flags either.
          NPARTSEL = 0;
          std::fill(PARTSELFLAG, PARTSELFLAG + PART_SLOTS + 1, 0);
        }
        running = false;
        break;
      case 3:
      case 4:
      case 5: {
        int p = 0;
        const int saved_nohil = PICKNOHIL;
        PICKNOHIL = 1;
        if (state == 3) {
          int line = 0;
          PICKLINE(line, linepk_, linexyz_, x, y);
          if (line >= 1 && line <= NLINE) p = IMOD1000(linepk_[line]);
        } else if (state == 4) {
          const int highlight = 0;
          const int e = PICKELEM(xyz_, elemrec_, x, y, highlight);
          if (e >= 1 && e <= NELEM) p = ELPART(ELCODE[e]);
        } else {
          int s = 0;
          const int flag = 0;
          PICKSURF(s, x, y, flag);
          if (s >= 1 && s <= NSURF) p = SURFREC[s][1];
        }
        PICKNOHIL = saved_nohil;
        if (p < 1 || p > nparts()) {
          ring_bell();
          break;
        }
        if (reject && !PARTSELFLAG[p]) {
          msg_part(101940, p);
          break;
        }
        if (reject)
          remove(p);
        else if (!add(p, part))
          draw(p, 0);
        break;
      }
      case 6:
      case 7:
        area(state, reject, part);
        break;
      case 8:
        row(row_no, reject, part);
        break;
      case 9:
        for (int p = 1; p <= nparts(); ++p) {
          if (shown(p)) {
            if (reject)
              remove(p);
            else
              add(p, part);
          } else if (PARTSELFLAG[p]) {
            remove(p, 101943, false);  // a hidden part leaves the set whole
          }
        }
        break;
      case 10:
        undo(reject);
        break;
      case 11:
        all_parts(reject, part);
        break;
      default:
        break;
    }
  }
  IHILPRT = -1;
  DRAWDEFER = -1;
  if (PARTSELHL == 1) {
    end_highlight();
    IHILITE = 0;
  }
  redraw_graphics();
}

// ---------------------------------------------------------------------------
// Lines.

class LineLoop {
 public:
  LineLoop(const int* linepk, const float (*linexyz)[3]) : linepk_(linepk), linexyz_(linexyz) {}
  void run(int& count, int* list);

 private:
  int first(int l) const { return l == 1 ? 1 : IDIV1000(linepk_[l - 1]) + 1; }
  int last(int l) const { return IDIV1000(linepk_[l]); }
  int part(int l) const { return IMOD1000(linepk_[l]); }
  void draw(int l, bool highlight) {
    if (l < 1 || l > NLINE) return;
    SETPARTCOLOR(highlight ? PARTCAP : part(l));
    DRAWPOLYLINE(linexyz_ + 1, first(l), last(l));
    if (!highlight) SETPARTCOLOR(PARTCAP);
  }
  void candidate(int l) {
    if (reject_) {
      steps_.push_reject(l);
    } else if (steps_.add(l)) {
      ++added_;
      draw(l, true);
    }
  }
  void finish(int message) {
    if (reject_) {
      apply_reject();
      return;
    }
    redraw_graphics();
    if (message) sel_msg_count(message, added_);
    steps_.push_step();
  }
  void apply_reject();
  void single(int line);
  void area(int state);
  void undo();

  const int* linepk_;
  const float (*linexyz_)[3];
  SelectionSteps steps_;
  int reject_ = 0;
  int added_ = 0;
  int open_mode_ = 1;
  bool done_ = false;
};

void LineLoop::apply_reject() {
  if (steps_.pending() == 0) {
    ring_bell();
    sel_msg(101326, "");
    set_colour(WHITE);
    redraw_graphics();
    return;
  }
  std::vector<int> removed;
  if (!steps_.apply_reject(removed)) return;
  for (int l : removed) draw(l, false);
  redraw_graphics();
  sel_msg_count(101997, int(removed.size()));
}

void LineLoop::single(int line) {
  if (line < 1 || line > NLINE) return;
  if (!reject_) {
    if (steps_.selected(line)) {
      ring_bell();
      sel_msg_count(101991, line);
      return;
    }
    steps_.add(line);
    draw(line, true);
    redraw_graphics();
    steps_.push_step();
    if (open_mode_ == 2) done_ = true;
    return;
  }
  if (!steps_.push_reject(line)) draw(line, false);
  apply_reject();
}

void LineLoop::area(int state) {
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  int status = 0;
  if (state == 3) {
    SELUI.window(xmin, xmax, ymin, ymax, status);
  } else {
    status = 0;
    SELUI.polygon(status);
  }
  if (status == -1) return;
  for (int l = 1; l <= NLINE; ++l) {
    if (!shown(part(l))) continue;
    if (steps_.selected(l) != bool(reject_)) continue;  // nothing to change
    bool all = true;
    for (int i = first(l); i <= last(l) && all; ++i) {
      if (CLIPON == 1) {
        int in = -1;
        PTINCLIP(linexyz_[1], i, in);
        if (in != 1) continue;
      }
      if (state == 3) {
        float x, y;
        sel_view_xy(linexyz_[i], x, y);
        all = x >= xmin && x <= xmax && y >= ymin && y <= ymax;
      } else {
        int in = -1;
        INPOLYGON(linexyz_, i, in);
        all = in == 1;
      }
    }
    if (all) candidate(l);
  }
  finish(state == 3 ? 102000 : 102001);
}

void LineLoop::undo() {
  std::vector<int> changed;
  if (!sel_undo(steps_, reject_, 101678, changed)) return;
  for (int l : changed) draw(l, reject_ != 0);
  redraw_graphics();
}

void LineLoop::run(int& count, int* list) {
  if (!steps_.init(count, list, NLINE)) return;
  SETPARTCOLOR(PARTCAP);
  open_mode_ = IDRAW == 2 ? 2 : 1;
  for (;;) {
    int line = 0, state = open_mode_;
    SELUI.line_dlg(line, state);
    added_ = 0;
    switch (state) {
      case 1:
        return;
      case -1:
        for (int i = 0; i < count; ++i) draw(list[i], false);
        steps_.clear();
        return;
      case 2:
        sel_toggle_reject(reject_, count);
        break;
      case -2:
        undo();
        break;
      case 3:
      case 4:
        area(state);
        break;
      case 5: {
        int p = 0;
        SELUI.part_dlg(p);
        if (p <= 0) break;
        msg_part(101941, p);
        for (int l = 1; l <= NLINE; ++l)
          if (part(l) == p) candidate(l);
        finish(0);
        break;
      }
      case 6: {
        if (line < 1 || line > NLINE) break;
        std::vector<int> chain(std::size_t(NLINE) + 1);
        int n = 0;
        chain_part_lines(line, chain.data(), n);
        if (n <= 0) break;
        for (int i = 0; i < n; ++i) candidate(chain[i]);
        finish(103984);
        break;
      }
      default:
        if (reject_ && line <= 0) {
          ring_bell();
          sel_msg(100881, "");
          break;
        }
        single(line);
        break;
    }
    if (done_) return;
  }
}

}  // namespace

void SELPARTS(const int* linepk, const float (*linexyz)[3], const int*,
              const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS], int& part,
              const int& mode) {
  if (mode == 0) {
    part = 0;
    SELUI.part_dlg(part);
    if (part <= 0) return;
    msg_part(101939, part);
    return;
  }
  PartSetLoop loop(linepk, linexyz, nodxyz, elemrec);
  loop.run(part, mode);
}

void SELPARTSDB() {
  int part = 0;
  const int mode = 1;
  SELPARTS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, part, mode);
}

void SELLINES(const int* linepk, const float (*linexyz)[3], const int*, const float (*)[3],
              const int (*)[ELEMREC_WORDS], int& count, int* list) {
  count = 0;
  if (SELDRIVER && SELDRIVER(3, count, list)) return;
  if (NLINE < 1) {
    ring_bell();
    sel_msg(100412, "");
    return;
  }
  if (SHOWLN == 0) {
    ring_bell();
    sel_msg(101990, "");
    return;
  }
  LineLoop loop(linepk, linexyz);
  loop.run(count, list);
}

void SELLINESDB(int& count, int* list) {
  SELLINES(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, list);
}
