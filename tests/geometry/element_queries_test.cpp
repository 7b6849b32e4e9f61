// Single-element drawing by type code, the rigid continuation records, the
// clipping box, the list drawers' colour modes, the elements of a node and
// the node mark, seen through the drawing capture.
#include <gtest/gtest.h>

#include "edit/active_window.h"
#include "edit/display_switches.h"
#include "edit/kernel_neighbours.h"
#include "geometry/element_queries.h"
#include "graphics/element_draw.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/model_display_fixture.h"

namespace {

class ElementQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    dispfix::clear_model();
    dispfix::top_view(-50, 50, -50, 50, 100, 100);  // one unit per pixel
    PARTCAP = 1000;
    GATTR[PARTCAP] = 9;
    part = dispfix::add_part(7);
    for (int k = 1522; k <= 1528; ++k) GATTR[k] = 3;
    DISPOPT[2] = 0;
    DISPOPT[3] = 0;
    DISPOPT[4] = 0;
    CLIPON = 0;
    PLNORM = -1;
    SHRINK = 0;
    IDRAW = 1;  // no refresh without a view
    IHILPRT = 1;
    for (int n = 0; n < 4; ++n) corner[n] = dispfix::node(float(10 * (n % 2)), float(10 * (n / 2)), 0);
    set_draw_capture(true);
    clear_captured_lines();
  }
  void TearDown() override { set_draw_capture(false); }
  // A beam (drawn as a line the capture sees).
  int bar(int p) { return dispfix::elem(1, p, {corner[1], corner[3]}); }
  std::size_t drawn(int e) {
    clear_captured_lines();
    DRAWELEMDB(e);
    return captured_lines().size();
  }
  int part = 0;
  int corner[4] = {};
};

}  // namespace

TEST_F(ElementQueries, DispatchByTypeCode) {
  struct Case {
    int type;
    bool draws;
  };
  // Beams and unknown codes draw as beams; the codes without a drawer draw
  // nothing.
  const Case cases[] = {{1, true}, {0, true}, {40, true}, {12, true}, {3, true},  {18, false},
                        {17, false}, {25, false}, {27, false}, {35, false}, {6, true}};
  for (const Case& c : cases) {
    const int e = dispfix::elem(c.type, part, {corner[0], corner[3]});
    EXPECT_EQ(drawn(e) > 0, c.draws) << "type " << c.type;
  }
}

TEST_F(ElementQueries, HighlightedDrawTakesTheNumberBackAndKeepsTheState) {
  for (int k = 0; k < 6; ++k) bar(part);
  const int seven = bar(part);
  ASSERT_EQ(seven, 7);
  DRAWELEMDB(3);
  ASSERT_EQ(CURELEM[0], 3);
  int asked = -7;
  DRAWELEM(NODXYZ, ELEMREC, ELCODE, asked);
  EXPECT_EQ(asked, 7);
  EXPECT_EQ(DISPOPT[2], 0) << "the label option is put back";
  EXPECT_EQ(CURELEM[0], 3) << "a highlighted draw keeps the element drawn last";
  EXPECT_FALSE(captured_lines().empty());
}

TEST_F(ElementQueries, RigidConnectionWalksItsOwnContinuationRecords) {
  // A rigid element of three records (two continuations), then a rigid
  // element of another ID.
  const int first = dispfix::elem(2, part, {corner[0], corner[1]});
  ELEMREC[first][1] = 2;
  for (int k = 1; k <= 2; ++k) {
    const int c = dispfix::elem(2, part, {corner[0], corner[1 + k]});
    ELEMREC[c][0] = ELEMREC[first][0];
    SETELCODE(ELCODE[c], 2, part, 2, k, 0, 0);
  }
  const int other = dispfix::elem(2, part, {corner[3], corner[0]});
  const std::size_t one_record = drawn(other);
  ASSERT_GT(one_record, 0u);
  EXPECT_EQ(drawn(first), 3 * one_record);
  EXPECT_EQ(drawn(first + 1), 0u) << "a continuation record alone draws nothing";

  // A count beyond the records that follow with its ID: the walk stops at
  // the foreign element and at the end of the table.
  ELEMREC[first][1] = 9;
  EXPECT_EQ(drawn(first), 3 * one_record);
  ELEMREC[other][1] = 5;
  EXPECT_EQ(drawn(other), one_record);
}

TEST_F(ElementQueries, ClippingBoxDropsAnElementWithANodeOutside) {
  const int e = bar(part);
  const float box[6] = {-1, -1, -1, 11, 11, 1};
  for (int k = 0; k < 6; ++k) CLIPBOX[k] = box[k];
  CLIPON = 1;
  EXPECT_GT(drawn(e), 0u);
  NODXYZ[corner[3]][0] = 20;
  EXPECT_EQ(drawn(e), 0u);
  CLIPON = 0;
  EXPECT_GT(drawn(e), 0u);
}

TEST_F(ElementQueries, ListDrawersColourByModeAndCollectParts) {
  const int second = dispfix::add_part(5);
  const int list[2] = {bar(part), bar(second)};
  struct Case {
    int mode;
    int colours[2];
  };
  const Case cases[] = {{1, {7, 5}}, {0, {9, 9}}, {-1, {0, 0}}, {4, {3, 3}}};
  for (const Case& c : cases) {
    for (int k = 1522; k <= 1526; ++k) GATTR[k] = 3;
    TOUCHPARTS[0] = 0;
    clear_captured_lines();
    DRAWELEMLIST(0, NODXYZ, ELEMREC, list, 2, c.mode);
    ASSERT_EQ(captured_lines().size(), 2u) << "mode " << c.mode;
    for (int k = 0; k < 2; ++k) EXPECT_EQ(captured_lines()[k].colour, c.colours[k]) << "mode " << c.mode;
    EXPECT_EQ(TOUCHPARTS[0], 2);
    EXPECT_EQ(TOUCHPARTS[1], part);
    EXPECT_EQ(TOUCHPARTS[2], second);
    EXPECT_EQ(GATTR[part], 7) << "the erase mode puts the part colour back";
    EXPECT_EQ(IDRAW, -1);
    EXPECT_EQ(IHILPRT, -1);
  }
  // The element selection list goes the same way.
  ELSEL[1] = list[1];
  TOUCHPARTS[0] = 0;
  clear_captured_lines();
  DRAWELSEL(0, NODXYZ, ELEMREC, 1, 1);
  ASSERT_EQ(captured_lines().size(), 1u);
  EXPECT_EQ(captured_lines()[0].colour, 5);
}

TEST_F(ElementQueries, ElementsOfANodeSkipHiddenAndDeletedParts) {
  const int hidden = dispfix::add_part(4, false);
  const int a = bar(part);
  bar(hidden);
  const int deleted = bar(part);
  SETELCODE(ELCODE[deleted], 4, 0, 4, 0, 0, 0);
  const int b = dispfix::elem(1, part, {corner[1], corner[2]});
  TOUCHPARTS[0] = 0;
  ELEMSOFNODE(0, NODXYZ, ELEMREC, corner[1], 1);
  ASSERT_EQ(NODEELEMS[0], 2);
  EXPECT_EQ(NODEELEMS[1], a);
  EXPECT_EQ(NODEELEMS[2], b);
  EXPECT_EQ(TOUCHPARTS[0], 1);
  EXPECT_EQ(captured_lines().size(), 2u);

  const int lone = dispfix::node(30, 30, 0);
  clear_captured_lines();
  ELEMSOFNODE(0, NODXYZ, ELEMREC, lone, 1);
  EXPECT_EQ(NODEELEMS[0], 0);
  EXPECT_TRUE(captured_lines().empty());
}

TEST_F(ElementQueries, NodeMarkIsASquareOfTwoPixels) {
  const int n = dispfix::node(5, 6, 0);
  float work[12];
  GATTR[1522] = 3;
  MARKNODE(n, work);
  ASSERT_EQ(captured_lines().size(), 1u);
  const std::vector<float>& p = captured_lines()[0].xyz;
  ASSERT_EQ(p.size(), 15u);
  const float expect[5][2] = {{7, 4}, {7, 8}, {3, 8}, {3, 4}, {7, 4}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_FLOAT_EQ(p[3 * k], expect[k][0]) << k;
    EXPECT_FLOAT_EQ(p[3 * k + 1], expect[k][1]) << k;
  }
}
