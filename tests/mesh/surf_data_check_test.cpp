// The surface data check before a mesh turn: knots that fall, a control
// point that is not a number and a surface that cannot be loaded are
// faults; sound surfaces pass, and a temporary mesh of a faulty surface is
// not made.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/bdy_fixture.h"
#include "geometry/tmp_surf_mesh.h"
#include "mesh/surf_data_check.h"
#include "model/store.h"

TEST(SurfDataCheck, FaultsPerSurfaceAndOverall) {
  set_model_workspace_values();
  surf_fixture::reset_store();
  NODECAP = NODE_SLOTS;
  ELEMCAP = ELEM_SLOTS;
  const int good = bdy_fixture::patch({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0});
  const int knots = bdy_fixture::patch({10, 0, 0}, {20, 0, 0}, {10, 10, 0}, {20, 10, 0});
  const int net = bdy_fixture::patch({20, 0, 0}, {30, 0, 0}, {20, 10, 0}, {30, 10, 0});
  // u knots 0 0 1 1 become 0 0.5 0.2 1; a control point becomes NaN.
  SRPOOL.v[SURFREC[knots][4] + 1] = 0.5f;
  SRPOOL.v[SURFREC[knots][4] + 2] = 0.2f;
  SCPXYZ.v[SURFREC[net][5] + 2][1] = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::vector<int> list;
    std::vector<int> faults;
    int overall;
  };
  for (const Case& c : {Case{{good}, {0}, 0}, Case{{good, knots, net}, {0, 1, 1}, 1}, Case{{net, good}, {1, 0}, 1},
                        Case{{NSURF + 1}, {1}, 1}}) {
    std::vector<int> faults(c.list.size(), -1);
    int overall = -1;
    check_surf_list(c.list.data(), int(c.list.size()), faults.data(), overall);
    EXPECT_EQ(faults, c.faults);
    EXPECT_EQ(overall, c.overall);
  }
  // A knot a rounding step below the one before it is no fault.
  SRPOOL.v[SURFREC[knots][4] + 1] = 0;
  SRPOOL.v[SURFREC[knots][4] + 2] = -5e-8f;
  int fault = -1;
  check_surf_list(&knots, 1, &fault, fault);
  EXPECT_EQ(fault, 0);
  // The temporary mesh checks its surface first.
  int s = net, a = 0, b = 0, d = 0, e = 0, done = -1;
  const int nelem = NELEM, whole = 0;
  TMPSURFMESH2(s, a, b, d, e, done, whole);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(NELEM, nelem);
}
