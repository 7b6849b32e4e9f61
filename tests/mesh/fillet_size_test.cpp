// The sizing of a front line as a three- or four-sided region: corners,
// side lengths and the fillet and equal-sides indicators.
#include <gtest/gtest.h>

#include <vector>

#include "mesh/pave_driver_records.h"
#include "mesh/paver_work.h"
#include "mesh/regions/fillet_size.h"
#include "model/store.h"

namespace {

// A line of points (x, y) with their node types, from position 1.
struct Line {
  std::vector<int> nodes{0}, type{0};
  int corners[20] = {};
  int ncorner = 0;
  Line(const std::vector<std::array<float, 3>>& pts) {
    NNODE = 0;
    for (const auto& p : pts) {
      ++NNODE;
      NODXYZ[NNODE][0] = p[0], NODXYZ[NNODE][1] = p[1], NODXYZ[NNODE][2] = 0;
      nodes.push_back(NNODE), type.push_back(int(p[2]));
    }
  }
  int k2() const { return int(nodes.size()) - 1; }
  void size(int mode = 1) {
    FILLETSIZE(0, NODXYZ, nodes.data(), 1, k2(), type.data(), corners, ncorner, mode, 19);
  }
};

// A rectangle w x h with nw, nh segments per side; corners of type cr.
std::vector<std::array<float, 3>> rect(float w, float h, int nw, int nh, float cr = 2) {
  std::vector<std::array<float, 3>> p;
  for (int i = 0; i < nw; ++i) p.push_back({w * i / nw, 0, i == 0 ? cr : 5});
  for (int i = 0; i < nh; ++i) p.push_back({w, h * i / nh, i == 0 ? cr : 5});
  for (int i = 0; i < nw; ++i) p.push_back({w - w * i / nw, h, i == 0 ? cr : 5});
  for (int i = 0; i < nh; ++i) p.push_back({0, h - h * i / nh, i == 0 ? cr : 5});
  return p;
}

TEST(FilletSize, FourSidedIndicators) {
  ADAPTSIZE = 0;
  sizemax = 10;
  struct Case {
    float w, h;
    int nw, nh;
    int nfillet, nequilateral;
  } cases[] = {
      {40, 2, 8, 1, 1, 2},   // a narrow strip: fillet; sides 2 and 4 of one segment
      {20, 20, 4, 4, 0, 1},  // sides 1 and 3 shorter than 3 sizemax
      {40, 20, 4, 4, 0, 2},  // only sides 2 and 4 are
      {40, 40, 4, 4, 0, 0},
      {20, 6, 4, 3, 1, 2},   // narrow: fillet, and sides 2 and 4 of three segments
      {12, 12, 4, 3, 0, 2},  // sides 2 and 4 of three segments: the side opposite side 4
  };
  for (const Case& c : cases) {
    Line l(rect(c.w, c.h, c.nw, c.nh));
    nfillet = -1;
    l.size();
    ASSERT_EQ(l.ncorner, 4);
    EXPECT_EQ(nfillet, c.nfillet) << c.w << "x" << c.h;
    EXPECT_EQ(nequilateral, c.nequilateral) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(sidelen[1], c.w);
    EXPECT_FLOAT_EQ(sdist[2], c.h / c.nh);  // one segment: its length
  }
}

TEST(FilletSize, CornersFromTypes) {
  sizemax = 10;
  {  // a reflex node ends the routine with the corners found before it
    auto pts = rect(20, 20, 2, 2);
    pts[5][2] = 7;
    Line l(pts);
    nfillet = 9;
    ADAPTSIZE = 0;
    l.size();
    EXPECT_EQ(l.ncorner, 3);
    EXPECT_EQ(nfillet, 9);
  }
  {  // five corners, two of type 4: with adaptive sizing the flatter one goes
    // At (10, 0) the two segments are 10 and 15 long, at (25, 0.5) both
    // 15: the second has the smaller ratio and becomes a side node.
    std::vector<std::array<float, 3>> pts = {{0, 0, 2},  {10, 0, 4},  {25, 0.5f, 4}, {40, 0, 2},
                                            {40, 20, 5}, {20, 20, 5}, {0, 20, 2},     {0, 10, 5}};
    Line l(pts);
    ADAPTSIZE = 1;
    l.size();
    EXPECT_EQ(l.ncorner, 4);
    EXPECT_EQ(l.type[3], 5);
    EXPECT_EQ(l.corners[2], 2);
    ADAPTSIZE = 0;
    Line m(pts);
    nfillet = 9;
    m.size();  // five corners without adaptive sizing: nothing sized
    EXPECT_EQ(m.ncorner, 5);
    EXPECT_EQ(nfillet, 9);
  }
  {  // three corners: a thin triangle-like region
    std::vector<std::array<float, 3>> pts = {{0, 0, 2}, {10, 0, 5}, {20, 0, 5}, {30, 0, 2}, {15, 1, 2}};
    Line l(pts);
    ADAPTSIZE = 1;  // three corners are sized only with adaptive sizing
    nfillet = 9;
    l.size();
    EXPECT_EQ(l.ncorner, 3);
    EXPECT_EQ(nfillet, 0);
    EXPECT_EQ(nequilateral, 1);  // sides 2 and 3 of equal length: side 1 is the candidate
    ADAPTSIZE = 0;
  }
}

}  // namespace
