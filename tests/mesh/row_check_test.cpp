// The row intersection check on hand-made fronts of a plane surface
// (x = 10 u, y = 10 v): a row that crosses its own loop splits it, a row
// that crosses a hole waiting to be taken into the front joins the two,
// and the refusals that leave the front as it was.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/region_services.h"
#include "mesh/paving/short_side.h"
#include "mesh/regions/row_check.h"
#include "mesh/surf_mesh_switches.h"
#include "paving_fixture.h"

namespace {

using namespace paving_fixture;
using Pt = std::pair<float, float>;

// Writes the loops (model units) as the front's lines with their codes;
// the nodes are boundary nodes unless listed in fresh (by point index of
// the first loop).
std::vector<std::vector<int>> set_front(const std::vector<std::vector<Pt>>& loops, const std::vector<int>& codes,
                                        const std::vector<int>& fresh = {}) {
  std::vector<std::vector<int>> ids(loops.size());
  auto is_fresh = [&](size_t k, size_t i) {
    for (int f : fresh)
      if (k == 0 && f == int(i)) return true;
    return false;
  };
  // Boundary nodes first, then the new ones.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t k = 0; k < loops.size(); ++k) {
      ids[k].resize(loops[k].size());
      for (size_t i = 0; i < loops[k].size(); ++i) {
        if (is_fresh(k, i) != (pass == 1)) continue;
        const Pt q = loops[k][i];
        ids[k][i] = pass == 1 ? newnode(q.first / 10, q.second / 10) : bnode(q.first / 10, q.second / 10);
      }
    }
  int p = 0;
  nline = 0;
  ltmp[0] = 0;
  for (size_t k = 0; k < loops.size(); ++k) {
    const int first = p + 1;
    for (size_t i = 0; i < loops[k].size(); ++i) {
      ++p;
      NBDYNODE[p] = ids[k][i], FRONTU[p] = loops[k][i].first / 10, FRONTV[p] = loops[k][i].second / 10, NTYPE[p] = 5;
    }
    ++p;
    NBDYNODE[p] = NBDYNODE[first], FRONTU[p] = FRONTU[first], FRONTV[p] = FRONTV[first], NTYPE[p] = 5;
    ++nline;
    ltmp[nline] = p;
    incl[nline] = codes[k];
  }
  return ids;
}

// The front line k as its node list (closing copy left out).
std::vector<int> line_nodes(int k) {
  std::vector<int> out;
  for (int p = ltmp[k - 1] + 1; p < ltmp[k]; ++p) out.push_back(NBDYNODE[p]);
  return out;
}

void setup(float size) {
  plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  reset();
  SIZE1 = size;
  NOUTER = 0;
  PVPENDING = PendingLines{};
}

// The front's two lines become the new lines waiting to be taken in: the
// first (the front's only line from now on, being checked) and a hole in
// it still to come. Returns their codes.
int* wait_for_second_line() {
  static int wn[40], we[4], wt[4];
  static float wu[40], wv[40];
  for (int p = 1; p <= ltmp[2]; ++p) wn[p] = NBDYNODE[p], wu[p] = FRONTU[p], wv[p] = FRONTV[p];
  we[1] = ltmp[1], we[2] = ltmp[2], wt[1] = -1, wt[2] = 1;
  PVPENDING = PendingLines{wn, wu, wv, we, wt, 2, 2, 1};
  nline = 1;
  return wt;
}

// A wedge at node 1 whose row 8-2 (over the tip) is crossed by a spike of
// the same loop reaching in from the right.
const std::vector<Pt> WEDGE = {{0, 0}, {3, -1}, {6, -1}, {6, 0}, {2, 0}, {6, 0.3f}, {6, 1}, {3, 1}};

TEST(RowCheck, CrossingOwnLoopSplitsIt) {
  const int ns = plane();
  struct Case {
    std::string name;
    float size;
    std::vector<int> fresh;  // new nodes among the wedge's points
    int result;
    std::vector<std::vector<int>> loops;  // wedge point indices per line after the check
  };
  const std::vector<Case> cases = {
      {"pair far apart: two loops sharing the new edge", 1, {},
       1, {{0, 1, 4, 5, 6, 7}, {1, 2, 3, 4}}},
      {"pair within 0.3 size, the spike's tip new: merged into the row's end", 5, {4},
       1, {{0, 1, 5, 6, 7}, {1, 2, 3}}},
      {"pair within 0.3 size, both pre-existing: no merge", 5, {},
       1, {{0, 1, 4, 5, 6, 7}, {1, 2, 3, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup(c.size);
    const auto ids = set_front({WEDGE}, {0}, c.fresh);
    const int list[3] = {0, ids[0][7], ids[0][1]}, two = 2, m1 = 8, m2 = 2, j = 1;
    int result = 99;
    CHKROWINTSET(ns, j, m1, m2, list, two, result);
    EXPECT_EQ(result, c.result);
    ASSERT_EQ(nline, int(c.loops.size()));
    for (size_t k = 0; k < c.loops.size(); ++k) {
      std::vector<int> want;
      for (int i : c.loops[k]) want.push_back(ids[0][size_t(i)]);
      EXPECT_EQ(line_nodes(int(k) + 1), want) << k;
      EXPECT_EQ(NBDYNODE[ltmp[k + 1]], want[0]);
      EXPECT_EQ(incl[k + 1], 0);
    }
    if (!c.fresh.empty()) {
      EXPECT_EQ(NDMARK[ids[0][4]], -1);
    }
  }
}

// The split of an outer line with a hole still waiting: the hole goes
// with the new loop that holds it.
TEST(RowCheck, SplitTakesAWaitingHoleIntoTheLoopAroundIt) {
  const int ns = plane();
  setup(1);
  const std::vector<Pt> hole = {{4.5f, -0.7f}, {4.5f, -0.3f}, {5.2f, -0.5f}};
  const auto ids = set_front({WEDGE, hole}, {-1, 1});
  int* wt = wait_for_second_line();
  const int list[3] = {0, ids[0][7], ids[0][1]}, two = 2, m1 = 8, m2 = 2, j = 1;
  int result = 99;
  CHKROWINTSET(ns, j, m1, m2, list, two, result);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(nline, 3);
  const auto& w = ids[0];
  EXPECT_EQ(line_nodes(1), (std::vector<int>{w[0], w[1], w[4], w[5], w[6], w[7]}));
  EXPECT_EQ(line_nodes(2), (std::vector<int>{w[1], w[2], w[3], w[4]}));
  EXPECT_EQ(line_nodes(3), ids[1]);
  EXPECT_EQ(incl[1], 0);
  EXPECT_EQ(incl[2], -1);
  EXPECT_EQ(incl[3], 2);
  EXPECT_EQ(NOUTER, 2);
  EXPECT_EQ(wt[2], -10);
}

TEST(RowCheck, RefusalsLeaveTheFront) {
  const int ns = plane();
  struct Case {
    std::string name;
    std::vector<Pt> loop;
    int off;  // a position taken off the front
    int result;
  };
  std::vector<Pt> blunt = WEDGE;
  blunt[4] = {4, 0};  // the spike stops short of the row
  const std::vector<Case> cases = {
      {"no crossing; the row shares its end nodes with front edges", blunt, 0, 0},
      {"crossing edge whose next position is off the front: not tested", WEDGE, 5, 0},
      {"crossing, but no active position between the row's ends", WEDGE, 1, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup(1);
    const auto ids = set_front({c.loop}, {0});
    if (c.off) NTYPE[c.off] = 0;
    const int list[3] = {0, ids[0][7], ids[0][1]}, two = 2, m1 = 8, m2 = 2, j = 1;
    int result = 99;
    CHKROWINTSET(ns, j, m1, m2, list, two, result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(nline, 1);
    EXPECT_EQ(line_nodes(1), ids[0]);
  }
  // A crossing when the front has no room for another line: -12, and the
  // front stays as it was.
  setup(1);
  const auto ids = set_front({WEDGE}, {0});
  for (int k = PAVE_LINE_CAP; k >= 1; --k) ltmp[k] = ltmp[1], incl[k] = 0;
  for (int k = 1; k < PAVE_LINE_CAP; ++k) ltmp[k] = 0;
  nline = PAVE_LINE_CAP;
  const int list[3] = {0, ids[0][7], ids[0][1]}, two = 2, m1 = 8, m2 = 2, j = PAVE_LINE_CAP;
  int result = 99;
  const RowCheckWork w0 = ROWCHECKWORK;
  CHKROWINTSET(ns, j, m1, m2, list, two, result);
  EXPECT_EQ(result, -12);
  EXPECT_EQ(ROWCHECKWORK.unresolved - w0.unresolved, 1);
  EXPECT_EQ(ROWCHECKWORK.splits, w0.splits);
  EXPECT_EQ(nline, PAVE_LINE_CAP);
  EXPECT_EQ(line_nodes(PAVE_LINE_CAP), ids[0]);
}

// Joins at the closest node pair: the outer line being checked with its
// hole that still waits among the new lines (the hole's code is the outer
// line's index there; the row 2-6 runs across the hole), and a hole
// shaped like a C around a spike of the outer line (the row across the
// C's mouth crosses the spike). With no other hole left the joined line
// is free (code 0).
TEST(RowCheck, CrossingAnotherLoopJoinsIt) {
  const int ns = plane();
  struct Case {
    std::string name;
    std::vector<Pt> outer, hole;
    bool hole_waits;                        // else the hole is the front's line being checked
    int m1, m2;                             // row ends, positions in the checked line
    std::vector<std::pair<int, int>> want;  // (0 outer / 1 hole, point index) along the joined line
  };
  const std::vector<Case> cases = {
      {"outer line with a waiting hole",
       {{0, 0}, {3, 0}, {6, 0}, {6, 3}, {6, 6}, {3, 6}, {0, 6}, {0, 3}},
       {{2.2f, 3.5f}, {2.2f, 5}, {4.2f, 5}, {4.2f, 3.5f}},
       true, 2, 6,
       {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 1}, {1, 2}, {1, 3}, {1, 0}, {1, 1}, {0, 5}, {0, 6},
        {0, 7}}},
      {"hole line crossing the outer line's spike",
       {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 5.2f}, {4.5f, 5}, {1, 4.8f}},
       {{3, 6}, {6, 6}, {6, 4}, {3, 4}, {3, 4.5f}, {5, 4.5f}, {5, 5.5f}, {3, 5.5f}},
       false, 5, 8,
       {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {0, 5}, {0, 6}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4},
        {0, 5}, {1, 5}, {1, 6}, {1, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup(1);
    const auto ids = set_front({c.outer, c.hole}, {-1, 1});
    int* wt = c.hole_waits ? wait_for_second_line() : nullptr;
    NOUTER = 1;
    const int j = nline, base = ltmp[j - 1], m1 = base + c.m1, m2 = base + c.m2, two = 2;
    const int list[3] = {0, NBDYNODE[m1], NBDYNODE[m2]};
    int result = 99;
    CHKROWINTSET(ns, j, m1, m2, list, two, result);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(nline, 1);
    std::vector<int> want;
    for (auto [line, i] : c.want) want.push_back(ids[size_t(line)][size_t(i)]);
    EXPECT_EQ(line_nodes(1), want);
    EXPECT_EQ(incl[1], 0);
    if (wt != nullptr) {
      EXPECT_EQ(wt[2], -10);
    }
  }
}

// The short-side closing in check mode: its quad over the one-segment
// side would connect nl and nr across a spike of the same loop, so the
// check splits the loop at the spike's tip instead and nothing is built.
TEST(RowCheck, ShortSideClosingSplitsTheLoopItWouldCross) {
  const int ns = plane();
  setup(1);
  const std::vector<Pt> loop = {{1, 5},   {1, 4},   {2.5f, 4}, {4, 4},   {7, 4},  {7, 4.4f},
                                {2, 4.5f}, {7, 4.6f}, {7, 5},    {4, 5}, {2.5f, 5}};
  const auto ids = set_front({loop}, {0});
  const int types[12] = {0, 3, 3, 5, 5, 3, 5, 9, 5, 3, 5, 5};
  for (int p = 1; p <= 11; ++p) NTYPE[p] = types[p];
  NTYPE[12] = NTYPE[1];
  int n2 = 11, nint = 0, err = 0;
  const int n1 = 1, j = 1, check = 1;
  const int elems = NELEM;
  shortside(ns, NBDYNODE, n1, n2, FRONTU, FRONTV, NTYPE, ANGCOS, SEGUV, 1, 1.0f, j, check, nint, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(nint, 1);
  EXPECT_EQ(NELEM, elems);
  ASSERT_EQ(nline, 2);
  const auto& o = ids[0];
  EXPECT_EQ(line_nodes(1), (std::vector<int>{o[0], o[1], o[2], o[6], o[7], o[8], o[9], o[10]}));
  EXPECT_EQ(line_nodes(2), (std::vector<int>{o[2], o[3], o[4], o[5], o[6]}));
}

// The check looks only at the loops whose (u, v) box meets the row's:
// far loops of the same nest, waiting or already in the front, are passed
// over whole, none of their edges tested. A near loop (box met, no
// crossing) is scanned edge by edge. Nothing crosses, so the front stays.
TEST(RowCheck, FarLoopsArePassedOver) {
  const int ns = plane();
  const std::vector<Pt> outer = {{0, 0}, {3, 0}, {6, 0}, {9, 0}, {9, 3}, {9, 6},
                                 {9, 9}, {6, 9}, {3, 9}, {0, 9}, {0, 6}, {0, 3}};
  const std::vector<Pt> near_hole = {{5, 1}, {5.5f, 1.5f}, {5.5f, 1}};
  const std::vector<Pt> far_right = {{7.5f, 1}, {8, 1.5f}, {8, 1}}, far_left = {{1, 7}, {1.5f, 7.5f}, {1.5f, 7}};
  const std::vector<Pt> hole = {{3, 3}, {3, 4}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {6, 4}, {6, 3}, {5, 3}, {4, 3}};
  struct Case {
    std::string name;
    std::vector<std::vector<Pt>> lines;
    std::vector<int> codes;
    bool waiting;  // all but the first line wait to be taken into the front
    int m1, m2;    // row ends, positions in the checked (last front) line
    long scanned, skipped, edges;
  };
  const std::vector<Case> cases = {
      // Own loop: 12 edges less the row's stretch of 6; the near hole 3.
      {"outer line, holes waiting", {outer, near_hole, far_right, far_left}, {-1, 1, 1, 1}, true, 2, 8, 1, 2, 9},
      // Own loop: 10 edges less the stretch of 3; the outer line 12.
      {"hole line, the outer line and a far hole in the front", {outer, far_right, hole}, {-1, 1, 1}, false, 7, 10,
       1, 1, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup(1);
    const auto ids = set_front(c.lines, c.codes);
    static int wn[80], we[8], wt[8];
    static float wu[80], wv[80];
    if (c.waiting) {
      for (int p = 1; p <= ltmp[nline]; ++p) wn[p] = NBDYNODE[p], wu[p] = FRONTU[p], wv[p] = FRONTV[p];
      for (int k = 1; k <= nline; ++k) we[k] = ltmp[k], wt[k] = c.codes[size_t(k - 1)];
      PVPENDING = PendingLines{wn, wu, wv, we, wt, 2, nline, 1};
      nline = 1;
    }
    NOUTER = 1;
    const int j = nline, base = ltmp[j - 1], m1 = base + c.m1, m2 = base + c.m2, two = 2;
    const int list[3] = {0, NBDYNODE[m1], NBDYNODE[m2]};
    const std::vector<int> before = line_nodes(j);
    const RowCheckWork w0 = ROWCHECKWORK;
    int result = 99;
    CHKROWINTSET(ns, j, m1, m2, list, two, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ROWCHECKWORK.loops_scanned - w0.loops_scanned, c.scanned);
    EXPECT_EQ(ROWCHECKWORK.loops_skipped - w0.loops_skipped, c.skipped);
    EXPECT_EQ(ROWCHECKWORK.edges - w0.edges, c.edges);
    EXPECT_EQ(line_nodes(j), before);
  }
}

}  // namespace
