// A small FLTK OpenGL window whose context the display benchmarks draw
// into (its own draw does nothing).
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>

#include <FL/gl.h>

#include "graphics/graphics.h"
#include "graphics/scene.h"
#include "graphics/structures.h"

namespace bench {

class GlView : public Fl_Gl_Window {
 public:
  GlView(int w, int h, const char* title) : Fl_Gl_Window(0, 0, w, h, title) {
    mode(FL_RGB | FL_DOUBLE | FL_DEPTH);
  }
  void draw() override {}
};

// Shows the view (made once) and makes its context current; false when
// there is no OpenGL context.
inline bool open_gl_view(GlView*& view, int w, int h, const char* title) {
  if (!view) {
    view = new GlView(w, h, title);
    view->show();
    for (int k = 0; k < 50 && !view->shown(); ++k) Fl::wait(0.05);
    Fl::flush();
  }
  view->make_current();
  gfx_check_gl_context();
  return gfx_gl_ready();
}

// The whole scene drawn into the view, waited for.
inline void repaint(GlView* view) {
  view->make_current();
  gfx_check_gl_context();
  draw_gl_scene();
  glFinish();
}

}  // namespace bench
