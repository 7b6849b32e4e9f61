#include "mesh/regions/one_side_rows.h"

#include <cstdio>
#include <vector>

#include "mesh/paving/element_repair.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/regions/region_build.h"
#include "model/store.h"

namespace {

bool is_new(int node) { return node > NUMN0; }

// The fan of step 4 over row(1..n) (1-based), triangles or one quad.
// A refused element ends the fan with status 1.
void fan(const int* row, int n, int part, int nquad, int orient, int& status) {
  auto tri = [&](int apex, int a, int b) {
    if (status != 0) return;
    if (orient == 2) region_element({apex, b, a}, part, status);
    else region_element({apex, a, b}, part, status);
  };
  if (nquad != 0) {
    if (n <= 3) return;
    const int u = n / 2 + 1;
    for (int i = 3; i <= u - 1; ++i) tri(row[2], row[i], row[i + 1]);
    if (status != 0) return;
    if (orient == 2) region_element({row[1], row[u + 1], row[u], row[2]}, part, status);
    else region_element({row[1], row[2], row[u], row[u + 1]}, part, status);
    for (int i = u + 1; i <= n - 1; ++i) tri(row[1], row[i], row[i + 1]);
    return;
  }
  if (n <= 2) return;
  for (int i = 2; i <= n - 1; ++i) tri(row[1], row[i], row[i + 1]);
}

}  // namespace

void FINDEDGEEL(const int& first, const int& second, int& E, int& Q, int* rec, int& flag) {
  E = 0, Q = 0, flag = 0;
  if (first <= 0 || second <= 0) return;
  int c1 = 0, c2 = 0, l1[PAVE_ELS], l2[PAVE_ELS];
  NODEELEMS(first, c1, l1);
  NODEELEMS(second, c2, l2);
  if (c1 == 0 || c2 == 0) return;
  int e = 0;
  for (int a = 0; a < c1 && e == 0; ++a)
    for (int b = 0; b < c2; ++b)
      if (l1[a] == l2[b]) {
        e = l1[a];
        break;
      }
  if (e == 0) return;
  const int nn = ELNNODE(ELCODE[e]);
  if (nn != 3 && nn != 4) return;
  const int* en = &ELEMREC[e][2];
  int g = -1, h = -1;
  for (int k = 0; k < nn; ++k) {
    if (en[k] == first) g = k;
    if (en[k] == second) h = k;
  }
  if (g < 0 || h < 0) return;
  E = e, Q = nn;
  rec[0] = first, rec[1] = second, rec[3] = 0;
  if (g == (h + 1) % nn) {
    flag = 1;
    rec[2] = en[(h + nn - 1) % nn];
    if (nn == 4) rec[3] = en[(h + nn - 2) % nn];
  } else {
    rec[2] = en[(h + 1) % nn];
    if (nn == 4) rec[3] = en[(h + 2) % nn];
  }
}

void meshonesn(const int& ns, const int* row, const int& n, const float& size, const int& part, const int& nquad,
               const int& orient, int& mkind, const int& mswitch, int& status) {
  mkind = 0, status = 0;
  IELWK[0] = ELT_SHELL;
  if (n < 2) return;
  const float d = pave_node_distance(row[1], row[n]);
  if (PAVEDEBUG == 1) {
    std::printf("in meshonesn ,iorient %d\nnrow :", orient);
    for (int i = 1; i <= n; ++i) std::printf(" %d", row[i]);
    std::printf("\n");
  }
  int E = 0, Q = 0, rec[4] = {}, flag = 0;
  if (d < 0.2f * size && mswitch == 1) FINDEDGEEL(row[1], row[2], E, Q, rec, flag);
  const int one = 1;
  if (E != 0 && Q > 2) {
    const int first = row[1], last = row[n];
    if (is_new(last)) {
      MERGENODE(first, last, ns, one);
      mkind = 1;
    } else if (is_new(first)) {
      MERGENODE(last, first, ns, one);
      mkind = 2;
    }
  }
  if (mkind == 0) {
    fan(row, n, part, nquad, orient, status);
    return;
  }
  // The row that remains after the merge (n - 1 entries).
  std::vector<int> rest(size_t(n) + 1, 0);
  for (int i = 1; i <= n - 1; ++i) rest[size_t(i)] = row[i];
  if (mkind == 2) rest[1] = row[n];
  if (nquad != 0) {
    fan(rest.data(), n - 1, part, nquad, orient, status);
    return;
  }
  if (n <= 3) return;
  // The element on the first row edge goes, and its area is meshed with
  // the polygon (it may have been removed by the merge itself).
  if (ELNNODE(ELCODE[E]) != Q) return;
  if (mkind == 2) rec[0] = row[n];
  PAVEDELEL(E);
  if (Q == 4) {
    std::vector<int> node(size_t(n) + 3, 0);
    std::vector<float> uu(size_t(n) + 3, 0), vv(size_t(n) + 3, 0);
    int m = 0;
    auto put = [&](int x) { node[size_t(++m)] = x; };
    if (orient == 2) {
      put(rec[1]), put(rec[2]), put(rec[3]), put(rec[0]);
      for (int i = n - 1; i >= 3; --i) put(row[i]);
    } else {
      put(rec[0]), put(rec[3]), put(rec[2]), put(rec[1]);
      for (int i = 3; i <= n - 1; ++i) put(row[i]);
    }
    for (int i = 1; i <= m; ++i) {
      int st = 0;
      GETNODEUV(node[size_t(i)], uu[size_t(i)], vv[size_t(i)], st);
    }
    region_mesh_polygon(ns, node.data(), uu.data(), vv.data(), m, size, part, status);
    return;
  }
  for (int i = 3; i <= n && status == 0; ++i) {
    const int next = i == n ? rec[0] : row[i];
    if (orient == 2) region_element({row[i - 1], rec[2], next}, part, status);
    else region_element({row[i - 1], next, rec[2]}, part, status);
  }
}
