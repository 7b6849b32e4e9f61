#include "geometry/four_chain_mesher.h"

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "dieface/addendum_base.h"
#include "dieface/dieface_data.h"
#include "dieface/fillet_repair.h"
#include "dieface/nurbs_records.h"
#include "dieface/profiles.h"
#include "geometry/bspline_curve.h"
#include "geometry/point_utils.h"
#include "geometry/shell_chains.h"
#include "model/store.h"

namespace {

constexpr double TOL = 0.05;
constexpr float TINY = 0.0005f;

float node_distance(int a, int b) {
  if (a <= 0 || b <= 0 || a > NODE_SLOTS || b > NODE_SLOTS) return 0.0f;
  return calc_pt_distance(NODXYZ[a], NODXYZ[b]);
}

// Set while a strip runs with its chains swapped (the second one longer):
// its elements are then written reversed, so that every strip faces like
// one running along its first chain.
bool g_reversed = false;

void tria(int a, int b, int c, int part) {
  if (g_reversed)
    append_tria_elem(a, c, b, part);
  else
    append_tria_elem(a, b, c, part);
}

void quad(int p0, int p1, int q1, int q0, int part) {
  if (g_reversed)
    append_quad_elem(p0, q0, q1, p1, part);
  else
    append_quad_elem(p0, p1, q1, q0, part);
}

// Corners p0, p1 on L and q1, q0 on S (q1 the later S node).
void quad_rule(int p0, int p1, int q1, int q0, int part, bool wide) {
  if (p0 == q0) {
    if (p1 != q1) tria(p0, p1, q1, part);
  } else if (p1 == q1) {
    tria(p0, p1, q0, part);
  } else if (calc_quad_quality(NODXYZ[p0], NODXYZ[p1], NODXYZ[q1], NODXYZ[q0]) > 0.1f) {
    quad(p0, p1, q1, q0, part);
  } else if (node_distance(p0, q1) < node_distance(p1, q0)) {
    tria(p0, p1, q1, part);
    if (wide)
      tria(q0, p0, q1, part);
    else
      tria(p0, q1, q0, part);
  } else {
    tria(p0, p1, q0, part);
    tria(q0, p1, q1, part);
  }
}

// Cumulative arc lengths of the chain, from 0.
std::vector<float> arc_lengths(int n, const int* c) {
  std::vector<float> s(std::size_t(n), 0.0f);
  for (int i = 1; i < n; ++i) s[std::size_t(i)] = s[std::size_t(i - 1)] + node_distance(c[i - 1], c[i]);
  return s;
}

bool chains_ok(std::initializer_list<std::pair<int, const int*>> chains) {
  for (const auto& [n, c] : chains)
    if (!c || n <= 0 || n > FOUR_CHAIN_MAX) return false;
  return true;
}

// Two nodes that are distinct (after cleaning both are kept).
bool two_distinct(int n, const int* c) { return n == 2 && c[0] != c[1]; }

// Steps 4 (three-sided shapes) of both region routines: 1 when handled.
bool three_sided(int n1, int* c1, int n2, int* c2, int n3, int* c3, int n4, int* c4, int part, int e0,
                 int& result) {
  auto strip = [&](int na, int* a, int nb, int* b) {
    mesh_strip_between_chains(na, a, nb, b, part);
    delete_degenerate_elems(e0 + 1, NELEM);
  };
  if ((n1 == 1 && n3 == 2) || (n1 == 2 && n3 == 1)) {
    if (two_distinct(n1, c1) || two_distinct(n3, c3)) strip(n2, c2, n4, c4);
    result = 1;
    return true;
  }
  if ((n2 == 1 && n4 == 2) || (n2 == 2 && n4 == 1)) {
    if (two_distinct(n2, c2) || two_distinct(n4, c4)) strip(n1, c1, n3, c3);
    result = 1;
    return true;
  }
  return false;
}

// Steps 6 and 7: the rows on the surface and the strips between them.
int mesh_rows(const NurbsSurface* surf, int n1, int* c1, int n2, int* c2, int n3, int* c3, int n4, int* c4,
              int part, int e0) {
  const bool by_side2 = n4 < n2;
  const int ng = by_side2 ? n2 : n4;
  const int* g = by_side2 ? c2 : c4;
  std::vector<int> prev(c1, c1 + n1), row;
  for (int i = 1; i <= ng - 2; ++i) {
    const double t = calc_chain_fraction_d(ng, g, i);
    int k;
    if (n1 == n3) {
      k = n1;
    } else {
      const double h = 3 * t * t - 2 * t * t * t;
      k = int(std::floor(n1 * (1 - h) + n3 * h + 0.5));
    }
    if (k < 2) k = 2;
    if (k > FOUR_CHAIN_MAX) return -1;
    row.assign(std::size_t(k), 0);
    if (build_chain_row_on_surf(surf, t, n1, c1, n2, c2, n3, c3, n4, c4, k, row.data()) != 1) return -1;
    mesh_strip_between_chains(int(prev.size()), prev.data(), k, row.data(), part);
    prev = row;
  }
  mesh_strip_between_chains(int(prev.size()), prev.data(), n3, c3, part);
  delete_degenerate_elems(e0 + 1, NELEM);
  return 1;
}

}  // namespace

void merge_close_chain_nodes(int& count, int* chain, double tol) {
  int c = count;
  if (c <= 1) return;
  int j = 1;
  while (j < c) {
    if (node_distance(chain[j - 1], chain[j]) < tol) {
      for (int k = j; k + 1 < c; ++k) chain[k] = chain[k + 1];
      --c;
    } else {
      ++j;
    }
  }
  // A collapsed chain keeps its first entry and the one after it.
  count = c <= 1 ? c + 1 : c;
}

void mesh_strip_between_chains(int nl, int* l0, int ns, int* s0, int part) {
  if (!l0 || !s0) return;
  if (nl > FOUR_CHAIN_MAX || ns > FOUR_CHAIN_MAX) return;
  merge_close_chain_nodes(nl, l0, TOL);
  merge_close_chain_nodes(ns, s0, TOL);
  if (nl < 1 || ns < 1 || part < 1 || (nl == 1 && ns == 1)) return;
  int* L = l0;
  int* S = s0;
  g_reversed = ns > nl;
  if (g_reversed) {
    L = s0, S = l0;
    std::swap(nl, ns);
  }
  std::vector<float> sL = arc_lengths(nl, L), sS = arc_lengths(ns, S);
  const float tL = sL.back(), tS = sS.back();
  if (tL <= TINY && tS <= TINY) return;
  if (tS < TINY) {
    for (int i = 1; i < nl; ++i)
      if (L[i - 1] != L[i]) tria(L[i - 1], L[i], S[0], part);
    return;
  }
  if (tL < TINY) {
    for (int i = 1; i < ns; ++i)
      if (S[i] != S[i - 1]) tria(S[i], S[i - 1], L[0], part);
    return;
  }
  for (float& v : sL) v /= tL;
  for (float& v : sS) v /= tS;
  sL.back() = 1.0f;
  sS.back() = 1.0f;
  for (int l = 1; l < nl; ++l) {
    const int m = find_nearest_value(sS.data(), ns, sL[std::size_t(l - 1)]);
    const int q = find_nearest_value(sS.data(), ns, sL[std::size_t(l)]);
    if (q == m) {
      if (L[l - 1] != L[l]) tria(L[l - 1], L[l], S[m], part);
    } else if (q == m + 1) {
      quad_rule(L[l - 1], L[l], S[q], S[m], part, false);
    } else if (q >= m + 2) {
      for (int f = m + 1; f <= q; ++f) {
        int k1 = find_nearest_value(sL.data(), nl, sS[std::size_t(f - 1)]);
        int k2 = find_nearest_value(sL.data(), nl, sS[std::size_t(f)]);
        if (k1 < l - 1) k1 = l - 1;
        if (k2 > l) k2 = l;
        if (k1 == k2) {
          const int k = k1;
          if (k == l && f == m + 1) tria(L[l - 1], L[l], S[f - 1], part);
          if (S[f] != S[f - 1]) tria(L[k], S[f], S[f - 1], part);
          if (k == l - 1 && f == q) tria(L[l - 1], L[l], S[f], part);
        } else {
          quad_rule(L[l - 1], L[l], S[f], S[f - 1], part, true);
        }
      }
    }
  }
}

int build_chain_row_on_surf(const NurbsSurface* surf, double t, int, int*, int n2, int* c2, int, int*,
                            int n4, int* c4, int k, int* row) {
  float p[3];
  row[0] = find_chain_pt_at_fraction(n2, c2, float(t), p);
  row[k - 1] = find_chain_pt_at_fraction(n4, c4, float(t), p);
  for (int j = 1; j <= k - 2; ++j) {
    double xyz[3];
    if (eval_nurbs_surf_xyz(surf, double(j) / (k - 1), t, xyz) != 0) return -1;
    const int n = append_model_node(xyz);
    if (n < 0) return -1;
    row[j] = n;
  }
  return 1;
}

int fill_four_chain_region(int n1, int* c1, int n2, int* c2, int n3, int* c3, int n4, int* c4, int s,
                           int part) {
  if (s > 0) return mesh_four_chain_region_on_surf(n1, c1, n2, c2, n3, c3, n4, c4, s, part);
  return mesh_four_chain_region(n1, c1, n2, c2, n3, c3, n4, c4, part);
}

int mesh_four_chain_region(int n1, int* c1, int n2, int* c2, int n3, int* c3, int n4, int* c4, int part) {
  if (!chains_ok({{n1, c1}, {n2, c2}, {n3, c3}, {n4, c4}})) return -1;
  for (auto [n, c] : {std::pair<int*, int*>{&n1, c1}, {&n2, c2}, {&n3, c3}, {&n4, c4}})
    merge_close_chain_nodes(*n, c, TOL);
  if ((n1 == 1 && n3 == 1) || (n2 == 1 && n4 == 1)) return 1;
  if (part < 1) return -1;
  const int e0 = NELEM;
  int result = 0;
  if (three_sided(n1, c1, n2, c2, n3, c3, n4, c4, part, e0, result)) return result;
  NurbsCurve curves[4];
  for (NurbsCurve& c : curves) init_bspl_curve(&c);
  int* chains[4] = {c1, c2, c3, c4};
  int* counts[4] = {&n1, &n2, &n3, &n4};
  NurbsSurface surf;
  init_nurbs_surf(&surf);
  bool ok = true;
  for (int k = 0; k < 4 && ok; ++k) ok = build_chain_curve(*counts[k], chains[k], &curves[k]) == 1;
  if (ok) {
    NurbsCurve* sections[2] = {&curves[1], &curves[3]};
    ok = build_surf_from_sections(2, sections, &curves[0], &curves[2], &surf) >= 0;
  }
  if (ok) result = mesh_rows(&surf, n1, c1, n2, c2, n3, c3, n4, c4, part, e0);
  for (NurbsCurve& c : curves) free_bspl_curve(&c);
  free_nurbs_surf(&surf);
  return ok ? result : -1;
}

int mesh_four_chain_region_on_surf(int n1, int* c1, int n2, int* c2, int n3, int* c3, int n4, int* c4,
                                   int s, int part) {
  if (!chains_ok({{n1, c1}, {n2, c2}, {n3, c3}, {n4, c4}})) return -1;
  for (auto [n, c] : {std::pair<int*, int*>{&n1, c1}, {&n2, c2}, {&n3, c3}, {&n4, c4}})
    merge_close_chain_nodes(*n, c, TOL);
  if ((n1 == 1 && n3 == 1) || (n2 == 1 && n4 == 1)) return 1;
  if (part < 1 || s < 1) return -1;
  const int e0 = NELEM;
  int result = 0;
  if (three_sided(n1, c1, n2, c2, n3, c3, n4, c4, part, e0, result)) return result;
  NurbsSurface surf;
  init_nurbs_surf(&surf);
  if (load_db_surf_nurbs(&surf, s) < 0) {
    free_nurbs_surf(&surf);
    return -1;
  }
  result = mesh_rows(&surf, n1, c1, n2, c2, n3, c3, n4, c4, part, e0);
  free_nurbs_surf(&surf);
  return result;
}
