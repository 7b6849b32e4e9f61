// Dynamic viewing and the 3-D mouse driven by scripted view events: the
// zoom factors of the drag, pan, the rotation angle of a vertical travel,
// free rotation over many steps, the 3-D mouse steps, and the depth range
// each motion leaves.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>

#include "base/view_events.h"
#include "edit/active_window.h"
#include "graphics/graphics.h"
#include "model/nodes_elements.h"
#include "model/store.h"
#include "support/scripted_view_events.h"

using kvtest::ScriptedViewEvent;
using kvtest::script_view_events;
using kvtest::view_script;

namespace {

class DynamicView : public ::testing::Test {
 protected:
  void SetUp() override { set_view(400, 420); }
  void TearDown() override {
    reset_view_event_service();
    DEFROTCTR = 0;
  }
  // A view of w x h pixels looking down z on a 200 x 200 model around the
  // origin.
  static void set_view(int w, int h) {
    WINPIXW[0] = VIEWPIX[0] = w;
    WINPIXW[1] = VIEWPIX[1] = h;
    NODECAP = 1000;
    NNODE = 0;
    CLIPON = 0;
    SHOWLN = SHOWSF = 0;
    for (auto p : {std::array<float, 3>{-100, -100, -50}, {100, 100, 50}, {100, -100, 0}})
      add_node(p.data());
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    const float win[4] = {-200, 200, -210, 210};
    std::memcpy(VIEWWIN, win, sizeof win);
    VIEWZNF[0] = -1000;
    VIEWZNF[1] = 1000;
    apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
  }
  // The depth range every motion leaves.
  static void expect_depth_range() {
    EXPECT_EQ(VIEWZNF[0], -VIEWZNF[1]);
    EXPECT_GE(VIEWZNF[1], 1000.0f);
  }
  static void expect_axes(const float (*want)[3], float tol = 1e-5f) {
    for (int a = 0; a < 3; ++a)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(VIEWAXES[a][k], want[a][k], tol) << a << "," << k;
  }
  static void expect_orthonormal(float tol) {
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b)
        EXPECT_NEAR(dot3f(VIEWAXES[a], VIEWAXES[b]), a == b ? 1.0f : 0.0f, tol) << a << b;
  }
};

TEST_F(DynamicView, ZoomFactorsOfTheDragAndTheStartWindowBackExactly) {
  const int h = 420, mid = h / 2;
  // Started with the button held: the zoom point is the window centre.
  script_view_events({{200, mid - 50}, {200, mid}, {200, 0}, {200, h}, {200, mid + 1000},
                      {200, mid}, {200, mid, 0, 0}});
  zoom_at_cursor();
  const auto& s = view_script().snapshots;
  ASSERT_EQ(s.size(), 7u);
  const float* start = s[0].win;  // the window at the start of the drag
  auto width = [](const float* w) { return double(w[1]) - double(w[0]); };
  EXPECT_NEAR(width(s[1].win), width(start) * (1 - 50.0 / 210), 1e-3);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(s[2].win[k], start[k]) << "the start row gives it back";
  EXPECT_NEAR(width(s[3].win), width(start) * 0.0001, 1e-4) << "top edge";
  EXPECT_NEAR(width(s[4].win), width(start) * 11, 1e-2) << "bottom edge";
  EXPECT_NEAR(width(s[5].win), width(start) * 11, 1e-2) << "beyond 11 the factor stays";
  for (int k = 0; k < 4; ++k) EXPECT_EQ(s[6].win[k], start[k]);
  EXPECT_EQ(view_script().waits, 7) << "the release ends the zoom";
  expect_depth_range();
}

TEST_F(DynamicView, ZoomFromTheIconWaitsForTheClickedCentre) {
  // Window 400 units over 400 pixels: pixel (300, 110) is view (100, 100).
  script_view_events({{250, 300}, {300, 110, 1, 1}, {200, 210, 0, 0}}, 0);
  zoom_at_cursor();
  EXPECT_NEAR((VIEWWIN[0] + VIEWWIN[1]) / 2, 100.0f, 1e-3f);
  EXPECT_NEAR((VIEWWIN[2] + VIEWWIN[3]) / 2, 100.0f, 1e-3f);
  EXPECT_NEAR(VIEWWIN[1] - VIEWWIN[0], 400.0f, 1e-3f);
}

TEST_F(DynamicView, PanFollowsTheCursorAndDropsBorderEvents) {
  script_view_events({{300, 210}, {400, 210}, {350, 210}, {350, 210, 0, 0}});
  pan_by_drag();
  // 100 pixels right: the window moves left by 100 x 400 / 400; the border
  // event puts the cursor back to the centre, so the last 150 pixels count.
  EXPECT_NEAR(VIEWWIN[0], -200.0f - 100.0f - 150.0f, 1e-3f);
  EXPECT_NEAR(VIEWWIN[1] - VIEWWIN[0], 400.0f, 1e-3f);
  EXPECT_EQ(view_script().warps.back(), std::make_pair(200, 210));
  expect_depth_range();
}

TEST_F(DynamicView, UpwardTravelOfAQuarterGaugeTurnsNinetyDegreesAboutScreenX) {
  const int h = 420, start = h / 2;
  // (H - 20) / 4 = 100 pixels up; a release does not end the rotation.
  script_view_events({{200, start - 100, 0, 0}, {200, start - 100, 1, 0}}, 1);
  const int axis = 1;
  rotate_about_screen_axis(axis);
  EXPECT_EQ(view_script().waits, 2);
  const float want[3][3] = {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}};
  expect_axes(want);
  expect_depth_range();
}

TEST_F(DynamicView, AngleOfExactlyHalfATurnIsNotDrawnAndBeyondItTheCursorWraps) {
  const int start = 210;
  // 200 pixels = 180 degrees: nothing drawn; 201 wraps to the gauge end.
  script_view_events({{200, start - 200}, {200, start - 201}, {200, 5}, {200, 5, 1}});
  const int axis = 2;
  rotate_about_screen_axis(axis);
  const auto& s = view_script().snapshots;
  for (int k = 0; k < 16; ++k) EXPECT_EQ(s[1].mat[k], s[0].mat[k]);
  ASSERT_FALSE(view_script().warps.empty());
  EXPECT_EQ(view_script().warps.back(), std::make_pair(200, 420 - 9));
}

TEST_F(DynamicView, VirtualZTurnsClockwiseForUpwardTravel) {
  script_view_events({{200, 110}, {200, 110, 1}});
  const int axis = 3;
  rotate_about_virtual_axis(axis);
  // -90 degrees about model z: screen X is model (0, -1, 0)... seen as rows.
  const float want[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  expect_axes(want);
}

TEST_F(DynamicView, PickedCentreStaysUnderItsPixel) {
  DEFROTCTR = 1;
  // Pixel (300, 310) lies over node (100, -100, 0) (a pixel is one view
  // unit); the centre pick, one more event, then 100 pixels up.
  float node[3] = {100, -100, 0};
  float before_u = view_plane(node, 0), before_v = view_plane(node, 1);
  script_view_events({{250, 250}, {300, 310, 1}, {300, 310}, {300, 210}, {300, 210, 1}});
  const int axis = 1;
  rotate_about_screen_axis(axis);
  EXPECT_NEAR(view_plane(node, 0) - VIEWWIN[0], before_u + 200, 1e-2f);
  EXPECT_NEAR(view_plane(node, 1) - VIEWWIN[2], before_v + 210, 1e-2f);
}

TEST_F(DynamicView, FreeRotationDegreePerPixelAndLongDragsStayOrthonormal) {
  set_view(400, 380);  // (H - 20) / 360 = 1 pixel per degree
  script_view_events({{201, 190}, {201, 190, 1, 0}});
  free_rotation();
  const double d = M_PI / 180;
  // Right travel turns the model's front side to the right about screen Y.
  const float want[3][3] = {{float(std::cos(d)), 0, float(std::sin(d))},
                            {0, 1, 0},
                            {float(-std::sin(d)), 0, float(std::cos(d))}};
  expect_axes(want);

  std::mt19937 rng(7);
  std::uniform_int_distribution<int> px(1, 384), py(1, 379);
  std::vector<ScriptedViewEvent> events(10000);
  for (auto& e : events) e = {px(rng), py(rng)};
  events.push_back({200, 190, 1, 0});
  script_view_events(events);
  free_rotation();
  expect_orthonormal(2e-6f);
  expect_depth_range();
}

TEST_F(DynamicView, FreeRotationIgnoresAVerticalStepOfAWholeTurn) {
  set_view(400, 380);
  // 180 pixels down then 360 up in one step: the second is dropped.
  script_view_events({{200, 190 + 180}, {200, 190 - 180}, {200, 10, 1, 0}});
  free_rotation();
  // Only the first step (-180 degrees about screen X, beta = -180) remains.
  const float want[3][3] = {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
  expect_axes(want, 1e-4f);
}

TEST_F(DynamicView, ThreeDMouseSteps) {
  auto apply = [](std::array<int, 6> m) {
    int open = 0, number = 0;
    mouse3d_begin_step(open, number);
    int code = 0;
    for (int k = 0; k < 3; ++k) code += m[size_t(k)] ? k : 0;
    for (int k = 0; k < 3; ++k) code += m[size_t(3 + k)] ? 30 + 10 * k : 0;
    if (code == 30 || code == 40) {
      const int axis = code / 10 - 2;
      mouse3d_rotate_axis(axis, m[size_t(axis + 2)]);
    } else if (code == 50) {
      const int axis = 3, value = -m[5];
      mouse3d_rotate_axis(axis, value);
    } else {
      mouse3d_motion(m.data());
    }
    mouse3d_end_step(open, number);
  };
  struct Case {
    std::array<int, 6> motion;
    float axes[3][3];
  } cases[] = {
      // 900 counts about screen X: +90 degrees.
      {{0, 0, 0, 900, 0, 0}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
      // 1800 or more: exactly half a turn.
      {{0, 0, 0, 0, 5000, 0}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
      // tx with one rotation: the rotation alone (code 30).
      {{7, 0, 0, 900, 0, 0}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
  };
  for (const Case& c : cases) {
    set_view(400, 420);
    apply(c.motion);
    expect_axes(c.axes);
    expect_depth_range();
  }
  // rz = 100: -10 degrees about the viewing axis.
  set_view(400, 420);
  apply({0, 0, 0, 0, 0, 100});
  const float s = float(std::sin(-10 * M_PI / 180)), co = float(std::cos(-10 * M_PI / 180));
  const float rz[3][3] = {{co, -s, 0}, {s, co, 0}, {0, 0, 1}};
  expect_axes(rz);
  // rx and rz together: combined, the screen axes stay unit vectors.
  apply({0, 0, 0, 300, 0, 700});
  expect_orthonormal(1e-5f);
  // tz = -10 W gives the factor 0, held at 0.0001; all zero keeps the window.
  set_view(400, 420);
  apply({0, 0, -4000, 0, 20, 0});
  EXPECT_NEAR(VIEWWIN[1] - VIEWWIN[0], 400.0f * 0.0001f, 1e-4f);
  EXPECT_FLOAT_EQ(mouse3d_zoom_factor(-4000, 400), 0.0001f);
  EXPECT_FLOAT_EQ(mouse3d_zoom_factor(1000000, 400), 11.0f);
  set_view(400, 420);
  float before[4];
  std::memcpy(before, VIEWWIN, sizeof before);
  apply({0, 0, 0, 0, 0, 0});
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(VIEWWIN[k], before[k]);
}

}  // namespace
