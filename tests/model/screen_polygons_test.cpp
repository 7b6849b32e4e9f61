// Screen polygons, screen rectangles replayed from a session file, frames
// and the square marker, without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/messages.h"
#include "app/resources.h"
#include "base/questions.h"
#include "graphics/graphics.h"
#include "model/kernel_units.h"
#include "model/picking.h"
#include "model/screen_polygons.h"
#include "model/store.h"
#include "support/kvtest.h"

namespace {

void identity_view() {
  const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::memcpy(VIEWAXES, axes, sizeof axes);
}

void set_polygon(std::vector<std::pair<float, float>> corners) {
  NPOLY = int(corners.size());
  for (int k = 0; k < NPOLY; ++k) {
    POLYXY[k + 1][0] = corners[k].first;
    POLYXY[k + 1][1] = corners[k].second;
  }
}

int inside(float x, float y, float z = 0) {
  NODXYZ[1][0] = x;
  NODXYZ[1][1] = y;
  NODXYZ[1][2] = z;
  int r = 0;
  INPOLYGON(NODXYZ, 1, r);
  return r;
}

TEST(ScreenPolygons, ParityOfCrossingsOnSquaresConcaveAndSelfCrossingOutlines) {
  identity_view();
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> polygon;
    float x, y;
    int want;
  } cases[] = {
      {"square centre", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 5, 5, 1},
      {"left of every edge", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, -3, 5, -1},
      {"right of it", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 13, 5, -1},
      {"above it", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 5, 12, -1},
      {"notch of an L", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, 7, 7, -1},
      {"arm of the L", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, 2, 8, 1},
      {"figure-eight left lobe", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 2, 5, 1},
      {"figure-eight right lobe", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 8, 5, 1},
      {"figure-eight above the crossing", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 5, 8, -1},
      // Corners at the height of the point: passed through once, touched
      // at the top not at all.
      {"diamond centre, level with two corners", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, 5, 5, 1},
      {"level with the corners, left", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, -1, 5, -1},
      {"level with the corners, right", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, 12, 5, -1},
      {"level with the top apex", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, 7, 10, -1},
      {"no corners", {}, 0, 0, -1},
  };
  for (const Case& c : cases) {
    set_polygon(c.polygon);
    EXPECT_EQ(inside(c.x, c.y), c.want) << c.what;
  }
}

TEST(ScreenPolygons, PointsAreProjectedOnTheScreenAxes) {
  // Looking along -x: screen X is model y, screen Y is model z.
  const float axes[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  std::memcpy(VIEWAXES, axes, sizeof axes);
  set_polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_EQ(inside(500, 5, 5), 1) << "depth is ignored";
  EXPECT_EQ(inside(5, 50, 5), -1);

  // The circle selection: within the tolerance, bounds included.
  NODXYZ[2][0] = 0;
  NODXYZ[2][1] = 3;
  NODXYZ[2][2] = 4;
  int r = 0;
  PTNEARXY(0, 0, 5, NODXYZ, 2, r);
  EXPECT_EQ(r, 1);
  PTNEARXY(0, 0, 4.99f, NODXYZ, 2, r);
  EXPECT_EQ(r, -1);
}

TEST(ScreenPolygons, AnAbortedPolygonPickKeepsThePreviousPolygon) {
  // No view here: the clicked pick ends as aborted, the free-hand one with
  // no corner.
  set_polygon({{0, 0}, {10, 0}, {10, 10}});
  for (int mode_in : {1, 2}) {
    int mode = mode_in;
    PICKPOLYGON(mode);
    EXPECT_EQ(mode, -1) << mode_in;
    EXPECT_EQ(NPOLY, 3);
    EXPECT_EQ(POLYXY[2][0], 10);
  }
}

TEST(ScreenPolygons, WindowReplayedFromASessionFile) {
  set_unit_numbers();
  const std::string path = kvtest::work_dir() + "/replay.ses";
  char rec[3][64];
  std::snprintf(rec[0], 64, "%12.4f%12.4f%12.4f%12.4f\n", 1.0, 5.0, 2.0, 8.0);
  std::snprintf(rec[1], 64, "%12.4f%12.4f%12.4f%12.4f\n", 3.0, 3.0, 1.0, 2.0);
  std::snprintf(rec[2], 64, "%12.4f%12.4f\n", -1.5, 2.5);  // short: the rest reads as 0
  kvtest::write_file(path, std::string("not a record at all\n") + rec[0] + rec[1] + rec[2]);
  ASSERT_EQ(unit_open(LUNSES, path.c_str(), UNIT_FORMATTED), 0);
  SESPLAY = 1;

  float x0, x1, y0, y1;
  int status = 0;
  PICKWINDOW(x0, x1, y0, y1, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(std::vector<float>({x0, x1, y0, y1}), std::vector<float>({1, 5, 2, 8}))
      << "the unreadable record is passed over";

  PICKMSG = 0;
  PICKWINDOW(x0, x1, y0, y1, status);
  EXPECT_EQ(status, -1) << "no width";
  EXPECT_EQ(PICKMSG, 102504);

  PICKWINDOW(x0, x1, y0, y1, status);
  EXPECT_EQ(std::vector<float>({x0, x1, y0, y1}), std::vector<float>({-1.5f, 2.5f, 0, 0}));
  EXPECT_EQ(status, -1);
  EXPECT_EQ(SESPLAY, 1);

  // At the end of the file the replay stops; without a view the
  // interactive rectangle is empty.
  PICKWINDOW(x0, x1, y0, y1, status);
  EXPECT_EQ(SESPLAY, -1);
  EXPECT_EQ(status, -1);
  unit_close(LUNSES, false);
}

void expect_frame(const float* f, std::vector<float> want, const char* what) {
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(f[k], want[k], 1e-6) << what << " component " << k;
}

TEST(Frames, FromThreePointsAndFromADirection) {
  float f[9];
  int status = 0;
  const float o[3] = {0, 0, 0}, p[3] = {2, 0, 0}, q[3] = {1, 3, 0};
  FRAME3PT(o, p, q, f, status);
  EXPECT_EQ(status, 1);
  expect_frame(f, {1, 0, 0, 0, 1, 0, 0, 0, 1}, "FRAME3PT");
  float g[9];
  FRAME3PTN(o, p, q, g);
  expect_frame(g, {1, 0, 0, 0, 1, 0, 0, 0, 1}, "FRAME3PTN");
  const float r[3] = {4, 0, 0};
  FRAME3PT(o, p, r, f, status);
  EXPECT_EQ(status, -1) << "collinear points";

  const float up[3] = {0, 5, 0};
  FRAMEDIR(o, up, f, status);
  EXPECT_EQ(status, 1);
  expect_frame(f, {0, 0, 1, 1, 0, 0, 0, 1, 0}, "FRAMEDIR along y");

  // A general direction: orthonormal and right-handed, third along it.
  const float a[3] = {1, 2, 3}, b[3] = {2, 4, 7};
  FRAMEDIR(a, b, f, status);
  EXPECT_EQ(status, 1);
  const float len = std::sqrt(1.0f + 4.0f + 16.0f);
  EXPECT_NEAR(f[6], 1 / len, 1e-6);
  EXPECT_NEAR(f[8], 4 / len, 1e-6);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      float dot = f[3 * i] * f[3 * j] + f[3 * i + 1] * f[3 * j + 1] + f[3 * i + 2] * f[3 * j + 2];
      EXPECT_NEAR(dot, i == j ? 1.0f : 0.0f, 1e-6) << i << j;
    }
  EXPECT_NEAR(f[0] * f[4] - f[1] * f[3], f[8], 1e-6) << "first x second = third";

  // Coincident points: status -1, only the first two words of the second
  // axis are touched.
  for (float& v : f) v = 7;
  FRAMEDIR(a, a, f, status);
  EXPECT_EQ(status, -1);
  expect_frame(f, {7, 7, 7, 0, 0, 7, 7, 7, 7}, "FRAMEDIR degenerate");
}

TEST(Frames, SquareMarkerOfFivePixels) {
  identity_view();
  VIEWPIX[0] = 1000;
  VIEWWIN[0] = 0;
  VIEWWIN[1] = 100;
  float v[12];
  SQUAREVECS(5.0f, v);
  const float h = 0.5f / std::sqrt(2.0f);
  const std::vector<float> want = {h, -h, 0, h, h, 0, -h, h, 0, -h, -h, 0};
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(v[k], want[k], 1e-6) << k;

  set_draw_capture(true);
  clear_captured_lines();
  const float c[3] = {10, 20, 30};
  DRAWSQUAREAT(c, v);
  ASSERT_EQ(captured_lines().size(), 1u);
  const std::vector<float>& xyz = captured_lines()[0].xyz;
  ASSERT_EQ(xyz.size(), 15u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(xyz[k], xyz[12 + k]) << "closed";
  EXPECT_NEAR(xyz[0], 10 + h, 1e-5);
  EXPECT_NEAR(xyz[1], 20 - h, 1e-5);
  set_draw_capture(false);
}


// A request for a local system shows its prompt, asks for a system and
// for its acceptance, draws a rejected one over and asks again; a
// cancelled definition ends it without a system.
struct LcsScript {
  std::vector<int> states;   // answered by the definition, one per call
  std::vector<int> accepts;  // answered by the question, one per call
  int defined = 0, asked = 0;
};
LcsScript g_lcs;

void scripted_define(float* origin, float* axes, int& state) {
  state = g_lcs.states.at(g_lcs.defined++);
  for (int k = 0; k < 3; ++k) origin[k] = float(g_lcs.defined);
  for (int k = 0; k < 9; ++k) axes[k] = k % 4 == 0 ? 1.0f : 0.0f;
}
void scripted_accept(int& answer) { answer = g_lcs.accepts.at(g_lcs.asked++); }

TEST(LocalSystem, RequestAsksUntilASystemIsAcceptedOrTheDefinitionCancelled) {
  open_msg_catalogue();
  const QuestionService saved = QUESTIONSVC;
  QUESTIONSVC.define_lcs = scripted_define;
  QUESTIONSVC.ask_accept_lcs = scripted_accept;
  struct Case {
    std::vector<int> states, accepts;
    int r, result, defined, asked;
    float origin;
  };
  const Case cases[] = {
      {{1}, {1}, 1, 0, 1, 1, 1.0f},           // accepted at once
      {{1, 1}, {2, 1}, 1, 0, 2, 2, 2.0f},     // rejected, then the second taken
      {{1, 3}, {2}, 3, -1, 2, 1, 2.0f},       // rejected, then cancelled
      {{3}, {}, 3, -1, 1, 0, 1.0f},           // cancelled: no question
  };
  for (const Case& c : cases) {
    g_lcs = {c.states, c.accepts};
    float origin[3] = {7, 7, 7};
    float axes[9] = {};
    int result = -7;
    const int r = GETLCS(origin, axes, nullptr, nullptr, nullptr, nullptr, nullptr, result);
    EXPECT_EQ(r, c.r);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(g_lcs.defined, c.defined);
    EXPECT_EQ(g_lcs.asked, c.asked);
    EXPECT_EQ(origin[0], c.origin);
  }
  QUESTIONSVC = saved;
  char prompt[1024];
  get_msg_text(100526, prompt);
  bool prompted = false;
  for (MsgQueueItem* q = MSGQUEUE; q; q = q->next) prompted = prompted || std::string(q->text) == prompt;
  EXPECT_TRUE(prompted) << "the request for the origin is shown";
}

}  // namespace
