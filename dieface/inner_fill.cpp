// The inner boundary fill kernel: one closed loop of a shell mesh's free
// boundary, its plane and rectangle, the fill surface over it and the
// paved mesh on the loop's own nodes.
#include "dieface/inner_fill.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "base/busy.h"
#include "base/messages.h"
#include "dieface/fill_surface.h"
#include "dieface/free_edge_loops.h"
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

// The edges of a loop in order (a list, or a ring back to its first edge).
std::vector<const ChainSeg*> loop_edges(const SegLoop* loop) {
  std::vector<const ChainSeg*> out;
  for (const ChainSeg* s = loop ? loop->first : nullptr; s; s = s->next) {
    out.push_back(s);
    if (s == loop->last || s->next == loop->first) break;
  }
  return out;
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

// True when the elements from `first` on close the loop: each loop edge
// in one of them, every other side in two.
bool closes_loop(const std::vector<const ChainSeg*>& edges, int first) {
  std::map<std::pair<int, int>, int> uses;
  for (int e = first; e <= NELEM; ++e) {
    int n = 0, nodes[8] = {};
    get_elem_nodes(e, n, nodes);
    for (int k = 0; k < n; ++k) {
      const int p = nodes[k], q = nodes[(k + 1) % n];
      ++uses[{std::min(p, q), std::max(p, q)}];
    }
  }
  size_t on_loop = 0;
  for (const ChainSeg* s : edges) {
    auto it = uses.find({std::min(s->node1, s->node2), std::max(s->node1, s->node2)});
    if (it == uses.end() || it->second != 1) return false;
    ++on_loop;
  }
  size_t once = 0;
  for (const auto& [side, count] : uses) {
    if (count > 2) return false;
    if (count == 1) ++once;
  }
  return once == on_loop;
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

int mesh_fill_surf(const NurbsSurface* surf, const SegLoop* loop, int part, int* surf_out) {
  if (surf_out) *surf_out = 0;
  const std::vector<const ChainSeg*> edges = loop_edges(loop);
  if (!surf || part < 1 || part > NPART || !loop_closed(edges)) return -1;
  const int n = int(edges.size());
  const size_t count = size_t(n);
  std::vector<double> x(count), y(count), z(count), u(count), v(count);
  for (int i = 0; i < n; ++i) {
    const float* p = NODXYZ[edges[size_t(i)]->node1];
    x[size_t(i)] = p[0], y[size_t(i)] = p[1], z[size_t(i)] = p[2];
  }
  if (project_pts_to_surf_uv(surf, x.data(), y.data(), z.data(), n, u.data(), v.data()) < 0) return -1;
  std::vector<double> uv;
  for (int i = 0; i < n; ++i) uv.push_back(u[size_t(i)]), uv.push_back(v[size_t(i)]);
  // The trimming loop runs counter-clockwise in (u, v).
  std::vector<int> order(count);
  for (int i = 0; i < n; ++i) order[size_t(i)] = i;
  if (polygon_area(uv) < 0) std::reverse(order.begin(), order.end());
  LoopPts xyz_loop, uv_loop;
  for (int k = 0; k <= n; ++k) {
    const size_t i = size_t(order[size_t(k % n)]);
    xyz_loop.push_back({float(x[i]), float(y[i]), float(z[i])});
    uv_loop.push_back({float(u[i]), float(v[i]), 0.0f});
  }
  const int keep_part = new_surf_part;
  new_surf_part = part;
  const int base = add_nurbs_surf_to_model(surf);
  new_surf_part = keep_part;
  if (base < 1) return -1;
  int status = 0;
  const int s = append_surf_copy(base, {xyz_loop, uv_loop}, SURFREC[base][8], 1, status);
  SURFREC[base][1] = 0;  // dropped by the next compaction
  if (s < 1) return -1;
  if (surf_out) *surf_out = s;
  const int elem0 = NELEM, node0 = NNODE, maxeid = MAXEID, maxnid = MAXNID;
  DFESURFMESH(s);
  if (NELEM > elem0 && !closes_loop(edges, elem0 + 1)) {
    // A mesh that leaves part of the hole open is no fill: it goes again.
    NELEM = elem0, NNODE = node0, MAXEID = maxeid, MAXNID = maxnid;
    print_msg(MSG_HOLE_NOT_FILLED, "");
  }
  return NELEM > elem0 ? 1 : -1;
}

int fill_bdy_loop(SegLoop* loop, SegLoop* ring, const std::vector<int>& elems, const std::vector<double>* refpts,
                  int part, int create_surf, int use_ref, int keep_tan, int mode) {
  (void)ring, (void)use_ref, (void)keep_tan, (void)mode;
  if (!loop || part < 1 || part > NPART) return -1;
  const std::vector<const ChainSeg*> edges = loop_edges(loop);
  if (!loop_closed(edges) || edges.size() <= 3) return -1;
  std::vector<const ChainSeg*> repeated;
  if (find_repeated_loop_nodes(loop, &repeated) != 1) {
    mark_edges(repeated);
    print_msg(MSG_LOOP_TOUCHES_ITSELF, "");
    return -1;
  }
  set_busy_lamp();
  set_main_cursor(1);

  // The loop's nodes and points; the elements around it and the seed.
  std::set<int> loop_nodes;
  std::vector<double> loop_pts;
  int seed = 0;
  for (const ChainSeg* s : edges) {
    loop_nodes.insert(s->node1);
    for (int k = 0; k < 3; ++k) loop_pts.push_back(NODXYZ[s->node1][k]);
    if (seed == 0 && s->elem > 0) seed = s->elem;
  }
  std::set<int> ring_nodes;
  for (int e : elems) {
    int n = 0, nodes[8] = {};
    get_elem_nodes(e, n, nodes);
    bool touches = false;
    for (int k = 0; k < n; ++k) touches = touches || loop_nodes.count(nodes[k]) > 0;
    if (!touches) continue;
    if (seed == 0) seed = e;
    for (int k = 0; k < n; ++k)
      if (!loop_nodes.count(nodes[k])) ring_nodes.insert(nodes[k]);
  }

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

  // The boundary polygon in (z, x); the mesh around the hole outside it
  // and the reference points inside it.
  std::vector<double> poly;
  auto zx = [&](const double* p, double& a, double& b) {
    const double d[3] = {p[0] - f.o[0], p[1] - f.o[1], p[2] - f.o[2]};
    a = dot3(d, f.z), b = dot3(d, f.x);
  };
  for (size_t i = 0; i < loop_pts.size(); i += 3) {
    double a, b;
    zx(&loop_pts[i], a, b);
    poly.push_back(a), poly.push_back(b);
  }
  std::vector<double> ring_pts, guide;
  for (int node : ring_nodes) {
    const double p[3] = {NODXYZ[node][0], NODXYZ[node][1], NODXYZ[node][2]};
    double a, b;
    zx(p, a, b);
    if (!inside_polygon(poly, a, b)) ring_pts.insert(ring_pts.end(), p, p + 3);
  }
  if (refpts)
    for (size_t i = 0; i + 2 < refpts->size(); i += 3) {
      double a, b;
      zx(&(*refpts)[i], a, b);
      if (inside_polygon(poly, a, b)) guide.insert(guide.end(), &(*refpts)[i], &(*refpts)[i] + 3);
    }

  NurbsSurface surf;
  init_nurbs_surf(&surf);
  int result = build_fill_surf(loop_pts, ring_pts, guide, f, &surf);
  // A surface the part keeps is cubic in both directions.
  if (result >= 1 && create_surf == 1) raise_fill_surf_to_cubic(&surf);
  const int elem0 = NELEM;
  int made_surf = 0;
  if (result >= 1) result = mesh_fill_surf(&surf, loop, part, &made_surf);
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
