// Line point redistribution (by length, by count, by chord tolerance, the
// draw-bead variant and thinning) and the line lists built on it (chains
// with reversals, the line-store snapshot, erase and show).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "geometry/geometry_base.h"
#include "geometry/line_chains.h"
#include "geometry/line_respace.h"
#include "graphics/overlays.h"
#include "model/lines.h"
#include "model/store.h"

namespace {

using Pts = std::vector<std::vector<float>>;

std::vector<float> flat(const Pts& pts) {
  std::vector<float> f;
  for (auto& p : pts) f.insert(f.end(), p.begin(), p.end());
  return f;
}

// redistribute_polyline with the points it gave back (empty for nothing).
Pts respace(const Pts& pts, int mode, double value, int ref = 0) {
  const std::vector<float> f = flat(pts);
  float* out = reinterpret_cast<float*>(1);
  const int n = redistribute_polyline(int(pts.size()), f.data(), &out, ref, mode, value);
  Pts r;
  if (n == 0) {
    EXPECT_EQ(out, nullptr);
  }
  for (int i = 0; i < n; ++i) r.push_back({out[3 * i], out[3 * i + 1], out[3 * i + 2]});
  std::free(out);
  return r;
}

class LineRespace : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NLINE = NLPT = MAXLID = 0;
    NPART = 3;
    STOREMSG = 0;
    CORNERANGLE = 15.0;
  }
  static int line(int part, const Pts& pts) {
    const std::vector<float> f = flat(pts);
    return add_line(part, int(pts.size()), f.data(), 0);
  }
  static Pts points(int l) {
    const int n = get_line_pt_count(l);
    std::vector<float> f(std::size_t(n) * 3);
    copy_line_pts(l, f.data());
    Pts r;
    for (int i = 0; i < n; ++i) r.push_back({f[3 * i], f[3 * i + 1], f[3 * i + 2]});
    return r;
  }
};

void expect_pts(const Pts& got, const Pts& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[i][c], want[i][c], 1e-5f) << "point " << i;
}

TEST_F(LineRespace, ByLengthEachPieceGetsEqualArcsAndCornersStay) {
  // Straight, length 10, L = 3: three arcs.
  expect_pts(respace({{0, 0, 0}, {4, 0, 0}, {10, 0, 0}}, 0, 3.0),
             {{0, 0, 0}, {10.0f / 3, 0, 0}, {20.0f / 3, 0, 0}, {10, 0, 0}});
  // L-shape, legs 4 and 6, L = 2: 2 and 3 arcs around the corner.
  expect_pts(respace({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {4, 6, 0}}, 0, 2.0),
             {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 2, 0}, {4, 4, 0}, {4, 6, 0}});
  // A leg shorter than L/2 keeps only its ends.
  expect_pts(respace({{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 4, 0}}, 0, 2.0),
             {{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 2, 0}, {0.5f, 4, 0}});
  // Nothing to do: L too small, an unknown mode.
  EXPECT_TRUE(respace({{0, 0, 0}, {10, 0, 0}}, 0, 1e-4).empty());
  EXPECT_TRUE(respace({{0, 0, 0}, {10, 0, 0}}, 5, 2.0).empty());
}

TEST_F(LineRespace, ByCountSplitsTheLongestOrRemovesTheFlattest) {
  const Pts seg = {{0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}};  // lengths 2, 1, 2
  expect_pts(respace(seg, 1, 5.0), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}});
  EXPECT_TRUE(respace(seg, 1, 4.0).empty()) << "N = n";
  // Removal: the point nearest its neighbours' chord goes first.
  expect_pts(respace({{0, 0, 0}, {1, 0.01f, 0}, {2, 0.2f, 0}, {3, 0, 0}}, 1, 3.0),
             {{0, 0, 0}, {2, 0.2f, 0}, {3, 0, 0}});
  // Two corners: 4 feature points, so 3 is nothing to do.
  const int z = line(1, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}});
  EXPECT_EQ(count_line_feature_pts(z), 4);
  EXPECT_TRUE(respace(points(z), 1, 3.0, z).empty());
}

TEST_F(LineRespace, ByChordKeepsTheFewestPointsWithinTheTolerance) {
  expect_pts(respace({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, 2, 0.01), {{0, 0, 0}, {4, 0, 0}});
  expect_pts(respace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}}, 2, 0.01), {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}});
  // A bump above the tolerance stays.
  expect_pts(respace({{0, 0, 0}, {1, 0.05f, 0}, {2, 0, 0}, {3, 0, 0}}, 2, 0.03),
             {{0, 0, 0}, {1, 0.05f, 0}, {3, 0, 0}});
  EXPECT_TRUE(respace({{0, 0, 0}, {1, 0, 0}}, 2, 0.01).empty());
}

TEST_F(LineRespace, LinesAreReplacedInTheirPartAndTheBeadVariantResetsTheCornerAngle) {
  const int l = line(2, {{0, 0, 0}, {4, 0, 0}, {10, 0, 0}});
  const int r = redistribute_line(l, 0, 3.0, 1);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(get_line_part(r), 2);
  EXPECT_EQ(get_line_pt_count(r), 4);
  EXPECT_EQ(get_line_part(l), 0) << "marked deleted";
  EXPECT_EQ(redistribute_line(r, 1, 4.0, 1), r) << "nothing to do";

  // The bead variant: mode 2 divides a long segment and keeps it.
  CORNERANGLE = 20.0;
  const int b = line(3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {10, 0, 0}});
  const int nb = redistribute_bead_line(b, 2, 0.01, 2.0f, 0);
  EXPECT_EQ(CORNERANGLE, 15.0);
  ASSERT_GT(nb, b);
  EXPECT_EQ(get_line_part(b), 3) << "kept without the delete flag";
  // 0-1-2 merge within the spacing; 2..10 is divided into 4 fixed pieces.
  expect_pts(points(nb), {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}, {10, 0, 0}});
  CORNERANGLE = 20.0;
  redistribute_bead_line(b, 0, 1e-5, 0.0f, 0);
  EXPECT_EQ(CORNERANGLE, 15.0);
}

TEST_F(LineRespace, ThinningKeepsEndsAndCorners) {
  // 600 points on a wavy line with two sharp corners.
  std::vector<float> p;
  for (int i = 0; i < 600; ++i) {
    const float x = float(i), y = (i == 200 || i == 400) ? 30.0f : 0.01f * std::sin(0.3f * float(i));
    p.insert(p.end(), {x, y, 0.0f});
  }
  const std::vector<float> before = p;
  ASSERT_EQ(thin_polyline(p.data(), 600), 499);
  EXPECT_EQ(p[0], 0.0f);
  EXPECT_EQ(p[3 * 498], 599.0f) << "the last point stays";
  int spikes = 0;
  for (int i = 0; i < 499; ++i) spikes += p[std::size_t(3 * i + 1)] == 30.0f;
  EXPECT_EQ(spikes, 2);
  EXPECT_EQ(thin_polyline(p.data(), 499), 499);

  // Only corners inside: the ends still stay.
  std::vector<float> zig;
  for (int i = 0; i < 600; ++i) zig.insert(zig.end(), {float(i), float(i % 2), 0.0f});
  ASSERT_EQ(thin_polyline(zig.data(), 600), 499);
  EXPECT_EQ(zig[0], 0.0f);
  EXPECT_EQ(zig[3 * 498], 599.0f);

  double* cost = nullptr;
  ASSERT_EQ(line_pt_removal_costs(before.data(), 600, &cost), 1);
  EXPECT_EQ(cost[0], 1e10);
  EXPECT_EQ(cost[200], 1e10);
  EXPECT_LT(cost[100], 0.01);
  std::free(cost);
}

class LineChains : public LineRespace {
 protected:
  DynArray* list(std::vector<int> lines) {
    DynArray* a = create_dyn_array(DYN_INT);
    for (int l : lines) append_dyn_array_int(a, l);
    made_.push_back(a);
    return a;
  }
  void TearDown() override {
    for (DynArray* a : made_) clear_dyn_array(a), std::free(a);
  }
  std::vector<DynArray*> made_;
};

TEST_F(LineChains, ThreeLinesChainWithReversals) {
  const int l1 = line(1, {{0, 0, 0}, {1, 0, 0}}), l2 = line(1, {{2, 0, 0}, {1, 0, 0}});
  const int l3 = line(2, {{3, 0, 0}, {2, 0, 0}});
  std::vector<float> out(6 * 3);
  EXPECT_EQ(chain_lines(list({l1, l2, l3}), out.data()), 6);
  const std::vector<float> want = {0, 0, 0, 1, 0, 0, 1, 0, 0, 2, 0, 0, 2, 0, 0, 3, 0, 0};
  EXPECT_EQ(out, want);
  expect_pts(points(l2), {{1, 0, 0}, {2, 0, 0}});
  expect_pts(points(l3), {{2, 0, 0}, {3, 0, 0}});
  // A line that joins at the head is put in front.
  const int l4 = line(1, {{-1, 0, 0}, {0, 0, 0}});
  std::vector<float> two(4 * 3);
  EXPECT_EQ(chain_lines(list({l1, l4}), two.data()), 4);
  EXPECT_EQ(two[0], -1.0f);
  // A line without a finite end is left out, and the chaining ends.
  const float nan = std::nanf("");
  const int bad = line(1, {{nan, 0, 0}, {nan, 0, 0}});
  std::vector<float> three(6 * 3);
  EXPECT_EQ(chain_lines(list({l1, bad, l2}), three.data()), 4);
}

TEST_F(LineChains, AChainBecomesOneLineAndTheSnapshotPutsTheStoreBack) {
  const int l1 = line(1, {{0, 0, 0}, {1, 0, 0}}), l2 = line(1, {{2, 0, 0}, {1, 0, 0}});
  const int l3 = line(2, {{3, 0, 0}, {2, 0, 0}});
  DynArray* pk = create_dyn_array(DYN_INT);
  DynArray* xyz[3] = {create_dyn_array(DYN_FLOAT), create_dyn_array(DYN_FLOAT), create_dyn_array(DYN_FLOAT)};
  made_.insert(made_.end(), {pk, xyz[0], xyz[1], xyz[2]});
  snapshot_line_store(pk, xyz);
  const std::vector<int> pk_before(LINEPK + 1, LINEPK + NLINE + 1);
  const std::vector<float> xyz_before(&LINEXYZ[1][0], &LINEXYZ[NLPT][0] + 3);
  const int nline = NLINE, nlpt = NLPT;

  DynArray* chain = list({l1, l2, l3});
  EXPECT_EQ(redistribute_line_chain(chain, 0, 1.5, 1), 1);
  ASSERT_EQ(get_dyn_array_count(chain), 1);
  const int made = get_dyn_array_int(chain, 0);
  EXPECT_EQ(made, 4);
  EXPECT_EQ(get_line_part(made), 2) << "the last listed line's part";
  expect_pts(points(made), {{0, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}});
  for (int l : {l1, l2, l3}) EXPECT_EQ(get_line_part(l), 0);

  restore_line_store(pk, xyz);
  EXPECT_EQ(NLINE, nline);
  EXPECT_EQ(NLPT, nlpt);
  EXPECT_EQ(std::vector<int>(LINEPK + 1, LINEPK + NLINE + 1), pk_before);
  EXPECT_EQ(std::vector<float>(&LINEXYZ[1][0], &LINEXYZ[NLPT][0] + 3), xyz_before) << "l2, l3 unreversed";

  EXPECT_EQ(redistribute_line_chain(list({}), 0, 1.0, 1), 0);
  EXPECT_EQ(redistribute_line_chain(list({l1}), 0, 1.0, 1), 1) << "2 points in all";
  EXPECT_EQ(NLINE, nline);
}

TEST_F(LineChains, EmptyListsDrawNothing) {
  begin_highlight();
  const int open = HLOPEN, state = HLSTATE, count = HLCOUNT;
  erase_lines(list({}));
  show_lines(list({}));
  EXPECT_EQ(HLOPEN, open);
  EXPECT_EQ(HLSTATE, state);
  EXPECT_EQ(HLCOUNT, count);
  end_highlight();
}

}  // namespace
