// The judgement of new elements by the quality limits and the split and
// repair passes over them.
#include <gtest/gtest.h>

#include <vector>

#include "mesh/new_elem_repair.h"
#include "mesh/pave_driver_records.h"
#include "mesh/quality_criteria.h"
#include "mesh/surf_mesh_switches.h"
#include "paving_fixture.h"

namespace {

using namespace paving_fixture;

void uniform_limits(float size) {
  ADAPTSIZE = 0, CURMSIZE = size, smin = 0.2f * size, sizemax = 1.5f * size;
  fill_quality_criteria();
  derive_quality_limits();
}

int live(int nn) {
  int n = 0;
  for (int e = 1; e <= NELEM; ++e) n += ELEMREC[e][0] > 0 && ELNNODE(ELCODE[e]) == nn;
  return n;
}

TEST(NewElemRepair, ElementsJudgedByTheLimits) {
  const int s = plane();
  uniform_limits(1);
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> uv;
    int verdict;
  } cases[] = {
      {"square", {{0, 0}, {0.1f, 0}, {0.1f, 0.1f}, {0, 0.1f}}, 0},
      {"reflex corner", {{0, 0}, {0.1f, 0}, {0.03f, 0.03f}, {0, 0.1f}}, 2},
      {"corner of 160 degrees", {{0, 0}, {0.1f, 0}, {0.1f, 0.1f}, {0.05f, 0.0091f}}, 2},
      {"corner of 20 degrees", {{0, 0}, {0.1f, 0}, {0.128f, 0.0226f}, {0.094f, 0.0342f}}, 1},
      {"equilateral", {{0, 0}, {0.1f, 0}, {0.05f, 0.0866f}}, 0},
      {"needle", {{0, 0}, {0.1f, 0}, {0.05f, 0.002f}}, 1},
  };
  for (const Case& c : cases) {
    reset();
    std::vector<int> nodes;
    for (auto [u, v] : c.uv) nodes.push_back(newnode(u, v));
    const int e = elem(s, nodes);
    EXPECT_EQ(judge_new_elem(e), c.verdict) << c.what;
  }
}

TEST(NewElemRepair, AReflexQuadIsSplitAndCounted) {
  const int s = plane();
  uniform_limits(1);
  reset();
  // A square of two quads; the right one's free corner pushed in past its
  // diagonal.
  const int a = bnode(0, 0), b = bnode(0.1f, 0), c = bnode(0.2f, 0), f = bnode(0, 0.1f), g = bnode(0.2f, 0.1f);
  const int d = newnode(0.1f, 0.1f), h = newnode(0.13f, 0.03f);
  elem(s, {a, b, d, f});
  elem(s, {b, c, h, d});
  (void)g;
  std::fill(IMPRSTATS, IMPRSTATS + 25, 0.0f);
  const int keep = 0;
  split_repair_new_elems(s, 1, NELEM, keep);
  EXPECT_EQ(live(4), 1);
  EXPECT_EQ(live(3), 2) << "the reflex quad split into two triangles";
  EXPECT_FLOAT_EQ(IMPRSTATS[0], 2);
  EXPECT_FLOAT_EQ(IMPRSTATS[1], 1);
  EXPECT_FLOAT_EQ(IMPRSTATS[2], 1);
  for (int e = 1; e <= NELEM; ++e) EXPECT_GT(signed_area(e), 0);
}

TEST(NewElemRepair, TheImprovementSplitsWideQuadsAndFillsTheSummary) {
  const int s = plane();
  uniform_limits(1);
  reset();
  const int a = newnode(0, 0), b = newnode(0.1f, 0), c = newnode(0.1f, 0.1f), d = newnode(0.05f, 0.0091f);
  const int e = newnode(0.2f, 0), f = newnode(0.2f, 0.1f);
  elem(s, {a, b, c, d});
  elem(s, {b, e, f, c});
  improve_new_elems(1, NELEM);
  EXPECT_EQ(live(3), 2);
  EXPECT_EQ(live(4), 1);
  EXPECT_EQ(QSTATS[0], 3) << "elements";
  EXPECT_EQ(QSTATS[1], 1) << "quadrilaterals";
  EXPECT_EQ(QSTATS[2], 2) << "triangles";
}

}  // namespace
