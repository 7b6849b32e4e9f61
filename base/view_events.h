// The mouse events of the graphics view as the modal view motions read
// them (turn, pan and zoom with the mouse): one event at a time, the
// cursor warp that gives endless dragging, and whether the last event lay
// outside the view. The frame installs its routines at start-up; tests put
// a scripted source in the slots. Without a frame each wait answers a
// left-button press at (0, 0), so that every motion ends at once.
#pragma once

// 1 while a mouse button is held in the view (the view's button word).
extern int VIEWBTNDOWN;
inline int& VIEWBUTTON = VIEWBTNDOWN;

// 1 when the screen position of the last event lies on or outside the
// view's rectangle, else -1.
int cursor_outside_view();

struct ViewEventService {
  // Runs the toolkit until one event has been handled: point[0], point[1]
  // the cursor in view pixels (y from the top), point[2] 1 when the event
  // was a left-button press.
  void (*wait_view_event_pos)(int* point);
  // Moves the cursor to a view pixel (y from the top).
  void (*set_view_cursor_pos)(int x, int y);
  int (*cursor_outside_view)();
};
extern ViewEventService VIEWEVENTSVC;
void reset_view_event_service();
