// A question box built in code: the text, a separator line and the answer
// buttons (ids ID_YES, ID_NO, ID_ABORT as labels' tooltips for tests). It
// waits in a loop of its own and returns the answer.
#include "app/questions.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/messages.h"

namespace {

std::string convert_breaks(const char* text) {
  std::string s;
  for (const char* p = text; *p; ++p) {
    if (p[0] == '\\' && p[1] == 'n') {
      s += '\n';
      ++p;
    } else {
      s += *p;
    }
  }
  return s;
}

int ask(const char* raw, bool with_abort) {
  if (!raw) return 0;
  std::string text = convert_breaks(raw);
  int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
  fl_font(FL_HELVETICA, 12);
  int widest = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    widest = std::max(widest, int(fl_width(text.c_str() + start, int(end - start))));
    start = end + 1;
  }
  int W = std::max(widest + 20, 196);
  int H = 24 * lines + 45;
  Fl_Window win(200, 110, W, H, "Kestrova Question");
  Fl_Box label(5, 10, W - 10, 24 * lines);
  label.copy_label(text.c_str());
  label.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  label.labelsize(12);
  Fl_Box line(0, 24 * lines + 10, W + 20, 2);
  line.box(FL_THIN_DOWN_BOX);
  int answer = 0;
  auto press = [](Fl_Widget* w, void* data) { *static_cast<int*>(data) = int(w->argument()); };
  int n = with_abort ? 3 : 2;
  const char* labels[3] = {"Yes", "No", "Abort"};
  const char* ids[3] = {"ID_YES", "ID_NO", "ID_ABORT"};
  Fl_Button* buttons[3] = {nullptr, nullptr, nullptr};
  for (int i = 0; i < n; ++i) {
    int bw = with_abort ? 3 * W / 13 : 2 * W / 7;
    int bx = with_abort ? (1 + 4 * i) * W / 13 : (i == 0 ? W / 7 : 4 * W / 7);
    buttons[i] = new Fl_Button(bx, 24 * lines + 16, bw, 24, labels[i]);
    buttons[i]->labelsize(12);
    buttons[i]->tooltip(ids[i]);
    buttons[i]->argument(i + 1);
    buttons[i]->callback(press, &answer);
  }
  win.end();
  win.set_modal();
  win.callback([](Fl_Widget*, void*) {});  // the close box does not answer
  win.show();
  while (answer == 0 && win.shown()) Fl::wait();
  return answer;
}

}  // namespace

int ask_yes_no_text(const char* text) { return ask(text, false); }
int ask_yes_no_abort_text(const char* text) { return ask(text, true); }

int ask_yes_no_msg(int number, const char* arguments) {
  char buffer[1040];
  std::snprintf(buffer, sizeof buffer, "%s", arguments ? arguments : "");
  if (format_msg(number, buffer) <= 0) std::snprintf(buffer, sizeof buffer, "MESSAGE %d", number);
  return ask(buffer, false);
}

int ask_yes_no_abort_msg(int number, const char* arguments) {
  char buffer[1040];
  std::snprintf(buffer, sizeof buffer, "%s", arguments ? arguments : "");
  if (format_msg(number, buffer) <= 0) std::snprintf(buffer, sizeof buffer, "MESSAGE %d", number);
  return ask(buffer, true);
}
