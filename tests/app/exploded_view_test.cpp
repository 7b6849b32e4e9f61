// The geometry of the exploded view: boxes of parts and tools, offsets by
// the explode factor, the depth range, and picks at exploded places.
#include <gtest/gtest.h>

#include <cstring>

#include "analysis/tool_setup.h"
#include "app/utilities/exploded_view.h"
#include "graphics/standins_display.h"
#include "graphics/view_state.h"
#include "model/bilinear_surface.h"
#include "model/compaction.h"
#include "model/lines.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

// A quad of part p in the XY plane from (x0, y0) to (x1, y1) at height z.
int add_quad(int p, float x0, float y0, float x1, float y1, float z = 0) {
  const float xyz[4][3] = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
  int n[4];
  for (int k = 0; k < 4; ++k) n[k] = add_node(xyz[k]);
  return add_elem(p, 4, n);
}

// Two parts: LEFT centred at (-50, 0), RIGHT at (50, 0); the model centre
// is the origin. A top view of 200 x 200 pixels shows x and y -100..100,
// so model (x, y) lies at pixel (x + 100, 100 - y).
void two_parts() {
  set_model_workspace_values();
  INITSURFCAPS();
  NTOOL = 0;
  const int left = add_part("LEFT");
  const int right = add_part("RIGHT");
  add_quad(left, -60, -10, -40, 10);
  add_quad(right, 40, -10, 60, 10);
  const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::memcpy(VIEWAXES, axes, sizeof axes);
  WINPIXW[0] = WINPIXW[1] = 200;
  VIEWWIN[0] = VIEWWIN[2] = -100;
  VIEWWIN[1] = VIEWWIN[3] = 100;
  VIEWZNF[0] = -500;
  VIEWZNF[1] = 500;
}

struct Offset {
  float x, y, z;
};
Offset offset_of(const ExplodedView& v, int part) {
  Offset o{};
  explode_offset(v, part, o.x, o.y, o.z);
  return o;
}

}  // namespace

TEST(ExplodedView, AModelOfOnePartBuildsNoBoxesAndKeepsTheDepthRange) {
  set_model_workspace_values();
  NTOOL = 1;
  const int p = add_part("ONLY");
  add_quad(p, 0, 0, 10, 10);
  VIEWZNF[0] = -300;
  VIEWZNF[1] = 300;
  {
    ExplodedView v;
    EXPECT_EQ(v.part_count, 0);
    EXPECT_EQ(v.boxes, nullptr);
    v.factor = 1;
    const Offset o = offset_of(v, 1);
    EXPECT_EQ(o.x, EXPLODE_NO_OFFSET);
    EXPECT_EQ(o.y, EXPLODE_NO_OFFSET);
    EXPECT_EQ(o.z, EXPLODE_NO_OFFSET);
    EXPECT_EQ(pick_exploded_node(v, 100, 100, nullptr), 0);
    EXPECT_EQ(pick_exploded_element(v, 100, 100), 0);
    VIEWZNF[1] = 7;  // whatever happens meanwhile
  }
  EXPECT_EQ(VIEWZNF[0], -300.0f);
  EXPECT_EQ(VIEWZNF[1], 300.0f);
}

TEST(ExplodedView, OffsetsAreTheCentreDistanceTimesTheFactor) {
  two_parts();
  ExplodedView v;
  ASSERT_EQ(v.part_count, 2);
  ASSERT_EQ(v.box_count, 3);
  EXPECT_FLOAT_EQ(v.boxes[0].centre[0], 0.0f);
  EXPECT_FLOAT_EQ(v.boxes[0].min[0], -60.0f);
  EXPECT_FLOAT_EQ(v.boxes[0].max[0], 60.0f);
  EXPECT_FLOAT_EQ(v.boxes[2].centre[0], 50.0f);
  const struct {
    float factor;
    float right_dx;
  } cases[] = {{0.0f, 0.0f}, {1.0f, 50.0f}, {1.5f, 75.0f}, {3.0f, 150.0f}};
  for (const auto& c : cases) {
    v.factor = c.factor;
    const Offset r = offset_of(v, 2), l = offset_of(v, 1);
    EXPECT_FLOAT_EQ(r.x, c.right_dx) << c.factor;
    EXPECT_FLOAT_EQ(l.x, -c.right_dx) << c.factor;
    EXPECT_FLOAT_EQ(r.y, 0.0f);
    EXPECT_FLOAT_EQ(r.z, 0.0f);
  }
  for (int outside : {0, 3, -1}) EXPECT_EQ(offset_of(v, outside).x, EXPLODE_NO_OFFSET) << outside;
}

TEST(ExplodedView, LinesAndSurfacesGrowTheirPartsBoxes) {
  two_parts();
  const int lined = add_part("LINED");
  const float pts[2][3] = {{0, 80, 5}, {10, 90, 15}};
  ASSERT_GT(add_line(lined, 2, &pts[0][0], 0), 0);
  const int surfaced = add_part("SURFACED");
  const double cps[4][3] = {{0, -90, 0}, {20, -90, 0}, {0, -70, 40}, {20, -70, 40}};
  ASSERT_GT(add_bilinear_surf(surfaced, cps), 0);
  ExplodedView v;
  ASSERT_EQ(v.part_count, 4);
  const ExplodeBox& l = v.boxes[lined];
  EXPECT_FLOAT_EQ(l.centre[0], 5.0f);
  EXPECT_FLOAT_EQ(l.centre[1], 85.0f);
  EXPECT_FLOAT_EQ(l.centre[2], 10.0f);
  const ExplodeBox& s = v.boxes[surfaced];
  EXPECT_FLOAT_EQ(s.centre[0], 10.0f);
  EXPECT_FLOAT_EQ(s.centre[1], -80.0f);
  EXPECT_FLOAT_EQ(s.centre[2], 20.0f);
  // The model box takes them in.
  EXPECT_FLOAT_EQ(v.boxes[0].max[1], 90.0f);
  EXPECT_FLOAT_EQ(v.boxes[0].min[1], -90.0f);
  EXPECT_FLOAT_EQ(v.boxes[0].max[2], 40.0f);
}

TEST(ExplodedView, ToolsGroupThePartsByRoleCode) {
  struct Case {
    const char* name;
    int tools;
    int codes[3];
    int roles[3];
    int single_owner;
    int tool_of_part[3];
  };
  const Case cases[] = {
      {"no tools", 0, {0, 0, 0}, {1, 2, 1}, 0, {-1, -1, -1}},
      {"one tool each", 3, {1, 2, 3}, {1, 2, 1}, 1, {1, 2, 1}},
      {"a code twice: the last tool wins", 3, {1, 2, 1}, {1, 2, 3}, 0, {3, 2, 0}},
  };
  for (const Case& c : cases) {
    two_parts();
    const int third = add_part("THIRD");
    add_quad(third, -10, 40, 10, 60);  // centre (0, 50)
    NTOOL = c.tools;
    for (int t = 0; t < 3; ++t) TOOLCODE[t] = c.codes[t];
    for (int p = 1; p <= 3; ++p) PARTROLE[p] = c.roles[p - 1];
    ExplodedView v;
    EXPECT_EQ(v.single_owner, c.single_owner) << c.name;
    if (c.tool_of_part[0] < 0) {
      EXPECT_EQ(v.tool_of_part, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(v.tool_of_part, nullptr) << c.name;
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(v.tool_of_part[p], c.tool_of_part[p - 1]) << c.name << p;
  }

  // By tool: parts 1 and 3 (role 1) move together with the centre of their
  // union (-25, 25 around (-60..10, -10..60)); a part without a tool has no
  // offset.
  two_parts();
  const int third = add_part("THIRD");
  add_quad(third, -10, 40, 10, 60);
  NTOOL = 2;
  TOOLCODE[0] = 1;
  TOOLCODE[1] = 5;
  PARTROLE[1] = PARTROLE[3] = 1;
  PARTROLE[2] = 2;
  ExplodedView v;
  v.mode = 1;
  v.factor = 1;
  // Model box: x -60..60, y -10..60: centre (0, 25).
  const Offset a = offset_of(v, 1), b = offset_of(v, 3);
  EXPECT_FLOAT_EQ(a.x, -25.0f);
  EXPECT_FLOAT_EQ(a.y, 0.0f);
  EXPECT_FLOAT_EQ(b.x, a.x);
  EXPECT_FLOAT_EQ(b.y, a.y);
  EXPECT_EQ(offset_of(v, 2).x, EXPLODE_NO_OFFSET);
  v.mode = 0;
  EXPECT_FLOAT_EQ(offset_of(v, 2).x, 50.0f);
}

TEST(ExplodedView, TheDepthRangeGrowsWithTheFactorUpToTwiceAndComesBack) {
  two_parts();
  {
    ExplodedView v;
    const struct {
      float factor, far;
    } cases[] = {{0.0f, 500.0f}, {0.5f, 750.0f}, {1.0f, 1000.0f}, {1.5f, 1000.0f}, {3.0f, 1000.0f}};
    for (const auto& c : cases) {
      v.factor = c.factor;
      scale_view_for_explode(v);
      EXPECT_FLOAT_EQ(VIEWZNF[1], c.far) << c.factor;
      EXPECT_FLOAT_EQ(VIEWZNF[0], -c.far) << c.factor;
    }
  }
  EXPECT_FLOAT_EQ(VIEWZNF[0], -500.0f);
  EXPECT_FLOAT_EQ(VIEWZNF[1], 500.0f);
}

TEST(ExplodedView, PicksFindNodesAndElementsAtTheirExplodedPlaces) {
  two_parts();
  ExplodedView v;
  v.factor = 1;
  // Node 1 (-60, -10) lies at (-110, -10) exploded: pixel (-10, 110) is
  // off the view, so look at node 2 (-40, -10) -> (-90, -10): pixel (10, 110).
  float p[3] = {0, 0, 0};
  EXPECT_EQ(pick_exploded_node(v, 10.5f, 110.5f, p), 2);
  EXPECT_FLOAT_EQ(p[0], -90.0f);
  EXPECT_FLOAT_EQ(p[1], -10.0f);
  // The first node is found like any other: (-115, -10.5) lies beside its
  // exploded place.
  EXPECT_EQ(pick_exploded_node(v, -15, 110.5f, p), 1);
  EXPECT_FLOAT_EQ(p[0], -110.0f);
  // Part 2's node 6 (60, -10) -> (110, -10); its unexploded place (60, -10)
  // now lies nearest to node 5 (40, -10) -> (90, -10).
  EXPECT_EQ(pick_exploded_node(v, 160, 110, p), 5);
  EXPECT_FLOAT_EQ(p[0], 90.0f);
  // A node that cannot be picked is passed over.
  NODEID[5] = 5 * 100 + 4;
  EXPECT_EQ(pick_exploded_node(v, 190, 110, p), 6);

  // Elements by their exploded centroids: element 1 at (-100, 0), element 2
  // at (100, 0).
  EXPECT_EQ(pick_exploded_element(v, 0, 100), 1);
  EXPECT_EQ(pick_exploded_element(v, 195, 100), 2);
  EXPECT_EQ(pick_exploded_element(v, 120, 100), 2) << "nearer to (100, 0) than to (-100, 0)";
  v.factor = 2;  // centroids at (-150, 0) and (150, 0)
  EXPECT_EQ(pick_exploded_element(v, 0, 100), 1);
  // Hidden parts and hidden types are not picked.
  PARTON[1] = 0;
  EXPECT_EQ(pick_exploded_element(v, 0, 100), 2);
  PARTON[1] = 1;
  TYPESHOWN[ELT_SHELL] = 0;
  EXPECT_EQ(pick_exploded_element(v, 0, 100), 0);
  TYPESHOWN[ELT_SHELL] = 1;
}
