// Structure bookkeeping and primitive batching without an OpenGL context,
// and the fixed numbers of parts and result frames.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "graphics/graphics.h"

namespace {

TEST(StructureBatching, EightThousandPrimitivesShareOneBegin) {
  const long long before = batch_begin_count();
  for (int i = 0; i < GFX_BATCH_MAX; ++i) begin_primitive(GL_TRIANGLES);
  EXPECT_EQ(batch_begin_count() - before, 1);
  begin_primitive(GL_TRIANGLES);  // the 8001st
  EXPECT_EQ(batch_begin_count() - before, 2);
  EXPECT_EQ(GPRIMST[2], 1);
  // A line between triangles ends the batch; the next triangle begins anew.
  begin_primitive(GL_LINES);
  begin_primitive(GL_TRIANGLES);
  EXPECT_EQ(batch_begin_count() - before, 4);
  end_primitive();
  int pending = -1;
  inq_primitive_pending(pending);
  EXPECT_EQ(pending, 0);
  EXPECT_EQ(GPRIMST[1], 0);
}

TEST(StructureBatching, OpeningAndClosingEndThePendingPrimitive) {
  glOpenStructure(1001);
  begin_primitive(GL_QUADS);
  glCloseStructure();
  EXPECT_EQ(GPRIMST[0], 0);
  begin_primitive(GL_QUADS);
  glOpenStructure(1002);
  EXPECT_EQ(GPRIMST[0], 0);
  glCloseStructure();
  release_structures();
}

TEST(StructureNumbers, PartsNeverReachTheNodesAndFramesStayBelowFixedLists) {
  EXPECT_EQ(part_structure_number(1), 1001);
  EXPECT_EQ(part_structure_number(999), 1999);
  EXPECT_NE(part_structure_number(1000), STRUCT_NODES);
  EXPECT_EQ(part_structure_number(0), 0);
  EXPECT_EQ(part_structure_number(1001), 0);
  // Every structure of every frame (parts, nodes at + 1001, overlay at
  // + 1100, last part at + 1000 or the 3000 slot) stays below the highlight
  // layers and the material lists.
  int last = -1;
  for (int k = 0; k < MAX_RESULT_FRAMES; ++k) {
    const int base = frame_structure_base(k);
    ASSERT_EQ(base, 11000 + 2000 * k);
    EXPECT_LT(base + 1999, HIGHLIGHT_LAYER_BASE);
    last = base;
  }
  EXPECT_EQ(last, 107000);
  EXPECT_EQ(frame_structure_base(MAX_RESULT_FRAMES), -1);
  EXPECT_EQ(frame_structure_base(94), -1);
  EXPECT_EQ(frame_structure_base(-1), -1);
}

TEST(StructureStore, BookkeepingRunsWithoutAContext) {
  // Open, reopen, post, empty: the records follow even without OpenGL.
  glOpenStructure(1005);
  glSetStructureSpace(4);
  glCloseStructure();
  glOpenStructure(1005);
  glCloseStructure();
  EXPECT_EQ(structure_segment_count(1005), 2);
  glPostStructure(3, 1005);
  glEmptyStructure(1005);
  GfxStructure* s = find_structure(1005);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->view, 3);
  EXPECT_EQ(s->space, 4);
  EXPECT_EQ(structure_segment_count(1005), 1);
  int kind = 0;
  glInqStructureSpace(1005, kind);
  EXPECT_EQ(kind, 4);
  release_structures();
  EXPECT_EQ(GSTRLIST.head, nullptr);
}

TEST(StructureStore, TransparencyMarksTheStructureBeingDrawn) {
  glOpenStructure(1001);
  glCloseStructure();
  glOpenStructure(1002);
  glCloseStructure();
  // Reopened: 1001 is drawn, 1002 is the last of the list.
  glOpenStructure(1001);
  glSetStructureTransparent(1);
  glCloseStructure();
  EXPECT_EQ(find_structure(1001)->transparent, 1);
  EXPECT_EQ(find_structure(1002)->transparent, 0);
  // Nothing open: the structure created last.
  glSetStructureTransparent(1);
  EXPECT_EQ(find_structure(1002)->transparent, 1);
  release_structures();
}

}  // namespace
