// The inner boundary fill kernel: one closed loop of a shell mesh's free
// boundary, its plane and rectangle, the fill surface over it and the
// paved mesh on the loop's own nodes.
#include "dieface/inner_fill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "base/busy.h"
#include "base/messages.h"
#include "dieface/fill_surface.h"
#include "dieface/free_edge_loops.h"
#include "dieface/loop_picks.h"
#include "dieface/nurbs_records.h"
#include "dieface/plane_fit.h"
#include "geometry/line_surface.h"
#include "geometry/surf_rebuild.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "mesh/paving_mesh_drv.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

constexpr int MSG_LOOP_TOUCHES_ITSELF = 104268;
constexpr int MSG_NO_SHOWN_ELEMENTS = 102505;
constexpr int MSG_HOLE_NOT_FILLED = 104243;

double dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void cross3(const double* a, const double* b, double* c) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}
bool unit3(double* a) {
  const double l = std::sqrt(dot3(a, a));
  if (l < 1e-12) return false;
  for (int k = 0; k < 3; ++k) a[k] /= l;
  return true;
}
// Any unit vector square to unit n.
void perpendicular(const double* n, double* t) {
  const double e[3] = {std::fabs(n[0]) < 0.6 ? 1.0 : 0.0, std::fabs(n[0]) < 0.6 ? 0.0 : 1.0, 0.0};
  cross3(n, e, t);
  unit3(t);
}

std::vector<const ChainSeg*> loop_edges(const SegLoop* loop) {
  const std::vector<ChainSeg*> edges = loop_edge_list(loop);
  return std::vector<const ChainSeg*>(edges.begin(), edges.end());
}

bool loop_closed(const std::vector<const ChainSeg*>& edges) {
  if (edges.empty()) return false;
  for (size_t k = 0; k + 1 < edges.size(); ++k)
    if (edges[k]->node2 != edges[k + 1]->node1) return false;
  return edges.back()->node2 == edges.front()->node1;
}

// Signed area of a closed polygon of (a, b) pairs.
double polygon_area(const std::vector<double>& ab) {
  const size_t n = ab.size() / 2;
  double area = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    area += ab[2 * i] * ab[2 * j + 1] - ab[2 * j] * ab[2 * i + 1];
  }
  return area / 2;
}

// Crossing test of (a, b) against a closed polygon of pairs.
bool inside_polygon(const std::vector<double>& ab, double a, double b) {
  const size_t n = ab.size() / 2;
  bool in = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double ai = ab[2 * i], bi = ab[2 * i + 1], aj = ab[2 * j], bj = ab[2 * j + 1];
    if ((bi > b) != (bj > b) && a < (aj - ai) * (b - bi) / (bj - bi) + ai) in = !in;
  }
  return in;
}

void flip_elem(int e) {
  int n = 0, nodes[8] = {};
  get_elem_nodes(e, n, nodes);
  if (n < 3 || n > 4) return;
  std::reverse(nodes + 1, nodes + n);
  set_elem_nodes(e, nodes);
}

// Marks the edges that start at a repeated node, both ends of each.
void mark_edges(const std::vector<const ChainSeg*>& edges) {
  begin_check_marks();
  set_colour(15);
  for (const ChainSeg* s : edges) {
    draw_marker(s->p0);
    draw_marker(s->p1);
  }
  close_struct();
  redraw_graphics();
}


}  // namespace

int find_repeated_loop_nodes(const SegLoop* loop, std::vector<const ChainSeg*>* out) {
  const std::vector<const ChainSeg*> edges = loop_edges(loop);
  std::map<int, int> uses;
  for (const ChainSeg* s : edges) ++uses[s->node1];
  int ok = 1;
  for (const ChainSeg* s : edges)
    if (uses[s->node1] > 1) {
      ok = 0;
      if (out) out->push_back(s);
    }
  return ok;
}

std::vector<int> collect_active_shell_elems() {
  std::vector<int> out;
  for (int e = 1; e <= NELEM; ++e) {
    const int part = get_elem_part(e);
    if (get_elem_id(e) < 1 || get_elem_type(e) != ELT_SHELL || part < 1 || part > NPART || !PARTON[part]) continue;
    const int n = get_elem_node_count(e);
    if (n == 3 || n == 4) out.push_back(e);
  }
  if (out.empty()) {
    ring_bell();
    print_msg(MSG_NO_SHOWN_ELEMENTS, "");
  }
  return out;
}

bool is_outer_loop(const SegLoop* loop) {
  const std::vector<const ChainSeg*> edges = loop_edges(loop);
  if (edges.size() < 3) return false;
  double centre[3], normal[3], t1[3], t2[3];
  calc_loop_plane(loop, nullptr, centre, normal);
  perpendicular(normal, t1);
  cross3(normal, t1, t2);
  auto in_plane = [&](const double* p, std::vector<double>& out) {
    const double d[3] = {p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]};
    out.push_back(dot3(d, t1)), out.push_back(dot3(d, t2));
  };
  std::vector<double> poly;
  for (const ChainSeg* s : edges) {
    const double p[3] = {NODXYZ[s->node1][0], NODXYZ[s->node1][1], NODXYZ[s->node1][2]};
    in_plane(p, poly);
  }
  int inside = 0, outside = 0;
  std::set<int> seen;
  for (const ChainSeg* s : edges) {
    if (s->elem < 1 || s->elem > NELEM || !seen.insert(s->elem).second) continue;
    double c[3] = {0, 0, 0};
    int n = 0, nodes[8] = {};
    get_elem_nodes(s->elem, n, nodes);
    if (n < 1) continue;
    for (int k = 0; k < n; ++k)
      for (int d = 0; d < 3; ++d) c[d] += NODXYZ[nodes[k]][d] / n;
    std::vector<double> st;
    in_plane(c, st);
    (inside_polygon(poly, st[0], st[1]) ? inside : outside)++;
  }
  return inside > outside;
}

int calc_loop_plane(const SegLoop* loop, const ChainSeg* end, double* centre, double* normal) {
  std::vector<double> x, y, z;
  for (const ChainSeg* s : loop_edges(loop)) {
    x.push_back(s->p0[0]), y.push_back(s->p0[1]), z.push_back(s->p0[2]);
    if (s == end) break;
  }
  const int n = int(x.size());
  centre[0] = centre[1] = centre[2] = 0;
  for (int i = 0; i < n; ++i) centre[0] += x[size_t(i)], centre[1] += y[size_t(i)], centre[2] += z[size_t(i)];
  if (n > 0)
    for (int k = 0; k < 3; ++k) centre[k] /= n;
  normal[0] = normal[1] = 0, normal[2] = 1;
  if (n <= 3) return -1;
  fit_plane_normal(x.data(), y.data(), z.data(), n, centre, normal);
  if (!unit3(normal)) return -1;
  // The loop's area seen along the normal and along both in-plane axes.
  double t1[3], t2[3];
  perpendicular(normal, t1);
  cross3(normal, t1, t2);
  const double* axes[3] = {normal, t1, t2};
  double area[3];
  for (int a = 0; a < 3; ++a) {
    const double* p = axes[(a + 1) % 3];
    const double* q = axes[(a + 2) % 3];
    std::vector<double> ab;
    for (int i = 0; i < n; ++i) {
      const double d[3] = {x[size_t(i)] - centre[0], y[size_t(i)] - centre[1], z[size_t(i)] - centre[2]};
      ab.push_back(dot3(d, p)), ab.push_back(dot3(d, q));
    }
    area[a] = std::fabs(polygon_area(ab));
  }
  if (area[1] > area[0] && area[1] > area[2])
    std::copy(t1, t1 + 3, normal);
  else if (area[2] > area[0] && area[2] > area[1])
    std::copy(t2, t2 + 3, normal);
  return 1;
}

void calc_min_rect(const std::vector<double>& st, double* dir, double* extent, double* corner) {
  double best = -1;
  const double pi = std::acos(-1.0);
  for (int k = 0; k < 720; ++k) {
    const double a = k * 0.125 * pi / 180, c = std::cos(a), s = std::sin(a);
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (size_t i = 0; i + 1 < st.size(); i += 2) {
      const double p = st[i] * c + st[i + 1] * s, q = -st[i] * s + st[i + 1] * c;
      lo[0] = std::min(lo[0], p), hi[0] = std::max(hi[0], p);
      lo[1] = std::min(lo[1], q), hi[1] = std::max(hi[1], q);
    }
    const double area = (hi[0] - lo[0]) * (hi[1] - lo[1]);
    if (best < 0 || area < best - 1e-12) {
      best = area;
      dir[0] = c, dir[1] = s;
      extent[0] = hi[0] - lo[0], extent[1] = hi[1] - lo[1];
      corner[0] = lo[0], corner[1] = lo[1];
    }
  }
}

void calc_chain_edge_lens(const SegLoop* loop, double& longest, double& mean, double& shortest) {
  const std::vector<const ChainSeg*> edges = loop_edges(loop);
  if (edges.empty()) {
    longest = 10, mean = 5, shortest = 1;
    return;
  }
  longest = 0, shortest = 1e300, mean = 0;
  for (const ChainSeg* s : edges) {
    double d2 = 0;
    for (int k = 0; k < 3; ++k) d2 += double(s->p1[k] - s->p0[k]) * (s->p1[k] - s->p0[k]);
    const double d = std::sqrt(d2);
    longest = std::max(longest, d), shortest = std::min(shortest, d), mean += d;
  }
  mean /= double(edges.size());
}

void adjust_mesh_size_limits(double& longest, double& shortest, double mean) {
  double a = shortest * 1.5, b = longest / 1.5;
  if (a > b) std::swap(a, b);
  const double r = a > 0 ? b / a : 1;
  longest = std::max(1.3 * mean, 0.75 * (r > 11 ? 0.9 * b : b));
  shortest = std::min(mean / 1.2, r > 11 ? a * r * 0.09 : a);
}

int orient_elems_from_seed(const std::vector<int>& elems, int seed) {
  if (seed < 1 || seed > NELEM) return 0;
  std::vector<int> all(elems);
  all.push_back(seed);
  std::map<std::pair<int, int>, std::vector<int>> by_side;
  for (int e : all) {
    int n = 0, nodes[8] = {};
    get_elem_nodes(e, n, nodes);
    if (n < 3 || n > 4) continue;
    for (int k = 0; k < n; ++k) {
      const int p = nodes[k], q = nodes[(k + 1) % n];
      auto& list = by_side[{std::min(p, q), std::max(p, q)}];
      if (std::find(list.begin(), list.end(), e) == list.end()) list.push_back(e);
    }
  }
  std::set<int> seen{seed};
  std::vector<int> todo{seed};
  int turned = 0;
  while (!todo.empty()) {
    const int e = todo.back();
    todo.pop_back();
    int n = 0, nodes[8] = {};
    get_elem_nodes(e, n, nodes);
    for (int k = 0; k < n; ++k) {
      const int p = nodes[k], q = nodes[(k + 1) % n];
      for (int f : by_side[{std::min(p, q), std::max(p, q)}]) {
        if (seen.count(f)) continue;
        seen.insert(f);
        int m = 0, fn[8] = {};
        get_elem_nodes(f, m, fn);
        for (int j = 0; j < m; ++j)
          if (fn[j] == p && fn[(j + 1) % m] == q) {
            flip_elem(f);
            ++turned;
            break;
          }
        todo.push_back(f);
      }
    }
  }
  return turned;
}

namespace {

// The listed elements that use one of the nodes.
std::vector<int> elems_using(const std::vector<int>& elems, const std::set<int>& nodes) {
  std::vector<int> out;
  for (int e : elems) {
    int n = 0, en[8] = {};
    get_elem_nodes(e, n, en);
    for (int k = 0; k < n; ++k)
      if (nodes.count(en[k])) {
        out.push_back(e);
        break;
      }
  }
  return out;
}

// 1 inside the closed polygon of (a, b) pairs, 0 within tol of its
// outline, -1 outside.
int pt_in_polygon(const std::vector<double>& ab, double a, double b, double tol) {
  const size_t n = ab.size() / 2;
  for (size_t i = 0, j = n - 1; i < n; j = i++)
    if (seg_dist_2d(ab[2 * j], ab[2 * j + 1], ab[2 * i], ab[2 * i + 1], a, b) <= tol) return 0;
  return inside_polygon(ab, a, b) ? 1 : -1;
}

// (z, x) of a point in the fill frame: the coordinates of the boundary
// polygon.
void frame_zx(const FillFrame& f, const double* p, double& a, double& b) {
  const double d[3] = {p[0] - f.o[0], p[1] - f.o[1], p[2] - f.o[2]};
  a = dot3(d, f.z), b = dot3(d, f.x);
}

// The loop's node points as (z, x) pairs of the fill frame.
std::vector<double> loop_outline(const std::vector<const ChainSeg*>& edges, const FillFrame& f) {
  std::vector<double> out;
  for (const ChainSeg* s : edges) {
    const double p[3] = {NODXYZ[s->node1][0], NODXYZ[s->node1][1], NODXYZ[s->node1][2]};
    double a, b;
    frame_zx(f, p, a, b);
    out.push_back(a), out.push_back(b);
  }
  return out;
}

// Keeps the ring nodes (and their normals) whose polygon test against
// the outline gives `keep`.
void filter_ring(LoopRingData& d, const std::vector<double>& outline, const FillFrame& f, int keep) {
  std::vector<double> pts, nrm;
  for (size_t i = 0; i + 2 < d.ring.size(); i += 3) {
    double a, b;
    frame_zx(f, &d.ring[i], a, b);
    if (pt_in_polygon(outline, a, b, 0.05) != keep) continue;
    pts.insert(pts.end(), &d.ring[i], &d.ring[i] + 3);
    if (i + 2 < d.ring_normals.size()) nrm.insert(nrm.end(), &d.ring_normals[i], &d.ring_normals[i] + 3);
  }
  d.ring.swap(pts);
  d.ring_normals.swap(nrm);
}

// Unit normal of an element (its `count` nodes) at corner k: the cross
// product of its two sides there; false for a corner without one.
bool corner_normal(const int* nodes, int count, int k, double* n) {
  const float* p = NODXYZ[nodes[k]];
  const float* q = NODXYZ[nodes[(k + 1) % count]];
  const float* r = NODXYZ[nodes[(k + count - 1) % count]];
  const double u[3] = {double(q[0]) - p[0], double(q[1]) - p[1], double(q[2]) - p[2]};
  const double v[3] = {double(r[0]) - p[0], double(r[1]) - p[1], double(r[2]) - p[2]};
  cross3(u, v, n);
  return unit3(n);
}

// The start nodes of the edges.
std::set<int> edge_nodes(const std::vector<const ChainSeg*>& edges) {
  std::set<int> out;
  for (const ChainSeg* s : edges) out.insert(s->node1);
  return out;
}

// collect_loop_rings on the loop's edges and the elements around it.
void loop_ring_data(LoopRingData* out, const std::vector<const ChainSeg*>& edges, const std::vector<int>& ring) {
  *out = LoopRingData{};
  const std::set<int> on_loop = edge_nodes(edges);
  // The sum of the unit normals at each node of the ring's elements, in one
  // pass over them (an element counts once at a node).
  std::map<int, std::array<double, 3>> sums;
  for (int e : ring) {
    int m = 0, nodes[8] = {};
    get_elem_nodes(e, m, nodes);
    for (int k = 0; k < m; ++k) {
      double n[3];
      if (std::find(nodes, nodes + k, nodes[k]) != nodes + k || !corner_normal(nodes, m, k, n)) continue;
      std::array<double, 3>& sum = sums[nodes[k]];
      for (int d = 0; d < 3; ++d) sum[size_t(d)] += n[d];
    }
  }
  auto node_normal = [&](int node, std::vector<double>& list) {
    double sum[3] = {0, 0, 0};
    if (const auto it = sums.find(node); it != sums.end()) std::copy(it->second.begin(), it->second.end(), sum);
    if (!unit3(sum)) sum[0] = sum[1] = 0, sum[2] = 1;
    list.insert(list.end(), sum, sum + 3);
  };
  for (const ChainSeg* s : edges) {
    for (int d = 0; d < 3; ++d) out->loop.push_back(NODXYZ[s->node1][d]);
    node_normal(s->node1, out->loop_normals);
  }
  std::set<int> seen;
  for (int e : ring) {
    int n = 0, nodes[8] = {};
    get_elem_nodes(e, n, nodes);
    for (int k = 0; k < n; ++k) {
      if (on_loop.count(nodes[k]) || !seen.insert(nodes[k]).second) continue;
      for (int d = 0; d < 3; ++d) out->ring.push_back(NODXYZ[nodes[k]][d]);
      node_normal(nodes[k], out->ring_normals);
    }
  }
}

// The build of step 13 of the fill: true for the surface that honours the
// mesh's normals, the islands and the guide points.
bool wants_tangent_build(int mode, int keep_tan, bool honour) {
  if (keep_tan == 1) return true;
  if (mode == 2 || mode == 3) return honour;
  return mode != 1;
}

constexpr int MSG_PICK_ISLANDS = 104270;
constexpr int MSG_END_WITH_MIDDLE = 104035;
constexpr int COLOUR_CANDIDATE = 3;
constexpr int COLOUR_CHOSEN = 15;


// Guide points across the hole from sections of the mesh around it: planes
// square to the fill frame's z at n - 1 even steps over the loop's extent.
// In each, the loop's crossings are ordered along x; the mesh's section on
// either side of a stretch of the hole gives the slope at its ends, and a
// cubic (Hermite) in x between the two crossings carries that shape
// across, sampled every `spacing`. Without elements around a stretch (a
// free-edge loop) its chord is taken.
void section_guide_pts(const SegLoop* loop, const std::vector<int>& ring, const FillFrame& f,
                       const std::vector<double>& poly, int n, double spacing, std::vector<double>& guide) {
  if (poly.size() < 6 || spacing <= 0) return;
  double a0 = 1e300, a1 = -1e300;
  for (size_t i = 0; i < poly.size(); i += 2) a0 = std::min(a0, poly[i]), a1 = std::max(a1, poly[i]);
  const double step = (a1 - a0) / n;
  auto frame_pt = [&](const float* p, double* q) {
    const double d[3] = {p[0] - f.o[0], p[1] - f.o[1], p[2] - f.o[2]};
    q[0] = dot3(d, f.z), q[1] = dot3(d, f.x), q[2] = dot3(d, f.y);
  };
  // Where the segment p-q (frame coordinates) crosses a = c: (x, h).
  auto cut = [](const double* p, const double* q, double c, double* out) {
    if ((p[0] - c) * (q[0] - c) > 0 || p[0] == q[0]) return false;
    const double t = (c - p[0]) / (q[0] - p[0]);
    out[0] = p[1] + t * (q[1] - p[1]), out[1] = p[2] + t * (q[2] - p[2]);
    return true;
  };
  for (int k = 1; k < n; ++k) {
    const double c = a0 + k * step;
    std::vector<std::pair<double, double>> cross, mesh;
    for (const ChainSeg* s : loop_edges(loop)) {
      double p[3], q[3], xh[2];
      frame_pt(NODXYZ[s->node1], p), frame_pt(NODXYZ[s->node2], q);
      if (p[0] != c && cut(p, q, c, xh)) cross.push_back({xh[0], xh[1]});
      else if (p[0] == c) cross.push_back({p[1], p[2]});
    }
    for (int e : ring) {
      int m = 0, nodes[8] = {};
      get_elem_nodes(e, m, nodes);
      for (int j = 0; j < m; ++j) {
        double p[3], q[3], xh[2];
        frame_pt(NODXYZ[nodes[j]], p), frame_pt(NODXYZ[nodes[(j + 1) % m]], q);
        if (cut(p, q, c, xh)) mesh.push_back({xh[0], xh[1]});
      }
    }
    std::sort(cross.begin(), cross.end());
    std::sort(mesh.begin(), mesh.end());
    for (size_t i = 0; i + 1 < cross.size(); ++i) {
      const auto [x0, h0] = cross[i];
      const auto [x1, h1] = cross[i + 1];
      const double w = x1 - x0;
      if (w <= spacing || pt_in_polygon(poly, c, 0.5 * (x0 + x1), 1e-9) != 1) continue;
      // The least-squares parabola in x through the two crossings (weighed
      // four times) and the section of the mesh beside them, in x scaled
      // to the stretch.
      double m[3][3] = {}, r[3] = {};
      auto add = [&](double x, double h, double wt) {
        const double t = (x - x0) / w, row[3] = {1, t, t * t};
        for (int i = 0; i < 3; ++i) {
          r[i] += wt * row[i] * h;
          for (int j = 0; j < 3; ++j) m[i][j] += wt * row[i] * row[j];
        }
      };
      add(x0, h0, 4), add(x1, h1, 4);
      int beside = 0;
      for (const auto& [x, h] : mesh)
        if ((x < x0 - 1e-3 * w && x > x0 - w) || (x > x1 + 1e-3 * w && x < x1 + w)) add(x, h, 1), ++beside;
      double q[3] = {h0, h1 - h0, 0};
      if (beside >= 2) {
        // Cramer's rule on the 3 x 3 normal equations.
        auto det = [](const double a[3][3]) {
          return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                 a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        };
        const double d = det(m);
        if (std::fabs(d) > 1e-12)
          for (int k = 0; k < 3; ++k) {
            double a[3][3];
            for (int i = 0; i < 3; ++i)
              for (int j = 0; j < 3; ++j) a[i][j] = j == k ? r[i] : m[i][j];
            q[k] = det(a) / d;
          }
      }
      const int steps = std::max(2, int(std::lround(w / spacing)));
      for (int j = 1; j < steps; ++j) {
        const double t = double(j) / steps, x = x0 + t * w, h = q[0] + q[1] * t + q[2] * t * t;
        if (pt_in_polygon(poly, c, x, 1.0) != 1) continue;
        for (int d = 0; d < 3; ++d) guide.push_back(f.o[d] + c * f.z[d] + x * f.x[d] + h * f.y[d]);
      }
    }
  }
}

}  // namespace

int collect_loop_rings(LoopRingData* out, const SegLoop* loop, const std::vector<int>& elems) {
  if (!out || !loop) return -1;
  const std::vector<const ChainSeg*> edges = loop_edges(loop);
  loop_ring_data(out, edges, elems_using(elems, edge_nodes(edges)));
  return 1;
}

int pick_fill_islands(std::vector<const SegLoop*>* islands, std::vector<std::vector<double>>* outlines,
                      const SegLoop* ring, const SegLoop* loop, const std::vector<double>& outline,
                      const FillFrame& f) {
  if (!islands || !outlines || !ring || !loop) return -1;
  std::vector<const SegLoop*> candidates;
  std::vector<std::vector<double>> candidate_outlines;
  for (const SegLoop* l = ring; l; l = l->next) {
    if (l == loop) continue;
    std::vector<double> pts = loop_outline(loop_edges(l), f);
    bool inside = !pts.empty();
    for (size_t i = 0; inside && i + 1 < pts.size(); i += 2) inside = pt_in_polygon(outline, pts[i], pts[i + 1], 0.05) == 1;
    if (inside) candidates.push_back(l), candidate_outlines.push_back(std::move(pts));
  }
  if (candidates.empty()) return 1;
  print_msg(MSG_PICK_ISLANDS, "");
  print_msg(MSG_END_WITH_MIDDLE, "");
  auto redraw = [&] {
    begin_highlight();
    reset_highlight();
    for (int pass = 0; pass < 2; ++pass) {
      set_colour(pass == 0 ? COLOUR_CANDIDATE : COLOUR_CHOSEN);
      for (const SegLoop* l : pass == 0 ? candidates : *islands) draw_edges_polyline(loop_edge_list(l), true);
    }
    close_highlight();
    redraw_graphics();
  };
  redraw();
  for (;;) {
    const int index = pick_bdy_loop(candidates, 3, nullptr, nullptr);
    if (index < 0) break;
    if (index == 0) continue;
    islands->push_back(candidates[size_t(index - 1)]);
    outlines->push_back(std::move(candidate_outlines[size_t(index - 1)]));
    candidates.erase(candidates.begin() + (index - 1));
    candidate_outlines.erase(candidate_outlines.begin() + (index - 1));
    redraw();
  }
  end_highlight();
  redraw_graphics();
  return 1;
}

namespace {

// The mesh data of the loop (its ring: nodes outside it) and of every
// island (their rings: nodes inside them); with `plain` the normals are
// the loop's normal and the islands keep only their loop points.
void collect_fill_data(const FillLoop& fl, const std::vector<int>& elems, const FillFrame& f, bool plain,
                       LoopRingData& outer, std::vector<LoopRingData>& inner) {
  loop_ring_data(&outer, fl.edges, fl.ring_elems);
  filter_ring(outer, fl.outline, f, -1);
  auto flat = [&](std::vector<double>& nrm) {
    for (size_t i = 0; i + 2 < nrm.size(); i += 3) std::copy(f.y, f.y + 3, &nrm[i]);
  };
  if (plain) flat(outer.loop_normals), flat(outer.ring_normals);
  inner.clear();
  for (size_t i = 0; i < fl.islands.size(); ++i) {
    LoopRingData d;
    collect_loop_rings(&d, fl.islands[i], elems);
    if (plain) {
      flat(d.loop_normals);
      d.ring.clear(), d.ring_normals.clear();
    } else {
      filter_ring(d, i < fl.island_outlines.size() ? fl.island_outlines[i] : loop_outline(loop_edges(fl.islands[i]), f),
                  f, 1);
    }
    inner.push_back(std::move(d));
  }
}

constexpr double TANGENCY_FACTOR = 0.5;

}  // namespace

int build_tangent_fill_surf(const FillLoop& loop, const std::vector<double>& guide, const std::vector<int>& elems,
                            const FillFrame& f, NurbsSurface* surf) {
  if (!surf) return -1;
  LoopRingData outer;
  std::vector<LoopRingData> inner;
  collect_fill_data(loop, elems, f, false, outer, inner);
  return build_fill_surf(outer, inner, guide, f, TANGENCY_FACTOR, surf);
}

int build_plain_fill_surf(const FillLoop& loop, const std::vector<int>& elems, const FillFrame& f,
                          NurbsSurface* surf) {
  if (!surf) return -1;
  LoopRingData outer;
  std::vector<LoopRingData> inner;
  collect_fill_data(loop, elems, f, true, outer, inner);
  return build_fill_surf(outer, inner, {}, f, TANGENCY_FACTOR, surf);
}

int mesh_fill_surf(const NurbsSurface* surf, const SegLoop* loop, const std::vector<const SegLoop*>& islands,
                   int part, int* surf_out) {
  if (surf_out) *surf_out = 0;
  if (!surf || !loop || part < 1 || part > NPART) return -1;
  std::vector<std::vector<const ChainSeg*>> all{loop_edges(loop)};
  for (const SegLoop* l : islands) all.push_back(loop_edges(l));
  for (const auto& edges : all)
    if (!loop_closed(edges)) return -1;
  // Each loop's nodes in (u, v): the outer loop runs counter-clockwise,
  // every island clockwise.
  std::vector<LoopPts> xyz_loops, uv_loops;
  for (size_t l = 0; l < all.size(); ++l) {
    const std::vector<const ChainSeg*>& edges = all[l];
    const int n = int(edges.size());
    const size_t count = size_t(n);
    std::vector<double> x(count), y(count), z(count), u(count), v(count);
    for (size_t i = 0; i < count; ++i) {
      const float* p = NODXYZ[edges[i]->node1];
      x[i] = p[0], y[i] = p[1], z[i] = p[2];
    }
    if (project_pts_to_surf_uv(surf, x.data(), y.data(), z.data(), n, u.data(), v.data()) < 0) return -1;
    std::vector<double> uv;
    for (size_t i = 0; i < count; ++i) uv.push_back(u[i]), uv.push_back(v[i]);
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = i;
    if ((polygon_area(uv) < 0) == (l == 0)) std::reverse(order.begin(), order.end());
    LoopPts xyz_loop, uv_loop;
    for (size_t k = 0; k <= count; ++k) {
      const size_t i = order[k % count];
      xyz_loop.push_back({float(x[i]), float(y[i]), float(z[i])});
      uv_loop.push_back({float(u[i]), float(v[i]), 0.0f});
    }
    xyz_loops.push_back(std::move(xyz_loop));
    uv_loops.push_back(std::move(uv_loop));
  }
  std::vector<LoopPts> loops(xyz_loops);
  loops.insert(loops.end(), uv_loops.begin(), uv_loops.end());
  const int keep_part = new_surf_part;
  new_surf_part = part;
  const int base = add_nurbs_surf_to_model(surf);
  new_surf_part = keep_part;
  if (base < 1) return -1;
  int status = 0;
  const int s = append_surf_copy(base, loops, SURFREC[base][8], 1, status);
  SURFREC[base][1] = 0;  // dropped by the next compaction
  if (s < 1) return -1;
  if (surf_out) *surf_out = s;
  std::vector<const ChainSeg*> bounds;
  for (const auto& edges : all) bounds.insert(bounds.end(), edges.begin(), edges.end());
  const int elem0 = NELEM, node0 = NNODE, maxeid = MAXEID, maxnid = MAXNID;
  DFESURFMESH(s);
  if (NELEM > elem0 && !elems_close_loop(bounds, elem0 + 1)) {
    // A mesh that leaves part of the hole open is no fill: it goes again.
    NELEM = elem0, NNODE = node0, MAXEID = maxeid, MAXNID = maxnid;
    print_msg(MSG_HOLE_NOT_FILLED, "");
  }
  return NELEM > elem0 ? 1 : -1;
}

int fill_bdy_loop(SegLoop* loop, SegLoop* ring, const std::vector<int>& elems, const std::vector<double>* refpts,
                  int part, int create_surf, int use_ref, int keep_tan, int mode) {
  if (!loop || part < 1 || part > NPART) return -1;
  FillLoop fl;
  fl.edges = loop_edges(loop);
  const std::vector<const ChainSeg*>& edges = fl.edges;
  if (!loop_closed(edges) || edges.size() <= 3) return -1;
  double longest, mean, shortest;
  calc_chain_edge_lens(loop, longest, mean, shortest);
  const double step_len = 1.5 * 0.8 * mean;
  std::vector<const ChainSeg*> repeated;
  if (find_repeated_loop_nodes(loop, &repeated) != 1) {
    mark_edges(repeated);
    print_msg(MSG_LOOP_TOUCHES_ITSELF, "");
    return -1;
  }
  set_busy_lamp();
  set_main_cursor(1);

  // The loop's points; the elements around it and the seed.
  std::vector<double> loop_pts;
  for (const ChainSeg* s : edges)
    for (int k = 0; k < 3; ++k) loop_pts.push_back(NODXYZ[s->node1][k]);
  int seed = 0;
  fl.ring_elems = elems_using(elems, edge_nodes(edges));
  const std::vector<int>& ring_elems = fl.ring_elems;
  for (const ChainSeg* s : edges)
    if (seed == 0 && s->elem > 0) seed = s->elem;
  if (seed == 0 && !ring_elems.empty()) seed = ring_elems.front();

  // The plane, its smallest rectangle and the fill frame: z along the
  // long side, x along the short one, y the loop's normal.
  FillFrame f{};
  calc_loop_plane(loop, nullptr, f.o, f.y);
  double t1[3], t2[3];
  perpendicular(f.y, t1);
  cross3(f.y, t1, t2);
  std::vector<double> st;
  for (size_t i = 0; i < loop_pts.size(); i += 3) {
    const double d[3] = {loop_pts[i] - f.o[0], loop_pts[i + 1] - f.o[1], loop_pts[i + 2] - f.o[2]};
    st.push_back(dot3(d, t1)), st.push_back(dot3(d, t2));
  }
  double dir[2], extent[2], corner[2];
  calc_min_rect(st, dir, extent, corner);
  double side1[3], side2[3];
  for (int k = 0; k < 3; ++k) {
    side1[k] = dir[0] * t1[k] + dir[1] * t2[k];
    side2[k] = -dir[1] * t1[k] + dir[0] * t2[k];
  }
  std::copy(extent[0] >= extent[1] ? side1 : side2, (extent[0] >= extent[1] ? side1 : side2) + 3, f.z);
  cross3(f.y, f.z, f.x);
  unit3(f.x);
  const double width = std::max(extent[0], extent[1]);
  const int n_sections = std::clamp(step_len > 0 ? int(width / step_len) : 2, 2, 6);

  // The boundary polygon in (z, x); islands left open inside it.
  fl.outline = loop_outline(edges, f);
  const std::vector<double>& poly = fl.outline;
  const std::vector<const SegLoop*>& islands = fl.islands;
  const std::vector<std::vector<double>>& outlines = fl.island_outlines;
  if (ring) pick_fill_islands(&fl.islands, &fl.island_outlines, ring, loop, poly, f);
  set_busy_lamp();

  // The reference points inside the loop and outside every island are
  // guide points.
  const double tol = std::clamp(mean, 1e-4, 1.0);
  std::vector<double> guide;
  if (refpts)
    for (size_t i = 0; i + 2 < refpts->size(); i += 3) {
      double a, b;
      frame_zx(f, &(*refpts)[i], a, b);
      bool take = pt_in_polygon(poly, a, b, tol) == 1;
      for (const auto& o : outlines) take = take && pt_in_polygon(o, a, b, tol) == -1;
      if (take) guide.insert(guide.end(), &(*refpts)[i], &(*refpts)[i] + 3);
    }
  // The sections carry the shape of the mesh around the hole across it.
  if (keep_tan == 1 && guide.empty() && islands.empty()) {
    // Two elements deep, so that the section gives the slope beside the
    // hole to second order.
    std::set<int> near_nodes;
    for (int e : ring_elems) {
      int n = 0, nodes[8] = {};
      get_elem_nodes(e, n, nodes);
      near_nodes.insert(nodes, nodes + n);
    }
    section_guide_pts(loop, elems_using(elems, near_nodes), f, poly, n_sections, mean * 0.8, guide);
  }

  NurbsSurface surf;
  init_nurbs_surf(&surf);
  const bool honour = !guide.empty() || !islands.empty() || use_ref == 1;
  int result = wants_tangent_build(mode, keep_tan, honour)
                   ? build_tangent_fill_surf(fl, guide, elems, f, &surf)
                   : build_plain_fill_surf(fl, elems, f, &surf);
  // A surface the part keeps is cubic in both directions.
  if (result >= 1 && create_surf == 1) raise_fill_surf_to_cubic(&surf);
  const int elem0 = NELEM;
  int made_surf = 0;
  if (result >= 1) result = mesh_fill_surf(&surf, loop, islands, part, &made_surf);
  free_nurbs_surf(&surf);
  if (made_surf > 0) {
    if (create_surf == 1 && result >= 1)
      SURFREC[made_surf][9] = 10;
    else
      SURFREC[made_surf][1] = 0;
  }
  if (result >= 1 && seed > 0) {
    std::vector<int> fresh;
    for (int e = elem0 + 1; e <= NELEM; ++e) fresh.push_back(e);
    orient_elems_from_seed(fresh, seed);
  }
  COMPACTSURFS();
  set_ready_lamp();
  set_main_cursor(0);
  return result >= 1 ? 1 : -1;
}
