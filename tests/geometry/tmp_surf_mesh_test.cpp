// Temporary single-surface meshes: refused surfaces, the outer-loop copy
// and its room checks, and the model left as it was (counters, surface
// table, pools, and the surface's size after the fallback's scaling). The
// boundary is discretised and its loops checked and a curved surface
// tessellated; an untrimmed surface goes through the grid tessellation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "edit/kernel_messages.h"
#include "geometry/tmp_surf_mesh.h"
#include "graphics/primitives.h"
#include "model/nodes_elements.h"
#include "model/store.h"
#include "support/call_logs.h"
#include "pool_surface.h"
#include "surf_fixture.h"

namespace {

class TmpSurfMesh : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_line_store();
    clear_kernel_msg_log();
    NNODE = MAXNID = 7;
    NELEM = MAXEID = 5;
    // A 0.5 x 0.5 patch with a hole: model loops, then parameter loops.
    pool_surface::Spec s = pool_surface::bilinear();
    for (auto& c : s.cps) c[0] *= 0.5f, c[1] *= 0.5f;
    auto scaled = [](std::vector<pool_surface::Pt> l) {
      for (auto& p : l) p[0] *= 0.5f, p[1] *= 0.5f;
      return l;
    };
    s.loops = {scaled(pool_surface::square(0, 1, 0, 1)), scaled(pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f)),
               pool_surface::square(0, 1, 0, 1), pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f)};
    s.loop_flag = 1;
    holed = pool_surface::put(s);
  }
  std::array<int, 7> tables() const { return {NSURF, MAXSID, SIPOOL.n, SRPOOL.n, SCPXYZ.n, SLOOP.n, SLPXYZ.n}; }
  void expect_model_kept() {
    EXPECT_EQ(NNODE, 7);
    EXPECT_EQ(MAXNID, 7);
    EXPECT_EQ(NELEM, 5);
    EXPECT_EQ(MAXEID, 5);
    EXPECT_EQ(NODRAWSHELL, 0);
  }
  int holed = 0;
};

}  // namespace

TEST_F(TmpSurfMesh, RefusedSurfacesChangeNothing) {
  const auto before = tables();
  int a = 0, b = 0, c = 0, d = 0, done = -1;
  const int outer = 1;
  const float size = 0.1f, tol = 0.01f;
  SURFREC[holed][2] = 2;  // not a NURBS surface
  int s = holed;
  TMPSURFMESH(s, a, b, c, d, done, outer, size, tol);
  EXPECT_EQ(done, 0);
  SURFREC[holed][2] = 1;
  SURFREC[holed][1] = 0;  // deleted
  TMPSURFMESH2(s, a, b, c, d, done, outer);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tables(), before);
  expect_model_kept();
}

TEST_F(TmpSurfMesh, OuterLoopCopyIsTakenBackAndItsRoomChecked) {
  const auto before = tables();
  int a = 0, b = 0, c = 0, d = 0, done = -1, s = holed;
  const int outer = 1;
  const float size = 0.1f, tol = 0.01f;
  TMPSURFMESH(s, a, b, c, d, done, outer, size, tol);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(s, holed);
  EXPECT_EQ(tables(), before);
  expect_model_kept();
  EXPECT_EQ(PARTR3[1], 4) << "the part takes shells";
  // No room for the copy: the table, then the pools.
  SURFCAP = NSURF;
  TMPSURFMESH(s, a, b, c, d, done, outer, size, tol);
  EXPECT_TRUE(kernel_msg_shown(101013));
  SURFCAP = SURF_SLOTS;
  SLPXYZ.cap = SLPXYZ.n + 3;
  TMPSURFMESH(s, a, b, c, d, done, outer, size, tol);
  EXPECT_TRUE(kernel_msg_shown(101015));
  EXPECT_EQ(tables(), before);
  expect_model_kept();
}

TEST_F(TmpSurfMesh, FallbackScalesTheSmallSurfaceBack) {
  std::vector<std::array<float, 3>> net, loops;
  const int first = SURFREC[holed][5];
  for (int k = first; k < first + 4; ++k) net.push_back({SCPXYZ.v[k][0], SCPXYZ.v[k][1], SCPXYZ.v[k][2]});
  // The outer loop (the hole may be turned round by the loop-direction fix).
  for (int k = 1; k <= 5; ++k) loops.push_back({SLPXYZ.v[k][0], SLPXYZ.v[k][1], SLPXYZ.v[k][2]});
  const auto before = tables();
  int a = 0, b = 0, c = 0, d = 0, done = -1, s = holed;
  const int whole = 0;
  NODECAP = NODE_SLOTS;
  ELEMCAP = ELEM_SLOTS;
  TMPSURFMESH2(s, a, b, c, d, done, whole);
  // Meshed at 100 times its size, the nodes come back at its own: inside
  // the 0.5 x 0.5 patch, none in the hole's middle.
  ASSERT_EQ(done, 1);
  EXPECT_GT(d, c);
  for (int k = a; k <= b; ++k) {
    EXPECT_TRUE(NODXYZ[k][0] > -1e-4f && NODXYZ[k][0] < 0.5f + 1e-4f && NODXYZ[k][1] > -1e-4f &&
                NODXYZ[k][1] < 0.5f + 1e-4f)
        << k << ": " << NODXYZ[k][0] << " " << NODXYZ[k][1];
    EXPECT_FALSE(NODXYZ[k][0] > 0.21f && NODXYZ[k][0] < 0.29f && NODXYZ[k][1] > 0.21f && NODXYZ[k][1] < 0.29f);
  }
  EXPECT_EQ(tables(), before);
  expect_model_kept();
  for (int k = 0; k < 4; ++k)
    for (int x = 0; x < 3; ++x) EXPECT_NEAR(SCPXYZ.v[first + k][x], net[std::size_t(k)][std::size_t(x)], 1e-6);
  for (int k = 1; k <= 5; ++k)
    for (int x = 0; x < 3; ++x) EXPECT_NEAR(SLPXYZ.v[k][x], loops[std::size_t(k - 1)][std::size_t(x)], 1e-6);
}

// An untrimmed 10 x 10 plane goes through the untrimmed grid tessellation:
// the mesh lies just above the restored counters, covers the plane and
// uses only its own nodes.
TEST_F(TmpSurfMesh, UntrimmedSurfaceIsTessellated) {
  int s = surf_fixture::store_square_plane(10);
  ASSERT_LT(SURFREC[s][9], 1);
  NODECAP = NODE_SLOTS, ELEMCAP = ELEM_SLOTS;
  for (int fallback = 0; fallback < 2; ++fallback) {
    int fn = 0, ln = 0, fe = 0, le = 0, done = 0;
    const int whole = 0;
    const float size = 1.0f, tol = 0.05f;
    if (fallback)
      TMPSURFMESH2(s, fn, ln, fe, le, done, whole);
    else
      TMPSURFMESH(s, fn, ln, fe, le, done, whole, size, tol);
    ASSERT_EQ(done, 1) << fallback;
    expect_model_kept();
    EXPECT_EQ(fn, 8);
    EXPECT_EQ(fe, 6);
    ASSERT_GE(le, fe);
    double area = 0;
    for (int e = fe; e <= le; ++e) {
      const int* n = &ELEMREC[e][2];
      for (int k = 0; k < 4; ++k) {
        EXPECT_GE(n[k], fn);
        EXPECT_LE(n[k], ln);
      }
      // Shoelace over the element's distinct corners (z = 0).
      const int count = n[2] == n[3] ? 3 : 4;
      double a = 0;
      for (int k = 0; k < count; ++k) {
        const float* p = NODXYZ[n[k]];
        const float* q = NODXYZ[n[(k + 1) % count]];
        a += double(p[0]) * q[1] - double(q[0]) * p[1];
      }
      area += std::fabs(a) / 2;
    }
    EXPECT_NEAR(area, 100, 1e-3) << fallback;
  }
}

// The discretised boundary reaches the next step of each road: the planar
// loop check and the plane mesher for the flat patch, the trimmed tessellation for a curved one
// (its loops cleaned on the way); what the run made is taken back.
TEST_F(TmpSurfMesh, TheBoundaryIsDiscretisedAndHandedOn) {
  NODECAP = NODE_SLOTS;
  ELEMCAP = ELEM_SLOTS;
  pool_surface::Spec c;
  c.nu = 2, c.pu = 2, c.ku = {0, 0, 0, 1, 1, 1}, c.kv = {0, 0, 1, 1};
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 2; ++i) c.cps.push_back({5.0f * float(i), 10.0f * float(j), i == 1 ? 6.0f : 0.0f});
  std::vector<pool_surface::Pt> model;
  for (const auto& p : pool_surface::square(0, 1, 0, 1)) model.push_back({10 * p[0], 10 * p[1], 6 * p[0] * (1 - p[0])});
  c.loops = {model, pool_surface::square(0, 1, 0, 1)};
  c.loop_flag = 1;
  const int curved = pool_surface::put(c);
  struct Case {
    int surf;
    const char* next;
  };
  for (const Case& k : {Case{holed, "PLANEBDYLOOPS"}, Case{curved, "tessellate_trimmed_surf"}}) {
    SCOPED_TRACE(k.next);
    clear_standin_command_log();
    int a = 0, b = 0, d = 0, e = 0, done = -1, s = k.surf;
    const int whole = 0;
    const float size = 1, tol = 0.1f;
    TMPSURFMESH(s, a, b, d, e, done, whole, size, tol);
    const auto& log = standin_command_log();
    auto ran = [&](const char* name) { return std::find(log.begin(), log.end(), name) != log.end(); };
    EXPECT_FALSE(ran("discrete_surf_boundries"));
    EXPECT_FALSE(ran("check_surf_bdy_loops"));
    EXPECT_TRUE(done == 1 || ran(k.next)) << ::testing::PrintToString(log);
    // The curved patch is tessellated on its grid: a temporary mesh.
    if (k.surf == curved) {
      EXPECT_EQ(done, 1);
    }
    if (done == 0) expect_model_kept();
    if (k.surf == holed) {
      // The flat patch is meshed in its plane: 0.5 x 0.5 less the 0.1 x 0.1
      // hole, no triangle over the hole.
      ASSERT_EQ(done, 1);
      double area = 0;
      for (int el = d; el <= e; ++el) {
        int nodes[8] = {0}, count = 0;
        get_elem_nodes(el, count, nodes);
        ASSERT_GE(count, 3);
        const float* p[3] = {NODXYZ[nodes[0]], NODXYZ[nodes[1]], NODXYZ[nodes[2]]};
        const float cx = (p[0][0] + p[1][0] + p[2][0]) / 3, cy = (p[0][1] + p[1][1] + p[2][1]) / 3;
        EXPECT_FALSE(cx > 0.2f && cx < 0.3f && cy > 0.2f && cy < 0.3f) << "element " << el << " lies in the hole";
        area += 0.5 * std::fabs(double(p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) -
                                double(p[2][0] - p[0][0]) * (p[1][1] - p[0][1]));
      }
      EXPECT_NEAR(area, 0.25 - 0.01, 1e-5);
    }
  }
}
