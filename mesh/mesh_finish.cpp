#include "mesh/mesh_finish.h"

#include <vector>

#include "analysis/analysis_setup.h"
#include "base/progress.h"
#include "edit/edit_kernel_hooks.h"
#include "edit/elem_flip.h"
#include "edit/local_frames.h"
#include "model/kernel_utils.h"

int PROGRESSPCT = 0;

namespace {

// One past the last node word of element e (its node count from the code;
// a shell's thickness and the drivers' mark lie beyond).
int node_words_end(int e) {
  const int n = ELNNODE(ELCODE[e]);
  return 2 + (n < 0 ? 0 : n > ELEMREC_WORDS - 2 ? ELEMREC_WORDS - 2 : n);
}

}  // namespace

void PROGRESSSTEP(const int& total, const int& done, const int&, const int&) {
  if (total < 1 || done < 1) return;
  float f = float(done) / float(total);
  if (f > 1.0f) f = 1.0f;
  if (done == 1) {
    set_progress_fraction(f);
    PROGRESSPCT = 0;
    return;
  }
  const int p = int(100.0f * f);
  const bool show = total >= 1000 ? p - PROGRESSPCT > 1 : p != PROGRESSPCT;
  if (!show) return;
  set_progress_fraction(f);
  PROGRESSPCT = p;
}

void ALLOCWORKW(const int&, const int&, const int&) {
  int status = 0;
  ALLOCWORK6M(status);
}

void FREEWORKW(const int&, const int&, const int&) { FREEWORK6M(); }

void COMPACTNEWNODES(int* nodeid, float (*nodxyz)[3], int (*elemrec)[ELEMREC_WORDS], const int& first_node,
                     const int& first_elem) {
  if (first_elem > NELEM || first_node > NNODE || first_node < 1) return;
  const int count = NNODE - first_node + 1;
  std::vector<char> used(count, 0);
  const int from = first_elem < 1 ? 1 : first_elem;
  for (int e = from; e <= NELEM; ++e) {
    if (elemrec[e][0] <= 0) continue;
    for (int k = 2; k < node_words_end(e); ++k) {
      const int n = elemrec[e][k];
      if (n >= first_node && n <= NNODE) used[n - first_node] = 1;
    }
  }
  // New index of every kept node, 0 for a dropped one.
  std::vector<int> moved(count, 0);
  int next = first_node;
  bool dropped = false;
  for (int i = 0; i < count; ++i) {
    const int n = first_node + i;
    if (!used[i]) {
      dropped = true;
      continue;
    }
    if (nodeid[n] % 100 < 1) nodeid[n] = nodeid[n] / 100 * 100 + 1;
    moved[i] = next;
    if (next != n) {
      nodeid[next] = nodeid[n];
      for (int c = 0; c < 3; ++c) nodxyz[next][c] = nodxyz[n][c];
    }
    ++next;
  }
  if (!dropped) return;
  for (int e = from; e <= NELEM; ++e) {
    if (elemrec[e][0] <= 0) continue;
    for (int k = 2; k < node_words_end(e); ++k) {
      const int n = elemrec[e][k];
      if (n >= first_node && n < first_node + count && moved[n - first_node] > 0) elemrec[e][k] = moved[n - first_node];
    }
  }
  NNODE = next - 1;
}

void ORIENTSTROKE(int*, float (*)[3], int*, float (*nodxyz)[3], int (*elemrec)[ELEMREC_WORDS], const int& last_old) {
  if (last_old >= NELEM - 1) return;  // fewer than two new elements
  const int axis = ISTROKE >= 1 && ISTROKE <= 3 ? ISTROKE - 1 : 2;
  int previous = -1;
  bool flip = false;
  for (int e = last_old + 1; e <= NELEM; ++e) {
    if (elemrec[e][0] < 1 || ELTYPE(ELCODE[e]) != 4) continue;
    const int nn = ELNNODE(ELCODE[e]);
    const int surf = elemrec[e][1];
    if (surf < 1 || surf != previous) {
      float c[3] = {0, 0, 0};
      for (int k = 0; k < nn; ++k)
        for (int i = 0; i < 3; ++i) c[i] += nodxyz[elemrec[e][2 + k]][i] / float(nn);
      const float* p1 = nodxyz[elemrec[e][2]];
      const float* p2 = nodxyz[elemrec[e][3]];
      const float a[3] = {p1[0] - c[0], p1[1] - c[1], p1[2] - c[2]};
      const float b[3] = {p2[0] - c[0], p2[1] - c[1], p2[2] - c[2]};
      float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
      int status = 0;
      float length = 0;
      UNITVEC(n, status, length);
      if (ACTLCS > 0) {
        // The direction in the local system: the image of the normal as a
        // point less the image of the global origin.
        float o[3] = {0, 0, 0};
        const int mode = 1;
        TRANSCURLCS(mode, n);
        TRANSCURLCS(mode, o);
        for (int i = 0; i < 3; ++i) n[i] -= o[i];
      }
      flip = n[axis] < 0.0f;
      previous = surf;
    }
    if (flip) FLIPELEM(elemrec, e, nn);
  }
}
