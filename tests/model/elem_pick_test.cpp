// Element picking and area selection on small fixtures, in the view plane
// of the identity view (screen X = model x, screen Y = model y, depth = z).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/element_filter.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/screen_interaction.h"
#include "edit/active_window.h"
#include "edit/selection_services.h"
#include "graphics/graphics.h"
#include "model/elem_pick.h"
#include "model/screen_polygons.h"
#include "model/store.h"

namespace {

struct Drawn {
  int elem;
  int colour;  // colour of the drawing primitives when it was drawn
};
std::vector<Drawn> g_drawn;

constexpr int COLOUR_SLOT = 1521;  // a primitive colour slot SETPARTCOLOR sets

class ElemPick : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    open_msg_catalogue();
    NNODE = NELEM = 0;
    NPART = 3;
    for (int p = 1; p <= 3; ++p) {
      PARTON[p] = 1;
      GATTR[p] = 10 + p;
    }
    GATTR[PARTCAP] = 99;
    SHOWEL = 1;
    CLIPON = 0;
    PICKALT = 0;
    IDRAW = -1;
    reset_elem_type_filter();
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    VIEWWIN[0] = 0;
    VIEWWIN[1] = 100;
    VIEWWIN[2] = 0;
    VIEWWIN[3] = 100;
    reset_edit_view_services();
    g_drawn.clear();
    EDITVIEW.draw_elem = [](int e) { g_drawn.push_back({e, GATTR[COLOUR_SLOT]}); };
    EDITVIEW.draw_elem_outline = [](int e) { g_drawn.push_back({e, GATTR[COLOUR_SLOT]}); };
  }

  static int node(float x, float y, float z = 0) {
    int i = ++NNODE;
    NODXYZ[i][0] = x;
    NODXYZ[i][1] = y;
    NODXYZ[i][2] = z;
    NODEID[i] = i * 100 + 1;
    return i;
  }
  static int elem(int type, int part, std::vector<int> nodes, int word2 = 0, int seq = 0) {
    int e = ++NELEM;
    std::memset(ELEMREC[e], 0, sizeof ELEMREC[e]);
    ELEMREC[e][0] = 1000 + e;
    ELEMREC[e][1] = word2;
    for (std::size_t k = 0; k < nodes.size(); ++k) ELEMREC[e][2 + k] = nodes[k];
    SETELCODE(ELCODE[e], type, part, int(nodes.size()), seq, 0, 0);
    return e;
  }
  // A square shell of side s with its lower-left corner at (x, y), depth z.
  static int square(float x, float y, float s, float z = 0, int part = 1) {
    return elem(ELT_SHELL, part,
                {node(x, y, z), node(x + s, y, z), node(x + s, y + s, z), node(x, y + s, z)});
  }
  static int beam(float x0, float y0, float x1, float y1, int part = 1) {
    return elem(ELT_BEAM, part, {node(x0, y0), node(x1, y1)});
  }
  static std::vector<int> listed(int count, const int* list) {
    return std::vector<int>(list, list + count);
  }
  static std::vector<int> drawn() {
    std::vector<int> out;
    for (const Drawn& d : g_drawn) out.push_back(d.elem);
    return out;
  }
  static std::string last_message() {
    std::string last;
    for (MsgQueueItem* q = MSGQUEUE; q; q = q->next) last = q->text;
    return last;
  }
  int list[64] = {};
  int count = -1;
};

// --- nearest element ---------------------------------------------------------

TEST_F(ElemPick, NearestShellIsTheContainingOneNearestTheViewer) {
  const int below = square(0, 0, 10, 0);  // centroid (5, 5)
  const int top = square(2, 2, 10, 5);    // centroid (7, 7), nearer to the viewer
  square(20, 0, 10, 9);                   // nearest to the viewer but does not contain
  // (6, 6) lies as far from both centroids: the upper shell.
  EXPECT_EQ(find_nearest_elem(6, 6), top);
  // (5, 5) is the lower shell's centroid: at distance 0 it keeps the pick.
  EXPECT_EQ(find_nearest_elem(5, 5), below);
  EXPECT_EQ(find_nearest_elem(1, 1), 1);  // only the lower shell contains it
  EXPECT_EQ(find_nearest_elem(50, 50), 0);  // a shell counts only when it contains the point
}

TEST_F(ElemPick, NearestRulesBetweenShellAndOtherElements) {
  struct Case {
    const char* what;
    float beam_offset;  // centroid distance of the beam from the point
    bool beam_wins;
  };
  const Case cases[] = {
      {"beam 1 from the point, shell centroid 2: 2 / 1 > 1.01", 1.0f, true},
      {"beam 1.995 away: ratio within 1.01 keeps the shell", 1.995f, false},
      {"beam farther than the shell centroid", 3.0f, false},
  };
  for (const Case& c : cases) {
    SetUp();
    // The point (3, 5) lies inside the shell, 2 from its centroid (5, 5);
    // the beam's centroid (3, 5 - offset) lies `beam_offset` from it.
    const int shell = square(0, 0, 10);
    const int b = beam(2, 5 - c.beam_offset, 4, 5 - c.beam_offset);
    EXPECT_EQ(find_nearest_elem(3, 5), c.beam_wins ? b : shell) << c.what;
  }
}

TEST_F(ElemPick, NearestTiesKeepTheFirstAndZeroDistanceNeedsNoRatio) {
  const int a = beam(0, 0, 2, 0);  // centroid (1, 0)
  beam(0, 2, 2, 2);                // centroid (1, 2): the same distance from (1, 1)
  EXPECT_EQ(find_nearest_elem(1, 1), a);
  // Two overlapping shells at the same depth: the first keeps its place.
  SetUp();
  const int s1 = square(0, 0, 10);
  square(0, 0, 10);
  EXPECT_EQ(find_nearest_elem(4, 4), s1);
  // A beam whose centroid is exactly at the point beats a containing shell
  // unless the shell's centroid is there too.
  SetUp();
  const int shell = square(0, 0, 10);
  const int b = beam(4, 5, 6, 5);  // centroid (5, 5) = the shell's
  EXPECT_EQ(find_nearest_elem(5, 5), shell);
  EXPECT_EQ(find_nearest_elem(6, 5), shell);  // equal distances: the first
  NODXYZ[ELEMREC[b][2]][0] = 6;
  NODXYZ[ELEMREC[b][3]][0] = 8;  // centroid (7, 5) now at the point
  EXPECT_EQ(find_nearest_elem(7, 5), b);
}

TEST_F(ElemPick, NearestSkipsHiddenClippedAndDamagedElements) {
  const int hidden = beam(0, 0, 2, 0, 2);
  const int clipped = beam(0, 3, 2, 3, 1);
  const int kept = beam(0, 10, 2, 10, 1);
  PARTON[2] = 0;
  EXPECT_EQ(find_nearest_elem(1, 0), clipped);
  CLIPON = 1;
  const float box[6] = {-1, -1, -1, 100, 100, 1};
  std::memcpy(CLIPBOX, box, sizeof box);
  NODXYZ[ELEMREC[clipped][2]][2] = 5;  // one node out of the clipping box
  EXPECT_EQ(find_nearest_elem(1, 0), kept);
  CLIPON = 0;
  ELEMREC[clipped][3] = NNODE + 50;  // a node outside the table
  EXPECT_EQ(find_nearest_elem(1, 0), kept);
  PARTON[2] = 1;
  EXPECT_EQ(find_nearest_elem(1, 0), hidden);
  SHOWEL = 0;
  EXPECT_EQ(find_nearest_elem(1, 0), 0);
  SHOWEL = 1;
  NELEM = 0;
  EXPECT_EQ(find_nearest_elem(1, 0), 0);
}

TEST_F(ElemPick, PickDrawsAndReportsTheIdButNotFilteredTypes) {
  square(0, 0, 10, 0, 2);
  int picked = -1, index = 0, id = -1;
  pick_elem_at_pt(2, picked, index, 5.0f, 5.0f, id);
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(id, 1001);
  ASSERT_EQ(g_drawn.size(), 1u);
  EXPECT_EQ(g_drawn[0].colour, GATTR[2]);  // its own part's colour
  pick_elem_at_pt(1, picked, index, 5.0f, 5.0f, id);
  EXPECT_EQ(g_drawn.back().colour, 99);  // the highlight colour
  ELEMFILTERON = 1;
  ELEMTYPEFILTER[0].enabled = 0;  // shells filtered out
  ASSERT_EQ(ELEMTYPEFILTER[0].type, ELT_SHELL);
  g_drawn.clear();
  pick_elem_at_pt(1, picked, index, 5.0f, 5.0f, id);
  EXPECT_EQ(picked, 0);
  EXPECT_EQ(id, 0);
  EXPECT_TRUE(g_drawn.empty());
  pick_elem_at_pt(1, picked, index, 50.0f, 50.0f, id);
  EXPECT_EQ(picked, 0);
}

TEST_F(ElemPick, PointInListPrefersContainingShellThenNearestOther) {
  const int far_shell = square(20, 20, 5);
  const int shell = square(0, 0, 10);
  const int b1 = beam(0, 0, 2, 0);
  const int b2 = beam(4, 4, 6, 4);
  const int all[] = {far_shell, b1, b2, shell, 999};
  EXPECT_EQ(find_elem_at_pt_in_list(5, 5, 5, all), shell);
  const int others[] = {far_shell, b1, b2};
  EXPECT_EQ(find_elem_at_pt_in_list(5, 5, 3, others), b2);
  EXPECT_EQ(find_elem_at_pt_in_list(5, 5, 1, others), 0);  // a shell never wins by distance
  EXPECT_EQ(find_elem_at_pt_in_list(5, 5, 0, others), 0);
}

// --- area selections ---------------------------------------------------------

TEST_F(ElemPick, BoxTakesWhollyInsideOrWithAltEverythingThatReachesIn) {
  const int inside = square(6, 6, 2);
  const int straddles = square(13, 13, 4);
  const int outside = square(30, 30, 2);
  // A diamond of part 2 whose edges cross the box; none of its nodes is inside.
  const int big = elem(ELT_SHELL, 2, {node(10, 2), node(18, 10), node(10, 18), node(2, 10)});
  const int crossing_beam = beam(0, 10, 20, 10);
  const int mass = elem(ELT_MASS, 1, {node(10, 10)});
  (void)outside;
  select_elems_in_box(5, 15, 15, 5, 2, count, list);
  EXPECT_EQ(listed(count, list), (std::vector<int>{inside, mass}));
  EXPECT_EQ(drawn(), listed(count, list));
  PICKALT = 1;
  g_drawn.clear();
  select_elems_in_box(15, 5, 5, 15, 2, count, list);
  EXPECT_EQ(listed(count, list), (std::vector<int>{inside, straddles, big, crossing_beam, mass}));
  EXPECT_EQ(g_drawn[2].colour, GATTR[2]);
  EXPECT_EQ(g_drawn[0].colour, GATTR[1]);
}

TEST_F(ElemPick, RectangleCircleAndPolygonTestNodes) {
  const int inside = square(6, 6, 2);
  const int straddles = square(13, 13, 4);
  const int big = square(0, 0, 20);
  ElemPickArea rect;
  rect.kind = ELEM_AREA_RECT;
  rect.x0 = 5;
  rect.y0 = 5;
  rect.x1 = 15;
  rect.y1 = 15;
  select_elems_in_area(rect, 0, 1, count, list);
  EXPECT_EQ(listed(count, list), (std::vector<int>{inside}));
  select_elems_in_area(rect, 1, 1, count, list);
  EXPECT_EQ(listed(count, list), (std::vector<int>{inside, straddles}));  // not `big`
  for (const Drawn& d : g_drawn) EXPECT_EQ(d.colour, 99);

  // Circle around (10, 10) through (10, 16): radius 6.
  select_elems_in_circle(10, 10, 10, 16, 2, count, list);
  EXPECT_EQ(listed(count, list), (std::vector<int>{inside}));
  PICKALT = 1;
  select_elems_in_circle(10, 10, 10, 16, 2, count, list);
  EXPECT_EQ(listed(count, list), (std::vector<int>{inside, straddles}));
  // A node exactly on the rim is outside: radius 2 around (6, 6) puts
  // (8, 6) of `inside` on it.
  PICKALT = 0;
  select_elems_in_circle(6, 6, 6, 4, 2, count, list);
  EXPECT_EQ(count, 0);
  PICKALT = 1;
  select_elems_in_circle(10, 10, 10, 10, 2, count, list);  // radius 0
  EXPECT_EQ(count, 0);
  (void)big;
}

TEST_F(ElemPick, FigureEightLassoTakesBothLobesButNotTheCrossing) {
  // Lobes: left square (0..10, 0..10) and right square (10..20, 10..20),
  // drawn as one self-crossing outline.
  // A bow tie crossing itself at (10, 10): a left lobe (x < 10) and a right
  // lobe (x > 10); the triangles above and below the crossing are outside.
  float poly[2 * POLY_MAX] = {};
  const float bx[] = {0, 20, 20, 0};
  const float by[] = {0, 20, 0, 20};
  for (int k = 0; k < 4; ++k) {
    poly[k] = bx[k];
    poly[POLY_MAX + k] = by[k];
  }
  const int left = elem(ELT_MASS, 1, {node(3, 10)});
  const int right = elem(ELT_MASS, 1, {node(17, 10)});
  const int above = elem(ELT_MASS, 1, {node(10, 16)});  // between the lobes
  const int spans = beam(3, 10, 10, 16);
  const int far = elem(ELT_MASS, 1, {node(40, 10)});
  (void)above;
  (void)far;
  ASSERT_EQ(select_elems_in_polygon(poly, 0, 4, 2, count, list), 1);
  EXPECT_EQ(listed(count, list), (std::vector<int>{left, right, spans}));  // any-node mode
  EXPECT_EQ(last_message(), "3 ELEMENTS IN THE POLYGON SELECTED.");
  // The polygon routines' own last polygon is left as it was.
  NPOLY = 0;
  select_elems_in_polygon(poly, 0, 4, 2, count, list);
  EXPECT_EQ(NPOLY, 0);
  // The same figure in the all-nodes mode (the polyline's) drops the beam.
  ElemPickArea area;
  area.kind = ELEM_AREA_POLYGON;
  area.px = poly;
  area.py = poly + POLY_MAX;
  area.n = 4;
  select_elems_in_area(area, 0, 2, count, list);
  EXPECT_EQ(listed(count, list), (std::vector<int>{left, right}));
}

TEST_F(ElemPick, AbortedOrShortPolygonSelectsNothing) {
  beam(1, 1, 2, 2);
  float poly[2 * POLY_MAX] = {0, 10, 10, 0};
  poly[POLY_MAX + 2] = 10;
  poly[POLY_MAX + 3] = 10;
  MSGQUEUE = nullptr;
  count = 7;
  EXPECT_EQ(select_elems_in_polygon(poly, PICK_ABORTED, 4, 1, count, list), -1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(select_elems_in_polygon(poly, 0, 2, 1, count, list), -1);
  EXPECT_TRUE(g_drawn.empty());
  EXPECT_EQ(MSGQUEUE, nullptr);  // no count message
  EXPECT_EQ(select_elems_in_polygon(poly, 0, 4, 1, count, list), 1);
  EXPECT_EQ(count, 1);
}

TEST_F(ElemPick, AreaSkipsFilteredTypesHiddenPartsAndClippedElements) {
  const int shell = square(1, 1, 2);
  const int b = beam(4, 4, 5, 5);
  const int hidden = square(6, 6, 1, 0, 3);
  const int clipped = square(1, 6, 1);
  NODXYZ[ELEMREC[clipped][4]][2] = 50;  // one node above the clipping box
  const int solid_type_filtered = elem(ELT_SOLID, 1, {node(2, 8), node(3, 8)});
  PARTON[3] = 0;
  ELEMFILTERON = 1;
  for (auto& row : ELEMTYPEFILTER)
    if (row.type == ELT_SOLID) row.enabled = 0;
  CLIPON = 1;
  const float box[6] = {-1, -1, -1, 100, 100, 1};
  std::memcpy(CLIPBOX, box, sizeof box);
  const int saved_idraw = IDRAW = 3;
  select_elems_in_box(0, 0, 10, 10, 1, count, list);
  EXPECT_EQ(listed(count, list), (std::vector<int>{shell, b}));
  EXPECT_EQ(IDRAW, saved_idraw);  // restored after the batch
  CLIPON = 0;
  ELEMFILTERON = 0;
  PARTON[3] = 1;
  select_elems_in_box(0, 0, 10, 10, 1, count, list);
  EXPECT_EQ(listed(count, list), (std::vector<int>{shell, b, hidden, clipped, solid_type_filtered}));
}

TEST_F(ElemPick, Rbe3IsTakenWithItsContinuationSlots) {
  const int first = elem(ELT_RBE3, 1, {node(1, 1), node(2, 2)}, 2, 0);
  const int c1 = elem(ELT_RBE3, 1, {node(3, 3)}, 0, 1);
  const int c2 = elem(ELT_RBE3, 1, {node(90, 90)}, 0, 2);  // its slot lies outside
  const int lone = elem(ELT_RBE3, 1, {node(4, 4)}, 0, 1);  // continuation met alone
  const int no_more = elem(ELT_RBE3, 1, {node(5, 5)}, 0, 0);  // word 2 counts none
  const int last = elem(ELT_RBE3, 1, {node(6, 6)}, 9, 0);  // counts past the table end
  (void)lone;
  (void)no_more;
  select_elems_in_box(0, 0, 10, 10, 2, count, list);
  EXPECT_EQ(listed(count, list), (std::vector<int>{first, c1, c2, last}));
  EXPECT_EQ(drawn(), listed(count, list));
}

}  // namespace
