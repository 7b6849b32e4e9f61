// Tool part moves (translations and rotations in global and local axes)
// and the transfer of thickness and state block to a new blank part.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "edit/kernel_messages.h"
#include "geometry/lcs_table.h"
#include "geometry/part_moves.h"
#include "graphics/model_display_fixture.h"
#include "model/kernel_utils.h"
#include "model/set_records.h"

namespace {

class PartMoves : public ::testing::Test {
 protected:
  void SetUp() override {
    dispfix::clear_model();
    MOVERESET();
    MOVEREC[0] = 0;
    MOVEGEOM = 0;
    MOVEDRAWOFF = 111;
    NLCS = 0;
    ACTLCS = 0;
    clear_kernel_msg_log();
  }
  // A triangle of part p with its nodes at a, b, c.
  int tri(int p, std::array<float, 3> a, std::array<float, 3> b, std::array<float, 3> c) {
    const int n1 = dispfix::node(a[0], a[1], a[2]), n2 = dispfix::node(b[0], b[1], b[2]),
              n3 = dispfix::node(c[0], c[1], c[2]);
    return dispfix::elem(ELT_SHELL, p, {n1, n2, n3});
  }
  void expect_at(int n, float x, float y, float z) {
    EXPECT_NEAR(NODXYZ[n][0], x, 1e-5);
    EXPECT_NEAR(NODXYZ[n][1], y, 1e-5);
    EXPECT_NEAR(NODXYZ[n][2], z, 1e-5);
  }
};

}  // namespace

TEST_F(PartMoves, RotationTableAndThresholds) {
  const int p = dispfix::add_part(1);
  const int other = dispfix::add_part(2);
  tri(p, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  tri(other, {5, 5, 5}, {6, 5, 5}, {5, 6, 5});
  // About global z by +90: (1, 0, 0) to (0, 1, 0); x towards y.
  MOVEPART(6, p, 0, 90.0f);
  expect_at(1, 0, 1, 0);
  EXPECT_EQ(MOVEREC[3], 111);
  EXPECT_FLOAT_EQ(NODXYZ0[1][0], 1.0f);  // saved before the first move only
  // Mode 4 turns z towards y: (0, 0, 1) to (0, 1, 0).
  MOVEPART(4, p, 0, 90.0f);
  expect_at(2, 0, 1, 0);
  EXPECT_FLOAT_EQ(NODXYZ0[1][0], 1.0f);
  EXPECT_FLOAT_EQ(NODXYZ0[1][1], 0.0f);
  expect_at(4, 5, 5, 5);  // other parts stay
  MOVEPART(1, p, 0, 0.0005f);  // too small: ignored
  expect_at(2, 0, 1, 0);
  MOVEPART(1, p, 0, -0.0015f);
  expect_at(2, -0.0015f, 1, 0);
  EXPECT_EQ(MOVEREC[0], p);
  MOVEPART(7, p, 0, 1.0f);  // no such mode
  MOVEPART(1, p, 3, 1.0f);  // no such system
  expect_at(2, -0.0015f, 1, 0);
  // A part without elements: the bell and its name.
  const int empty = dispfix::add_part(3);
  std::memcpy(PARTNAME[empty], "EMPTY   ", 8);
  MOVEPART(1, empty, 0, 1.0f);
  ASSERT_TRUE(kernel_msg_shown(102729));
  EXPECT_EQ(kernel_msg_log().back().argument, "EMPTY");
}

TEST_F(PartMoves, LocalTranslationRestoresTheActiveSystem) {
  const int p = dispfix::add_part(1);
  tri(p, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  NLCS = 2;
  for (int s = 1; s <= 2; ++s) {
    LCSID[s] = s;
    for (int c = 0; c < 3; ++c) LCSORG[s][c] = 10.0f, LCSZPT[s][c] = 10.0f, LCSXPT[s][c] = 10.0f;
    LCSZPT[s][2] += 100.0f;
  }
  LCSXPT[1][1] += 100.0f;  // system 1: x along global y
  LCSXPT[2][0] += 100.0f;
  ACTLCS = 2;
  SETLCSMATRIX();
  MOVEPART(1, p, 1, 3.0f);  // local x of system 1 = global y
  expect_at(1, 0, 3, 0);
  EXPECT_EQ(ACTLCS, 2);
  // A local rotation about system 1's z through its origin.
  MOVEPART(6, p, 1, 180.0f);
  expect_at(1, 20, 17, 0);
  MOVEPART(2, p, 500, 1.0f);  // 500 is taken whatever NLCS is
  EXPECT_EQ(ACTLCS, 2);
}

TEST_F(PartMoves, BlankTransferTakesTheNearestShellAndSkipsSolids) {
  const int src = dispfix::add_part(1), dst = dispfix::add_part(2);
  PARTROLE[src] = 1;
  int s[4];
  for (int k = 0; k < 4; ++k) {
    const float x = 10.0f * k;
    s[k] = tri(src, {x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0});
    ELEMREC[s[k]][8] = 100 + k;
    ELEMREC[s[k]][9] = 1000 + k;
  }
  const int t1 = tri(dst, {29, 0, 1}, {30, 0, 1}, {29, 1, 1});
  const int t2 = tri(dst, {0, 0, 2}, {1, 0, 2}, {0, 1, 2});
  const int n = dispfix::node(0, 0, 0);
  const int solid = dispfix::elem(ELT_SOLID, dst, {n, n, n, n, n, n, n, n});
  // Halfway between sources 1 and 2: the first of equal distances wins.
  const int tie = tri(dst, {15, 0, 0}, {16, 0, 0}, {15, 1, 0});
  SSNPARTMAP(NODEID, NODXYZ, LINEPK, LINEXYZ, ELEMREC, src, dst);
  EXPECT_EQ(ELEMREC[t1][8], 103);
  EXPECT_EQ(ELEMREC[t1][9], 1003);
  EXPECT_EQ(ELEMREC[t2][9], 1000);
  EXPECT_EQ(ELEMREC[tie][9], 1001);
  EXPECT_EQ(ELEMREC[solid][8], n);  // a solid's nodes are left alone
  EXPECT_EQ(ELEMREC[solid][9], n);
  EXPECT_EQ(PARTROLE[src], 0);
  EXPECT_EQ(PARTROLE[dst], 1);
  EXPECT_EQ(SSNMAPPED, 1);
  EXPECT_TRUE(kernel_msg_shown(102726));
  SSNPARTMAP(NODEID, NODXYZ, LINEPK, LINEXYZ, ELEMREC, dst, dst);
  EXPECT_TRUE(kernel_msg_shown(102432));
  EXPECT_EQ(SSNMAPPED, 0);
}

TEST_F(PartMoves, BinnedTransferAgreesWithAPlainScan) {
  const int src = dispfix::add_part(1), dst = dispfix::add_part(2);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-50.0f, 50.0f);
  std::uniform_int_distribution<int> grid(0, 9);  // many exact ties
  std::vector<int> sources, targets;
  for (int k = 0; k < 1500; ++k) {
    const float x = k % 2 ? u(rng) : float(grid(rng)), y = k % 2 ? u(rng) : float(grid(rng));
    const int e = tri(src, {x, y, 0}, {x + 1, y, 0}, {x, y + 1, 0});
    ELEMREC[e][9] = e;
    sources.push_back(e);
  }
  for (int k = 0; k < 1500; ++k) {
    const float x = k % 3 ? u(rng) * 3 : float(grid(rng)) + 0.5f, y = k % 3 ? u(rng) * 3 : float(grid(rng));
    targets.push_back(tri(dst, {x, y, 7}, {x + 1, y, 7}, {x, y + 1, 7}));
  }
  SSNPARTMAP(NODEID, NODXYZ, LINEPK, LINEXYZ, ELEMREC, src, dst);
  auto centre = [](int e, float* c) {
    for (int a = 0; a < 3; ++a)
      c[a] = (NODXYZ[ELEMREC[e][2]][a] + NODXYZ[ELEMREC[e][3]][a] + NODXYZ[ELEMREC[e][4]][a]) / 3.0f;
  };
  for (int t : targets) {
    float ct[3], cs[3], best = 100000.0f, d = 0.0f;
    int pick = 0;
    centre(t, ct);
    for (int s : sources) {
      centre(s, cs);
      DIST3D(ct, cs, d);
      if (d < best) best = d, pick = s;
    }
    ASSERT_EQ(ELEMREC[t][9], pick) << "target " << t;
  }
}

TEST_F(PartMoves, GeometryMovesWithThePartAndTheBlankSetClearsTheMove) {
  const int p = dispfix::add_part(1), other = dispfix::add_part(2);
  tri(p, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  dispfix::line(other, {{7, 7, 7}, {8, 8, 8}});
  dispfix::line(p, {{1, 0, 0}, {2, 0, 0}});
  // A trimmed surface of the part: model loop, then its parameter loop.
  NSURF = 1;
  SIPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
  int* rec = SURFREC[1];
  rec[1] = p, rec[3] = 1, rec[5] = 1, rec[6] = 2, rec[7] = 1, rec[9] = 1;
  SIPOOL.v[1] = 1, SIPOOL.v[2] = 1, SIPOOL.n = 5;
  for (int k = 1; k <= 4; ++k) SCPXYZ.v[k][0] = float(k), SCPXYZ.v[k][1] = SCPXYZ.v[k][2] = 0;
  SCPXYZ.n = 4;
  SLPXYZ.v[1][0] = 1, SLPXYZ.v[2][0] = 0.5f, SLOOP.v[1] = 1, SLOOP.v[2] = 2, SLOOP.n = 2, SLPXYZ.n = 2;
  MOVEGEOM = 1;
  MOVEPART(6, p, 0, 90.0f);
  EXPECT_NEAR(LINEXYZ[3][1], 1.0f, 1e-5);  // the part's line turned
  EXPECT_NEAR(LINEXYZ[4][1], 2.0f, 1e-5);
  EXPECT_EQ(LINEXYZ[1][0], 7.0f);          // the other part's line stays
  EXPECT_NEAR(SCPXYZ.v[4][1], 4.0f, 1e-5);
  EXPECT_NEAR(SLPXYZ.v[1][1], 1.0f, 1e-5);  // the model loop turned
  EXPECT_EQ(SLPXYZ.v[2][0], 0.5f);          // the parameter loop kept
  EXPECT_EQ(PARTMOVED[p], 1);
  EXPECT_EQ(PARTMOVED[other], 0);
  MOVEPART(1, p, 0, 2.0f);
  EXPECT_NEAR(SCPXYZ.v[4][0], 2.0f, 1e-5);
  // The blank set: nothing pending to turn, the blank passes on, all cleared.
  const int q = dispfix::add_part(3);
  tri(q, {0, 0, 1}, {1, 0, 1}, {0, 1, 1});
  ELEMREC[1][9] = 77;
  MOVESTATE = 222;
  MOVEREC[1] = MOVEREC[2] = 0;
  SSNBLANKSET(p, q);
  EXPECT_EQ(ELEMREC[NELEM][9], 77);
  EXPECT_EQ(PARTROLE[q], 1);
  EXPECT_EQ(MOVESTATE, 0);
  EXPECT_EQ(MOVEREC[3], 0);
  EXPECT_EQ(MOVEFRM[0], 0.0f);
}
