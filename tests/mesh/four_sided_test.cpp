// The four-sided region mesher on regions of a plane: the plan's final
// mapped mesh, the one-row strip, the fillet route, the corner choice and
// the steps still to come.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/command_standins.h"
#include "mesh/pave_driver_records.h"
#include "mesh/paver_work.h"
#include "mesh/regions/region_steps.h"
#include "mesh/surf_mesh_switches.h"
#include "region_judge.h"
#include "model/nodes_elements.h"
#include "paving_fixture.h"

namespace {

std::vector<std::string> g_standins;

// A rectangle [0.1, 0.9] x [0.1, 0.5] with n1..n4 segments on its sides as
// a front loop (its first entry repeated), corners of type 2.
struct Front {
  int ns = paving_fixture::plane();
  std::vector<int> nodes{0}, type{0};
  std::vector<float> u{0}, v{0}, a, b;
  int handback = 9, meshflg = 9, nqflg = 0;
  Front(int n1, int n2, int n3, int n4) {
    paving_fixture::reset();
    ELEMTYPE2D = 0, ADAPTSIZE = 0, sizemax = 0.1f, nfillet = 0, nequilateral = 0;
    const float u0 = 0.1f, u1 = 0.9f, v0 = 0.1f, v1 = 0.5f;
    auto side = [&](float ua, float va, float ub, float vb, int n) {
      for (int i = 0; i < n; ++i) add(ua + (ub - ua) * i / n, va + (vb - va) * i / n, i == 0 ? 2 : 5);
    };
    side(u0, v0, u1, v0, n1), side(u1, v0, u1, v1, n2), side(u1, v1, u0, v1, n3), side(u0, v1, u0, v0, n4);
    nodes.push_back(nodes[1]), u.push_back(u[1]), v.push_back(v[1]), type.push_back(type[1]);
    a.assign(nodes.size(), 0), b.assign(nodes.size(), 0);
    g_standins.clear();
    STANDINTRACE = [](const char* name) { g_standins.push_back(name); };
  }
  ~Front() { STANDINTRACE = nullptr; }
  void add(float pu, float pv, int t) {
    nodes.push_back(paving_fixture::bnode(pu, pv)), u.push_back(pu), v.push_back(pv), type.push_back(t);
  }
  void mesh() {
    const float sizes[4] = {1, 1, 1, 1};
    const int uniform = 1, part = 2, nbase = 0;
    surf4lmesh(ns, 1, int(nodes.size()) - 1, nodes.data(), u.data(), v.data(), a.data(), b.data(), type.data(),
               sizes, uniform, part, nqflg, nbase, handback, meshflg);
  }
  mesh_check::Report judge() const { return region_judge::judge(nodes, int(nodes.size()) - 2); }
};

TEST(FourSided, MatchingSidesGetTheMappedMesh) {
  Front f(5, 3, 5, 3);
  f.mesh();
  EXPECT_EQ(f.meshflg, 0);
  EXPECT_EQ(f.handback, 0);
  const mesh_check::Report r = f.judge();
  EXPECT_TRUE(r.conforming()) << r.text();
  EXPECT_EQ(r.quads, 15);
  EXPECT_NEAR(r.area, 32, 1e-3);
  EXPECT_EQ(nfillet, 0);  // the shared indicators are put back
  EXPECT_EQ(nequilateral, 0);
  EXPECT_TRUE(g_standins.empty());
}

TEST(FourSided, EqualSidesGoToThePatchMesher) {
  {  // two short opposite sides: built from side 2, equal counts mesh
    Front f(4, 1, 4, 1);
    f.mesh();
    EXPECT_EQ(f.meshflg, 0);
    const mesh_check::Report r = f.judge();
    EXPECT_TRUE(r.conforming()) << r.text();
    EXPECT_EQ(r.quads, 4);
  }
  {  // unequal counts are refused by the patch mesher so far: nothing was
     // made, so the region goes back to the paver as it came
    Front f(4, 1, 2, 1);
    f.mesh();
    EXPECT_EQ(f.meshflg, 0);
    EXPECT_EQ(f.handback, 1);
    EXPECT_EQ(NELEM, 0);
  }
}

TEST(FourSided, CornersFromTheTypes) {
  {  // six candidates, four of them strong: those four are the corners
    Front f(5, 3, 5, 3);
    f.type[3] = 4, f.type[11] = 4;
    f.mesh();
    EXPECT_EQ(f.judge().quads, 15);
  }
  {  // six candidates, three strong: nothing is meshed
    Front f(5, 3, 5, 3);
    f.type[3] = 4, f.type[11] = 4, f.type[6] = 4;
    f.mesh();
    EXPECT_EQ(NELEM, 0);
    EXPECT_EQ(f.handback, 0);
    EXPECT_EQ(f.meshflg, 0);
  }
}

TEST(FourSided, FilletRouteAndStepsStillToCome) {
  {  // a region the driver classed as a fillet goes to the patch mesher
    Front f(5, 1, 5, 1);
    nfillet = 1;
    f.nqflg = 1;
    f.mesh();
    EXPECT_EQ(f.nqflg, 0);
    EXPECT_EQ(f.meshflg, 0);
    EXPECT_EQ(f.judge().quads, 5);
    nfillet = 0;
  }
  struct Case {
    std::array<int, 4> sides;
    const char* step;
  } cases[] = {{{10, 4, 6, 4}, "DIMOND"}, {{1, 6, 5, 1}, "ONEONEMESH"}, {{4, 4, 12, 10}, "NEWROWMESH"}};
  for (const Case& c : cases) {
    Front f(c.sides[0], c.sides[1], c.sides[2], c.sides[3]);
    f.mesh();
    ASSERT_EQ(g_standins.size(), 1u) << c.step;
    EXPECT_EQ(g_standins[0], c.step);
    EXPECT_EQ(NELEM, 0);
  }
}

}  // namespace
