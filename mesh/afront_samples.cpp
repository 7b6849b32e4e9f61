#include "mesh/afront_samples.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "geometry/surface_points.h"
#include "mesh/trim_queries.h"
#include "model/kernel_utils.h"

namespace {

constexpr float kSame = 1e-5f;

void eval_point(const int& s, float u, float v, float* xyz) {
  const int mode = 1, colour = -1;
  xyz[0] = xyz[1] = xyz[2] = 0;
  SURFPTSUV(s, mode, u, v, colour, xyz);
}

// The first point that does not precede (u, v), and its predecessor.
DataPoint* find_slot(DataPoint* head, float u, float v, DataPoint*& prev) {
  prev = nullptr;
  for (DataPoint* p = head; p; prev = p, p = p->next)
    if (p->u > u + kSame || (p->u >= u - kSame && p->v >= v - kSame)) return p;
  return nullptr;
}

bool coincide(const DataPoint* p, float u, float v) {
  return std::fabs(p->u - u) <= kSame && std::fabs(p->v - v) <= kSame;
}

void link_before(DataPoint** head, DataPoint* prev, DataPoint* at, DataPoint* rec) {
  rec->next = at;
  if (prev)
    prev->next = rec;
  else
    *head = rec;
}

}  // namespace

void init_data_point_list(DataPoint** head) { *head = nullptr; }

int is_in_data_point_list(DataPoint* head, double u, double v) {
  for (DataPoint* p = head; p; p = p->next)
    if (std::fabs(u - p->u) < 1e-4 && std::fabs(v - p->v) < 1e-4) return 1;
  return 0;
}

void free_data_point_list(DataPoint** head) {
  while (*head) {
    DataPoint* next = (*head)->next;
    delete *head;
    *head = next;
  }
}

DataPoint* creat_data_point(double u, double v, const float* xyz) {
  DataPoint* p = new (std::nothrow) DataPoint{float(u), float(v), xyz[0], xyz[1], xyz[2], nullptr};
  if (!p) std::printf("creat_data_point: not enough menory\n");
  return p;
}

DataPoint* insert_into_sorted_data_point_list(const int& s, DataPoint** head, double u, double v) {
  const float fu = float(u), fv = float(v);
  DataPoint* prev;
  DataPoint* at = find_slot(*head, fu, fv, prev);
  if (at && coincide(at, fu, fv)) return at;
  float xyz[3];
  eval_point(s, fu, fv, xyz);
  DataPoint* rec = creat_data_point(fu, fv, xyz);
  if (!rec) {
    std::printf("insert_into_sorted_data_point_list: no enough memory\n");
    return nullptr;
  }
  link_before(head, prev, at, rec);
  return rec;
}

int insert_pt_into_sorted_data_point_list(DataPoint** head, double u, double v, const float* xyz) {
  DataPoint* prev = nullptr;
  DataPoint* at = nullptr;
  for (DataPoint* p = *head; p; prev = p, p = p->next)
    if (p->u > u + kSame || (p->u >= u - kSame && p->v >= v - kSame)) {
      at = p;
      break;
    }
  if (at && std::fabs(at->u - u) <= kSame && std::fabs(at->v - v) <= kSame) return 1;
  DataPoint* rec = creat_data_point(u, v, xyz);
  if (!rec) {
    std::printf("insert_into_sorted_data_point_list: no enough memory\n");
    return 0;
  }
  link_before(head, prev, at, rec);
  return 1;
}

DataPoint* search_previous_point(DataPoint* head, double u, double v) {
  if (!head) {
    std::printf("search_previous_point: The point list is empty!\n");
    return nullptr;
  }
  for (DataPoint* p = head; p->next; p = p->next)
    if (std::fabs(p->next->u - u) < 1e-4 && std::fabs(p->next->v - v) < 1e-4) return p;
  return nullptr;
}

void delete_from_data_point_list(DataPoint** head, DataPoint* point) {
  if (!*head) {
    std::printf("delete_from_data_point_list: The data point list is empty!\n");
    return;
  }
  if (point == *head) {
    *head = point->next;
    delete point;
    return;
  }
  DataPoint* found = nullptr;
  for (DataPoint* p = *head; p; p = p->next)
    if (std::fabs(p->u - point->u) < 1e-4 && std::fabs(p->v - point->v) < 1e-4) {
      found = p;
      break;
    }
  if (!found) {
    std::printf("delete_from_data_point_list: The point is not in list!\n");
    return;
  }
  DataPoint* prev = search_previous_point(*head, found->u, found->v);
  if (!prev) {
    std::printf("delete_from_data_point_list: The node has no prev!\n");
    return;
  }
  DataPoint* gone = prev->next;
  prev->next = gone->next;
  delete gone;
}

ParameterValue* creat_parameter_value(double value) {
  ParameterValue* p = new (std::nothrow) ParameterValue{float(value), nullptr};
  if (!p) std::printf("creat_parameter_value: not enough menory\n");
  return p;
}

void init_parameter_value_list(ParameterValue** head) { *head = nullptr; }

void insert_parameter_value(ParameterValue** head, ParameterValue* rec) {
  rec->next = *head;
  *head = rec;
}

int is_in_parameter_value_list(ParameterValue* head, double value) {
  for (ParameterValue* p = head; p; p = p->next)
    if (std::fabs(p->value - value) < 1e-4) return 1;
  return 0;
}

void free_linked_list(ParameterValue*& head) {
  while (head) {
    ParameterValue* next = head->next;
    delete head;
    head = next;
  }
}

void free_parameter_value_list(ParameterValue** head) { free_linked_list(*head); }

DomainTreeNode* creat_tree_node(DataPoint* c0, DataPoint* c1, DataPoint* c2, DataPoint* c3,
                                double u1, double u2, double v1, double v2) {
  DomainTreeNode* t = new (std::nothrow) DomainTreeNode{};
  if (!t) {
    std::printf("creat_tree_node: not enough menory\n");
    return nullptr;
  }
  t->corner[0] = c0;
  t->corner[1] = c1;
  t->corner[2] = c2;
  t->corner[3] = c3;
  t->u1 = float(u1);
  t->u2 = float(u2);
  t->v1 = float(v1);
  t->v2 = float(v2);
  return t;
}

void free_domain_tree(DomainTreeNode** root) {
  DomainTreeNode* t = *root;
  if (!t) return;
  for (DomainTreeNode*& c : t->child) free_domain_tree(&c);
  for (DataPoint* p : t->made) delete p;
  delete t;
  *root = nullptr;
}

int check_edge_division(const int& s, SurfNet net, SurfWeights w, BinTable bin, const DataPoint* a,
                        const DataPoint* b, double chord_tol, double cos_limit, double max_size,
                        double min_size) {
  float dir[3] = {b->x - a->x, b->y - a->y, b->z - a->z};
  int flag = 0;
  float len = 0, tol = 1e-4f;
  UNITVECTOL(dir, flag, len, tol);
  if (flag != 1) return 0;
  if (len > 1.4 * max_size) return 1;
  if (len < 1.6 * min_size) return 0;
  float na[3], nb[3];
  int ea = 1, eb = 1;
  calc_nurbs_surface_normal(s, net, w, bin, a->u, a->v, na, ea, 0.05);
  calc_nurbs_surface_normal(s, net, w, bin, b->u, b->v, nb, eb, 0.05);
  if (ea == 0 && eb == 0 && DOTPROD(na, nb) < cos_limit) return 1;
  static const float fractions[3] = {0.5f, 0.75f, 0.25f};
  for (float f : fractions) {
    float pt[3];
    eval_point(s, a->u + (b->u - a->u) * f, a->v + (b->v - a->v) * f, pt);
    const float ap[3] = {pt[0] - a->x, pt[1] - a->y, pt[2] - a->z};
    const float along = DOTPROD(ap, dir);
    const float r[3] = {ap[0] - along * dir[0], ap[1] - along * dir[1], ap[2] - along * dir[2]};
    const float h = std::sqrt(DOTPROD(r, r));
    if ((h > 0.7f && len < 50) || (h > 1.2f && len < 100) || h > chord_tol) return 1;
  }
  return 0;
}

int get_division_direction(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                           const DomainTreeNode* cell, double chord_tol, double cos_limit,
                           double max_size, double min_size) {
  DataPoint* const* c = cell->corner;
  auto edge = [&](int i, int j) {
    return check_edge_division(s, net, w, bin, c[i], c[j], chord_tol, cos_limit, max_size,
                               min_size);
  };
  const int u1 = edge(0, 1), u2 = edge(3, 2), v1 = edge(0, 3), v2 = edge(1, 2);
  const bool across_u = u1 || u2, across_v = v1 || v2;
  return across_u && across_v ? 3 : across_u ? 1 : across_v ? 2 : 0;
}

namespace {

void note_split_value(ParameterValue** list, int& count, float value) {
  if (is_in_parameter_value_list(*list, value)) return;
  ParameterValue* rec = creat_parameter_value(value);
  if (!rec) return;
  insert_parameter_value(list, rec);
  ++count;
}

}  // namespace

void split_surf_domain(const int& s, SurfNet net, SurfWeights w, BinTable bin, DomainTreeNode* cell,
                       DataPoint** inter_points, int depth, const float& chord_tol,
                       const float& cos_limit, const float& max_size, const float& min_size,
                       const TrimLoops& trim, int trim_flag, ParameterValue** ulist,
                       ParameterValue** vlist, int& nu_count, int& nv_count, int& err) {
  if (!cell) {
    std::printf("split_surf_domain ...: input tree ptr = NULL\n");
    return;
  }
  if (depth > 500) return;
  const int d =
      get_division_direction(s, net, w, bin, cell, chord_tol, cos_limit, max_size, min_size);
  if (d == 0) return;
  const float u1 = cell->u1, u2 = cell->u2, v1 = cell->v1, v2 = cell->v2;
  const float um = (u1 + u2) / 2, vm = (v1 + v2) / 2;
  if (d != 2) note_split_value(ulist, nu_count, um);
  if (d != 1) note_split_value(vlist, nv_count, vm);

  float uv[5][2];
  int n = 0;
  if (d == 1) {
    uv[n][0] = um, uv[n++][1] = v1;
    uv[n][0] = um, uv[n++][1] = v2;
  } else if (d == 2) {
    uv[n][0] = u1, uv[n++][1] = vm;
    uv[n][0] = u2, uv[n++][1] = vm;
  } else {
    uv[n][0] = um, uv[n++][1] = v1;
    uv[n][0] = u1, uv[n++][1] = vm;
    uv[n][0] = um, uv[n++][1] = vm;
    uv[n][0] = u2, uv[n++][1] = vm;
    uv[n][0] = um, uv[n++][1] = v2;
  }
  DataPoint* p[5] = {};
  int made = 0;
  for (int k = 0; k < n; ++k) {
    const float u = uv[k][0], v = uv[k][1];
    int inside = 1;
    if (trim_flag > 0)
      is_in_trim_region(u, v, trim.u, trim.v, trim.ends, trim.nloop, trim.first, inside);
    const bool border = std::fabs(u - CURSURF.umin) < 1e-4f || std::fabs(u - CURSURF.umax) < 1e-4f ||
                        std::fabs(v - CURSURF.vmin) < 1e-4f || std::fabs(v - CURSURF.vmax) < 1e-4f;
    if ((trim_flag > 0 && inside != 1) || border) {
      float xyz[3];
      eval_point(s, u, v, xyz);
      p[k] = creat_data_point(u, v, xyz);
      if (!p[k]) {
        std::printf("split_surf_domain ...:  not enough memory!\n");
        err = 1;
        return;
      }
      cell->made[made++] = p[k];
    } else {
      p[k] = insert_into_sorted_data_point_list(s, inter_points, u, v);
      if (!p[k]) {
        err = 1;
        return;
      }
    }
  }
  DataPoint* const* c = cell->corner;
  auto make = [&](int slot, DataPoint* a, DataPoint* b, DataPoint* e, DataPoint* f, float cu1,
                  float cu2, float cv1, float cv2) {
    cell->child[slot] = creat_tree_node(a, b, e, f, cu1, cu2, cv1, cv2);
    if (!cell->child[slot]) {
      std::printf(d == 3 && slot == 1 ? "divide_domain_via_curvature: tnptr = null!\n"
                                      : "split_surf_domain: tnptr = null!\n");
      err = 1;
      return false;
    }
    return true;
  };
  bool ok = true;
  if (d == 1) {
    ok = make(0, c[0], p[0], p[1], c[3], u1, um, v1, v2) && make(1, p[0], c[1], c[2], p[1], um, u2, v1, v2);
  } else if (d == 2) {
    ok = make(2, c[0], c[1], p[1], p[0], u1, u2, v1, vm) && make(3, p[0], p[1], c[2], c[3], u1, u2, vm, v2);
  } else {
    ok = make(0, c[0], p[0], p[2], p[1], u1, um, v1, vm) && make(1, p[0], c[1], p[3], p[2], um, u2, v1, vm) &&
         make(2, p[2], p[3], c[2], p[4], um, u2, vm, v2) && make(3, p[1], p[2], p[4], c[3], u1, um, vm, v2);
  }
  if (!ok) return;
  for (DomainTreeNode* child : cell->child) {
    if (!child) continue;
    split_surf_domain(s, net, w, bin, child, inter_points, depth + 1, chord_tol, cos_limit, max_size,
                      min_size, trim, trim_flag, ulist, vlist, nu_count, nv_count, err);
    if (err) return;
  }
}

namespace {

void widen(float value, float& hi, float& lo) {
  if (value > hi) hi = value;
  if (value < lo) lo = value;
}

float corner_distance(const DataPoint* a, const DataPoint* b) {
  const float pa[3] = {a->x, a->y, a->z}, pb[3] = {b->x, b->y, b->z};
  float d = 0;
  DIST3D(pa, pb, d);
  return d;
}

void measure(const DomainTreeNode* t, float& max_uedge, float& min_uedge, float& max_vedge,
             float& min_vedge, float& max_uext, float& min_uext, float& max_vext, float& min_vext) {
  bool leaf = true;
  for (const DomainTreeNode* c : t->child)
    if (c) {
      leaf = false;
      measure(c, max_uedge, min_uedge, max_vedge, min_vedge, max_uext, min_uext, max_vext, min_vext);
    }
  if (!leaf) return;
  for (int k = 0; k < 4; ++k) {
    const DataPoint* a = t->corner[k];
    const DataPoint* b = t->corner[(k + 1) % 4];
    if (!a || !b) continue;
    if (k % 2 == 0)
      widen(corner_distance(a, b), max_uedge, min_uedge);
    else
      widen(corner_distance(a, b), max_vedge, min_vedge);
    widen(t->u2 - t->u1, max_uext, min_uext);
    widen(t->v2 - t->v1, max_vext, min_vext);
  }
}

}  // namespace

void get_max_and_min_distance(const DomainTreeNode* tree, float& max_uedge, float& min_uedge,
                              float& max_vedge, float& min_vedge, float& max_uext,
                              float& min_uext, float& max_vext, float& min_vext) {
  if (!tree) {
    std::printf("get_max_and_min_distance ... : input tree ptr = NULL\n");
    return;
  }
  measure(tree, max_uedge, min_uedge, max_vedge, min_vedge, max_uext, min_uext, max_vext, min_vext);
}

namespace {

// Arc-length fractions s[0..n] of the line at the parameters t (as
// fractions of lo..hi; the other parameter fixed at at); false when the
// line has no length.
bool arc_fractions(const int& s, bool along_u, float lo, float hi, float at, const float* t, int n,
                   float* frac) {
  float prev[3], pt[3];
  auto eval = [&](float x, float* out) {
    if (along_u)
      eval_point(s, x, at, out);
    else
      eval_point(s, at, x, out);
  };
  eval(lo, prev);
  frac[0] = 0;
  for (int i = 1; i <= n; ++i) {
    eval(i == n ? hi : lo + (hi - lo) * t[i], pt);
    float d = 0;
    DIST3D(prev, pt, d);
    frac[i] = frac[i - 1] + d;
    for (int k = 0; k < 3; ++k) prev[k] = pt[k];
  }
  const float total = frac[n];
  if (!(total > 0)) return false;
  for (int i = 0; i < n; ++i) frac[i] /= total;
  frac[n] = 1;
  return true;
}

void equal_arc_fractions(const int& s, bool along_u, float lo, float hi, float at, int n, float* t,
                         float* target, float* frac) {
  for (int i = 0; i <= n; ++i) t[i] = target[i] = float(i) / float(n);
  t[0] = target[0] = 0;
  t[n] = target[n] = 1;
  if (n == 1) return;
  if (!arc_fractions(s, along_u, lo, hi, at, t, n, frac)) return;
  for (int pass = 0; pass < 2500; ++pass) {
    bool done = true;
    for (int i = 1; i < n; ++i)
      if (std::fabs(target[i] - frac[i]) > 1e-4f) done = false;
    if (done) break;
    for (int i = 1; i < n; ++i) {
      const float d = target[i] - frac[i];
      if (d >= 0)
        t[i] = t[i] + (t[i + 1] - t[i]) * d;
      else
        t[i] = t[i] + (t[i] - t[i - 1]) * d;
    }
    if (!arc_fractions(s, along_u, lo, hi, at, t, n, frac)) {
      for (int i = 0; i <= n; ++i) t[i] = target[i];
      break;
    }
  }
}

bool params_both(const int& s, float u0, float u1, float v0, float v1, int nu, float v_line, int nv,
                 float u_line, float* uvals, float* vvals) {
  if (nu < 1 || nv < 1) return false;
  std::vector<float> target, frac;
  try {
    target.resize(size_t(std::max(nu, nv)) + 1);
    frac.resize(target.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  equal_arc_fractions(s, true, u0, u1, v_line, nu, uvals, target.data(), frac.data());
  equal_arc_fractions(s, false, v0, v1, u_line, nv, vvals, target.data(), frac.data());
  return true;
}

}  // namespace

void get_surface_param(const int& s, double u0, double u1, double v0, double v1, int nu,
                       double v_line, int nv, double u_line, float** u_values, float** v_values,
                       int& err) {
  err = 1;
  *u_values = *v_values = nullptr;
  if (nu < 1 || nv < 1) return;
  float* uv = new (std::nothrow) float[size_t(nu) + 1];
  float* vv = uv ? new (std::nothrow) float[size_t(nv) + 1] : nullptr;
  if (!uv || !vv || !params_both(s, float(u0), float(u1), float(v0), float(v1), nu, float(v_line),
                                 nv, float(u_line), uv, vv)) {
    std::printf("get_surface_param ... : no enough memory%d\n", !uv ? 1 : 2);
    delete[] uv;
    delete[] vv;
    return;
  }
  *u_values = uv;
  *v_values = vv;
  err = 0;
}

void get_2d_surf_parms(const int& s, const float& u0, const float& u1, const float& v0,
                       const float& v1, const int& nu, const float& v_line, const int& nv,
                       const float& u_line, float* u_values, float* v_values, int& err) {
  err = params_both(s, u0, u1, v0, v1, nu, v_line, nv, u_line, u_values, v_values) ? 0 : 1;
  if (err) std::printf("get_2d_surf_parms ... : no enough memory1\n");
}
