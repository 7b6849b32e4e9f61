// The question boxes: built from their descriptions, sized to the text in
// code, answered from their buttons (and, for Yes / No, from a middle or
// right click anywhere).
#include "app/questions.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/boxes.h"
#include "app/dialog_builder.h"
#include "app/frame_services.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/menu_state.h"
#include "app/messages.h"
#include "app/screen_menus.h"
#include "app/startup.h"
#include "app/view_flush.h"

namespace {

constexpr int MSG_QUESTION_NOT_BUILT = 109140;
constexpr int TEXT_LIMIT = 1024;  // characters a question takes
constexpr int ARG_LIMIT = 1039;   // characters of the argument text of a numbered question

constexpr const char* YES_NO_DLG = "kestrovaquestion_maincxx.dlg";
constexpr const char* YES_NO_ABORT_DLG = "kestrovaquestion_promptuser.dlg";

DialogLayout* g_yes_no = nullptr;
DialogLayout* g_yes_no_abort = nullptr;
std::string g_label_text;  // the text the label of the open box shows

// The text up to its first zero within length, without trailing blanks.
std::string take_text(const char* text, int length) {
  std::size_t n = 0;
  const std::size_t limit = length > 0 ? static_cast<std::size_t>(length) : 0;
  while (n < limit && text[n]) ++n;
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  return std::string(text, n);
}

std::string convert_breaks(const std::string& text) {
  std::string s;
  s.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      s += '\n';
      ++i;
    } else {
      s += text[i];
    }
  }
  return s;
}

// A label shows "@" as it is only when doubled.
std::string escape_label(const std::string& text) {
  std::string s;
  for (char c : text) {
    s += c;
    if (c == '@') s += '@';
  }
  return s;
}

void redraw_frame() {
  if (FLUSHHOLD) return;
  if (MAINWIN) MAINWIN->redraw();
  if (graphics_view) graphics_view->redraw();
  Fl::flush();
}

void report_missing(const char* name, const char* answer) {
  char arg[128];
  std::snprintf(arg, sizeof arg, "%s,%s", name, answer);
  print_msg(MSG_QUESTION_NOT_BUILT, arg);
}

void place(Fl_Widget* w, int x, int y, int width, int height) {
  if (w) w->resize(x, y, width, height);
}

// Builds a question description as its own window; null when it is missing.
DialogLayout* build_box(const char* name) {
  auto* layout = new DialogLayout(name);
  if (build_dlg_layout(layout, 0, 383, 1) < 0 || !layout->window() ||
      !layout->window()->as_window()) {
    if (layout->window()) layout->window()->end();
    delete layout;
    return nullptr;
  }
  layout->window()->end();
  return layout;
}

void show_box(Fl_Window* win, bool modal) {
  if (modal) win->set_modal();
  else win->set_non_modal();
  if (!win->shown()) win->show();
}

// The prepared text into the label of the box.
void set_question_label(DialogLayout* layout, const std::string& text, bool left) {
  Fl_Widget* label = find_layout_control(layout, "ID_LABEL1");
  if (!label) return;
  g_label_text = escape_label(text);
  label->label(g_label_text.c_str());
  label->labelsize(DLG_LABEL_SIZE);
  if (left) label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
}

int ask_two(const std::string& prepared) {
  std::string text = prepared;
  const std::size_t first = text.find_first_not_of('\n');
  text.erase(0, first == std::string::npos ? text.size() : first);

  const int refused = lock_menus_for_dialog(0);
  DialogLayout* layout = build_box(YES_NO_DLG);
  if (!layout) {
    lock_menus_for_dialog(1);
    report_missing(YES_NO_DLG, "NO");
    return 2;
  }
  g_yes_no = layout;
  int W = 196, L = 1;
  question_box_size(text.c_str(), W, L);
  Fl_Window* win = layout->window()->as_window();
  win->resize(200, 110, W, 24 * L + 45);
  set_question_label(layout, text, false);
  place(find_layout_control(layout, "ID_LABEL1"), 5, 10, W - 10, 24 * L);
  place(find_layout_control(layout, "ID_LABEL2"), 0, 24 * L + 10, W + 20, 2);
  Fl_Widget* yes = find_layout_control(layout, "ID_YES");
  Fl_Widget* no = find_layout_control(layout, "ID_NO");
  place(yes, W / 7, 24 * L + 16, 2 * W / 7, 24);
  place(no, 4 * W / 7, 24 * L + 16, 2 * W / 7, 24);
  show_box(win, refused != 0);

  int answer = 0;
  while (!answer) {
    Fl::event_is_click(0);
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (!answer && w == yes) answer = 1;
      if (!answer && w == no) answer = 2;
    }
    if (answer) break;
    // A click in any window: middle = Yes, right = No.
    if (Fl::event_is_click()) {
      if (Fl::event_state() & FL_BUTTON2) answer = 1;
      else if (Fl::event_state() & FL_BUTTON3) answer = 2;
    }
    if (!yes && !no && !answer) answer = 2;  // a box without buttons cannot be answered
  }
  g_yes_no = nullptr;
  delete layout;
  lock_menus_for_dialog(1);
  redraw_frame();
  return answer;
}

}  // namespace

void question_box_size(const char* text, int& width, int& lines) {
  lines = 1;
  int widest = 0;
  fl_font(FL_HELVETICA, DLG_LABEL_SIZE);
  const char* line = text ? text : "";
  for (const char* p = line;; ++p) {
    if (*p == '\n' || *p == '\0') {
      const int w = static_cast<int>(fl_width(line, static_cast<int>(p - line)) + 0.5);
      widest = std::max(widest, w);
      if (*p == '\0') break;
      ++lines;
      line = p + 1;
    }
  }
  width = std::max(widest + 20, 196);
}

DialogLayout* open_question_layout() { return g_yes_no ? g_yes_no : g_yes_no_abort; }

void ask_yes_no(int& answer, const char* text, int length) {
  if (!text || length > TEXT_LIMIT) {
    answer = 0;
    return;
  }
  answer = ask_two(convert_breaks(take_text(text, length)));
}

void frame::ask_yes_no_always(int& answer, const char* text, int length) {
  if (!text || length > TEXT_LIMIT) {
    answer = 0;
    return;
  }
  answer = ask_two(take_text(text, length));
}

void ask_yes_no_abort(int& answer, const char* text, int length) {
  if (!text) {
    answer = 0;
    return;
  }
  set_busy_flag(1);
  std::string taken = take_text(text, std::min(length, TEXT_LIMIT - 1));
  const std::string prepared = convert_breaks(taken);

  const int refused = lock_menus_for_dialog(0);
  DialogLayout* layout = build_box(YES_NO_ABORT_DLG);
  if (!layout) {
    lock_menus_for_dialog(1);
    set_busy_flag(0);
    report_missing(YES_NO_ABORT_DLG, "ABORT");
    answer = 3;
    return;
  }
  g_yes_no_abort = layout;
  int W = 196, L = 1;
  question_box_size(prepared.c_str(), W, L);
  Fl_Window* win = layout->window()->as_window();
  win->resize(200, 110, W, 24 * L + 40);
  set_question_label(layout, prepared, true);
  place(find_layout_control(layout, "ID_LABEL1"), 5, 5, W - 10, 24 * L);
  if (Fl_Widget* line = find_layout_control(layout, "ID_LABEL2")) {
    place(line, 0, 24 * L + 5, W + 20, 2);
    line->box(FL_THIN_DOWN_BOX);
    line->labelsize(DLG_LABEL_SIZE);
  }
  static const char* const ids[3] = {"ID_YES", "ID_NO", "ID_ABORT"};
  Fl_Widget* buttons[3];
  for (int i = 0; i < 3; ++i) {
    buttons[i] = find_layout_control(layout, ids[i]);
    if (!buttons[i]) continue;
    buttons[i]->labelsize(DLG_LABEL_SIZE);
    if (W == 196) place(buttons[i], 5 + 63 * i, 24 * L + 11, 60, 24);
    else place(buttons[i], (1 + 4 * i) * W / 13, 24 * L + 11, 3 * W / 13, 24);
  }
  show_box(win, refused != 0);

  int result = 0;
  if (!buttons[0] && !buttons[1] && !buttons[2]) result = 3;
  while (!result) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue())
      for (int i = 0; i < 3 && !result; ++i)
        if (buttons[i] && w == buttons[i]) result = i + 1;
  }
  g_yes_no_abort = nullptr;
  delete layout;
  lock_menus_for_dialog(1);
  set_busy_flag(0);
  answer = result;
}

namespace {

// The message with its argument text, ready to ask; "MESSAGE n" when the
// catalogue lacks it.
std::string numbered_text(int number, const char* arguments) {
  char buffer[ARG_LIMIT + 1];
  std::snprintf(buffer, sizeof buffer, "%s", arguments ? arguments : "");
  if (format_msg(number, buffer) <= 0) std::snprintf(buffer, sizeof buffer, "MESSAGE %d", number);
  return buffer;
}

void copy_back(const std::string& text, char* out, int length) {
  if (!out || length <= 0) return;
  if (text.size() < static_cast<std::size_t>(length)) std::memcpy(out, text.c_str(), text.size() + 1);
}

}  // namespace

void ask_yes_no_msg(int number, int& answer, const char* arguments) {
  const std::string text = numbered_text(number, arguments);
  ask_yes_no(answer, text.c_str(), static_cast<int>(std::min<std::size_t>(text.size(), TEXT_LIMIT)));
}

void ask_yes_no_abort_msg(int number, int& answer, const char* arguments) {
  const std::string text = numbered_text(number, arguments);
  ask_yes_no_abort(answer, text.c_str(), static_cast<int>(text.size()));
}

int ask_yes_no_msg(int number, const char* arguments) {
  int answer = 2;
  ask_yes_no_msg(number, answer, arguments);
  return answer;
}

int frame::ask_yes_no_abort_msg(int number, const char* arguments) {
  int answer = 3;
  ::ask_yes_no_abort_msg(number, answer, arguments);
  return answer;
}

void frame::ask_yes_no_msg_f(const int& number, int& answer, char* text, const int& length) {
  const std::string args = text ? take_text(text, length) : std::string();
  const std::string message = numbered_text(number, args.c_str());
  ask_yes_no(answer, message.c_str(), static_cast<int>(std::min<std::size_t>(message.size(), TEXT_LIMIT)));
  copy_back(message, text, length);
}

void ask_yes_no_abort_msg_f(const int& number, int& answer, char* text, const int& length) {
  const std::string args = text ? take_text(text, length) : std::string();
  const std::string message = numbered_text(number, args.c_str());
  ask_yes_no_abort(answer, message.c_str(), static_cast<int>(message.size()));
  copy_back(message, text, length);
}

void msg_box_msg_f(const int& number, const char* arguments) {
  msg_box(convert_breaks(numbered_text(number, arguments)).c_str());
}

void msg_info_box_f(const int& number, const char* arguments, const char* title) {
  show_info_box(convert_breaks(numbered_text(number, arguments)).c_str(), title);
}

void show_info_box(const char* text, const char*) { msg_box(text); }
