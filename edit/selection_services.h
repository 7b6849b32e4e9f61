// Services shared by the selection loops and the interactive kernels:
// removing picked items from a selection list, redrawing lists of lines,
// elements and surfaces in their part colours (to take back a highlight),
// and the window zoom wrapper.
//
// The drawing, picking and gesture services of the graphics layer, the
// model display, the model's pickers and the view's event loop that the
// kernel's neighbour stand-ins (edit/kernel_neighbours.h) do not cover
// reach the selection code through the table EDITVIEW below. Each entry
// starts as a default that does nothing (or the plain computation where one
// is obvious); the frame installs the real routines once they exist, and
// tests install recorders.
#pragma once

#include <string>
#include <vector>

#include "model/store.h"

// The toolkit's event key of mouse button k is VIEWKEY_BUTTON + k (left 1,
// middle 2, right 3); keys of letters are their character codes.
constexpr int VIEWKEY_BUTTON = 0xfee8;

// One event of the graphics view as the gesture routines read it.
struct ViewGestureEvent {
  int x = 0, y = 0;     // pointer in view pixels from the top-left corner
  int key = 0;          // event key of the event (see VIEWKEY_BUTTON)
  int held = 0;         // 1 while a mouse button is held
  int alt = 0;          // 1 when Alt was down
  int left_press = 0;   // 1 when the event was a press of the left button
};

struct EditViewServices {
  // Model display and graphics layer.
  void (*set_part_colour)(int n);      // colour of GATTR entry n current (n >= 1)
  void (*draw_elem)(int e);            // element e in the current colour
  void (*draw_elem_outline)(int e);    // element e in outline, current colour
  void (*draw_elem_part_colour)(int e);  // element e in its part's colour
  // Points first..last of a point array whose element 0 is point 1.
  void (*draw_polyline)(const float (*points)[3], int first, int last);
  void (*draw_surf)(int s, int mode, int part);
  void (*set_depth_test)(int on);
  // Solid-face pass (mode 2): status 1 when it wrote the element store to
  // LUNSCR and appended the faces of the visible solids.
  int (*solid_face_pass)();
  void (*zoom_pick_window)();

  // Picking and selection of the model.
  int (*pick_elem)(float x, float y, int highlight);  // element nearest the point, 0 none
  int (*elem_at_view_point)(float x, float y);        // element under the point, 0 none
  int (*pick_surf)(float x, float y);                 // surface picked, 0 none
  // Screen rectangle as limits along the screen X and Y axes; -1 aborted.
  int (*ask_screen_box)(float& xa, float& xb, float& ya, float& yb);
  int (*pick_polygon)();               // records a screen polygon; -1 aborted
  int (*in_polygon)(int node);         // 1 when the node lies inside it
  int (*select_lines)(int* list);      // count of chosen lines
  int (*select_surfs)(int* list, int option);
  int (*elem_type_filtered)(int type);  // 1 when the type filter excludes it

  // The view's gestures.
  int (*next_view_event)(ViewGestureEvent& ev);  // 0, or -1 when the view is gone
  void (*pixel_to_view)(float px, float py, float& vx, float& vy);
  void (*warp_cursor)(int x, int y);    // move the pointer to a view pixel
  void (*begin_invert_drawing)();
  void (*invert_segment)(int x0, int y0, int x1, int y1);
  void (*end_invert_drawing)();
  void (*reset_pick_wait)();
};
extern EditViewServices EDITVIEW;
// Puts every entry back to its default.
void reset_edit_view_services();
// Names of the entries still at a default that does nothing (the colour,
// polyline and pixel entries, whose defaults compute, are not listed).
std::vector<std::string> edit_view_slots_at_default();

// Colour-attribute entry that holds the part number whose colour the list
// redraws restore at their end.
constexpr int GATTR_SCRATCH = 1545;

// For each value source[first..last] (positions counted from 1), the first
// list entry equal to it is set to 0; the zero entries are then dropped
// (order kept) and count is the number left. list holds count entries.
void LISTREMOVE(int* list, int& count, const int* source, const int& first, const int& last);
void remove_from_list(int* list, int& count, const int* source, const int& first,
                      const int& last);

// Zoom to a window or line picked on the screen, then refresh.
void ZOOMWINDOW();

// Redraw the listed lines (with two points or more) each in its part's
// colour, or all in the colour of the part named by GATTR entry 1545; the
// listed elements in their part colours; the listed surfaces in mode 2 with
// their own part. Each ends with the colour of that scratch part current,
// a refresh and IDRAW = -1. Nothing happens for a count of 0 or less.
void DRAWLNPCOL(const int& count, const int* lines);
void DRAWLNACOL(const int& count, const int* lines);
void DRAWELPCOL(const int& count, const int* elems);
void DRAWSFPCOL(const int& count, const int* surfs);
void unhighlight_lines(const int& count, const int* lines);
void unhighlight_elems(const int& count, const int* elems);
void unhighlight_surfs(const int& count, const int* surfs);
