// Dynamic viewing: the user turns, pans and zooms the view with the mouse.
// Each motion is a modal loop that reads the view's events
// (base/view_events.h), changes the view state with every event and
// redraws at once, and ends on a left click or the release of the held
// button, leaving a consistent view state. The model variants serve the
// model display; the frame variants keep a result animation running and
// hand `step` (the animation step argument) to the frame stepping.
#pragma once

void zoom_at_cursor();
void pan_by_drag();
// axis 1, 2, 3: screen X, Y, Z / model x, y, z.
void rotate_about_screen_axis(const int& axis);
void rotate_about_virtual_axis(const int& axis);
void free_rotation();

void frames_zoom_at_cursor(int& step);
void frames_pan_by_drag(int& step);
void frames_rotate_about_screen_axis(const int& axis, int& step);
void frames_rotate_about_virtual_axis(const int& axis, int& step);
void frames_free_rotation(int& step);

// The zoom factor for a cursor `d` pixels from the start row in a view of
// height h: below the start row (zoom out) 1 + 10 d / (h/2), a value above
// 11 keeping `previous`; above it 1 - d / (h/2), at least 0.0001.
double zoom_drag_factor(int row, int start_row, int h, double previous);

// Rotation helpers shared with the 3-D mouse: r := the 4 x 4 column-major
// matrix of the right-handed rotation by `degrees` about the unit vector u,
// taken about the point c (T(c) R T(-c)).
void rotation_about_point(const double* u, double degrees, const float* c, double* r);
// out := m (float, column-major) x r (double).
void mult_view_matrix(const float* m, const double* r, float* out);
// Reads the axes back from VIEWMAT (X = 0, 4, 8; Y = 1, 5, 9; Z = 2, 6, 10)
// and makes each a unit vector.
void read_back_view_axes();
// Centres VIEWWIN on the view-plane position of c, keeping its size.
void centre_window_on(const float* c);
