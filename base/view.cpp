#include "base/view.h"

int VIEWBTNDOWN = 0;
int VIEWBTN1 = 0, VIEWBTN2 = 0, VIEWBTN3 = 0;
int VIEWLPRESS = 0;
float VIEWCURXY[2] = {0, 0};
int PICKALT = 0;
int FADEBG = 0;

namespace {

void default_redraw_view_and_flush() {}
void default_view_swap_buffers() {}
void default_make_view_current() {}
void default_set_flush_hold(const int&) {}
void default_flush_display() {}
void default_check_events() {}
void default_redraw_frame() {}
void default_sync_view_toggles() {}
void default_get_view_cursor_pos(int& x, int& y) { x = y = 0; }
void default_get_view_rect(int& x, int& y, int& w, int& h) { x = y = w = h = 0; }
void default_view_to_screen(const float* view_point, float* screen_point) {
  screen_point[0] = screen_point[1] = 0;
}
int default_is_in_view(int x, int y) { return -1; }
void default_show_current_part() {}
void default_set_main_title(const char*) {}
void default_init_frame_state() {}
int default_exploded_view_active() { return 0; }
void default_exploded_part_offset(int, float&, float&, float&) {}
int* default_capture_view_pixels(int& w, int& h) {
  w = h = 0;
  return nullptr;
}
int default_view_bits_per_pixel() { return 24; }

constexpr ViewService DEFAULTS = {
    default_redraw_view_and_flush, default_view_swap_buffers, default_make_view_current,
    default_set_flush_hold,        default_flush_display,     default_check_events,
    default_redraw_frame,          default_sync_view_toggles, default_get_view_cursor_pos,
    default_get_view_rect,         default_view_to_screen,    default_is_in_view,
    default_show_current_part,     default_set_main_title,    default_init_frame_state,
    default_exploded_view_active,  default_exploded_part_offset,
    default_capture_view_pixels,   default_view_bits_per_pixel,
};

}  // namespace

ViewService VIEWSVC = DEFAULTS;

void reset_view_service() { VIEWSVC = DEFAULTS; }

void redraw_view_and_flush() { VIEWSVC.redraw_view_and_flush(); }
void view_swap_buffers() { VIEWSVC.view_swap_buffers(); }
void make_view_current() { VIEWSVC.make_view_current(); }
void set_flush_hold(const int& flag) { VIEWSVC.set_flush_hold(flag); }
void flush_display() { VIEWSVC.flush_display(); }
void check_events() { VIEWSVC.check_events(); }
void redraw_frame() { VIEWSVC.redraw_frame(); }
void sync_view_toggles() { VIEWSVC.sync_view_toggles(); }
void get_view_cursor_pos(int& x, int& y) { VIEWSVC.get_view_cursor_pos(x, y); }
void get_view_rect(int& x, int& y, int& w, int& h) { VIEWSVC.get_view_rect(x, y, w, h); }
void view_to_screen(const float* view_point, float* screen_point) {
  VIEWSVC.view_to_screen(view_point, screen_point);
}
int is_in_view(int x, int y) { return VIEWSVC.is_in_view(x, y); }
void show_current_part() { VIEWSVC.show_current_part(); }
void set_main_title(const char* path) { VIEWSVC.set_main_title(path); }
void init_frame_state() { VIEWSVC.init_frame_state(); }
int exploded_view_active() { return VIEWSVC.exploded_view_active(); }
int* capture_view_pixels(int& width, int& height) {
  return VIEWSVC.capture_view_pixels(width, height);
}
int view_bits_per_pixel() { return VIEWSVC.view_bits_per_pixel(); }
void exploded_part_offset(int part, float& dx, float& dy, float& dz) {
  VIEWSVC.exploded_part_offset(part, dx, dy, dz);
}
