#include "mesh/regions/fillet_size.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mesh/pave_driver_records.h"
#include "mesh/paver_work.h"
#include "model/kernel_utils.h"

float sidelen[5] = {0, 0, 0, 0, 0}, sdist[5] = {0, 0, 0, 0, 0};

namespace {
// Longer over shorter of the two segments at position c (1 when the
// shorter is at most 1e-4).
float segment_ratio(int c, int k1, int k2) {
  const float a = SEGL3D[c == k1 ? k2 : c - 1], b = SEGL3D[c];
  const float lo = std::fmin(a, b), hi = std::fmax(a, b);
  return lo <= 1e-4f ? 1.0f : hi / lo;
}
}  // namespace

void FILLETSIZE(const int&, const float (*xyz)[3], const int* nodes, const int& k1, const int& k2, int* type,
                int* corners, int& ncorner, const int& mode, const int& cap) {
  nequilateral = 0;
  if (k1 < 1 || k2 <= k1 || k2 > PAVE_FRONT_CAP) return;
  for (int c = k1; c <= k2; ++c) DIST3D(xyz[nodes[c]], xyz[nodes[c == k2 ? k1 : c + 1]], SEGL3D[c]);
  int nc = ncorner;
  if (mode == 1) {
    int found = 0, strong = 0;
    for (int c = k1; c <= k2; ++c) {
      if (type[c] > 5) {
        ncorner = std::min(found, cap);
        return;
      }
      if (type[c] <= 4) {
        if (found < cap) corners[found + 1] = c;
        ++found;
        if (type[c] < 4) ++strong;
      }
    }
    if (ADAPTSIZE < 1) {
      ncorner = std::min(found, cap);
      if (found != 4) return;
    } else if (found >= 5 && strong == 4) {
      found = 0;
      for (int c = k1; c <= k2; ++c)
        if (type[c] <= 3) corners[++found] = c;
    } else if (found == 5 && strong == 3 && found <= cap) {
      int flat[2], n4 = 0;
      for (int i = 1; i <= 5; ++i)
        if (type[corners[i]] == 4) flat[n4++] = i;
      const int drop = segment_ratio(corners[flat[1]], k1, k2) < segment_ratio(corners[flat[0]], k1, k2) ? flat[1]
                                                                                                     : flat[0];
      type[corners[drop]] = 5;
      for (int i = drop; i < 5; ++i) corners[i] = corners[i + 1];
      found = 4;
    } else if (found >= 5) {
      ncorner = std::min(found, cap);
      return;
    }
    ncorner = nc = std::min(found, cap);
  }
  if (nc != 3 && nc != 4) return;
  int nseg[5] = {0, 0, 0, 0, 0};
  for (int i = 1; i <= nc; ++i) {
    const int last = i < nc ? corners[i + 1] - 1 : k2;
    nseg[i] = last - corners[i] + 1;
    sidelen[i] = 0;
    for (int c = corners[i]; c <= last; ++c) sidelen[i] += SEGL3D[c];
    sdist[i] = nseg[i] > 0 ? sidelen[i] / nseg[i] : 0;
  }
  int b = 1;
  for (int i = 2; i <= nc; ++i)
    if (sdist[i] < sdist[b]) b = i;
  const float smin = sdist[b];
  const int next = b == nc ? 1 : b + 1, prev = b == 1 ? nc : b - 1;
  const bool narrow = sdist[next] > 2 * smin && sdist[prev] > 2 * smin;
  if (nc == 3) {
    nfillet = narrow && sidelen[b] < 4 * sizemax ? 2 : 0;
    const float s1 = sidelen[1], s2 = sidelen[2], s3 = sidelen[3];
    int cand = 2;
    if (std::fabs(s1 - s2) < std::fabs(s2 - s3) && std::fabs(s1 - s2) < std::fabs(s3 - s1)) cand = 3;
    else if (std::fabs(s2 - s3) < std::fabs(s3 - s1)) cand = 1;
    nequilateral = nseg[cand] <= 8 ? cand : 0;
  } else {
    const int opp = b > 2 ? b - 2 : b + 2;
    nfillet = narrow && sidelen[b] < 3 * sizemax && sidelen[opp] < 3 * sizemax ? 1 : 0;
    int u = 0;
    for (int i = 1; i <= 4; ++i)
      if (nseg[i] <= 3) u = i;
    if (u) {
      const int o = u > 2 ? u - 2 : u + 2;
      if (nseg[o] <= 3) nequilateral = o;
    }
    if (nfillet == 0 && nequilateral == 0) {
      if (sidelen[1] < 3 * sizemax && sidelen[3] < 3 * sizemax) nequilateral = 1;
      else if (sidelen[2] < 3 * sizemax && sidelen[4] < 3 * sizemax) nequilateral = 2;
    }
  }
  if (PAVEDEBUG == 1) {
    std::printf("nfillet %d\n", nfillet);
    std::printf("sdist ");
    for (int i = 1; i <= nc; ++i) std::printf(" %g", sdist[i]);
    std::printf("\nsidelen ");
    for (int i = 1; i <= nc; ++i) std::printf(" %g", sidelen[i]);
    std::printf("\nsizemax,smin,nmax1,nmax2,nmin %g %g %d %d %d\n", sizemax, smin, next, prev, b);
    std::printf("nbdynode : ");
    for (int c = k1; c <= k2; ++c) std::printf(" %d", nodes[c]);
    std::printf("\ngdist : ");
    for (int c = k1; c <= k2; ++c) std::printf(" %g", SEGL3D[c]);
    std::printf("\n");
  }
}
