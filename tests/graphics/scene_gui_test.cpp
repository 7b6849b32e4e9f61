// The repaint: background, passes over the posted structures, structures
// open during a repaint, outline mode, result frames and the window guard.
#include <gtest/gtest.h>

#include <cstring>

#include "app/config.h"
#include "scene_gl_fixture.h"

using gfxtest::kBlack;
using gfxtest::kRed;
using gfxtest::Rgb;

namespace {

const Rgb kGreen{50, 250, 0};

class Scene : public gfxtest::GlTest {
 protected:
  void red_part(int n = 1001) {
    glOpenStructure(n);
    glSetStructureSpace(1);
    quad(20, 20, 80, 60, 1);
    glCloseStructure();
    glPostStructure(1, n);
  }
};

TEST_F(Scene, BackgroundGradientAndTopColour) {
  const unsigned char top[3] = {0, 0, 200}, bottom[3] = {200, 0, 0};
  set_background_top(top);
  set_background_bottom(bottom);
  FADEBG = 0;
  paint();
  EXPECT_EQ(at(5, 5), (Rgb{0, 0, 200}));
  EXPECT_EQ(at(5, kH - 5), (Rgb{0, 0, 200}));
  FADEBG = 1;
  paint();
  const Rgb low = at(100, 1), high = at(100, kH - 2);
  EXPECT_GT(low[0], 190);
  EXPECT_LT(low[2], 10);
  EXPECT_GT(high[2], 190);
  EXPECT_LT(high[0], 10);
  unsigned char got[3];
  get_background_bottom(got);
  EXPECT_EQ(got[0], 200);
  FADEBG = 0;
  get_background_bottom(got);
  EXPECT_EQ(got[0], 0) << "without fade the bottom is the top colour";
}

TEST_F(Scene, StructureOpenDuringARepaintGetsANewSegment) {
  glOpenStructure(1001);
  glSetStructureSpace(1);
  quad(20, 20, 80, 60, 1);
  glPostStructure(1, 1001);
  paint();  // closes 1001 for the repaint and reopens it
  int open = 0, number = 0, list = 0;
  inquire_open_structure(open, number, list);
  EXPECT_EQ(open, 1);
  EXPECT_EQ(number, 1001);
  EXPECT_NE(list, 1001) << "drawing after the repaint goes into a new segment";
  EXPECT_EQ(at(50, 40), kRed) << "drawing before the repaint is shown";
  quad(100, 20, 160, 60, 6);
  glCloseStructure();
  EXPECT_EQ(structure_segment_count(1001), 2);
  paint();
  EXPECT_EQ(at(50, 40), kRed);
  EXPECT_EQ(at(130, 40), kGreen);
  EXPECT_EQ(at(90, 100), kBlack) << "nothing of the repaint went into the structure";
}

TEST_F(Scene, ZeroWindowIsDrawnAsThousandAndKept) {
  std::memset(VIEWWIN, 0, sizeof VIEWWIN);
  red_part();
  paint();
  EXPECT_EQ(VIEWWIN[1], 1000.0f);
  EXPECT_EQ(VIEWWIN[3], 1000.0f);
  EXPECT_EQ(VIEWWIN[0], 0.0f);
  // The quad (20..80 of 1000) covers the lower-left corner area.
  EXPECT_EQ(at(kW * 50 / 1000, kH * 40 / 1000), kRed);
}

TEST_F(Scene, FramesDrawnByThePostDisplayLeaveTheWindowAlone) {
  red_part();
  FRAMESON = 1;
  FRAMEMODE = 2;
  glClearColor(0, 1, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  paint();
  EXPECT_EQ(at(50, 40), (Rgb{0, 255, 0}));
  glClearColor(0, 0, 0, 0);
  // Mode 1: the repaint shows the frame's lists, not the posted structures.
  FRAMEMODE = 1;
  FRAMEBASE = frame_structure_base(2);
  glOpenStructure(FRAMEBASE);
  glSetStructureSpace(1);
  quad(100, 20, 160, 60, 6);
  glCloseStructure();
  paint();
  EXPECT_EQ(at(130, 40), kGreen);
  EXPECT_EQ(at(50, 40), kRed) << "posted structures are still drawn";
  FRAMESON = 0;
}

TEST_F(Scene, OutlineModesReplaceTheModel) {
  red_part();
  OUTLINEMODE = 3;
  paint();
  EXPECT_EQ(OUTLINEMODE, 4);
  EXPECT_EQ(at(50, 40), kBlack);
  OUTLINEMODE = 6;
  paint();
  EXPECT_EQ(OUTLINEMODE, 6);
  EXPECT_EQ(at(50, 40), kBlack) << "no model at all";
  OUTLINEMODE = 1;
  paint();
  EXPECT_EQ(OUTLINEMODE, 2);
  OUTLINEMODE = 0;
  paint();
  EXPECT_EQ(at(50, 40), kRed);
}

TEST_F(Scene, TransparentAndTemporaryStructuresGoToTheDeferredPass) {
  // A transparent structure of three segments is deferred once.
  for (int k = 0; k < 3; ++k) {
    glOpenStructure(1002);
    glSetStructureSpace(1);
    quad(20.0f + 40 * k, 80, 50.0f + 40 * k, 120, 6);
    glCloseStructure();
  }
  glSetStructureTransparent(1);
  glPostStructure(1, 1002);
  red_part();
  init_check_marks();
  begin_check_marks();
  quad(150, 20, 190, 60, 1);
  glCloseStructure();
  paint();
  EXPECT_EQ(last_deferred_count(), 2) << "the transparent structure and the check marks";
  EXPECT_EQ(at(35, 100), kGreen);
  EXPECT_EQ(at(115, 100), kGreen);
  EXPECT_EQ(at(170, 40), kRed);
  EXPECT_EQ(at(50, 40), kRed);
}

TEST_F(Scene, OverlaySpacesUsePixelAndNormalisedProjections) {
  glOpenStructure(-1500);
  glSetStructureSpace(19);  // window pixels
  quad(10, 10, 20, 20, 1);
  glCloseStructure();
  glPostStructure(1, -1500);
  glOpenStructure(-1501);
  glSetStructureSpace(8);  // normalised: x 0..1, y 0..H/W
  quad(0.5f, 0.25f, 0.6f, 0.35f, 6);
  glCloseStructure();
  glPostStructure(1, -1501);
  paint();
  EXPECT_EQ(at(15, 15), kRed);
  EXPECT_EQ(at(110, 60), kGreen);
}

TEST_F(Scene, MaterialListsOfColoursOneToFifteen) {
  init_transparent_materials();
  init_lighting();
  for (int c = 1; c <= 15; ++c) {
    EXPECT_TRUE(glIsList(GLuint(material_list(c, false))));
    EXPECT_TRUE(glIsList(GLuint(material_list(c, true))));
  }
  EXPECT_EQ(material_list(0, false), 0);
  EXPECT_EQ(material_list(0, true), 200015);
  EXPECT_EQ(material_list(16, false), -1);
  const MaterialRecord before = OPAQUEMAT[15];
  const float rgba[4] = {0.1f, 0.2f, 0.3f, 1};
  set_material_colour(16, rgba);
  EXPECT_EQ(std::memcmp(&before, &OPAQUEMAT[15], sizeof before), 0);
  set_material_colour(3, rgba);
  EXPECT_FLOAT_EQ(OPAQUEMAT[3].ambient[1], 0.2f);
  EXPECT_FLOAT_EQ(OPAQUEMAT[3].diffuse[2], 0.3f);
  EXPECT_FLOAT_EQ(TRANSPMAT[5].diffuse[3], 0.75f);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
