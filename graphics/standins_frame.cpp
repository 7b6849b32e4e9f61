// Replaceable definitions of graphics services that the model file manager,
// the view commands and the fringe display call (see the header). They keep
// the drawing state words they are asked to set and draw nothing.
#include "graphics/standins_frame.h"

#include "graphics/graphics.h"

#define KV_WEAK [[gnu::weak]]

KV_WEAK void set_depth_test(const int&) {}
KV_WEAK void set_blending(const int&) {}
KV_WEAK void lighting_off() {}
KV_WEAK void set_light_direction(const int&) {}
KV_WEAK void set_line_width(const float&) {}
KV_WEAK void delete_check_struct() {}
KV_WEAK void create_check_struct() {}
KV_WEAK void delete_annotation_list() {}
KV_WEAK void create_annotation_struct() {}
KV_WEAK void reset_check_marks() {}
KV_WEAK void reset_annotations() {}
KV_WEAK void open_highlight() {}
KV_WEAK void reset_highlight() {}
KV_WEAK void rotate_about_screen_axis(const int&) {}
KV_WEAK void rotate_about_model_axis(const int&) {}
KV_WEAK void free_rotation() {}
KV_WEAK void cursor_zoom() {}
KV_WEAK void pan_view() {}
KV_WEAK void reset_pick_state_f() {}
KV_WEAK void empty_scene_struct() {}
KV_WEAK void open_scene_struct() {}
KV_WEAK void execute_struct(const int&) {}
KV_WEAK void SOLFACELIST(int& status, const int&) { status = 0; }
KV_WEAK void DRAWSOLID(const int*, const float (*)[3], const int&, const int&) {}
KV_WEAK void DRAWELEM(const float (*)[3], const int (*)[10], const unsigned char (*)[7], const int&) {}
KV_WEAK void set_edge_colour(const int&) {}
KV_WEAK void fill_polygon(const int&, const float*) {}
KV_WEAK void draw_flagged_edges(const int&, const float*, const int*) {}
KV_WEAK void polygon_outline(const int&, const float*) {}
KV_WEAK void line_to(const float&, const float&, const float&) {}
KV_WEAK void MOVEPEN(const float&, const float&, const float&) {}
KV_WEAK void DRAWSYMBOL(const float*, const char&, const int&) {}

KV_WEAK void view_to_pixel(const float& x, const float& y, float& px, float& py) {
  const float w = VIEWWIN[1] - VIEWWIN[0], h = VIEWWIN[3] - VIEWWIN[2];
  px = w != 0.0f ? (x - VIEWWIN[0]) / w * float(WINPIXW[0]) : 0.0f;
  py = h != 0.0f ? (y - VIEWWIN[2]) / h * float(WINPIXW[1]) : 0.0f;
}
