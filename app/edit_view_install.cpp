// The frame installs the drawing, picking and selection routines of the
// graphics layer, the model display and the model's pickers into the
// kernel's service table EDITVIEW (the gestures of the view are installed
// with the screen interaction).
#include "app/edit_view_install.h"

#include "app/element_filter.h"
#include "app/screen_interaction.h"
#include "edit/selection_services.h"
#include "geometry/element_queries.h"
#include "geometry/surface_selection.h"
#include "geometry/surface_draw.h"
#include "graphics/element_draw.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/solid_faces.h"
#include "graphics/standins_display.h"
#include "graphics/standins_frame.h"
#include "graphics/standins_view_zoom.h"
#include "model/elem_pick.h"
#include "model/part_line_selection.h"
#include "model/part_ops.h"
#include "model/picking.h"
#include "model/screen_polygons.h"
#include "model/store.h"

namespace {

void draw_elem(int e) { DRAWELEMDB(e); }

// Area selections: the element with the polygon mode switched for
// outlines.
void draw_elem_outline(int e) { DRAWELEMPM(e); }

void draw_elem_part_colour(int e) {
  const int part = ELPART(ELCODE[e]);
  if (part >= 1) SETPARTCOLOR(part);
  DRAWELEMDB(e);
}

// A surface in the colour of its part's colour entry.
void draw_surf(int s, int mode, int part) {
  const int automatic = 0;
  const int colour = part >= 1 ? part : 1;
  int n = s;
  DRAWSURF(n, automatic, automatic, colour, mode);
}

void depth_test(int on) { set_depth_test(on); }

int solid_faces() {
  int status = 0;
  const int mode = 2;
  SOLFACELIST(status, mode);
  return status;
}

int pick_elem(float x, float y, int highlight) { return PICKELEM(NODXYZ, ELEMREC, x, y, highlight); }

int pick_surf(float x, float y) {
  int s = 0;
  const int flag = 1;
  PICKSURF(s, x, y, flag);
  return s;
}

int screen_box(float& xa, float& xb, float& ya, float& yb) {
  int status = -1;
  PICKWINDOW(xa, xb, ya, yb, status);
  return status;
}

int polygon() {
  int mode = 1;
  PICKPOLYGON(mode);
  return mode;
}

int in_polygon(int node) {
  int result = -1;
  INPOLYGON(NODXYZ, node, result);
  return result;
}

int select_lines(int* list) {
  int count = 0;
  SELLINESDB(count, list);
  return count;
}

int select_surfs(int* list, int option) {
  int count = 0;
  SELECTSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, list, option);
  return count;
}

}  // namespace

void install_edit_view_services() {
  EDITVIEW.draw_elem = draw_elem;
  EDITVIEW.draw_elem_outline = draw_elem_outline;
  EDITVIEW.draw_elem_part_colour = draw_elem_part_colour;
  EDITVIEW.draw_surf = draw_surf;
  EDITVIEW.set_depth_test = depth_test;
  EDITVIEW.solid_face_pass = solid_faces;
  EDITVIEW.zoom_pick_window = ZOOMPICKWIN;
  EDITVIEW.pick_elem = pick_elem;
  EDITVIEW.elem_at_view_point = find_nearest_elem;
  EDITVIEW.pick_surf = pick_surf;
  EDITVIEW.ask_screen_box = screen_box;
  EDITVIEW.pick_polygon = polygon;
  EDITVIEW.in_polygon = in_polygon;
  EDITVIEW.select_lines = select_lines;
  EDITVIEW.select_surfs = select_surfs;
  EDITVIEW.elem_type_filtered = elem_type_filtered;
  install_view_gesture_services();
}
