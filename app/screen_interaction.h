// Screen interaction on the graphics view: waiting for mouse events and
// reading the cursor in view pixels, moving the screen cursor, flushing,
// inverting ("rubber band") drawing straight onto the view, and the four
// interactive picks (circle, line, rectangle, polyline).
//
// All positions are view pixels: x from the left edge of the graphics view,
// y from its top edge. Every wait is one turn of the toolkit with a time-out
// of 0.1 s, so a pick keeps turning (and can be driven by timers) while the
// user does nothing.
//
// Inverting drawing goes into the front buffer of the view's OpenGL window
// with the INVERT logic operation: drawing a figure twice removes it again
// without a redraw of the model. Every figure drawn is also kept in a log
// (xor_figure_log) that the state dump and the tests read.
#pragma once

#include <vector>

#include "base/picks.h"
#include "base/view.h"

// A pending start point for the next pick. Callers that already know the
// first point store it and set `valid`; each pick uses it instead of waiting
// for a first click and clears `valid` at its end.
struct PickStartPoint {
  int x, y;
  int valid;
};
extern PickStartPoint PICKSTART;

// Point record of the waits: x, y (view pixels) and a button number or code.
// Polyline buffer and the polyline constants: base/picks.h.
constexpr double VIEW_WAIT_SECONDS = 0.1;

// Pushes in the view latched as the toolkit dispatches them: a press and
// its release often come in the same turn of a loop, and the release clears
// the view's button words. begin_view_push_latch starts latching (pushes
// with Ctrl held, which start dynamic viewing, are left out when
// `skip_ctrl` is 1); take_view_push(b) answers 1 when button b (1 left,
// 2 middle, 3 right) was pushed since the last take of b or the view's
// button word for it is set, and forgets it; end_view_push_latch stops.
// Latches nest: an inner loop's begin and end leave the outer one running.
void begin_view_push_latch(int skip_ctrl);
int take_view_push(int button);
void end_view_push_latch();

// Waiting and reading the mouse.
// Clears the is-click flag, waits one turn and stores the view position;
// point[2] = 1 when a left-button press came during the turn, else 0.
void wait_view_event_pos(int* point);
// Clears the is-click flag, waits one turn, stores the view position;
// point[2] = 0 when no press came, else 1, 2 or 3 for the left, middle or
// right button held (unchanged when none is held); clears the flag again.
void wait_view_click(int* point);
// Turns until, with the mouse strictly inside the view, a double click
// (code 9) or a click whose press the view recorded (1, 2, 3 by the button
// held, 4 none) is seen; position and code in the point.
void wait_view_click_or_double(int* point);
// Waits one turn and stores the view position with 0 in point[2].
void poll_view_mouse_pos(int* point);
// is_in_view, flush_display and redraw_frame: base/view.h.
// -1 when the screen point of the last event lies strictly inside the
// view's screen rectangle, else 1.
int is_msg_point_in_view();
// The cursor's position in view pixels (from the last event).
void get_view_mouse_pos(int& x, int& y);

// Cursor and display.
void set_view_cursor_pos(int x, int y);
void set_view_cursor_pos2(int x, int y);
// Clamps x into 1..width-1 and y into 1..height-1 of the view (WINPIXW),
// writes them back and moves the cursor there when either had to change.
void warp_view_cursor(int& x, int& y);
// Clears the is-click flag and the view's press flags (VIEWBTN1..3,
// VIEWLPRESS).
void reset_pick_state();
// reset_pick_state_f, the kernel's form: base/picks.h.

// Inverting drawing.
void begin_xor_drawing();
int is_xor_dc_current();
void set_xor_mode();
void restore_draw_mode();
// A line unless both ends are the same.
void draw_xor_line(int x1, int y1, int x2, int y2);
// The outline of the rectangle spanned by two corners, edge by edge: left
// (x1,y1)-(x1,y2) and right (x2,y2)-(x2,y1) only when y1 != y2, bottom
// (x1,y2)-(x2,y2) and top (x2,y1)-(x1,y1) only when x1 != x2.
void draw_xor_rect(int x1, int y1, int x2, int y2);
// The circle around (cx, cy) through (px, py) as a closed polygon; nothing
// for a radius below 0.1 pixel.
void draw_xor_circle(int cx, int cy, int px, int py);

// The figures as segments (what the routines above draw). The circle's
// segment count is 4 (1 + floor(floor(512 r / H) / 4)), H the view's pixel
// height (WINPIXW[1]).
struct XorSegment {
  int x1, y1, x2, y2;
};
std::vector<XorSegment> xor_rect_segments(int x1, int y1, int x2, int y2);
std::vector<XorSegment> xor_circle_segments(int cx, int cy, double r, int view_height);
int xor_circle_segment_count(double r, int view_height);

// Log of the inverting figures drawn (oldest first; the oldest half is
// dropped beyond a large limit).
enum XorFigureKind { XOR_LINE = 1, XOR_RECT = 2, XOR_CIRCLE = 3 };
struct XorFigure {
  int kind;
  int x1, y1, x2, y2;  // the routine's arguments
  int inverting;       // 1 when drawn in inverting mode
  std::vector<XorSegment> segments;
};
const std::vector<XorFigure>& xor_figure_log();
void clear_xor_figure_log();

// Picks. Each returns view positions; none erases its last figure (the
// caller redraws).
// Rubber-band circle: (x0, y0) the centre, (x1, y1) the point on the circle.
void pick_screen_circle(int& x0, int& y0, int& x1, int& y1);
void pick_screen_circle_pts(int* centre, int* edge);
// The rubber-band line or rectangle and the polyline: base/picks.h.

// Hands the view's event and inverting-drawing services to the gesture
// routines of the selection code (EDITVIEW, edit/selection_services.h).
void install_view_gesture_services();
