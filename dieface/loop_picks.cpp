// Picks on free-edge loops and the point-list services of the fills.
#include "dieface/loop_picks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/messages.h"
#include "dieface/addendum_base.h"
#include "dieface/free_edge_loops.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/selection_lists.h"
#include "graphics/session_replay.h"
#include "graphics/view_state.h"
#include "model/lines.h"
#include "model/store.h"

namespace {

constexpr int MSG_PICK_ENDED = 100963;

}  // namespace

double seg_dist_2d(double ax, double ay, double bx, double by, double x, double y) {
  const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / l2, 0.0, 1.0) : 0;
  return std::hypot(ax + t * dx - x, ay + t * dy - y);
}

std::vector<ChainSeg*> loop_edge_list(const SegLoop* loop) {
  std::vector<ChainSeg*> out;
  for (ChainSeg* s = loop ? loop->first : nullptr; s; s = s->next) {
    out.push_back(s);
    if (s == loop->last || s->next == loop->first) break;
  }
  return out;
}

std::vector<const SegLoop*> ring_loops(const SegLoop* ring) {
  std::vector<const SegLoop*> out;
  for (const SegLoop* l = ring; l; l = l->next) out.push_back(l);
  return out;
}

void highlight_bdy_loops(const std::vector<const SegLoop*>& loops, int colour) {
  begin_highlight();
  reset_highlight();
  set_colour(colour);
  for (const SegLoop* l : loops) draw_edges_polyline(loop_edge_list(l), true);
  close_highlight();
  redraw_graphics();
}

void draw_edges_polyline(const std::vector<ChainSeg*>& edges, bool closed) {
  std::vector<float> pts;
  for (const ChainSeg* s : edges) pts.insert(pts.end(), s->p0, s->p0 + 3);
  if (!edges.empty()) {
    const float* end = closed ? edges.front()->p0 : edges.back()->p1;
    pts.insert(pts.end(), end, end + 3);
  }
  if (pts.size() >= 6) polyline(int(pts.size() / 3), pts.data());
}

int pick_bdy_loop(SegLoop* ring, int mode, ChainSeg** edge, SegLoop** loop) {
  const SegLoop* picked = nullptr;
  const int index = pick_bdy_loop(ring_loops(ring), mode, edge, &picked);
  // The ring's loops are the caller's own (not const).
  if (loop) *loop = const_cast<SegLoop*>(picked);
  return index;
}

int pick_bdy_loop(const std::vector<const SegLoop*>& loops, int mode, ChainSeg** edge, const SegLoop** loop) {
  if (edge) *edge = nullptr;
  if (loop) *loop = nullptr;
  int code = 0, button = 0, key = 0;
  float x = 0, y = 0;
  GETPICKXY(code, button, key, x, y);
  if (button != 1) {
    print_msg(MSG_PICK_ENDED, "");
    return button == 2 ? -2 : -3;
  }
  double best = -1;
  int best_index = 0, index = 0;
  for (const SegLoop* l : loops) {
    ++index;
    if ((mode == 1 && index > 1) || (mode == 2 && index == 1)) continue;
    for (ChainSeg* s : loop_edge_list(l)) {
      float ax, ay, bx, by;
      project_to_view(s->p0, ax, ay);
      project_to_view(s->p1, bx, by);
      const double d = seg_dist_2d(ax, ay, bx, by, x, y);
      if (best < 0 || d < best) {
        best = d, best_index = index;
        if (edge) *edge = s;
        if (loop) *loop = l;
      }
    }
  }
  return best_index;
}

std::vector<int> pick_lines() {
  int count = 0;
  int* list = nullptr;
  pick_lines_list(count, list);
  std::vector<int> out(list, list + std::max(count, 0));
  std::free(list);
  return out;
}

void get_line_pt_list(std::vector<double>& out, int line) {
  int first = 0, last = 0;
  if (line < 1 || line > NLINE || get_line_pt_range(line, first, last) != 0) return;
  for (int i = first; i <= last; ++i) {
    float p[3];
    if (get_line_pt_xyz(i, p) == 0) out.insert(out.end(), p, p + 3);
  }
}

void resample_ptlist(std::vector<double>& pts, double spacing) {
  const size_t n = pts.size() / 3;
  if (n < 2 || spacing <= 0) return;
  std::vector<double> at(n, 0.0);
  for (size_t i = 1; i < n; ++i)
    at[i] = at[i - 1] + std::hypot(pts[3 * i] - pts[3 * i - 3], pts[3 * i + 1] - pts[3 * i - 2],
                                   pts[3 * i + 2] - pts[3 * i - 1]);
  const double total = at.back();
  if (total <= 0) return;
  const int steps = std::max(1, int(std::lround(total / spacing)));
  std::vector<double> out;
  size_t k = 1;
  for (int j = 0; j <= steps; ++j) {
    const double s = total * j / steps;
    while (k + 1 < n && at[k] < s) ++k;
    const double span = at[k] - at[k - 1], t = span > 0 ? std::clamp((s - at[k - 1]) / span, 0.0, 1.0) : 0;
    for (int d = 0; d < 3; ++d) out.push_back(pts[3 * (k - 1) + size_t(d)] * (1 - t) + pts[3 * k + size_t(d)] * t);
  }
  pts.swap(out);
}

std::vector<int> make_nodes_at_pts(const std::vector<double>& pts) {
  std::vector<int> out;
  for (size_t i = 0; i + 2 < pts.size(); i += 3) {
    const int n = append_model_node(&pts[i]);
    if (n < 1) break;
    out.push_back(n);
  }
  return out;
}

ChainSeg* make_chain_from_nodes(const std::vector<int>& nodes) {
  if (nodes.size() < 2) return nullptr;
  ChainSeg *first = nullptr, *prev = nullptr;
  for (size_t k = 0; k + 1 < nodes.size(); ++k) {
    ChainSeg* s = new ChainSeg{};
    s->node1 = nodes[k], s->node2 = nodes[k + 1], s->elem = -1;
    for (int d = 0; d < 3; ++d) s->p0[d] = NODXYZ[s->node1][d], s->p1[d] = NODXYZ[s->node2][d];
    s->prev = prev;
    if (prev) prev->next = s;
    if (!first) first = s;
    prev = s;
  }
  return first;
}

const ChainSeg* find_chain_pt_near(const SegLoop* loop, const double* p, double* dist) {
  const ChainSeg* best = nullptr;
  double bd = 0;
  for (const ChainSeg* s : loop_edge_list(loop)) {
    const double d = std::hypot(s->p0[0] - p[0], s->p0[1] - p[1], s->p0[2] - p[2]);
    if (!best || d < bd) best = s, bd = d;
    if (d <= 0.05) break;
  }
  if (dist) *dist = best ? bd : 1e30;
  return best;
}
