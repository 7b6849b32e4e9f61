// The OpenGL view everything is drawn into, and the global key handler.
// The widget class itself is in app/graphics_view_widget.h; code outside
// the frame reaches the view through these free functions and words.
#pragma once

#include "base/view.h"

// Mouse state of the last event in the view, read by the picking code.
extern int VIEWMOUSEEVT;    // 1 push, 2 release, 3 drag, 0 move
extern int TRACKPOS;        // when not 0, moves and drags record the cursor
extern float VIEWCURXYB[2]; // the same, y from the bottom
extern int DYNVIEWMODE;     // 1 Shift, 3 Alt, 0 Ctrl alone
extern int VIEWMOVED;       // 1 after a dynamic viewing operation
extern int MOUSE3DBUSY;     // 1 while a 3-D mouse motion is applied
extern int VIEWPLACE;       // half of it shifts dialogs placed at the left
extern int STATUSLINEBUILT; // 1 once the status line structures exist
extern int FIRSTDRAWDONE;   // 1 once the second start-up phase has run

void start_dynamic_view();
void set_view_moved(int flag);
int view_moved();
void focus_view();
void focus_view2();
int main_event_handler(int event);
void handle_3d_mouse_event();
// One motion event of the 3-D mouse: tx, ty, tz, rx, ry, rz in the
// device's counts.
void apply_3d_mouse_motion(const int* motion);
void init_gl_state();
void select_gdi_pen(void* ignored, int width, void** saved);
void restore_gdi_pen(void* saved);
unsigned pack_rgb(int r, int g, int b);

// Asks the view for a new picture at the next turn of the event loop.
void request_view_redraw();
// The view's redraw mode (1 whole model at the next draw, 3 unlit filled
// polygons only, other: the posted structures); no effect without a view.
void set_view_redraw_mode(int mode);
int view_redraw_mode();
