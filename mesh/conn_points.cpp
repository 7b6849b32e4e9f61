// The picking of connected points: nodes, surface edge points and inside
// points that the user names for the paving mesh driver, the automatic
// search of the model's points, and the pull of interior new nodes onto
// the inside points after paving.
#include "mesh/conn_points.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/menus.h"
#include "base/messages.h"
#include "base/questions.h"
#include "edit/kernel_neighbours.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_project.h"
#include "geometry/surface_pick.h"
#include "geometry/surface_points.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "mesh/heap_sort.h"
#include "mesh/pave_driver_records.h"
#include "mesh/paver_work.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/smoothing.h"
#include "mesh/point_helpers.h"
#include "mesh/surf_bdy_pts.h"
#include "mesh/surf_mesh_switches.h"
#include "model/picking.h"
#include "model/store.h"

int NPICKNODE = 0, PICKNODES[PICKNODE_CAP];
int NPICKPT = 0, PICKPTFLAG[PICKPT_CAP];
float PICKPTXYZ[PICKPT_CAP][3], PICKPTU[PICKPT_CAP], PICKPTV[PICKPT_CAP];

namespace {

constexpr int MENU_CONN_POINTS = 20014, MENU_PICK = 39;
constexpr int MSG_PROMPT = 102772, MSG_NO_NODES = 100484, MSG_NODE_UNUSED = 102774;
constexpr int MSG_NODE_PICKED = 101685, MSG_NO_EDGE_POINT = 102775, MSG_NO_INSIDE_POINT = 102776;
constexpr int MSG_EDGE_PICKED = 102777, MSG_INSIDE_PICKED = 102778, MSG_NOTHING_BACK = 102397;
constexpr int MSG_SEARCHED = 102780, MSG_TOLERANCE = 102781, MSG_SEARCHING = 102782, MSG_NONE_FOUND = 102783;
constexpr int MSG_FOUND = 102784, MSG_ALL_NODES = 102786, MSG_NODES_FULL = 102787, MSG_POINTS_FULL = 102788;
constexpr int MARK_COLOUR = 15;

float dist3(const float* a, const float* b) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void msg_number(int message, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%6d", value);
  print_msg(message, text);
}

void refuse(int message) {
  ring_bell();
  print_msg(message, "");
}

void mark(const float* p, int colour) {
  set_marker_colour(colour);
  draw_marker(p);
  set_marker_colour(MARK_COLOUR);
}

// Appends a picked point; false (message 102788) when the list is full.
bool add_point(const float* p, int flag, float u, float v) {
  if (NPICKPT >= PICKPT_CAP) {
    refuse(MSG_POINTS_FULL);
    return false;
  }
  std::copy(p, p + 3, PICKPTXYZ[NPICKPT]);
  PICKPTFLAG[NPICKPT] = flag, PICKPTU[NPICKPT] = u, PICKPTV[NPICKPT] = v;
  ++NPICKPT;
  return true;
}

// The boundary of surface s as loops of points with their (u, v).
struct Boundary {
  std::vector<float> pts, u, v;  // pts: 3 a point after an unused first one (1-based through at())
  std::vector<int> ends;
  const float (*at() const)[3] { return reinterpret_cast<const float(*)[3]>(pts.data()); }
};

bool load_boundary(int s, Boundary& b) {
  static float pts[SURFBDY_PT_CAP][3], u[SURFBDY_PT_CAP], v[SURFBDY_PT_CAP];
  static int ends[SURFBDY_LOOP_CAP];
  int nloops = 0, starts[4], untrimmed = 0;
  SURFBDYPTS(s, pts, u, v, ends, nloops, starts, untrimmed);
  if (nloops < 1 || ends[nloops - 1] < 2) return false;
  const int count = ends[nloops - 1];
  b.pts.assign(3, 0.0f);
  b.pts.insert(b.pts.end(), &pts[0][0], &pts[0][0] + 3 * count);
  b.u.assign(u, u + count), b.v.assign(v, v + count);
  b.ends.assign(ends, ends + nloops);
  return true;
}

// The nearest point of the boundary segments to p by `distance`, refined
// along the nearest segment at tenths of its (u, v) span.
template <class Distance>
float nearest_bdy_point(int s, const Boundary& b, Distance distance, float* nearest, float& u, float& v) {
  const auto* pts = b.at();
  float best = 1e30f;
  int seg = 0;
  int first = 1;
  for (int end : b.ends) {
    for (int i = first; i < end; ++i) {
      const float d = distance(pts[i], pts[i + 1]);
      if (d < best) best = d, seg = i;
    }
    first = end + 1;
  }
  if (seg == 0) return 1e30f;
  const float* a = pts[seg];
  std::copy(a, a + 3, nearest);
  u = b.u[size_t(seg - 1)], v = b.v[size_t(seg - 1)];
  best = distance(a, a);
  const float u0 = u, v0 = v, u1 = b.u[size_t(seg)], v1 = b.v[size_t(seg)];
  for (int k = 1; k <= 10; ++k) {
    float q[3], qu = u0 + (u1 - u0) * float(k) / 10, qv = v0 + (v1 - v0) * float(k) / 10;
    if (k == 10) {
      std::copy(pts[seg + 1], pts[seg + 1] + 3, q);
    } else {
      const int mode = 1, colour = -1;
      SURFPTSUV(s, mode, qu, qv, colour, q);
    }
    const float d = distance(q, q);
    if (d < best) best = d, std::copy(q, q + 3, nearest), u = qu, v = qv;
  }
  return best;
}

float screen(const float* p, int axis) { return view_plane(p, axis); }

}  // namespace

void BDYCLOSEPT(const int& s, const float* p, float* nearest, float& u, float& v, int& status, const float& tol,
                const int& draw) {
  status = 1;
  Boundary b;
  if (s < 1 || s > NSURF || !load_boundary(s, b)) return;
  // Segments are judged by their distance to p, single points by theirs.
  auto distance = [&](const float* a, const float* c) {
    if (a == c) return dist3(a, p);
    float d = 0, t = 0;
    PTSEGDIST(a, c, p, d, t);
    return d;
  };
  const float d = nearest_bdy_point(s, b, distance, nearest, u, v);
  if (d > tol) return;
  status = 0;
  if (draw == 1) {
    mark(nearest, MARK_COLOUR);
    redraw_graphics();
  }
}

void BDYCLOSEPTXY(const int& s, const float& x, const float& y, float* nearest, float& u, float& v, int& status) {
  status = 1;
  Boundary b;
  if (s < 1 || s > NSURF || !load_boundary(s, b)) return;
  const float cursor[2] = {x, y};
  auto distance = [&](const float* a, const float* c) {
    const float pa[2] = {screen(a, 0), screen(a, 1)};
    float d = 0, t = 0;
    if (a == c) {
      DIST2D(pa, cursor, d);
      return d;
    }
    const float pc[2] = {screen(c, 0), screen(c, 1)};
    PTSEGDIST2D(pa, pc, cursor, d, t);
    return d;
  };
  nearest_bdy_point(s, b, distance, nearest, u, v);
  status = 0;
  mark(nearest, MARK_COLOUR);
  redraw_graphics();
}

void HEAPSORTX(const int& count, int* idx, const float (*pts)[3]) {
  heap_sort(
      count, [&](int a, int b) { return pts[idx[a]][0] < pts[idx[b]][0]; },
      [&](int a, int b) { std::swap(idx[a], idx[b]); });
}

void SORTPICKPTS(const int& count, float (*pts)[3], float* u, float* v, int* flags) {
  heap_sort(
      count, [&](int a, int b) { return pts[a][0] < pts[b][0]; },
      [&](int a, int b) {
        for (int c = 0; c < 3; ++c) std::swap(pts[a][c], pts[b][c]);
        std::swap(u[a], u[b]), std::swap(v[a], v[b]), std::swap(flags[a], flags[b]);
      });
}

namespace {

// One surface of the automatic search: the sorted candidates from `start`
// on (moved past those left of the box).
void project_onto_surf(int s, const float* box, const float (*pts)[3], int* idx, int count, int& start, int& found,
                       float tol) {
  const float h = 1.5f * tol;
  LOADCURSURF(s);
  for (int k = start; k < count; ++k) {
    if (idx[k] < 0) continue;
    const float* p = pts[idx[k]];
    if (p[0] > box[1] + h) break;
    if (p[0] < box[0] - h) {
      if (k == start) start = k + 1;
      continue;
    }
    if (p[1] < box[2] - h || p[1] > box[3] + h || p[2] < box[4] - h || p[2] > box[5] + h) continue;
    float q[3], u = 0, v = 0;
    int status = 1;
    const float edge_tol = 1.0f;
    const int nodraw = 0;
    BDYCLOSEPT(s, p, q, u, v, status, edge_tol, nodraw);
    if (status == 0) {
      if (!add_point(p, -s, u, v)) return;
    } else {
      // The surface point nearest in space, inside the trim loops.
      float uv[2] = {0, 0};
      const float zero = 0;
      const int in_space = 1;
      PROJPTSURF2(zero, zero, s, q, uv, status, p, in_space);
      if (status == 1 || dist3(p, q) >= tol) continue;
      const float* at = dist3(p, q) < 0.5f ? p : q;
      if (!add_point(at, s, uv[0], uv[1])) return;
    }
    idx[k] = -1;
    ++found;
    mark(PICKPTXYZ[NPICKPT - 1], MARK_COLOUR);
  }
}

}  // namespace

void PROJPTSSURFS(const float (*pts)[3], const int& n, int* idx, const int& count, int& found, const float& tol) {
  found = 0;
  int start = 0;
  for (int k = 1; k <= n && start < count && k <= SFBOX_CAP; ++k) {
    const int s = SELSURF[k - 1];
    if (s < 1 || s > NSURF) continue;
    project_onto_surf(s, SFBOX[k], pts, idx, count, start, found, tol);
    if (NPICKPT >= PICKPT_CAP) break;
  }
  if (found > 0) redraw_graphics();
}

namespace {

enum Kind { EDGE_POINT = 1, INSIDE_POINT = 2, NODE = 3 };

// The selected surface under the cursor: the only one, or the one picked
// among the selection.
int surface_at(int n, float x, float y) {
  if (n == 1) return SELSURF[0];
  int s = 0;
  const int highlight = 0;
  PICKSURFXY(s, x, y, highlight, n, SELSURF);
  return s;
}

void pick_node() {
  if (NNODE < 1) return refuse(MSG_NO_NODES);
  // The pick marks the node, or rings and says why there is none.
  const int node = PICKNODE(NODXYZ, NNODE, PICKXY[0], PICKXY[1], NODEID);
  if (node < 1) return;
  if (NODEID[node] % 100 == 0) return refuse(MSG_NODE_UNUSED);
  if (NPICKNODE >= PICKNODE_CAP) return refuse(MSG_NODES_FULL);
  PICKNODES[NPICKNODE++] = node;
  redraw_graphics();
  msg_number(MSG_NODE_PICKED, node);
}

void pick_surface_point(int n, Kind kind) {
  const int failed = kind == EDGE_POINT ? MSG_NO_EDGE_POINT : MSG_NO_INSIDE_POINT;
  const int s = surface_at(n, PICKXY[0], PICKXY[1]);
  if (s < 1) return refuse(failed);
  LOADCURSURF(s);
  float p[3], u = 0, v = 0;
  int status = 1;
  if (kind == EDGE_POINT) {
    BDYCLOSEPTXY(s, PICKXY[0], PICKXY[1], p, u, v, status);
  } else {
    float uv[2] = {0, 0};
    const float none[3] = {0, 0, 0};
    const int view_plane = 0;
    PROJPTONSURF(PICKXY[0], PICKXY[1], s, p, uv, status, none, view_plane);
    u = uv[0], v = uv[1];
  }
  if (status != 0) return refuse(failed);
  if (!add_point(p, kind == EDGE_POINT ? -s : s, u, v)) return;
  msg_number(kind == EDGE_POINT ? MSG_EDGE_PICKED : MSG_INSIDE_PICKED, s);
}

// Item 5: the last node when the last pick was a node, else the last
// point.
void take_back(Kind last) {
  if (last == NODE && NPICKNODE > 0) {
    mark(NODXYZ[PICKNODES[--NPICKNODE]], 0);
  } else if (NPICKPT > 0) {
    mark(PICKPTXYZ[--NPICKPT], 0);
  } else {
    return refuse(MSG_NOTHING_BACK);
  }
  redraw_graphics();
}

// Item 4: the model's one-point lines taken onto the surfaces. false when
// the user left the conversation from the tolerance dialog.
bool search_model_points(int n, bool& searched) {
  if (searched) return refuse(MSG_SEARCHED), true;
  print_msg(MSG_TOLERANCE, "");
  const char title[] = "Input tolerance";
  char label[24];
  std::memset(label, ' ', sizeof label);
  std::memcpy(label, "Tolerance", 9);
  int ints[1] = {0}, types[1] = {1}, result = 0;
  float reals[1] = {3.0f};
  char text[24];
  std::memset(text, ' ', sizeof text);
  ask_values_f(title, int(sizeof title - 1), label, 24, 1, ints, reals, text, 24, types, result);
  if (result == 3) {
    redraw_graphics();
    return false;
  }
  if (result == 2) return true;
  const float tol = reals[0] < 1e-6f ? 3.0f : reals[0];
  print_msg(MSG_SEARCHING, "");
  static float pts[MODELPT_CAP][3];
  static int idx[MODELPT_CAP];
  int count = 0;
  for (int l = 1; l <= NLINE && count < MODELPT_CAP; ++l) {
    if (LINEPK[l] % 1000 == 0) continue;
    const int first = l == 1 ? 1 : LINEPK[l - 1] / 1000 + 1, last = LINEPK[l] / 1000;
    if (first != last || first < 1 || first > NLPT) continue;
    std::copy(LINEXYZ[first], LINEXYZ[first] + 3, pts[count]);
    idx[count] = count;
    ++count;
  }
  HEAPSORTX(count, idx, pts);
  int found = 0;
  PROJPTSSURFS(pts, n, idx, count, found, tol);
  searched = found > 0;
  if (found > 0)
    msg_number(MSG_FOUND, found);
  else
    print_msg(MSG_NONE_FOUND, "");
  return true;
}

// A click in the view for items 1 to 3 when the menu gave none: false when
// the user gave up.
bool cursor_position() {
  if (PICKXY[0] != 0 || PICKXY[1] != 0) return true;
  int pick = 1;
  draw_menu_f(MENU_PICK, pick);
  return pick >= 1;
}

}  // namespace

void PICKCONNPTS(const int& n, int& all_nodes, int& cancel) {
  NPICKNODE = NPICKPT = 0;
  all_nodes = cancel = 0;
  bool searched = false;
  Kind last = NODE;
  int item = NODE;
  set_marker_colour(MARK_COLOUR);
  for (;;) {
    PICKXY[0] = PICKXY[1] = 0;
    print_msg(MSG_PROMPT, "");
    int answer = item;
    IPICKST[1] = IPICKST[2] = 0;
    draw_menu_f(MENU_CONN_POINTS, answer);
    IPICKST[1] = IPICKST[2] = 1;
    if (answer == -1) break;
    if (answer == -2 || answer == -3) {
      for (int k = 0; k < NPICKNODE; ++k) mark(NODXYZ[PICKNODES[k]], 0);
      for (int k = 0; k < NPICKPT; ++k) mark(PICKPTXYZ[k], 0);
      NPICKNODE = NPICKPT = 0;
      cancel = 1;
      break;
    }
    if (answer >= EDGE_POINT && answer <= NODE) {
      item = answer;
      if (!cursor_position()) continue;
      last = Kind(answer);
      if (answer == NODE)
        pick_node();
      else
        pick_surface_point(n, Kind(answer));
    } else if (answer == 4) {
      if (!search_model_points(n, searched)) return;
    } else if (answer == 5) {
      take_back(last);
    } else if (answer == 6) {
      all_nodes = 1;
      print_msg(MSG_ALL_NODES, "");
    }
  }
  redraw_graphics();
}

void PICKSURFXY(int& picked, const float& x, const float& y, const int& nohighlight, const int& n, const int* list) {
  PICKSURFLIST(picked, x, y, nohighlight, n, list);
}

void SNAPPICKPTS(const int& s, const int& first, const float& h) {
  if (NPICKPT < 1 || first > NNODE) return;
  for (int k = 0; k < NPICKPT; ++k) {
    if (PICKPTFLAG[k] != s) continue;
    const float* p = PICKPTXYZ[k];
    int best = 0;
    float f = 1e30f;
    for (int node = first; node <= NNODE; ++node) {
      const int code = NODEID[node] % 100;
      if (NDMARK[node] >= 1 || code < 1 || code > 9) continue;
      const float d = dist3(NODXYZ[node], p);
      if (d < f) f = d, best = node;
    }
    if (best == 0 || f > h) continue;
    // The reach: three quarters of the node's shortest or mean edge.
    int nbrs[2 * PAVE_ELS + 1], count = 0;  // 1-based
    NODENBRS(best, nbrs, count);
    float b = 0.75f * h;
    if (count > 0) {
      float shortest = 1e30f, sum = 0;
      for (int j = 1; j <= count; ++j) {
        const float d = dist3(NODXYZ[best], NODXYZ[nbrs[j]]);
        shortest = std::min(shortest, d), sum += d;
      }
      b = std::max(0.75f * shortest, 0.75f * sum / float(count));
    }
    if (f >= b) continue;
    std::copy(p, p + 3, NODXYZ[best]);
    int status = 0;
    SETNODEUV(best, PICKPTU[k], PICKPTV[k], status);
    NDMARK[best] = 3;
    const int regular = 0;
    for (int j = 1; j <= count; ++j) SMOOTHNODE(s, nbrs[j], regular);
    PICKPTFLAG[k] = 0;
  }
}
