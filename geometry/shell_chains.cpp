#include "geometry/shell_chains.h"

#include <cmath>
#include <cstdlib>

#include "dieface/addendum_base.h"
#include "dieface/standins_frame.h"
#include "geometry/geometry_base.h"
#include "geometry/point_utils.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

bool is_shell(int e, int* nn) {
  if (e < 1 || e > ELEM_SLOTS) return false;
  *nn = ELNNODE(ELCODE[e]);
  return ELTYPE(ELCODE[e]) == ELT_SHELL && (*nn == 3 || *nn == 4);
}

float seg_len(const int* chain, int j) { return calc_pt_distance(NODXYZ[chain[j - 1]], NODXYZ[chain[j]]); }

double chain_len(int n, const int* chain) {
  double l = 0.0;
  for (int j = 1; j < n; ++j) l += seg_len(chain, j);
  return l;
}

// The two plane coordinates of p.
void plane_xy(int plane, const float* p, float& x, float& y) {
  x = p[plane % 3];
  y = p[(plane + 1) % 3];
}

}  // namespace

int calc_shell_normal(int elem, float* out) {
  int nn = 0;
  if (!is_shell(elem, &nn)) {
    out[0] = out[1] = 0.0f;
    out[2] = 1.0f;
    return -1;
  }
  const int* n = &ELEMREC[elem][2];
  float a[3], b[3];
  for (int c = 0; c < 3; ++c) {
    if (nn == 3) {
      a[c] = NODXYZ[n[1]][c] - NODXYZ[n[0]][c];
      b[c] = NODXYZ[n[2]][c] - NODXYZ[n[1]][c];
    } else {
      a[c] = NODXYZ[n[2]][c] - NODXYZ[n[0]][c];
      b[c] = NODXYZ[n[3]][c] - NODXYZ[n[1]][c];
    }
  }
  int status = 0;
  float len = 0.0f;
  UNITVEC(a, status, len);
  UNITVEC(b, status, len);
  CROSSPROD(a, b, out);
  return 1;
}

void flip_shell_elem(int elem) {
  int nn = 0;
  if (!is_shell(elem, &nn)) return;
  int* n = &ELEMREC[elem][2];
  const int t = n[1];
  n[1] = n[nn - 1];
  n[nn - 1] = t;
}

void orient_shells_like(int ref, const DynArray* elems) {
  const int count = get_dyn_array_count(elems);
  if (ref < 1 || count < 1) return;
  float rn[3];
  calc_shell_normal(ref, rn);
  if (std::fabs(rn[2]) < 1e-6f) return;
  for (int i = 0; i < count; ++i) {
    const int e = get_dyn_array_int(elems, i);
    float n[3];
    if (calc_shell_normal(e, n) == 1 && n[2] * rn[2] < 0.0f) flip_shell_elem(e);
  }
}

int is_degenerate_face(const int* nodes, int count) {
  for (int i = 0; i < count; ++i) {
    if (nodes[i] <= 0 || nodes[i] > NODE_SLOTS) return 1;
    for (int j = i + 1; j < count; ++j) {
      if (nodes[i] == nodes[j]) return 1;
      if (nodes[j] > 0 && nodes[j] <= NODE_SLOTS && calc_pt_distance(NODXYZ[nodes[i]], NODXYZ[nodes[j]]) < 0.01f)
        return 1;
    }
  }
  double area = 0.0;
  double p0[3];
  for (int c = 0; c < 3; ++c) p0[c] = NODXYZ[nodes[0]][c];
  for (int j = 1; j + 1 < count; ++j) {
    double p1[3], p2[3];
    for (int c = 0; c < 3; ++c) p1[c] = NODXYZ[nodes[j]][c], p2[c] = NODXYZ[nodes[j + 1]][c];
    area += calc_triangle_area(p0, p1, p2);
  }
  return std::fabs(area) <= 1e-5 ? 1 : -1;
}

int delete_degenerate_elems(int first, int last) {
  for (int e = first < 1 ? 1 : first; e <= last && e <= ELEM_SLOTS; ++e) {
    const int type = ELTYPE(ELCODE[e]), nn = ELNNODE(ELCODE[e]);
    if (type == ELT_SHELL && nn != 3 && nn != 4) continue;
    if (nn < 1 || nn > 8) continue;
    if (is_degenerate_face(&ELEMREC[e][2], nn) != 1) continue;
    ELEMREC[e][0] = ELEMREC[e][1] = 0;
    SETELCODE(ELCODE[e], 0, 0, 0, 0, 0, 0);
  }
  return 1;
}

float calc_chain_fraction(int n, const int* chain, int k) {
  if (k < 1) return 0.0f;
  if (k >= n - 1) return 1.0f;
  return float(calc_chain_fraction_d(n, chain, k));
}

double calc_chain_fraction_d(int n, const int* chain, int k) {
  if (k >= n - 1) return 1.0;
  if (k <= 0) return 0.0;
  const double total = chain_len(n, chain);
  double part = 0.0;
  for (int j = 1; j <= k; ++j) part += seg_len(chain, j);
  return total > 0.0 ? part / total : 0.0;
}

int find_chain_pt_at_fraction(int n, const int* chain, float t, float* out) {
  for (int c = 0; c < 3; ++c) out[c] = NODXYZ[chain[0]][c];
  const double L = chain_len(n, chain);
  if (n < 2 || !(L > 0.0) || t < 0.0f) return chain[0];
  double acc = 0.0;
  for (int j = 1; j < n; ++j) {
    const double s = seg_len(chain, j);
    acc += s;
    if (t < acc / L) {
      const double f = s > 0.0 ? 1.0 - ((acc / L) - t) * L / s : 1.0;
      for (int c = 0; c < 3; ++c)
        out[c] = float(NODXYZ[chain[j - 1]][c] + f * (NODXYZ[chain[j]][c] - NODXYZ[chain[j - 1]][c]));
      return f < 0.5 ? chain[j - 1] : chain[j];
    }
  }
  // t at or beyond the end: the last node.
  for (int c = 0; c < 3; ++c) out[c] = NODXYZ[chain[n - 1]][c];
  return chain[n - 1];
}

int find_nearest_value(const float* values, int n, float x) {
  if (!values) return -1;
  if (n < 1) return 0;
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (std::fabs(values[i] - x) < std::fabs(values[best] - x)) best = i;
  return best;
}

int get_elem_set_bdy_nodes(const DynArray* elems, int** out, int* count) {
  *out = nullptr;
  *count = 0;
  BdySeg* loops = build_bdy_loops_of_elems(elems, 1);
  if (!loops) return -1;
  int n = 0;
  for (BdySeg* s = loops; s; s = s->next == loops ? nullptr : s->next) ++n;
  int* ring = static_cast<int*>(std::malloc(std::size_t(n > 0 ? n : 1) * sizeof(int)));
  if (ring) {
    int k = 0;
    for (BdySeg* s = loops; s; s = s->next == loops ? nullptr : s->next) ring[k++] = s->node1;
    *out = ring;
    *count = n;
  }
  for (BdySeg* l = loops; l;) {
    BdySeg* next = l->next_loop;
    free_seg_chain(l);
    l = next;
  }
  return ring ? 1 : -1;
}

int is_pt_on_seg_in_plane(int plane, const float* p, const float* a, const float* b) {
  float px, py, ax, ay, bx, by;
  plane_xy(plane, p, px, py);
  plane_xy(plane, a, ax, ay);
  plane_xy(plane, b, bx, by);
  if (std::hypot(px - ax, py - ay) < 0.050001f || std::hypot(px - bx, py - by) < 0.050001f) return 1;
  const bool along_x = std::fabs(bx - ax) > std::fabs(by - ay);
  const float pd = along_x ? px : py, ad = along_x ? ax : ay, bd = along_x ? bx : by;
  const float po = along_x ? py : px, ao = along_x ? ay : ax, bo = along_x ? by : bx;
  if ((pd - ad) * (pd - bd) > 0.0f) return -1;
  if (bd == ad) return -1;
  const float o = ao + (bo - ao) * (pd - ad) / (bd - ad);
  return std::fabs(o - po) > 1e-6f ? -1 : 1;
}

int classify_polygon_vertex(int plane, const float* poly, int count, int b) {
  float bx, by;
  plane_xy(plane, poly + 3 * b, bx, by);
  auto y_of = [&](int i) {
    float x, y;
    plane_xy(plane, poly + 3 * i, x, y);
    return y;
  };
  int back = b - 1;
  for (;;) {
    if (back < 0) back = count - 2;
    if (back == b) return -1;
    if (std::fabs(y_of(back) - by) > 1e-6f) break;
    --back;
  }
  int fwd = b + 1;
  for (;;) {
    if (fwd >= count) fwd = 1;
    if (fwd == b) return -1;
    if (std::fabs(y_of(fwd) - by) > 1e-6f) break;
    ++fwd;
  }
  return (y_of(back) - by) * (y_of(fwd) - by) > 0.0f ? -1 : 1;
}

int is_pt_in_polygon_in_plane(int plane, const float* p, const float* poly, int count) {
  if (count <= 2) return -1;
  float px, py;
  plane_xy(plane, p, px, py);
  int crossings = 0;
  for (int b = 0; b < count; ++b) {
    const int e = b + 1 < count ? b + 1 : 0;
    if (is_pt_on_seg_in_plane(plane, p, poly + 3 * b, poly + 3 * e) == 1) return 1;
    float xs, ys, xe, ye;
    plane_xy(plane, poly + 3 * b, xs, ys);
    plane_xy(plane, poly + 3 * e, xe, ye);
    if (std::fabs(ye - ys) < 1e-6f || std::fabs(ys - py) <= 1e-6f) continue;
    if (std::fabs(ye - py) <= 1e-6f) {
      if (xe > px) continue;
      if (classify_polygon_vertex(plane, poly, count, e) == 1) ++crossings;
      continue;
    }
    const float t = (py - ys) / (ye - ys);
    if (t < 0.0f || t > 1.0f) continue;
    const float x = xs + t * (xe - xs);
    if (std::fabs(x - px) <= 1e-6f || x < px) ++crossings;
  }
  return crossings % 2 ? 1 : -1;
}

int append_tria_elem_in_part(int part, int n1, int n2, int n3) {
  const int e = append_tria_elem(n1, n2, n3, part);
  return e < 0 ? NELEM : e;
}

int classify_pt_near_seg(const double* p1, const double* p2, const double* p3, double tol) {
  const double d13 = calc_dpt_distance(p1, p3), d23 = calc_dpt_distance(p3, p2);
  if (d13 <= tol || d23 <= tol) return 1;
  if (std::fabs(d13 + d23 - calc_dpt_distance(p1, p2)) <= 0.01) return 0;
  return -1;
}
