// A copy of the surface records and pools as stored (MAXSID, the largest ID
// given, is a counter and is left out), for comparing the tables before
// and after an edit that was undone or cancelled.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "model/store.h"

namespace surf_tables {

struct Tables {
  int nsurf;
  std::vector<int> rec, ip, loop;
  std::vector<float> rp, cp, lp;
};

inline Tables tables() {
  Tables t{NSURF, {}, {}, {}, {}, {}, {}};
  for (int s = 1; s <= NSURF; ++s) t.rec.insert(t.rec.end(), SURFREC[s], SURFREC[s] + 10);
  t.ip.assign(SIPOOL.v + 1, SIPOOL.v + 1 + SIPOOL.n);
  t.loop.assign(SLOOP.v + 1, SLOOP.v + 1 + SLOOP.n);
  t.rp.assign(SRPOOL.v + 1, SRPOOL.v + 1 + SRPOOL.n);
  for (int k = 1; k <= SCPXYZ.n; ++k) t.cp.insert(t.cp.end(), SCPXYZ.v[k], SCPXYZ.v[k] + 3);
  for (int k = 1; k <= SLPXYZ.n; ++k) t.lp.insert(t.lp.end(), SLPXYZ.v[k], SLPXYZ.v[k] + 3);
  return t;
}

inline void expect_same(const Tables& a, const Tables& b) {
  EXPECT_EQ(a.nsurf, b.nsurf);
  EXPECT_EQ(a.rec, b.rec);
  EXPECT_EQ(a.ip, b.ip);
  EXPECT_EQ(a.loop, b.loop);
  EXPECT_EQ(a.rp, b.rp);
  EXPECT_EQ(a.cp, b.cp);
  EXPECT_EQ(a.lp, b.lp);
}

}  // namespace surf_tables
