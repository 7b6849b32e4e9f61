// The notice box and the fatal alert, both built in code.
#include "app/boxes.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int MSGBOX_INTERACTIVE = 0;

namespace {

bool test_mode() { return std::getenv("KESTROVA_TEST") != nullptr; }

// A text box whose label is drawn as plain text ("@" starts no symbol).
class PlainTextBox : public Fl_Box {
 public:
  PlainTextBox(int x, int y, int w, int h, const char* text) : Fl_Box(x, y, w, h), text_(text) {}
  void draw() override {
    draw_box();
    fl_font(labelfont(), labelsize());
    fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
    fl_draw(text_, x(), y(), w(), h(), align(), nullptr, 0);
  }

 private:
  const char* text_;
};

void set_done(Fl_Widget*, void* data) { *static_cast<int*>(data) = 1; }

}  // namespace

void msg_box_size(const char* text, int& width, int& lines) {
  lines = 1;
  int widest = 0;
  fl_font(FL_HELVETICA, 12);
  const char* line = text;
  for (const char* p = text;; ++p) {
    if (*p == '\n' || *p == 0) {
      widest = std::max(widest, static_cast<int>(fl_width(line, static_cast<int>(p - line)) + 0.5));
      if (*p == 0) break;
      ++lines;
      line = p + 1;
    }
  }
  width = std::max(widest + 20, 300);
}

void msg_box(const char* text) {
  if (!text || std::strlen(text) > 1024) return;
  if (test_mode() && !MSGBOX_INTERACTIVE) {
    std::fprintf(stderr, "KESTROVA Message: %s\n", text);
    return;
  }
  int w = 300, lines = 1;
  msg_box_size(text, w, lines);
  const int h = 24 * lines;

  int done = 0;
  auto* win = new Fl_Double_Window(300, 90, "KESTROVA Message");
  auto* label = new PlainTextBox(5, 10, w - 10, h, text);
  label->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
  label->labelsize(12);
  auto* line = new Fl_Box(-2, h + 10, w + 30, 2);
  line->box(FL_THIN_DOWN_BOX);
  line->labelsize(12);
  auto* ok = new Fl_Button(5, h + 17, w - 10, 24, "OK");
  ok->labelsize(12);
  ok->callback(set_done, &done);
  win->set_modal();
  win->end();
  win->resize(30, 30, w, h + 47);
  win->show();
  // A short wait also notices a done flag set from a timer callback.
  while (!done && win->shown()) Fl::wait(0.1);
  win->hide();
  delete win;
}

void fatal_box(const char* title, const char* text) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, "KESTROVA: %s:\n%s", title ? title : "", text ? text : "");
  std::fprintf(stderr, "%s\n", buffer);
  std::fflush(stderr);
  if (test_mode()) return;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return;  // no screen to show it on
  fl_alert("%s", buffer);
}
