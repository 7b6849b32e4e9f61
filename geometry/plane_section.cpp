#include "geometry/plane_section.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "geometry/exchange_eval.h"
#include "geometry/exchange_stream.h"
#include "geometry/geometry_base.h"
#include "geometry/plane2d.h"
#include "geometry/point_lists.h"
#include "geometry/vec3d.h"
#include "translate/exchange_records.h"

long SECTIONEVALS = 0;

namespace {

using Pt = std::array<double, 3>;
using Poly = std::vector<Pt>;

constexpr double ON_PLANE = 0.001;
constexpr double JOIN_TOL = 1e-4;
constexpr int MAX_LEVEL = 5;

struct SectionBox {
  int level;
  int candidate;
  double umin, vmin, umax, vmax;
};

double uv_distance(const Pt& a, const Pt& b) { return std::hypot(a[0] - b[0], a[1] - b[1]); }
bool meet(const Pt& a, const Pt& b) { return uv_distance(a, b) <= JOIN_TOL; }

// Signed distance of the transformed surface at (u, v).
double dist_at(const ExchSurface* s, double u, double v) {
  double p[3] = {0, 0, 0};
  ++SECTIONEVALS;
  eval_exch_surf_pt(p, s, u, v);
  return p[2];
}

bool box_may_cross_plane(SectionBox& b, const ExchSurface* s) {
  if (!b.candidate) return true;
  const int su0 = find_exch_knot_span(b.umin, s->knots_u, s->ncp_u, s->deg_u);
  const int su1 = find_exch_knot_span(b.umax, s->knots_u, s->ncp_u, s->deg_u);
  const int sv0 = find_exch_knot_span(b.vmin, s->knots_v, s->ncp_v, s->deg_v);
  const int sv1 = find_exch_knot_span(b.vmax, s->knots_v, s->ncp_v, s->deg_v);
  if (su0 == su1 && sv0 == sv1) b.candidate = 0;
  bool below = false, above = false;
  for (int iu = std::max(su0 - s->deg_u, 0); iu <= su1 && iu < s->ncp_u; ++iu)
    for (int iv = std::max(sv0 - s->deg_v, 0); iv <= sv1 && iv < s->ncp_v; ++iv) {
      const double d = s->ctrl_pts[3 * (iu + iv * s->ncp_u) + 2];
      if (std::fabs(d) <= ON_PLANE) return true;
      (d < 0 ? below : above) = true;
      if (below && above) return true;
    }
  return false;
}

Pt bisect_plane_crossing(const ExchSurface* s, Pt neg, Pt pos) {
  Pt mid{0.5 * (neg[0] + pos[0]), 0.5 * (neg[1] + pos[1]), 0.0};
  for (int k = 0; k < 1000; ++k) {
    mid = {0.5 * (neg[0] + pos[0]), 0.5 * (neg[1] + pos[1]), 0.0};
    const double d = dist_at(s, mid[0], mid[1]);
    if (std::fabs(d) <= ON_PLANE) break;
    (d < 0 ? neg : pos) = mid;
  }
  mid[2] = 0.0;
  return mid;
}

void section_cell(const SectionBox& b, const ExchSurface* s, std::vector<Poly>& out) {
  const Pt c[4] = {{b.umin, b.vmin, 0}, {b.umax, b.vmin, 0}, {b.umax, b.vmax, 0}, {b.umin, b.vmax, 0}};
  double d[4];
  int on = 0;
  for (int k = 0; k < 4; ++k) {
    d[k] = dist_at(s, c[k][0], c[k][1]);
    if (std::fabs(d[k]) <= ON_PLANE) ++on;
  }
  if (on > 2) return;
  Poly piece;
  for (int k = 0; k < 4; ++k) {
    const int e = (k + 1) % 4;
    if (std::fabs(d[k]) <= ON_PLANE) {
      piece.push_back(c[k]);
    } else if (std::fabs(d[e]) > ON_PLANE && (d[k] < 0) != (d[e] < 0)) {
      piece.push_back(d[k] < 0 ? bisect_plane_crossing(s, c[k], c[e]) : bisect_plane_crossing(s, c[e], c[k]));
    }
  }
  if (piece.empty()) return;
  std::reverse(piece.begin(), piece.end());
  out.push_back(std::move(piece));
}

void subdivide_section_box(SectionBox b, const ExchSurface* s, std::vector<Poly>& out) {
  if (!box_may_cross_plane(b, s)) return;
  if (b.level >= MAX_LEVEL) {
    section_cell(b, s, out);
    return;
  }
  const double um = 0.5 * (b.umin + b.umax), vm = 0.5 * (b.vmin + b.vmax);
  const int l = b.level + 1;
  subdivide_section_box({l, b.candidate, b.umin, b.vmin, um, vm}, s, out);
  subdivide_section_box({l, b.candidate, um, b.vmin, b.umax, vm}, s, out);
  subdivide_section_box({l, b.candidate, b.umin, vm, um, b.vmax}, s, out);
  subdivide_section_box({l, b.candidate, um, vm, b.umax, b.vmax}, s, out);
}

void drop_duplicate_polylines(std::vector<Poly>& p) {
  std::vector<Poly> kept;
  for (std::size_t i = 0; i < p.size(); ++i) {
    bool dup = false;
    for (std::size_t j = i + 1; j < p.size() && !dup; ++j)
      dup = meet(p[j].front(), p[i].front()) && meet(p[j].back(), p[i].back());
    if (!dup) kept.push_back(std::move(p[i]));
  }
  p.swap(kept);
}

void absorb_overlapping_polyline(Poly& a, Poly& b) {
  if (a.empty() || b.empty()) return;
  if (meet(a.front(), b.front())) {
  } else if (meet(a.back(), b.front())) {
    std::reverse(a.begin(), a.end());
  } else if (meet(a.front(), b.back())) {
    std::reverse(b.begin(), b.end());
  } else if (meet(a.back(), b.back())) {
    std::reverse(a.begin(), a.end());
    std::reverse(b.begin(), b.end());
  } else {
    return;
  }
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t k = 1; k < n; ++k)
    if (!meet(a[k], b[k])) return;
  if (b.size() > a.size()) a.swap(b);
  b.clear();
}

void join_section_polylines(std::vector<Poly>& p) {
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = i + 1; j < p.size(); ++j) absorb_overlapping_polyline(p[i], p[j]);
  p.erase(std::remove_if(p.begin(), p.end(), [](const Poly& x) { return x.empty(); }), p.end());
  for (std::size_t i = 0; i < p.size(); ++i) {
    Poly& c = p[i];
    if (c.empty()) continue;
    for (std::size_t j = i + 1; j < p.size(); ++j) {
      Poly& a = p[j];
      if (a.empty()) continue;
      if (meet(c.back(), a.front())) {
        c.insert(c.end(), a.begin(), a.end());
      } else if (meet(c.back(), a.back())) {
        c.insert(c.end(), a.rbegin(), a.rend());
      } else if (meet(c.front(), a.front())) {
        Poly r(a.rbegin(), a.rend());
        r.insert(r.end(), c.begin(), c.end());
        c.swap(r);
      } else if (meet(c.front(), a.back())) {
        a.insert(a.end(), c.begin(), c.end());
        c.swap(a);
      } else {
        continue;
      }
      a.clear();
      j = i;  // scan again from the polyline after c
    }
  }
  p.erase(std::remove_if(p.begin(), p.end(), [](const Poly& x) { return x.empty(); }), p.end());
}

void mark_straight_runs(const std::vector<Pt>& p, const std::vector<double>& s, int first, int last, double t,
                        std::vector<char>& mark) {
  if (last - first < 1) return;
  double L = 0.0;
  for (int i = first + 1; i <= last; ++i) L += s[std::size_t(i)];
  const Pt& a = p[std::size_t(first)];
  const Pt& b = p[std::size_t(last)];
  const double chord = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                 (a[2] - b[2]) * (a[2] - b[2]));
  if (L <= t) {
    for (int i = first + 1; i <= last; ++i) mark[std::size_t(i)] = 1;
  } else if (std::fabs(L - chord) <= t) {
    for (int i = first + 1; i <= last - 1; ++i) mark[std::size_t(i)] = 1;
  } else if (last - first >= 3) {
    const int mid = (first + last) / 2;
    mark_straight_runs(p, s, first, mid, t, mark);
    mark_straight_runs(p, s, mid, last, t, mark);
  }
}

std::vector<char> straight_marks(const std::vector<Pt>& p, double t) {
  std::vector<double> s(p.size(), 0.0);
  for (std::size_t i = 1; i < p.size(); ++i) {
    double q = 0.0;
    for (int c = 0; c < 3; ++c) q += (p[i][c] - p[i - 1][c]) * (p[i][c] - p[i - 1][c]);
    s[i] = std::sqrt(q);
  }
  std::vector<char> mark(p.size(), 0);
  mark_straight_runs(p, s, 0, int(p.size()) - 1, t, mark);
  return mark;
}

void simplify_section_polyline(Poly& poly, const ExchSurface* s) {
  if (poly.size() < 2) return;
  std::vector<Pt> xyz(poly.size());
  for (std::size_t i = 0; i < poly.size(); ++i) {
    double q[3] = {0, 0, 0};
    eval_exch_surf_pt(q, s, poly[i][0], poly[i][1]);
    xyz[i] = {q[0], q[1], q[2]};
  }
  const std::vector<char> m3 = straight_marks(xyz, ON_PLANE), m2 = straight_marks(poly, JOIN_TOL);
  Poly kept;
  for (std::size_t i = 0; i < poly.size(); ++i)
    if (!(m3[i] && m2[i])) kept.push_back(poly[i]);
  poly.swap(kept);
}

// 1 inside, 0 on the loop, -1 outside.
int classify_pt_in_loop_uv(double u, double v, const double* uv, int count) {
  constexpr double tol = 1e-4;
  if (count < 4) return -1;
  int total = 0;
  for (int i = 1; i < count; ++i) {
    const double ui = uv[2 * i], vi = uv[2 * i + 1], up = uv[2 * (i - 1)], vp = uv[2 * (i - 1) + 1];
    if (std::fabs(vi - v) <= tol) {
      if (std::fabs(ui - u) <= tol) return 0;
      if (std::fabs(vp - v) <= tol && ((up < u && u < ui) || (ui < u && u < up))) return 0;
      if (u < ui) {
        const double vn = uv[2 * (i + 1 < count ? i + 1 : 1) + 1];
        if (vp < v - tol) ++total;
        if (vn < v - tol) ++total;
      }
    } else if (((vi < v && v < vp) || (vp < v && v < vi)) && std::fabs(vp - v) > tol) {
      const double x = up + (ui - up) * (v - vp) / (vi - vp);
      if (std::fabs(x - u) <= tol) return 0;
      if (u < x) ++total;
    }
  }
  return total % 2 ? 1 : -1;
}

// Crossings of segment a b with the loop, ordered from a; `edges` gets the
// loop edge (index of its end point) of each.
std::vector<Pt> intersect_seg_with_loop_uv(const Pt& a, const Pt& b, const double* uv, int count,
                                           std::vector<int>* edges = nullptr) {
  std::vector<std::pair<double, int>> at;
  const double dx = b[0] - a[0], dy = b[1] - a[1], D = std::hypot(dx, dy);
  if (count >= 2 && D > 0.0) {
    const double cx = dx / D, cy = dy / D;
    auto rot = [&](int i, double& x, double& y) {
      const double px = uv[2 * i] - a[0], py = uv[2 * i + 1] - a[1];
      x = px * cx + py * cy;
      y = -px * cy + py * cx;
    };
    for (int i = 1; i < count; ++i) {
      double x0, y0, x1, y1;
      rot(i - 1, x0, y0);
      rot(i, x1, y1);
      double x = -1.0;
      if (std::fabs(y1) <= 1e-4)
        x = x1;
      else if ((y0 > 1e-4 && y1 < -1e-4) || (y0 < -1e-4 && y1 > 1e-4))
        x = x0 + (x1 - x0) * y0 / (y0 - y1);
      else
        continue;
      if (x > 1e-4 && x < D - 1e-4) at.push_back({x / D, i});
    }
  }
  std::sort(at.begin(), at.end());
  std::vector<Pt> out;
  for (const auto& [f, i] : at) {
    out.push_back({a[0] + f * dx, a[1] + f * dy, 0.0});
    if (edges) edges->push_back(i);
  }
  return out;
}

// A crossing found on a chord of the section lies off the plane by the
// chord's sag: slide it along its loop edge (from point i - 1 to point i)
// until the surface there is on the plane.
void refine_onto_plane(Pt& x, const double* uv, int i, const ExchSurface* s) {
  const double e0 = uv[2 * (i - 1)], e1 = uv[2 * (i - 1) + 1], du = uv[2 * i] - e0, dv = uv[2 * i + 1] - e1;
  const double len2 = du * du + dv * dv;
  if (!(len2 > 0.0)) return;
  double t = ((x[0] - e0) * du + (x[1] - e1) * dv) / len2;
  const double h = 1e-7 / std::sqrt(len2);
  for (int k = 0; k < 30; ++k) {
    const double d = dist_at(s, e0 + t * du, e1 + t * dv);
    if (std::fabs(d) <= 1e-9) break;
    const double slope = (dist_at(s, e0 + (t + h) * du, e1 + (t + h) * dv) - d) / h;
    if (slope == 0.0) return;
    const double next = std::clamp(t - d / slope, 0.0, 1.0);
    if (next == t) break;
    t = next;
  }
  x[0] = e0 + t * du;
  x[1] = e1 + t * dv;
}

void clip_polylines_to_loop(std::vector<Poly>& polys, const ExchLoop* loop, bool keep_inside,
                            const ExchSurface* surf) {
  if (!loop || !loop->uv || loop->count < 1) return;
  const double* uv = loop->uv;
  const int count = loop->count;
  auto side = [&](double u, double v) {
    const int r = classify_pt_in_loop_uv(u, v, uv, count);
    return keep_inside ? r : -r;
  };
  std::vector<Poly> out;
  for (Poly& p : polys) {
    Poly marked;
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (i > 0) {
        std::vector<int> edges;
        std::vector<Pt> xs = intersect_seg_with_loop_uv(p[i - 1], p[i], uv, count, &edges);
        for (std::size_t k = 0; k < xs.size(); ++k) {
          refine_onto_plane(xs[k], uv, edges[k], surf);
          marked.push_back(xs[k]);
        }
      }
      Pt q = p[i];
      q[2] = side(q[0], q[1]);
      marked.push_back(q);
    }
    Poly piece;
    for (std::size_t i = 0; i < marked.size(); ++i) {
      const Pt& q = marked[i];
      if (piece.empty()) {
        piece.push_back(q);
        continue;
      }
      const Pt& prev = marked[i - 1];
      const bool q_on = std::fabs(q[2]) <= 0.1, prev_on = std::fabs(prev[2]) <= 0.1;
      if (q_on && prev_on) {
        if (side(0.5 * (q[0] + prev[0]), 0.5 * (q[1] + prev[1])) >= 0) {
          piece.push_back(q);
        } else {
          out.push_back(piece);
          piece = {q};
        }
      } else if (q_on && prev[2] < -0.1) {
        piece = {q};
      } else if (q[2] < -0.1 && prev_on) {
        out.push_back(piece);
        piece = {q};
      } else {
        piece.push_back(q);
      }
    }
    if (!piece.empty() && piece.front()[2] > -0.1) out.push_back(piece);
  }
  // Pieces that kept no point on the kept side or on the loop go.
  out.erase(std::remove_if(out.begin(), out.end(),
                           [](const Poly& x) {
                             for (const Pt& q : x)
                               if (q[2] < -0.1) return true;
                             return x.empty();
                           }),
            out.end());
  polys.swap(out);
}

std::vector<Poly> section_polylines(int n, const float* point, const float* normal) {
  std::vector<Poly> polys;
  if (n <= 0 || !point || !normal) return polys;
  const double P[3] = {point[0], point[1], point[2]}, N[3] = {normal[0], normal[1], normal[2]};
  PlaneFrame f;
  build_plane_frame(&f, P, N);
  ExchTrimSurface* t = load_trimmed_surf(n);
  if (!t || !t->surf || !check_exch_surface(t->surf) || !normalize_exch_trim_surface(t)) {
    free_exch_trim_surface(t);
    return polys;
  }
  ExchSurface* s = t->surf;
  for (int i = 0; i < s->ncp_u * s->ncp_v; ++i) {
    double* c = s->ctrl_pts + 3 * i;
    double q[3];
    for (int r = 0; r < 3; ++r) q[r] = f.m[r][0] * c[0] + f.m[r][1] * c[1] + f.m[r][2] * c[2] + f.m[r][3];
    c[0] = q[0], c[1] = q[1], c[2] = q[2];
  }
  SectionBox start{0, 1, s->u_min, s->v_min, s->u_max, s->v_max};
  if (t->outer && t->outer->uv && t->outer->count > 0) {
    start.umin = start.umax = t->outer->uv[0];
    start.vmin = start.vmax = t->outer->uv[1];
    for (int i = 1; i < t->outer->count; ++i) {
      start.umin = std::min(start.umin, t->outer->uv[2 * i]);
      start.umax = std::max(start.umax, t->outer->uv[2 * i]);
      start.vmin = std::min(start.vmin, t->outer->uv[2 * i + 1]);
      start.vmax = std::max(start.vmax, t->outer->uv[2 * i + 1]);
    }
  }
  subdivide_section_box(start, s, polys);
  drop_duplicate_polylines(polys);
  join_section_polylines(polys);
  for (Poly& p : polys) simplify_section_polyline(p, s);
  clip_polylines_to_loop(polys, t->outer, true, s);
  for (int k = 0; k < t->n_inner; ++k) clip_polylines_to_loop(polys, t->inner[k], false, s);
  free_exch_trim_surface(t);
  return polys;
}

}  // namespace

void build_plane_frame(PlaneFrame* frame, const double* point, const double* normal) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) frame->m[r][c] = r == c ? 1.0 : 0.0;
  if (!point || !normal) return;
  double n[3] = {normal[0], normal[1], normal[2]};
  dpt_unitize(n);
  double aux[3] = {0, 0, 1};
  if (std::fabs(n[2]) >= 0.7) aux[1] = 1, aux[2] = 0;
  double a1[3], a2[3];
  dpt_cross(a1, aux, n);
  dpt_unitize(a1);
  dpt_cross(a2, n, a1);
  dpt_unitize(a2);
  const double* rows[3] = {a1, a2, n};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) frame->m[r][c] = rows[r][c];
    frame->m[r][3] = -(rows[r][0] * point[0] + rows[r][1] * point[1] + rows[r][2] * point[2]);
  }
}

void section_surf_with_plane(int n, const float* point, const float* normal, PtListNode** result) {
  if (!result) return;
  std::vector<Poly> polys = section_polylines(n, point, normal);
  PtListNode* lists = nullptr;
  for (auto it = polys.rbegin(); it != polys.rend(); ++it) {
    PtNode* head = nullptr;
    for (auto q = it->rbegin(); q != it->rend(); ++q) {
      auto* pt = static_cast<double*>(std::malloc(3 * sizeof(double)));
      auto* node = static_cast<PtNode*>(std::malloc(sizeof(PtNode)));
      if (!pt || !node) {
        std::free(pt);
        std::free(node);
        continue;
      }
      pt[0] = (*q)[0], pt[1] = (*q)[1], pt[2] = (*q)[2];
      node->pt = pt;
      node->next = head;
      head = node;
    }
    if (head && ptlists_push_front(&lists, head) != 0) ptnode_free_chain(head);
  }
  ptlists_append(result, lists);
}

void section_uv_lists(int n, const float* point, const float* normal, DynArray* u, DynArray* v) {
  for (const Poly& p : section_polylines(n, point, normal))
    for (const Pt& q : p) {
      append_dyn_array_float(u, float(q[0]));
      append_dyn_array_float(v, float(q[1]));
    }
}

int find_surf_uv_at_xy(const float* point, int n, double& u, double& v) {
  const float nx[3] = {1, 0, 0}, ny[3] = {0, 1, 0};
  std::vector<std::array<float, 2>> a, b;
  for (const Poly& p : section_polylines(n, point, nx))
    for (const Pt& q : p) a.push_back({float(q[0]), float(q[1])});
  for (const Poly& p : section_polylines(n, point, ny))
    for (const Pt& q : p) b.push_back({float(q[0]), float(q[1])});
  if (a.empty() || b.empty()) return 0;
  for (std::size_t i = 1; i < a.size(); ++i)
    for (std::size_t j = 1; j < b.size(); ++j) {
      float x[2];
      if (intersect_seg_line2(a[i - 1].data(), a[i].data(), b[j - 1].data(), b[j].data(), x) == 1) {
        // The crossing must lie on the second segment too.
        const float lo0 = std::min(b[j - 1][0], b[j][0]) - 1e-6f, hi0 = std::max(b[j - 1][0], b[j][0]) + 1e-6f;
        const float lo1 = std::min(b[j - 1][1], b[j][1]) - 1e-6f, hi1 = std::max(b[j - 1][1], b[j][1]) + 1e-6f;
        if (x[0] < lo0 || x[0] > hi0 || x[1] < lo1 || x[1] > hi1) continue;
        u = x[0];
        v = x[1];
      }
    }
  return 1;
}
