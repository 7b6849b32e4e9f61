#include "geometry/thin_polylines.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

float len3(const float* d) { return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]); }

float gap(const float* a, const float* b) {
  const float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  return len3(d);
}

// Flags the points of polyline [f, l] to drop; false on a coordinate jump
// above 100000.
bool mark_polyline(const float (*p)[3], int f, int l, int mode, float a1, float a2,
                   std::vector<int>& drop) {
  float total = 0.0f;
  for (int i = f + 1; i <= l; ++i) {
    for (int c = 0; c < 3; ++c)
      if (std::fabs(p[i][c] - p[i - 1][c]) > 100000.0f) return false;
    total += gap(p[i - 1], p[i]);
  }
  const float div_s = mode == 1 ? 40.0f : mode == 2 ? 80.0f : 120.0f;
  const float S = total / div_s, T = 2.0f * total / div_s;
  const float r1 = a1 / 57.29578f, r2 = a2 / 57.29578f;
  int base = f, k = f + 1;
  for (;;) {
    const float d = gap(p[base], p[k]);
    if (d >= 0.01f) break;
    if (k == l) return true;
    if (d <= S)
      drop[std::size_t(k)] = 1;
    else
      base = k;
    ++k;
  }
  int c = k;
  float d1[3] = {p[base][0] - p[c][0], p[base][1] - p[c][1], p[base][2] - p[c][2]};
  float l1 = len3(d1);
  float sum = 0.0f;
  while (c != l) {
    int m = c + 1;
    for (;;) {
      const float d = gap(p[c], p[m]);
      if (d >= 0.01f) break;
      if (m == l) return true;
      if (d < S) drop[std::size_t(m)] = 1;
      ++m;
    }
    float d2[3] = {p[m][0] - p[c][0], p[m][1] - p[c][1], p[m][2] - p[c][2]};
    const float l2 = len3(d2);
    const float cosv = std::fabs(d1[0] * d2[0] + d1[1] * d2[1] + d1[2] * d2[2]) / (l1 * l2);
    sum += std::acos(std::min(cosv, 1.0f));
    if ((sum < r1 && l1 + l2 <= S) || (sum < r2 && l1 + l2 <= T))
      drop[std::size_t(c)] = 1;
    else
      sum = 0.0f;
    for (int q = 0; q < 3; ++q) d1[q] = -d2[q];
    l1 = l2;
    c = m;
  }
  return true;
}

}  // namespace

void THINPOLYLINES(float (*points)[3], int* ends, const int& count, float& tolerance, int& mode,
                   const int& limit) {
  if (tolerance <= 0.0f) tolerance = 1e-4f;
  if (mode < 1 || mode > 3) mode = 1;
  if (count < 1) return;
  float a1 = mode == 1 ? 4.0f : mode == 2 ? 3.0f : 2.0f;
  float a2 = a1 - 1.0f;
  // The drop flags are sized from the input.
  int npts = 0;
  for (int j = 1; j <= count; ++j) npts = std::max(npts, ends[j]);
  std::vector<int> drop(std::size_t(npts) + 1, 0);
  for (int pass = 1; pass <= 9; ++pass) {
    std::fill(drop.begin(), drop.end(), 0);
    for (int j = 1; j <= count; ++j) {
      const int f = j == 1 ? 1 : ends[j - 1] + 1;
      const int l = ends[j];
      const int n = l - f + 1;
      if (n <= 2) continue;
      if (pass > 1) {
        if (n <= limit) continue;
        a1 += 5.0f;
        a2 += 5.0f;
      }
      if (!mark_polyline(points, f, l, mode, a1, a2, drop)) return;
    }
    // Compaction: every polyline keeps its ends and its unflagged points.
    int w = 0, prev_end = 0;
    bool over = false;
    for (int j = 1; j <= count; ++j) {
      const int f = prev_end + 1;
      const int l = ends[j];
      prev_end = std::max(prev_end, l);
      const int start = w;
      for (int i = f; i <= l; ++i) {
        if (i != f && i != l && drop[std::size_t(i)]) continue;
        ++w;
        if (w != i)
          for (int c = 0; c < 3; ++c) points[w][c] = points[i][c];
      }
      ends[j] = w;
      if (w - start > limit) over = true;
    }
    if (!over) return;
  }
}
