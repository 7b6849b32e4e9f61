// The light frame rotation and the two loops that play result frames in
// the graphics view: forwards in a cycle, and forwards and backwards
// through two frame lists.
#pragma once

// Rotates the frame u, v, w in place by angles[0..2] (degrees) about u,
// then v, then w, each about the frame as the step before left it; a
// positive angle turns clockwise seen from the axis' tip. The vectors are
// normalised afterwards; an angle of 0 is no step.
void rotate_light_axes(float* u, float* v, float* w, const float* angles);

// Frame lists: frames[0..count] is the first list, frames[50..50 + count]
// the second. pos is the current position.
inline constexpr int FRAME_LIST_STRIDE = 50;

// Shows frames[pos + 1] (wrapping to 0, where frames[0] is shown only when
// repeat is 1) until the animation controls say stop.
void step_frames_loop(const int* frames, const int& count, int& pos, const int& repeat, int& delay);
// Sweeps the first list up and down, then the second, by the state word
// state (1 up, 2 down, 3 second list up, 4 second list down) until the
// animation controls say stop.
void sweep_frames_loop(const int* frames, const int& count, int& pos, int& state, int& delay);

// The services the loops call; the graphics layer and the animation
// controls by default (tests put their own in).
struct PlaybackServices {
  void (*show_frame)(const int& frame, const int& delay, const int& previous);
  void (*poll)(int& state, int& delay, const int& position);
  void (*wait)(int& value);
};
extern PlaybackServices PLAYBACKSVC;
