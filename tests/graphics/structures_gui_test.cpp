// The structure store on a real OpenGL context: what a posted structure
// shows, reopening, emptying, deleting, labels, nesting and the names of
// the display lists behind the segments.
#include <gtest/gtest.h>

#include "scene_gl_fixture.h"

using gfxtest::kBlack;
using gfxtest::kRed;
using gfxtest::Rgb;

namespace {

const Rgb kGreen{50, 250, 0};  // palette entry 6
const Rgb kBlue{54, 59, 200};  // palette entry 10

class Structures : public gfxtest::GlTest {
 protected:
  void draw_structure(int n, float x0, float x1, int colour) {
    glOpenStructure(n);
    glSetStructureSpace(1);
    quad(x0, 20, x1, 60, colour);
    glCloseStructure();
  }
  std::vector<unsigned> lists_of(int n) {
    std::vector<unsigned> v;
    GfxStructure* s = find_structure(n);
    for (GfxSegment* seg = s ? s->segments : nullptr; seg; seg = seg->next) v.push_back(seg->list);
    return v;
  }
};

TEST_F(Structures, PostedStructureIsDrawnAndUnpostedIsNot) {
  draw_structure(1001, 20, 80, 1);
  paint();
  EXPECT_EQ(at(50, 40), kBlack) << "not posted yet";
  glPostStructure(1, 1001);
  paint();
  EXPECT_EQ(at(50, 40), kRed);
  EXPECT_EQ(at(10, 40), kBlack);
  EXPECT_EQ(at(50, 100), kBlack);
  glUnPostStructure(1, 1001);
  paint();
  EXPECT_EQ(at(50, 40), kBlack);
  for (int x = 0; x < kW; x += 7)
    for (int y = 0; y < kH; y += 7) ASSERT_EQ(at(x, y), kBlack) << x << "," << y;
}

TEST_F(Structures, FirstListIsNamedByTheNumberAndReopeningAddsSegments) {
  draw_structure(-999997, 20, 60, 1);
  ASSERT_TRUE(glIsList(static_cast<GLuint>(-999997)));
  // Reopening keeps the first content and adds a segment, drawn after it.
  draw_structure(-999997, 100, 140, 6);
  const auto lists = lists_of(-999997);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0], static_cast<unsigned>(-999997));
  EXPECT_GE(lists[1], GFX_GEN_LIST_FIRST) << "generated names come from the private range";
  glPostStructure(1, -999997);
  paint();
  EXPECT_EQ(at(40, 40), kRed);
  EXPECT_EQ(at(120, 40), kGreen);
  // Calling list -999997 draws its first segment.
  glCallList(static_cast<GLuint>(-999997));
}

TEST_F(Structures, GeneratedNamesSkipListsTakenElsewhere) {
  // Another part of the program takes names from OpenGL; the store never
  // hands out one of them, nor a name that a structure number can reach.
  const GLuint taken = glGenLists(4);
  ASSERT_NE(taken, 0u);
  for (int k = 0; k < 6; ++k) draw_structure(1002, 10, 20, 1);
  std::vector<unsigned> seen;
  for (unsigned l : lists_of(1002)) {
    if (l == 1002u) continue;
    EXPECT_TRUE(l >= GFX_GEN_LIST_FIRST && l <= GFX_GEN_LIST_LAST) << l;
    EXPECT_FALSE(l >= taken && l < taken + 4) << l;
    for (unsigned s : seen) EXPECT_NE(s, l);
    seen.push_back(l);
  }
  // Structures cannot be numbered over fixed lists of the layer.
  for (int n : {2, 150, 200005, 200030, 300065, 400000, int(GFX_GEN_LIST_FIRST)}) {
    glOpenStructure(n);
    int open = 0, number = 0, list = 0;
    inquire_open_structure(open, number, list);
    EXPECT_EQ(open, 0) << n;
    EXPECT_EQ(find_structure(n), nullptr) << n;
  }
}

TEST_F(Structures, EmptyingKeepsPostingSpaceAndTheOpenStructure) {
  draw_structure(1003, 20, 60, 1);
  glPostStructure(1, 1003);
  glSetStructureTransparent(1);
  ASSERT_EQ(find_structure(1003)->transparent, 1);
  // Another structure is open while 1003 is emptied: it stays open and its
  // later drawing goes into a new segment.
  glOpenStructure(1004);
  quad(100, 20, 140, 60, 6);
  glEmptyStructure(1003);
  int open = 0, number = 0, list = 0;
  inquire_open_structure(open, number, list);
  EXPECT_EQ(open, 1);
  EXPECT_EQ(number, 1004);
  quad(150, 20, 190, 60, 10);
  glCloseStructure();
  EXPECT_EQ(structure_segment_count(1004), 2);
  GfxStructure* s = find_structure(1003);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->posted, 1);
  EXPECT_EQ(s->view, 1);
  EXPECT_EQ(s->space, 1);
  EXPECT_EQ(s->transparent, 0);
  EXPECT_EQ(structure_segment_count(1003), 1);
  glPostStructure(1, 1004);
  glSetStructureSpace(1);
  find_structure(1004)->space = 1;
  paint();
  EXPECT_EQ(at(40, 40), kBlack) << "1003 was emptied";
  EXPECT_EQ(at(120, 40), kGreen);
  EXPECT_EQ(at(170, 40), kBlue);

  // Emptying the open structure leaves it open with one empty segment.
  glOpenStructure(1004);
  glEmptyStructure(1004);
  inquire_open_structure(open, number, list);
  EXPECT_EQ(open, 1);
  EXPECT_EQ(number, 1004);
  EXPECT_EQ(list, 1004);
  EXPECT_EQ(structure_segment_count(1004), 1);
  glCloseStructure();
}

TEST_F(Structures, PostingDeletingAndInquiringNumbersWithoutStructure) {
  // Posting a number without a structure creates it empty, closed, posted.
  glPostStructure(1, 1010);
  GfxStructure* s = find_structure(1010);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->posted, 1);
  EXPECT_EQ(s->open, 0);
  // While another structure is open, posting an unknown number does nothing.
  glOpenStructure(1011);
  glPostStructure(1, 1012);
  EXPECT_EQ(find_structure(1012), nullptr);
  // Deleting any structure closes the open one.
  glDeleteStructure(1010);
  int open = 0, number = 0, list = 0;
  inquire_open_structure(open, number, list);
  EXPECT_EQ(open, 0);
  EXPECT_EQ(find_structure(1010), nullptr);
  EXPECT_EQ(find_structure(1011)->open, 0);
  int kind = -1;
  glInqStructureSpace(1099, kind);
  EXPECT_EQ(kind, 0);
  glUnPostStructure(1, 1099);  // nothing happens
  EXPECT_EQ(find_structure(1099), nullptr);
}

TEST_F(Structures, DeletingReleasesEverySegmentList) {
  draw_structure(1020, 20, 60, 1);
  draw_structure(1020, 20, 60, 1);
  draw_structure(1021, 20, 60, 1);
  const auto lists = lists_of(1020);
  ASSERT_EQ(lists.size(), 2u);
  for (unsigned l : lists) ASSERT_TRUE(glIsList(l));
  glDeleteStructure(1020);  // the first of the list
  for (unsigned l : lists) EXPECT_FALSE(glIsList(l)) << l;
  EXPECT_EQ(GSTRLIST.head->number, 1021);
  glDeleteStructure(1021);
  EXPECT_EQ(GSTRLIST.head, nullptr);
  EXPECT_EQ(GSTRLIST.tail, nullptr);
  // The tail follows the last remaining structure.
  draw_structure(1022, 20, 60, 1);
  draw_structure(1023, 20, 60, 1);
  glDeleteStructure(1023);
  EXPECT_EQ(GSTRLIST.tail->number, 1022);
  draw_structure(1024, 20, 60, 1);
  EXPECT_EQ(GSTRLIST.tail->number, 1024);
}

TEST_F(Structures, LabelsReplaceAndExtendMarkedStretches) {
  glOpenStructure(1030);
  glSetStructureSpace(1);
  quad(10, 10, 40, 40, 1);
  glSetLabel(7);
  quad(50, 10, 80, 40, 6);
  glSetLabel(8);
  quad(90, 10, 120, 40, 10);
  glSetLabel(7);  // carried by an earlier segment: nothing
  glCloseStructure();
  // segments: red, [7], green, [8], blue
  EXPECT_EQ(structure_segment_count(1030), 5);
  glPostStructure(1, 1030);
  paint();
  EXPECT_EQ(at(25, 25), kRed);
  EXPECT_EQ(at(65, 25), kGreen);
  EXPECT_EQ(at(105, 25), kBlue);

  // Replace the stretch between the labels by red.
  glOpenStructure(1030);
  glDeleteBetweenLabels(7, 8);
  quad(50, 10, 80, 40, 1);
  glDeleteBetweenLabels(99, 8);  // absent label: drawing continues here
  quad(130, 10, 160, 40, 1);
  glCloseStructure();
  paint();
  EXPECT_EQ(at(65, 25), kRed);
  EXPECT_EQ(at(145, 25), kRed);
  EXPECT_EQ(at(105, 25), kBlue);

  // Insert after label 8: drawn after it; a cleared label is not found.
  glOpenStructure(1030);
  glInsertAfterLabel(8);
  quad(170, 10, 190, 40, 6);
  glClearLabel(8);
  glInsertAfterLabel(8);  // no segment carries it any more
  glCloseStructure();
  paint();
  EXPECT_EQ(at(180, 25), kGreen);
}

TEST_F(Structures, NestedStructuresShowTheirLaterChanges) {
  draw_structure(1040, 20, 60, 1);
  glOpenStructure(-999999);
  glSetStructureSpace(1);
  glExecuteStructure(1040);
  glCloseStructure();
  glPostStructure(1, -999999);
  paint();
  EXPECT_EQ(at(40, 40), kRed);
  // Redrawn from scratch: open, empty (its first list is compiled anew),
  // draw, close.
  glOpenStructure(1040);
  glEmptyStructure(1040);
  quad(20, 20, 60, 60, 6);
  glCloseStructure();
  paint();
  EXPECT_EQ(at(40, 40), kGreen) << "the nested call sees the new content";
}

}  // namespace
