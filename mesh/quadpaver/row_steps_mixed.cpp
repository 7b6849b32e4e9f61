// The row step over a segment with one corner end (the sharp end) and one
// row-continuing end (the flat end): the element turns the corner with the
// wrap node beyond the sharp end as one top node. A sharp corner tries the
// cap quads, the triangle on the wrap node and the quad past it before a
// new point from the flat end; an obtuse corner places one new point
// beside the wrap node or two new points, one from each end. Each mode has
// a twin for the other end: m01 is true when the sharp end is en.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/surface_points.h"
#include "mesh/afront_records.h"
#include "mesh/front3d/front_place.h"
#include "mesh/front3d/front_vec.h"
#include "mesh/front3d/surf_inversion.h"
#include "mesh/front3d/surf_metric.h"
#include "mesh/quadpaver/front_links.h"
#include "mesh/quadpaver/front_tests.h"
#include "mesh/quadpaver/offset_point.h"
#include "mesh/quadpaver/paving_loop.h"
#include "mesh/quadpaver/quality.h"
#include "mesh/quadpaver/row_step_state.h"
#include "mesh/quadpaver/row_steps.h"
#include "model/store.h"

using front_vec::unit;
using front_vec::unit_from;

namespace {
const float* xyz(const ElemNode* n) { return &NODXYZ[n->node][0]; }
float dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float dist(const float* a, const float* b) { return front_vec::dist(a, b); }
void say(bool m01, const char* text) {
  if (m01) std::printf("%s", text);
}
}  // namespace

// ---- Relocating a new top point ----

void set_paving_point_at(const PaveSurface& ps, PavingPoint& p, double u, double v, const float* fallback) {
  p.u = float(u), p.v = float(v);
  float S[3], su[3], sv[3];
  int err = 0;
  get_surf_point_and_tangents(ps.surface, ps.net, ps.weights, ps.bin, u, v, S, su, sv, err);
  if (err) {
    p.x = fallback[0], p.y = fallback[1], p.z = fallback[2], p.valid = 0;
    return;
  }
  p.x = S[0], p.y = S[1], p.z = S[2];
  p.valid = 0;
  get_unit_normal_from_tangents(su, sv, p.n, err, 0.002);
  if (err) return;
  get_metric_from_tangents(su, sv, p.E, p.F, p.G, err);
  p.valid = err ? 0 : 1;
}

namespace {
// The parallelogram move: X = end + (T - other end), offset from the end.
void place_parallel_point(const PaveSurface& ps, const ElemNode* st, const ElemNode* en, const TopNode& top,
                          PavingPoint& p, bool at_en, int& ok) {
  ok = 0;
  const float* T = top_node_position(top);
  if (!T) return;
  const float *E = xyz(at_en ? en : st), *O = xyz(at_en ? st : en);
  float a[3], b[3], l = 0;
  for (int k = 0; k < 3; ++k) a[k] = T[k] - O[k];
  l = std::sqrt(dot(a, a));
  if (!unit(a, 1e-4) || !unit_from(E, O, b, 1e-4)) return;
  const double theta = std::acos(std::clamp(double(dot(a, b)), -1.0, 1.0));
  float u = 0, v = 0, x[3];
  int found = 0;
  if (at_en) find_right_offset_point(ps, st, en, l, theta, u, v, x, found);
  else find_left_offset_point(ps, st, en, l, theta, u, v, x, found);
  if (!found) return;
  set_paving_point_at(ps, p, u, v, x);
  ok = 1;
}
}  // namespace

void place_parallel_point_at_en(const PaveSurface& ps, const ElemNode* st, const ElemNode* en, const TopNode& top,
                                PavingPoint& p, int& ok) {
  place_parallel_point(ps, st, en, top, p, true, ok);
}
void place_parallel_point_at_st(const PaveSurface& ps, const ElemNode* st, const ElemNode* en, const TopNode& top,
                                PavingPoint& p, int& ok) {
  place_parallel_point(ps, st, en, top, p, false, ok);
}

void check_top_point_pulled_to_edge(const FrontView& f, const FrontLink* lst, const FrontLink* len,
                                    const EdgeScratch& es, const ElemNode* x1, const ElemNode* x2,
                                    const float* normal, const float* dir, int a3d, PavingPoint& r,
                                    const PointCheckParams& cp, double h, const float* c1, const float* c2,
                                    const float* c3, ElemNode*& replacing, int& status) {
  check_top_point(f, lst, len, es, x1, x2, normal, dir, a3d, r, cp, h, c1, c2, c3, replacing, status);
  if (status > 0) return;
  const PaveSurface& ps = f.ps;
  float um = 0, vm = 0, Mp[3];
  int err = 0;
  find_equidistant_surf_point(ps.surface, es.a->x, es.b->x, es.a->u, es.a->v, es.b->u, es.b->v, um, vm, Mp, err);
  if (err) {
    um = 0.5f * (es.a->u + es.b->u), vm = 0.5f * (es.a->v + es.b->v);
    SURFPTSUV(ps.surface, 1, um, vm, -1, Mp);
  }
  const float X0[3] = {r.x, r.y, r.z};
  for (int i = 1; i <= 4; ++i) {
    const float t = float(5 - i) / 5;
    const float target[3] = {Mp[0] + t * (X0[0] - Mp[0]), Mp[1] + t * (X0[1] - Mp[1]), Mp[2] + t * (X0[2] - Mp[2])};
    float S[3], u = 0, v = 0;
    int st = 0;
    project_point_onto_surf(ps.surface, ps.net, ps.weights, ps.bin, target, um, vm, Mp, S, u, v, st);
    if (st) return;
    set_paving_point_at(ps, r, u, v, S);
    check_top_point(f, lst, len, es, x1, x2, normal, dir, a3d, r, cp, h, c1, c2, c3, replacing, status);
    if (status > 0) return;
  }
}

// ---- Wrap-corner tests ----

namespace {
// Normal of the measure: n, or the one between the parameters of c and d
// when a or b turns sharply from it.
void measure_normal(const PaveSurface& ps, const float* n, int a3d, const ElemNode* a, const ElemNode* b,
                    const ElemNode* c, const ElemNode* d, float* out, int& flag) {
  for (int k = 0; k < 3; ++k) out[k] = n[k];
  flag = a3d;
  if (normal_turns_sharply(n, a3d, a, b)) calc_normal_between_params(ps, c->u, c->v, d->u, d->v, out, flag);
}

// The cap-quad scheme: the tested corner's link, the gate lengths, the
// pivot V with its first neighbour A and closing node Z, the quad, the
// nodes of the sharp-normal test and of the normal between.
int cap_quad(const PaveSurface& ps, double h, const FrontLink* corner, float first_len, float second_len,
             const ElemNode* V, const ElemNode* A, const ElemNode* Z, const ElemNode* const* quad, const ElemNode* s1,
             const ElemNode* s2, const ElemNode* b1, const ElemNode* b2, const float* n, int a3d) {
  if (!corner || corner->turn != 1 || double(corner->cos) < -0.996195) return 0;
  if (double(first_len) > 0.7 * h && double(second_len) > 0.7 * h) return 0;
  float a[3], b[3], lz = 0;
  if (!unit_from(xyz(V), xyz(A), a, 1e-4) || !unit_from(xyz(V), xyz(Z), b, 1e-4, &lz)) return 0;
  if (double(lz) > 1.1 * h || double(dot(a, b)) < -0.173648) return 0;
  float nn[3];
  int flag = 0;
  measure_normal(ps, n, a3d, s1, s2, b1, b2, nn, flag);
  float e = 0;
  const float q = calc_quad_quality_and_longest_edge(xyz(quad[0]), xyz(quad[1]), xyz(quad[2]), xyz(quad[3]), nn, flag,
                                                     h, e);
  return q >= 0.01f && double(e) <= 1.1 * h ? 1 : 0;
}

// 1 when x may close the edge a-b (switches A-T and B-T).
int apex_over(const FrontView& f, ElemNode* a, ElemNode* b, ElemNode* x, int& error) {
  EdgeScratch s;
  create_edge_scratch(s, error);
  if (error) return 0;
  set_edge_scratch(s, edge_end_of(a), edge_end_of(b));
  float n[3], d[3];
  int flag = 0, r = 0;
  calc_normal_at_segment_middle(f.ps, &s, n, flag);
  if (!unit_from(xyz(a), xyz(b), d, 1e-4)) {
    error = 1;
  } else {
    IntNumber* list = nullptr;
    r = is_valid_apex_node(f, list, s, x, n, d, flag, EdgeTestSwitches{1, 1, 0}, 0);
  }
  free_edge_scratch(s);
  return r;
}
}  // namespace

// The cap node X closing the pocket at the sharp end with a quad of four
// front nodes; found 1 with x set.
void find_cap_node(const FrontView& f, double h, const FrontLink* lst, const FrontLink* len, ElemNode* st,
                   ElemNode* en, float L, const float* n, int a3d, bool m01, ElemNode*& x, int& error) {
  error = 0, x = nullptr;
  ElemNode* P = lst->prev;
  ElemNode* N = len->next;
  if (!P || !N) {
    error = 1;
    return;
  }
  if (P == N) return;
  ElemNode* X = nullptr;
  const ElemNode* quad[4] = {P, st, en, N};
  if (m01) {
    if (cap_quad(f.ps, h, lst, L, dist(xyz(P), xyz(st)), N, en, P, quad, P, N, st, N, n, a3d)) {
      X = P;
    } else {
      const FrontLink* ln = find_link_with_prev(f.table, N->slot, en);
      if (!ln || !ln->next) {
        error = 1;
        return;
      }
      ElemNode* M = ln->next;
      const ElemNode* q2[4] = {st, en, N, M};
      if (!cap_quad(f.ps, h, ln, dist(xyz(N), xyz(M)), dist(xyz(en), xyz(N)), M, N, st, q2, N, M, st, N, n, a3d))
        return;
      X = M;
    }
    if (apex_over(f, st, N, X, error)) x = X;
  } else {
    if (cap_quad(f.ps, h, len, L, dist(xyz(en), xyz(N)), P, st, N, quad, P, N, st, N, n, a3d)) {
      X = N;
    } else {
      const FrontLink* lp = find_link_with_next(f.table, P->slot, st);
      if (!lp || !lp->prev) {
        error = 1;
        return;
      }
      ElemNode* Q = lp->prev;
      const ElemNode* q2[4] = {Q, P, st, en};
      if (!cap_quad(f.ps, h, lp, dist(xyz(Q), xyz(P)), dist(xyz(P), xyz(st)), Q, P, en, q2, P, Q, st, Q, n, a3d))
        return;
      X = Q;
    }
    if (apex_over(f, P, en, X, error)) x = X;
  }
}

// 1 when the triangle on the wrap node alone is the better element.
int prefer_triangle(const FrontView& f, const FrontLink* lst, const FrontLink* len, ElemNode* st, ElemNode* en,
                    double h, const float* n, int a3d, bool m01) {
  ElemNode *P = lst->prev, *N = len->next;
  if (P == N) return 1;
  const FrontLink* lp = find_link_with_next(f.table, P->slot, st);
  const FrontLink* ln = find_link_with_prev(f.table, N->slot, en);
  if (!lp || !ln || !lp->prev || !ln->next) return 0;
  ElemNode *Q = lp->prev, *M = ln->next;
  if (M == P && Q == N) {
    if ((m01 ? ln->turn : lp->turn) < 0) return 1;
  } else if (double(m01 ? dist(xyz(P), xyz(M)) : dist(xyz(Q), xyz(N))) >= 1.5 * h) {
    return 0;
  }
  float na[3], nb[3], e1 = 0, e2 = 0;
  int fa = 0, fb = 0;
  float q1, q2;
  if (m01) {
    measure_normal(f.ps, n, a3d, M, N, st, N, na, fa);
    q1 = calc_quad_quality_and_longest_edge(xyz(st), xyz(en), xyz(N), xyz(M), na, fa, h, e1);
    calc_normal_between_params(f.ps, st->u, st->v, M->u, M->v, nb, fb);
    q2 = calc_quad_quality_and_longest_edge(xyz(P), xyz(st), xyz(N), xyz(M), nb, fb, h, e2);
  } else {
    measure_normal(f.ps, n, a3d, P, Q, st, Q, na, fa);
    q1 = calc_quad_quality_and_longest_edge(xyz(P), xyz(st), xyz(en), xyz(Q), na, fa, h, e1);
    if (q1 < 0.001f) return 1;
    calc_normal_between_params(f.ps, en->u, en->v, Q->u, Q->v, nb, fb);
    q2 = calc_quad_quality_and_longest_edge(xyz(P), xyz(en), xyz(N), xyz(Q), nb, fb, h, e2);
  }
  const float c1 = double(e1) > 1.5 * h ? -1 : q1;
  if (c1 < 0.01f) return 1;
  const float c2 = double(e2) > 1.5 * h ? -1 : q2;
  return c2 > c1 + 0.1f && c2 > 0.15f ? 1 : 0;
}

// 1 when the quad past the wrap node W (beyond it B) may be built: (st, en,
// W, B) for m01, (B, W, st, en) otherwise.
int check_quad_past_wrap_node(const FrontView& f, const float* n, int a3d, double h, ElemNode* W, ElemNode* B,
                              ElemNode* st, ElemNode* en, bool m01) {
  if (m01) {
    if (double(dist(xyz(st), xyz(B))) > 1.3 * h) return 0;
  } else {
    const double g = dist(xyz(B), xyz(en));
    if (g > 2.1 * h || (g > 1.5 * h && g > 1.2 * dist(xyz(W), xyz(st)))) return 0;
  }
  float nn[3];
  int flag = 0;
  measure_normal(f.ps, n, a3d, W, B, st, m01 ? W : B, nn, flag);
  const float q = m01 ? calc_quad_quality(xyz(st), xyz(en), xyz(W), xyz(B), nn, flag, h)
                      : calc_quad_quality(xyz(B), xyz(W), xyz(st), xyz(en), nn, flag, h);
  if (q < 0.1f) return 0;
  int err = 0;
  return m01 ? apex_over(f, st, W, B, err) : apex_over(f, W, en, B, err);
}

// The offset point X from the flat end kept within reach of the wrap node
// W: 1 keep (perhaps re-aimed), -1 reject.
int limit_offset_point(const FrontView& f, const EdgeScratch& es, const float* d, const PaveFrontSegment& base,
                       const FrontLink* flat, double h, const ElemNode* W, float& u, float& v, float* X, bool m01) {
  float a[3], l = 0;
  if (!unit_from(xyz(W), X, a, 1e-4, &l)) return -1;
  if (double(l) < std::min(0.3 * h, 0.9 * base.length)) return -1;
  if (double(l) < 1.5 * h) return 1;
  float e[3];
  const float* end = m01 ? es.a->x : es.b->x;
  for (int k = 0; k < 3; ++k) e[k] = float(xyz(W)[k] + h * a[k]) - end[k];
  if (!unit(e, 1e-4)) return 1;
  const double c = m01 ? dot(e, d) : -dot(e, d);
  const double theta = std::acos(std::clamp(c, -1.0, 1.0));
  double D = 0;
  calc_row_offset_distance(h, base.length, flat ? (m01 ? flat->prev : flat->next) : nullptr,
                           xyz(m01 ? base.st : base.en), theta, D);
  float nu = 0, nv = 0, np[3];
  int ok = 0;
  if (m01) find_left_offset_point(f.ps, base.st, base.en, D, theta, nu, nv, np, ok);
  else find_right_offset_point(f.ps, base.st, base.en, D, theta, nu, nv, np, ok);
  if (ok) u = nu, v = nv, X[0] = np[0], X[1] = np[1], X[2] = np[2];
  return 1;
}

namespace {

// The mixed-mode step: the row step state with the sharp end's side.
struct MixedStep : RowStepState {
  bool m01;
  ElemNode *P = nullptr, *Nn = nullptr, *W = nullptr;
  MixedStep(const FrontView& fv, const PaveFrontSegment& b, double size, TopNode& t1, TopNode& t2, int& n, int& s,
            bool m)
      : RowStepState(fv, b, size, t1, t2, n, s), m01(m) {}
  FrontLink* sharp() const { return m01 ? len : lst; }
  FrontLink* flat() const { return m01 ? lst : len; }
  // The closing-node search with its two messages; error on no answer.
  void closing_said(const char* err_text, const char* none_text) {
    ElemNode *n1 = nullptr, *n2 = nullptr;
    int c = -1, err = 0;
    find_closing_nodes(f, st, en, es, N, V, a3d, h, n1, n2, c, err);
    first = TopNode{}, second = TopNode{}, ntop = -1;
    if (err) {
      say(m01, err_text);
      status = 1;
    } else if (c == 0 && n1) {
      set_top_node(first, n1), ntop = 0;
    } else if (c == 1 && n1 && n2) {
      set_top_node(first, n1), set_top_node(second, n2), ntop = 1;
    } else {
      say(m01, none_text);
      status = 1;
    }
  }
  // The quad with W over the sharp end and t over the flat end.
  void quad_with_wrap(const TopNode& t) {
    if (m01) second = first, first = t;
    else second = t;
    ntop = 1;
  }
  // The new point p beside W over the edge (st, W) or (W, en), checked with
  // pull-back and, when rejected, the parallelogram move; p ends in a top
  // node or freed. retry: whether the move is tried. False on an error.
  bool point_beside_wrap(PavingPoint* p, bool retry, const char* base_err) {
    const float ST[3] = {xyz(st)[0], xyz(st)[1], xyz(st)[2]}, EN[3] = {xyz(en)[0], xyz(en)[1], xyz(en)[2]};
    if (!move_end(!m01, W)) {
      say(m01, base_err);
      delete p;
      return false;
    }
    PointCheckParams cp;
    cp.w = float(1.5 * h), cp.p = float(1.732 * h), cp.s = float((0.3 * base.length + 0.7 * h) / 2);
    cp.side = m01 ? 1 : 2;
    const ElemNode* x1 = m01 ? st : W;
    const ElemNode* x2 = m01 ? W : en;
    const float* c1 = m01 ? ST : xyz(W);
    const float* c2 = m01 ? EN : ST;
    const float* c3 = m01 ? xyz(W) : EN;
    ElemNode* x = nullptr;
    int r = 0;
    check_top_point_with_pullback(f, lst, len, es, x1, x2, N, V, a3d, *p, cp, h, c1, c2, c3, x, r);
    if (r == 0 && retry) {
      int ok = 0;
      if (m01) place_parallel_point_at_st(f.ps, st, en, first, *p, ok);
      else place_parallel_point_at_en(f.ps, st, en, first, *p, ok);
      if (ok) check_top_point_pulled_to_edge(f, lst, len, es, x1, x2, N, V, a3d, *p, cp, h, c1, c2, c3, x, r);
    }
    TopNode t;
    if (r == 1) set_top_point(t, p);
    else if (r == 2) set_top_node(t, x), delete p;
    else delete p;
    if (r == 1 || r == 2) quad_with_wrap(t);
    return true;
  }
  // The wrap node closes the edge, or the closing-node search decides.
  void close_with_wrap_node() {
    if (valid_apex(W, EdgeTestSwitches{1, 1, 1})) set_top_node(first, W), ntop = 0;
    else closing(nullptr);
  }
};

// Where a node lies along the segment a-b: its distance to the line and
// position code 0 when its foot falls inside.
void locate_point_on_segment(const float* p, const float* a, const float* b, float& d, int& code) {
  float s[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, q[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  const float l2 = dot(s, s);
  if (l2 < 1e-8f) {
    d = std::sqrt(dot(q, q)), code = -1;
    return;
  }
  const float t = dot(q, s) / l2;
  code = t < 0 ? -1 : t > 1 ? 1 : 0;
  d = std::sqrt(std::max(0.0f, dot(q, q) - t * t * l2));
}

void sharp_case(MixedStep& c) {
  const char* const null_text = c.m01 ? "create_top_nodes_ ... _01_mode_case1: null st/en.\n" : "";
  if (!c.st || !c.en || c.base.length < 1e-4f) {
    say(c.m01, null_text);
    c.status = 1;
    return;
  }
  for (int k = 0; k < 3; ++k) c.V[k] = c.base.d[k];
  if (!unit(c.V, 1e-4)) {
    say(c.m01, "create_top_nodes_ ... _01_mode_case1: base err.\n");
    c.status = 1;
    return;
  }
  calc_normal_between_nodes(c.f.ps, c.st, c.en, c.N, c.a3d);
  int err = 0;
  create_edge_scratch(c.es, err);
  if (err) return void(c.status = 1);
  set_edge_scratch(c.es, edge_end_of(c.st), edge_end_of(c.en));
  if (!c.len || !c.lst || !c.W) return void(c.status = 1);
  FrontLink* S = c.sharp();
  ElemNode* other = c.m01 ? c.P : c.Nn;
  if (other == c.W && S->type == 4 && double(S->cos) >= 0.984808 &&
      std::fabs(twice_signed_area(c.st->u, c.st->v, c.en->u, c.en->v, c.W->u, c.W->v)) < 0.0015f) {
    set_top_node(c.first, c.W), c.ntop = 0;
    return;
  }
  if (!c.valid_apex(c.W, EdgeTestSwitches{1, 1, 1})) {
    c.closing_said("create_top_nodes_ ... _01_mode_case1: mid err 1.\n",
                   "create_top_nodes_ ... _01_mode_case2: mid err 1.\n");
    return;
  }
  c.ntop = 0, set_top_node(c.first, c.W);
  if (c.P == c.Nn) return;
  const float L = c.base.length;
  if (double(S->cos) > 0.34202) {
    ElemNode* cap = nullptr;
    find_cap_node(c.f, c.h, c.lst, c.len, c.st, c.en, L, c.N, c.a3d, c.m01, cap, err);
    if (err) {
      say(c.m01, "create_top_nodes_ ... _01_mode_case1: top node err.\n");
      c.status = 1;
      return;
    }
    if (cap) {
      TopNode t;
      set_top_node(t, cap);
      return c.quad_with_wrap(t);
    }
    if (prefer_triangle(c.f, c.lst, c.len, c.st, c.en, c.h, c.N, c.a3d, c.m01)) return;
    if (double(S->cos) > 0.707169) {
      const float* from = xyz(c.m01 ? c.en : c.st);
      float w[3];
      for (int k = 0; k < 3; ++k) w[k] = xyz(c.W)[k] - from[k];
      if ((c.m01 ? -dot(w, c.V) : dot(w, c.V)) / L > 0.9f) return;
    }
  }
  const FrontLink* lw = c.m01 ? find_link_with_prev(c.f.table, c.W->slot, c.en)
                              : find_link_with_next(c.f.table, c.W->slot, c.st);
  ElemNode* W2 = lw ? (c.m01 ? lw->next : lw->prev) : nullptr;
  if (!W2) return void(c.status = 1);
  if (lw->type >= 1 && !(lw->type == 1 && double(dist_point_to_segment_3d(xyz(W2), xyz(c.st), xyz(c.en))) >= 1.2 * c.h)) {
    if (check_quad_past_wrap_node(c.f, c.N, c.a3d, c.h, c.W, W2, c.st, c.en, c.m01)) {
      TopNode t;
      set_top_node(t, W2);
      return c.quad_with_wrap(t);
    }
    if (lw->type >= 2 && double(lw->cos) >= 0.707169) {
      float d = 0;
      int code = 0;
      locate_point_on_segment(xyz(W2), xyz(c.st), xyz(c.en), d, code);
      if (double(d) < c.h && code == 0) {
        c.closing_said("create_top_nodes_ ... _10_mode_case1: spc err 1.\n",
                       "create_top_nodes_ ... _10_mode_case1: spc err 2.\n");
        return;
      }
    }
  }
  // A new point over the flat end.
  FrontLink* F = c.flat();
  double theta = 0;
  calc_link_row_angle(F, theta, err);
  if (err) return void(c.status = 1);
  double D = 0;
  calc_row_offset_distance(c.h, L, c.m01 ? c.P : c.Nn, xyz(c.m01 ? c.st : c.en), theta, D);
  float u = 0, v = 0, X[3];
  int ok = 0;
  if (c.m01) find_left_offset_point(c.f.ps, c.st, c.en, D, theta, u, v, X, ok);
  else find_right_offset_point(c.f.ps, c.st, c.en, D, theta, u, v, X, ok);
  if (!ok) return;
  if (limit_offset_point(c.f, c.es, c.V, c.base, F, c.h, c.W, u, v, X, c.m01) == -1) return;
  PavingPoint* p = create_paving_point(c.f.ps, u, v);
  if (!p) return void(c.status = 1);
  if (!c.point_beside_wrap(p, double(S->cos) < 0.34202, "create_top_nodes_ ... _01_mode_case1: base direct err.\n"))
    c.status = 1;
}

// Two existing top nodes: the quad may shift one node toward the wrap node
// when that quad is clearly better (m: the normal of st-en and its flag).
void prefer_wrap_node_as_top(MixedStep& c, const float* m, int mflag) {
  ElemNode *T1 = c.first.node, *T2 = c.second.node;
  float n1[3], n2[3], e1 = 0, e2 = 0;
  int f1 = 0, f2 = 0, err = 0;
  float q1, q2;
  if (!c.m01) {
    if (T1 == c.P) return;
    measure_normal(c.f.ps, m, mflag, c.P, T1, c.st, T1, n1, f1);
    q1 = calc_quad_quality_and_longest_edge(xyz(c.P), xyz(c.st), xyz(c.en), xyz(T1), n1, f1, c.h, e1);
    if (q1 < 0.001f || double(e1) > 1.5 * c.h || !apex_over(c.f, c.st, T1, c.P, err)) return;
    measure_normal(c.f.ps, m, mflag, T1, T2, c.st, T2, n2, f2);
    q2 = calc_quad_quality_and_longest_edge(xyz(c.st), xyz(c.en), xyz(T2), xyz(T1), n2, f2, c.h, e2);
    if (double(e2) > 1.5 * c.h) q2 = -1;
    if (q2 + 0.05f < q1) set_top_node(c.first, c.P), set_top_node(c.second, T1);
  } else {
    if (T2 == c.Nn) return;
    measure_normal(c.f.ps, m, mflag, T2, c.Nn, c.st, c.Nn, n1, f1);
    q1 = calc_quad_quality_and_longest_edge(xyz(c.st), xyz(c.en), xyz(c.Nn), xyz(T2), n1, f1, c.h, e1);
    if (q1 < 0.001f || double(e1) > 1.5 * c.h || !apex_over(c.f, T2, c.en, c.Nn, err)) return;
    measure_normal(c.f.ps, m, mflag, T1, T2, c.st, T2, n2, f2);
    q2 = calc_quad_quality_and_longest_edge(xyz(T1), xyz(c.st), xyz(c.en), xyz(T2), n2, f2, c.h, e2);
    if (double(e2) > 1.5 * c.h) q2 = -1;
    if (q2 + 0.05f < q1) set_top_node(c.first, T2), set_top_node(c.second, c.Nn);
  }
}

// Two new top points (the st-side point and the en-side point): settle the
// top over st, then the top over en on the edge from it.
void place_two_top_points(MixedStep& c, PavingPoint* pst, PavingPoint* pen) {
  PointCheckParams cp;
  cp.w = float(1.5 * c.h), cp.p = float(1.5 * c.h), cp.s = float((0.3 * c.base.length + 0.7 * c.h) / 2), cp.side = 1;
  ElemNode* sharp = c.m01 ? c.en : c.st;
  ElemNode* x = nullptr;
  int r1 = 0;
  check_start_top_point_with_pullback(c.f, c.es, c.st, c.en, c.N, c.V, c.a3d, *pst, c.W->node, sharp->node, cp, x, r1);
  if (r1 == 1) set_top_point(c.first, pst), c.ntop = 0;
  else if (r1 == 2) set_top_node(c.first, x), c.ntop = 0;
  if (r1 != 1) delete pst;
  cp.side = 2;
  if (r1 != 1 && r1 != 2) {
    int s = 0;
    check_side_point_with_pullback(c.f, c.es, c.st, c.en, c.N, c.V, c.a3d, *pen, cp, x, s);
    if (s == 1) set_top_point(c.first, pen), c.ntop = 0;
    else if (s == 2) delete pen, set_top_node(c.first, x), c.ntop = 0;
    else delete pen, c.closing(nullptr);
    return;
  }
  const float m[3] = {c.N[0], c.N[1], c.N[2]};
  const int mflag = c.a3d;
  const float ST[3] = {xyz(c.st)[0], xyz(c.st)[1], xyz(c.st)[2]}, EN[3] = {xyz(c.en)[0], xyz(c.en)[1], xyz(c.en)[2]};
  EdgeEnd a = c.first.kind == 1 ? edge_end_of(c.first.node) : edge_end_of(c.first.point);
  set_edge_scratch(c.es, a, *c.es.b);
  calc_normal_at_segment_middle(c.f.ps, &c.es, c.N, c.a3d);
  if (!unit_from(c.es.a->x, c.es.b->x, c.V, 1e-4)) {
    delete pen;
    c.status = 1;
    return;
  }
  const ElemNode* x1 = c.first.kind == 1 ? c.first.node : nullptr;
  const float* T = top_node_position(c.first);
  const float T1[3] = {T[0], T[1], T[2]};
  int r2 = 0;
  check_corner_top_point_with_pullback(c.f, c.es, x1, c.en, c.N, c.V, c.a3d, *pen, cp, c.h, T1, ST, EN, 0, 0, x, r2);
  if (r2 <= 0) {
    int ok = 0;
    place_parallel_point_at_en(c.f.ps, c.st, c.en, c.first, *pen, ok);
    if (ok)
      check_top_point_pulled_to_edge(c.f, c.lst, c.len, c.es, x1, c.en, c.N, c.V, c.a3d, *pen, cp, c.h, T1, ST, EN, x,
                                     r2);
  }
  if (r2 == 1) set_top_point(c.second, pen), c.ntop = 1;
  else if (r2 == 2) delete pen, set_top_node(c.second, x), c.ntop = 1;
  else delete pen;
  if (c.ntop == 1 && c.first.kind == 1 && c.second.kind == 1) {
    if (c.m01 && c.second.node != c.Nn) prefer_wrap_node_as_top(c, m, mflag);
    if (!c.m01 && c.first.node != c.P) prefer_wrap_node_as_top(c, m, mflag);
  }
  if (c.ntop == 1 && c.first.kind == 0 && c.second.kind == 0)
    merge_close_top_points(ST, EN, c.base.length, c.h, c.first, c.second, c.ntop);
}

// The new point p beside the wrap node, or the closing-node search when
// the wrap node cannot close the edge.
void obtain_offset_node(MixedStep& c, PavingPoint* p) {
  if (!c.valid_apex(c.W, EdgeTestSwitches{1, 1, 1})) {
    delete p;
    c.closing_said("obtain_left_offset_node_for_01_mode_case2: mid err 1.\n",
                   "obtain_left_offset_node_for_01_mode_case2: mid err 2.\n");
    return;
  }
  c.ntop = 0, set_top_node(c.first, c.W);
  if (!c.point_beside_wrap(p, true, "obtain_left_offset_node_for_01_mode_case2: base err.\n")) c.status = 1;
}

void obtuse_case(MixedStep& c) {
  if (!c.st || !c.en || c.base.length < 1e-4f) {
    say(c.m01, "create_top_nodes_ ... _01_mode_case2: null st/en.\n");
    return void(c.status = 1);
  }
  if (!c.lst || !c.P) {
    say(c.m01, "create_top_nodes_ ... _01_mode_case2: link err 1.\n");
    return void(c.status = 1);
  }
  if (!c.len || !c.Nn) {
    say(c.m01, "create_top_nodes_ ... _01_mode_case2: link err 2.\n");
    return void(c.status = 1);
  }
  for (int k = 0; k < 3; ++k) c.V[k] = c.base.d[k];
  if (!unit(c.V, 1e-4)) {
    say(c.m01, "create_top_nodes_ ... _01_mode_case2: base err.\n");
    return void(c.status = 1);
  }
  calc_normal_between_nodes(c.f.ps, c.st, c.en, c.N, c.a3d);
  int err = 0;
  create_edge_scratch(c.es, err);
  if (err) return void(c.status = 1);
  set_edge_scratch(c.es, edge_end_of(c.st), edge_end_of(c.en));
  if (c.P == c.Nn) {
    if (c.valid_apex(c.W, EdgeTestSwitches{1, 1, 1})) {
      set_top_node(c.first, c.W), c.ntop = 0;
    } else {
      say(c.m01, "create_top_nodes_ ... _01_mode_case2: tria err 1.\n");
      c.status = 1;
    }
    return;
  }
  const double L = c.base.length, h = c.h;
  const float *ST = xyz(c.st), *EN = xyz(c.en);
  double ta = 0;
  calc_link_row_angle(c.flat(), ta, err);
  if (err) {
    say(c.m01, "create_top_nodes_ ... _01_mode_case2: en ang.\n");
    return void(c.status = 1);
  }
  // Offsets from st (left) or from en (right).
  auto offset = [&](bool from_st, double theta, ElemNode* nb, float& u, float& v, float* X) {
    double D = 0;
    calc_row_offset_distance(h, L, nb, from_st ? ST : EN, theta, D);
    int ok = 0;
    if (from_st) find_left_offset_point(c.f.ps, c.st, c.en, D, theta, u, v, X, ok);
    else find_right_offset_point(c.f.ps, c.st, c.en, D, theta, u, v, X, ok);
    return ok == 1;
  };
  float ua = 0, va = 0, Xa[3], a[3], g = 0;
  if (!offset(c.m01, ta, c.m01 ? c.P : c.Nn, ua, va, Xa) || !unit_from(xyz(c.W), Xa, a, 1e-4, &g))
    return c.close_with_wrap_node();
  if (double(g) <= 1.5 * h) {
    PavingPoint* p = create_paving_point(c.f.ps, ua, va);
    if (!p) return c.close_with_wrap_node();
    return obtain_offset_node(c, p);
  }
  // The offset direction against the segment, compared with the corner.
  float cmp = -1, w[3], m[3];
  const float md[3] = {-c.V[0], -c.V[1], -c.V[2]};
  if (unit_from(c.m01 ? ST : EN, Xa, w, 1e-4)) {
    if (c.m01) CROSSPROD(c.V, w, m);
    else CROSSPROD(w, md, m);
    if (unit(m, 1e-4) && (c.a3d != 1 || dot(c.N, m) > 0)) cmp = c.m01 ? dot(w, c.V) : dot(w, md);
  }
  const float M[3] = {xyz(c.W)[0] + g / 2 * a[0], xyz(c.W)[1] + g / 2 * a[1], xyz(c.W)[2] + g / 2 * a[2]};
  float e[3], ub = 0, vb = 0, Xb[3];
  if (c.sharp()->cos < cmp) {
    // Two new points: the second from the sharp end toward M.
    const bool from_st = !c.m01;
    if (!unit_from(from_st ? ST : EN, M, e, 1e-4)) return c.close_with_wrap_node();
    const double tb = std::acos(std::clamp(double(from_st ? dot(c.V, e) : dot(md, e)), -1.0, 1.0));
    if (!offset(from_st, tb, c.W, ub, vb, Xb)) return c.close_with_wrap_node();
    PavingPoint* pa = create_paving_point(c.f.ps, ua, va);
    PavingPoint* pb = create_paving_point(c.f.ps, ub, vb);
    if (!pa || !pb) {
      delete pa;
      delete pb;
      return c.close_with_wrap_node();
    }
    return c.m01 ? place_two_top_points(c, pa, pb) : place_two_top_points(c, pb, pa);
  }
  // One point re-aimed from the flat end toward M.
  const bool from_st = c.m01;
  if (!unit_from(from_st ? ST : EN, M, e, 1e-4)) return c.close_with_wrap_node();
  const double tb = std::acos(std::clamp(double(from_st ? dot(e, c.V) : dot(md, e)), -1.0, 1.0));
  if (!offset(from_st, tb, from_st ? c.P : c.Nn, ub, vb, Xb)) return c.close_with_wrap_node();
  PavingPoint* p = create_paving_point(c.f.ps, ub, vb);
  if (!p) return c.close_with_wrap_node();
  obtain_offset_node(c, p);
}

void mixed_mode(PaveSurface& ps, SegmentHeap& heap, FrontSegmentTreeNode* fst, Front3dSegmentTree* f3d,
                NodeSlot* table, const PaveFrontSegment& base, double h, TopNode& first, TopNode& second, int& ntop,
                int& status, bool m01) {
  status = 0, ntop = -1, first = TopNode{}, second = TopNode{};
  if (!base.st || !base.en) {
    say(m01, "create_top_nodes_ ... _01_mode: st/en err.\n");
    status = 1;
    return;
  }
  MixedStep c(FrontView{ps, heap, fst, f3d, table}, base, h, first, second, ntop, status, m01);
  c.st = base.st, c.en = base.en;
  c.lst = find_link_with_next(table, c.st->slot, c.en);
  c.len = find_link_with_prev(table, c.en->slot, c.st);
  if (!c.sharp()) {
    say(m01, "create_top_nodes_ ... _01_mode: link err.\n");
    status = 1;
    return;
  }
  c.P = c.lst ? c.lst->prev : nullptr;
  c.Nn = c.len ? c.len->next : nullptr;
  c.W = m01 ? c.Nn : c.P;
  if (c.sharp()->type < 2) obtuse_case(c);
  else sharp_case(c);
  if (status == 1) {
    delete first.point;
    delete second.point;
    first = TopNode{}, second = TopNode{}, ntop = -1;
  }
}

}  // namespace

void create_top_nodes_for_01_mode(PaveSurface& ps, SegmentHeap& heap, SegmentHash&, FrontSegmentTreeNode* fst,
                                  Front3dSegmentTree* f3d, NodeSlot* table, int, const PaveFrontSegment& base,
                                  double h, TopNode& first, TopNode& second, int& ntop, int& status) {
  mixed_mode(ps, heap, fst, f3d, table, base, h, first, second, ntop, status, true);
}

void create_top_nodes_for_10_mode(PaveSurface& ps, SegmentHeap& heap, SegmentHash&, FrontSegmentTreeNode* fst,
                                  Front3dSegmentTree* f3d, NodeSlot* table, int, const PaveFrontSegment& base,
                                  double h, TopNode& first, TopNode& second, int& ntop, int& status) {
  mixed_mode(ps, heap, fst, f3d, table, base, h, first, second, ntop, status, false);
}
