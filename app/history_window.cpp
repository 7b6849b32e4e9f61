// The message history window: twenty rows of the history file, two prompt
// lines under them, and the paging keys. Arrow up or Page Up asks for the
// page before (1), arrow down or Page Down for the page after (2), Return,
// Enter or Escape (or the close box) leaves (3), F5 shows the page again
// (4).
#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>

#include <cstring>
#include <string>

#include "app/frame_services.h"
#include "app/utilities/dialog_placement.h"

namespace {

constexpr int ROWS = 20;
constexpr int ROW_H = 16;
constexpr int WIDTH = 600;
constexpr int PROMPTS = 2;

class HistoryWindow : public Fl_Double_Window {
 public:
  HistoryWindow() : Fl_Double_Window(WIDTH, ROWS * ROW_H + PROMPTS * ROW_H + 14, "Message History") {
    for (int r = 0; r < ROWS; ++r) row[r] = line(5 + r * ROW_H, FL_COURIER);
    for (int p = 0; p < PROMPTS; ++p) prompt[p] = line(10 + (ROWS + p) * ROW_H, FL_HELVETICA_BOLD);
    end();
    callback([](Fl_Widget* w, void*) { static_cast<HistoryWindow*>(w)->code = 3; });
  }

  int handle(int event) override {
    if (event == FL_KEYBOARD || event == FL_SHORTCUT) {
      switch (Fl::event_key()) {
        case FL_Up:
        case FL_Page_Up: code = 1; return 1;
        case FL_Down:
        case FL_Page_Down: code = 2; return 1;
        case FL_Enter:
        case FL_KP_Enter:
        case FL_Escape: code = 3; return 1;
        case FL_F + 5: code = 4; return 1;
        default: break;
      }
    }
    return Fl_Double_Window::handle(event);
  }

  Fl_Box* row[ROWS];
  Fl_Box* prompt[PROMPTS];
  int prompts = 0;  // prompt lines in use
  int code = 0;     // the key pressed, 0 while none

 private:
  static Fl_Box* line(int y, Fl_Font font) {
    auto* b = new Fl_Box(5, y, WIDTH - 10, ROW_H);
    b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    b->labelfont(font);
    b->labelsize(12);
    return b;
  }
};

HistoryWindow* g_window = nullptr;

HistoryWindow* window() {
  if (!g_window) g_window = new HistoryWindow;
  return g_window;
}

std::string text_of(const char* text, int length) {
  return text ? std::string(text, strnlen(text, length > 0 ? size_t(length) : 0)) : std::string();
}

}  // namespace

void frame::map_history_window() {
  HistoryWindow* w = window();
  if (w->shown() && w->visible()) return;
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  w->position(x, y);
  w->code = 0;
  w->show();
  w->take_focus();
  push_dialog_origin(0, w->h() + 20, w);
}

void frame::unmap_history_window() {
  if (!g_window || !g_window->visible()) return;
  g_window->hide();
  pop_dialog_origin(g_window);
}

void frame::clear_history_window() {
  HistoryWindow* w = window();
  for (Fl_Box* b : w->row) b->copy_label("");
}

void frame::write_string_in_history_window(const char* text, const int& length, const int& row) {
  if (row < 1 || row > ROWS) return;
  window()->row[row - 1]->copy_label(text_of(text, length).c_str());
}

void frame::prompt(const char* text, const int& length, const int& code) {
  HistoryWindow* w = window();
  if (w->prompts == PROMPTS) {
    w->prompt[0]->copy_label(w->prompt[1]->label());
    w->prompts = 1;
  }
  w->prompt[w->prompts++]->copy_label(text_of(text, length).c_str());
}

void frame::event_message_history(int& code) {
  HistoryWindow* w = window();
  w->code = 0;
  while (w->code == 0) {
    if (!w->visible()) {
      w->code = 3;
      break;
    }
    Fl::wait(0.1);
  }
  code = w->code;
  // The prompts stand until the user has answered them.
  for (Fl_Box* b : w->prompt) b->copy_label("");
  w->prompts = 0;
}
