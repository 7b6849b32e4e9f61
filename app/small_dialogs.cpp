// The boundary display, deck options and new part name dialogs.
#include "app/small_dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/utilities/dialog_placement.h"
#include "app/dialog_window.h"
#include "app/entity_selection.h"
#include "app/messages.h"
#include "app/part_create.h"
#include "model/parts.h"

namespace {

DialogWindow* g_open = nullptr;

template <class W>
W* add(W* w) {
  w->labelsize(12);
  return w;
}

// Copies text over the first characters of a blank-padded field of n
// characters, padding the rest with blanks.
void put_padded(char* field, int n, const char* text) {
  int len = static_cast<int>(std::strlen(text));
  if (len > n) len = n;
  std::memcpy(field, text, len);
  std::memset(field + len, ' ', n - len);
}

}  // namespace

DialogWindow* small_dialog_window() { return g_open; }

void boundary_display_dlg(char* name, const int& name_length, int& result) {
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  auto* win = new DialogWindow(x, y, 196, 183, "Boundary Display");
  auto* frame = add(new Fl_Box(5, 18, 186, 63, "Bounary Type"));
  frame->box(FL_ENGRAVED_FRAME);
  frame->align(FL_ALIGN_TOP_LEFT);
  auto* single = add(new Fl_Round_Button(10, 23, 172, 24, "Single Surface"));
  single->type(FL_RADIO_BUTTON);
  single->down_box(FL_ROUND_DOWN_BOX);
  single->value(1);
  auto* multiple = add(new Fl_Round_Button(10, 52, 172, 24, "Mutiple Surface"));
  multiple->type(FL_RADIO_BUTTON);
  multiple->down_box(FL_ROUND_DOWN_BOX);
  auto* plotel = add(new Fl_Check_Button(10, 90, 170, 24, "Create Plotel"));
  plotel->down_box(FL_DOWN_BOX);
  auto* part = add(new Fl_Input(56, 119, 106, 24, "To Part"));
  part->textsize(12);
  part->deactivate();
  auto* chooser = add(new Fl_Button(165, 119, 26, 24, "..."));
  chooser->deactivate();
  auto* line = add(new Fl_Box(-16, 148, 244, 2));
  line->box(FL_THIN_DOWN_BOX);
  auto* ok = add(new Fl_Button(5, 154, 88, 24, "OK"));
  auto* cancel = add(new Fl_Button(103, 154, 88, 24, "Cancel"));
  win->end();
  win->show();
  push_dialog_origin(0, win->h() + 20, win);
  g_open = win;

  int mode = 0, state = 0;
  while (state == 0) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (state != 0) continue;
      if (w == ok) {
        state = 1;
      } else if (w == cancel) {
        state = -1;
      } else if (w == single) {
        mode = 0;
      } else if (w == multiple) {
        mode = 1;
      } else if (w == plotel) {
        if (plotel->value()) {
          part->activate();
          chooser->activate();
        } else {
          part->deactivate();
          chooser->deactivate();
        }
      } else if (w == chooser) {
        int chosen = 0;
        select_part_dlg(chosen);
        char text[9];
        if (chosen > 0 && get_part_name(chosen, text)) {
          int n = static_cast<int>(strnlen(text, 8));
          while (n > 0 && text[n - 1] == ' ') --n;
          text[n] = '\0';
          part->value(text);
        }
      }
    }
  }

  if (state < 0) {
    result = -1;
  } else if (!plotel->value()) {
    result = mode;
  } else {
    result = mode + 2;
    const char* typed = part->value() ? part->value() : "";
    int n = std::min(static_cast<int>(std::strlen(typed)), name_length);
    if (name && n > 0) std::memcpy(name, typed, n);
  }
  g_open = nullptr;
  pop_dialog_origin(win);
  delete win;
}

void deck_title_dlg(int& active, float& value, char* text, const int& text_length, int& kind) {
  const bool nastran = kind == 1;
  auto* win = new DialogWindow(0, 110, 196, 132, nastran ? "Write Nastran File" : "Write Dyna3d File");
  auto* only = add(new Fl_Check_Button(5, 5, 100, 24, "Write Active Part Only"));
  only->down_box(FL_DOWN_BOX);
  only->value(1);
  auto* caption = add(new Fl_Box(5, 35, 100, 24, nastran ? "Analysis Title" : "Termination Time"));
  caption->box(FL_NO_BOX);
  caption->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  auto* input = add(new Fl_Input(5, 59, 186, 24));
  input->textsize(12);
  auto* ok = add(new Fl_Button(5, 88, 88, 24, "OK"));
  auto* cancel = add(new Fl_Button(103, 88, 88, 24, "Cancel"));
  win->end();
  win->show();
  g_open = win;

  int state = 0;
  while (state == 0) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (state != 0) continue;
      if (w == cancel) {
        state = -1;
      } else if (w == ok) {
        if (nastran) {
          state = 1;
          continue;
        }
        // The termination time must be a positive number.
        const char* t = input->value() ? input->value() : "";
        if (!*t) continue;
        char* end = nullptr;
        double time = std::strtod(t, &end);
        if (end == t || time <= 0) {
          ring_bell();
          continue;
        }
        value = static_cast<float>(time);
        state = 1;
      }
    }
  }

  if (state < 0) {
    kind = -1;
  } else {
    active = only->value() ? 1 : 2;
    const char* t = input->value() ? input->value() : "";
    if (*t && text) put_padded(text, std::min(72, text_length), t);
    kind = 1;
  }
  g_open = nullptr;
  delete win;
}

void ask_new_part_name_f(char* name, const int& name_length, int& result) {
  auto* dlg = new (std::nothrow) NewPartNameDlg("preprocess_createpart.dlg", 0, 110);
  // A dialog that cannot be made counts as cancelled: the kernel routine
  // goes on and the model stays as it is.
  if (!dlg || dlg->build_result != 1) {
    std::fputs("Allocate Error\n", stderr);
    delete dlg;
    result = 3;
    return;
  }
  g_open = dlg;
  result = dlg->run();
  g_open = nullptr;
  if (name && name_length > 0) put_padded(name, std::min(8, name_length), dlg->name);
  delete dlg;
}
