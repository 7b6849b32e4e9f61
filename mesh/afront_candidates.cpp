#include "mesh/afront_candidates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "geometry/surface_points.h"
#include "mesh/afront_crossing.h"
#include "mesh/surf_queries.h"
#include "model/kernel_utils.h"
#include "model/store.h"

int use_projected_chord = 0;

PointPtr* creat_point_ptr(DataPoint* point, double far_dist) {
  PointPtr* p = new (std::nothrow) PointPtr{point, float(far_dist), nullptr};
  if (!p) std::printf("creat_point_ptr: not enough menory\n");
  return p;
}

void init_point_ptr_list(PointPtr** head) { *head = nullptr; }

void free_point_ptr_list(PointPtr** head) {
  while (*head) {
    PointPtr* next = (*head)->next;
    delete *head;
    *head = next;
  }
}

int filter_data_point_list(DataPoint* inter, PointPtr** result, double u_lo, double u_hi,
                           double v_lo, double v_hi, double seg_umax, double seg_umin,
                           double seg_vmax, double seg_vmin) {
  if (!inter) {
    std::printf("filter_data_point_list: data_point_list is empty!\n");
    return 0;
  }
  PointPtr* collected = nullptr;
  for (DataPoint* p = inter; p && !(p->u > u_hi); p = p->next) {
    if (!(p->u >= u_lo && p->v >= v_lo && p->v <= v_hi)) continue;
    PointPtr* r = creat_point_ptr(p, 0);
    if (!r) {
      std::printf("filter_data_point_list: No enough memory!\n");
      free_point_ptr_list(&collected);
      return 1;
    }
    r->next = collected;
    collected = r;
  }
  double L = u_lo, R = u_hi, D = v_lo, U = v_hi;
  double bl = 1e7, br = 1e7, bd = 1e7, bu = 1e7;
  for (PointPtr* r = collected; r; r = r->next) {
    const double u = r->point->u, v = r->point->v;
    if (u < seg_umin - 1e-4 && std::fabs(u - seg_umin) < bl) bl = std::fabs(u - seg_umin), L = u;
    if (u > seg_umax + 1e-4 && std::fabs(u - seg_umax) < br) br = std::fabs(u - seg_umax), R = u;
    if (v < seg_vmin - 1e-4 && std::fabs(v - seg_vmin) < bd) bd = std::fabs(v - seg_vmin), D = v;
    if (v > seg_vmax + 1e-4 && std::fabs(v - seg_vmax) < bu) bu = std::fabs(v - seg_vmax), U = v;
  }
  auto inside = [&](const PointPtr* r) {
    return r->point->u >= L && r->point->u <= R && r->point->v >= D && r->point->v <= U;
  };
  bool any = false;
  for (PointPtr* r = collected; r && !any; r = r->next) any = inside(r);
  if (any) {
    PointPtr** link = &collected;
    while (*link) {
      if (inside(*link)) {
        link = &(*link)->next;
        continue;
      }
      PointPtr* gone = *link;
      *link = gone->next;
      delete gone;
    }
  }
  // Append the filtered entries in front of what the result held.
  if (collected) {
    PointPtr* tail = collected;
    while (tail->next) tail = tail->next;
    tail->next = *result;
    *result = collected;
  }
  return 0;
}

namespace {

int on_left(const float* n, const float* e, const float* a, const float* p, float tol) {
  const float d[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  float w[3];
  CROSSPROD(e, d, w);
  int flag = 0;
  float len = 0;
  UNITVECTOL(w, flag, len, tol);
  return flag == 1 && DOTPROD(w, n) > 0.3f ? 1 : 0;
}

// 1 when the surface folds between the candidate at (u, v) and the segment.
int fold_flag(const int& s, SurfNet net, SurfWeights w, BinTable bin, const SegmentFrame& f, float u,
              float v) {
  float np[3];
  int err = 0;
  calc_nurbs_surface_normal(s, net, w, bin, u, v, np, err, 0.002);
  if (err) return 0;
  if (f.normal_unreliable) {
    float nm[3];
    calc_nurbs_surface_normal(s, net, w, bin, (f.n1->u + f.n2->u) / 2, (f.n1->v + f.n2->v) / 2, nm, err, 0.002);
    return err == 0 && DOTPROD(np, nm) <= 0.3f ? 1 : 0;
  }
  return DOTPROD(np, f.n) <= 0.3f ? 1 : 0;
}

}  // namespace

int is_data_point_on_left(const float* n, const float* e, const float* a, const DataPoint* p) {
  const float xyz[3] = {p->x, p->y, p->z};
  return on_left(n, e, a, xyz, 1e-4f);
}

int is_front_node_on_left(const float (*xyz)[3], const float* n, const float* e, const float* a,
                          const FrontNode* f) {
  return on_left(n, e, a, xyz[f->node], 0.001f);
}

int find_inter_candidate_points(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                                const SegmentFrame& f, const hep_front& h,
                                FrontSegmentTreeNode* root, PointPtr** result, DataPoint* inter,
                                const SingularSide& sing, const GridLines& grid) {
  if (hep_front_is_empty(h)) {
    std::printf("find_inter_candidate_points: hep_front is empty!\n");
    return 0;
  }
  if (!inter) {
    std::printf("find_inter_candidate_points: inter_point_list is empty!\n");
    return 0;
  }
  PointPtr* filtered = nullptr;
  const FrontNode* n1 = f.n1;
  const FrontNode* n2 = f.n2;
  if (filter_data_point_list(inter, &filtered, f.u_lo, f.u_hi, f.v_lo, f.v_hi, std::max(n1->u, n2->u),
                             std::min(n1->u, n2->u), std::max(n1->v, n2->v), std::min(n1->v, n2->v)))
    return 1;
  const float reach = 2.1f * f.size;
  int failed = 0;
  for (PointPtr* r = filtered; r; r = r->next) {
    DataPoint* p = r->point;
    const float xyz[3] = {p->x, p->y, p->z};
    float da = 0, db = 0;
    DIST3D(f.a, xyz, da);
    if (da > reach) continue;
    DIST3D(f.b, xyz, db);
    if (db > reach) continue;
    const float area = twice_signed_area(n1->u, n1->v, n2->u, n2->v, p->u, p->v);
    if (!(n1->loop != 0 && n2->loop != 0) && area < -1e-5f) continue;
    if (f.normal_unreliable ? !(area >= 1e-6f) : !is_data_point_on_left(f.n, f.e, f.a, p)) continue;
    const int fold = fold_flag(s, net, w, bin, f, p->u, p->v);
    if (check_intersection_with_front_pt(s, net, w, bin, h, root, n1, n2, f.a, f.m, f.b, p, sing.on, sing.side,
                                         sing.node, fold, grid.u, grid.v, grid.nu, grid.nv) != 0)
      continue;
    PointPtr* c = creat_point_ptr(p, std::max(da, db));
    if (!c) {
      failed = 1;
      continue;
    }
    c->next = *result;
    *result = c;
  }
  free_point_ptr_list(&filtered);
  return failed;
}

void find_node_candidate(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                         const float (*xyz)[3], const SegmentFrame& f, const hep_front& h,
                         FrontSegmentTreeNode* root, NodePtr** result, FrontNode* nodes,
                         const SingularSide& sing, const GridLines& grid) {
  if (hep_front_is_empty(h)) {
    std::printf("find_node_candidate ...: hep_front is empty!\n");
    return;
  }
  if (front_node_list_empty(&nodes)) {
    std::printf("find_node_candidate ...: front_node_list is empty!\n");
    return;
  }
  const FrontNode* n1 = f.n1;
  const FrontNode* n2 = f.n2;
  const float reach = 2.1f * f.size;
  for (FrontNode* c = nodes; c; c = c->next) {
    if (c->u < f.u_lo || c->u > f.u_hi || c->v < f.v_lo || c->v > f.v_hi) continue;
    const float area = twice_signed_area(n1->u, n1->v, n2->u, n2->v, c->u, c->v);
    if (sing.on == 0 && area <= -1e-5f &&
        ((n1->loop == 0 && n2->loop == 0) || ((n1->loop == 0 || n2->loop == 0) && c->loop == 0)))
      continue;
    if (c->node < 1 || c->node > NODE_SLOTS) continue;
    const float* x = xyz[c->node];
    if (std::fabs(x[0] - f.m[0]) > reach || std::fabs(x[1] - f.m[1]) > reach || std::fabs(x[2] - f.m[2]) > reach)
      continue;
    float da = 0, db = 0;
    DIST3D(f.a, x, da);
    if (da > reach || da < 1e-4f) continue;
    DIST3D(f.b, x, db);
    if (db > reach || db < 1e-4f) continue;
    if (f.normal_unreliable == 0 ? !is_front_node_on_left(xyz, f.n, f.e, f.a, c) : !(area >= 1e-6f)) continue;
    const int fold = c->node == sing.node ? 0 : fold_flag(s, net, w, bin, f, c->u, c->v);
    if (check_intersection_with_front_node(s, net, w, bin, h, root, n1, n2, f.a, f.m, f.b, c, sing.on, sing.side,
                                           sing.node, fold, grid.u, grid.v, grid.nu, grid.nv) != 0)
      continue;
    NodePtr* r = creat_node_ptr(c, std::max(da, db));
    if (r) push_node_ptr(result, r);
  }
}

namespace {

void eval(const int& s, float u, float v, float* xyz) {
  const int mode = 1, colour = -1;
  xyz[0] = xyz[1] = xyz[2] = 0;
  SURFPTSUV(s, mode, u, v, colour, xyz);
}

// Deviation of the samples sample(t, out) from the line through p1, p3.
template <class Sample>
int chord_deviation(const float* p1, const float* p3, float& deviation, float& ratio, Sample sample) {
  deviation = ratio = 0;
  float dir[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
  int status = 0;
  float len = 0;
  UNITVEC(dir, status, len);
  if (status != 1) return -1;
  for (float t : {0.25f, 0.5f, 0.75f}) {
    float q[3];
    sample(t, q);
    const float d[3] = {q[0] - p1[0], q[1] - p1[1], q[2] - p1[2]};
    const float along = DOTPROD(d, dir);
    const float r[3] = {d[0] - along * dir[0], d[1] - along * dir[1], d[2] - along * dir[2]};
    const float h = std::sqrt(DOTPROD(r, r));
    deviation = std::max(deviation, h);
    if (len > 0) ratio = std::max(ratio, h / len);
  }
  return 1;
}

}  // namespace

int calc_chord_deviation_uv(const int& s, float u1, float v1, float u3, float v3, const float* p1,
                            const float* p3, float& deviation, float& ratio) {
  return chord_deviation(p1, p3, deviation, ratio,
                         [&](float t, float* q) { eval(s, u1 + (u3 - u1) * t, v1 + (v3 - v1) * t, q); });
}

int calc_chord_deviation_3d(const int& s, const float* p1, const float* p3, float& deviation,
                            float& ratio) {
  return chord_deviation(p1, p3, deviation, ratio, [&](float t, float* q) {
    const float c[3] = {p1[0] + t * (p3[0] - p1[0]), p1[1] + t * (p3[1] - p1[1]), p1[2] + t * (p3[2] - p1[2])};
    float u = CURSURF.umin, v = CURSURF.vmin;
    SURFCLOSEPT(s, c, u, v);
    eval(s, u, v, q);
  });
}

int calc_chord_deviation_proj(const int& s, SurfNet net, SurfWeights w, BinTable bin, float u1,
                              float v1, float u3, float v3, const float* p1, const float* p3,
                              float& deviation, float& ratio) {
  return chord_deviation(p1, p3, deviation, ratio, [&](float t, float* q) {
    const float c[3] = {p1[0] + t * (p3[0] - p1[0]), p1[1] + t * (p3[1] - p1[1]), p1[2] + t * (p3[2] - p1[2])};
    const double u0 = u1 + (u3 - u1) * t, v0 = v1 + (v3 - v1) * t;
    float start[3], pu = 0, pv = 0;
    int status = 0;
    eval(s, float(u0), float(v0), start);
    project_pt_to_surf(s, net, w, bin, c, u0, v0, start, q, pu, pv, status);
  });
}

void get_apex_chord_deviation(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                              const float* p1, const float* p2, const float* p3, double u1,
                              double v1, double u2, double v2, double u3, double v3,
                              int point_singularity, float& abs_error, float& ratio,
                              float& abs_error1, float& abs_error2) {
  abs_error = ratio = abs_error1 = abs_error2 = 0;
  auto spoke = [&](const float* from, double fu, double fv, float& dev) {
    float r = 0;
    dev = 0;
    int ok;
    if (point_singularity != 0)
      ok = calc_chord_deviation_3d(s, from, p3, dev, r);
    else if (use_projected_chord == 1)
      ok = calc_chord_deviation_proj(s, net, w, bin, float(fu), float(fv), float(u3), float(v3), from, p3, dev, r);
    else
      ok = calc_chord_deviation_uv(s, float(fu), float(fv), float(u3), float(v3), from, p3, dev, r);
    if (ok == 1) {
      abs_error = std::max(abs_error, dev);
      ratio = std::max(ratio, r);
    }
    return ok == 1;
  };
  float d1 = 0, d2 = 0, d3 = 0;
  if (spoke(p1, u1, v1, d1)) abs_error1 = d1;
  const double mu = (u1 + u2) / 2, mv = (v1 + v2) / 2;
  float mid[3];
  double su = mu, sv = mv;
  if (point_singularity != 0) {
    for (int k = 0; k < 3; ++k) mid[k] = (p1[k] + p2[k]) / 2;
  } else if (use_projected_chord == 1) {
    const float chord_mid[3] = {(p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2, (p1[2] + p2[2]) / 2};
    float start[3], pu = 0, pv = 0;
    int status = 0;
    eval(s, float(mu), float(mv), start);
    project_pt_to_surf(s, net, w, bin, chord_mid, mu, mv, start, mid, pu, pv, status);
    su = pu, sv = pv;
  } else {
    eval(s, float(mu), float(mv), mid);
  }
  spoke(mid, su, sv, d2);
  if (spoke(p2, u2, v2, d3)) abs_error2 = d3;
}
