#include "mesh/loop_prep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

void FILTER_AND_CALCULATE_DISTANCES(const int& planar, int* nodes, const int& first, int& last, float* u, float* v,
                                    const float (*nodxyz)[3], float* distances, int& count) {
  if (last <= first) {
    std::printf("FILTER_AND_CALCULATE_DISTANCES: N2 <= N1\n");
    return;
  }
  int kept = first;
  for (int j = first + 1; j <= last; ++j) {
    const float* a = nodxyz[nodes[kept]];
    const float* b = nodxyz[nodes[j]];
    const float d = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    if (d < 0.0025f) continue;
    if (planar != 1 && std::hypot(u[j] - u[kept], v[j] - v[kept]) < 0.0003f) continue;
    ++kept;
    nodes[kept] = nodes[j], u[kept] = u[j], v[kept] = v[j];
    distances[++count] = d;
  }
  last = kept;
}

void FILTERLOOPS(const int& planar, int* nodes, int* ends, const int& nloop, float* u, float* v,
                 const float (*nodxyz)[3], float* distances, int* dcounts) {
  int count = 0;
  int start = 1;
  for (int k = 1; k <= nloop; ++k) {
    const int old_end = ends[k];
    int last = old_end;
    FILTER_AND_CALCULATE_DISTANCES(planar, nodes, start, last, u, v, nodxyz, distances, count);
    const int gap = old_end - std::max(last, start);
    if (gap > 0) {
      // The following loops move down behind this one.
      const int total = ends[nloop];
      for (int j = old_end + 1; j <= total; ++j) nodes[j - gap] = nodes[j], u[j - gap] = u[j], v[j - gap] = v[j];
      for (int m = k + 1; m <= nloop; ++m) ends[m] -= gap;
    }
    ends[k] = old_end - gap;
    dcounts[k] = count;
    start = ends[k] + 1;
  }
}

void PTSBBOX(const float (*pts)[3], const int& n, float* box) {
  for (int c = 0; c < 3; ++c) box[2 * c] = 1000000.0f, box[2 * c + 1] = -1000000.0f;
  for (int i = 1; i <= n; ++i)
    for (int c = 0; c < 3; ++c) {
      box[2 * c] = std::min(box[2 * c], pts[i][c]);
      box[2 * c + 1] = std::max(box[2 * c + 1], pts[i][c]);
    }
}

void SORTBOXES(float (*boxes)[6], int* tags, const int& n, const int& k) {
  if (n < 2 || k < 1 || k > 6) return;
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return boxes[a][k - 1] < boxes[b][k - 1]; });
  std::vector<float> b(6 * n);
  std::vector<int> t(n);
  for (int i = 0; i < n; ++i) {
    std::copy(boxes[order[i]], boxes[order[i]] + 6, &b[6 * i]);
    t[i] = tags[order[i]];
  }
  for (int i = 0; i < n; ++i) {
    std::copy(&b[6 * i], &b[6 * i] + 6, boxes[i + 1]);
    tags[i + 1] = t[i];
  }
}
