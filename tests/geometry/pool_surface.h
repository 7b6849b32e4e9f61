// Surfaces written straight into the model's surface pools, word by word
// as the store lays them out: the header, the reals (knots, weights,
// range), the control points (u fastest) and the loop entries.
#pragma once

#include <array>
#include <vector>

#include "model/store.h"
#include "surf_fixture.h"

namespace pool_surface {

using Pt = std::array<float, 3>;

struct Spec {
  int nu = 1, nv = 1, pu = 1, pv = 1;  // control index (count - 1), degree
  int form = 1;                        // 1..4, plus 10 rational
  std::vector<float> ku, kv;           // nu + pu + 2 and nv + pv + 2 knots
  std::vector<float> w;                // rational forms: (nu + 1)(nv + 1), u fastest
  float range[4] = {0, 1, 0, 1};
  std::vector<Pt> cps;                 // (nu + 1)(nv + 1), u fastest
  std::vector<std::vector<Pt>> loops;  // loop entries in stored order
  int loop_flag = 0;                   // word 10
  int grid = 0;                        // word 9
  int part = 1;
};

// Appends the surface behind the counts; returns its index.
inline int put(const Spec& s) {
  const int a = ++NSURF;
  int* rec = SURFREC[a];
  rec[0] = ++MAXSID;
  rec[1] = s.part;
  rec[2] = 1;
  rec[3] = SIPOOL.n + 1;
  for (int v : {s.nu, s.nv, s.pu, s.pv, s.form}) SIPOOL.v[++SIPOOL.n] = v;
  rec[4] = SRPOOL.n + 1;
  for (float v : s.ku) SRPOOL.v[++SRPOOL.n] = v;
  for (float v : s.kv) SRPOOL.v[++SRPOOL.n] = v;
  for (float v : s.w) SRPOOL.v[++SRPOOL.n] = v;
  for (float v : s.range) SRPOOL.v[++SRPOOL.n] = v;
  rec[5] = SCPXYZ.n + 1;
  for (const Pt& p : s.cps) {
    ++SCPXYZ.n;
    for (int k = 0; k < 3; ++k) SCPXYZ.v[SCPXYZ.n][k] = p[k];
  }
  rec[6] = int(s.loops.size());
  rec[7] = SLOOP.n + 1;
  for (const auto& loop : s.loops) {
    for (const Pt& p : loop) {
      ++SLPXYZ.n;
      for (int k = 0; k < 3; ++k) SLPXYZ.v[SLPXYZ.n][k] = p[k];
    }
    SLOOP.v[++SLOOP.n] = SLPXYZ.n;
  }
  rec[8] = s.grid;
  rec[9] = s.loop_flag;
  return a;
}

// A bilinear patch over [0, 1]^2 (z = 0) with the given knots in u.
inline Spec bilinear(std::vector<float> ku = {0, 0, 1, 1}) {
  Spec s;
  s.ku = std::move(ku);
  s.nu = int(s.ku.size()) - 3;
  s.kv = {0, 0, 1, 1};
  for (int j = 0; j <= s.nv; ++j)
    for (int i = 0; i <= s.nu; ++i) s.cps.push_back({float(i) / float(s.nu), float(j), 0});
  return s;
}

// A closed square polyline (first point repeated) in parameter space.
inline std::vector<Pt> square(float u0, float u1, float v0, float v1) {
  return {{u0, v0, 0}, {u1, v0, 0}, {u1, v1, 0}, {u0, v1, 0}, {u0, v0, 0}};
}

}  // namespace pool_surface
