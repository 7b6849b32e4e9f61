// Node and element services of the meshers.
#include "mesh/node_elem_helpers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "base/progress.h"
#include "base/view.h"
#include "edit/kernel_neighbours.h"
#include "edit/newel.h"
#include "mesh/heap_sort.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/surf_mesh_switches.h"
#include "model/kernel_utils.h"

int SHOWPROGRESSPCT = 0;

void SHOWPROGRESS(const int& n, const int& i) {
  if (n <= 0 || i <= 0) return;
  check_events();
  float f = std::min(float(i) / float(n), 1.0f);
  if (i == 1) {
    SHOWPROGRESSPCT = 0;
    set_progress_fraction(f);
    return;
  }
  const int p = int(100.0f * f);
  const bool show = n < 500 ? p != SHOWPROGRESSPCT : p >= SHOWPROGRESSPCT + 2;
  if (!show) return;
  SHOWPROGRESSPCT = p;
  set_progress_fraction(f);
}

void GETELEMINFO(int (*elemrec)[ELEMREC_WORDS], const int& e, int& nnode, int& part, int& type) {
  if (elemrec[e][0] < 1) {
    nnode = part = 0;
    return;
  }
  nnode = ELNNODE(ELCODE[e]), part = ELPART(ELCODE[e]), type = ELTYPE(ELCODE[e]);
}

void ADDPAVEELEM(const float (*nodxyz)[3], const int* nodes, int (*elemrec)[ELEMREC_WORDS], const int& type,
                 const int& part, const int& nnode, int& element, int& status, const int& nolist, const int& surface) {
  if (NELEM >= ELEMCAP) {
    status = 1;
    return;
  }
  status = 0;
  IELWK[0] = type;
  IELWK[2] = nnode;
  for (int k = 0; k < nnode && k < 8; ++k) IELWK[3 + k] = nodes[k];
  const int before = NELEM;
  newel(&nodxyz[0][0], nodes, &elemrec[0][0], IELWK, part, nnode, ELEMTYPE2D);
  if (NELEM == before) {
    status = 1;
    return;
  }
  elemrec[NELEM][1] = surface;
  if (nolist == 0) {
    const int add = 0;
    UPDNODEELEMS(nodes, nnode, NELEM, add);
  }
  element = NELEM;
}

void DELPAVEELEM(int (*elemrec)[ELEMREC_WORDS], const int& e, const int& nolist) {
  if (elemrec[e][0] < 1) return;
  const int nn = ELNNODE(ELCODE[e]);
  int nodes[8];
  for (int k = 0; k < nn && k < 8; ++k) nodes[k] = elemrec[e][2 + k];
  if (nolist == 0) {
    const int remove = 1;
    UPDNODEELEMS(nodes, nn, e, remove);
  }
  SETELCODE(ELCODE[e], 0, 0, 0, 0, 0, 0);
  elemrec[e][0] = elemrec[e][1] = 0;
}

void SETPAVEELEMNODES(int (*elemrec)[ELEMREC_WORDS], const int* nodes, const int& e, const int& old_count,
                      const int& new_count, const int& part, const int& type, const int& nolist) {
  int old[8];
  for (int k = 0; k < old_count && k < 8; ++k) old[k] = elemrec[e][2 + k];
  if (nolist == 0) {
    const int remove = 1;
    UPDNODEELEMS(old, old_count, e, remove);
  }
  for (int k = 0; k < new_count && k < 8; ++k) elemrec[e][2 + k] = nodes[k];
  SETELCODE(ELCODE[e], type, part, new_count, 0, 0, 0);
  if (nolist == 0) {
    const int add = 0;
    UPDNODEELEMS(nodes, new_count, e, add);
  }
}

void RESETMESHEDMARKS(int*, float (*)[3], int*, float (*)[3], int (*elemrec)[ELEMREC_WORDS], const int& redraw) {
  if (NSURF <= 0 || NELEM <= 0) return;
  std::vector<char> named(size_t(NSURF) + 1, 0);
  for (int e = 1; e <= NELEM; ++e) {
    const int part = ELPART(ELCODE[e]), s = elemrec[e][1];
    if (elemrec[e][0] < 1 || part < 1 || part > NPART || PARTON[part] < 1 || s < 1 || s > NSURF) continue;
    if (ELTYPE(ELCODE[e]) == 4) named[size_t(s)] = 1;
  }
  std::vector<int> parts;
  for (int s = 1; s <= NSURF; ++s) {
    const int part = SURFREC[s][1];
    if (part < 1 || std::abs(SURFREC[s][9]) < 10 || named[size_t(s)]) continue;
    SURFREC[s][9] = SURFREC[s][9] > 0 ? 1 : 0;
    SURFREC[s][8] = 0;
    if (redraw != 0 && std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
  }
  if (redraw == 1)
    for (int p : parts) DRAWPART(p, 2);
}

namespace {

template <typename K>
void heapsort3(int n, K* keys, int* p, int* q) {
  heap_sort(
      n, [&](int a, int b) { return keys[a] < keys[b]; },
      [&](int a, int b) { std::swap(keys[a], keys[b]), std::swap(p[a], p[b]), std::swap(q[a], q[b]); });
}

}  // namespace

void HEAPSORT3F(const int& n, float* keys, int* p, int* q) { heapsort3(n, keys, p, q); }
void HEAPSORT3I(const int& n, int* keys, int* p, int* q) { heapsort3(n, keys, p, q); }

void REPLACENODEINELEMS(const int&, int (*elemrec)[ELEMREC_WORDS], const int& a, const int& b, const int& first,
                        const int& last) {
  for (int e = first; e <= last; ++e)
    for (int k = 0; k < ELNNODE(ELCODE[e]); ++k)
      if (elemrec[e][2 + k] == a) elemrec[e][2 + k] = b;
}
