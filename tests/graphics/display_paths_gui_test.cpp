// Drawing paths of the model display read back as pixels from a small
// OpenGL window under Xvfb: the outline that replaces the model during
// dynamic viewing, the element build into part and frame structures, the
// frame model of a result animation and the shaded fill colour of a part.
// One model unit is one pixel; points sit on pixel centres (x.5, y.5), so
// that point (x + 0.5, y + 0.5) lands on pixel (x, y).
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "edit/active_window.h"
#include "edit/display_switches.h"
#include "graphics/element_draw.h"
#include "graphics/model_display.h"
#include "graphics/outline.h"
#include "graphics/part_grouping.h"
#include "graphics/scene.h"
#include "graphics/standard_views.h"
#include "model_display_fixture.h"
#include "scene_gl_fixture.h"

namespace {

using gfxtest::kBlack;
using gfxtest::kRed;
using gfxtest::Rgb;

const Rgb kGreen{50, 250, 0};   // colour 6
const Rgb kBlue{77, 174, 255};  // colour 9
const Rgb kWhite{255, 255, 255};

// A shell square with its lower left corner on pixel (x, y), side s.
int square(int part, int x, int y, int s) {
  const float x0 = x + 0.5f, y0 = y + 0.5f;
  return dispfix::elem(4, part,
                       {dispfix::node(x0, y0, 0), dispfix::node(x0 + s, y0, 0),
                        dispfix::node(x0 + s, y0 + s, 0), dispfix::node(x0, y0 + s, 0)});
}

class DisplayPaths : public gfxtest::GlTest {
 protected:
  void SetUp() override {
    gfxtest::GlTest::SetUp();
    dispfix::clear_model();
    SHOWNOD = 0;
    DISPOPT[2] = 0;
    DISPOPT[3] = 1;  // colour by part
    DISPOPT[4] = 1;  // filled, edges in colour 15
    SHRINK = 0;
    PLNORM = -1;
    CLIPON = 0;
    USEDONLY = 0;
    IDRAW = -1;
    FRAMESON = 0;
    OUTLINEMODE = 0;
    ISHADE[0] = 0;
  }
  void TearDown() override {
    OUTLINEMODE = 0;
    FRAMESON = 0;
    CLIPON = 0;
    BLENDON = 0;
    ISHADE[0] = 0;
    gfxtest::GlTest::TearDown();
  }

  static void post(std::initializer_list<int> numbers) {
    for (int n : numbers) glPostStructure(1, n);
  }
  // True when the colour is at pixel (x, y) or one of its eight neighbours.
  bool near(int x, int y, const Rgb& c) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (at(x + dx, y + dy) == c) return true;
    return false;
  }
};

// ---------------------------------------------------------------------------
// The outline of dynamic viewing.

// The part A (red): two shells side by side in one plane and a model line;
// part B (green): a shell beside them; part C (blue) hidden; a node of no
// element.
class OutlineView : public DisplayPaths {
 protected:
  void SetUp() override {
    DisplayPaths::SetUp();
    a = dispfix::add_part(1);
    b = dispfix::add_part(6);
    c = dispfix::add_part(9, false);
    square(a, 20, 20, 40);   // x 20..60
    // The second shell shares the first one's right edge (the same nodes).
    const int n2 = 2, n3 = 3;
    dispfix::elem(4, a,
                  {n2, dispfix::node(100.5f, 20.5f, 0), dispfix::node(100.5f, 60.5f, 0), n3});
    // The shell of part B lies against part A's right edge with nodes of its own
    // at the same places.
    square(b, 100, 20, 40);  // x 100..140
    square(c, 20, 80, 40);   // hidden, y 80..120
    dispfix::line(a, {{170.5f, 20.5f, 0}, {170.5f, 120.5f, 0}});
    dispfix::node(185.5f, 140.5f, 0);  // of no element
    SCENECHANGED = 1;
  }
  int a = 0, b = 0, c = 0;
};

TEST_F(OutlineView, EdgesModeDrawsFreeEdgesAndLinesInPartColours) {
  OUTLINEMODE = 1;  // Shift held: edges
  paint();
  EXPECT_EQ(SCENECHANGED, 0) << "the tables were rebuilt for the change";
  EXPECT_EQ(at(40, 20), kRed) << "a free edge of part A";
  EXPECT_EQ(at(80, 60), kRed) << "the top edge of the second shell";
  EXPECT_EQ(at(60, 40), kBlack) << "the edge the two shells of part A share is smooth";
  EXPECT_EQ(at(40, 40), kBlack) << "no faces";
  EXPECT_EQ(at(140, 40), kGreen) << "part B's free edge";
  EXPECT_NE(at(100, 40), kBlack) << "the edge between two parts is free in each of them";
  EXPECT_EQ(at(40, 80), kBlack) << "nothing of the hidden part";
  EXPECT_EQ(at(20, 100), kBlack);
  EXPECT_EQ(at(170, 70), kRed) << "the model line";
  EXPECT_EQ(at(185, 140), kBlack) << "no points in the edges mode";

  // Lines hidden: the line goes, the edges stay.
  SHOWLN = 0;
  paint();
  EXPECT_EQ(at(170, 70), kBlack);
  EXPECT_EQ(at(40, 20), kRed);

  // A new shell shows once the model is marked changed, not before.
  square(b, 140, 80, 40);
  paint();
  EXPECT_EQ(at(160, 80), kBlack) << "the tables are those of the last change";
  SCENECHANGED = 1;
  paint();
  EXPECT_EQ(at(160, 80), kGreen);
}

TEST_F(OutlineView, PointsModeDrawsNodesAndLinePointsOnly) {
  OUTLINEMODE = 3;  // Alt held: points
  paint();
  EXPECT_EQ(OUTLINEMODE, 4);
  EXPECT_EQ(at(20, 20), kRed) << "a node of part A";
  EXPECT_EQ(at(140, 60), kGreen) << "a node of part B";
  EXPECT_EQ(at(40, 20), kBlack) << "no edges";
  EXPECT_EQ(at(20, 80), kBlack) << "a node of the hidden part";
  EXPECT_EQ(at(170, 20), kRed) << "a point of the model line";
  EXPECT_EQ(at(170, 70), kBlack) << "between the line's points";
  EXPECT_NE(at(185, 140), kBlack) << "a node of no element";

  // A mode that maps to neither edges nor points draws nothing of the
  // model.
  OUTLINEMODE = 6;
  paint();
  EXPECT_EQ(at(20, 20), kBlack);
  EXPECT_EQ(at(185, 140), kBlack);
}

TEST_F(OutlineView, SurfaceBoundariesDrawTheirModelLoopsOnly) {
  // A surface of part B whose two loop entries hold its model-space loop
  // (a square, y 80..120 at x 100..140) and then its parameter loop
  // (points that would show at x 150..160).
  const float model_loop[5][3] = {{100.5f, 80.5f, 0}, {140.5f, 80.5f, 0}, {140.5f, 120.5f, 0},
                                  {100.5f, 120.5f, 0}, {100.5f, 80.5f, 0}};
  const float param_loop[3][3] = {{150.5f, 80.5f, 0}, {160.5f, 80.5f, 0}, {150.5f, 80.5f, 0}};
  for (int k = 0; k < 5; ++k) std::memcpy(SLPXYZ.v[1 + k], model_loop[k], sizeof model_loop[k]);
  for (int k = 0; k < 3; ++k) std::memcpy(SLPXYZ.v[6 + k], param_loop[k], sizeof param_loop[k]);
  SLOOP.v[1] = 5;
  SLOOP.v[2] = 8;
  NSURF = 1;
  std::memset(SURFREC[1], 0, sizeof SURFREC[1]);
  SURFREC[1][1] = b;
  SURFREC[1][6] = 2;  // loop entries
  SURFREC[1][7] = 1;  // the first of them
  SURFREC[1][9] = 1;  // model-space loops, then parameter loops
  OUTLINEMODE = 1;
  paint();
  EXPECT_EQ(at(120, 80), kGreen) << "the model-space loop in the part's colour";
  EXPECT_EQ(at(140, 100), kGreen);
  EXPECT_EQ(at(155, 80), kBlack) << "the parameter loop is not drawn";
  SHOWSF = 0;
  paint();
  EXPECT_EQ(at(120, 80), kBlack) << "surfaces hidden";
  SHOWSF = 1;
  NSURF = 0;
}

// ---------------------------------------------------------------------------
// Elements into part structures.

class ElementBuild : public DisplayPaths {
 protected:
  void SetUp() override {
    DisplayPaths::SetUp();
    shown = dispfix::add_part(1);
    hidden = dispfix::add_part(6, false);
    clipped = dispfix::add_part(9);
    square(shown, 20, 20, 40);    // nodes 1-4
    square(hidden, 80, 20, 40);   // nodes 5-8
    square(clipped, 140, 20, 40); // nodes 9-12
    // A rigid connection of the shown part: node 1 independent.
    r[0] = dispfix::node(20.5f, 100.5f, 0);
    r[1] = dispfix::node(60.5f, 100.5f, 0);
    r[2] = dispfix::node(60.5f, 130.5f, 0);
    dispfix::elem(2, shown, {r[0], r[1], r[2]});
    free_node = dispfix::node(100.5f, 100.5f, 0);
    // The clipping box takes in all but the third shell.
    const float box[6] = {0, 0, -1, 130, 150, 1};
    std::memcpy(CLIPBOX, box, sizeof box);
    CLIPON = 1;
  }
  // The part structures as the model display leaves them: in model space
  // (here empty), so that what is drawn into them is seen.
  void part_structures(int base) {
    for (int p = 1; p <= NPART; ++p) {
      glOpenStructure(base + p);
      glSetStructureSpace(1);
      glCloseStructure();
    }
  }
  int shown = 0, hidden = 0, clipped = 0, r[3] = {}, free_node = 0;
};

TEST_F(ElementBuild, PartStructuresNodeStatusAndTheClippingBox) {
  part_structures(1000);
  DRAWELTYPES(NODEID, NODXYZ, ELEMREC);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(dispfix::status(n), 1) << n;
  for (int n = 5; n <= 12; ++n) EXPECT_EQ(dispfix::status(n), 10) << "hidden or clipped: " << n;
  EXPECT_EQ(dispfix::status(r[0]), 3);
  EXPECT_EQ(dispfix::status(r[1]), 2);
  EXPECT_EQ(dispfix::status(r[2]), 2);
  EXPECT_EQ(dispfix::status(free_node), 0);

  post({1000 + shown, 1000 + clipped});
  paint();
  EXPECT_EQ(at(40, 40), kRed) << "the shown shell filled in its part colour";
  EXPECT_TRUE(near(40, 20, kWhite)) << "its edges in colour 15";
  EXPECT_EQ(at(160, 40), kBlack) << "the shell outside the clipping box is not drawn";
  // An element of a hidden part is still drawn into its structure, which
  // shows once the part is posted again.
  post({1000 + hidden});
  paint();
  EXPECT_EQ(at(100, 40), kGreen);

  // Only used nodes: every node starts hidden (10), a drawn one becomes 1.
  USEDONLY = 1;
  DRAWELTYPES(NODEID, NODXYZ, ELEMREC);
  EXPECT_EQ(dispfix::status(1), 1);
  EXPECT_EQ(dispfix::status(5), 10);
  EXPECT_EQ(dispfix::status(free_node), 10);
}

TEST_F(ElementBuild, FrameStructuresLeaveHiddenPartsOut) {
  CLIPON = 0;
  FRAMESON = 1;
  FRAMEBASE = frame_structure_base(1);
  part_structures(FRAMEBASE);
  DRAWELTYPES(NODEID, NODXYZ, ELEMREC);
  ASSERT_NE(find_structure(FRAMEBASE + shown), nullptr);
  EXPECT_EQ(find_structure(1000 + shown), nullptr) << "nothing went into the model's structures";
  FRAMEMODE = 1;
  post({FRAMEBASE + shown, FRAMEBASE + hidden, FRAMEBASE + clipped});
  paint();
  EXPECT_EQ(at(40, 40), kRed);
  EXPECT_EQ(at(160, 40), kBlue);
  EXPECT_EQ(at(100, 40), kBlack) << "a hidden part is not drawn into a frame";
}

// ---------------------------------------------------------------------------
// The frame model of a result animation.

TEST_F(ElementBuild, FrameModelBuildsTheFramePartsAndGrowsTheClippingBox) {
  CLIPON = 1;
  FRAMESON = 1;
  FRAMEBASE = frame_structure_base(0);
  // The clipping box follows node 1 through the frames.
  ACTWINNODES.count = 1;
  ACTWINNODES.node[1] = 1;
  const float start[6] = {0, 0, -1, 200, 150, 1};
  std::memcpy(ACTWINEXT, start, sizeof start);
  // The frame's positions, node 1 first.
  std::vector<float> frame(3 * std::size_t(NNODE), 0.0f);
  for (int n = 1; n <= NNODE; ++n)
    for (int k = 0; k < 3; ++k) frame[3 * std::size_t(n - 1) + k] = NODXYZ[n][k];
  frame[0] = -30;  // node 1 moves out to the left in this frame
  DRAWFRAMEMODEL(LINEPK, LINEXYZ, NODEID, frame.data(), ELEMREC);
  EXPECT_FLOAT_EQ(CLIPBOX[0], -30);
  EXPECT_FLOAT_EQ(CLIPBOX[3], 200);
  // A later frame with node 1 back inside keeps the box as large.
  frame[0] = 20.5f;
  FRAMEBASE = frame_structure_base(1);
  DRAWFRAMEMODEL(LINEPK, LINEXYZ, NODEID, frame.data(), ELEMREC);
  EXPECT_FLOAT_EQ(CLIPBOX[0], -30) << "the box only grows over the frames";

  CLIPON = 0;
  FRAMEBASE = frame_structure_base(0);
  ASSERT_NE(find_structure(FRAMEBASE + shown), nullptr);
  EXPECT_NE(find_structure(FRAMEBASE + 1001), nullptr) << "the frame's node structure";
  FRAMEMODE = 1;
  post({FRAMEBASE + shown});
  paint();
  EXPECT_EQ(at(40, 40), kRed) << "the frame's part structure";
  EXPECT_EQ(at(100, 40), kBlack) << "the hidden part's frame structure is not posted";
}

TEST_F(ElementBuild, ShadedFramesWithATransparentPartBlendAndCreateThePartsInOrder) {
  CLIPON = 0;
  FRAMESON = 1;
  FRAMEBASE = frame_structure_base(2);
  ISHADE[0] = 1;
  BLENDON = 0;
  ELEMNORMALS(NODXYZ, ELEMREC);
  std::vector<float> frame(3 * std::size_t(NNODE), 0.0f);
  auto frame_parts = [] {
    std::vector<int> order;
    for (GfxStructure* s = GSTRLIST.head; s; s = s->next)
      if (s->number > FRAMEBASE && s->number <= FRAMEBASE + NPART) order.push_back(s->number - FRAMEBASE);
    return order;
  };
  // No transparent part: blending stays off, the part build makes the
  // structures in part order.
  DRAWFRAMEMODEL(LINEPK, LINEXYZ, NODEID, frame.data(), ELEMREC);
  EXPECT_EQ(BLENDON, 0);
  EXPECT_EQ(frame_parts(), (std::vector<int>{shown, hidden, clipped}));

  // A transparent shown part: blending on, and the shown parts' frame
  // structures are made first, in part order, before the hidden one's.
  FRAMEBASE = frame_structure_base(3);
  PARTTRANSP[clipped] = 0.5f;
  DRAWFRAMEMODEL(LINEPK, LINEXYZ, NODEID, frame.data(), ELEMREC);
  EXPECT_EQ(BLENDON, 1);
  EXPECT_EQ(frame_parts(), (std::vector<int>{shown, clipped, hidden}));
  PARTTRANSP[clipped] = 0;
}

// ---------------------------------------------------------------------------
// The shaded fill colour of a part's geometry.

class ShadeColour : public DisplayPaths {
 protected:
  void SetUp() override {
    DisplayPaths::SetUp();
    init_transparent_materials();
    init_lighting();
    p = dispfix::add_part(1);
    ISHADE[0] = 1;
    BLENDON = 0;
    LASTFILLCOL = -1;
  }
  void TearDown() override {
    PARTTRANSP[p] = 0;
    set_blending(0);
    DisplayPaths::TearDown();
  }
  // A lit face of the part facing the viewer, from x0 to x1, at depth z,
  // coloured by SETSHADECOLOR in fill colour `colour`.
  void face(int structure, float x0, float x1, float z, int colour, bool transparent = false) {
    glOpenStructure(structure);
    glSetStructureSpace(1);
    if (transparent) glSetStructureTransparent(1);
    COLELEM = colour;
    SETSHADECOLOR(p);
    const float pts[12] = {x0, 20, z, x1, 20, z, x1, 100, z, x0, 100, z};
    const float nrm[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    draw_face_with_normals(4, pts, nrm);
    end_primitive();
    glCloseStructure();
    glPostStructure(1, structure);
  }
  static int red(const Rgb& c) { return c[0]; }
  static int green(const Rgb& c) { return c[1]; }
  int p = 0;
};

TEST_F(ShadeColour, OpaqueFillColoursFollowTheFillColourEntry) {
  face(1001, 20, 80, 0, 1);
  face(1002, 100, 160, 0, 6);
  EXPECT_EQ(LASTFILLCOL, 6);
  paint();
  const Rgb left = at(50, 60), right = at(130, 60);
  EXPECT_GT(red(left), 3 * green(left) + 20) << "red material";
  EXPECT_GT(green(right), 3 * red(right) + 20) << "green material";
}

TEST_F(ShadeColour, ATransparentPartLetsWhatLiesBehindShowThrough) {
  // A green face behind, then the red face of the part in front.
  face(1001, 20, 160, -10, 6);
  BLENDON = 1;
  set_blending(1);
  PARTTRANSP[p] = 0.5f;
  face(1002, 20, 80, 0, 1, true);
  // The same colour on an opaque part: the opaque list, even though the
  // fill colour did not change.
  PARTTRANSP[p] = 0;
  face(1003, 100, 160, 0, 1);
  paint();
  const Rgb through = at(50, 60), solid = at(130, 60);
  EXPECT_GT(red(through), 40) << "the red part";
  EXPECT_GT(green(through), green(solid) + 20) << "the green face behind shows through: "
                                               << green(through) << " against " << green(solid);
  EXPECT_GT(red(solid), 3 * green(solid) + 20) << "the opaque part hides the face behind";
}

}  // namespace
