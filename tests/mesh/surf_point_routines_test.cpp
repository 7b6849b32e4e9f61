// The node appender, node dropping and the point routines of the boundary
// node placement, with the examples worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "geometry/nurbs_eval.h"
#include "geometry/pool_surface.h"
#include "mesh/element_appenders.h"
#include "mesh/node_resample.h"
#include "mesh/paver_work.h"
#include "mesh/surf_point_routines.h"
#include "mesh/surf_queries.h"
#include "model/parts.h"
#include "model/store.h"

namespace {
std::vector<std::pair<int, std::string>> g_msgs;
}

TEST(NodeAppender, FullTableAndIds) {
  g_msgs.clear();
  MSGSVC.print_msg = [](int n, const char* t) { g_msgs.emplace_back(n, t ? t : ""); };
  set_model_workspace_values();
  NODECAP = 10;
  NNODE = NODECAP - 2;
  MAXNID = 41;
  int node = 0, st = -1;
  ADDNODE(1, 2, 3, node, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(node, NODECAP - 1);
  EXPECT_EQ(NODEID[node], 4201);
  EXPECT_EQ(NODXYZ[node][2], 3.0f);
  ADDNODE(4, 5, 6, node, st);  // the last free row
  EXPECT_EQ(st, 0);
  EXPECT_EQ(node, NODECAP);
  ADDNODE(7, 8, 9, node, st);
  EXPECT_EQ(st, 2);
  EXPECT_EQ(node, 0);
  EXPECT_EQ(NNODE, NODECAP);
  EXPECT_EQ(MAXNID, 43);
  EXPECT_EQ(g_msgs, (std::vector<std::pair<int, std::string>>{{100333, ""}}));

  // Dropping: status code 0, marked -1, a new node of the run loses its
  // element list unless kept.
  NUMN0 = NODECAP - 2;
  NODEELS[1][0] = 3;
  NODEELS[2][0] = 2;
  DROPNODE(NODECAP - 1, 0);
  DROPNODE(NODECAP, 1);
  EXPECT_EQ(NODEID[NODECAP - 1], 4200);
  EXPECT_EQ(NDMARK[NODECAP - 1], -1);
  EXPECT_EQ(NODEELS[1][0], 0);
  EXPECT_EQ(NODEELS[2][0], 2);
  reset_message_service();
}

TEST(PointRoutines, Resample) {
  // The resampling (0-based lists): the example worked by hand, and a
  // zero-length middle segment whose targets take its end value.
  const float pts[3][3] = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
  const float vals[3] = {0, 10, 30};
  float out[8] = {};
  int st = -1;
  RESAMPLEPARM(pts, vals, 3, 3, out, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ((std::vector<float>(out, out + 4)), (std::vector<float>{0, 10, 20, 30}));
  const float zp[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  const float zv[4] = {0, 1, 5, 6};
  RESAMPLEPARM(zp, zv, 4, 2, out, st);
  EXPECT_EQ((std::vector<float>(out, out + 3)), (std::vector<float>{0, 1, 6}));
}

namespace {

// A flat 4 x 4 control-point patch over [0, 10]^2, untrimmed.
int cubic_patch() {
  set_model_workspace_values();
  INITSURFCAPS();
  pool_surface::Spec s;
  s.nu = s.nv = 3;
  s.pu = s.pv = 3;
  s.ku = s.kv = {0, 0, 0, 0, 1, 1, 1, 1};
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) s.cps.push_back({10.0f * float(i) / 3, 10.0f * float(j) / 3, 0});
  s.part = add_part("P");
  return pool_surface::put(s);
}

}  // namespace

TEST(PointRoutines, NearestSampleAlongAParameterSegment) {
  const int s = cubic_patch();
  LOADCURSURF(s);
  // The nearest sample along a segment: on the start point at once; an
  // inner point after narrowing.
  const float a[3] = {0, 0, 0}, b[3] = {10, 10, 0};
  float pu = -1, pv = -1;
  SEGPARAMUV(s, a, b, 0, 0, 1, 1, a, pu, pv, 4);
  EXPECT_EQ(pu, 0);
  EXPECT_EQ(pv, 0);
  const float t[3] = {3.33f, 3.33f, 0};
  SEGPARAMUV(s, a, b, 0, 0, 1, 1, t, pu, pv, 4);
  EXPECT_NEAR(pu, 0.333f, 0.01);
  EXPECT_NEAR(pv, 0.333f, 0.01);
}

TEST(PointRoutines, ControlNetGridAndParameterDistance) {
  const int s = cubic_patch();
  static float grid[CPGRID_CAP][CPGRID_CAP][3];
  SURFCPGRID(s, 3, 3, grid);
  EXPECT_NEAR(grid[3][0][0], 10, 1e-5);
  EXPECT_NEAR(grid[1][2][1], 20.0f / 3, 1e-5);
  grid[0][0][0] = -7;
  testing::internal::CaptureStdout();
  SURFCPGRID(s, 400, 3, grid);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "SURF CONTROL POINTS EXCEED 400\n");
  EXPECT_EQ(grid[0][0][0], -7) << "nothing copied";
  float d = 0;
  PTDIST2D(0, 0, 0.3f, 0.4f, d);
  EXPECT_FLOAT_EQ(d, 0.5f);
}
