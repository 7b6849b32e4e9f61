// View motion by a 3-D mouse: each motion event of the device (translations
// tx, ty, tz and rotations rx, ry, rz in the device's counts) becomes one
// step of view change, applied and drawn at once, starting from the
// current view.
#pragma once

// Closes an open structure (unless the post display draws the frames
// itself); the flag and the structure's number for the end step.
void mouse3d_begin_step(int& open, int& number);
// One rotation about screen axis 1, 2, 3 (X, Y, Z): value / 1800 x 180
// degrees, the ratio clamped to -1 .. 1.
void mouse3d_rotate_axis(const int& axis, const int& value);
// One combined step: the rotations (rz negated) about the screen axes, then
// pan (0.1 view units per count) and zoom (1 + 0.1 tz / W).
void mouse3d_motion(const int* record);
// Reopens the structure, then the view change, a redraw and the
// notification.
void mouse3d_end_step(const int& open, const int& number);
// The zoom factor of a translation tz in a view w pixels wide.
float mouse3d_zoom_factor(int tz, int w);
