// The light frame rotation and the playback loops, with the frame display
// and the animation controls replaced by recorders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/frame_playback.h"

namespace {

std::vector<int> g_shown;
std::vector<int> g_polls;  // answers of the poll, front first
std::vector<int> g_waits;  // answers of the pause
int g_poll_delay = 25;
int g_last_delay = -1;

void record_frame(const int& frame, const int& delay, const int&) {
  g_shown.push_back(frame);
  g_last_delay = delay;
}
void scripted_poll(int& state, int& delay, const int&) {
  state = g_polls.empty() ? 1 : g_polls.front();
  if (!g_polls.empty()) g_polls.erase(g_polls.begin());
  delay = g_poll_delay;
}
void scripted_wait(int& value) {
  value = g_waits.empty() ? 2 : g_waits.front();
  if (!g_waits.empty()) g_waits.erase(g_waits.begin());
}

struct Playback : testing::Test {
  void SetUp() override {
    PLAYBACKSVC = {record_frame, scripted_poll, scripted_wait};
    g_shown.clear();
    for (int i = 0; i < 100; ++i) frames[i] = i < 50 ? 100 + i : 200 + (i - 50);
  }
  // Goes on for n rounds, then stops.
  void rounds(int n) { g_polls.assign(n - 1, 0), g_polls.push_back(1); }
  int frames[100];
};

void expect_vec(const float* v, float x, float y, float z, const char* what) {
  EXPECT_NEAR(v[0], x, 1e-5) << what;
  EXPECT_NEAR(v[1], y, 1e-5) << what;
  EXPECT_NEAR(v[2], z, 1e-5) << what;
}

}  // namespace

TEST(LightFrame, RotationsAboutTheFrameAxes) {
  // No angle: not even normalised.
  float u[3] = {2, 0, 0}, v[3] = {0, 3, 0}, w[3] = {0, 0, 4};
  const float none[3] = {0, 0, 0};
  rotate_light_axes(u, v, w, none);
  expect_vec(u, 2, 0, 0, "u");
  expect_vec(v, 0, 3, 0, "v");
  expect_vec(w, 0, 0, 4, "w");

  // 90 degrees about u (clockwise seen from its tip): v to -w, w to v; the
  // frame comes out normalised.
  const float about_u[3] = {90, 0, 0};
  rotate_light_axes(u, v, w, about_u);
  expect_vec(u, 1, 0, 0, "u");
  expect_vec(v, 0, 0, -1, "v");
  expect_vec(w, 0, 1, 0, "w");

  // Each step turns about the axis as the step before left it: 90 about u,
  // then 90 about the new v (-z) takes u to +y.
  float a[3] = {1, 0, 0}, b[3] = {0, 1, 0}, c[3] = {0, 0, 1};
  const float two[3] = {90, 90, 0};
  rotate_light_axes(a, b, c, two);
  expect_vec(b, 0, 0, -1, "v after both");
  expect_vec(a, 0, 1, 0, "u after both");
  // Still a right-handed orthonormal frame.
  EXPECT_NEAR(a[1] * b[2] - a[2] * b[1], c[0], 1e-5);
  EXPECT_NEAR(a[2] * b[0] - a[0] * b[2], c[1], 1e-5);
  EXPECT_NEAR(a[0] * b[1] - a[1] * b[0], c[2], 1e-5);
}

TEST_F(Playback, ForwardLoopCyclesAndShowsTheFirstEntryOnlyWithRepeat) {
  int pos = 0, delay = 0;
  const int count = 3;
  rounds(9);
  step_frames_loop(frames, count, pos, 0, delay);
  EXPECT_EQ(g_shown, (std::vector<int>{101, 102, 103, 101, 102, 103, 101}));
  EXPECT_EQ(delay, g_poll_delay);

  g_shown.clear();
  pos = 0;
  rounds(5);
  step_frames_loop(frames, count, pos, 1, delay);
  EXPECT_EQ(g_shown, (std::vector<int>{101, 102, 103, 100, 101}));
  EXPECT_EQ(pos, 1);

  // No frames beyond the first: nothing without repeat, entry 0 each round
  // with it. The first frame is shown with the starting delay of 40.
  g_shown.clear();
  pos = 0;
  rounds(3);
  step_frames_loop(frames, 0, pos, 0, delay);
  EXPECT_TRUE(g_shown.empty());
  rounds(3);
  g_last_delay = -1;
  step_frames_loop(frames, 0, pos, 1, delay);
  EXPECT_EQ(g_shown, (std::vector<int>{100, 100, 100}));
}

TEST_F(Playback, SweepGoesUpAndDownThroughBothLists) {
  int pos = 0, state = 1, delay = 99;
  rounds(14);
  sweep_frames_loop(frames, 3, pos, state, delay);
  EXPECT_EQ(g_shown, (std::vector<int>{101, 102, 103, 102, 101, 100,  // first list
                                       201, 202, 203, 202, 201,       // second list
                                       100, 101, 102}));              // and again
  EXPECT_EQ(state, 1);
  // An unknown state word counts as 1.
  g_shown.clear();
  pos = 0;
  state = 9;
  rounds(2);
  sweep_frames_loop(frames, 3, pos, state, delay);
  EXPECT_EQ(g_shown, (std::vector<int>{101, 102}));
}

TEST_F(Playback, PauseWaitsAndStopsOnlyWhenTheControlsSayStop) {
  int pos = 0, delay = 0;
  // Pause, resumed (3), then pause with stop.
  g_polls = {2, 0, 2};
  g_waits = {3, 2};
  step_frames_loop(frames, 5, pos, 0, delay);
  EXPECT_EQ(g_shown, (std::vector<int>{101, 102, 103}));
  EXPECT_TRUE(g_waits.empty());
}
