#include "dieface/nurbs/network_surfaces.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dieface/nurbs/curve_knots.h"
#include "dieface/nurbs/nurbs_helpers.h"
#include "dieface/nurbs/surf_interp.h"
#include "dieface/nurbs/surf_knots.h"
#include "dieface/nurbs_records.h"
#include "dieface/nurbs_surface_eval.h"
#include "geometry/bspline_curve.h"
#include "geometry/geometry_base.h"
#include "geometry/vec3d.h"

namespace {

constexpr double KNOT_TOL = 1e-6;
// Control values of the cubic Hermite blends as Bezier segments.
constexpr double F0[4] = {1, 1, 0, 0};
constexpr double F1[4] = {0, 0, 1, 1};

// Both curves usable, of one degree and control count, on one knot vector.
bool blend_compatible(const NurbsCurve* a, const NurbsCurve* b) {
  if (!curve_is_usable(a, 1) || !curve_is_usable(b, 1) || a->degree != b->degree || a->n_ctrl != b->n_ctrl) return false;
  for (int k = 0; k < a->n_ctrl + a->degree + 1; ++k)
    if (std::fabs(a->knots[k] - b->knots[k]) >= KNOT_TOL) return false;
  return true;
}

// Allocates the arrays of a polynomial surface of the given counts and
// degrees (the record initialised first); false, with the record emptied,
// when memory runs out.
bool alloc_surf(NurbsSurface* s, int nu, int nv, int du, int dv) {
  init_nurbs_surf(s);
  s->num_u = nu;
  s->num_v = nv;
  s->degree_u = du;
  s->degree_v = dv;
  const std::size_t cells = std::size_t(nu) * std::size_t(nv);
  s->knots_u = alloc_doubles(std::size_t(nu + du + 1));
  s->knots_v = alloc_doubles(std::size_t(nv + dv + 1));
  s->ctrl_x = alloc_doubles(cells);
  s->ctrl_y = alloc_doubles(cells);
  s->ctrl_z = alloc_doubles(cells);
  if (s->knots_u && s->knots_v && s->ctrl_x && s->ctrl_y && s->ctrl_z) return true;
  free_nurbs_surf(s);
  init_nurbs_surf(s);
  return false;
}

void set_range_from_knots(NurbsSurface* s) {
  s->u_start = s->knots_u[s->degree_u];
  s->u_end = s->knots_u[s->num_u];
  s->v_start = s->knots_v[s->degree_v];
  s->v_end = s->knots_v[s->num_v];
}

void set_bezier_knots(double* k) {
  for (int i = 0; i < 8; ++i) k[i] = i < 4 ? 0.0 : 1.0;
}

const double* first_pt(const NurbsCurve* c) { return c->ctrl; }
const double* last_pt(const NurbsCurve* c) { return c->ctrl + 3 * (c->n_ctrl - 1); }

double hermite_h(double t) { return 1 - 3 * t * t + 2 * t * t * t; }

// Same counts, degrees and knots: control nets that may be added point by
// point.
bool same_layout(const NurbsSurface* a, const NurbsSurface* b) {
  if (a->num_u != b->num_u || a->num_v != b->num_v || a->degree_u != b->degree_u || a->degree_v != b->degree_v)
    return false;
  for (int k = 0; k < a->num_u + a->degree_u + 1; ++k)
    if (std::fabs(a->knots_u[k] - b->knots_u[k]) >= KNOT_TOL) return false;
  for (int k = 0; k < a->num_v + a->degree_v + 1; ++k)
    if (std::fabs(a->knots_v[k] - b->knots_v[k]) >= KNOT_TOL) return false;
  return true;
}

// Moves the arrays of `from` into the empty record `to` (counts, degrees,
// polynomial flag, knots, net); `from` is left empty.
void move_surf(NurbsSurface* from, NurbsSurface* to) {
  init_nurbs_surf(to);
  to->num_u = from->num_u;
  to->num_v = from->num_v;
  to->degree_u = from->degree_u;
  to->degree_v = from->degree_v;
  to->polynomial = 1;
  to->knots_u = from->knots_u;
  to->knots_v = from->knots_v;
  to->ctrl_x = from->ctrl_x;
  to->ctrl_y = from->ctrl_y;
  to->ctrl_z = from->ctrl_z;
  from->knots_u = from->knots_v = from->ctrl_x = from->ctrl_y = from->ctrl_z = nullptr;
  free_nurbs_surf(from);
}

}  // namespace

int make_blend_f0(NurbsCurve* c) {
  if (!c) return -1;
  init_bspl_curve(c);
  c->knots = alloc_doubles(8);
  c->ctrl = alloc_doubles(12);
  if (!c->knots || !c->ctrl) {
    free_bspl_curve(c);
    return -1;
  }
  c->degree = 3;
  c->n_ctrl = 4;
  c->n_knots = 8;
  set_bezier_knots(c->knots);
  for (int i = 0; i < 4; ++i)
    for (int d = 0; d < 3; ++d) c->ctrl[3 * i + d] = F0[i];
  return 0;
}

int make_blend_f1(NurbsCurve* c) {
  if (make_blend_f0(c) != 0) return -1;
  for (int i = 0; i < 4; ++i)
    for (int d = 0; d < 3; ++d) c->ctrl[3 * i + d] = F1[i];
  return 0;
}

void orient_boundary_curves(NurbsCurve* c0, NurbsCurve* c1, NurbsCurve* c2, NurbsCurve* c3) {
  if (!curve_is_usable(c0, 1) || !curve_is_usable(c1, 1) || !curve_is_usable(c2, 1) || !curve_is_usable(c3, 1)) return;
  const double* F0p = first_pt(c0);
  const double* cand[4] = {first_pt(c2), last_pt(c2), first_pt(c3), last_pt(c3)};
  int best = 0;
  double bd = dpt_distance(F0p, cand[0]);
  for (int k = 1; k < 4; ++k) {
    const double d = dpt_distance(F0p, cand[k]);
    if (d < bd) bd = d, best = k;
  }
  if (best <= 1) {
    if (best == 1) reverse_curve(c2);
    const double* E2 = last_pt(c2);
    if (dpt_distance(first_pt(c1), E2) > dpt_distance(last_pt(c1), E2)) reverse_curve(c1);
    const double* E1 = last_pt(c1);
    if (dpt_distance(last_pt(c3), E1) > dpt_distance(first_pt(c3), E1)) reverse_curve(c3);
  } else {
    reverse_curve(c0);
    if (best == 3) reverse_curve(c3);
    const double* G = last_pt(c3);
    if (dpt_distance(last_pt(c1), G) > dpt_distance(first_pt(c1), G)) reverse_curve(c1);
    const double* S1 = first_pt(c1);
    if (dpt_distance(last_pt(c2), S1) > dpt_distance(first_pt(c2), S1)) reverse_curve(c2);
  }
}

int make_blend_surf_v(const NurbsCurve* c1, const NurbsCurve* c2, NurbsSurface* out) {
  if (!out || !blend_compatible(c1, c2)) return -1;
  const int n = c1->n_ctrl, p = c1->degree;
  if (!alloc_surf(out, n, 4, p, 3)) return -1;
  std::memcpy(out->knots_u, c1->knots, std::size_t(n + p + 1) * sizeof(double));
  set_bezier_knots(out->knots_v);
  double* net[3] = {out->ctrl_x, out->ctrl_y, out->ctrl_z};
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < 4; ++j)
      for (int d = 0; d < 3; ++d) net[d][i * 4 + j] = c1->ctrl[3 * i + d] * F0[j] + c2->ctrl[3 * i + d] * F1[j];
  set_range_from_knots(out);
  return 0;
}

int make_blend_surf_u(const NurbsCurve* c1, const NurbsCurve* c2, NurbsSurface* out) {
  if (!out || !blend_compatible(c1, c2)) return -1;
  const int n = c1->n_ctrl, p = c1->degree;
  if (!alloc_surf(out, 4, n, 3, p)) return -1;
  set_bezier_knots(out->knots_u);
  std::memcpy(out->knots_v, c1->knots, std::size_t(n + p + 1) * sizeof(double));
  double* net[3] = {out->ctrl_x, out->ctrl_y, out->ctrl_z};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < n; ++j)
      for (int d = 0; d < 3; ++d) net[d][i * n + j] = F0[i] * c1->ctrl[3 * j + d] + F1[i] * c2->ctrl[3 * j + d];
  set_range_from_knots(out);
  return 0;
}

int make_corner_blend_surf(const double* p00, const double* p01, const double* p10, const double* p11,
                           NurbsSurface* out) {
  if (!p00 || !p01 || !p10 || !p11 || !out) return -1;
  if (!alloc_surf(out, 4, 4, 3, 3)) return -1;
  set_bezier_knots(out->knots_u);
  set_bezier_knots(out->knots_v);
  double* net[3] = {out->ctrl_x, out->ctrl_y, out->ctrl_z};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int d = 0; d < 3; ++d)
        net[d][i * 4 + j] =
            F0[j] * F0[i] * p00[d] + F0[j] * F1[i] * p10[d] + F1[j] * F0[i] * p01[d] + F1[j] * F1[i] * p11[d];
  set_range_from_knots(out);
  return 0;
}

int build_gordon_surf(const DynArray* family1, const DynArray* family2, NurbsSurface* result) {
  if (!family1 || !family2 || !result) return -1;
  NurbsSurface L1, L2, L2s, T;
  init_nurbs_surf(&L1);
  init_nurbs_surf(&L2);
  init_nurbs_surf(&L2s);
  init_nurbs_surf(&T);
  double *U = nullptr, *V = nullptr;
  auto fail = [&]() {
    free_nurbs_surf(&L1);
    free_nurbs_surf(&L2);
    free_nurbs_surf(&L2s);
    free_nurbs_surf(&T);
    std::free(U);
    std::free(V);
    return -1;
  };
  if (loft_surf_through_curves(family1, &L1) < 0) return fail();
  if (loft_surf_through_curves(family2, &L2) < 0) return fail();
  if (copy_nurbs_surf_swap_uv(&L2, &L2s) != 0) return fail();
  free_nurbs_surf(&L2);
  int nU = 0, nV = 0;
  merge_knot_values(L1.knots_u, L1.num_u + L1.degree_u + 1, L2s.knots_u, L2s.num_u + L2s.degree_u + 1, &U, &nU);
  merge_knot_values(L1.knots_v, L1.num_v + L1.degree_v + 1, L2s.knots_v, L2s.num_v + L2s.degree_v + 1, &V, &nV);
  if (!U || !V) return fail();
  snap_knots_to(L1.knots_u, L1.num_u + L1.degree_u + 1, U, nU);
  snap_knots_to(L2s.knots_u, L2s.num_u + L2s.degree_u + 1, U, nU);
  snap_knots_to(L1.knots_v, L1.num_v + L1.degree_v + 1, V, nV);
  snap_knots_to(L2s.knots_v, L2s.num_v + L2s.degree_v + 1, V, nV);
  // The parameters of the family-2 curves (across u) and of the family-1
  // curves (across v) as the lofts placed them.
  const int J = L2s.num_u - 2, F = L1.num_v - 2;
  std::vector<double> KU(L2s.knots_u, L2s.knots_u + L2s.num_u + L2s.degree_u + 1);
  std::vector<double> KV(L1.knots_v, L1.knots_v + L1.num_v + L1.degree_v + 1);
  refine_surf_knots_u(&L1, U, nU);
  refine_surf_knots_v(&L1, V, nV);
  refine_surf_knots_u(&L2s, U, nU);
  refine_surf_knots_v(&L2s, V, nV);
  // The tensor-product surface through the crossing points.
  if (J < 2 || F < 2 || KU.size() != std::size_t(J + 6) || KV.size() != std::size_t(F + 6)) return fail();
  std::vector<double> gx(std::size_t(J) * std::size_t(F)), gy(gx.size()), gz(gx.size());
  for (int i = 0; i < J; ++i)
    for (int j = 0; j < F; ++j) {
      double p[3] = {0, 0, 0};
      if (eval_nurbs_surf_pt(&L2s, KU[std::size_t(3 + i)], KV[std::size_t(3 + j)], p) != 0) return fail();
      const std::size_t o = std::size_t(i) * std::size_t(F) + std::size_t(j);
      gx[o] = p[0];
      gy[o] = p[1];
      gz[o] = p[2];
    }
  if (!alloc_surf(&T, J + 2, F + 2, 3, 3)) return fail();
  std::memcpy(T.knots_u, KU.data(), KU.size() * sizeof(double));
  std::memcpy(T.knots_v, KV.data(), KV.size() * sizeof(double));
  interp_surf_grid(&T, gx.data(), gy.data(), gz.data(), J, F);
  refine_surf_knots_u(&T, U, nU);
  refine_surf_knots_v(&T, V, nV);
  // The Boolean sum L1 + L2' - T where the three nets agree; otherwise the
  // loft of family 1 alone.
  if (same_layout(&L1, &L2s) && same_layout(&L1, &T)) {
    const std::size_t cells = std::size_t(L1.num_u) * std::size_t(L1.num_v);
    double* a[3] = {L1.ctrl_x, L1.ctrl_y, L1.ctrl_z};
    const double* b[3] = {L2s.ctrl_x, L2s.ctrl_y, L2s.ctrl_z};
    const double* t[3] = {T.ctrl_x, T.ctrl_y, T.ctrl_z};
    for (int d = 0; d < 3; ++d)
      for (std::size_t k = 0; k < cells; ++k) a[d][k] = b[d][k] + a[d][k] - t[d][k];
  }
  move_surf(&L1, result);
  set_range_from_knots(result);
  free_nurbs_surf(&L2s);
  free_nurbs_surf(&T);
  std::free(U);
  std::free(V);
  return 0;
}

int build_coons_surf(const NurbsCurve* c1, const NurbsCurve* c2, const NurbsCurve* c3, const NurbsCurve* c4,
                     NurbsSurface* result) {
  if (!result || !curve_is_usable(c1, 1) || !curve_is_usable(c2, 1) || !curve_is_usable(c3, 1) || !curve_is_usable(c4, 1)) return -1;
  NurbsSurface S1, S2, T;
  init_nurbs_surf(&S1);
  init_nurbs_surf(&S2);
  init_nurbs_surf(&T);
  auto release = [&](int status) {
    free_nurbs_surf(&S1);
    free_nurbs_surf(&S2);
    free_nurbs_surf(&T);
    return status;
  };
  // The sum needs all four curves on [0, 1] (the blends run from 0 to 1).
  for (const NurbsCurve* c : {c1, c2, c3, c4})
    if (std::fabs(c->knots[c->degree]) >= KNOT_TOL || std::fabs(c->knots[c->n_ctrl] - 1.0) >= KNOT_TOL) return -1;
  double p00[3], p01[3], p10[3], p11[3];
  const double t0 = c1->knots[c1->degree], t1 = c1->knots[c1->n_ctrl];
  if (eval_bspl_curve_pt(c1, t0, p00) != 0 || eval_bspl_curve_pt(c2, t0, p01) != 0 ||
      eval_bspl_curve_pt(c1, t1, p10) != 0 || eval_bspl_curve_pt(c2, t1, p11) != 0)
    return -1;
  int status = make_blend_surf_v(c1, c2, &S1);
  if (status == 0) status = make_blend_surf_u(c3, c4, &S2);
  if (status == 0) status = make_corner_blend_surf(p00, p01, p10, p11, &T);
  if (status != 0) return release(status);
  // Each pass raises by one; a pass that cannot (no memory) ends the loop
  // and the layout check below refuses the nets.
  while (S1.degree_v < S2.degree_v) {
    const int before = S1.degree_v;
    elevate_surf_degree_v(&S1);
    elevate_surf_degree_v(&T);
    if (S1.degree_v == before) break;
  }
  while (S2.degree_u < S1.degree_u) {
    const int before = S2.degree_u;
    elevate_surf_degree_u(&S2);
    elevate_surf_degree_u(&T);
    if (S2.degree_u == before) break;
  }
  const std::vector<double> kv(S2.knots_v + S2.degree_v + 1, S2.knots_v + S2.num_v);
  for (double v : kv) {
    insert_surf_knot_v(&S1, v, 0);
    insert_surf_knot_v(&T, v, 0);
  }
  const std::vector<double> ku(S1.knots_u + S1.degree_u + 1, S1.knots_u + S1.num_u);
  for (double u : ku) {
    insert_surf_knot_u(&S2, u, 0);
    insert_surf_knot_u(&T, u, 0);
  }
  // Curves above degree 3 in both directions, or ends of other
  // multiplicity, leave nets that cannot be added.
  if (!same_layout(&S1, &S2) || !same_layout(&S1, &T)) return release(-1);
  const std::size_t cells = std::size_t(S1.num_u) * std::size_t(S1.num_v);
  double* a[3] = {S1.ctrl_x, S1.ctrl_y, S1.ctrl_z};
  const double* b[3] = {S2.ctrl_x, S2.ctrl_y, S2.ctrl_z};
  const double* t[3] = {T.ctrl_x, T.ctrl_y, T.ctrl_z};
  for (int d = 0; d < 3; ++d)
    for (std::size_t k = 0; k < cells; ++k) a[d][k] = a[d][k] + b[d][k] - t[d][k];
  move_surf(&S1, result);
  result->u_start = result->v_start = 0.0;
  result->u_end = result->v_end = 1.0;
  return release(0);
}

namespace {

// Curve A carried along guide G and blended into curve B carried the other
// way: u follows A and B (row i = control point i), v the guide. The pinned
// row (0 for pin 0, the last for pin 1) is the guide itself.
int sweep_surf_two_curves_pinned(const NurbsCurve* A, const NurbsCurve* B, const NurbsCurve* G, NurbsSurface* out,
                                 int pin) {
  if (!curve_is_usable(A, 1) || !curve_is_usable(B, 1) || !curve_is_usable(G, 1) || A->degree != B->degree || A->n_ctrl != B->n_ctrl ||
      A->n_knots != B->n_knots)
    return -1;
  const int n = A->n_ctrl, m = G->n_ctrl;
  const double* g = G->ctrl;
  std::vector<double> t(static_cast<std::size_t>(m));
  t[0] = 0;
  for (int k = 1; k < m; ++k) t[std::size_t(k)] = t[std::size_t(k - 1)] + dpt_distance(g + 3 * k, g + 3 * (k - 1));
  const double total = t[std::size_t(m - 1)];
  if (total < 1e-6) return -1;
  if (!alloc_surf(out, n, m, A->degree, G->degree)) return -1;
  std::memcpy(out->knots_u, A->knots, std::size_t(n + A->degree + 1) * sizeof(double));
  std::memcpy(out->knots_v, G->knots, std::size_t(m + G->degree + 1) * sizeof(double));
  const int pinned = pin == 0 ? 0 : n - 1;
  std::vector<double> S1(std::size_t(3 * n * m)), S2(S1.size());
  auto at = [m](int i, int k, int d) { return std::size_t(3 * (i * m + k) + d); };
  for (int i = 0; i < n; ++i)
    for (int d = 0; d < 3; ++d) {
      if (i == pinned) {
        for (int k = 0; k < m; ++k) S1[at(i, k, d)] = S2[at(i, k, d)] = g[3 * k + d];
        continue;
      }
      S1[at(i, 0, d)] = A->ctrl[3 * i + d];
      for (int k = 1; k < m; ++k) S1[at(i, k, d)] = S1[at(i, k - 1, d)] + g[3 * k + d] - g[3 * (k - 1) + d];
      S2[at(i, m - 1, d)] = B->ctrl[3 * i + d];
      for (int k = m - 2; k >= 0; --k) S2[at(i, k, d)] = S2[at(i, k + 1, d)] + g[3 * k + d] - g[3 * (k + 1) + d];
    }
  double* net[3] = {out->ctrl_x, out->ctrl_y, out->ctrl_z};
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < m; ++k) {
      const double h = hermite_h(t[std::size_t(k)] / total);
      for (int d = 0; d < 3; ++d) net[d][i * m + k] = h * S1[at(i, k, d)] + (1 - h) * S2[at(i, k, d)];
    }
  set_range_from_knots(out);
  return 0;
}

// The two pinned sweeps along G1 (the u start edge) and G2 (the u end
// edge) blended across u with the Hermite weight of the averaged knots.
int blend_pinned_sweep_surf(NurbsCurve* A, NurbsCurve* B, NurbsCurve* G1, NurbsCurve* G2, NurbsSurface* target) {
  if (!curve_is_usable(G1, 1) || !curve_is_usable(G2, 1) || G1->n_ctrl != G2->n_ctrl || G1->degree != G2->degree) return -1;
  orient_boundary_curves(A, B, G1, G2);
  NurbsSurface s1, s2;
  init_nurbs_surf(&s1);
  init_nurbs_surf(&s2);
  auto release = [&](int status) {
    free_nurbs_surf(&s1);
    free_nurbs_surf(&s2);
    return status;
  };
  if (sweep_surf_two_curves_pinned(A, B, G1, &s1, 0) != 0) return release(-1);
  if (sweep_surf_two_curves_pinned(A, B, G2, &s2, 1) != 0) return release(-1);
  const int nu = s1.num_u, nv = s1.num_v, p = s1.degree_u;
  std::vector<double> s(static_cast<std::size_t>(nu));
  for (int i = 0; i < nu; ++i) {
    double a = 0;
    for (int k = i; k <= i + p; ++k) a += s1.knots_u[k];
    s[std::size_t(i)] = a / (p + 1);
  }
  const double last = s[std::size_t(nu - 1)];
  if (std::fabs(last) < 1e-6) return release(-1);
  s[0] = 0;
  for (int i = 1; i < nu; ++i) s[std::size_t(i)] /= last;
  if (!alloc_surf(target, nu, nv, s1.degree_u, s1.degree_v)) return release(-1);
  target->closed_u = s1.closed_u;
  target->closed_v = s1.closed_v;
  target->trim_state = s1.trim_state;
  std::memcpy(target->knots_u, s1.knots_u, std::size_t(nu + s1.degree_u + 1) * sizeof(double));
  std::memcpy(target->knots_v, s1.knots_v, std::size_t(nv + s1.degree_v + 1) * sizeof(double));
  double* net[3] = {target->ctrl_x, target->ctrl_y, target->ctrl_z};
  const double* n1[3] = {s1.ctrl_x, s1.ctrl_y, s1.ctrl_z};
  const double* n2[3] = {s2.ctrl_x, s2.ctrl_y, s2.ctrl_z};
  for (int i = 0; i < nu; ++i) {
    const double h = hermite_h(s[std::size_t(i)]);
    for (int k = 0; k < nv; ++k)
      for (int d = 0; d < 3; ++d) net[d][i * nv + k] = h * n1[d][i * nv + k] + (1 - h) * n2[d][i * nv + k];
  }
  set_range_from_knots(target);
  return release(0);
}

}  // namespace

int surf_from_four_curves(NurbsCurve* c1, NurbsCurve* c2, NurbsCurve* c3, NurbsCurve* c4, NurbsSurface* target) {
  if (!target || !curve_is_usable(c1, 1) || !curve_is_usable(c2, 1) || !curve_is_usable(c3, 1) || !curve_is_usable(c4, 1)) return -1;
  for (NurbsCurve* c : {c1, c2, c3, c4}) reparam_curve(c, 0.0, 1.0);
  // Oriented before the opposite pairs get common knots: a reversal
  // mirrors the interior knots, which would undo the common knots.
  orient_boundary_curves(c1, c3, c2, c4);
  make_curves_compatible(c1, c3);
  make_curves_compatible(c2, c4);
  init_nurbs_surf(target);
  const int status = blend_pinned_sweep_surf(c1, c3, c2, c4, target);
  if (status != 0) {
    free_nurbs_surf(target);
    init_nurbs_surf(target);
    return status;
  }
  set_range_from_knots(target);
  return 0;
}
