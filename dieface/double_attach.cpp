// Double attach: the engine's lifecycle and the analysis of the two parts'
// boundaries (groups, chains, frame, key nodes, bridge ends, bridge loop).
#include "dieface/double_attach.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "base/busy.h"
#include "base/messages.h"
#include "base/questions.h"
#include "dieface/nurbs_records.h"
#include "dieface/sym_def.h"
#include "geometry/bspline_curve.h"
#include "geometry/geometry_base.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

// The nodes of a live 3- or 4-node shell (a quad whose last two nodes
// agree counts as a triangle); 0 for anything else.
int shell_nodes(int e, int* nodes) {
  if (e < 1 || e > NELEM || ELEMREC[e][0] < 1 || get_elem_type(e) != ELT_SHELL) return 0;
  int count = 0;
  int all[8];
  if (get_elem_nodes(e, count, all) < 0 || count < 3 || count > 4) return 0;
  if (count == 4 && all[3] == all[2]) count = 3;
  for (int k = 0; k < count; ++k) nodes[k] = all[k];
  return count;
}

double node_dist(int a, int b) {
  const float* p = NODXYZ[a];
  const float* q = NODXYZ[b];
  return std::sqrt(double(p[0] - q[0]) * (p[0] - q[0]) + double(p[1] - q[1]) * (p[1] - q[1]) +
                   double(p[2] - q[2]) * (p[2] - q[2]));
}

// Global to local coordinates of the gap frame (origin 0; local y = z x x).
void to_local(const DoubleAttachEngine& e, const double* p, double* out) {
  const float* x = e.frame_x;
  const float* z = e.frame_z;
  const double y[3] = {double(z[1]) * x[2] - double(z[2]) * x[1], double(z[2]) * x[0] - double(z[0]) * x[2],
                       double(z[0]) * x[1] - double(z[1]) * x[0]};
  out[0] = p[0] * x[0] + p[1] * x[1] + p[2] * x[2];
  out[1] = p[0] * y[0] + p[1] * y[1] + p[2] * y[2];
  out[2] = p[0] * z[0] + p[1] * z[1] + p[2] * z[2];
}

void from_local(const DoubleAttachEngine& e, const double* l, double* out) {
  const float* x = e.frame_x;
  const float* z = e.frame_z;
  const double y[3] = {double(z[1]) * x[2] - double(z[2]) * x[1], double(z[2]) * x[0] - double(z[0]) * x[2],
                       double(z[0]) * x[1] - double(z[1]) * x[0]};
  for (int k = 0; k < 3; ++k) out[k] = l[0] * x[k] + l[1] * y[k] + l[2] * z[k];
}

void release_boundary_work(DoubleAttachEngine& e) {
  free_key_curves(e);
  for (int k = 0; k < 2; ++k) {
    e.chains[k].clear();
    e.corners[k].clear();
    e.bdy_polyline[k].clear();
  }
  e.bridge_loop.clear();
  release_nurbs_surf_if_any(e.bridge_surface);
  e.bridge_surface = nullptr;
}

// The outer boundary loop of a group: the longest closed run of the edges
// that only one element of the group uses, each running as in its element.
std::vector<std::pair<int, int>> outer_loop(const std::vector<int>& group) {
  std::map<std::pair<int, int>, int> uses;
  std::vector<std::pair<int, int>> directed;
  for (int el : group) {
    int n[4];
    const int c = shell_nodes(el, n);
    for (int k = 0; k < c; ++k) {
      const int a = n[k], b = n[(k + 1) % c];
      if (a == b) continue;
      ++uses[{std::min(a, b), std::max(a, b)}];
      directed.push_back({a, b});
    }
  }
  std::multimap<int, int> next;
  for (const auto& d : directed)
    if (uses[{std::min(d.first, d.second), std::max(d.first, d.second)}] == 1) next.insert({d.first, d.second});
  std::vector<std::pair<int, int>> best;
  double best_len = -1.0;
  while (!next.empty()) {
    std::vector<std::pair<int, int>> loop;
    const int start = next.begin()->first;
    int at = start;
    while (true) {
      auto it = next.find(at);
      if (it == next.end()) break;
      const int to = it->second;
      next.erase(it);
      loop.push_back({at, to});
      at = to;
      if (at == start) break;
    }
    double len = 0.0;
    for (const auto& s : loop) len += node_dist(s.first, s.second);
    if (at == start && len > best_len) {
      best_len = len;
      best = loop;
    }
  }
  return best;
}

// Local (x, y) of a node.
void node_local_xy(const DoubleAttachEngine& e, int node, double* xy) {
  const double p[3] = {NODXYZ[node][0], NODXYZ[node][1], 0.0};
  double l[3];
  to_local(e, p, l);
  xy[0] = l[0], xy[1] = l[1];
}

int nearest_to_target(const DoubleAttachEngine& e, const std::vector<int>& nodes, const float* target) {
  double best = 100000.0;
  int found = 0;
  for (int n : nodes) {
    double xy[2];
    node_local_xy(e, n, xy);
    const double d = std::hypot(xy[0] - target[0], xy[1] - target[1]);
    if (d < best) best = d, found = n;
  }
  return found;
}

int key_nodes_from_corners(DoubleAttachEngine& e, int k, const float t[2][2]) {
  if (e.corners[k].size() < 2) return 0;
  std::vector<int> nodes;
  for (const AttachCorner& c : e.corners[k]) nodes.push_back(c.node);
  const int a = nearest_to_target(e, nodes, t[0]);
  const int b = nearest_to_target(e, nodes, t[1]);
  if (a == b) return 0;
  e.key_nodes[2 * k] = a;
  e.key_nodes[2 * k + 1] = b;
  return 1;
}

void key_nodes_from_chain(DoubleAttachEngine& e, int k, const float t[2][2]) {
  std::vector<int> nodes;
  for (const AttachPoint& p : e.chains[k]) nodes.push_back(p.node);
  e.key_nodes[2 * k] = nearest_to_target(e, nodes, t[0]);
  e.key_nodes[2 * k + 1] = nearest_to_target(e, nodes, t[1]);
}

// Rotates the chain so that the node comes first: 1, or 0 when it is not
// on the chain (the chain is then left as it is).
int rotate_chain_to(std::vector<AttachPoint>& chain, int node) {
  for (std::size_t i = 0; i < chain.size(); ++i)
    if (chain[i].node == node) {
      std::rotate(chain.begin(), chain.begin() + long(i), chain.end());
      return 1;
    }
  return 0;
}

// Parameter of the curve point nearest to p: 201 samples, then refinement.
double project_on_curve(const NurbsCurve* c, const double* p, double& err) {
  const double t0 = c->knots[c->degree], t1 = c->knots[c->n_knots - c->degree - 1];
  auto dist = [&](double t) {
    double q[3] = {0, 0, 0};
    if (eval_bspl_curve_pt(c, t, q) != 0) return 1e30;
    return std::sqrt((q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) + (q[2] - p[2]) * (q[2] - p[2]));
  };
  double best_t = t0, best = 1e30;
  for (int i = 0; i <= 200; ++i) {
    const double t = t0 + (t1 - t0) * i / 200.0;
    const double d = dist(t);
    if (d < best) best = d, best_t = t;
  }
  double step = (t1 - t0) / 200.0;
  for (int it = 0; it < 200 && step > 0.0001 * (t1 - t0) * 1e-3; ++it) {
    const double a = std::max(t0, best_t - step), b = std::min(t1, best_t + step);
    const double da = dist(a), db = dist(b);
    if (da < best) best = da, best_t = a;
    else if (db < best) best = db, best_t = b;
    else step *= 0.5;
  }
  err = best;
  return best_t;
}

}  // namespace

std::vector<int> shells_of_parts(const std::vector<int>& parts) {
  std::vector<int> out;
  int n[4];
  for (int el = 1; el <= NELEM; ++el)
    if (shell_nodes(el, n) && std::find(parts.begin(), parts.end(), get_elem_part(el)) != parts.end())
      out.push_back(el);
  return out;
}

void init_double_attach(DoubleAttachEngine& e) {
  e = DoubleAttachEngine{};
  e.sym_backup = static_cast<SymmetryDef*>(std::calloc(1, sizeof(SymmetryDef)));
}

void free_double_attach(DoubleAttachEngine& e) {
  release_boundary_work(e);
  std::free(e.sym_backup);
  e = DoubleAttachEngine{};
}

void add_attach_parts(DoubleAttachEngine& e, const std::vector<int>& parts) {
  for (int a : parts)
    if (int(e.parts.size()) < ATTACH_MAX_PARTS && std::find(e.parts.begin(), e.parts.end(), a) == e.parts.end())
      e.parts.push_back(a);
}

void set_attach_elems(DoubleAttachEngine& e, const int* left, int nleft, const int* right, int nright) {
  e.double_part = -1;
  e.preview = 0;
  for (int k = 0; k < 3; ++k) e.frame_x[k] = e.frame_y[k] = e.frame_z[k] = 0.0f, e.up[k] = 0.0;
  e.attach_elems.assign(left, left + std::max(0, nleft));
  e.attach_elems.insert(e.attach_elems.end(), right, right + std::max(0, nright));
  release_boundary_work(e);
}

int set_attach_elem_lists(DoubleAttachEngine& e, const DynArray* left, const DynArray* right) {
  const int n = get_dyn_array_count(left);
  if (n <= 0 || n != get_dyn_array_count(right)) return 0;
  std::vector<int> l, r;
  for (int i = 0; i < n; ++i) l.push_back(get_dyn_array_int(left, i)), r.push_back(get_dyn_array_int(right, i));
  set_attach_elems(e, l.data(), n, r.data(), n);
  return 1;
}

int split_connected_groups(const std::vector<int>& elems, std::vector<std::vector<int>>& groups, int max) {
  groups.clear();
  // Edges of the shells of the shown parts.
  std::map<std::pair<int, int>, std::vector<int>> by_edge;
  int n[4];
  for (int el = 1; el <= NELEM; ++el) {
    const int c = shell_nodes(el, n);
    if (!c || get_part_shown(get_elem_part(el)) != 1) continue;
    for (int k = 0; k < c; ++k) by_edge[{std::min(n[k], n[(k + 1) % c]), std::max(n[k], n[(k + 1) % c])}].push_back(el);
  }
  std::vector<int> remaining = elems;
  while (!remaining.empty()) {
    if (int(groups.size()) >= max) return 100;
    std::vector<char> seen(std::size_t(NELEM) + 1, 0);
    std::vector<int> stack{remaining.front()};
    seen[std::size_t(remaining.front())] = 1;
    while (!stack.empty()) {
      const int el = stack.back();
      stack.pop_back();
      const int c = shell_nodes(el, n);
      for (int k = 0; k < c; ++k) {
        auto it = by_edge.find({std::min(n[k], n[(k + 1) % c]), std::max(n[k], n[(k + 1) % c])});
        if (it == by_edge.end()) continue;
        for (int other : it->second)
          if (!seen[std::size_t(other)]) seen[std::size_t(other)] = 1, stack.push_back(other);
      }
    }
    std::vector<int> group, rest;
    for (int el : remaining) (el >= 1 && el <= NELEM && seen[std::size_t(el)] ? group : rest).push_back(el);
    groups.push_back(group);
    remaining.swap(rest);
  }
  return int(groups.size()) >= max ? 100 : int(groups.size());
}

int find_attach_groups(DoubleAttachEngine& e) {
  if (e.attach_elems.size() < 2) return 0;
  std::vector<std::vector<int>> groups;
  const int count = split_connected_groups(e.attach_elems, groups, 20);
  if (count < 2) {
    add_msg_line("Error: Less than 2 Groups");
    return 0;
  }
  if (count >= 20) {
    add_msg_line("Error: Too Many Groups Finded, Abort the function and Check the model");
    return 0;
  }
  int a = 0, b = 1;
  if (count > 2) {
    // The user confirms two of the groups, shown in turn.
    // A full round without a new choice ends the choosing (else a user
    // who answers No to every group could never leave it).
    a = b = -1;
    int unanswered = 0;
    for (int g = 0; b < 0; g = (g + 1) % count) {
      if (g == a) continue;
      if (++unanswered > count) {
        add_msg_line("Error: Less than 2 Groups");
        return 0;
      }
      begin_highlight();
      reset_highlight();
      set_colour(15);
      for (int el : groups[std::size_t(g)]) {
        int n[4];
        const int c = shell_nodes(el, n);
        float pts[12];
        for (int k = 0; k < c; ++k) std::memcpy(pts + 3 * k, NODXYZ[n[k]], sizeof(float) * 3);
        fill_polygon(c, pts);
      }
      end_highlight();
      redraw_graphics();
      char text[] = "Are these elements your wanted group?";
      int answer = 2;
      ask_yes_no_always(answer, text, int(sizeof text) - 1);
      if (answer == 1) (a < 0 ? a : b) = g, unanswered = 0;
    }
  }
  e.parts.clear();
  for (int g : {a, b})
    for (int el : groups[std::size_t(g)]) add_attach_parts(e, {get_elem_part(el)});
  e.seed_elem = groups[std::size_t(a)].front();
  int k = 0;
  for (int g : {a, b}) {
    const std::vector<std::pair<int, int>> loop = outer_loop(groups[std::size_t(g)]);
    if (loop.empty()) {
      ring_bell();
      print_msg(100951, "");
      release_boundary_work(e);
      return 0;
    }
    for (const auto& s : loop) {
      AttachPoint p{};
      p.node = s.first;
      p.node2 = s.second;
      for (int c = 0; c < 3; ++c) p.xyz[c] = p.proj[c] = NODXYZ[s.first][c];
      e.chains[k].push_back(p);
    }
    ++k;
  }
  return 1;
}

void orient_attach_chains(DoubleAttachEngine& e) {
  for (auto& chain : e.chains) {
    for (AttachPoint& p : chain) {
      const double d = p.xyz[0] * e.up[0] + p.xyz[1] * e.up[1] + p.xyz[2] * e.up[2];
      for (int c = 0; c < 3; ++c) p.proj[c] = p.xyz[c] - d * e.up[c];
    }
    double area = 0.0;
    const std::size_t n = chain.size();
    for (std::size_t i = 0; i < n; ++i) {
      const AttachPoint& p = chain[i];
      const AttachPoint& q = chain[(i + 1) % n];
      area += p.proj[0] * q.proj[1] - q.proj[0] * p.proj[1];
    }
    if (std::fabs(area) > 1e-7 && area > 0) std::reverse(chain.begin(), chain.end());
  }
}

void find_gap_centre(DoubleAttachEngine& e, float* centre) {
  double best = 100000.0;
  std::size_t bi = 0, bj = 0;
  for (std::size_t i = 0; i < e.chains[0].size(); ++i)
    for (std::size_t j = 0; j < e.chains[1].size(); ++j) {
      const double* p = e.chains[0][i].proj;
      const double* q = e.chains[1][j].proj;
      const double d = std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                                 (p[2] - q[2]) * (p[2] - q[2]));
      if (d < best) best = d, bi = i, bj = j;
    }
  if (e.chains[0].empty() || e.chains[1].empty()) return;
  const int a = e.chains[0][bi].node, b = e.chains[1][bj].node;
  for (int c = 0; c < 3; ++c) centre[c] = 0.5f * (NODXYZ[a][c] + NODXYZ[b][c]);
  std::rotate(e.chains[0].begin(), e.chains[0].begin() + long(bi), e.chains[0].end());
  std::rotate(e.chains[1].begin(), e.chains[1].begin() + long(bj), e.chains[1].end());
}

int set_attach_frame(DoubleAttachEngine& e) {
  if (e.chains[0].empty() || e.chains[1].empty()) return 0;
  for (int c = 0; c < 3; ++c) {
    e.frame_x[c] = float(e.chains[1][0].proj[c] - e.chains[0][0].proj[c]);
    e.frame_z[c] = float(e.up[c]);
  }
  const float* x = e.frame_x;
  const float* z = e.frame_z;
  e.frame_y[0] = x[1] * z[2] - x[2] * z[1];
  e.frame_y[1] = x[2] * z[0] - x[0] * z[2];
  e.frame_y[2] = x[0] * z[1] - x[1] * z[0];
  int ok = 1;
  for (float* v : {e.frame_x, e.frame_y, e.frame_z}) {
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len < 1e-4f) {
      ok = 0;
      continue;
    }
    for (int c = 0; c < 3; ++c) v[c] /= len;
  }
  return ok;
}

void find_attach_corners(DoubleAttachEngine& e) {
  for (int k = 0; k < 2; ++k) {
    e.corners[k].clear();
    const std::vector<AttachPoint>& ch = e.chains[k];
    const std::size_t n = ch.size();
    for (std::size_t i = 0; i < n && n >= 3; ++i) {
      const double* p0 = ch[i].proj;
      const double* p1 = ch[(i + 1) % n].proj;
      const double* p2 = ch[(i + 2) % n].proj;
      double d[3], f[3];
      for (int c = 0; c < 3; ++c) d[c] = p1[c] - p0[c], f[c] = p2[c] - p1[c];
      const double ld = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      const double lf = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
      if (ld < 0.001 || lf < 0.001) continue;
      const double cosine = (d[0] * f[0] + d[1] * f[1] + d[2] * f[2]) / (ld * lf);
      if (cosine > 0.707169) continue;
      e.corners[k].push_back({0, ch[(i + 1) % n].node, ch[i].node, ch[(i + 2) % n].node, float(cosine)});
    }
  }
}

void find_attach_extents(DoubleAttachEngine& e, float targets[2][2][2]) {
  for (int k = 0; k < 2; ++k) {
    double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
    for (const AttachPoint& p : e.chains[k]) {
      double l[3];
      to_local(e, p.proj, l);
      for (int c = 0; c < 2; ++c) lo[c] = std::min(lo[c], l[c]), hi[c] = std::max(hi[c], l[c]);
    }
    if (k == 0) {
      targets[0][0][0] = float(hi[0]), targets[0][0][1] = float(hi[1]);
      targets[0][1][0] = float(hi[0]), targets[0][1][1] = float(lo[1]);
    } else {
      targets[1][0][0] = float(lo[0]), targets[1][0][1] = float(lo[1]);
      targets[1][1][0] = float(lo[0]), targets[1][1][1] = float(hi[1]);
    }
  }
  for (int k = 0; k < 2; ++k)
    if (!key_nodes_from_corners(e, k, targets[k])) key_nodes_from_chain(e, k, targets[k]);
}

int build_bridge_end(const std::vector<int>& nodes, int split, std::vector<int>& out, float spacing) {
  out.clear();
  const int n = int(nodes.size());
  if (split < 1 || split >= n) return 0;
  const int a = nodes[std::size_t(split - 1)], b = nodes[std::size_t(split)];
  auto same = [](int p, int q) { return node_dist(p, q) < 1e-6; };
  if (same(nodes.front(), b) || same(nodes.front(), nodes.back()) || same(a, b) || same(a, nodes.back())) return 0;
  std::vector<double> x, y, z;
  for (int v : nodes) x.push_back(NODXYZ[v][0]), y.push_back(NODXYZ[v][1]), z.push_back(NODXYZ[v][2]);
  NurbsCurve c;
  init_bspl_curve(&c);
  if (interpolate_cubic_bspl_curve(&c, x.data(), y.data(), z.data(), n) < 0) {
    free_bspl_curve(&c);
    return 0;
  }
  double pa[3] = {NODXYZ[a][0], NODXYZ[a][1], NODXYZ[a][2]}, pb[3] = {NODXYZ[b][0], NODXYZ[b][1], NODXYZ[b][2]};
  double ea = 0, eb = 0;
  const double ta = project_on_curve(&c, pa, ea);
  const double tb = project_on_curve(&c, pb, eb);
  std::printf("Guess project error is %lf\n", ea);
  std::printf("Guess project error is %lf\n", eb);
  // The length between the two parameters, in steps fine enough for the
  // element size.
  const double s = spacing > 0 ? spacing : 1.0;
  int m = 100;
  auto pt = [&](double t, double* q) { eval_bspl_curve_pt(&c, t, q); };
  for (;; m += 100) {
    double q0[3], q1[3];
    pt(ta, q0);
    pt(ta + (tb - ta) / m, q1);
    if (std::sqrt((q1[0] - q0[0]) * (q1[0] - q0[0]) + (q1[1] - q0[1]) * (q1[1] - q0[1]) +
                  (q1[2] - q0[2]) * (q1[2] - q0[2])) < 0.05 * s ||
        m >= 100000)
      break;
  }
  double len = 0.0, prev[3];
  pt(ta, prev);
  for (int i = 1; i <= m; ++i) {
    double q[3];
    if (i < m)
      pt(ta + (tb - ta) * i / m, q);
    else
      std::memcpy(q, pb, sizeof q);
    len += std::sqrt((q[0] - prev[0]) * (q[0] - prev[0]) + (q[1] - prev[1]) * (q[1] - prev[1]) +
                     (q[2] - prev[2]) * (q[2] - prev[2]));
    std::memcpy(prev, q, sizeof q);
  }
  const int count = std::max(6, 2 * int(0.5 * len / s));
  for (int j = 1; j < count; ++j) {
    double q[3];
    pt(ta + j * (tb - ta) / count, q);
    const float f[3] = {float(q[0]), float(q[1]), float(q[2])};
    const int node = add_node(f);
    if (node < 1) break;
    out.push_back(node);
  }
  free_bspl_curve(&c);
  return 1;
}

void build_attach_bdy(DoubleAttachEngine& e) {
  std::vector<int> facing[2], rest[2];
  for (int k = 0; k < 2; ++k) {
    e.bdy_polyline[k].clear();
    std::vector<AttachPoint>& ch = e.chains[k];
    if (ch.empty()) return;
    // A key node that is not on the chain (left from other chains) starts
    // the walk at the chain's first point.
    rotate_chain_to(ch, e.key_nodes[2 * k]);
    std::size_t i = 0;
    for (; i < ch.size(); ++i) {
      e.bdy_polyline[k].insert(e.bdy_polyline[k].end(), ch[i].xyz, ch[i].xyz + 3);
      facing[k].push_back(ch[i].node);
      if (ch[i].node == e.key_nodes[2 * k + 1]) break;
    }
    if (i >= ch.size()) i = ch.size() - 1;
    for (std::size_t j = i; j < ch.size(); ++j) rest[k].push_back(ch[j].node);
    rest[k].push_back(ch[0].node);
  }
  auto size_of = [&](const std::vector<int>& nodes) {
    double sum = 0.0, longest = 0.0;
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      const double d = node_dist(nodes[i - 1], nodes[i]);
      sum += d, longest = std::max(longest, d);
    }
    e.max_seg = float(longest);
    e.avg_seg = nodes.empty() ? 0.0f : float(sum / double(nodes.size()));
  };
  size_of(facing[0]);
  std::vector<int> ends[2];
  for (int j = 0; j < 2; ++j) {
    const int o = 1 - j;
    std::vector<int> input;
    const std::size_t na = std::min<std::size_t>(10, rest[j].size());
    input.insert(input.end(), rest[j].end() - long(na), rest[j].end());
    const std::size_t nb = std::min<std::size_t>(10, rest[o].size());
    input.insert(input.end(), rest[o].begin(), rest[o].begin() + long(nb));
    build_bridge_end(input, int(na), ends[j], e.avg_seg);
  }
  e.bridge_loop = facing[0];
  e.bridge_loop.insert(e.bridge_loop.end(), ends[1].rbegin(), ends[1].rend());
  e.bridge_loop.insert(e.bridge_loop.end(), facing[1].begin(), facing[1].end());
  e.bridge_loop.insert(e.bridge_loop.end(), ends[0].rbegin(), ends[0].rend());
  size_of(e.bridge_loop);
}

void draw_attach_bdy(DoubleAttachEngine& e) {
  set_busy_lamp();
  begin_highlight();
  set_colour(15);
  set_line_width(2.0f);
  for (const std::vector<double>& poly : e.bdy_polyline) {
    std::vector<float> f(poly.begin(), poly.end());
    if (f.size() >= 6) polyline(int(f.size() / 3), f.data());
  }
  for (std::size_t k = 0; k < e.key_curves.size() && k < 2; ++k)
    if (e.key_curves[k]->count >= 2) polyline(e.key_curves[k]->count, e.key_curves[k]->points);
  set_line_width(1.0f);
  end_highlight();
  redraw_graphics();
  set_ready_lamp();
}

void draw_sym_line(DoubleAttachEngine& e, const float targets[2][2][2], const float* centre) {
  float ymin = 1e30f, ymax = -1e30f;
  for (int k = 0; k < 2; ++k)
    for (int t = 0; t < 2; ++t) ymin = std::min(ymin, targets[k][t][1]), ymax = std::max(ymax, targets[k][t][1]);
  const double c[3] = {centre[0], centre[1], centre[2]};
  double lc[3];
  to_local(e, c, lc);
  const double la[3] = {lc[0], ymin - 100.0, lc[2]}, lb[3] = {lc[0], ymax + 100.0, lc[2]};
  double a[3], b[3];
  from_local(e, la, a);
  from_local(e, lb, b);
  begin_highlight();
  set_colour(10);
  set_line_width(2.0f);
  const float line[6] = {float(a[0]), float(a[1]), float(a[2]), float(b[0]), float(b[1]), float(b[2])};
  polyline(2, line);
  set_line_width(1.0f);
  end_highlight();
  // The line stays with the engine: the model's symmetry definition is the user's.
  const double dx = b[0] - a[0], dy = b[1] - a[1], len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0.0) return;
  e.gap_point[0] = float(a[0]), e.gap_point[1] = float(a[1]);
  e.gap_dir[0] = float(dx / len), e.gap_dir[1] = float(dy / len);
  e.gap_line = 1;
}

int mirror_pt_about_line(const float* p, float* out, const float* point, const float* dir) {
  // The foot of the perpendicular: point + t dir with (p - foot) . dir = 0,
  // solved as a 2 x 2 system so that a degenerate direction is refused.
  const double a11 = dir[0], a12 = -dir[1], a21 = dir[1], a22 = dir[0];
  const double det = a11 * a22 - a12 * a21;
  if (std::fabs(det) <= 1e-4) return 0;
  const double rx = p[0] - point[0], ry = p[1] - point[1];
  // rx = t dx - s dy, ry = t dy + s dx.
  const double t = (rx * a22 - a12 * ry) / det;
  const double fx = point[0] + t * dir[0], fy = point[1] + t * dir[1];
  out[0] = float(2.0 * fx - p[0]);
  out[1] = float(2.0 * fy - p[1]);
  out[2] = p[2];
  return 1;
}

int attach_sym_line(const DoubleAttachEngine& e, float* point, float* dir) {
  if (e.gap_line == 1) {
    point[0] = e.gap_point[0], point[1] = e.gap_point[1];
    dir[0] = e.gap_dir[0], dir[1] = e.gap_dir[1];
    return 1;
  }
  if (!dfe_symmetry) return 0;
  point[0] = dfe_symmetry->x1, point[1] = dfe_symmetry->y1;
  const float dx = dfe_symmetry->x2 - dfe_symmetry->x1, dy = dfe_symmetry->y2 - dfe_symmetry->y1;
  const float len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0.0f) return 0;
  dir[0] = dx / len, dir[1] = dy / len;
  return 1;
}

int mirror_pt_sym_line(const DoubleAttachEngine& e, float* p) {
  float point[2], dir[2], out[3];
  if (!attach_sym_line(e, point, dir) || !mirror_pt_about_line(p, out, point, dir)) return 0;
  std::memcpy(p, out, sizeof out);
  return 1;
}

int check_attach_symmetry(DoubleAttachEngine& e, float* failing) {
  for (const AttachPoint& p : e.chains[0]) {
    float q[3] = {NODXYZ[p.node][0], NODXYZ[p.node][1], NODXYZ[p.node][2]};
    bool ok = mirror_pt_sym_line(e, q) == 1;
    bool found = false;
    for (std::size_t j = 0; ok && !found && j < e.chains[1].size(); ++j) {
      const float* r = NODXYZ[e.chains[1][j].node];
      found = std::sqrt((r[0] - q[0]) * (r[0] - q[0]) + (r[1] - q[1]) * (r[1] - q[1]) + (r[2] - q[2]) * (r[2] - q[2])) <
              e.sym_tol;
    }
    if (!found) {
      std::memcpy(failing, NODXYZ[p.node], sizeof(float) * 3);
      return 0;
    }
  }
  return 1;
}

int refresh_attach_bdy(DoubleAttachEngine& e, int extents) {
  free_key_curves(e);
  e.bridge_loop.clear();
  release_nurbs_surf_if_any(e.bridge_surface);
  e.bridge_surface = nullptr;
  if (extents == 1) {
    float targets[2][2][2];
    find_attach_extents(e, targets);
  }
  build_attach_bdy(e);
  build_bdy_key_curves(e);
  draw_attach_bdy(e);
  e.preview = 1;
  return 1;
}

void collect_shown_shells(DoubleAttachEngine& e) {
  e.attach_elems.clear();
  int n[4];
  for (int el = 1; el <= NELEM; ++el)
    if (shell_nodes(el, n) && get_part_shown(get_elem_part(el)) == 1) e.attach_elems.push_back(el);
}

int analyse_double_attach(DoubleAttachEngine& e, int rebuild) {
  e.up[0] = 0.0, e.up[1] = 0.0, e.up[2] = 1.0;
  release_boundary_work(e);
  e.gap_line = 0;
  if (rebuild == 1) {
    // The user's left/right choice stands; only without one are all shown shells taken.
    if (e.attach_elems.empty()) collect_shown_shells(e);
    if (e.attach_elems.size() < 2) {
      ring_bell();
      print_msg(101585, "");
      return 0;
    }
  }
  if (!find_attach_groups(e)) {
    print_msg(100938, "");
    release_boundary_work(e);
    return 0;
  }
  print_msg(103626, "");
  orient_attach_chains(e);
  float centre[3] = {0, 0, 0};
  find_gap_centre(e, centre);
  set_attach_frame(e);
  find_attach_corners(e);
  float targets[2][2][2] = {};
  if (rebuild == 1) find_attach_extents(e, targets);
  if (e.type == 2) {
    draw_sym_line(e, targets, centre);
    float failing[3];
    if (!check_attach_symmetry(e, failing)) {
      begin_check_marks();
      set_colour(15);
      draw_marker(failing);
      close_struct();
      print_msg(104784, "");
      release_boundary_work(e);
      return 0;
    }
  }
  build_attach_bdy(e);
  build_bdy_key_curves(e);
  draw_attach_bdy(e);
  e.preview = 1;
  return 1;
}
