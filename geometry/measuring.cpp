#include "geometry/measuring.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "base/picks.h"
#include "base/questions.h"
#include "edit/active_window.h"
#include "geometry/line_commands.h"
#include "edit/axis_frames.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "edit/local_frames.h"
#include "geometry/fixed_fields.h"
#include "geometry/surf_project.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_selection.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/text_fonts.h"
#include "graphics/view_commands.h"
#include "model/id_lookup.h"
#include "model/kernel_utils.h"
#include "model/part_line_selection.h"
#include "model/screen_polygons.h"

namespace {

constexpr int MSG_NO_LINES = 100412;
constexpr int MSG_GIVE_POINT = 100568;
constexpr int MSG_NODE_TABLE_FULL = 100333;
constexpr int MSG_HIDDEN_SURFACE = 101849;
constexpr int MSG_COINCIDENT = 102047;
constexpr int MSG_NO_CIRCLE = 102057;
constexpr int MSG_RADIUS = 102060;
constexpr int MSG_BACK_AT_FIRST = 102063;
constexpr int MSG_OFF_PERPENDICULAR = 102066;
constexpr int MSG_DISTANCE = 103561;
constexpr int MSG_LOCAL_DISTANCE = 103562;
constexpr int ASK_NODE = 104184;
constexpr int STRUCT_NODES = 2000;

// The point dialog from `point` (which receives the point): its code.
int ask_point(float* point, int mode) {
  kernel_msg(MSG_GIVE_POINT);
  int node = 0, code = 0, how = 0, m = mode;
  ask_grid_point_f(node, point, code, how, m);
  return code;
}

void begin_hl() {
  begin_highlight();
  IHILITE = 1;
}
void end_hl() {
  end_highlight();
  redraw_graphics();
  IHILITE = 0;
}

// The highlight from label 1 on is cleared (label 2 put at its end the
// first time).
struct BackLabels {
  bool placed = false;
  void begin() {
    const int one = 1;
    set_label(one);
  }
  void back() {
    const int one = 1, two = 2;
    if (!placed) set_label(two), placed = true;
    delete_between_labels(one, two);
    redraw_graphics();
  }
};

// One answer of the point input while point i of a set is asked (the
// dialog starts from cur, which receives the point): false when the
// command ends (cancel, or the closing choice at the first point). took
// when point i was given; otherwise the input stepped back: i goes down
// one after `back` removed the drawing, and from the first point a new set
// begins.
bool point_step(float* cur, int& i, bool& took, const std::function<void()>& back) {
  took = false;
  const int code = ask_point(cur, 3);
  if (code == -1 || (code == 2 && i == 1)) return false;
  if (code != -2) {
    took = true;
    return true;
  }
  back();
  if (--i < 1) {
    kernel_bell();
    kernel_msg(MSG_BACK_AT_FIRST);
    i = 1;
  }
  return true;
}

bool near_pt(const float* a, const float* b) {
  return std::fabs(a[0] - b[0]) <= 0.001f && std::fabs(a[1] - b[1]) <= 0.001f &&
         std::fabs(a[2] - b[2]) <= 0.001f;
}

void row_times(const double* m, const float* p, double* out) {
  const double row[4] = {p[0], p[1], p[2], 1.0};
  for (int j = 0; j < 3; ++j) {
    double s = 0;
    for (int i = 0; i < 4; ++i) s += row[i] * m[j * 4 + i];
    out[j] = s;
  }
}

// Radius and centre of the circle through p1, p2, p3 (LCSPTS); false when
// the points give none.
bool circle(float& r, float* centre) {
  int status = 0;
  FRAME3PT(LCSPTS, LCSPTS + 3, LCSPTS + 6, LCSFRM, status);
  if (status <= 0) return false;
  double m1[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  double m2[16];
  std::memcpy(m2, m1, sizeof m1);
  MATTOZAXIS(LCSFRM + 6, LCSPTS, m1);
  MATFROMZAXIS(LCSFRM + 6, LCSPTS, m2);
  double q[3][3];
  for (int k = 0; k < 3; ++k) row_times(m1, LCSPTS + 3 * k, q[k]);
  const double x1 = q[0][0], y1 = q[0][1], x2 = q[1][0], y2 = q[1][1], x3 = q[2][0], y3 = q[2][1];
  const double e = (x3 - x1) * (y2 - y1) - (x2 - x1) * (y3 - y1);
  if (std::fabs(e) <= 1e-8) return false;
  const double f = ((x1 * x1 + y1 * y1) - (x2 * x2 + y2 * y2)) / 2;
  const double g = ((x1 * x1 + y1 * y1) - (x3 * x3 + y3 * y3)) / 2;
  const double cx = ((y3 - y1) * f - (y2 - y1) * g) / e;
  const double cy = ((x2 - x1) * g - (x3 - x1) * f) / e;
  const double rr = std::sqrt((cx - x1) * (cx - x1) + (cy - y1) * (cy - y1));
  if (rr >= 99999.0) return false;
  const float c[3] = {float(cx), float(cy), 0.0f};
  double k[3];
  row_times(m2, c, k);
  r = float(rr);
  for (int i = 0; i < 3; ++i) centre[i] = float(k[i]);
  return true;
}

void report(const float* p, const float* q, int width) {
  kernel_msg(MSG_DISTANCE, distance_text(p, q, width).c_str());
  if (ACTLCS > 0) kernel_msg(MSG_LOCAL_DISTANCE, local_difference_text(p, q, width).c_str());
}

// The node question and the node at q on Yes.
void offer_node(const float* q) {
  const int answer = kernel_ask_yes_no(ASK_NODE, "");
  end_highlight();
  IHILITE = 0;
  if (answer != 1) return;
  if (NNODE >= NODE_SLOTS || (NODECAP > 0 && NNODE >= NODECAP)) {
    kernel_bell();
    kernel_msg(MSG_NODE_TABLE_FULL);
    return;
  }
  const int n = ++NNODE;
  const int id = ++MAXNID;
  NODEID[n] = id * 100;
  std::memcpy(NODXYZ[n], q, 3 * sizeof(float));
  if (NODEIDLK >= 0) build_node_id_lookup();
  const int number = STRUCT_NODES;
  open_struct(number);
  const float unused = 0.0f;
  DRAWSTAR(q, COLLABEL, unused);
  close_struct();
}

// One nearest-point worker: `nearest` finds Q for P (false asks P again,
// `stop` set ends the command) and says whether Q is off the normal.
template <typename Nearest>
void nearest_point_worker(Nearest nearest) {
  begin_hl();
  BackLabels labels;
  labels.begin();
  float p[3] = {0, 0, 0};
  bool have_p = false;
  for (;;) {
    if (!have_p) {
      const int code = ask_point(p, 4);
      if (code == -1 || code == 2) break;
      if (code == -2) {
        labels.back();
        kernel_bell();
        kernel_msg(MSG_BACK_AT_FIRST);
        continue;
      }
      have_p = true;
    }
    float q[3];
    bool stop = false, off = false;
    if (!nearest(p, q, stop, off)) {
      if (stop) break;
      // P is asked again; the point then given (the dialog's closing
      // choice included) replaces it.
      const int code = ask_point(p, 4);
      if (code == -1) break;
      if (code == -2) have_p = false;
      continue;
    }
    set_marker_colour(15);
    set_colour(15);
    draw_marker(q);
    redraw_graphics();
    report(p, q, 9);
    if (off) kernel_msg(MSG_OFF_PERPENDICULAR);
    offer_node(q);
    redraw_graphics();
    begin_hl();
    labels = BackLabels{};
    labels.begin();
    have_p = false;
  }
  end_hl();
}

}  // namespace

std::string radius_text(float r, const float* k) {
  bool expo = false;
  for (int c = 0; c < 3; ++c)
    if (!(k[c] >= -9999.0f && k[c] <= 99999.0f)) expo = true;
  std::string t = field_f(r, 9, 3);
  for (int c = 0; c < 3; ++c) t += "," + (expo ? field_e(k[c], 9, 3) : field_f(k[c], 9, 3));
  return t;
}

std::string distance_text(const float* p, const float* q, int width) {
  float d[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
  std::string t1;
  for (float v : d) t1 += "," + field_f(std::fabs(v), width, 3);
  const float s = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  return field_f(s, width, 3) + "  " + t1;
}

std::string local_difference_text(const float* p, const float* q, int width) {
  float a[3], b[3];
  std::memcpy(a, p, sizeof a);
  std::memcpy(b, q, sizeof b);
  TRANSCURLCS(1, a);
  TRANSCURLCS(1, b);
  std::string t;
  for (int c = 0; c < 3; ++c) {
    if (c > 0) t += ",";
    t += field_f(std::fabs(b[c] - a[c]), width, 3);
  }
  return t;
}

void RADTHRU3PT(const int*, const float (*)[3], const int*, const float (*)[3],
                const int (*)[ELEMREC_WORDS]) {
  begin_hl();
  float cur[3] = {0, 0, 0};
  int i = 1;
  bool took = false;
  while (point_step(cur, i, took, redraw_graphics)) {
    if (!took) continue;
    float* pt = LCSPTS + 3 * (i - 1);
    std::memcpy(pt, cur, sizeof cur);
    if ((i >= 2 && near_pt(pt, LCSPTS + 3 * (i - 2))) || (i >= 3 && near_pt(pt, LCSPTS))) {
      kernel_bell();
      kernel_msg(MSG_COINCIDENT);
      continue;
    }
    if (i < 3) {
      ++i;
      continue;
    }
    i = 1;
    float r = 0, centre[3];
    if (!circle(r, centre)) {
      kernel_bell();
      kernel_msg(MSG_NO_CIRCLE);
      continue;
    }
    kernel_msg(MSG_RADIUS, radius_text(r, centre).c_str());
  }
  end_hl();
}

void DISTPTPT(const int*, const float (*)[3], const int*, const float (*)[3],
              const int (*)[ELEMREC_WORDS]) {
  begin_hl();
  BackLabels labels;
  labels.begin();
  float cur[3] = {0, 0, 0}, pts[2][3];
  int i = 1;
  bool took = false;
  while (point_step(cur, i, took, [&] { labels.back(); })) {
    if (!took) continue;
    std::memcpy(pts[i - 1], cur, sizeof cur);
    if (i < 2) {
      ++i;
      continue;
    }
    i = 1;
    kernel_msg(MSG_DISTANCE, distance_text(pts[0], pts[1], 12).c_str());
    float d[3] = {pts[1][0] - pts[0][0], pts[1][1] - pts[0][1], pts[1][2] - pts[0][2]};
    int status = 0;
    float s = 0.0f;
    UNITVEC(d, status, s);
    const int kind = 2;
    DRAWARROW(pts[0], d, s, kind);
    MOVEPEN(pts[0][0] + d[0] * s / 2, pts[0][1] + d[1] * s / 2, pts[0][2] + d[2] * s / 2);
    set_text_colour(15);
    draw_text_at_pen(field_f(s, 12, 3).c_str());
    redraw_graphics();
    if (ACTLCS > 0)
      kernel_msg(MSG_LOCAL_DISTANCE, local_difference_text(pts[0], pts[1], 12).c_str());
  }
  end_hl();
}

void DISTPTLINE(const int* linepk, const float (*linexyz)[3], const int* nodeid,
                const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS]) {
  std::vector<int> list(std::size_t(NLINE > 0 ? NLINE : 0) + 2);
  nearest_point_worker([&](const float* p, float* q, bool& stop, bool& off) {
    int count = 0;
    IDRAW = 2;
    SELLINES(linepk, linexyz, nodeid, nodxyz, elemrec, count, list.data());
    IDRAW = -1;
    redraw_graphics();
    if (count <= 0) {
      stop = true;
      return false;
    }
    const int line = list[0];
    if (line <= 0 || line > NLINE) {
      if (NLINE <= 0) {
        kernel_bell();
        kernel_msg(MSG_NO_LINES);
      }
      return false;
    }
    int flag = 0, status = 0;
    NEARPTLINE(q, line, p, flag, status);
    if (status != 0) return false;
    off = flag == 1;
    return true;
  });
}

void DISTPTSURF(const int*, const float (*)[3], const int*, const float (*)[3],
                const int (*)[ELEMREC_WORDS]) {
  std::vector<int> list(std::size_t(NSURF > 0 ? NSURF : 0) + 2);
  nearest_point_worker([&](const float* p, float* q, bool& stop, bool& off) {
    int count = 0;
    IDRAW = 2;
    const int single = 0;
    SELECTSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, list.data(), single);
    IDRAW = -1;
    if (count <= 0) {
      stop = true;
      return false;
    }
    int s = list[0];
    if (s < 1 || s > NSURF) return false;
    const int part = SURFREC[s][1];
    if (part <= 0) return false;
    if (part > PART_SLOTS || PARTON[part] <= 0) {
      kernel_bell();
      kernel_msg(MSG_HIDDEN_SURFACE, field_i(s, 6).c_str());
      return false;
    }
    const int zero = 0, mode = 2;
    DRAWSURF(s, zero, zero, part, mode);
    redraw_graphics();
    float params[2] = {0, 0};
    int status = 0;
    const float x = 0, y = 0;
    const int from_point = 1;
    PROJPTONSURF(x, y, s, q, params, status, p, from_point);
    if (status != 0) return false;
    float n[3];
    int nstatus = 0;
    const int option = 0;
    SURFNORMUV(s, params[0], params[1], q, n, nstatus, option);
    if (nstatus != 0) {
      off = true;
    } else {
      float d[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
      int st = 0;
      float len = 0;
      UNITVEC(d, st, len);
      off = 1.0f - std::fabs(n[0] * d[0] + n[1] * d[1] + n[2] * d[2]) > 0.02f;
    }
    return true;
  });
}
