// Split, repair and improvement of the elements of a paving run over the
// element clean-up of the paving passes.
#include "mesh/new_elem_repair.h"

#include <algorithm>
#include <cmath>

#include "mesh/mesh_cleanup.h"
#include "mesh/pave_driver_records.h"
#include "mesh/pave_elem_clean.h"
#include "mesh/quality_criteria.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"

namespace {

// Entries of QLIMIT (entry k at k - 1).
constexpr int TRI_MIN = 2, TRI_MAX = 3, QUAD_MIN = 4, QUAD_MAX = 5, SIZE_MIN = 6;
constexpr int CLEAN_FULL = 1, CLEAN_SPLIT = 2, CLEAN_NO_SMOOTHING = 6;

void sub(const float* a, const float* b, float* d) {
  for (int c = 0; c < 3; ++c) d[c] = a[c] - b[c];
}
float dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void cross(const float* a, const float* b, float* c) {
  c[0] = a[1] * b[2] - a[2] * b[1], c[1] = a[2] * b[0] - a[0] * b[2], c[2] = a[0] * b[1] - a[1] * b[0];
}
float len(const float* a) { return std::sqrt(dot(a, a)); }

}  // namespace

int judge_new_elem(int e) {
  if (e < 1 || e > NELEM || ELEMREC[e][0] < 1) return 0;
  const int n = ELNNODE(ELCODE[e]);
  if (n != 3 && n != 4) return 0;
  const int* K = ELEMREC[e] + 2;
  // The element's normal: the diagonals' cross product for a quad, the
  // sides' for a triangle.
  float a[3], b[3], normal[3];
  if (n == 4) {
    sub(NODXYZ[K[2]], NODXYZ[K[0]], a), sub(NODXYZ[K[3]], NODXYZ[K[1]], b);
  } else {
    sub(NODXYZ[K[1]], NODXYZ[K[0]], a), sub(NODXYZ[K[2]], NODXYZ[K[0]], b);
  }
  cross(a, b, normal);
  int verdict = 0;
  for (int j = 0; j < n; ++j) {
    float to_next[3], to_prev[3], turn[3];
    sub(NODXYZ[K[(j + 1) % n]], NODXYZ[K[j]], to_next);
    sub(NODXYZ[K[(j + n - 1) % n]], NODXYZ[K[j]], to_prev);
    const float ln = len(to_next), lp = len(to_prev);
    if (ln <= 0 || lp <= 0 || ln < QLIMIT[SIZE_MIN] * 0.5f) {
      verdict = std::max(verdict, 1);
      continue;
    }
    const float c = dot(to_next, to_prev) / (ln * lp);
    cross(to_next, to_prev, turn);
    const bool reflex = dot(turn, normal) < 0;
    if (n == 4) {
      if (reflex || c < QLIMIT[QUAD_MAX]) return 2;
      if (c > QLIMIT[QUAD_MIN]) verdict = 1;
    } else if (c > QLIMIT[TRI_MIN] || c < QLIMIT[TRI_MAX]) {
      verdict = 1;
    }
  }
  return verdict;
}

void split_repair_new_elems(const int& s, const int& first, const int& last, const int& keep_shape) {
  const int end = std::min(last, NELEM);
  for (int e = first; e <= end; ++e) {
    if (ELEMREC[e][0] < 1) continue;
    const int n = ELNNODE(ELCODE[e]);
    if (n != 3 && n != 4) continue;
    IMPRSTATS[0] += 1;
    const int verdict = judge_new_elem(e);
    if (verdict == 0) continue;
    IMPRSTATS[1] += 1;
    const int mode = verdict == 2 ? CLEAN_SPLIT : keep_shape == 1 ? CLEAN_NO_SMOOTHING : CLEAN_FULL;
    const int before = NELEM;
    int status = 0;
    CLEANPAVEELEM(s, e, CURMSIZE, mode, status);
    if (verdict == 2 && NELEM > before) {
      IMPRSTATS[2] += 1;
    } else if (verdict == 1 && status != 0) {
      IMPRSTATS[3] += 1;
    }
  }
}

void improve_new_elems(const int& first, const int& last) {
  const int end = std::min(last, NELEM);
  for (int e = first; e <= end; ++e) {
    if (judge_new_elem(e) != 2) continue;
    // The quad is split at its first corner above 150 degrees or reflex.
    int status = 0;
    const int s = ELEMREC[e][1];
    CLEANPAVEELEM(s, e, CURMSIZE, CLEAN_SPLIT, status);
  }
  // The criteria record of the quality check from QCRIT: quad angles, edge
  // sizes, triangle angles and the aspect ratio.
  float criteria[18] = {};
  criteria[0] = QCRIT[4], criteria[1] = QCRIT[5], criteria[2] = QCRIT[6], criteria[3] = QCRIT[7];
  criteria[13] = QCRIT[2], criteria[14] = QCRIT[3], criteria[17] = QCRIT[1];
  std::fill(QSTATS, QSTATS + 21, 0);
  int status = 0;
  check_mesh_quality(first, NELEM, criteria, CURMSIZE, QSTATS, status);
}
