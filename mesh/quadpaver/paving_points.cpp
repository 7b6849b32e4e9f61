#include "mesh/quadpaver/paving_points.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "geometry/bdy_records.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "mesh/front3d/front3d_kit.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {
bool surface_normal(const PaveSurface& ps, double u, double v, float* n) {
  int err = 0;
  calc_nurbs_surface_normal(ps.surface, ps.net, ps.weights, ps.bin, u, v, n, err, 0.002);
  return err == 0;
}

// The position at (u, v) with the derivatives; false (position from the
// point evaluator) when they fail.
bool position(const PaveSurface& ps, double u, double v, PavingPoint& p, float* su, float* sv) {
  float pt[3];
  int err = 0;
  eval_cur_surf_derivs(ps.net, ps.weights, ps.bin, u, v, pt, su, sv, err);
  if (err) SURFPTSUV(ps.surface, 1, float(u), float(v), -1, pt);
  p.x = pt[0], p.y = pt[1], p.z = pt[2];
  return err == 0;
}

// Normal and metric from the derivatives; valid 1 when both succeed.
void frame(const float* su, const float* sv, PavingPoint& p) {
  int err = 0;
  p.valid = 0;
  calc_unit_normal_from_derivs(su, sv, p.n, err, 0.002);
  if (err) return;
  calc_first_fundamental_form(su, sv, p.E, p.F, p.G, err);
  p.valid = err ? 0 : 1;
}
}  // namespace

void calc_normal_between_params(const PaveSurface& ps, double ua, double va, double ub, double vb, float* normal,
                                int& found) {
  found = 0;
  for (double f : {0.5, 0.4, 0.6})
    if (surface_normal(ps, ua + (ub - ua) * f, va + (vb - va) * f, normal)) {
      found = 1;
      return;
    }
}

void calc_normal_between_nodes(const PaveSurface& ps, const ElemNode* n1, const ElemNode* n2, float* normal,
                               int& found) {
  found = 0;
  if (!n1 || !n2) return;
  if (n1->normal_state == 1 && n2->normal_state == 1) {
    const float d = n1->n[0] * n2->n[0] + n1->n[1] * n2->n[1] + n1->n[2] * n2->n[2];
    if (double(d) > 0.34202) {
      for (int k = 0; k < 3; ++k) normal[k] = n1->n[k] + n2->n[k];
      float len = 0;
      int flag = 0;
      normalize_3d_vector(normal, len, flag, 0.002f);
      if (flag == 1) {
        found = 1;
        return;
      }
    }
  }
  calc_normal_between_params(ps, n1->u, n1->v, n2->u, n2->v, normal, found);
}

void calc_normal_along_params(const PaveSurface& ps, double ua, double va, double ub, double vb, float* normal,
                              int& failed) {
  failed = 1;
  for (int i = 1; i <= 10; ++i) {
    const float f = float(i) * 0.1f;
    const double u = i < 10 ? ua + (ub - ua) * f : ub, v = i < 10 ? va + (vb - va) * f : vb;
    if (surface_normal(ps, u, v, normal)) {
      failed = 0;
      return;
    }
  }
}

void calc_link_row_angle(const FrontLink* link, double& angle, int& error) {
  error = 0;
  angle = 0;
  if (!link || link->cls == 0) {
    error = 1;
    return;
  }
  angle = std::acos(std::clamp(double(link->cos), -1.0, 1.0));
  angle = std::clamp(angle, 0.0, 3.1415927);
  if (link->turn == 0) {
    if (link->cls == 3) angle /= 2;
  } else if (link->turn > 0) {
    if (link->cls >= 2) angle /= 2;
  } else {
    angle = 6.283185 - angle;
    if (link->cls < 3) {
      error = 1;
      return;
    }
    angle /= link->cls - 1;
  }
}

void calc_row_offset_distance(double h, double L, const ElemNode* neighbour, const float* end, double angle,
                              double& distance) {
  double b = L;
  if (neighbour) {
    float d = 0;
    DIST3D(NODXYZ[neighbour->node], end, d);
    b = 0.5 * (L + d);
  }
  b = 0.3 * b + 0.7 * h;
  if (std::fabs(b / h - 1) <= 0.1) b = h;
  const double s = std::fabs(std::sin(angle));
  if (s > 1e-4) b /= s;
  distance = b;
}

PavingPoint* create_paving_point(const PaveSurface& ps, double u, double v) {
  auto* p = new (std::nothrow) PavingPoint;
  if (!p) return nullptr;
  const CurSurf& c = CURSURF;
  u = std::clamp(u, double(c.umin), double(c.umax));
  v = std::clamp(v, double(c.vmin), double(c.vmax));
  p->u = float(u), p->v = float(v);
  float su[3], sv[3];
  if (position(ps, u, v, *p, su, sv)) frame(su, sv, *p);
  return p;
}

void evaluate_paving_point(const PaveSurface& ps, const float* ref, double limit, PavingPoint& point, double u,
                           double v, int& near) {
  point.u = float(u), point.v = float(v);
  float su[3], sv[3];
  const bool derivs = position(ps, u, v, point, su, sv);
  float at[3] = {point.x, point.y, point.z}, d = 0;
  DIST3D(at, ref, d);
  near = d <= limit ? 1 : 0;
  if (!derivs) point.valid = 0;
  else if (!near) frame(su, sv, point);
}
