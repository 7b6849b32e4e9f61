#include "mesh/paving/smoothing.h"

#include <cmath>
#include <initializer_list>

#include "edit/proj_node_surf.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "model/kernel_utils.h"

namespace {

int count_of(int e) { return ELNNODE(ELCODE[e]); }

int index_in(int e, int nn, int node) {
  for (int k = 0; k < nn; ++k)
    if (ELEMREC[e][2 + k] == node) return k;
  return -1;
}

}  // namespace

void SMOOTHNODE(const int& ns, const int& n, const int& regular) {
  if (n <= NUMN0 || n > NNODE || NDMARK[n] >= 1 || IMOD100(NODEID[n]) <= 0) return;
  int count = 0, list[PAVE_ELS - 1];
  NODEELEMS(n, count, list);
  if (count < 1 || count > 10) return;
  if (regular == 1 && (count == 4 || count == 5)) {
    int tris = 0;
    for (int i = 0; i < count; ++i) tris += count_of(list[i]) == 3 ? 1 : 0;
    if ((count == 4 && tris <= 1) || (count == 5 && tris == 1)) return;
  }
  // Ring: per live element n's predecessor and successor, with their ring
  // positions.
  int ring[2 * (PAVE_ELS - 1)], nr = 0, live = 0, pair[PAVE_ELS - 1][2];
  auto ring_pos = [&](int node) {
    for (int k = 0; k < nr; ++k)
      if (ring[k] == node) return k;
    ring[nr] = node;
    return nr++;
  };
  for (int i = 0; i < count; ++i) {
    const int e = list[i], nn = count_of(e);
    if (ELEMREC[e][0] <= 0 || nn <= 0) continue;
    const int k = index_in(e, nn, n);
    if (k < 0) continue;
    pair[live][0] = ring_pos(ELEMREC[e][2 + (k + nn - 1) % nn]);
    pair[live][1] = ring_pos(ELEMREC[e][2 + (k + 1) % nn]);
    ++live;
  }
  if (nr <= 1 || nr != live) return;
  // The ring as a cycle through the elements.
  int cycle[2 * (PAVE_ELS - 1)], nc = 1;
  bool used[PAVE_ELS - 1] = {};
  cycle[0] = 0;
  for (bool grown = true; grown && nc <= live;) {
    grown = false;
    const int cur = cycle[nc - 1];
    for (int i = 0; i < live; ++i) {
      if (used[i] || (pair[i][0] != cur && pair[i][1] != cur)) continue;
      used[i] = true;
      cycle[nc++] = pair[i][0] == cur ? pair[i][1] : pair[i][0];
      grown = true;
      break;
    }
  }
  if (nc > 1 && cycle[nc - 1] == cycle[0]) --nc;
  if (nc != nr) return;
  for (int a = 0; a < nc; ++a)
    for (int b = a + 1; b < nc; ++b)
      if (cycle[a] == cycle[b]) return;

  // Shift towards the distance-weighted centre; the ring's (u, v) box.
  const float old[3] = {NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]};
  float total = 0, shift[3] = {0, 0, 0};
  float box[4] = {100000.0f, -100000.0f, 100000.0f, -100000.0f};
  for (int i = 0; i < nc; ++i) {
    const int r = ring[cycle[i]];
    float d = 0;
    DIST3D(NODXYZ[r], old, d);
    total += d;
    for (int k = 0; k < 3; ++k) shift[k] += d * (NODXYZ[r][k] - old[k]);
    float ru = 0, rv = 0;
    int st = 0;
    GETNODEUV(r, ru, rv, st);
    if (st == 0) {
      box[0] = std::fmin(box[0], ru), box[1] = std::fmax(box[1], ru);
      box[2] = std::fmin(box[2], rv), box[3] = std::fmax(box[3], rv);
    }
  }
  if (total < 0.01f) return;
  for (int k = 0; k < 3; ++k) NODXYZ[n][k] = old[k] + shift[k] / total;
  const float mean = total / nc;

  // Frame of the ring at the old position.
  float normal[3] = {0, 0, 0};
  bool frame = box[0] <= box[1] && box[2] <= box[3];
  for (int i = 0; i < nc && frame; ++i) {
    const int a = ring[cycle[i == 0 ? nc - 1 : i - 1]], b = ring[cycle[i]];
    float ea[3], eb[3], c[3], len = 0;
    int sa = 0, sb = 0;
    for (int k = 0; k < 3; ++k) ea[k] = NODXYZ[a][k] - old[k], eb[k] = NODXYZ[b][k] - old[k];
    UNITVEC(ea, sa, len);
    UNITVEC(eb, sb, len);
    CROSSPROD(ea, eb, c);
    for (int k = 0; k < 3; ++k) normal[k] += c[k];
  }
  float t1[3] = {0, 0, 0}, t2[3];
  if (frame) {
    float len = 0;
    int st = 0;
    UNITVEC(normal, st, len);
    int ax = 0;
    for (int k = 1; k < 3; ++k)
      if (std::fabs(normal[k]) > std::fabs(normal[ax])) ax = k;
    frame = st == 1 && std::fabs(normal[ax]) >= 0.01f;
    if (frame) {
      const int j = (ax + 1) % 3;
      t1[ax] = -normal[j], t1[j] = normal[ax];
      UNITVEC(t1, st, len);
      frame = st == 1;
      CROSSPROD(normal, t1, t2);
      UNITVEC(t2, st, len);
      frame = frame && st == 1;
    }
  }
  int ok = 0;
  float u = 0, v = 0;
  if (frame) PROJNODESURF(ns, n, t1, t2, normal, box, u, v, ok, mean);
  if (ok == 1) {
    int st = 0;
    SETNODEUV(n, u, v, st);
    return;
  }
  for (int k = 0; k < 3; ++k) NODXYZ[n][k] = old[k];
}

void SMOOTHNODERANGE(const int& ns, const int& first, const int& e0, const int& regular) {
  if (first > NNODE || NELEM < e0) return;
  for (int n = first; n <= NNODE; ++n) SMOOTHNODE(ns, n, regular);
}

void SMOOTHNODELIST(const int& ns, const int* list, const int& first, const int& last) {
  const int zero = 0;
  for (int i = first; i <= last; ++i) SMOOTHNODE(ns, list[i], zero);
}

void NODENBRS(const int& n, int* list, int& count) {
  int ne = 0, els[PAVE_ELS - 1];
  NODEELEMS(n, ne, els);
  if (ne == 0) return;
  count = 0;
  for (int i = 0; i < ne; ++i) {
    const int e = els[i], nn = count_of(e);
    if (ELEMREC[e][0] <= 0 || nn <= 0) continue;
    const int k = index_in(e, nn, n);
    if (k < 0) continue;
    for (const int r : {ELEMREC[e][2 + (k + nn - 1) % nn], ELEMREC[e][2 + (k + 1) % nn]}) {
      int flag = 0;
      INLIST(r, list + 1, count, flag);
      if (flag == 1 && count < 2 * (PAVE_ELS - 1)) list[++count] = r;
    }
  }
}
