#include "geometry/small_hole_rings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "blank/polycurve.h"
#include "dieface/dieface_tools.h"
#include "dieface/free_edge_loops.h"
#include "geometry/geometry_base.h"
#include "geometry/nurbs_eval.h"
#include "geometry/point_utils.h"
#include "geometry/surf_shape.h"
#include "graphics/primitives.h"
#include "mesh/element_appenders.h"
#include "model/lines.h"
#include "model/nodes_elements.h"
#include "model/store.h"
#include "model/surfaces.h"

namespace {

constexpr double PI = 3.14159265358979323846;

struct Frame {
  double o[3], x[3], y[3], z[3];
  void to_local(float* p) const {
    const double d[3] = {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
    const double l[3] = {d[0] * x[0] + d[1] * x[1] + d[2] * x[2], d[0] * y[0] + d[1] * y[1] + d[2] * y[2],
                         d[0] * z[0] + d[1] * z[1] + d[2] * z[2]};
    for (int k = 0; k < 3; ++k) p[k] = float(l[k]);
  }
  void to_global(float* p) const {
    const double l[3] = {p[0], p[1], p[2]};
    for (int k = 0; k < 3; ++k) p[k] = float(o[k] + l[0] * x[k] + l[1] * y[k] + l[2] * z[k]);
  }
};

bool frame_of(int surf, Frame& f) {
  float o[3], x[3], y[3], z[3];
  if (get_surf_outer_loop_frame(surf, o, x, y, z) < 0) return false;
  for (int k = 0; k < 3; ++k) f.o[k] = o[k], f.x[k] = x[k], f.y[k] = y[k], f.z[k] = z[k];
  return true;
}

bool surf_is_planar(int surf) {
  LOADCURSURF(surf);
  if (CURSURF.surf != surf) return false;
  int planar = 0;
  check_surf_planar(surf, planar);
  return planar == 1;
}

std::vector<float> line_points(int line) {
  int f = 0, l = 0;
  std::vector<float> out;
  if (line < 1 || line > NLINE || get_line_pt_range(line, f, l) < 0 || l < f) return out;
  out.assign(&LINEXYZ[f][0], &LINEXYZ[f][0] + 3 * std::size_t(l - f + 1));
  return out;
}

double dist3(const float* a, const float* b) {
  return std::sqrt(double(a[0] - b[0]) * (a[0] - b[0]) + double(a[1] - b[1]) * (a[1] - b[1]) +
                   double(a[2] - b[2]) * (a[2] - b[2]));
}

// The edge k steps along the walk from `first`.
const ChainSeg* walk_edge(const ChainSeg* first, int k, int backward) {
  const ChainSeg* s = first;
  for (int i = 0; i < k && s; ++i) s = backward ? s->prev : s->next;
  return s;
}

// The small holes of every listed planar surface, with the surface's frame.
template <typename Each>
void for_each_surf_with_small_holes(const int* surfs, int count, float size, Each each) {
  for (int i = 0; i < count && i < HOLE_MATCH_MAX; ++i) {
    const int s = surfs[i];
    if (get_surf_3d_loop_count(s) <= 1) continue;
    std::vector<int> holes(2 * std::size_t(std::max(1, get_surf_loop_entries(s))));
    const int n = list_small_holes(s, size, holes.data());
    if (n > 0) each(i, s, holes.data(), n);
  }
}

}  // namespace

int list_small_holes(int surf, float size, int* holes) {
  int n = 0;
  std::vector<int> all(2 * std::size_t(std::max(1, get_surf_loop_entries(surf))));
  if (list_inner_loops(surf, all.data(), n) < 0 || n < 1) return 0;
  std::vector<int> model, param;
  for (int k = 0; k < n; ++k) {
    float d = 0;
    get_loop_span(surf, all[k], d);
    if (d < size || d > 5 * size) continue;
    model.push_back(all[k]);
    param.push_back(all[n + k]);
  }
  const int kept = int(model.size());
  for (int k = 0; k < kept; ++k) holes[k] = model[k], holes[kept + k] = param[k];
  return kept;
}

int get_surf_outer_loop_frame(int surf, float* origin, float* x, float* y, float* z) {
  float p[9];
  if (get_surf_outer_loop_3pts(surf, p) < 0) return -1;
  double a[3], b[3], n[3];
  for (int k = 0; k < 3; ++k) a[k] = p[3 + k] - p[k], b[k] = p[6 + k] - p[k];
  n[0] = a[1] * b[2] - a[2] * b[1], n[1] = a[2] * b[0] - a[0] * b[2], n[2] = a[0] * b[1] - a[1] * b[0];
  const double ln = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  if (ln < 1e-12 || la < 1e-12) return -1;
  double zz[3], xx[3];
  for (int k = 0; k < 3; ++k) zz[k] = n[k] / ln, xx[k] = a[k] / la;
  const double yy[3] = {zz[1] * xx[2] - zz[2] * xx[1], zz[2] * xx[0] - zz[0] * xx[2], zz[0] * xx[1] - zz[1] * xx[0]};
  for (int k = 0; k < 3; ++k) {
    origin[k] = p[k];
    x[k] = float(xx[k]), y[k] = float(yy[k]), z[k] = float(zz[k]);
  }
  return 0;
}

PolyCurve* chain_lines_to_polycurve(int count, const int* lines) {
  if (count < 1) return nullptr;
  PolyCurve* pc = new_polycurve();
  if (!pc) return nullptr;
  if (add_line_to_polycurve(pc, lines[0], 0) < 0) {
    free_polycurve(pc);
    return nullptr;
  }
  std::vector<int> waiting;
  for (int k = 1; k < count; ++k)
    if (lines[k] != lines[0]) waiting.push_back(lines[k]);
  auto start_of = [](int line, float* p) {
    int f = 0, l = 0;
    get_line_pt_range(line, f, l);
    std::memcpy(p, LINEXYZ[f], 3 * sizeof(float));
  };
  auto end_of = [](int line, float* p) {
    int f = 0, l = 0;
    get_line_pt_range(line, f, l);
    std::memcpy(p, LINEXYZ[l], 3 * sizeof(float));
  };
  float s[3], e[3];
  start_of(lines[0], s);
  end_of(lines[0], e);
  while (dist3(s, e) >= 1e-4 && !waiting.empty()) {
    int pick = -1, mode = 0;
    float a[3], b[3];
    for (std::size_t k = 0; k < waiting.size() && pick < 0; ++k) {
      start_of(waiting[k], a);
      if (dist3(a, e) < 1e-4) pick = int(k), mode = 1;
    }
    for (std::size_t k = 0; k < waiting.size() && pick < 0; ++k) {
      end_of(waiting[k], b);
      if (dist3(b, e) < 1e-4) pick = int(k), mode = -1;
    }
    if (pick < 0) {  // none touches: the nearest end, in its direction
      double best = 1e300;
      for (std::size_t k = 0; k < waiting.size(); ++k) {
        start_of(waiting[k], a);
        end_of(waiting[k], b);
        if (dist3(a, e) < best) best = dist3(a, e), pick = int(k), mode = 0;
        if (dist3(b, e) < best) best = dist3(b, e), pick = int(k), mode = -2;
      }
    }
    const int line = waiting[std::size_t(pick)];
    waiting.erase(waiting.begin() + pick);
    // A touching line skips its shared first point; a line taken by its
    // nearest end keeps it (a straight piece joins the gap).
    const int add_mode = mode == 1 ? 1 : mode == 0 ? 0 : -1;
    if (mode == -2) {
      int f = 0, l = 0;
      get_line_pt_range(line, f, l);
      add_polycurve_item(pc, 0, LINEXYZ[l][0], LINEXYZ[l][1], LINEXYZ[l][2], 0, 0, 0);
    }
    if (add_line_to_polycurve(pc, line, add_mode) < 0) {
      free_polycurve(pc);
      return nullptr;
    }
    if (mode >= 0) end_of(line, e);
    else start_of(line, e);
  }
  if (dist3(s, e) >= 1e-4) add_polycurve_item(pc, 1, s[0], s[1], s[2], 0, 0, 0);
  return pc;
}

int polycurve_to_line(int part, const PolyCurve* pc) {
  std::vector<float> pts;
  double px = 0, py = 0;
  bool have = false;
  for (const PolyCurveItem* it = pc ? pc->first : nullptr; it; it = it->next) {
    if (it->kind < 0) continue;
    if ((it->kind == 2 || it->kind == 4) && have) {
      double a0 = calc_angle_2d(py - it->cy, px - it->cx);
      double a1 = calc_angle_2d(it->y - it->cy, it->x - it->cx);
      if (a0 < 0) a0 += 2 * PI;
      if (a1 < 0) a1 += 2 * PI;
      if (it->kind == 4 && a1 <= a0) a1 += 2 * PI;  // counter-clockwise: the end angle above the start
      if (it->kind == 2 && a1 >= a0) a0 += 2 * PI;  // clockwise: the start angle above the end
      const int steps = std::max(1, int(std::ceil(std::fabs(a1 - a0) / (PI / 18))));
      for (int k = 1; k < steps; ++k) {
        const double a = a0 + (a1 - a0) * k / steps;
        pts.insert(pts.end(), {float(it->cx + it->radius * std::cos(a)), float(it->cy + it->radius * std::sin(a)), 0.f});
      }
    }
    pts.insert(pts.end(), {float(it->x), float(it->y), 0.f});
    px = it->x, py = it->y, have = true;
  }
  const int n = int(pts.size() / 3);
  if (n < 2 || n > 500) return 0;
  const int line = add_line(part, n, pts.data(), 0);
  return line < 0 ? 0 : line;
}

int replace_surf_hole_loops(int surf, const int* holes, const int* lines, int n) {
  const int entries = get_surf_loop_entries(surf);
  if (entries < 1 || surf < 1 || surf > NSURF) return -1;
  const int first = SURFREC[surf][7];
  DynArray* list = create_dyn_array(DYN_INT);
  if (!list) return -1;
  resize_dyn_array(list, entries, -1);
  for (int k = 0; k < entries; ++k) set_dyn_array_int(list, k, 0);
  for (int k = 0; k < 2 * n; ++k) {
    const int at = holes[k] - first;
    if (at >= 0 && at < entries) set_dyn_array_int(list, at, lines[k]);
  }
  const int r = add_surf_loops_from_lines(surf, list);
  clear_dyn_array(list);
  std::free(list);
  return r < 0 ? -1 : 0;
}

void offset_surf_holes(int surf, const int* holes, int count, float size) {
  if (!surf_is_planar(surf)) return;
  Frame f;
  if (!frame_of(surf, f)) return;
  const int part = get_surf_part(surf);
  std::vector<int> made;  // L1, L2, L3, L4 of each hole, in order
  std::vector<int> lines(2 * std::size_t(count), 0);
  for (int i = 0; i < count; ++i) {
    const int l1 = add_line_from_loop(surf, holes[i]);
    if (l1 < 1) continue;
    made.push_back(l1);
    std::vector<float> pts = line_points(l1);
    for (std::size_t p = 0; p < pts.size(); p += 3) f.to_local(&pts[p]);
    const int l2 = add_line(get_line_part(l1), int(pts.size() / 3), pts.data(), 0);
    if (l2 < 1) continue;
    made.push_back(l2);
    PolyCurve* pc = chain_lines_to_polycurve(1, &l2);
    if (!pc) continue;
    PolyCurve* off = nullptr;
    if (size > 1e-4) {
      set_polycurve_orientation(pc, -1);
      offset_polycurve(pc, -double(size), 0);
      off = pc->offset;
      pc->offset = nullptr;
      if (off) {
        merge_polycurve_ends(off, 1);
        remove_polycurve_self_cuts(off);
        PolyCurve* second = nullptr;
        split_polycurve_loops(off, &second);
        free_polycurve(second);
      }
    } else {
      off = copy_polycurve(pc);
    }
    free_polycurve(pc);
    if (!off) continue;  // no offset: the hole keeps its loop
    const int l3 = polycurve_to_line(part, off);
    free_polycurve(off);
    if (l3 < 1) continue;
    made.push_back(l3);
    pts = line_points(l3);
    for (std::size_t p = 0; p < pts.size(); p += 3) f.to_global(&pts[p]);
    const int l4 = add_line(get_line_part(l3), int(pts.size() / 3), pts.data(), 0);
    if (l4 < 1) continue;
    made.push_back(l4);
    lines[std::size_t(i)] = l4;
    lines[std::size_t(count + i)] = l4;
  }
  replace_surf_hole_loops(surf, holes, lines.data(), count);
  // The newest line first, so that compaction never renumbers one still to
  // be deleted.
  for (auto it = made.rbegin(); it != made.rend(); ++it) delete_line(*it, 1);
}

void offset_small_holes(const int* surfs, const int& count, const float& size) {
  if (BLANKDEVMESH == 0) return;
  const int saved = IDRAW;
  IDRAW = 1;
  for_each_surf_with_small_holes(surfs, count, size, [&](int, int s, const int* holes, int n) {
    offset_surf_holes(s, holes, n, size);
  });
  IDRAW = saved;
}

void group_mesh_loops_by_surf(SegLoop* first, SegLoop** heads, const int* surfs, int count) {
  std::vector<SegLoop*> tails(std::size_t(std::max(count, 0)), nullptr);
  for (SegLoop* l = first ? first->next : nullptr; l; l = l->next) {
    l->spare = nullptr;
    if (!l->first) continue;
    const int s = get_elem_surf(l->first->elem);
    for (int i = 0; i < count && i < HOLE_MATCH_MAX; ++i) {
      if (surfs[i] != s) continue;
      if (tails[std::size_t(i)])
        tails[std::size_t(i)]->spare = l;
      else
        heads[i] = l;
      tails[std::size_t(i)] = l;
      break;
    }
  }
}

int match_holes_to_mesh_loops(int surf, SegLoop* const* heads, int index, const int* holes, int nholes,
                              HoleLoopMatch* out) {
  Frame f;
  if (!frame_of(surf, f)) return 0;
  std::vector<float> firsts(2 * std::size_t(nholes));
  for (int h = 0; h < nholes; ++h) {
    float p[3] = {0, 0, 0};
    get_loop_first_pt(surf, holes[h], p);
    f.to_local(p);
    firsts[2 * std::size_t(h)] = p[0], firsts[2 * std::size_t(h) + 1] = p[1];
  }
  int n = 0;
  for (SegLoop* l = heads[index]; l && n < HOLE_MATCH_MAX; l = static_cast<SegLoop*>(l->spare)) {
    std::vector<float> poly;
    float rect[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    for (const ChainSeg* s = l->first; s; s = s->next) {
      float p[3] = {s->p0[0], s->p0[1], s->p0[2]};
      f.to_local(p);
      poly.push_back(p[0]), poly.push_back(p[1]);
      rect[0] = std::min(rect[0], p[0]), rect[1] = std::min(rect[1], p[1]);
      rect[2] = std::max(rect[2], p[0]), rect[3] = std::max(rect[3], p[1]);
      if (s == l->last) break;
    }
    // The tolerance of the test: a hole point up to 0.01 outside still counts.
    rect[0] -= 0.01f, rect[1] -= 0.01f, rect[2] += 0.01f, rect[3] += 0.01f;
    for (int h = 0; h < nholes; ++h)
      if (test_pt_in_polygon_2d(&firsts[2 * std::size_t(h)], poly.data(), int(poly.size() / 2), rect) == 1) {
        out[n++] = {l, holes[h], count_seg_loop_edges(l)};
        break;
      }
  }
  return n;
}

void rotate_loop_pts_to_nearest(const float* p, float* pts, int n) {
  if (n < 1) return;
  int best = 0;
  double d = dist3(p, pts);
  for (int k = 1; k < n; ++k)
    if (dist3(p, pts + 3 * k) < d) d = dist3(p, pts + 3 * k), best = k;
  std::rotate(pts, pts + 3 * best, pts + 3 * n);
  std::memcpy(pts + 3 * n, pts, 3 * sizeof(float));
}

int resample_loop_to_nodes(const float* pts, int npts, int m, int* nodes) {
  double total = 0;
  for (int k = 0; k + 1 < npts; ++k) total += dist3(pts + 3 * k, pts + 3 * (k + 1));
  if (m < 1 || total <= 1e-5) return -1;
  int seg = 0;
  double at = 0;  // arc length at the start of segment seg
  for (int j = 0; j < m; ++j) {
    const double want = total * j / m;
    while (seg < npts - 2) {
      const double len = dist3(pts + 3 * seg, pts + 3 * (seg + 1));
      if (len >= 1e-5 && at + len > want) break;
      at += len;
      ++seg;
    }
    const float* a = pts + 3 * seg;
    const float* b = pts + 3 * (seg + 1);
    const double len = dist3(a, b);
    const double t = len < 1e-5 ? 0.0 : std::clamp((want - at) / len, 0.0, 1.0);
    const float q[3] = {float(a[0] + t * (b[0] - a[0])), float(a[1] + t * (b[1] - a[1])), float(a[2] + t * (b[2] - a[2]))};
    nodes[j] = add_node(q);
    if (nodes[j] < 1) return -1;
  }
  return 0;
}

int check_ring_orientation(const ChainSeg* first, const int* nodes, int m, int backward) {
  if (m < 3) return 0;
  const int at[3] = {0, m / 3, 2 * m / 3};
  double a[3][3], b[3][3];
  for (int k = 0; k < 3; ++k) {
    const ChainSeg* s = walk_edge(first, at[k], backward);
    if (!s) return 0;
    for (int c = 0; c < 3; ++c) a[k][c] = NODXYZ[nodes[at[k]]][c], b[k][c] = s->p0[c];
  }
  auto normal = [](const double (*t)[3], double* n) {
    const double u[3] = {t[1][0] - t[0][0], t[1][1] - t[0][1], t[1][2] - t[0][2]};
    const double v[3] = {t[2][0] - t[0][0], t[2][1] - t[0][1], t[2][2] - t[0][2]};
    n[0] = u[1] * v[2] - u[2] * v[1], n[1] = u[2] * v[0] - u[0] * v[2], n[2] = u[0] * v[1] - u[1] * v[0];
  };
  double na[3], nb[3];
  normal(a, na);
  normal(b, nb);
  return na[0] * nb[0] + na[1] * nb[1] + na[2] * nb[2] < 0 ? -1 : 0;
}

void fill_hole_rings(const int* surfs, const int& count, const float& size) {
  if (BLANKDEVMESH == 0 || count < 1) return;
  SegLoop* loops = build_free_edge_loops();
  if (!loops) return;
  put_longest_loop_first(loops);
  std::vector<SegLoop*> heads(std::size_t(std::min(count, HOLE_MATCH_MAX)), nullptr);
  group_mesh_loops_by_surf(loops, heads.data(), surfs, count);
  std::vector<HoleLoopMatch> matches(HOLE_MATCH_MAX);
  for_each_surf_with_small_holes(surfs, count, size, [&](int index, int s, const int* holes, int nholes) {
    if (!surf_is_planar(s)) return;
    const int n = match_holes_to_mesh_loops(s, heads.data(), index, holes, nholes, matches.data());
    for (int i = 0; i < n; ++i) {
      const HoleLoopMatch& mt = matches[std::size_t(i)];
      const ChainSeg* f = mt.loop->first;
      int backward = 0;
      if (f->node2 < f->node1) f = mt.loop->last, backward = 1;
      float* pts = nullptr;
      int np = 0;
      if (copy_loop_pts(s, mt.hole, pts, np) < 0) continue;
      // A loop stored closed repeats its first point at the end.
      if (np > 1 && dist3(pts, pts + 3 * (np - 1)) < 1e-6) --np;
      rotate_loop_pts_to_nearest(f->p0, pts, np);
      const int m = mt.edges;
      std::vector<int> nodes(std::size_t(std::max(m, 1)));
      if (resample_loop_to_nodes(pts, np + 1, m, nodes.data()) < 0) {
        std::free(pts);
        continue;
      }
      std::free(pts);
      if (check_ring_orientation(f, nodes.data(), m, backward) < 0) std::reverse(nodes.begin() + 1, nodes.end());
      // The loop's edges in the order of the walk.
      std::vector<const ChainSeg*> walk;
      for (const ChainSeg* g = f; g && int(walk.size()) < m; g = backward ? g->prev : g->next) walk.push_back(g);
      int part = 0;
      for (const ChainSeg* g : walk)
        if (part == 0) part = get_elem_part(g->elem);
      for (int k = 0; k < int(walk.size()); ++k) {
        const ChainSeg* g = walk[std::size_t(k)];
        const int j = backward ? (k == 0 ? m - 1 : k - 1) : (k + 1) % m;
        const int quad[4] = {g->node1, g->node2, nodes[std::size_t(j)], nodes[std::size_t(k)]};
        int status = 0;
        ADDSHELLELEM(quad, ELT_SHELL, part, 4, 0, status);
        if (status != 0) break;
      }
    }
  });
  free_seg_loop_chains(loops);
}
