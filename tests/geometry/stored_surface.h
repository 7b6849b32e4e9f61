// A surface of the model's pools read back as fixture data (u index outer,
// weights only for the rational forms), for comparison with OpenCASCADE.
#pragma once

#include "geometry/revolve_surface.h"
#include "model/store.h"
#include "surf_fixture.h"

namespace stored_surface {

inline surf_fixture::Surf read(int s) {
  const int* h = &SIPOOL.v[SURFREC[s][3]];
  surf_fixture::Surf out;
  out.nu = h[0] + 1, out.nv = h[1] + 1, out.pu = h[2], out.pv = h[3];
  const float* r = &SRPOOL.v[SURFREC[s][4]];
  int k = 0;
  for (int i = 0; i < out.nu + out.pu + 1; ++i) out.ku.push_back(r[k++]);
  for (int i = 0; i < out.nv + out.pv + 1; ++i) out.kv.push_back(r[k++]);
  for (int i = 0; i < out.nu; ++i)
    for (int j = 0; j < out.nv; ++j) {
      const float* p = SCPXYZ.v[SURFCPIDX(s, i + 1, j + 1)];
      out.x.push_back(p[0]), out.y.push_back(p[1]), out.z.push_back(p[2]);
      if (h[4] > 10) out.w.push_back(SRPOOL.v[SURFWTIDX(s, i + 1, j + 1)]);
    }
  return out;
}

// The number of points of the surface's first loop entry.
inline int loop_points(int s) {
  const int e = SURFREC[s][7];
  return SLOOP.v[e] - (e > 1 ? SLOOP.v[e - 1] : 0);
}

}  // namespace stored_surface
