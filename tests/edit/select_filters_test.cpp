// Element filters and pickers on a small mixed model, and the selection
// list services.
#include <set>

#include "edit/active_window.h"
#include "edit/element_filters.h"
#include "edit/feature_angle.h"
#include "edit/selection_services.h"
#include "select_fixture.h"

namespace {

using namespace seltest;

// The part 1: two quads, a triangle (surface 1 and 2) and a rigid body with two
// continuation records; part 2: two beams; part 3 (hidden): a quad with
// the ID the beams do not have; part 4: a solid. Screen axes are the model
// axes.
class Filters : public SelectTest {
 protected:
  std::vector<int> list = std::vector<int>(std::size_t(ELEM_SLOTS) + 1);
  int n = -1;
  int q1 = 0, q2 = 0, tri = 0, rb = 0, b1 = 0, b2 = 0, hid = 0, sol = 0;

  void SetUp() override {
    SelectTest::SetUp();
    add_parts(4);
    PARTON[3] = 0;
    int p[4][3];
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 4; ++i) p[i][j] = add_node(float(i), float(j), 0);
    q1 = add_elem(ELT_SHELL, 1, {p[0][0], p[1][0], p[1][1], p[0][1]}, 1);
    q2 = add_elem(ELT_SHELL, 1, {p[1][0], p[2][0], p[2][1], p[1][1]}, 1);
    tri = add_elem(ELT_SHELL, 1, {p[2][0], p[3][0], p[3][1]}, 2);
    rb = add_elem(ELT_NODALRB, 1, {p[0][2], p[1][2]}, 2);
    add_elem(ELT_NODALRB, 1, {p[1][2], p[2][2]});
    add_elem(ELT_NODALRB, 1, {p[2][2], p[3][2]});
    SETELCODE(ELCODE[rb + 1], ELT_NODALRB, 1, 2, 1, 0, 0);
    SETELCODE(ELCODE[rb + 2], ELT_NODALRB, 1, 2, 2, 0, 0);
    b1 = add_elem(ELT_BEAM, 2, {p[0][1], p[0][2]});
    b2 = add_elem(ELT_BEAM, 2, {p[3][1], p[3][2]});
    hid = add_elem(ELT_SHELL, 3, {p[0][0], p[1][0], p[1][1]});
    ELEMREC[hid][0] = 500;
    int s[8];
    for (int k = 0; k < 8; ++k) s[k] = add_node(10.0f + (k & 1), float((k >> 1) & 1), float(k >> 2));
    sol = add_elem(ELT_SOLID, 4, {s[0], s[1], s[3], s[2], s[4], s[5], s[7], s[6]});
    NSURF = 2;
  }

  std::vector<int> got() const { return std::vector<int>(list.begin(), list.begin() + n); }
};

TEST_F(Filters, ByKindNamesTheKindAndRefusesNothingSilently) {
  SELELBYKIND(1, 4, n, list.data());
  EXPECT_EQ(got(), std::vector<int>({q1, q2, tri}));  // not the hidden part's shell
  EXPECT_EQ(last_arg(102014), "     3,PLATE");
  EXPECT_EQ(rec().drawn, got());

  // Codes beyond the name table get a blank name; beyond 40 a warning.
  for (int kind : {35, 41, -2}) {
    clear_kernel_msg_log();
    SELELBYKIND(1, kind, n, list.data());
    EXPECT_EQ(n, 0);
    EXPECT_EQ(kernel_msg_shown(102012), kind != 35) << kind;
    EXPECT_EQ(last_arg(102014), "     0,") << kind;
  }
  EXPECT_STREQ(elem_kind_name(40), "        ");
  EXPECT_STREQ(elem_kind_name(31), "TH.SHELL");
}

TEST_F(Filters, BoxIsInclusiveAndBringsContinuationRecords) {
  static float box[4];
  EDITVIEW.ask_screen_box = [](float& xa, float& xb, float& ya, float& yb) {
    xa = box[0], xb = box[1], ya = box[2], yb = box[3];
    return 0;
  };
  struct Case {
    std::array<float, 4> box;
    std::vector<int> want;
  };
  std::vector<Case> cases = {
      {{0, 2, 0, 1}, {q1, q2}},                       // nodes exactly on the edges
      {{0, 1.999f, 0, 1}, {q1}},                      // one node just outside
      {{0, 3, 2, 2}, {rb, rb + 1, rb + 2}},           // the rigid body with its records
      {{1, 3, 2, 2}, {}},                             // its first record not inside
      {{-1, 4, -1, 3}, {q1, q2, tri, rb, rb + 1, rb + 2, b1, b2}},
  };
  for (const Case& c : cases) {
    std::copy(c.box.begin(), c.box.end(), box);
    SELELBYBOX(0, n, list.data());
    EXPECT_EQ(got(), c.want) << c.box[0] << " " << c.box[1];
  }
  // Continuation records are never drawn.
  EXPECT_EQ(std::set<int>(rec().drawn.begin(), rec().drawn.end()).count(rb + 1), 0u);

  // The active window keeps the elements whose nodes are all inside it.
  CLIPON = 1;
  const float clip[6] = {-1, -1, -1, 1.5f, 3, 1};
  std::copy(clip, clip + 6, CLIPBOX);
  SELELBYBOX(1, n, list.data());
  EXPECT_EQ(got(), std::vector<int>({q1, rb, rb + 1, rb + 2, b1}));
  CLIPON = 0;

  EDITVIEW.ask_screen_box = [](float&, float&, float&, float&) { return -1; };
  SELELBYBOX(1, n, list.data());
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(kernel_msg_shown(101989));
}

TEST_F(Filters, PolygonUsesTheRecordedPolygon) {
  EDITVIEW.pick_polygon = []() { return 1; };
  EDITVIEW.in_polygon = [](int node) { return NODXYZ[node][0] <= 1.0f && NODXYZ[node][1] <= 1.0f ? 1 : -1; };
  int status = 0;
  SELELBYPOLY(1, n, list.data(), status);
  EXPECT_EQ(got(), std::vector<int>({q1}));
  EXPECT_EQ(last_arg(101999), "     1");
  EDITVIEW.pick_polygon = []() { return -1; };
  SELELBYPOLY(1, n, list.data(), status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(n, 0);
}

TEST_F(Filters, ByPartTakesHiddenParts) {
  SELELBYPART(0, 3, n, list.data());
  EXPECT_EQ(got(), std::vector<int>({hid}));
  EXPECT_EQ(last_arg(101939), "PART3");
  EXPECT_EQ(last_arg(102003), "     1,PART3");
  EXPECT_EQ(rec().colours, std::vector<int>({3}));
  SELELBYPART(1, 1, n, list.data());
  EXPECT_EQ(got(), std::vector<int>({q1, q2, tri, rb, rb + 1, rb + 2}));
  EXPECT_EQ(rec().drawn.back(), rb);
  SELELBYPART(1, 0, n, list.data());
  EXPECT_EQ(n, 0);
}

TEST_F(Filters, ByIdRange) {
  ELEMREC[q2][0] = ELEMREC[q1][0];  // a duplicate ID: the first element holds it
  struct Case {
    int first, last;
    std::vector<int> want;
    int msg;
  };
  std::vector<Case> cases = {
      {q1, q1, {q1}, 102010},
      {q1, q1 + 2, {q1, tri}, 102010},
      {rb, rb, {rb, rb + 1, rb + 2}, 102010},
      {500, 500, {}, 102010},  // held only by the hidden part
      {9, 3, {}, 102007},
      {0, 3, {}, 102004},
      {3, -1, {}, 102004},
  };
  for (const Case& c : cases) {
    clear_kernel_msg_log();
    SELELBYID(1, c.first, c.last, n, list.data());
    EXPECT_EQ(got(), c.want) << c.first << ".." << c.last;
    EXPECT_TRUE(kernel_msg_shown(c.msg)) << c.first << ".." << c.last;
  }
  // The dialog's producer orders its bounds.
  elems_in_id_range(0, b2, b1, n, list.data());
  EXPECT_EQ(got(), std::vector<int>({b1, b2}));
}

TEST_F(Filters, ShownAllAndTheTypeFilter) {
  rec().filtered_types = {ELT_BEAM};
  SELELSHOWN(1, n, list.data());
  EXPECT_EQ(got(), std::vector<int>({q1, q2, tri, rb, rb + 1, rb + 2, sol}));
  clear_kernel_msg_log();
  SELELALL(1, n, list.data());
  EXPECT_EQ(got(), std::vector<int>({q1, q2, tri, rb, rb + 1, rb + 2, hid, sol}));
  EXPECT_TRUE(kernel_msg_shown(102015));
  // The hidden element is listed but not drawn.
  EXPECT_EQ(std::set<int>(rec().drawn.begin(), rec().drawn.end()).count(hid), 0u);
  clear_kernel_msg_log();
  SELELALL(0, n, list.data());
  EXPECT_FALSE(kernel_msg_shown(102015));
}

TEST_F(Filters, BySurfaceAndPickedElement) {
  static int picked;
  picked = 1;
  EDITVIEW.pick_surf = [](float, float) { return picked; };
  SELELBYSURF(1, n, list.data(), 0, 0);
  EXPECT_EQ(got(), std::vector<int>({q1, q2}));
  picked = 2;  // the rigid body's word 2 is a record count, not a surface
  SELELBYSURF(1, n, list.data(), 0, 0);
  EXPECT_EQ(got(), std::vector<int>({tri}));
  EXPECT_EQ(last_arg(101996), "     1");
  NSURF = 0;
  clear_kernel_msg_log();
  SELELBYSURF(1, n, list.data(), 0, 0);
  EXPECT_TRUE(kernel_msg_shown(100161));

  picked = sol;
  EDITVIEW.pick_elem = [](float, float, int) { return picked; };
  int found = 0, elem = 0, eid = -1;
  PICKELEMHL(0, found, elem, 0, 0, eid);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(elem, sol);
  EXPECT_EQ(eid, sol);
  EXPECT_EQ(rec().colours.back(), 4);
  picked = 0;
  PICKELEMHL(0, found, elem, 0, 0, eid);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(eid, 0);
}

TEST_F(Filters, DrawListAndClearFlags) {
  int some[] = {q1, hid, b1};
  DRAWELLIST(0, 3, some);
  EXPECT_EQ(rec().drawn, std::vector<int>({q1, b1}));
  EXPECT_EQ(rec().colours, std::vector<int>({1, 2}));
  EXPECT_EQ(IDRAW, -1);
  ELEMMARK[q2] = 1;
  CLRELFLAGS();
  EXPECT_EQ(ELEMMARK[q2], 0);
}

TEST_F(Filters, RedrawsEndInTheScratchColour) {
  GATTR[GATTR_SCRATCH] = 7;
  int some[] = {q1, b1, sol};
  DRAWELPCOL(3, some);
  EXPECT_EQ(rec().colours, std::vector<int>({1, 2, 4, 7}));
  EXPECT_EQ(rec().drawn, std::vector<int>({q1, b1, sol}));
  EXPECT_EQ(IDRAW, -1);

  // Lines: one of a single point is skipped.
  static std::vector<std::array<int, 2>> ranges;
  ranges.clear();
  EDITVIEW.draw_polyline = [](const float (*)[3], int first, int last) { ranges.push_back({first, last}); };
  NLPT = 4;
  NLINE = 2;
  LINEPK[1] = 3 * 1000 + 2;
  LINEPK[2] = 4 * 1000 + 1;
  int lines[] = {1, 2};
  rec().colours.clear();
  DRAWLNPCOL(2, lines);
  EXPECT_EQ(ranges, (std::vector<std::array<int, 2>>{{1, 3}}));
  EXPECT_EQ(rec().colours, std::vector<int>({2, 7}));
  rec().colours.clear();
  DRAWLNACOL(2, lines);
  EXPECT_EQ(rec().colours, std::vector<int>({7, 7}));
  rec().colours.clear();
  DRAWLNPCOL(0, lines);
  EXPECT_TRUE(rec().colours.empty());
}

TEST_F(Filters, ModelDisplayColoursEndAsTheScratchPartsColour) {
  // With the model display's own colour routine: whatever colours the
  // elements had, the primitive colour is the scratch part's at the end.
  reset_edit_view_services();
  GATTR[1] = 3;
  GATTR[2] = 5;
  GATTR[4] = 6;
  GATTR[7] = 9;
  GATTR[GATTR_SCRATCH] = 7;
  int some[] = {q1, b1, sol};
  DRAWELPCOL(3, some);
  EXPECT_EQ(GATTR[1522], 9);
  GATTR[GATTR_SCRATCH] = 2;
  int lines_none[] = {1};
  DRAWLNPCOL(1, lines_none);  // no line in the model: only the colour is set
  EXPECT_EQ(GATTR[1522], 5);
}

TEST(SelectList, RemoveTakesFirstOccurrencesAndKeepsOrder) {
  struct Case {
    std::vector<int> list, source;
    std::vector<int> want;
  };
  std::vector<Case> cases = {
      {{5, 6, 7}, {8, 9}, {5, 6, 7}},
      {{5, 6, 7, 6}, {6}, {5, 7, 6}},
      {{5, 6, 7, 6}, {6, 6}, {5, 7}},
      {{5, 6, 7}, {7, 5, 6}, {}},
      {{}, {1}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> list = c.list;
    list.push_back(-1);  // beyond the count: left alone
    int count = int(c.list.size());
    std::vector<int> src = {0};
    src.insert(src.end(), c.source.begin(), c.source.end());
    remove_from_list(list.data(), count, src.data(), 2, int(src.size()));
    EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + count), c.want);
  }
}

}  // namespace
