// Headless defaults of the auto-setup window service.
#include "base/setup_windows.h"

namespace {

void* no_widget(int, int, int, int) { return nullptr; }
void* no_template(const char*, int, int, SetupControlSink, void*, char*, int) { return nullptr; }
void nothing(void*) {}
void no_callback(void*, SetupWidgetCallback, void*) {}
void no_show(void*, int) {}
int no_value(void*) { return 0; }
void no_wait() {}
void no_label(void*, const char*) {}
const char* no_text(void*) { return ""; }
void no_add(void*, const char*, long) {}
long no_code(void*, int* found) {
  if (found) *found = 0;
  return 0;
}
void no_geometry(void*, int* xywh) { xywh[0] = xywh[1] = xywh[2] = xywh[3] = 0; }
void no_resize(void*, int, int, int, int) {}
void* no_scroll(void*, int, int, int, int) { return nullptr; }
void* no_cell(int, int, int, int, int) { return nullptr; }
void no_child(void*, void*) {}
void no_event(int* x, int* y) { *x = *y = 0; }
void* no_curve_view(int, int, int, int, void*) { return nullptr; }
void no_message(const char*) {}
int no_question(const char*, const char*, int buttons, int) {
  if (buttons == 1) return 1;
  return (buttons & 2) ? 2 : 8;
}
void no_colors(void*, long, long) {}
void* no_tabs(void*, int, int, int, int) { return nullptr; }
int no_page(void*, void*, int, int) { return -1; }
void no_range(void*, int, int, void*) {}
void* no_image(void*, int) { return nullptr; }
void no_remove(void*, const char*) {}
void no_origin(int* x, int* y) { *x = 0, *y = 108; }

const SetupWindowService DEFAULTS = {no_widget, no_widget, no_template, nothing,  no_callback, nothing,
                                     no_show,   no_value,  no_show,     no_wait,  no_label,    no_value,
                                     no_show,   no_text,   no_label,    no_add,   no_value,    no_code,
                                     no_geometry, no_resize, nothing,     no_scroll, no_cell,  no_child,
                                     no_child,  no_value,  no_event, no_curve_view, no_message,
                                     no_question, no_show, no_value, no_show, no_colors, no_label, no_tabs,
                                     no_page, no_template, no_range, no_image, nothing, nothing, no_remove,
                                     no_origin, no_value};

}  // namespace

SetupWindowService SETUPWNDSVC = DEFAULTS;

void reset_setup_window_service() { SETUPWNDSVC = DEFAULTS; }
