// Single picks on small fixtures, in the view plane of the identity view
// (screen X = model x, screen Y = model y) over a view 100 units wide.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/screen_menus.h"
#include "edit/active_window.h"
#include "edit/selection_services.h"
#include "graphics/graphics.h"
#include "model/lines.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

std::vector<int> g_drawn;  // elements drawn in the pick colour

class Picking : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NNODE = NELEM = NLINE = NLPT = NSURF = 0;
    NPART = 3;
    for (int p = 1; p <= 3; ++p) PARTON[p] = 1;
    SHOWNOD = SHOWEL = SHOWLN = SHOWSF = 1;
    CLIPON = 0;
    PICKNOHIL = 0;
    IDRAW = -1;
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    VIEWWIN[0] = 0;
    VIEWWIN[1] = 100;
    VIEWWIN[2] = 0;
    VIEWWIN[3] = 100;
    reset_edit_view_services();
    g_drawn.clear();
    EDITVIEW.draw_elem = [](int e) { g_drawn.push_back(e); };
    set_draw_capture(true);
    clear_captured_lines();
    clear_captured_markers();
    PICKMSG = 0;
  }
  void TearDown() override {
    set_draw_capture(false);
    SCRMENUHOOK = nullptr;
  }

  static int node(float x, float y, float z = 0, int status = 1) {
    int i = ++NNODE;
    NODXYZ[i][0] = x;
    NODXYZ[i][1] = y;
    NODXYZ[i][2] = z;
    NODEID[i] = i * 100 + status;
    return i;
  }
  static int elem(int type, int part, std::vector<int> nodes, int id = 0, int seq = 0) {
    int e = ++NELEM;
    std::memset(ELEMREC[e], 0, sizeof ELEMREC[e]);
    ELEMREC[e][0] = id ? id : e;
    for (std::size_t k = 0; k < nodes.size(); ++k) ELEMREC[e][2 + k] = nodes[k];
    SETELCODE(ELCODE[e], type, part, int(nodes.size()), seq, 0, 0);
    return e;
  }
  static int line(int part, std::vector<std::vector<float>> pts) {
    std::vector<float> flat;
    for (auto& p : pts) flat.insert(flat.end(), p.begin(), p.end());
    return add_line(part, int(pts.size()), flat.data(), 0);
  }
  // One surface of part 1 whose first loop holds the points.
  static void surface(std::vector<std::vector<float>> pts) {
    NSURF = 1;
    std::memset(SURFREC[1], 0, sizeof SURFREC[1]);
    SURFREC[1][0] = 1;
    SURFREC[1][1] = 1;
    SURFREC[1][2] = 1;
    SURFREC[1][6] = 1;
    SURFREC[1][7] = 1;
    SLOOP.n = 1;
    SLOOP.v[1] = int(pts.size());
    SLPXYZ.n = int(pts.size());
    for (std::size_t k = 0; k < pts.size(); ++k)
      for (int c = 0; c < 3; ++c) SLPXYZ.v[k + 1][c] = pts[k][c];
  }
};

TEST_F(Picking, NodePickNearestWithTiesStatusAndSwitches) {
  int a = node(10, 10);
  int b = node(30, 10);  // as far from (20, 10) as a: the later one wins
  int hidden = node(20, 10.5f, 0, 4);
  EXPECT_EQ(PICKNODE(NODXYZ, NNODE, 20, 10, NODEID), b);
  (void)a;
  ASSERT_EQ(captured_markers().size(), 1u);
  EXPECT_EQ(captured_markers()[0].colour, PICK_MARK_COLOUR);
  EXPECT_EQ(captured_markers()[0].xyz[0], 30);

  // Status 4 and above is never picked, even alone under the cursor.
  NNODE = hidden;
  NODXYZ[1][0] = 90;  // far away but pickable: no distance limit
  NODXYZ[2][0] = 95;
  EXPECT_EQ(PICKNODE(NODXYZ, NNODE, 20, 10.5f, NODEID), 1);
  NODEID[1] = 107;
  NODEID[2] = 299;
  EXPECT_EQ(PICKNODE(NODXYZ, NNODE, 20, 10.5f, NODEID), 0);
  EXPECT_EQ(PICKMSG, 101967);

  struct Case {
    int n, shown, msg;
  } cases[] = {{0, 1, 100484}, {3, 0, 100491}};
  for (const Case& c : cases) {
    SHOWNOD = c.shown;
    PICKMSG = 0;
    EXPECT_EQ(PICKNODE(NODXYZ, c.n, 20, 10, NODEID), 0);
    EXPECT_EQ(PICKMSG, c.msg);
  }
}

TEST_F(Picking, ClippingBoxHidesNodesAndElements) {
  int in = node(50, 50);
  int out = node(10, 10);
  int e_in = elem(ELT_SHELL, 1, {in, in, in});
  elem(ELT_SHELL, 1, {out, out, out});
  CLIPON = 1;
  const float box[6] = {40, 40, -1, 60, 60, 1};
  std::memcpy(CLIPBOX, box, sizeof box);
  EXPECT_EQ(PICKNODE(NODXYZ, NNODE, 10, 10, NODEID), in);
  EXPECT_EQ(PICKELEM(NODXYZ, ELEMREC, 10, 10, 0), e_in);
  CLIPON = 0;
  EXPECT_EQ(PICKNODE(NODXYZ, NNODE, 10, 10, NODEID), out);
}

TEST_F(Picking, LineSegmentsEndOnBeyondTheEndAndEarlyStop) {
  // Seen end-on: the segment runs along the viewing axis.
  int endon = line(1, {{20, 20, 0}, {20, 20, 50}});
  int l = 0;
  PICKLINE(l, LINEPK, LINEXYZ, 20, 20);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(PICKMSG, 102091);
  (void)endon;

  int flat = line(1, {{0, 0, 0}, {10, 0, 0}});
  // Beyond the end of the horizontal segment: not considered at all.
  PICKLINE(l, LINEPK, LINEXYZ, 12, 0.5f);
  EXPECT_EQ(l, 0);
  PICKLINE(l, LINEPK, LINEXYZ, 5, 3);
  EXPECT_EQ(l, flat);
  EXPECT_NEAR(PICKDIST, 3.0f, 1e-5);

  // Within 1/500 of the view width (0.2) the search stops at once, even
  // though a later line lies right under the cursor.
  NLINE = NLPT = 0;
  int first = line(1, {{0, 0.1f, 0}, {10, 0.1f, 0}});
  line(1, {{0, 0, 0}, {10, 0, 0}});
  PICKLINE(l, LINEPK, LINEXYZ, 5, 0);
  EXPECT_EQ(l, first);
  // Not within it: the nearer later line wins.
  NLINE = NLPT = 0;
  line(1, {{0, 1, 0}, {10, 1, 0}});
  int second = line(1, {{0, 0, 0}, {10, 0, 0}});
  PICKLINE(l, LINEPK, LINEXYZ, 5, 0.3f);
  EXPECT_EQ(l, second);

  // Hidden part, hidden lines, no lines.
  PARTON[1] = 0;
  PICKLINE(l, LINEPK, LINEXYZ, 5, 0.3f);
  EXPECT_EQ(PICKMSG, 102091);
  SHOWLN = 0;
  PICKLINE(l, LINEPK, LINEXYZ, 5, 0.3f);
  EXPECT_EQ(PICKMSG, 101990);
  NLINE = 0;
  PICKLINE(l, LINEPK, LINEXYZ, 5, 0.3f);
  EXPECT_EQ(PICKMSG, 100412);
}

TEST_F(Picking, LineEndAndHighlight) {
  int l0 = line(2, {{0, 0, 0}, {5, 1, 0}, {10, 0, 0}});
  int l = 0, p = 0;
  PICKLINEEND(l, p, LINEPK, LINEXYZ, 8, 0.5f);
  EXPECT_EQ(l, l0);
  EXPECT_EQ(p, 3);
  ASSERT_EQ(captured_lines().size(), 1u) << "the line is drawn in the pick colour";
  EXPECT_EQ(captured_lines()[0].xyz.size(), 9u);
  PICKLINEEND(l, p, LINEPK, LINEXYZ, 2, 0.5f);
  EXPECT_EQ(p, 1);
  PICKLINEEND(l, p, LINEPK, LINEXYZ, 5, 0.5f);
  EXPECT_EQ(p, 3) << "equal distances: the last point";

  clear_captured_lines();
  PICKNOHIL = 1;
  PICKLINE(l, LINEPK, LINEXYZ, 5, 0.5f);
  EXPECT_EQ(l, l0);
  EXPECT_TRUE(captured_lines().empty());

  PICKLINEEND(l, p, LINEPK, LINEXYZ, 50, 50);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(p, -1);
}

TEST_F(Picking, PointPickPrefersTheSurfacePointOnATie) {
  line(1, {{0, 0, 0}, {10, 0, 0}});
  surface({{20, 0, 0}, {30, 0, 0}, {30, 10, 0}});
  struct Case {
    float x, y;
    int kind_in, result, kind_out;
  } cases[] = {
      {15, 0, 0, 1, 2},    // tie between line point 2 and surface point 1
      {14.9f, 0, 0, 2, 1}, // the line point strictly nearer
      {15, 0, 1, 2, 1},    // line points only
      {1, 0, 2, 1, 2},     // surface points only
      {29, 9, 5, 3, 2},
  };
  for (const Case& c : cases) {
    int kind = c.kind_in;
    EXPECT_EQ(PICKPOINT(LINEXYZ, LINEPK, c.x, c.y, kind), c.result) << c.x << " " << c.kind_in;
    EXPECT_EQ(kind, c.kind_out) << c.x << " " << c.kind_in;
  }
  // Lines hidden: kind 1 searches the surfaces all the same.
  SHOWLN = 0;
  int kind = 1;
  EXPECT_EQ(PICKPOINT(LINEXYZ, LINEPK, 1, 0, kind), 1);
  EXPECT_EQ(kind, 2);
  NLINE = NSURF = 0;
  EXPECT_EQ(PICKPOINT(LINEXYZ, LINEPK, 1, 0, kind), 0);
  EXPECT_EQ(PICKMSG, 102506);
}

TEST_F(Picking, ElementPickLimitRigidBodiesAndHighlight) {
  int n1 = node(0, 0), n2 = node(2, 0), n3 = node(2, 2), n4 = node(0, 2);
  int shell = elem(ELT_SHELL, 1, {n1, n2, n3, n4});
  EXPECT_EQ(PICKELEM(NODXYZ, ELEMREC, 1.2f, 0.9f, 1), shell);
  EXPECT_FLOAT_EQ(PICKCENT[0], 1.0f);
  EXPECT_FLOAT_EQ(PICKCENT[1], 1.0f);
  EXPECT_EQ(g_drawn, std::vector<int>{shell});
  PICKNOHIL = 1;
  PICKELEM(NODXYZ, ELEMREC, 1, 1, 1);
  EXPECT_EQ(g_drawn.size(), 1u) << "no drawing while PICKNOHIL is set";
  PICKNOHIL = 0;

  // Nothing beyond 10,000 view-plane units along either axis.
  int far = node(20000, 0);
  NELEM = 0;
  elem(ELT_MASS, 1, {far});
  EXPECT_EQ(PICKELEM(NODXYZ, ELEMREC, 0, 0, 0), 0);
  EXPECT_EQ(PICKMSG, 102149);

  // A three-record nodal rigid body: its second record gives the first,
  // with or without the slot numbers.
  for (int numbered = 0; numbered <= 1; ++numbered) {
    NELEM = 0;
    int r1 = elem(ELT_NODALRB, 1, {n1, n2}, 77, 0);
    elem(ELT_NODALRB, 1, {n3, n4}, 77, numbered ? 1 : 0);
    elem(ELT_NODALRB, 1, {n1}, 77, numbered ? 2 : 0);
    EXPECT_EQ(PICKELEM(NODXYZ, ELEMREC, 2, 2, 0), r1) << numbered;
  }

  struct Case {
    int nelem, shown, msg;
  } cases[] = {{0, 1, 100247}, {3, 0, 102505}};
  for (const Case& c : cases) {
    NELEM = c.nelem;
    SHOWEL = c.shown;
    EXPECT_EQ(PICKELEM(NODXYZ, ELEMREC, 0, 0, 0), 0);
    EXPECT_EQ(PICKMSG, c.msg);
  }
  int count = 5;
  SELELEMDLG(count, nullptr);
  EXPECT_EQ(count, 0);
}

// Three coincident nodes; only the second carries an element.
class PickNodeX : public Picking {
 protected:
  void SetUp() override {
    Picking::SetUp();
    a = node(50, 50, 0, 1);
    b = node(50, 50, 1, 1);
    c = node(50, 50.05f, 2, 0);
    int d = node(60, 50), f = node(60, 60);
    shell = elem(ELT_SHELL, 1, {b, d, f});
    g_answer = 0;
    g_pick_at_elem = false;
    SCRMENUHOOK = [](int number, int& answer) {
      EXPECT_EQ(number, 20037);
      EXPECT_EQ(answer, 1) << "the preset";
      answer = g_answer;
      if (g_pick_at_elem) {
        PICKXY[0] = 56.6f;  // the shell's centroid
        PICKXY[1] = 53.3f;
      }
      return 1;
    };
  }
  int a = 0, b = 0, c = 0, shell = 0;
  static inline int g_answer = 0;
  static inline bool g_pick_at_elem = false;
};

TEST_F(PickNodeX, AnElementPickChoosesAmongCoincidentNodes) {
  g_answer = 1;
  g_pick_at_elem = true;
  EXPECT_EQ(PICKNODEX(NODXYZ, NNODE, 50, 50, NODEID, ELEMREC), b);
  EXPECT_EQ(NPICKCAND, 3);
  EXPECT_EQ(MENUSTATE, 4);
  EXPECT_EQ(MENUREDRAW, 1);
}

TEST_F(PickNodeX, SecondButtonTakesTheFreeNodeAndCancelTakesNone) {
  g_answer = 2;
  EXPECT_EQ(PICKNODEX(NODXYZ, NNODE, 50, 50, NODEID, ELEMREC), c);
  EXPECT_EQ(PICKMSG, 102511);
  for (int answer : {-1, -3, 0}) {
    g_answer = answer;
    EXPECT_EQ(PICKNODEX(NODXYZ, NNODE, 50, 50, NODEID, ELEMREC), 0) << answer;
  }
}

TEST_F(PickNodeX, WithoutElementsEveryAnswerGivesTheFirstCandidate) {
  NELEM = 0;
  g_answer = -1;
  EXPECT_EQ(PICKNODEX(NODXYZ, NNODE, 50, 50, NODEID, ELEMREC), a);
  // A single node near the cursor needs no menu.
  SCRMENUHOOK = [](int, int&) -> int {
    ADD_FAILURE() << "no menu expected";
    return 1;
  };
  EXPECT_EQ(PICKNODEX(NODXYZ, NNODE, 60, 60, NODEID, ELEMREC), 5);
}

}  // namespace
