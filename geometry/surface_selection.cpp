// The interactive surface selection: the surface dialog run in a loop with
// single picks, regions, parts, all displayed surfaces and number ranges,
// in add or remove mode, with undo of the last group and cancel. The
// bookkeeping (list marks, add groups, the removal stack in storage of its
// own) is the selection loops' shared SelectionSteps.
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/busy.h"
#include "base/messages.h"
#include "base/picks.h"
#include "base/questions.h"
#include "edit/active_window.h"
#include "geometry/surface_selection.h"
#include "geometry/surface_draw.h"
#include "graphics/graphics.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "model/screen_polygons.h"
#include "model/selection.h"
#include "model/selection_steps.h"

namespace {

enum SurfState {
  SS_OK = 1,
  SS_CANCEL = -1,
  SS_REJECT = 2,
  SS_WINDOW = 3,
  SS_POLYGON = 4,
  SS_PART = 5,
  SS_DISPLAYED = 6,
  SS_RANGE = 7,
  SS_CIRCLE = 8,
  SS_UNDO = -2,
};

constexpr int HIGHLIGHT_SLOT = 1545;  // GATTR entry naming the highlight part slot

bool visible(int s) {
  const int part = SURFREC[s][1];
  return part > 0 && part <= PART_SLOTS && PARTON[part] > 0;
}

void draw_highlighted(int s) {
  int n = s;
  const int none = 0, mode = 2;
  DRAWSURF(n, none, none, GATTR[HIGHLIGHT_SLOT], mode);
}

void draw_plain(int s) {
  int n = s;
  const int none = 0, mode = 2;
  DRAWSURF(n, none, none, SURFREC[s][1], mode);
}

// Whether every point of every tested boundary loop of s passes inside().
template <class Inside>
bool loops_inside(int s, Inside inside) {
  bool all = true;
  for_each_boundary_loop(s, 1, [&](int first, int last) {
    for (int k = first; all && k <= last; ++k) all = inside(k);
  });
  return all;
}

// The part filter of the part-restricted selection: mode 1 admits only
// surfaces of the listed parts, any other mode only the others. It has no
// circle action and its own numbers for three messages.
struct PartFilter {
  bool on = false;
  int mode = 0;
  const int* parts = nullptr;
  int nparts = 0;
  bool admits(int s) const {
    if (!on) return true;
    bool listed = false;
    for (int i = 0; i < nparts && !listed; ++i) listed = parts[i] == SURFREC[s][1];
    return listed == (mode == 1);
  }
  int nothing_msg() const { return on ? 101325 : 100881; }
  int range_msg() const { return on ? 102570 : 101385; }
};

class SurfLoop {
 public:
  SurfLoop(int& count, int* list, int multiple, PartFilter filter = {})
      : count_(count), list_(list), multiple_(multiple), filter_(filter) {}
  void run();

 private:
  void take(int s) {
    if (reject_) {
      if (steps_.selected(s)) steps_.push_reject(s);
    } else if (steps_.add(s)) {
      ++added_;
      draw_highlighted(s);
    }
  }
  void added_message(int message, int n) {
    redraw_graphics();
    char text[16];
    std::snprintf(text, sizeof text, "%6d", n);
    sel_msg(message, text);
    steps_.push_step();
  }
  void removal_step();
  void single(int s);
  void region(int state);
  void by_part();
  void displayed();
  void by_range();
  void undo();

  int& count_;
  int* list_;
  int multiple_;
  PartFilter filter_;
  SelectionSteps steps_;
  int reject_ = 0;
  int added_ = 0;
  bool done_ = false;
};

void SurfLoop::removal_step() {
  if (steps_.count() == 0) {
    ring_bell();
    sel_msg(100881, "");
    reset_highlight();
    redraw_graphics();
    return;
  }
  if (steps_.pending() == 0) {
    ring_bell();
    sel_msg(101326, "");
    set_white();
    redraw_graphics();
    return;
  }
  std::vector<int> removed;
  if (!steps_.apply_reject(removed)) return;
  for (int s : removed) draw_plain(s);
  redraw_graphics();
  sel_msg_count(102563, int(removed.size()));
}

void SurfLoop::single(int s) {
  if (!reject_) {
    if (s <= 0 || s > NSURF || !steps_.add(s)) return;
    steps_.push_step();
    if (multiple_ != 1) done_ = true;
    return;
  }
  if (s <= 0) {
    ring_bell();
    sel_msg(filter_.nothing_msg(), "");
    return;
  }
  if (steps_.count() == 0) {
    ring_bell();
    sel_msg(101662, "");
    reset_highlight();
    redraw_graphics();
    return;
  }
  if (steps_.selected(s))
    steps_.push_reject(s);
  else if (s <= NSURF)
    draw_plain(s);
  removal_step();
}

void SurfLoop::region(int state) {
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0, cx = 0, cy = 0, r = 0;
  if (state == SS_WINDOW) {
    int status = 0;
    SELUI.window(xmin, xmax, ymin, ymax, status);
    if (status == -1) return;
  } else if (state == SS_POLYGON) {
    int m = 0;
    SELUI.polygon(m);
    if (m == -1) return;
  } else {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const int line_mode = 0;
    SELUI.rubber_line(line_mode, x0, y0, x1, y1);
    float px0 = float(x0), py0 = float(y0), px1 = float(x1), py1 = float(y1), ex = 0, ey = 0;
    pixel_to_view(px0, py0, cx, cy);
    pixel_to_view(px1, py1, ex, ey);
    r = std::hypot(ex - cx, ey - cy);
  }
  set_busy_flag(1);
  added_ = 0;
  const auto* pts = reinterpret_cast<const float(*)[3]>(&SLPXYZ.v[0][0]);
  for (int s = 1; s <= NSURF; ++s) {
    if (!visible(s) || !filter_.admits(s)) continue;
    if (CLIPON == 1) {
      int in = -1;
      SURFINCLIP(s, in);
      if (in == -1) continue;
    }
    const bool inside = loops_inside(s, [&](int k) {
      float x = 0, y = 0;
      project_to_view(pts[k], x, y);
      if (state == SS_WINDOW) return x >= xmin && x <= xmax && y >= ymin && y <= ymax;
      if (state == SS_CIRCLE) return std::hypot(x - cx, y - cy) <= r;
      int in = -1;
      INPOLYGON(pts, k, in);
      return in == 1;
    });
    if (inside) take(s);
  }
  if (reject_)
    removal_step();
  else
    added_message(state == SS_WINDOW ? 102573 : 102574, added_);
  set_busy_flag(0);
}

void SurfLoop::by_part() {
  int part = 0;
  SELUI.part_dlg(part);
  if (part <= 0) return;
  char name[9];
  sel_part_name(part, name);
  sel_msg(101941, name);
  added_ = 0;
  for (int s = 1; s <= NSURF; ++s)
    if (SURFREC[s][1] == part) take(s);
  if (reject_)
    removal_step();
  else
    added_message(102567, added_);
}

void SurfLoop::displayed() {
  if (reject_) {
    ring_bell();
    sel_msg(102576, "");
    return;
  }
  for (int s = 1; s <= NSURF; ++s)
    if (visible(s) && filter_.admits(s)) take(s);
  added_message(102578, steps_.count());
}

void SurfLoop::by_range() {
  sel_msg(102569, "");
  int ints[3] = {1, NSURF, 1};
  const int answer = sel_ask_range("RANGE OF SURFACE NUMBER", ints);
  if (answer == 2 || answer == 3) return;
  if (ints[0] <= 0 && ints[1] <= 0) {
    ring_bell();
    sel_msg(filter_.range_msg(), "");
    return;
  }
  const long from = ints[0] < 1 ? 1 : ints[0];
  const long to = ints[1] == 0 ? from : std::min(ints[1], NSURF);
  const long inc = ints[2] == 0 ? 1 : ints[2];
  const long visits = (to - from + inc) / inc;
  added_ = 0;
  for (long k = 0, s = from; k < visits; ++k, s += inc)
    if (s >= 1 && s <= NSURF && visible(int(s)) && filter_.admits(int(s))) take(int(s));
  if (reject_)
    removal_step();
  else
    added_message(102572, added_);
}

void SurfLoop::undo() {
  std::vector<int> changed;
  set_busy_flag(1);
  if (sel_undo(steps_, reject_, 100252, changed)) {
    for (int s : changed) reject_ ? draw_highlighted(s) : draw_plain(s);
    redraw_graphics();
  }
  set_busy_flag(0);
}

void SurfLoop::run() {
  count_ = 0;
  if (NSURF <= 0) {
    ring_bell();
    sel_msg(100161, "");
    return;
  }
  if (SHOWSF == 0) {
    ring_bell();
    sel_msg(100160, "");
    return;
  }
  if (!steps_.init(count_, list_, NSURF)) return;
  set_colour(15);
  while (!done_) {
    int surface = 0, state = IDRAW == 2 ? 2 : 1;
    select_surfs_dlg(surface, state);
    switch (state) {
      case SS_OK:
        return;
      case SS_CANCEL:
        for (int i = 0; i < steps_.count(); ++i) draw_plain(steps_.at(i));
        steps_.clear();
        count_ = 0;
        redraw_graphics();
        return;
      case SS_REJECT:
        if (reject_) {
          reject_ = 0;
          sel_msg(102560, "");
        } else {
          reject_ = 1;
          if (steps_.count() == 0) {
            ring_bell();
            sel_msg(filter_.nothing_msg(), "");
          } else {
            sel_msg(102559, "");
          }
        }
        break;
      case SS_CIRCLE:
        if (filter_.on) break;
        region(state);
        break;
      case SS_WINDOW:
      case SS_POLYGON:
        region(state);
        break;
      case SS_PART:
        by_part();
        break;
      case SS_DISPLAYED:
        displayed();
        break;
      case SS_RANGE:
        by_range();
        break;
      case SS_UNDO:
        undo();
        break;
      default:
        single(surface);
        break;
    }
  }
}

}  // namespace

void SELECTSURFS(int*, float (*)[3], int*, float (*)[3], int (*)[ELEMREC_WORDS], int& count, int* list,
                 const int& multiple) {
  SurfLoop loop(count, list, multiple);
  loop.run();
}

void SELECTSURFSPART(int*, float (*)[3], int*, float (*)[3], int (*)[ELEMREC_WORDS], int& count, int* list,
                     const int& repeat, const int& mode, const int* parts, const int& nparts) {
  PartFilter filter;
  filter.on = true;
  filter.mode = mode;
  filter.parts = parts;
  filter.nparts = nparts;
  SurfLoop loop(count, list, repeat, filter);
  loop.run();
}
