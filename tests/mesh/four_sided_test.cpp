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
  int handback = 9, meshflg = 9, nqflg = 0, iend = 0;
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
    iend = int(nodes.size()) - 1;
    surf4lmesh(ns, 1, iend, nodes.data(), u.data(), v.data(), a.data(), b.data(), type.data(), sizes, uniform, part,
               nqflg, nbase, handback, meshflg);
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
  {  // unequal counts are refused by the patch mesher before it makes
     // anything: the region's own transitions mesh it instead of handing
     // it back as it came (the paver would only hand it here again)
    Front f(4, 1, 2, 1);
    f.mesh();
    EXPECT_EQ(f.meshflg, 0);
    EXPECT_EQ(f.handback, 0);
    const mesh_check::Report r = f.judge();
    EXPECT_TRUE(r.conforming()) << r.text();
    EXPECT_NEAR(r.area, 32, 1e-3);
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

TEST(FourSided, FilletRoute) {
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
}

// The region's outcome: meshed whole (no hand-back, every boundary segment
// in one element, the elements covering the rectangle's area), or handed
// back with the elements and the returned loop together covering it.
void expect_sound(Front& f, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(f.meshflg, 0);
  if (f.handback == 0) {
    const mesh_check::Report r = f.judge();
    EXPECT_TRUE(r.conforming()) << r.text();
    EXPECT_EQ(r.normal_flips, 0) << r.text();
    // Signed (u, v) areas: a folded element would take area away.
    double area = 0;
    for (int e = 1; e <= NELEM; ++e) {
      EXPECT_GT(paving_fixture::signed_area(e), 0) << "element " << e;
      area += paving_fixture::signed_area(e);
    }
    EXPECT_NEAR(area, 32, 1e-2) << r.text();
    return;
  }
  // Handed back: the loop in the arrays from 1 to iend (closing entry)
  // with the elements made before.
  std::vector<mesh_check::Elem> elems;
  double area = 0;
  for (int e = 1; e <= NELEM; ++e) {
    mesh_check::Elem m;
    get_elem_nodes(e, m.count, m.n.data());
    elems.push_back(m);
    EXPECT_GT(paving_fixture::signed_area(e), 0) << "element " << e;
    area += paving_fixture::signed_area(e);
  }
  double loop = 0;
  for (int k = 1; k < f.iend; ++k) loop += 0.5 * 100 * (f.u[k] * f.v[k + 1] - f.u[k + 1] * f.v[k]);
  EXPECT_EQ(f.nodes[f.iend], f.nodes[1]);
  EXPECT_NEAR(area + loop, 32, 1e-2);
}

TEST(FourSided, TransitionsMeshUnequalSides) {
  struct Case {
    std::array<int, 4> sides;
    bool whole;  // meshed without a hand-back
  } cases[] = {
      {{10, 4, 6, 4}, true},  // two diamonds on side 1, then the mapped mesh
      {{8, 5, 5, 5}, true},   // ring, diamond, reduction row, mapped mesh
      {{1, 6, 5, 1}, true},   // two one-segment sides
      {{4, 4, 12, 10}, true},
      {{1, 1, 1, 5}, true},  // three one-segment sides, odd star
      {{1, 4, 1, 1}, true},  // even star on side 2
      {{1, 1, 3, 3}, true},  // march of plain layers
      {{1, 1, 2, 6}, true},  // the march cuts the surplus off
      {{2, 2, 1, 5}, true},  // the "2,2,1,*" cut
      {{5, 2, 1, 2}, true},  // its last piece goes to the small-loop closing
      {{3, 2, 1, 2}, true},  // diamond with two-segment neighbours
      {{2, 6, 5, 3}, false},  // side bends; the third has no node G1 to bend round: handed back
      {{2, 2, 2, 3}, true},  // template fill
      {{2, 3, 3, 3}, true},
      {{6, 3, 3, 4}, true},  // corner bend
  };
  for (const Case& c : cases) {
    Front f(c.sides[0], c.sides[1], c.sides[2], c.sides[3]);
    nfillet = 2;  // sized by the driver already: not a fillet
    f.mesh();
    const std::string what = std::to_string(c.sides[0]) + "," + std::to_string(c.sides[1]) + "," +
                             std::to_string(c.sides[2]) + "," + std::to_string(c.sides[3]);
    expect_sound(f, what);
    if (c.whole) {
      EXPECT_EQ(f.handback, 0) << what;
    }
    EXPECT_TRUE(g_standins.empty() || g_standins == std::vector<std::string>{"CLOSELOOP"}) << what;
  }
}

// Every side-count quadruple from 1 to 12 on the rectangle (sized by the
// driver as no fillet) ends in a whole mesh, a hand-back whose loop and
// elements cover the rectangle without a fold, or a refusal (meshflg).
TEST(FourSided, EverySideCountEndsSoundly) {
  int whole = 0, back = 0, refused = 0;
  for (int n1 = 1; n1 <= 12; ++n1)
    for (int n2 = 1; n2 <= 12; ++n2)
      for (int n3 = 1; n3 <= 12; ++n3)
        for (int n4 = 1; n4 <= 12; ++n4) {
          Front f(n1, n2, n3, n4);
          nfillet = 2;
          f.mesh();
          const std::string what = std::to_string(n1) + "," + std::to_string(n2) + "," + std::to_string(n3) +
                                   "," + std::to_string(n4);
          if (f.meshflg > 0) {
            ++refused;
            continue;
          }
          expect_sound(f, what);
          (f.handback ? back : whole)++;
          if (::testing::Test::HasFailure()) return;
        }
  std::printf("whole %d, handed back %d, refused %d\n", whole, back, refused);
  EXPECT_GT(whole, back + refused);
}

}  // namespace
