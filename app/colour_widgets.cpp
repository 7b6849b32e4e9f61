// Colour buttons, the integer spinner and the value popup.
#include "app/colour_widgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input_.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/utilities/palette.h"
#include "app/messages.h"
#include "app/window_state.h"
#include "model/parts_messages.h"

// ---------------------------------------------------------------------------
// Colour buttons.

ColorButtonDlg::ColorButtonDlg(const char* name, int x, int y) : DialogForm(name, x, y) {
  end();
  for (int k = 1; k <= COLOR_BUTTONS + 1; ++k) {
    char id[24];
    std::snprintf(id, sizeof id, "ID_BUTTON%d", k);
    buttons[k - 1] = find_form_control(this, id);
    if (k <= COLOR_BUTTONS && buttons[k - 1]) buttons[k - 1]->color(get_palette_color(k - 1));
  }
}

ColorButtonDlg::~ColorButtonDlg() = default;

ColorButtonDlg* init_color_dlg(const char* name, int x, int y) {
  auto* dlg = new (std::nothrow) ColorButtonDlg(name, x, y);
  if (!dlg) std::fputs("Colour dialog: out of memory\n", stderr);
  return dlg;
}

void set_color_dlg_modal(ColorButtonDlg* dlg, int flag) {
  if (!dlg) return;
  if (flag)
    dlg->set_modal();
  else
    dlg->set_non_modal();
}

unsigned run_color_dlg(ColorButtonDlg* dlg) {
  if (!dlg) return 0;
  if (!dlg->shown()) dlg->show();
  for (;;) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (!w) continue;
      for (int k = 0; k < COLOR_BUTTONS; ++k)
        if (w == dlg->buttons[k]) {
          dlg->hide();
          return get_palette_color(k);
        }
      if (w == dlg->buttons[COLOR_BUTTONS]) {
        dlg->hide();
        return 0;
      }
    }
    // A dialog without a cancel button must still end: closing it (the
    // window gone from the screen) counts as cancel.
    if (!dlg->shown()) return 0;
  }
}

void delete_color_dlg(ColorButtonDlg* dlg) { delete dlg; }

unsigned choose_palette_color(int x, int y) {
  ColorButtonDlg* dlg = init_color_dlg("setcolor.dlg", x, y);
  if (!dlg) {
    print_msg(MSG_PARTS_NO_MEMORY, "colour dialog");
    return 0;
  }
  if (dlg->build_result != 1) {
    print_msg(MSG_PARTS_NO_DIALOG, "setcolor.dlg");
    delete_color_dlg(dlg);
    return 0;
  }
  set_color_dlg_modal(dlg, 1);
  const unsigned colour = run_color_dlg(dlg);
  delete_color_dlg(dlg);
  return colour;
}

// ---------------------------------------------------------------------------
// Integer spinner.

namespace {
void show_spinner_value(IntSpinner* s) {
  std::snprintf(s->buffer, sizeof s->buffer, "%d", s->value);
  if (s->text) s->text->value(s->buffer);
}
}  // namespace

IntSpinner* init_int_spinner(Fl_Button* up, Fl_Button* down, Fl_Input_* text) {
  auto* s = new (std::nothrow) IntSpinner;
  if (!s) {
    std::fputs("Spinner: out of memory\n", stderr);
    return nullptr;
  }
  s->up = up;
  s->down = down;
  s->text = text;
  if (up) {
    up->labeltype(FL_NORMAL_LABEL);
    up->callback(int_spinner_up, s);
  }
  if (down) {
    down->labeltype(FL_NORMAL_LABEL);
    down->callback(int_spinner_down, s);
  }
  show_spinner_value(s);
  return s;
}

void int_spinner_up(Fl_Widget*, void* data) {
  auto* s = static_cast<IntSpinner*>(data);
  if (!s) return;
  if (static_cast<long long>(s->value) + s->step <= s->maximum) s->value += s->step;
  show_spinner_value(s);
}

void int_spinner_down(Fl_Widget*, void* data) {
  auto* s = static_cast<IntSpinner*>(data);
  if (!s) return;
  if (static_cast<long long>(s->value) - s->step >= s->minimum) s->value -= s->step;
  show_spinner_value(s);
}

int int_spinner_value(const IntSpinner* s) { return s ? s->value : 0; }

void set_int_spinner_range(IntSpinner* s, int minimum, int maximum) {
  if (!s) return;
  s->minimum = minimum;
  s->maximum = maximum;
}

void set_int_spinner_value(IntSpinner* s, int v) {
  if (!s) return;
  if (v < s->minimum || v > s->maximum) {
    s->value = s->minimum;
    std::printf("The value excceeded range. \nDefault value set to be min value.\n");
    std::fflush(stdout);
  } else {
    s->value = v;
  }
  show_spinner_value(s);
}

void activate_int_spinner(IntSpinner* s) {
  if (!s) return;
  if (s->up) s->up->activate();
  if (s->down) s->down->activate();
  if (s->text) s->text->activate();
}

void deactivate_int_spinner(IntSpinner* s) {
  if (!s) return;
  if (s->up) s->up->deactivate();
  if (s->down) s->down->deactivate();
  if (s->text) s->text->deactivate();
}

void delete_int_spinner(IntSpinner* s) {
  if (!s) return;
  for (Fl_Widget* w : {static_cast<Fl_Widget*>(s->up), static_cast<Fl_Widget*>(s->down),
                       static_cast<Fl_Widget*>(s->text)}) {
    if (!w) continue;
    if (Fl_Group* parent = w->parent()) parent->remove(w);
    delete w;
  }
  delete s;
}

// ---------------------------------------------------------------------------
// Value popup.

ValuePopup::ValuePopup(const char* name, int x, int y) : DialogForm(name, x, y) { end(); }

ValuePopup::~ValuePopup() = default;

ValuePopup* init_value_popup(int n, const char* const* labels, const char* name, int x, int y) {
  auto* p = new (std::nothrow) ValuePopup(name, x, y);
  if (!p) {
    std::fputs("Value popup: out of memory\n", stderr);
    return nullptr;
  }
  p->n = (n == 1 || n == 2) ? n : 3;
  for (int i = 0; i < 3; ++i) {
    char id[24];
    std::snprintf(id, sizeof id, "ID_LABEL%d", i + 1);
    p->labels[i] = find_form_control(p, id);
    std::snprintf(id, sizeof id, "ID_INPUT%d", i + 1);
    p->inputs[i] = dynamic_cast<Fl_Input_*>(find_form_control(p, id));
  }
  int m = 0;
  for (int i = 0; i < p->n; ++i) {
    const char* text = labels ? labels[i] : nullptr;
    if (!text) text = "";
    std::snprintf(p->texts[i], sizeof p->texts[i], "%.*s", VALUE_LABEL_MAX, text);
    m = std::max(m, static_cast<int>(std::strlen(p->texts[i])));
  }
  p->longest = m;
  static const int heights[3] = {26, 46, 66};
  p->size(2 * m + 118, heights[p->n - 1]);
  for (int i = 0; i < 3; ++i) {
    const bool used = i < p->n;
    if (p->labels[i]) {
      if (used) {
        p->labels[i]->label(p->texts[i]);
        p->labels[i]->show();
      } else {
        p->labels[i]->hide();
      }
    }
    if (p->inputs[i]) {
      if (used) {
        p->inputs[i]->value("0.000");
        p->inputs[i]->deactivate();
        p->inputs[i]->show();
      } else {
        p->inputs[i]->hide();
      }
    }
  }
  if (p->n == 1) {
    if (p->labels[0]) p->labels[0]->resize(p->label_x, p->label_y, 2 * m + 28, p->label_h);
    if (p->inputs[0]) p->inputs[0]->resize(2 * m + 38, 3, p->inputs[0]->w(), p->inputs[0]->h());
  }
  return p;
}

void show_value_popup(ValuePopup* p, const int* point, const double* values) {
  if (!p || !point) return;
  int x = point[0], y = point[1];
  int vx = 0, vy = 0, vw = 0, vh = 0;
  get_view_rect(vx, vy, vw, vh);
  if (vw > 0 && vh > 0) {
    const int right = vx + vw - (2 * p->longest + 118);
    if (x >= right) {
      x = right;
    } else if (x <= vx) {
      x = vx;
    } else {
      const int bottom = vy + vh - 20 * p->n - 6;
      y = std::clamp(y, vy, std::max(vy, bottom));
    }
  }
  p->position(x, y);
  for (int i = 0; i < p->n; ++i) {
    if (values) p->values[i] = values[i];
    if (!p->inputs[i]) continue;
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", p->values[i]);
    p->inputs[i]->value(text);
  }
  if (!p->shown()) p->show();
}

void delete_value_popup(ValuePopup* p) { delete p; }
