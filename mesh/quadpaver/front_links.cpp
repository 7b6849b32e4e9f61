#include "mesh/quadpaver/front_links.h"

#include <cmath>
#include <new>

#include "geometry/bdy_records.h"
#include "geometry/nurbs_eval.h"

void project_to_tangent_plane(const float* N, float* v) {
  const float d = v[0] * N[0] + v[1] * N[1] + v[2] * N[2];
  if (std::fabs(d) < 1e-7f) return;
  for (int k = 0; k < 3; ++k) v[k] -= d * N[k];
}

void calc_link_cos_turn(const float* N, const float* p, const float* t, float tol, float& cos, int& turn) {
  cos = p[0] * t[0] + p[1] * t[1] + p[2] * t[2];
  float c[3] = {t[1] * p[2] - t[2] * p[1], t[2] * p[0] - t[0] * p[2], t[0] * p[1] - t[1] * p[0]};
  float len = 0;
  int flag = 0;
  normalize_3d_vector(c, len, flag, tol);
  turn = 0;
  if (flag != 1) return;
  const float e = c[0] * N[0] + c[1] * N[1] + c[2] * N[2];
  if (std::fabs(e) < 1e-4f) return;
  turn = e > 0 ? 1 : -1;
}

void calc_link_type(float cos, int turn, int& type) {
  const double c = cos;
  type = 0;
  if (turn != 1) return;
  if (c >= 0.866025) type = 4;
  else if (c >= 0.5) type = 3;
  else if (c >= -0.258819) type = 2;
  else if (c >= -0.707169) type = 1;
}

void calc_link_class(float cos, int turn, int& cls) {
  const double c = cos;
  if (turn == 1) cls = c >= 0.707169 ? 0 : c >= -0.258819 ? 1 : c >= -0.906308 ? 2 : 3;
  else if (turn == -1) cls = c <= -0.5 ? 3 : c <= 0.707169 ? 4 : 5;
  else cls = c > 0 ? 0 : 3;
}

void calc_segment_kind(int ts, int te, int& kind) {
  if (ts == 4 || te == 4) kind = -2;
  else if (ts == 3 || te == 3) kind = -1;
  else if (ts == 2 && te == 2) kind = 0;
  else if ((ts == 2 && te == 1) || (ts == 1 && te == 2)) kind = 1;
  else if (ts == 1 && te == 1) kind = 2;
  else if ((ts == 2 && te == 0) || (ts == 0 && te == 2)) kind = 3;
  else if ((ts == 1 && te == 0) || (ts == 0 && te == 1)) kind = 4;
  else if (ts == 0 && te == 0) kind = 5;
  else kind = 6;
}

FrontLink* create_front_link(ElemNode* prev, ElemNode* next, float cos, int turn, int cls, int type) {
  auto* l = new (std::nothrow) FrontLink;
  if (!l) return nullptr;
  l->prev = prev, l->next = next, l->cos = cos, l->turn = turn, l->cls = cls, l->type = type;
  return l;
}

void push_front_link(FrontLink*& list, FrontLink* link) {
  link->link = list;
  list = link;
}

void remove_front_link(FrontLink*& list, FrontLink* link) {
  for (FrontLink** p = &list; *p; p = &(*p)->link)
    if (*p == link) {
      *p = link->link;
      delete link;
      return;
    }
}

int remove_front_link_by_nodes(FrontLink*& list, const ElemNode* prev, const ElemNode* next) {
  for (FrontLink** p = &list; *p; p = &(*p)->link)
    if ((*p)->prev == prev && (*p)->next == next) {
      FrontLink* l = *p;
      *p = l->link;
      delete l;
      return 1;
    }
  return 0;
}

void calc_normal_toward(const PaveSurface& ps, double ua, double va, double ub, double vb, float* normal,
                        int& status) {
  for (int i = 1; i <= 10; ++i) {
    const double u = i < 10 ? ua + (ub - ua) * 0.1 * i : ub;
    const double v = i < 10 ? va + (vb - va) * 0.1 * i : vb;
    int err = 0;
    calc_nurbs_surface_normal(ps.surface, ps.net, ps.weights, ps.bin, u, v, normal, err, 0.002);
    if (err == 0) {
      status = 0;
      return;
    }
  }
  status = 1;
}

void calc_local_plane_coords(const float* P, const float* D1, const float* D2, const float* N, const float* Q,
                             float& x, float& y) {
  float r[3] = {Q[0] - P[0], Q[1] - P[1], Q[2] - P[2]};
  const float d = r[0] * N[0] + r[1] * N[1] + r[2] * N[2];
  if (std::fabs(d) > 1e-8f)
    for (int k = 0; k < 3; ++k) r[k] -= d * N[k];
  x = r[0] * D1[0] + r[1] * D1[1] + r[2] * D1[2];
  y = r[0] * D2[0] + r[1] * D2[1] + r[2] * D2[2];
}

void normalize_2d_vector(float& x, float& y) {
  const float s = x * x + y * y;
  if (s < 1e-8f) return;
  const float l = std::sqrt(s);
  x /= l, y /= l;
}

int angle_not_beyond(float a, float b, float c, float d) {
  if (b >= 0) return d >= -1e-5f && c > a - 1e-5f ? 1 : 0;
  return d > 1e-5f || c < a + 1e-5f ? 1 : 0;
}

ElemRef* create_elem_ref(ElemRec* elem) {
  auto* r = new (std::nothrow) ElemRef;
  if (r) r->elem = elem;
  return r;
}

void push_elem_ref(ElemRef*& list, ElemRef* ref) {
  ref->next = list;
  list = ref;
}

void remove_elem_ref(ElemRef*& list, const ElemRec* elem) {
  for (ElemRef** p = &list; *p; p = &(*p)->next)
    if ((*p)->elem == elem) {
      ElemRef* r = *p;
      *p = r->next;
      delete r;
      return;
    }
}

void free_elem_refs(ElemRef*& list) {
  while (list) {
    ElemRef* r = list;
    list = r->next;
    delete r;
  }
}
