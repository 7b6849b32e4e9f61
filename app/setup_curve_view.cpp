// The FLTK drawing widget of the curve editor's canvas: hands its events to
// the canvas (handle_curve_view) and draws it with draw_curve_view.
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include "app/setup_windows.h"
#include "autosetup/curves/curve_canvas.h"
#include "base/setup_windows.h"

namespace {

Fl_Color toolkit_color(int c) {
  switch (c) {
    case CV_WHITE:
      return FL_WHITE;
    case CV_RED:
      return FL_RED;
    case CV_BLUE:
      return FL_BLUE;
    case CV_GRAY:
      return FL_GRAY;
    case CV_DARK_YELLOW:
      return FL_DARK_YELLOW;
    default:
      return FL_BLACK;
  }
}

void p_color(void*, int c) { fl_color(toolkit_color(c)); }
void p_style(void*, int dashed) { fl_line_style(dashed ? FL_DASH : FL_SOLID, 1); }
void p_line(void*, int x0, int y0, int x1, int y1) { fl_line(x0, y0, x1, y1); }
void p_begin(void*) { fl_begin_line(); }
void p_vertex(void*, int x, int y) { fl_vertex(x, y); }
void p_end(void*) { fl_end_line(); }
void p_rect(void*, int x, int y, int w, int h) { fl_rect(x, y, w, h); }
void p_rectf(void*, int x, int y, int w, int h) { fl_rectf(x, y, w, h); }
void p_circle(void*, int x, int y, int r) { fl_arc(x - r, y - r, 2 * r + 1, 2 * r + 1, 0, 360); }
void p_text(void*, const char* t, int x, int y) { fl_draw(t, x, y); }
int p_width(void*, const char* t) { return int(fl_width(t)); }
// The Greek title letters, from the symbol font on a grey square.
void p_picture(void*, int which, int x, int y) {
  int size = which == CV_PICTURE_SIGMA ? 16 : 17;
  fl_color(FL_GRAY);
  fl_rectf(x, y, size, size);
  fl_color(FL_BLACK);
  fl_font(FL_SYMBOL, 14);
  fl_draw(which == CV_PICTURE_SIGMA ? "s" : "e", x + 3, y + size - 4);
  fl_font(FL_HELVETICA, 11);
}

class CurveView : public Fl_Widget {
 public:
  CurveView(int x, int y, int w, int h, CgCrvDrw* canvas) : Fl_Widget(x, y, w, h), canvas_(canvas) {}

  void draw() override {
    fl_push_clip(x(), y(), w(), h());
    fl_font(FL_HELVETICA, 11);
    CurvePainter p{nullptr, p_color, p_style, p_line,  p_begin, p_vertex,  p_end,     p_rect,
                   p_rectf, p_circle, p_text, p_width, p_picture, fl_height()};
    canvas_->view.x = x();
    canvas_->view.y = y();
    canvas_->view.w = w();
    canvas_->view.h = h();
    draw_curve_view(*canvas_, p);
    fl_line_style(FL_SOLID);
    fl_pop_clip();
  }

  int handle(int event) override {
    CurveEvent e;
    switch (event) {
      case FL_PUSH:
        e.type = CV_PUSH;
        break;
      case FL_RELEASE:
        e.type = CV_RELEASE;
        break;
      case FL_ENTER:
        e.type = CV_ENTER;
        break;
      case FL_MOVE:
        e.type = CV_MOVE;
        break;
      case FL_DRAG:
        e.type = CV_DRAG;
        break;
      case FL_SHORTCUT:
        e.type = CV_SHORTCUT;
        break;
      case FL_MOUSEWHEEL:
        e.type = CV_WHEEL;
        Fl::focus(this);
        break;
      case FL_LEAVE:
        e.type = CV_LEAVE;
        break;
      default:
        return Fl_Widget::handle(event);
    }
    Fl_Window* top = window() ? window()->top_window() : nullptr;
    e.px = Fl::event_x_root() - (top ? top->x_root() : 0);
    e.py = Fl::event_y_root() - (top ? top->y_root() : 0);
    e.button = Fl::event_button();
    int state = Fl::event_state();
    e.buttons = ((state & FL_BUTTON1) ? 1 : 0) | ((state & FL_BUTTON2) ? 2 : 0) | ((state & FL_BUTTON3) ? 4 : 0);
    e.ctrl = (state & FL_CTRL) ? 1 : 0;
    e.double_click = event == FL_PUSH && Fl::event_clicks() == 1;
    e.wheel = Fl::event_dy();
    handle_curve_view(*canvas_, e);
    if (e.reset_clicks) Fl::event_clicks(0);
    if (e.cursor >= 0 && window()) {
      static const Fl_Cursor cursors[] = {FL_CURSOR_DEFAULT, FL_CURSOR_NONE, FL_CURSOR_MOVE, FL_CURSOR_CROSS};
      window()->cursor(cursors[e.cursor]);
    }
    redraw();
    int base = Fl_Widget::handle(event);
    // Pushes and moves belong to the canvas so that drags and releases follow.
    if (event == FL_PUSH || event == FL_ENTER || event == FL_MOVE || event == FL_DRAG || event == FL_RELEASE)
      return 1;
    return base;
  }

 private:
  CgCrvDrw* canvas_;
};

void* create_curve_view(int x, int y, int w, int h, void* canvas) {
  return new CurveView(x, y, w, h, static_cast<CgCrvDrw*>(canvas));
}

void message_box(const char* text) { fl_message("%s", text); }

}  // namespace

void install_curve_view_service() {
  SETUPWNDSVC.create_curve_view = create_curve_view;
  SETUPWNDSVC.message_box = message_box;
}
