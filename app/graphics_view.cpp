// The OpenGL view: first-draw initialisation, redraw modes, the mouse state
// for the picking code, Ctrl-drag dynamic viewing, and the global key
// handler.
#include "app/graphics_view.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>
#include <FL/gl.h>
#include <GL/glu.h>

#include <cstring>

#include "analysis/tool_setup.h"
#include "app/graphics_view_widget.h"
#include "app/help.h"
#include "app/main_window.h"
#include "app/view_motion.h"
#include "app/menu.h"
#include "app/startup.h"
#include "app/window_state.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "model/dbfile.h"
#include "model/store.h"

int VIEWMOUSEEVT = 0;
int TRACKPOS = 0;
float VIEWCURXYB[2] = {0, 0};
int DYNVIEWMODE = 0;
int VIEWMOVED = 0;
int MOUSE3DBUSY = 0;
int VIEWPLACE = 0;
int STATUSLINEBUILT = 0;
int FIRSTDRAWDONE = 0;

namespace {

// The system's own view cursor: a thin cross with a hollow centre, 32 x 32.
Fl_RGB_Image* make_own_cursor() {
  static unsigned char px[32 * 32 * 4];
  std::memset(px, 0, sizeof px);
  for (int i = 0; i < 32; ++i) {
    for (int pass = 0; pass < 2; ++pass) {
      int x = pass ? 15 : i, y = pass ? i : 15;
      if (i >= 12 && i <= 18) continue;
      unsigned char* p = px + 4 * (y * 32 + x);
      p[0] = p[1] = p[2] = 0;
      p[3] = 255;
    }
  }
  return new Fl_RGB_Image(px, 32, 32, 4);
}

// The view's position on the screen, for converting screen positions.
void view_origin(const Fl_Widget* view, int& x, int& y) {
  x = view->x();
  y = view->y();
  if (view->window()) {
    x += view->window()->x_root();
    y += view->window()->y_root();
  }
}

void record_cursor(const GraphicsView* view) {
  int vx, vy;
  view_origin(view, vx, vy);
  float x = float(Fl::event_x_root() - vx);
  float y = float(Fl::event_y_root() - vy);
  VIEWCURXY[0] = x;
  VIEWCURXY[1] = y;
  VIEWCURXYB[0] = x;
  VIEWCURXYB[1] = float(view->h()) - y;
}

}  // namespace

GraphicsView::GraphicsView(int x, int y, int w, int h, const char* label)
    : Fl_Gl_Window(x, y, w, h, label) {
  mode(FL_RGB | FL_DOUBLE | FL_DEPTH | FL_STENCIL | FL_ALPHA);
  VIEWPIX[0] = WINPIXW[0] = w;
  VIEWPIX[1] = WINPIXW[1] = h;
  VIEWPLACE = 2;
  own_cursor_ = make_own_cursor();
  end();
}

GraphicsView::~GraphicsView() { delete own_cursor_; }

void GraphicsView::show_cursor() {
  Fl_Window* win = window() ? window() : this;
  if (cursor_kind == 80 && own_cursor_) {
    win->cursor(own_cursor_, 15, 15);
  } else {
    win->cursor(Fl_Cursor(cursor_kind), FL_BLACK, FL_WHITE);
  }
}

void GraphicsView::draw() {
  if (in_draw_) return;
  in_draw_ = true;
  if (!valid()) {
    VIEWPIX[0] = WINPIXW[0] = pixel_w();
    VIEWPIX[1] = WINPIXW[1] = pixel_h();
    SUBVIEWS[0].w = WINPIXW[0];
    SUBVIEWS[0].h = WINPIXW[1];
    SUBVIEWS[0].aspect = WINPIXW[0] > 0 ? float(WINPIXW[1]) / float(WINPIXW[0]) : 1.0f;
    VIEWPLACE = 2;
    glViewport(0, 0, pixel_w(), pixel_h());
    valid(1);
    build_view_matrices();
    if (!FIRSTDRAWDONE) {
      FIRSTDRAWDONE = 1;
      WINASPECT = SUBVIEWS[0].aspect;
      init_model_workspace();
      if (BACKUPMIN > 0) Fl::add_timeout(BACKUPMIN * 60.0, auto_backup_timer);
      VIEWPXW = float(w());
      VIEWPXH = float(h());
      redraw_mode = 1;
    }
  }
  switch (redraw_mode) {
    case 1: {
      int saved = DRAWDEFER;
      DRAWDEFER = 1;
      CALLREDRAW();
      DRAWDEFER = saved;
      draw_gl_scene();
      redraw_mode = 0;
      break;
    }
    case 3:
      glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
      glDisable(GL_LIGHTING);
      glColor3b(68, 55, 12);
      break;
    default:
      draw_gl_scene();
      break;
  }
  in_draw_ = false;
}

int GraphicsView::handle(int event) {
  show_cursor();
  switch (event) {
    case FL_PUSH: {
      VIEWMOUSEEVT = 1;
      VIEWBTNDOWN = 1;
      int button = Fl::event_button();
      VIEWBTN1 = button == FL_LEFT_MOUSE;
      VIEWBTN2 = button == FL_MIDDLE_MOUSE;
      VIEWBTN3 = button == FL_RIGHT_MOUSE;
      if (button == FL_LEFT_MOUSE) {
        VIEWLPRESS = 1;
        record_cursor(this);
      }
      if (Fl::event_state(FL_CTRL)) {
        if (Fl::event_state(FL_SHIFT))
          DYNVIEWMODE = 1;
        else if (Fl::event_state(FL_ALT))
          DYNVIEWMODE = 3;
        else
          DYNVIEWMODE = 0;
        OUTLINEMODE = DYNVIEWMODE;
        if (dynview == -1) start_dynamic_view();
        VIEWBTN1 = VIEWBTN2 = VIEWBTN3 = 0;
        DYNVIEWMODE = 0;
        OUTLINEMODE = 0;
        redraw_graphics();
      }
      return 1;
    }
    case FL_RELEASE:
      VIEWMOUSEEVT = 2;
      VIEWBTNDOWN = 0;
      VIEWBTN1 = VIEWBTN2 = VIEWBTN3 = 0;
      return 1;
    case FL_DRAG:
    case FL_MOVE:
      VIEWMOUSEEVT = event == FL_DRAG ? 3 : 0;
      if (TRACKPOS != 0) record_cursor(this);
      return 1;
    case FL_ENTER:
    case FL_LEAVE:
      // Taken so that the view keeps receiving moves.
      return 1;
    default:
      return Fl_Gl_Window::handle(event);
  }
}

void start_dynamic_view() {
  static bool running = false;
  if (running) return;
  running = true;
  int state = Fl::event_state();
  bool ran = true;
  if (state & FL_BUTTON1)
    dynamic_view_left();
  else if (state & FL_BUTTON2)
    dynamic_view_middle();
  else if (state & FL_BUTTON3)
    dynamic_view_right();
  else
    ran = false;
  if (ran) VIEWMOVED = 1;
  running = false;
}

void set_view_moved(int flag) { VIEWMOVED = flag; }
int view_moved() { return VIEWMOVED; }

void focus_view() {
  if (graphics_view) Fl::focus(graphics_view);
}
void focus_view2() { focus_view(); }

int main_event_handler(int event) {
  if (event == FL_SHORTCUT) {
    if (Fl::event_key() == FL_Escape) {
      close_help();
      return 1;
    }
    if (Fl::grab() || Fl::modal()) return 0;
    if (Fl::event_key() == FL_F + 1) {
      show_context_help();
      return 1;
    }
    return run_menu_shortcut();
  }
  if (!is_busy()) handle_3d_mouse_event();
  return 0;
}

// No 3-D mouse driver exists on this platform: MOUSE3D stays null and the
// handler does nothing.
void handle_3d_mouse_event() {
  if (!MOUSE3D) return;
}

void apply_3d_mouse_motion(const int* motion) {
  int code = 0;
  for (int k = 0; k < 3; ++k)
    if (motion[k] != 0) code += k;
  for (int k = 0; k < 3; ++k)
    if (motion[3 + k] != 0) code += 30 + 10 * k;
  MOUSE3DBUSY = 1;
  int open = 0, structure = 0;
  mouse3d_begin_step(open, structure);
  if (code >= 0 && code <= 3) {
    const float f = mouse3d_zoom_factor(motion[2], VIEWPIX[0] > 0 ? VIEWPIX[0] : 1);
    const float cx = (VIEWWIN[0] + VIEWWIN[1]) * 0.5f - float(motion[0]) * 0.1f;
    const float hw = (VIEWWIN[1] - VIEWWIN[0]) * 0.5f * f;
    const float cy = (VIEWWIN[2] + VIEWWIN[3]) * 0.5f - float(motion[1]) * 0.1f;
    const float hh = (VIEWWIN[3] - VIEWWIN[2]) * 0.5f * f;
    VIEWWIN[0] = cx - hw;
    VIEWWIN[1] = cx + hw;
    VIEWWIN[2] = cy - hh;
    VIEWWIN[3] = cy + hh;
  } else if (code == 30) {
    const int axis = 1;
    mouse3d_rotate_axis(axis, motion[3]);
  } else if (code == 40) {
    const int axis = 2;
    mouse3d_rotate_axis(axis, motion[4]);
  } else if (code == 50) {
    const int axis = 3, value = -motion[5];
    mouse3d_rotate_axis(axis, value);
  } else {
    mouse3d_motion(motion);
  }
  mouse3d_end_step(open, structure);
  MOUSE3DBUSY = 0;
}

namespace {
void status_item(int number, float x, const char* text, float x2, const char* text2) {
  glOpenStructure(number);
  set_white();
  glRasterPos2f(x, 0.0f);
  draw_bitmap_text(text);
  if (text2) {
    glRasterPos2f(x2, 0.0f);
    draw_bitmap_text(text2);
  }
  glCloseStructure();
  glPostStructure(1, number);
}
}  // namespace

void init_gl_state() {
  for (int list = 100; list <= 399; ++list) {
    glNewList(list, GL_COMPILE);
    glEndList();
  }
  build_bitmap_font();
  build_stroke_font();
  glMatrixMode(GL_MODELVIEW);
  reset_view_matrices();
  reset_view_matrices();
  glLoadMatrixf(VIEWMAT);
  glColor3f(0, 0, 0);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glDepthFunc(GL_LESS);
  gluLookAt(0, 0, 0, 0, 0, 1, 0, 1, 0);
  glNewList(1, GL_COMPILE);
  glLineStipple(1, 0x8888);
  glEndList();
  glNewList(2, GL_COMPILE);
  glLineStipple(1, 0x2222);
  glEndList();
  glNewList(3, GL_COMPILE);
  glLineStipple(1, 0x4C99);
  glEndList();
  glPostStructure(1, -999999);
  build_banner();
  char part[9] = "        ";
  if (CURPART > 0 && CURPART <= NPART) std::memcpy(part, PARTNAME[CURPART], 8);
  char iface[9] = "        ";
  status_item(-999971, 0.11f, "HiddenSurfaceRemoval=ON", 0, nullptr);
  status_item(-999970, 0.36f, "TransparencyMode=ON", 0, nullptr);
  status_item(-999964, 0.66f, "CURRENT INTERFACE: ", 0.80f, iface);
  status_item(-999987, 1.10f, "CURRENT PART:", 1.24f, part);
  STATUSLINEBUILT = 1;
  build_axis_triad();
  build_view_gauges();
  SCENEFLAG = 1;
}

// Native device-context pens become the toolkit's line style here.
void select_gdi_pen(void*, int width, void** saved) {
  fl_line_style(FL_SOLID, width);
  if (saved) *saved = nullptr;
}

void restore_gdi_pen(void*) { fl_line_style(0); }

unsigned pack_rgb(int r, int g, int b) {
  if (r == 0 && g == 0 && b == 0) return 56;
  return (unsigned(r & 255) << 24) | (unsigned(g & 255) << 16) | (unsigned(b & 255) << 8);
}

void request_view_redraw() {
  if (graphics_view) graphics_view->redraw();
}

void set_view_redraw_mode(int mode) {
  if (graphics_view) graphics_view->redraw_mode = mode;
}

int view_redraw_mode() { return graphics_view ? graphics_view->redraw_mode : -1; }
