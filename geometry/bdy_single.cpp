#include "geometry/bdy_single.h"

#include <cstdio>

#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

// Removes entry k of the flat arrays of total entries, moving the later ones
// down.
void remove_entry(int* nodes, float* u, float* v, int total, int k, int count = 1) {
  for (int i = k; i + count < total; ++i) nodes[i] = nodes[i + count], u[i] = u[i + count], v[i] = v[i + count];
}

}  // namespace

void filter_region_loop_spikes(int& nloops, int* ends, int* nodes, float* u, float* v, int& error) {
  error = 0;
  for (int i = 0; i < nloops;) {
    const int first = i == 0 ? 0 : ends[i - 1];
    int n = ends[i] - first - 1;  // distinct nodes
    if (n <= 1) {
      error = 1;
      return;
    }
    if (n == 2) {  // not a loop: it goes, the next one takes its place
      remove_entry(nodes, u, v, ends[nloops - 1], first, 3);
      for (int k = i; k + 1 < nloops; ++k) ends[k] = ends[k + 1] - 3;
      if (--nloops < 1) {
        error = 1;
        return;
      }
      continue;
    }
    if (n <= 4) {
      std::printf("Only 3 or 4 nodes, a triangle or a quad. no nodes should be filtered!\n");
      return;
    }
    bool again = false;  // examined from the top when it became too small
    for (int k = first; k < first + n;) {
      const int prev = k == first ? first + n - 1 : k - 1;
      const int next = k == first + n - 1 ? first : k + 1;
      const float* p = NODXYZ[nodes[k]];
      float a[3], b[3], la = 0, lb = 0;
      int sa = 0, sb = 0;
      for (int c = 0; c < 3; ++c) a[c] = NODXYZ[nodes[prev]][c] - p[c], b[c] = NODXYZ[nodes[next]][c] - p[c];
      UNITVEC(a, sa, la);
      UNITVEC(b, sb, lb);
      const bool spike = sa != 1 || sb != 1 || a[0] * b[0] + a[1] * b[1] + a[2] * b[2] > 0.992546f;
      if (!spike) {
        ++k;
        continue;
      }
      remove_entry(nodes, u, v, ends[nloops - 1], k);
      for (int m = i; m < nloops; ++m) --ends[m];
      --n;
      // The closing entry repeats the (possibly new) first one.
      nodes[first + n] = nodes[first], u[first + n] = u[first], v[first + n] = v[first];
      if (n <= 4) {
        again = true;
        break;
      }
    }
    if (!again) ++i;
  }
}

void surf_mesh_exit_hook() {}
void surf_mesh_done_hook(const int*, const int&, const int&, const int*) {}
