// The node selection loop and the element selection entry.
#include "model/selection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/picks.h"
#include "base/messages.h"
#include "base/questions.h"
#include "base/view.h"
#include "base/busy.h"
#include "edit/active_window.h"
#include "edit/kernel_neighbours.h"
#include "edit/local_frames.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "model/picking.h"
#include "model/screen_polygons.h"
#include "model/selection_neighbours.h"
#include "geometry/lcs_commands.h"
#include "geometry/lcs_table.h"
#include "model/selection_steps.h"

SelectionDriver SELDRIVER = nullptr;
int SELMSG = 0;

void sel_msg(int number, const char* arguments) {
  SELMSG = number;
  print_msg(number, arguments);
}

namespace {

void real_window(float& xmin, float& xmax, float& ymin, float& ymax, int& status) {
  PICKWINDOW(xmin, xmax, ymin, ymax, status);
}
void real_polygon(int& mode) { PICKPOLYGON(mode); }
void real_rubber_line(const int& mode, int& x0, int& y0, int& x1, int& y1) {
  pick_screen_line_or_rect(mode, x0, y0, x1, y1);
}
void real_plane(const int& local, float& tolerance, int& plane, float& location, int& status) {
  ask_plane(local, tolerance, plane, location, status);
}

}  // namespace

SelectionUi SELUI = {select_node_dlg, select_line_dlg2, select_parts_multi_dlg, select_part_dlg,
                     real_window,     real_polygon,     real_rubber_line,       real_plane};

void reset_selection_ui() {
  SELUI = {select_node_dlg, select_line_dlg2, select_parts_multi_dlg, select_part_dlg,
           real_window,     real_polygon,     real_rubber_line,       real_plane};
}

namespace {

// Node selection states of the dialog runs.
enum NodeState {
  NS_DONE = 1,
  NS_CANCEL = -1,
  NS_UNDO = -2,
  NS_FREEHAND = 2,
  NS_WINDOW = 3,
  NS_POLYGON = 4,
  NS_PART = 5,
  NS_RANGE = 7,
  NS_NEAR_LINE = 8,
  NS_NEAR_PLANE = 9,
  NS_SINGLE = 10,
  NS_REJECT = 11,
  NS_CIRCLE = 12,
};

constexpr int WHITE = 15;
constexpr int BACKGROUND = 0;

class NodeLoop {
 public:
  NodeLoop(const int* linepk, const float (*linexyz)[3], const int* nodeid,
           const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS])
      : linepk_(linepk), linexyz_(linexyz), nodeid_(nodeid), xyz_(nodxyz), elemrec_(elemrec) {}

  void run(int& count, int* list);

 private:
  // Whether node n may be selected at all (status and clipping box).
  bool selectable(int n) const {
    if (IMOD100(nodeid_[n]) > 3) return false;
    if (CLIPON == 1) {
      int in = -1;
      PTINCLIP(xyz_[1], n, in);
      if (in != 1) return false;
    }
    return true;
  }
  void draw_mark(int n, int colour) {
    set_colour(colour);
    DRAWSQUAREAT(xyz_[n], vecs_);
    if (colour != WHITE) set_colour(WHITE);
  }
  // A candidate of the running operation: added, or pushed in reject mode.
  void candidate(int n) {
    if (reject_) {
      steps_.push_reject(n);
    } else if (steps_.add(n)) {
      ++added_;
      draw_mark(n, WHITE);
    }
  }
  // Ends an operation: the count message and a step, or the reject step.
  void finish(int message) {
    if (reject_) {
      apply_reject();
      return;
    }
    redraw_graphics();
    sel_msg_count(message, added_);
    steps_.push_step();
  }
  // A reject with nothing selected: the bell, message 100881 and the view
  // without highlights; true then.
  bool nothing_selected() {
    if (steps_.count() != 0) return false;
    ring_bell();
    sel_msg(100881, "");
    reset_highlight();
    redraw_graphics();
    return true;
  }
  void apply_reject();
  void single(int node);
  void window();
  void polygon(int mode);
  void circle();
  void near_line(int line);
  void near_plane();
  void by_part();
  void by_range();
  void undo();

  const int* linepk_;
  const float (*linexyz_)[3];
  const int* nodeid_;
  const float (*xyz_)[3];
  const int (*elemrec_)[ELEMREC_WORDS];
  SelectionSteps steps_;
  float vecs_[12] = {};
  int reject_ = 0;
  int added_ = 0;
  int open_mode_ = 1;
  bool done_ = false;
};

void NodeLoop::apply_reject() {
  if (nothing_selected()) return;
  std::vector<int> removed;
  if (!steps_.apply_reject(removed)) return;
  for (int n : removed) draw_mark(n, BACKGROUND);
  set_colour(WHITE);
  redraw_graphics();
  sel_msg_count(102489, int(removed.size()));
}

void NodeLoop::single(int node) {
  if (node <= 0 || node > NNODE) return;
  float p[3] = {xyz_[node][0], xyz_[node][1], xyz_[node][2]};
  set_colour(BACKGROUND);
  draw_marker(p);  // the pick's circle
  set_colour(WHITE);
  if (!reject_) {
    if (steps_.selected(node)) {
      ring_bell();
      char text[16];
      std::snprintf(text, sizeof text, "%d", IDIV100(nodeid_[node]));
      sel_msg(100494, text);
      redraw_graphics();
      return;
    }
    steps_.add(node);
    draw_mark(node, WHITE);
    redraw_graphics();
    steps_.push_step();
    if (open_mode_ == 2) done_ = true;
    return;
  }
  if (nothing_selected()) return;
  if (!steps_.selected(node)) {
    redraw_graphics();
    ring_bell();
    sel_msg(102487, "");
    return;
  }
  steps_.push_reject(node);
  apply_reject();
}

void NodeLoop::window() {
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  int status = 0;
  SELUI.window(xmin, xmax, ymin, ymax, status);
  if (status == -1) return;
  const bool filter = NODEFILTERON == 1 && !reject_;
  for (int n = 1; n <= NNODE; ++n) {
    float x, y;
    sel_view_xy(xyz_[n], x, y);
    if (x < xmin || x > xmax || y < ymin || y > ymax) continue;
    if (!selectable(n)) continue;
    if (filter && NODEFILTER[n] != 1) continue;
    candidate(n);
  }
  finish(101995);
}

void NodeLoop::polygon(int mode) {
  int m = mode;
  SELUI.polygon(m);
  if (m == -1) return;
  for (int n = 1; n <= NNODE; ++n) {
    int in = -1;
    INPOLYGON(xyz_, n, in);
    if (in == 1 && selectable(n)) candidate(n);
  }
  finish(102123);
}

void NodeLoop::circle() {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const int line_mode = 0;
  SELUI.rubber_line(line_mode, x0, y0, x1, y1);
  float px0 = float(x0), py0 = float(y0), px1 = float(x1), py1 = float(y1);
  float cx, cy, ex, ey;
  pixel_to_view(px0, py0, cx, cy);
  pixel_to_view(px1, py1, ex, ey);
  const float r = std::hypot(ex - cx, ey - cy);
  for (int n = 1; n <= NNODE; ++n) {
    float x, y;
    sel_view_xy(xyz_[n], x, y);
    if (std::hypot(x - cx, y - cy) <= r && selectable(n)) candidate(n);
  }
  finish(102123);
}

void NodeLoop::near_line(int line) {
  if (line <= 0 || line > NLINE) {
    sel_msg(100164, "");
    return;
  }
  const int first = line == 1 ? 1 : IDIV1000(linepk_[line - 1]) + 1;
  const int last = IDIV1000(linepk_[line]);
  sel_msg(102497, "");
  const char title[] = "TOLERANCE TO LINE";
  char label[25] = "TOL:                    ";
  int ints[1] = {0};
  float reals[1] = {0.5f};
  char texts[24] = {};
  const int types[1] = {1};
  const int title_len = int(sizeof title - 1), label_len = 24, text_len = 24, one = 1;
  int answer = 0;
  SETPARTCOLOR(IMOD1000(linepk_[line]));
  DRAWPOLYLINE(linexyz_ + 1, first, last);
  SETPARTCOLOR(PARTCAP);
  set_colour(WHITE);
  ask_values_f(title, title_len, label, label_len, one, ints, reals, texts, text_len, types, answer);
  if (answer == 2 || answer == 3) {
    redraw_graphics();
    return;
  }
  float tol = reals[0] > 0.0f ? reals[0] : 0.5f;
  for (int k = first + 1; k <= last; ++k) {
    const float* a = linexyz_[k - 1];
    const float* b = linexyz_[k];
    float lo[3], hi[3];
    for (int c = 0; c < 3; ++c) {
      lo[c] = std::fmin(a[c], b[c]) - tol;
      hi[c] = std::fmax(a[c], b[c]) + tol;
    }
    for (int n = 1; n <= NNODE; ++n) {
      const float* p = xyz_[n];
      if (p[0] < lo[0] || p[0] > hi[0] || p[1] < lo[1] || p[1] > hi[1] || p[2] < lo[2] ||
          p[2] > hi[2])
        continue;
      if (steps_.selected(n) != bool(reject_)) continue;  // nothing to change
      if (point_segment_distance(p, a, b) <= tol && selectable(n)) candidate(n);
    }
  }
  finish(102498);
}

void NodeLoop::near_plane() {
  int lcs = 0;
  PICKLCS(lcs);
  if (lcs < 0) {
    sel_msg(100163, "");
    return;
  }
  const int colour = lcs == ACTLCS ? WHITE : 10;
  DRAWLCS(LCSORG[lcs], lcs, colour);
  sel_msg(102499, "");
  int plane = 3, status = 0;
  float location = 0.0f, tol = 0.5f;
  const int local = lcs != 0 ? 1 : 0;
  SELUI.plane(local, tol, plane, location, status);
  if (status != 1) {
    redraw_graphics();
    return;
  }
  if (tol <= 0.0f) tol = 0.5f;
  const int axis = plane == 1 ? 2 : plane == 2 ? 0 : 1;
  const int saved = ACTLCS;
  float saved_matrix[16];
  std::memcpy(saved_matrix, LCSTOLOC, sizeof saved_matrix);
  if (lcs != 0) {
    ACTLCS = lcs;
    SETLCSMATRIX();
  }
  for (int n = 1; n <= NNODE; ++n) {
    float p[3] = {xyz_[n][0], xyz_[n][1], xyz_[n][2]};
    if (lcs != 0) {
      const int to_local = 1;
      TRANSCURLCS(to_local, p);
    }
    if (std::fabs(p[axis] - location) <= tol && selectable(n)) candidate(n);
  }
  if (lcs != 0) {
    ACTLCS = saved;
    SETLCSMATRIX();
    std::memcpy(LCSTOLOC, saved_matrix, sizeof saved_matrix);
  }
  finish(102500);
}

void NodeLoop::by_part() {
  int part = 0;
  SELUI.part_dlg(part);
  if (part <= 0) return;
  for (int e = 1; e <= NELEM; ++e) {
    const int* rec = elemrec_[e];
    if (rec[0] == 0 || ELPART(ELCODE[e]) != part) continue;
    const int nn = std::min(ELNNODE(ELCODE[e]), 8);
    if (CLIPON == 1) {
      int in = -1;
      NODESINCLIP(nn, rec + 2, in);
      if (in != 1) continue;
    }
    for (int k = 0; k < nn; ++k)
      if (rec[2 + k] >= 1 && rec[2 + k] <= NNODE) candidate(rec[2 + k]);
    const int type = ELTYPE(ELCODE[e]);
    if ((type == ELT_BEAM || type == ELT_BAR) && rec[5] >= 1 && rec[5] <= NNODE)
      candidate(rec[5]);
  }
  if (reject_) {
    apply_reject();
    return;
  }
  redraw_graphics();
  char text[40], name[9];
  sel_part_name(part, name);
  std::snprintf(text, sizeof text, "%d,%s", added_, name);
  sel_msg(102495, text);
  steps_.push_step();
}

void NodeLoop::by_range() {
  sel_msg(102491, "");
  int ints[3] = {1, NNODE, 1};
  const int answer = sel_ask_range("RANGE OF NODE NUMBER", ints);
  if (answer == 2 || answer == 3 || ints[0] < 1) return;
  const int from = ints[0];
  int to = std::min(ints[1], MAXNID);
  int inc = ints[2] == 0 ? 1 : ints[2];
  // (ID, index) of the nodes with status 3 or less, by ID and then index,
  // so that a lookup finds the first node of an ID.
  std::vector<std::pair<int, int>> ids;
  ids.reserve(std::size_t(NNODE));
  for (int n = 1; n <= NNODE; ++n)
    if (IMOD100(nodeid_[n]) <= 3) ids.emplace_back(IDIV100(nodeid_[n]), n);
  std::sort(ids.begin(), ids.end());
  auto take = [&](int id) {
    auto it = std::lower_bound(ids.begin(), ids.end(), std::make_pair(id, 0));
    if (it != ids.end() && it->first == id && selectable(it->second)) candidate(it->second);
  };
  if (ints[1] == 0) {
    take(from);
  } else if (inc > 0) {
    for (long id = from; id <= to; id += inc) take(int(id));
  }
  finish(102492);
}

void NodeLoop::undo() {
  std::vector<int> changed;
  if (!sel_undo(steps_, reject_, 101335, changed)) return;
  for (int n : changed) draw_mark(n, reject_ ? WHITE : BACKGROUND);
  redraw_graphics();
}

void NodeLoop::run(int& count, int* list) {
  count = 0;
  if (!steps_.init(count, list, NNODE)) return;
  SETPARTCOLOR(PARTCAP);
  set_colour(WHITE);
  const float size = 2.0f;
  SQUAREVECS(size, vecs_);
  open_mode_ = IDRAW == 2 ? 2 : IDRAW == 3 ? 3 : 1;
  for (;;) {
    print_msg(100492, "");
    set_ready_lamp();
    int node = 0, state = open_mode_;
    SELUI.node_dlg(node, state);
    set_busy_lamp();
    added_ = 0;
    switch (state) {
      case NS_DONE:
        set_ready_lamp();
        return;
      case NS_CANCEL:
        if (count > 0) {
          reset_highlight();
          redraw_graphics();
          steps_.clear();
        } else {
          list[0] = 0;
        }
        set_ready_lamp();
        return;
      case NS_REJECT:
        sel_toggle_reject(reject_, count);
        break;
      case NS_UNDO:
        undo();
        break;
      case NS_SINGLE:
        single(node);
        break;
      case NS_WINDOW:
        window();
        break;
      case NS_POLYGON:
        polygon(0);
        break;
      case NS_FREEHAND:
        polygon(2);
        break;
      case NS_CIRCLE:
        circle();
        break;
      case NS_NEAR_LINE:
        near_line(node);
        break;
      case NS_NEAR_PLANE:
        near_plane();
        break;
      case NS_PART:
        by_part();
        break;
      case NS_RANGE:
        by_range();
        break;
      default:
        break;
    }
    if (done_) {
      set_ready_lamp();
      return;
    }
  }
}

}  // namespace

void SELNODES(const int* linepk, const float (*linexyz)[3], const int* nodeid,
              const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS], int& count,
              int* list) {
  count = 0;
  if (SELDRIVER && SELDRIVER(1, count, list)) return;
  if (NNODE < 1) {
    ring_bell();
    sel_msg(100484, "");
    return;
  }
  if (SHOWNOD == 0) {
    ring_bell();
    sel_msg(100491, "");
    return;
  }
  NodeLoop loop(linepk, linexyz, nodeid, nodxyz, elemrec);
  loop.run(count, list);
}

void SELNODES(int& count, int* list) {
  SELNODES(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, list);
}

void select_nodes(int& count, int* list) { SELNODES(count, list); }

void SELELEMS(int& count, int* list) {
  count = 0;
  if (SELDRIVER && SELDRIVER(2, count, list)) return;
  if (SHOWEL != 1) {
    ring_bell();
    sel_msg(102505, "");
    return;
  }
  select_elems_dlg(count, list);
}

void SELELEMS(const int*, const float (*)[3], const int*, const float (*)[3],
              const int (*)[ELEMREC_WORDS], int& count, int* list) {
  SELELEMS(count, list);
}
