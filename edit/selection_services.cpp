#include "edit/selection_services.h"

#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "model/lines.h"

namespace {

void no_int(int) {}
void no_elem(int) {}
void part_colour(int n) {
  if (n >= 1) SETPARTCOLOR(n);
}
void model_polyline(const float (*points)[3], int first, int last) {
  DRAWPOLYLINE(points, first, last);
}
void no_surf(int, int, int) {}
void nothing() {}
int no_face_pass() { return 0; }
int no_pick(float, float, int) { return 0; }
int no_point_pick(float, float) { return 0; }
int no_box(float&, float&, float&, float&) { return -1; }
int no_polygon() { return -1; }
int not_inside(int) { return -1; }
int no_list(int*) { return 0; }
int no_surf_list(int*, int) { return 0; }
int not_filtered(int) { return 0; }
int no_event(ViewGestureEvent&) { return -1; }
void no_warp(int, int) {}
void no_segment(int, int, int, int) {}

// The view window spread over the pixels of the graphics view, y counted
// from the top.
void window_pixel_to_view(float px, float py, float& vx, float& vy) {
  float w = WINPIXW[0] > 0 ? float(WINPIXW[0]) : 1.0f;
  float h = WINPIXW[1] > 0 ? float(WINPIXW[1]) : 1.0f;
  vx = VIEWWIN[0] + px / w * (VIEWWIN[1] - VIEWWIN[0]);
  vy = VIEWWIN[3] - py / h * (VIEWWIN[3] - VIEWWIN[2]);
}

const EditViewServices kDefaults = {
    part_colour, no_elem, no_elem, no_elem, model_polyline, no_surf, no_int, no_face_pass, nothing,
    no_pick, no_point_pick, no_point_pick, no_box, no_polygon, not_inside, no_list,
    no_surf_list, not_filtered,
    no_event, window_pixel_to_view, no_warp, nothing, no_segment, nothing, nothing,
};

void finish_list_redraw() {
  EDITVIEW.set_part_colour(GATTR[GATTR_SCRATCH]);
  redraw_graphics();
  IDRAW = -1;
}

// The point range of line l when it has two points or more.
bool line_range(int l, int& first, int& last) {
  if (l < 1 || l > NLINE || get_line_pt_range(l, first, last) != 0) return false;
  return first >= 1 && last <= NLPT && last - first >= 1;
}

}  // namespace

EditViewServices EDITVIEW = kDefaults;

void reset_edit_view_services() { EDITVIEW = kDefaults; }

std::vector<std::string> edit_view_slots_at_default() {
  std::vector<std::string> left;
  auto check = [&](bool same, const char* name) {
    if (same) left.emplace_back(name);
  };
#define KV_SLOT(name) check(EDITVIEW.name == kDefaults.name, #name)
  KV_SLOT(draw_elem);
  KV_SLOT(draw_elem_outline);
  KV_SLOT(draw_elem_part_colour);
  KV_SLOT(draw_surf);
  KV_SLOT(set_depth_test);
  KV_SLOT(solid_face_pass);
  KV_SLOT(zoom_pick_window);
  KV_SLOT(pick_elem);
  KV_SLOT(elem_at_view_point);
  KV_SLOT(pick_surf);
  KV_SLOT(ask_screen_box);
  KV_SLOT(pick_polygon);
  KV_SLOT(in_polygon);
  KV_SLOT(select_lines);
  KV_SLOT(select_surfs);
  KV_SLOT(elem_type_filtered);
  KV_SLOT(next_view_event);
  KV_SLOT(warp_cursor);
  KV_SLOT(begin_invert_drawing);
  KV_SLOT(invert_segment);
  KV_SLOT(end_invert_drawing);
  KV_SLOT(reset_pick_wait);
#undef KV_SLOT
  return left;
}

void LISTREMOVE(int* list, int& count, const int* source, const int& first, const int& last) {
  if (count <= 0 || !list || !source) return;
  for (int k = first; k <= last; ++k) {
    int v = source[k - 1];
    for (int i = 0; i < count; ++i) {
      if (list[i] == v && v != 0) {
        list[i] = 0;
        break;
      }
    }
  }
  int kept = 0;
  for (int i = 0; i < count; ++i)
    if (list[i] != 0) list[kept++] = list[i];
  count = kept;
}

void remove_from_list(int* list, int& count, const int* source, const int& first,
                      const int& last) {
  LISTREMOVE(list, count, source, first, last);
}

void ZOOMWINDOW() {
  EDITVIEW.zoom_pick_window();
  redraw_graphics();
}

void DRAWLNPCOL(const int& count, const int* lines) {
  if (count <= 0 || !lines) return;
  IDRAW = 1;
  for (int i = 0; i < count; ++i) {
    int l = lines[i], first = 0, last = 0;
    if (!line_range(l, first, last)) continue;
    EDITVIEW.set_part_colour(IMOD1000(LINEPK[l]));
    EDITVIEW.draw_polyline(LINEXYZ + 1, first, last);
  }
  finish_list_redraw();
}

void DRAWLNACOL(const int& count, const int* lines) {
  if (count <= 0 || !lines) return;
  IDRAW = 1;
  for (int i = 0; i < count; ++i) {
    int first = 0, last = 0;
    if (!line_range(lines[i], first, last)) continue;
    EDITVIEW.set_part_colour(GATTR[GATTR_SCRATCH]);
    EDITVIEW.draw_polyline(LINEXYZ + 1, first, last);
  }
  finish_list_redraw();
}

void DRAWELPCOL(const int& count, const int* elems) {
  if (count <= 0 || !elems) return;
  IDRAW = 1;
  for (int i = 0; i < count; ++i) {
    int e = elems[i];
    if (e < 1 || e > NELEM) continue;
    EDITVIEW.set_part_colour(ELPART(ELCODE[e]));
    EDITVIEW.draw_elem(e);
  }
  finish_list_redraw();
}

void DRAWSFPCOL(const int& count, const int* surfs) {
  if (count <= 0 || !surfs) return;
  IDRAW = 1;
  for (int i = 0; i < count; ++i) {
    int s = surfs[i];
    if (s < 1 || s > NSURF) continue;
    EDITVIEW.draw_surf(s, 2, SURFREC[s][1]);
  }
  finish_list_redraw();
}

void unhighlight_lines(const int& count, const int* lines) { DRAWLNPCOL(count, lines); }
void unhighlight_elems(const int& count, const int* elems) { DRAWELPCOL(count, elems); }
void unhighlight_surfs(const int& count, const int* surfs) { DRAWSFPCOL(count, surfs); }
