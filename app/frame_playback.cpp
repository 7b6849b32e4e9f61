// Light frame rotation and the frame playback loops.
#include "app/frame_playback.h"

#include <cmath>

#include "analysis/anim_controls.h"
#include "app/messages.h"
#include "graphics/overlays.h"
#include "model/kernel_utils.h"

PlaybackServices PLAYBACKSVC = {show_result_frame, poll_anim_controls, wait_anim_control};

namespace {

constexpr int MSG_SWEEP_FRAMES = 101763;

// M x = cos a x + (1 - cos a) (n.x) n - sin a (n x x)
void turn(float* x, const float* n, double c, double s) {
  const double dot = n[0] * x[0] + n[1] * x[1] + n[2] * x[2];
  const double cx = n[1] * x[2] - n[2] * x[1];
  const double cy = n[2] * x[0] - n[0] * x[2];
  const double cz = n[0] * x[1] - n[1] * x[0];
  const double r[3] = {c * x[0] + (1 - c) * dot * n[0] - s * cx, c * x[1] + (1 - c) * dot * n[1] - s * cy,
                       c * x[2] + (1 - c) * dot * n[2] - s * cz};
  for (int k = 0; k < 3; ++k) x[k] = static_cast<float>(r[k]);
}

// Polls the controls after a frame: true when the loop is to end.
bool should_stop(int& delay, const int& pos) {
  int state = 0;
  PLAYBACKSVC.poll(state, delay, pos);
  if (state == 1) return true;
  if (state == 2) {
    int value = 0;
    PLAYBACKSVC.wait(value);
    if (value == 2) return true;
  }
  return false;
}

}  // namespace

void rotate_light_axes(float* u, float* v, float* w, const float* angles) {
  float* frame[3] = {u, v, w};
  for (int j = 0; j < 3; ++j) {
    const double a = angles[j] * 0.0174533;
    if (a == 0.0) continue;
    const float n[3] = {frame[j][0], frame[j][1], frame[j][2]};
    const double c = std::cos(a), s = std::sin(a);
    for (float* x : frame) turn(x, n, c, s);
    for (float* x : frame) {
      int status = 0;
      float length = 0;
      UNITVEC(x, status, length);
    }
  }
}

void step_frames_loop(const int* frames, const int& count, int& pos, const int& repeat, int& delay) {
  delay = 40;
  if (pos < 0) pos = 0;
  for (;;) {
    if (pos + 1 <= count) {
      const int previous = pos;
      pos = pos + 1;
      PLAYBACKSVC.show_frame(frames[pos], delay, previous);
    } else {
      const int previous = pos;
      pos = 0;
      if (repeat == 1) PLAYBACKSVC.show_frame(frames[0], delay, previous);
    }
    if (should_stop(delay, pos)) return;
  }
}

void sweep_frames_loop(const int* frames, const int& count, int& pos, int& state, int& delay) {
  delay = 0;
  print_msg(MSG_SWEEP_FRAMES, "");
  const int* second = frames + FRAME_LIST_STRIDE;
  for (;;) {
    if (pos < 0) pos = 0;
    if (pos > count) pos = count;
    const int previous = pos;
    if (state < 1 || state > 4) state = 1;
    switch (state) {
      case 1:
        pos = pos + 1 < count ? pos + 1 : count;
        if (pos == count) state = 2;
        PLAYBACKSVC.show_frame(frames[pos], delay, previous);
        break;
      case 2:
        pos = pos - 1;
        if (pos > 0) {
          PLAYBACKSVC.show_frame(frames[pos], delay, previous);
        } else {
          state = 3;
          PLAYBACKSVC.show_frame(frames[0], delay, previous);
          pos = 0;
        }
        break;
      case 3:
        pos = pos + 1 < count ? pos + 1 : count;
        if (pos == count) state = 4;
        PLAYBACKSVC.show_frame(second[pos], delay, previous);
        break;
      default:
        pos = pos - 1;
        if (pos > 0) {
          PLAYBACKSVC.show_frame(second[pos], delay, previous);
        } else {
          state = 1;
          PLAYBACKSVC.show_frame(frames[0], delay, previous);
          pos = 0;
        }
        break;
    }
    if (should_stop(delay, pos)) return;
  }
}
