// The line bridge command with scripted picks in the identity view (screen
// = model x, y over a view 100 units wide): lines that touch are not
// bridged, a bridge runs from the first line's picked end to the second's
// and long bridges are split into lines of 500 points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

#include "base/menus.h"
#include "dieface/seg_chain.h"
#include "edit/active_window.h"
#include "edit/kernel_messages.h"
#include "geometry/line_bridge.h"
#include "geometry/point_utils.h"
#include "graphics/graphics.h"
#include "model/lines.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

struct Pick {
  int answer;  // answer of menu 40036: 1 pick at (x, y), 3 take back, -1 cancel
  float x, y;
};
std::deque<Pick> g_picks;

int scripted_picks(int number, int& answer) {
  if (number != 40036 || g_picks.empty()) {
    answer = -1;
    return 1;
  }
  answer = g_picks.front().answer;
  PICKXY[0] = g_picks.front().x;
  PICKXY[1] = g_picks.front().y;
  g_picks.pop_front();
  return 1;
}

class Bridge : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NNODE = NELEM = NLINE = NLPT = NSURF = MAXLID = 0;
    NPART = 2;
    for (int p = 1; p <= 2; ++p) PARTON[p] = 1;
    SHOWLN = 1;
    CLIPON = 0;
    IDRAW = -1;
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    VIEWWIN[0] = 0, VIEWWIN[1] = 100, VIEWWIN[2] = 0, VIEWWIN[3] = 100;
    SCRMENUHOOK = scripted_picks;
    g_picks.clear();
    clear_kernel_msg_log();
    SEGCHAINLEN = 1.0;
  }
  void TearDown() override {
    SCRMENUHOOK = nullptr;
    SEGCHAINLEN = 1.0;
  }
  static int line(int part, float x0, float y0, float x1, float y1, int n) {
    std::vector<float> p;
    for (int i = 0; i < n; ++i) {
      const float t = float(i) / float(n - 1);
      p.insert(p.end(), {x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 0.0f});
    }
    return add_line(part, n, p.data(), 0);
  }
  static std::vector<float> pt(int line, bool last) {
    float a[3], b[3];
    get_line_end_pts(line, a, b);
    return last ? std::vector<float>(b, b + 3) : std::vector<float>(a, a + 3);
  }
  static float dist(const std::vector<float>& a, const std::vector<float>& b) {
    return calc_pt_distance(a.data(), b.data());
  }
};

TEST_F(Bridge, LinesThatTouchAddNothingAndATakeBackNeedsAPick) {
  const int a = line(1, 10, 50, 30, 50, 5), b = line(1, 30, 50, 30, 80, 5);
  g_picks = {{3, 0, 0}, {1, 15, 50}, {1, 30, 75}};  // then cancel
  bridge_lines_cmd();
  EXPECT_TRUE(kernel_msg_shown(101678)) << "nothing to take back";
  EXPECT_TRUE(kernel_msg_shown(103982));
  EXPECT_EQ(NLINE, 2);
  EXPECT_EQ(get_line_pt_count(a) + get_line_pt_count(b), 10);
}

TEST_F(Bridge, TheBridgeRunsFromTheFirstPickedEndToTheSecond) {
  // The first line's first point and the second line's last point face
  // each other; both are picked near those ends, so both are gathered
  // reversed.
  const int a = line(2, 40, 30, 20, 30, 5), b = line(1, 80, 60, 60, 60, 5);
  // The first pick is taken back and made again.
  g_picks = {{1, 38, 30}, {3, 0, 0}, {1, 38, 30}, {1, 62, 60}};
  bridge_lines_cmd();
  ASSERT_EQ(NLINE, 3);
  EXPECT_EQ(get_line_part(3), 2) << "the first line's part";
  EXPECT_LE(dist(pt(3, false), pt(a, false)), 1e-6f);
  EXPECT_LE(dist(pt(3, true), pt(b, true)), 1e-6f);
  const int n = get_line_pt_count(3);
  EXPECT_GE(n, 30) << "about one point per unit of length";
  // The bridge is smooth: it leaves the first line along its direction (+x).
  float p[3], q[3];
  int f = 0, l = 0;
  get_line_pt_range(3, f, l);
  get_line_pt_xyz(f, p);
  get_line_pt_xyz(f + 1, q);
  EXPECT_GT(q[0] - p[0], 0.0f);
  EXPECT_LT(std::fabs(q[1] - p[1]), q[0] - p[0]);
}

TEST_F(Bridge, ALongBridgeIsSplitIntoLinesOfFiveHundredPoints) {
  SEGCHAINLEN = 0.05;
  const int a = line(1, 10, 50, 30, 50, 5), b = line(1, 60, 50, 80, 50, 5);
  // Picked near the facing ends: gathered forward (a) and forward (b).
  g_picks = {{1, 28, 50}, {1, 62, 50}};
  bridge_lines_cmd();
  ASSERT_EQ(NLINE, 4);
  EXPECT_EQ(get_line_pt_count(3), 500);
  EXPECT_GT(get_line_pt_count(4), 50);
  EXPECT_LE(get_line_pt_count(4), 500);
  EXPECT_LE(dist(pt(3, false), pt(a, true)), 1e-6f);
  EXPECT_LE(dist(pt(4, true), pt(b, false)), 1e-6f);
  // The second line starts with the point after the first line's last.
  EXPECT_GT(dist(pt(4, false), pt(3, true)), 0.0f);
  EXPECT_LT(dist(pt(4, false), pt(3, true)), 0.1f);
}

}  // namespace
