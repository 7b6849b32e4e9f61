#include "app/utilities/annotations.h"

#include <FL/Fl.H>
#include <FL/Fl_Counter.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/dialog_builder.h"
#include "app/graphics_view.h"
#include "app/screen_interaction.h"
#include "app/utilities/dialog_placement.h"
#include "app/window_state.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/view.h"
#include "graphics/graphics.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/scene.h"
#include "graphics/structures.h"
#include "graphics/text_fonts.h"

int TITLESIZE = 20;

namespace {

constexpr char DLG_NAME[] = "uti_settitle.dlg";
constexpr int MSG_NO_TEXT = 101235;
constexpr int MSG_NOTHING_TO_UNDO = 101847;
constexpr int MSG_ARROW_START = 102735;
constexpr int MSG_ARROW_END = 102737;
constexpr int MSG_TITLE_TOO_LONG = 103959;
constexpr int MENU_ARROW = 90010;
constexpr int MENU_SELECT = 39;

// Ends the caller's text after its last non-blank character, or at its
// last position when it has no trailing blanks.
void cut_trailing_blanks(char* text, int length) {
  if (!text || length <= 0) return;
  int n = int(strnlen(text, size_t(length)));
  if (n == length && text[length - 1] != ' ') {
    text[length - 1] = 0;
    return;
  }
  while (n > 0 && text[n - 1] == ' ') --n;
  text[n] = 0;
}

void set_real(Fl_Input* in, const char* form, double v) {
  if (!in) return;
  char t[64];
  std::snprintf(t, sizeof t, form, v);
  in->value(t);
}

// Waits for a left-button press in the view; its position in view pixels
// from the lower left corner. False when the dialog went away meanwhile.
bool wait_view_press(Fl_Window* dialog, float* position) {
  set_view_cursor(66);
  reset_pick_state();
  begin_view_push_latch(0);
  bool pressed = false;
  while (!pressed && dialog->shown()) {
    Fl::wait(VIEW_WAIT_SECONDS);
    pressed = take_view_push(1) != 0;
  }
  end_view_push_latch();
  set_view_cursor(0);
  if (!pressed) return false;
  position[0] = std::trunc(VIEWCURXY[0]);
  position[1] = float(VIEWPIX[1]) - std::trunc(VIEWCURXY[1]);
  return true;
}

// The structures live in the view's context.
void make_current() {
  make_view_current();
  gfx_check_gl_context();
}

// Removes the last note: the segments between its two labels.
void take_back(int& counter) {
  make_current();
  glDeleteBetweenLabels(counter - 1, counter);
  glClearLabel(counter - 1);
  glClearLabel(counter);
  counter -= 2;
  redraw_graphics();
}

void clear_labels(int counter) {
  for (int l = 1; l <= counter; ++l) glClearLabel(l);
}

// The next label of the open structure.
void next_label(int& counter) {
  ++counter;
  set_label(counter);
}

}  // namespace

void ask_title_text(float* position, char* text, int text_length, float& size, int& code) {
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  DialogLayout layout(DLG_NAME);
  if (build_dlg_layout(&layout, x, y, 1) != 1 || !layout.window() || !layout.window()->as_window()) {
    code = -1;
    return;
  }
  Fl_Window* win = layout.window()->as_window();
  win->end();
  auto* in_x = dynamic_cast<Fl_Input*>(find_layout_control(&layout, "ID_INPUT1"));
  auto* in_y = dynamic_cast<Fl_Input*>(find_layout_control(&layout, "ID_INPUT2"));
  auto* in_text = dynamic_cast<Fl_Input*>(find_layout_control(&layout, "ID_INPUT3"));
  auto* counter = dynamic_cast<Fl_Counter*>(find_layout_control(&layout, "ID_COUNTER1"));
  Fl_Widget* pick = find_layout_control(&layout, "ID_BUTTON1");
  Fl_Widget* ok = find_layout_control(&layout, "ID_OK");
  Fl_Widget* cancel = find_layout_control(&layout, "ID_CANCEL");
  Fl_Widget* undo = find_layout_control(&layout, "ID_UNDO");
  set_real(in_x, "%.3f", position[0]);
  set_real(in_y, "%.3f", position[1]);
  if (counter) {
    counter->type(FL_SIMPLE_COUNTER);
    counter->bounds(10, 100);
    counter->step(1);
    counter->value(TITLESIZE);
  }
  cut_trailing_blanks(text, text_length);
  if (in_text) {
    in_text->value(text ? text : "");
    in_text->textsize(11);
  }
  win->position(x, y);
  win->set_non_modal();
  push_dialog_origin(0, win->h() + 20, win);
  win->show();

  int result = 0;
  while (result == 0) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (result != 0) continue;
      if (w == ok) {
        const char* typed = in_text ? in_text->value() : "";
        const size_t n = std::strlen(typed);
        if (n == 0) {
          print_msg(MSG_NO_TEXT, "");
        } else if (n >= size_t(TITLE_TEXT_LEN) || int(n) >= text_length) {
          print_msg(MSG_TITLE_TOO_LONG, "");
          print_msg(MSG_NO_TEXT, "");
        } else {
          std::memcpy(text, typed, n + 1);
          position[0] = float(std::atof(in_x ? in_x->value() : "0"));
          position[1] = float(std::atof(in_y ? in_y->value() : "0"));
          TITLESIZE = counter ? int(counter->value()) : TITLESIZE;
          size = float(TITLESIZE) / 100.0f;
          result = 1;
        }
      } else if (w == cancel) {
        result = -1;
      } else if (w == undo) {
        result = 2;
      } else if (w == pick) {
        win->deactivate();
        if (wait_view_press(win, position)) {
          set_real(in_x, "%f", position[0]);
          set_real(in_y, "%f", position[1]);
        }
        win->activate();
      }
    }
    if (result == 0 && !win->shown()) result = -1;
  }
  code = result;
  if (!text || text[0] == 0) code = -1;
  win->hide();
  pop_dialog_origin(win);
  free_dlg_layout(&layout);
}

void define_titles() {
  char text[TITLE_TEXT_LEN + 1];
  std::memset(text, ' ', TITLE_TEXT_LEN);
  text[TITLE_TEXT_LEN] = 0;
  make_current();
  if (!find_structure(STRUCT_TITLES)) init_title_annotations();
  open_title_annotations();
  set_space_normalised();
  int counter = 0, notes = 0;
  float position[2] = {0, 0};
  for (;;) {
    float size = 0;
    int code = -1;
    ask_title_text(position, text, TITLE_TEXT_LEN, size, code);
    if (code == -1) break;
    if (code == 2) {
      if (notes == 0) {
        print_msg(MSG_NOTHING_TO_UNDO, "");
      } else {
        take_back(counter);
        --notes;
      }
      continue;
    }
    if (code != 1) continue;
    make_current();
    const float height = size * float(VIEWPIX[1]) * 0.01f;
    set_text_height(height);
    const float w = VIEWPIX[0] > 0 ? float(VIEWPIX[0]) : 1.0f;
    next_label(counter);
    text[TITLE_TEXT_LEN - 1] = 0;
    draw_stroke_text(position[0] / w, position[1] / w, text);
    next_label(counter);
    redraw_graphics();
    ++notes;
  }
  make_current();
  clear_labels(counter);
  glCloseStructure();
}

namespace {

// One prompt of the arrow: 1 with the picked position, 0 to end the
// command, 2 for undo, 3 to ask the same point again.
int ask_arrow_point(int message, bool end_point, float* position) {
  print_msg(message, "");
  PICKSTART.valid = 0;
  int answer = 0;
  draw_menu_f(MENU_ARROW, answer);
  float picked[2] = {0, 0};
  if (PICKSTART.valid) {
    picked[0] = float(PICKSTART.x);
    picked[1] = float(VIEWPIX[1] - PICKSTART.y);
    PICKSTART.valid = 0;
  }
  if (answer == -1 || answer == -3) return 0;
  if (answer == 2) return 2;
  if (answer == 1 || answer == -2) {
    if (picked[0] == 0 && picked[1] == 0) {
      // The entry was chosen without a click: wait for one in the view.
      int select = 0;
      draw_menu_f(MENU_SELECT, select);
      if (PICKSTART.valid) {
        picked[0] = float(PICKSTART.x);
        picked[1] = float(VIEWPIX[1] - PICKSTART.y);
        PICKSTART.valid = 0;
      }
      if (select <= 0) return end_point ? 3 : 0;
    }
  }
  position[0] = picked[0];
  position[1] = picked[1];
  return 1;
}

}  // namespace

void draw_arrows() {
  make_current();
  if (!find_structure(STRUCT_ARROWS)) init_arrow_annotations();
  open_arrow_annotations();
  set_space_pixels();
  int counter = 0, arrows = 0;
  // Undo at either prompt: true when an arrow was taken back.
  auto undo = [&] {
    if (arrows == 0) {
      print_msg(MSG_NOTHING_TO_UNDO, "");
      return false;
    }
    take_back(counter);
    --arrows;
    return true;
  };
  bool running = true;
  while (running) {
    float start[2] = {0, 0}, end[2] = {0, 0};
    int got = 0;
    while (got != 1 && running) {
      got = ask_arrow_point(MSG_ARROW_START, false, start);
      if (got == 0) running = false;
      if (got == 2) undo();
    }
    bool restart = false;
    got = 0;
    while (got != 1 && running && !restart) {
      got = ask_arrow_point(MSG_ARROW_END, true, end);
      if (got == 0) running = false;
      if (got == 2) restart = undo();
    }
    if (!running || restart) continue;
    make_current();
    const float a[3] = {start[0], start[1], 0}, b[3] = {end[0], end[1], 0}, n[3] = {0, 0, 1};
    next_label(counter);
    EDGEHEAD(a, b, n, 2);
    next_label(counter);
    redraw_graphics();
    ++arrows;
  }
  make_current();
  clear_labels(counter);
  glCloseStructure();
}
