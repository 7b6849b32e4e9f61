// Overlays under their fixed numbers: highlight, check marks, triad and
// banner, gauges, part postings and the scene structure.
#include <gtest/gtest.h>

#include <cstring>

#include "app/config.h"
#include "model/store.h"
#include "scene_gl_fixture.h"

using gfxtest::kBlack;
using gfxtest::kRed;
using gfxtest::Rgb;

namespace {

class Overlays : public gfxtest::GlTest {
 protected:
  // A line on a pixel boundary lands in the row above or below it.
  bool white_at_row(int x, int y) const {
    const Rgb white{255, 255, 255};
    return at(x, y) == white || at(x, y - 1) == white;
  }
  static int open_number() {
    int open = 0, number = 0, list = 0;
    inquire_open_structure(open, number, list);
    return open ? number : 0;
  }
};

TEST_F(Overlays, HighlightSegmentsCountAndEnd) {
  begin_highlight();
  quad(20, 20, 60, 60, 1);
  close_highlight();
  begin_highlight();
  quad(100, 20, 140, 60, 1);
  EXPECT_EQ(HLSTATE, 1);
  close_highlight();
  EXPECT_EQ(HLCOUNT, 2);
  EXPECT_EQ(HLSTATE, 0);
  EXPECT_EQ(HLOPEN, 1);
  EXPECT_EQ(structure_segment_count(STRUCT_HIGHLIGHT), 2);
  paint();
  EXPECT_EQ(at(40, 40), kRed);
  EXPECT_EQ(at(120, 40), kRed);
  end_highlight();
  EXPECT_EQ(find_structure(STRUCT_HIGHLIGHT), nullptr);
  EXPECT_EQ(HLCOUNT, 0);
  EXPECT_EQ(HLOPEN, 0);
  paint();
  EXPECT_EQ(at(40, 40), kBlack);
}

TEST_F(Overlays, ResetHighlightKeepsWhateverWasOpen) {
  begin_highlight();
  quad(20, 20, 60, 60, 1);
  close_highlight();
  glOpenStructure(1005);
  reset_highlight();
  EXPECT_EQ(open_number(), 1005);
  GfxStructure* h = find_structure(STRUCT_HIGHLIGHT);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->posted, 1);
  EXPECT_EQ(h->space, 1);
  EXPECT_EQ(structure_segment_count(STRUCT_HIGHLIGHT), 1);
  glCloseStructure();
  paint();
  EXPECT_EQ(at(40, 40), kBlack) << "the highlight is empty";
  // Called while the highlight itself is open, it stays open and empty.
  open_highlight();
  quad(20, 20, 60, 60, 1);
  reset_highlight();
  EXPECT_EQ(open_number(), STRUCT_HIGHLIGHT);
  glCloseStructure();
  paint();
  EXPECT_EQ(at(40, 40), kBlack);
  // With nothing open it ends closed.
  reset_highlight();
  EXPECT_EQ(open_number(), 0);
}

TEST_F(Overlays, CheckMarksAndSymbolsStartFresh) {
  init_check_marks();
  EXPECT_EQ(MARKSON, 1);
  begin_check_marks();
  EXPECT_EQ(SYMDRAW, 1);
  EXPECT_EQ(open_number(), STRUCT_CHECK_MARKS);
  quad(20, 20, 60, 60, 1);
  glCloseStructure();
  paint();
  EXPECT_EQ(at(40, 40), kRed);
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_EQ(c[0] + c[1] + c[2], 3.0f) << "white after a repaint while symbols are drawn";
  EXPECT_EQ(GLCOLCUR[0], -1);
  reset_check_marks();
  paint();
  EXPECT_EQ(at(40, 40), kBlack);
  EXPECT_EQ(find_structure(STRUCT_CHECK_MARKS)->posted, 1);
  delete_check_marks();
  EXPECT_EQ(MARKSON, 0);
  begin_bc_symbols();
  EXPECT_EQ(open_number(), STRUCT_BC_SYMBOLS);
  glCloseStructure();
}

TEST_F(Overlays, TriadAndBannerFollowTheBackground) {
  FADEBG = 0;
  const unsigned char light[3] = {230, 230, 230};
  set_background_top(light);
  rebuild_banner_and_triad();
  EXPECT_EQ(TRIADRGB[0], 20);
  EXPECT_EQ(get_contrast_colour(), 20);
  const unsigned char mixed[3] = {230, 230, 199};
  set_background_top(mixed);
  rebuild_banner_and_triad();
  EXPECT_EQ(TRIADRGB[0], 255);
  EXPECT_EQ(get_contrast_colour(), 16777215);
  GfxStructure* t = find_structure(STRUCT_TRIAD);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->space, 2);
  EXPECT_EQ(find_structure(STRUCT_BANNER)->space, 8);
  const unsigned char black[3] = {0, 0, 0};
  set_background_top(black);
  build_axis_triad();
  paint();
  // The XY triangle of the triad lies right above its origin, which is
  // drawn at pixel (100, 75) whatever the view.
  EXPECT_EQ(at(115, 77), (Rgb{160, 20, 20}));
  EXPECT_EQ(at(96, 79), kBlack);
  const float axes[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  std::memcpy(VIEWAXES, axes, sizeof axes);
  build_view_matrices();
  paint();
  // Seen along -x the X axis points at the viewer: its line ends at the
  // origin, the Y axis now runs to the right of it.
  EXPECT_TRUE(white_at_row(130, 75));
  EXPECT_EQ(at(115, 85), kBlack) << "no triangle: its plane is seen edge-on";
}

TEST_F(Overlays, GaugesLiveInPixelSpace) {
  build_view_gauges();
  EXPECT_EQ(find_structure(STRUCT_GAUGE)->space, 4);
  EXPECT_EQ(find_structure(STRUCT_CROSS)->space, 4);
  glPostStructure(1, STRUCT_CROSS);
  paint();
  EXPECT_TRUE(white_at_row(kW / 2 + 50, kH / 2));
  EXPECT_EQ(at(kW / 2 + 50, kH / 2 + 10), kBlack);
}

TEST_F(Overlays, VisiblePartsArePostedOthersUnposted) {
  NPART = 3;
  PARTON[1] = 1;
  PARTON[2] = 0;
  PARTON[3] = 1;
  glPostStructure(1, 1002);
  post_visible_parts();
  EXPECT_EQ(find_structure(1001)->posted, 1);
  EXPECT_EQ(find_structure(1002)->posted, 0);
  EXPECT_EQ(find_structure(1003)->posted, 1);
  post_scene_struct();
  EXPECT_EQ(SCENEON, 1);
  unpost_model_structs();
  EXPECT_EQ(SCENEON, 0);
  EXPECT_EQ(find_structure(1001)->posted, 0);
  EXPECT_EQ(find_structure(STRUCT_SCENE)->posted, 0);
  delete_part_structs();
  EXPECT_EQ(find_structure(1003), nullptr);
  NPART = 0;
}

TEST_F(Overlays, ReleasingFramesDeletesTheirStructuresOnly) {
  NPART = 2;
  for (int k : {0, 3}) {
    const int base = frame_structure_base(k);
    for (int p = 0; p <= 2; ++p) glPostStructure(1, base + p);
  }
  glPostStructure(1, 1001);
  glPostStructure(1, STRUCT_RESULT_OVERLAY);
  release_anim_frames();
  EXPECT_EQ(find_structure(11000), nullptr);
  EXPECT_EQ(find_structure(17002), nullptr);
  EXPECT_EQ(find_structure(STRUCT_RESULT_OVERLAY), nullptr);
  EXPECT_NE(find_structure(1001), nullptr);
  NPART = 0;
}

}  // namespace
