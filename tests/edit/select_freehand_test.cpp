// Free-hand polygon and drag picking driven by scripted view events.
#include <cmath>
#include <cstdlib>

#include "app/graphics_view.h"
#include "edit/element_filters.h"
#include "edit/freehand_pick.h"
#include "select_fixture.h"

namespace {

using namespace seltest;

ViewGestureEvent held_at(int x, int y, int key = VIEWKEY_BUTTON + 1) {
  ViewGestureEvent ev;
  ev.x = x;
  ev.y = y;
  ev.key = key;
  ev.held = 1;
  return ev;
}

ViewGestureEvent released_at(int x, int y) {
  ViewGestureEvent ev = held_at(x, y);
  ev.held = 0;
  return ev;
}

class Freehand : public SelectTest {
 protected:
  int xy[2 * FREEHAND_ROW] = {};
  int code = -7, count = -7;

  void SetUp() override {
    SelectTest::SetUp();
    WINPIXW[0] = 800;
    WINPIXW[1] = 600;
    VIEWWIN[0] = 0;
    VIEWWIN[1] = 800;
    VIEWWIN[2] = 0;
    VIEWWIN[3] = 600;
  }

  void press_at(int x, int y) {
    VIEWLPRESS = 1;
    VIEWBTNDOWN = 1;
    VIEWCURXY[0] = float(x);
    VIEWCURXY[1] = float(y);
  }

  // A figure eight through (400, 300): lobes left and right of it, drawn
  // in steps of about 3 pixels.
  void script_figure_eight() {
    const int steps = 600;
    for (int k = 1; k <= steps; ++k) {
      double t = 2 * 3.14159265358979 * k / steps;
      int x = int(std::lround(400 + 200 * std::sin(t)));
      int y = int(std::lround(300 + 120 * std::sin(t) * std::cos(t)));
      rec().events.push_back(held_at(x, y));
    }
    rec().events.push_back(released_at(400, 300));
  }
};

TEST_F(Freehand, FigureEightOutlineHoldsBothLobes) {
  press_at(400, 300);
  script_figure_eight();
  pick_screen_polygon(xy, code, count);
  EXPECT_EQ(code, 0);
  ASSERT_GT(count, 50);
  ASSERT_LT(count, FREEHAND_MAX);
  for (int k = 1; k < count; ++k)
    EXPECT_GT(std::abs(xy[k] - xy[k - 1]) + std::abs(xy[FREEHAND_ROW + k] - xy[FREEHAND_ROW + k - 1]),
              FREEHAND_STEP)
        << k;
  struct Case {
    float x, y;
    int inside;
  } cases[] = {
      {500, 300, 1},  {300, 300, 1},   // one point in each lobe
      {520, 320, 1},  {280, 280, 1},   // and off their axis
      {400, 250, -1}, {400, 350, -1},  // above and below the crossing
      {700, 300, -1}, {100, 300, -1},  // beyond the ends
      {500, 100, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(screen_polygon_inside(xy, count, c.x, c.y), c.inside) << c.x << "," << c.y;
  EXPECT_EQ(VIEWLPRESS, 0);
  EXPECT_EQ(VIEWBTNDOWN, 0);
  EXPECT_EQ(rec().segments, 601);
}

TEST_F(Freehand, GestureEndings) {
  struct Case {
    const char* name;
    std::vector<ViewGestureEvent> events;
    int code, count;
  };
  std::vector<Case> cases = {
      {"release at once", {released_at(100, 100)}, 0, 1},
      {"middle button ends", {held_at(120, 100), held_at(140, 100, VIEWKEY_BUTTON + 2)}, 0, 3},
      {"right button cancels", {held_at(120, 100), held_at(140, 100, VIEWKEY_BUTTON + 3)}, 0, 0},
      {"key a aborts", {held_at(120, 100), held_at(140, 100, 'a')}, 65, 0},
      {"view gone", {held_at(120, 100)}, 0, 0},
      {"small moves are not vertices", {held_at(102, 102), held_at(103, 103), released_at(103, 103)}, 0, 2},
  };
  for (const Case& c : cases) {
    press_at(100, 100);
    rec().events.assign(c.events.begin(), c.events.end());
    pick_screen_polygon(xy, code, count);
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(count, c.count) << c.name;
    EXPECT_EQ(xy[0], 100) << c.name;
  }
}

TEST_F(Freehand, WaitsForALeftPressAndHoldsThePointerInTheView) {
  ViewGestureEvent move = released_at(50, 50);
  ViewGestureEvent press = held_at(60, 70);
  press.left_press = 1;
  rec().events = {move, press, held_at(-40, 70), held_at(60, 900), released_at(60, 900)};
  VIEWLPRESS = 0;
  pick_screen_polygon(xy, code, count);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(xy[0], 60);
  EXPECT_EQ(xy[FREEHAND_ROW], 70);
  EXPECT_EQ(xy[1], 1);  // clamped to the left border
  EXPECT_EQ(xy[FREEHAND_ROW + 2], 599);
  ASSERT_GE(rec().warps.size(), 2u);
  EXPECT_EQ(rec().warps[0], (std::array<int, 2>{1, 70}));
}

TEST_F(Freehand, StopsAtTheVertexLimitAndCloses) {
  press_at(1, 1);
  for (int k = 1; k < 3000; ++k) rec().events.push_back(held_at(1 + (k * 6) % 790, 1 + (k * 6 / 790) * 6));
  pick_screen_polygon(xy, code, count);
  EXPECT_EQ(count, FREEHAND_MAX);
  EXPECT_EQ(code, 0);
  // One segment per event read plus the closing one.
  EXPECT_EQ(rec().segments, FREEHAND_MAX - 1 + 1);
  EXPECT_FALSE(rec().events.empty());
}

// Three unit squares side by side at view x 100..400, y 100..200 (view
// axes are the model axes), and a beam.
class Drag : public Freehand {
 protected:
  int q[3] = {0, 0, 0};
  int beam = 0;
  std::vector<int> list = std::vector<int>(100);
  int lastid = 0;

  void SetUp() override {
    Freehand::SetUp();
    add_parts(1);
    int bottom[4], top[4];
    for (int i = 0; i < 4; ++i) {
      bottom[i] = add_node(100.0f + 100 * i, 100, 0);
      top[i] = add_node(100.0f + 100 * i, 200, 0);
    }
    for (int i = 0; i < 3; ++i) q[i] = add_elem(ELT_SHELL, 1, {bottom[i], bottom[i + 1], top[i + 1], top[i]});
    beam = add_elem(ELT_BEAM, 1, {add_node(600, 100, 0), add_node(600, 200, 0)});
    for (int e = 1; e <= NELEM; ++e) ELEMREC[e][0] = 1000 + e;
    // The element under a view point: shells by their square, the beam
    // within 10 units of its line.
    EDITVIEW.elem_at_view_point = [](float x, float y) {
      if (y < 100 || y > 200) return 0;
      if (x >= 100 && x <= 400) return x < 200 ? 1 : (x < 300 ? 2 : 3);
      if (std::fabs(x - 600) <= 10) return 4;
      return 0;
    };
    VIEWBTNDOWN = 1;
  }
};

// Pixel y from the top: view y 150 is pixel 450.
TEST_F(Drag, LeavingAShellAndComingBackAddsItAgain) {
  int count = 0;
  rec().events = {held_at(160, 450), held_at(180, 450), held_at(250, 450), held_at(260, 440),
                  held_at(150, 450), released_at(150, 450)};
  drag_pick_elems(1, count, list.data(), 150, 150, lastid);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(list[0], q[0]);
  EXPECT_EQ(list[1], q[1]);
  EXPECT_EQ(list[2], q[0]);
  EXPECT_EQ(lastid, 1000 + q[0]);
  EXPECT_EQ(rec().drawn, std::vector<int>({q[0], q[1], q[0]}));
  EXPECT_EQ(VIEWBTNDOWN, 0);
}

TEST_F(Drag, BeamsRepeatOnEveryEventAndDeselectDrawsInPartColour) {
  rec().events = {held_at(600, 450), held_at(602, 450), held_at(604, 450), released_at(604, 450)};
  int count = 0;
  drag_pick_elems(0, count, list.data(), 600, 150, lastid);
  EXPECT_EQ(count, 4);
  for (int i = 0; i < count; ++i) EXPECT_EQ(list[i], beam);
  EXPECT_EQ(rec().drawn_own.size(), 4u);
  EXPECT_TRUE(rec().drawn.empty());
}

TEST_F(Drag, TypeFilterAndListCapacity) {
  rec().filtered_types = {ELT_BEAM};
  rec().events = {held_at(600, 450), held_at(150, 450), held_at(250, 450), held_at(350, 450),
                  released_at(350, 450)};
  int count = 0;
  drag_pick_elems(1, count, list.data(), 600, 150, lastid, 2);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(list[0], q[0]);
  EXPECT_EQ(list[1], q[1]);
  EXPECT_EQ(list[2], 0);  // nothing written beyond the capacity
}

}  // namespace
