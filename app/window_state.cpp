#include "app/window_state.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_ask.H>
#include <FL/gl.h>
#include <FL/x.H>
#include <GL/glu.h>

#include <utility>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/frame_services.h"
#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/messages.h"
#include "app/startup.h"
#include "app/view_flush.h"
#include "app/defaults.h"
#include "app/screen_menus.h"
#include "graphics/graphics.h"
#include "graphics/structures.h"

Fl_Widget* BUSYLAMP = nullptr;

namespace {
char g_title[2048];
int g_lamp_enabled = 1;
int g_cursor_kind = 1;  // the number last given to a cursor setter

// The toolkit cursor shown for a requested kind, and the kind remembered.
int view_cursor_for(int kind, int& remembered) {
  switch (kind) {
    case 2: case 66: remembered = 2; return 66;
    case 3: case 26: remembered = 3; return 80;
    case 4: case 78: remembered = 4; return 78;
    case 5: case 27: remembered = 5; return 27;
    default: remembered = 1; return 0;
  }
}

void show_view_cursor(int toolkit_cursor) {
  if (!graphics_view) return;
  graphics_view->cursor_kind = toolkit_cursor;
  Fl_Window* win = graphics_view->window() ? graphics_view->window() : graphics_view;
  if (toolkit_cursor != 80) win->cursor(Fl_Cursor(toolkit_cursor), FL_BLACK, FL_WHITE);
}
}  // namespace

const char* main_title() {
  if (!g_title[0]) std::snprintf(g_title, sizeof g_title, "%s", version_string());
  return g_title;
}

void frame::set_main_title(const char* path) {
  if (!path) path = "";
  const char* slash = std::strrchr(path, '/');
  const char* name = slash ? slash + 1 : path;
  std::snprintf(DBNAME, sizeof DBNAME, "%s", name);
  // The full path as the system knows it; when the file does not exist
  // yet, its folder is resolved and the name appended.
  std::string shown;
  char resolved[PATH_MAX];
  if (realpath(path, resolved)) {
    shown = resolved;
  } else {
    std::string folder = slash ? std::string(path, slash - path) : std::string(".");
    if (folder.empty()) folder = "/";
    if (realpath(folder.c_str(), resolved)) {
      shown = resolved;
      if (shown.back() != '/') shown += '/';
      shown += name;
    } else {
      shown = path;
    }
  }
  std::snprintf(g_title, sizeof g_title, "%s - %s", version_string(), shown.c_str());
  if (MAINWIN) MAINWIN->label(g_title);
}

const char* db_base_name() { return DBNAME; }

void frame::set_busy_lamp() {
  if (!g_lamp_enabled) return;
  set_busy_flag(1);
  if (!BUSYLAMP) return;
  BUSYLAMP->color(88);
  BUSYLAMP->redraw();
  flush_unless_held();
}

void frame::set_ready_lamp() {
  if (!g_lamp_enabled) return;
  set_busy_flag(0);
  if (!BUSYLAMP) return;
  BUSYLAMP->color(63);
  BUSYLAMP->redraw();
  flush_unless_held();
}

int is_busy() { return !BUSYLAMP || BUSYLAMP->color() == 88; }

void set_lamp_enabled(int flag) { g_lamp_enabled = flag; }

GraphicsView* set_view_cursor(int kind) {
  show_view_cursor(view_cursor_for(kind, g_cursor_kind));
  return graphics_view;
}

int frame::set_view_cursor_f(const int& kind) {
  int ignored;
  show_view_cursor(view_cursor_for(kind, ignored));
  g_cursor_kind = kind;
  return g_cursor_kind;
}

void frame::swap_view_cursor(int& kind) {
  int ignored;
  show_view_cursor(view_cursor_for(kind, ignored));
  int previous = g_cursor_kind;
  g_cursor_kind = kind;
  kind = previous;
}

void frame::set_main_cursor(int flag) {
  if (!MAINWIN) return;
  if (flag == 1) {
    MAINWIN->cursor(FL_CURSOR_ARROW, FL_BLACK, FL_WHITE);
    int ignored;
    show_view_cursor(view_cursor_for(g_cursor_kind, ignored));
  } else if (flag == 0) {
    MAINWIN->cursor(FL_CURSOR_WAIT, FL_BLACK, FL_WHITE);
  }
}

void frame::get_view_cursor_pos(int& x, int& y) {
  int mx = 0, my = 0;
  Fl::get_mouse(mx, my);
  x = mx;
  y = my;
  if (MAINWIN) {
    x -= MAINWIN->x();
    y -= MAINWIN->y();
  }
  if (graphics_view) {
    x -= graphics_view->x();
    y -= graphics_view->y();
  }
}

void frame::redraw_view_and_flush() {
  if (graphics_view) graphics_view->redraw();
  Fl::flush();
}

void frame::make_view_current() {
  if (graphics_view && graphics_view->shown()) graphics_view->make_current();
}

void frame::view_swap_buffers() {
  if (graphics_view && graphics_view->shown()) graphics_view->swap_buffers();
}

void frame::view_to_screen(const float* view_point, float* screen_point) {
  float ox = 0, oy = 0;
  if (graphics_view) {
    ox += float(graphics_view->x());
    oy += float(graphics_view->y());
  }
  if (MAINWIN) {
    ox += float(MAINWIN->x());
    oy += float(MAINWIN->y());
  }
  screen_point[0] = view_point[0] + ox;
  screen_point[1] = view_point[1] + oy;
}

void frame::get_view_rect(int& x, int& y, int& w, int& h) {
  if (!graphics_view) {
    x = y = w = h = 0;
    return;
  }
  x = graphics_view->x();
  y = graphics_view->y();
  w = graphics_view->w();
  h = graphics_view->h();
}

void beep_if_bell_on() {
  int state = -1;
  char value[81] = "";
  get_default_str("turn bell on", 12, state, value);
  if (state != -1 && std::strcmp(value, "yes") != 0) return;
  // Without an open display there is nobody to hear it, and the toolkit
  // would try to open one.
  if (MSGOUT && fl_display) fl_beep();
}

// ---- Capture of the view's pixels ----------------------------------------

namespace {
ViewRaster g_capture = {0, 0, 0, 0, 3, 24, nullptr};
}

unsigned char* read_view_pixels(int& w, int& h) {
  w = h = 0;
  if (!graphics_view || !graphics_view->shown()) return nullptr;
  graphics_view->make_current();
  gfx_check_gl_context();
  GLint vp[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, vp);
  w = vp[2] - vp[0];
  h = vp[3] - vp[1];
  if (w <= 0 || h <= 0) return nullptr;
  // Draw the picture afresh and read it before it is shown: the same
  // pixels the front buffer gets, without depending on the window system
  // keeping the front buffer.
  graphics_view->draw();
  glFinish();
  auto* rgb = static_cast<unsigned char*>(std::malloc(size_t(w) * size_t(h) * 3));
  if (!rgb) return nullptr;
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  GLenum err = glGetError();
  if (err != GL_NO_ERROR)
    std::printf("after readpixel %s %d\n", reinterpret_cast<const char*>(gluErrorString(err)), int(err));
  for (size_t i = 0; i < size_t(w) * size_t(h); ++i) std::swap(rgb[3 * i], rgb[3 * i + 2]);
  return rgb;
}

unsigned char* read_view_pixels_fwd(int& w, int& h) { return read_view_pixels(w, h); }

int* read_view_pixels_rgb(int* w, int* h) {
  if (!w || !h) return nullptr;
  int pw = 0, ph = 0;
  unsigned char* bgr = read_view_pixels(pw, ph);
  if (!bgr) return nullptr;
  auto* out = static_cast<int*>(std::malloc(size_t(pw) * size_t(ph) * sizeof(int)));
  if (!out) {
    std::free(bgr);
    return nullptr;
  }
  for (size_t i = 0; i < size_t(pw) * size_t(ph); ++i)
    out[i] = bgr[3 * i + 2] + bgr[3 * i + 1] * 256 + bgr[3 * i] * 65536;
  std::free(bgr);
  *w = pw;
  *h = ph;
  return out;
}

int* frame::capture_view_pixels(int& width, int& height) {
  width = height = 0;
  return read_view_pixels_rgb(&width, &height);
}

int frame::view_bits_per_pixel() {
  if (!fl_display) return 24;
  return DefaultDepth(fl_display, fl_screen);
}

int describe_view_raster(ViewRaster* record) {
  if (!record) return 0;
  static ViewColourDesc colours = {24, 3, 256};
  if (graphics_view && graphics_view->shown()) graphics_view->make_current();
  gfx_check_gl_context();
  record->x = graphics_view ? graphics_view->x() : 0;
  record->y = graphics_view ? graphics_view->y() : 0;
  record->width = graphics_view ? graphics_view->w() : 0;
  record->height = graphics_view ? graphics_view->h() : 0;
  record->components = 3;
  record->bits_per_pixel = 24;
  record->colours = &colours;
  return 1;
}

ViewPixelFormat* open_view_raster(const ViewRaster& request) {
  g_capture.x = 0;
  g_capture.y = 0;
  g_capture.width = request.width;
  g_capture.height = request.height;
  int sx, sy, sw, sh;
  Fl::screen_xywh(sx, sy, sw, sh);
  if (request.width >= sw || request.height >= sh || request.x < 0 || request.y < 0)
    print_msg(100044, "");
  return new ViewPixelFormat{0xffu, 0xff00u, 0xff0000u};
}

// The captured pixel at column x and row y counted from the top; 0 outside
// the raster.
int view_raster_pixel(const ViewRaster& raster, const int* pixels, int x, int y) {
  if (!pixels || x < 0 || y < 0 || x >= raster.width || y >= raster.height) return 0;
  return pixels[size_t(raster.width) * size_t(raster.height - y - 1) + size_t(x)];
}

void close_view_raster(ViewPixelFormat* format) { delete format; }

void copy_palette_entries(unsigned char* table, int n) {
  for (int i = 0; i < n; ++i) std::memcpy(table + 12 * i + 4, table + 12 * i, 3);
}
