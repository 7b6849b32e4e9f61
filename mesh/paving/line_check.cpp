#include "mesh/paving/line_check.h"

#include <algorithm>

#include "geometry/surface_pick.h"
#include "mesh/paving/paving_data.h"
#include "model/kernel_utils.h"

bool pave_inside_line(float u, float v, const float* lu, const float* lv, const int* ends, int i) {
  static float crossings[PAVE_FRONT_CAP + 1];
  const int first = i == 1 ? 1 : ends[i - 1] + 1;
  const int n = ends[i] - first + 1;
  if (n < 3 || n > PAVE_FRONT_CAP) return false;
  int nout = 0, status = 0;
  POLYXCROSS(lu + first, lv + first, n, u, v, crossings, nout, status);
  return status > 0;
}

namespace {

// From the first of lines 1..n whose id is id on: the first must hold
// (u, v) (else 10), the later ones must not (else 11); 0 when it passes.
int nested_result(float u, float v, const float* lu, const float* lv, const int* ends, int n, const int* ids, int id) {
  bool first = true;
  for (int i = 1; i <= n; ++i) {
    if (first && ids[i] != id) continue;
    const bool in = pave_inside_line(u, v, lu, lv, ends, i);
    if (first != in) return first ? 10 : 11;
    first = false;
  }
  return 0;
}

}  // namespace

void CHKPTREGION(const float& u, const float& v, const int& r, const float* row_u, const float* row_v,
                 const int* row_ends, const int& nrows, const float* loop_u, const float* loop_v,
                 const int* loop_ends, const int& nloops, const int* row_flags, const int* loop_ids,
                 const int& current_id, int& result) {
  result = 0;
  if (r < 1 || nrows <= 1 || row_flags[r] == 0) return;
  if (nloops > 0 && row_flags[r] > 0) {
    result = nested_result(u, v, loop_u, loop_v, loop_ends, nloops, loop_ids, current_id);
    if (result != 0) return;
  }
  if (r < nrows)
    for (int i = r + 1; i <= nrows && row_flags[i] >= 1; ++i)
      if (pave_inside_line(u, v, row_u, row_v, row_ends, i)) {
        result = 12;
        return;
      }
}

void CHKNEWLINE(const int& p_end, const int& p_first, const int& p_cur, const int* nodes, const int& j,
                const float* fu, const float* fv, const int* lt, const int& nl, int* ncnod, float* ncu,
                float* ncv, int* lt2, int& nnew, int& nb2, int* inc, int* inc2, int& nouter, int& result,
                int& split) {
  result = 0;
  split = 0;
  const int s = nnew >= 1 ? lt2[nnew] + 1 : 1;
  const int e = lt[j];

  // The candidate line K: node, u, v and the front position of each entry.
  static int kn[PAVE_FRONT_CAP + 1], kpos[PAVE_FRONT_CAP + 1];
  static float ku[PAVE_FRONT_CAP + 1], kv[PAVE_FRONT_CAP + 1];
  int nk = 0;
  bool full = false;
  auto take = [&](int node, float u, float v, int pos) {
    if (nk >= PAVE_FRONT_CAP) {
      full = true;
      return;
    }
    ++nk;
    kn[nk] = node, ku[nk] = u, kv[nk] = v, kpos[nk] = pos;
  };
  if (nb2 < s) {
    for (int p = p_first; p <= e - 1; ++p) take(nodes[p], fu[p], fv[p], p);
  } else {
    take(nodes[e - 1], fu[e - 1], fv[e - 1], e - 1);
    for (int p = s; p <= nb2; ++p) take(ncnod[p], ncu[p], ncv[p], 0);
    for (int p = p_end + 1; p <= e - 2; ++p) take(nodes[p], fu[p], fv[p], p);
  }
  if (full || nk < 1) {
    result = 1;
    return;
  }
  int cm = 1;
  for (int i = 1; i <= nk; ++i)
    if (kpos[i] == p_cur) {
      cm = i;
      break;
    }

  // Containment in the new front and in the later lines of the front.
  if (nnew > 0 && inc[j] > 0)
    for (int q = 1; q <= nk; ++q) {
      result = nested_result(ku[q], kv[q], ncu, ncv, lt2, nnew, inc2, nouter);
      if (result != 0) return;
    }
  if (j < nl && inc[j] != 0)
    for (int k = j + 1; k <= nl && inc[k] >= 1; ++k)
      for (int q = 1; q <= nk; ++q)
        if (pave_inside_line(ku[q], kv[q], fu, fv, lt, k)) {
          result = 12;
          return;
        }

  // The nearest node to the current one: on K (not the current entry or
  // its neighbours), on a new line, or on a later line of the front.
  const float* at = NODXYZ[kn[cm]];
  float best = 100000.0f;
  int where = 0, b = 0;  // where: 1 K, 2 another line
  auto consider = [&](int node, int kind, int index) {
    float d = 0;
    DIST3D(at, NODXYZ[node], d);
    if (d < best) best = d, where = kind, b = index;
  };
  const int before = cm == 1 ? nk : cm - 1, after = cm == nk ? 1 : cm + 1;
  for (int q = 1; q <= nk; ++q)
    if (q != cm && q != before && q != after) consider(kn[q], 1, q);
  for (int p = 1; nnew >= 1 && p <= lt2[nnew]; ++p) consider(ncnod[p], 2, p);
  for (int p = lt[j] + 1; j < nl && p <= lt[nl]; ++p) consider(nodes[p], 2, p);
  if (where == 0) {
    result = 1;
    return;
  }
  if (where == 2) {
    nb2 = s - 1;
    split = 2;
    return;
  }

  // Split K at the current entry and the nearest one into two closed lines.
  split = 1;
  const int lo = std::min(cm, b), hi = std::max(cm, b);
  nb2 = s - 1;
  const int inc_j = inc[j];
  auto put = [&](int node, float u, float v) {
    if (nb2 >= PAVE_FRONT_CAP) {
      full = true;
      return;
    }
    ++nb2;
    ncnod[nb2] = node, ncu[nb2] = u, ncv[nb2] = v;
  };
  auto close_line = [&](int start) {
    if (nb2 - start + 1 < 3 || nnew >= PAVE_LINE_CAP) {
      if (nnew >= PAVE_LINE_CAP) full = true;
      nb2 = start - 1;
      return false;
    }
    put(ncnod[start], ncu[start], ncv[start]);
    if (full) return false;
    ++nnew;
    lt2[nnew] = nb2;
    inc2[nnew] = inc_j == 0 || inc_j == -1 ? 0 : nouter;
    return true;
  };
  auto add_line = [&](int from1, int to1, int from2, int to2) {
    const int start = nb2 + 1;
    for (int q = from1; q <= to1; ++q) put(kn[q], ku[q], kv[q]);
    for (int q = from2; q <= to2; ++q) put(kn[q], ku[q], kv[q]);
    if (full || !close_line(start) || inc_j != -1 || j >= nl) return;
    const int line = nnew;
    nouter = line;
    for (int k = j + 1; k <= nl; ++k) {
      if (inc[k] != j || !pave_inside_line(fu[lt[k]], fv[lt[k]], ncu, ncv, lt2, line)) continue;
      inc2[line] = -1;
      const int first = lt[k - 1] + 1, hstart = nb2 + 1;
      for (int p = first; p <= lt[k]; ++p) put(nodes[p], fu[p], fv[p]);
      if (full || nnew >= PAVE_LINE_CAP) {
        full = true;
        nb2 = hstart - 1;
        return;
      }
      ++nnew;
      lt2[nnew] = nb2;
      inc2[nnew] = nouter;
      inc[k] = -10;
    }
  };
  add_line(1, lo, hi, nk);
  if (!full) add_line(lo, hi, 1, 0);
  if (full) {
    // The new front has no room for the split: nothing is resolved.
    result = 1;
    split = 0;
  }
}
