#include "mesh/afront_crossing.h"

#include <algorithm>
#include <cstdio>

#include "mesh/afront_frame.h"
#include "mesh/afront_predicates.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

const float* node_point(int n) {
  static const float none[3] = {0, 0, 0};
  return n >= 1 && n <= NODE_SLOTS ? NODXYZ[n] : none;
}

struct UV {
  float u, v;
};

struct Candidate {
  UV uv;
  float xyz[3];
  int node;  // model node, 0 for a sample point
  int loop;
  bool is_node;
};

void bracket(const float* g, int n, double lo, double hi, float& out_lo, float& out_hi) {
  if (n == 2) {
    out_lo = g[0];
    out_hi = g[1];
    return;
  }
  int i = 0;
  while (i < n && !(g[i] > lo - 1e-4)) ++i;
  if (i == 0) {
    out_lo = g[0];
    i = 1;
  } else {
    out_lo = g[i - 1];
  }
  int j = i;
  while (j < n && !(g[j] > hi + 1e-4)) ++j;
  out_hi = g[std::min(j, n - 1)];
}

bool ranges_meet(float a1, float a2, float b1, float b2, float margin) {
  return std::min(a1, a2) - margin <= std::max(b1, b2) && std::min(b1, b2) - margin <= std::max(a1, a2);
}

// Edge P->R against segment Q1->Q2 with a box margin and tolerances.
bool edge_crosses(UV p, UV r, UV q1, UV q2, float margin, double tol_f, double tol_end, double tol_t) {
  if (!ranges_meet(p.u, r.u, q1.u, q2.u, margin) || !ranges_meet(p.v, r.v, q1.v, q2.v, margin)) return false;
  return check_seg_intersection(r.u - p.u, r.v - p.v, q1.u - q2.u, q1.v - q2.v, p.u, p.v, r.u, r.v, q1.u, q1.v,
                                q2.u, q2.v, 0, tol_f, tol_end, tol_t) == 1;
}

void free_parameter(UV& to, UV from, int side) {
  if (side % 2 == 1)
    to.u = from.u;
  else
    to.v = from.v;
}

bool unit(float* v) {
  int flag = 0;
  float len = 0, tol = 0.0005f;
  UNITVECTOL(v, flag, len, tol);
  return flag == 1;
}

struct Plane {
  float e1[3], e2[3], n[3], m[3];
  UV image(const float* y) const {
    float p[3] = {y[0], y[1], y[2]};
    project_pt_onto_plane(m, n, p);
    UV out;
    project_pt_to_plane_frame(p, e1, e2, m, out.u, out.v);
    return out;
  }
};

int front_crossing(const int& s, SurfNet net, SurfWeights w, BinTable bin, const hep_front& h,
                   FrontSegmentTreeNode* root, const FrontNode* n1, const FrontNode* n2, const float* a,
                   const float* m, const float* b, const Candidate& x, int sing_switch, int sing_side,
                   int sing_node, int fold, const float* ugrid, const float* vgrid, int nu, int nv) {
  if (hep_front_is_empty(h)) {
    std::printf("check_intersection_with ... %d: hep_front is empty!\n", x.is_node ? 1 : 2);
    return x.is_node ? 0 : 1;
  }
  const UV p1{n1->u, n1->v}, p2{n2->u, n2->v};
  const bool any_loop = n1->loop != 0 || n2->loop != 0 || (x.is_node && x.loop != 0);
  if (!(any_loop && fold == 0) && twice_signed_area(p1.u, p1.v, p2.u, p2.v, x.uv.u, x.uv.v) <= -1e-6f) return 1;

  // Parameters, the pole taking the free parameter of its partner.
  UV u1 = p1, u2 = p2, xa = x.uv, xb = x.uv;
  if (sing_switch == 1) {
    if (n1->node == sing_node) free_parameter(u1, x.uv, sing_side);
    if (n2->node == sing_node) free_parameter(u2, x.uv, sing_side);
    if (x.is_node && x.node == sing_node) {
      free_parameter(xa, p1, sing_side);
      free_parameter(xb, p2, sing_side);
    }
  }
  float box[4] = {std::min({u1.u, u2.u, xa.u, xb.u}), std::max({u1.u, u2.u, xa.u, xb.u}),
                  std::min({u1.v, u2.v, xa.v, xb.v}), std::max({u1.v, u2.v, xa.v, xb.v})};

  Plane plane{};
  bool has_plane = false;
  if (fold == 0) {
    for (int k = 0; k < 3; ++k) plane.m[k] = m[k], plane.e1[k] = b[k] - m[k];
    float d[3] = {x.xyz[0] - m[0], x.xyz[1] - m[1], x.xyz[2] - m[2]};
    if (unit(plane.e1)) {
      const float along = DOTPROD(d, plane.e1);
      for (int k = 0; k < 3; ++k) plane.e2[k] = d[k] - along * plane.e1[k];
      if (unit(plane.e2)) {
        CROSSPROD(plane.e1, plane.e2, plane.n);
        has_plane = unit(plane.n);
      }
    }
  }
  UV ap{}, xp{}, bp{};
  if (has_plane) ap = plane.image(a), xp = plane.image(x.xyz), bp = plane.image(b);

  float q[4];
  int flag = 0;
  get_grid_box(ugrid, vgrid, nu, nv, box[0], box[1], box[2], box[3], q, flag);
  if (flag != 0)
    for (int k = 0; k < 4; ++k) q[k] = box[k];
  IntNumber* list = nullptr;
  search_front_segments_in_box(root, &list, q[0] - 0.001f, q[2] - 0.001f, q[1] + 0.001f, q[3] + 0.001f);
  const double tol_f = x.is_node ? 8e-7 : 1e-6;
  int result = 0;
  for (IntNumber* id = list; id && !result; id = id->next) {
    if (id->value < 1 || id->value > h.count) continue;
    const FrontSegment& seg = h.seg[id->value];
    const FrontNode* q1n = seg.node1;
    const FrontNode* q2n = seg.node2;
    if (x.is_node) {
      auto joins = [&](int p, int r) {
        return (q1n->node == p && q2n->node == r) || (q1n->node == r && q2n->node == p);
      };
      if (joins(n1->node, x.node) || joins(x.node, n2->node)) continue;
    }
    UV q1{q1n->u, q1n->v}, q2{q2n->u, q2n->v};
    if (sing_switch == 1) {
      if (q1n->node == sing_node) free_parameter(q1, q2, sing_side);
      if (q2n->node == sing_node) free_parameter(q2, q1, sing_side);
    }
    const bool q_loop0 = q1n->loop == 0 || q2n->loop == 0;
    const bool seg_loop = q1n->loop != 0 || q2n->loop != 0 || any_loop;
    bool use_plane = false;
    if (has_plane && seg_loop) {
      float nm[3];
      int err = 0;
      calc_nurbs_surface_normal(s, net, w, bin, (q1.u + q2.u) / 2, (q1.v + q2.v) / 2, nm, err, 0.002);
      use_plane = err != 0 || DOTPROD(nm, plane.n) > 0.3f;
    }
    auto param_edge = [&](UV p, UV r) { return edge_crosses(p, r, q1, q2, 0.001f, tol_f, 1e-5, 1e-5); };
    if (use_plane) {
      const UV q1p = plane.image(node_point(q1n->node)), q2p = plane.image(node_point(q2n->node));
      auto plane_edge = [&](UV p, UV r) { return edge_crosses(p, r, q1p, q2p, 0.005f, 1e-4, 0.001, 0.0005); };
      const bool first_inner = n1->loop == 0 || (x.is_node && x.loop == 0);
      const bool second_inner = (x.is_node && x.loop == 0) || n2->loop == 0;
      const bool base_inner = n1->loop == 0 || n2->loop == 0;
      if ((first_inner && q_loop0 && param_edge(u1, xa)) || plane_edge(ap, xp) ||
          (second_inner && q_loop0 && param_edge(xb, u2)) || plane_edge(xp, bp) ||
          (base_inner && q_loop0 && param_edge(u1, u2)) || plane_edge(ap, bp) ||
          is_pt_in_triangle(q1p.u, q1p.v, ap.u, ap.v, bp.u, bp.v, xp.u, xp.v) ||
          is_pt_in_triangle(q2p.u, q2p.v, ap.u, ap.v, bp.u, bp.v, xp.u, xp.v))
        result = 1;
      continue;
    }
    if (!ranges_meet(q1.u, q2.u, box[0], box[1], 0.001f) || !ranges_meet(q1.v, q2.v, box[2], box[3], 0.001f))
      continue;
    if (param_edge(u1, xa) || param_edge(xb, u2) || param_edge(u1, u2) ||
        is_pt_in_triangle(q1.u, q1.v, u1.u, u1.v, u2.u, u2.v, xa.u, xa.v) ||
        is_pt_in_triangle(q2.u, q2.v, u1.u, u1.v, u2.u, u2.v, xa.u, xa.v))
      result = 1;
  }
  free_linked_list(list);
  return result;
}

}  // namespace

void get_grid_box(const float* ugrid, const float* vgrid, int nu, int nv, double umin,
                  double umax, double vmin, double vmax, float* box, int& flag) {
  if (nu < 2 || nv < 2) {
    flag = 1;
    return;
  }
  flag = 0;
  bracket(ugrid, nu, umin, umax, box[0], box[1]);
  bracket(vgrid, nv, vmin, vmax, box[2], box[3]);
}

int check_intersection_with_front_pt(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                                     const hep_front& h, FrontSegmentTreeNode* root,
                                     const FrontNode* n1, const FrontNode* n2, const float* a,
                                     const float* m, const float* b, const DataPoint* x,
                                     int sing_switch, int sing_side, int sing_node, int fold,
                                     const float* ugrid, const float* vgrid, int nu, int nv) {
  const Candidate c{{x->u, x->v}, {x->x, x->y, x->z}, 0, 0, false};
  return front_crossing(s, net, w, bin, h, root, n1, n2, a, m, b, c, sing_switch, sing_side, sing_node, fold,
                        ugrid, vgrid, nu, nv);
}

int check_intersection_with_front_node(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                                       const hep_front& h, FrontSegmentTreeNode* root,
                                       const FrontNode* n1, const FrontNode* n2, const float* a,
                                       const float* m, const float* b, const FrontNode* x,
                                       int sing_switch, int sing_side, int sing_node, int fold,
                                       const float* ugrid, const float* vgrid, int nu, int nv) {
  const float* p = node_point(x->node);
  const Candidate c{{x->u, x->v}, {p[0], p[1], p[2]}, x->node, x->loop, true};
  return front_crossing(s, net, w, bin, h, root, n1, n2, a, m, b, c, sing_switch, sing_side, sing_node, fold,
                        ugrid, vgrid, nu, nv);
}
