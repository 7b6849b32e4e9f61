#include "mesh/loop_filter.h"

#include <cmath>
#include <cstdio>

#include "model/store.h"

void FILTER_AND_CALCULATE_DISTANCES(const int& planar, int* nodes, const int& first, int& last, float* u, float* v,
                                    std::vector<float>& seglen) {
  if (last <= first) {
    std::printf("FILTER_AND_CALCULATE_DISTANCES: N2 <= N1\n");
    return;
  }
  int kept = first;
  for (int j = first + 1; j <= last; ++j) {
    const float* a = NODXYZ[nodes[kept]];
    const float* b = NODXYZ[nodes[j]];
    const float d3 = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    if (d3 < 0.0025f) continue;
    if (planar != 1 && std::hypot(u[j] - u[kept], v[j] - v[kept]) < 0.0003f) continue;
    ++kept;
    nodes[kept] = nodes[j], u[kept] = u[j], v[kept] = v[j];
    seglen.push_back(d3);
  }
  last = kept;
}

void FILTERLOOPS(const int& planar, int* nodes, int* ends, const int& nloop, float* u, float* v,
                 std::vector<float>& seglen, std::vector<int>& lends) {
  seglen.clear();
  lends.assign(std::size_t(nloop > 0 ? nloop : 0), 0);
  int start = 0;  // where the current loop's points go
  int from = 0;   // where they are before packing
  for (int i = 0; i < nloop; ++i) {
    const int count = ends[i] - from;
    for (int k = 0; k < count && start != from; ++k)
      nodes[start + k] = nodes[from + k], u[start + k] = u[from + k], v[start + k] = v[from + k];
    from = ends[i];
    int last = start + count - 1;
    if (count > 1) FILTER_AND_CALCULATE_DISTANCES(planar, nodes, start, last, u, v, seglen);
    ends[i] = last + 1;
    lends[std::size_t(i)] = int(seglen.size());
    start = ends[i];
  }
}
