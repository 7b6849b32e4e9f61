#include "app/utilities/value_input.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_ask.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/utilities/dialog_placement.h"
#include "app/dialog_builder.h"
#include "app/graphics_view_widget.h"
#include "app/messages.h"
#include "app/startup.h"
#include "graphics/primitives.h"

namespace {

constexpr int SLOT = 24;
constexpr int ROW = 29;
constexpr int MSG_EMPTY_TEXT = 101245;

// Degree-of-freedom fields keep one digit 1..6: a second digit replaces the
// first when it is valid and is dropped otherwise.
void dof_filter(Fl_Widget* w, void*) {
  auto* in = static_cast<Fl_Input*>(w);
  const int v = std::atoi(in->value());
  if (v >= 1 && v <= 6) return;
  in->value("");
  if (v > 10) {
    const int r = v % 10;
    char text[16];
    std::snprintf(text, sizeof text, "%d", r >= 1 && r <= 6 ? r : v / 10);
    in->value(text);
  }
}

std::string initial_text(int type, int i, const int* ints, const float* floats, const char* texts) {
  char text[64] = "";
  if (type == 0 && ints) std::snprintf(text, sizeof text, "%d", ints[i]);
  if (type == 1 && floats) {
    // Six decimals as a rule; a value they would change (1e-7 shows as
    // 0.000000) is shown in full, so that OK without an edit returns it.
    const float v = floats[i];
    for (const char* form : {"%f", "%g", "%.9g"}) {
      std::snprintf(text, sizeof text, form, double(v));
      if (std::strtof(text, nullptr) == v) break;
    }
  }
  if (type == 2 && texts) return std::string(texts + size_t(i) * SLOT, strnlen(texts + size_t(i) * SLOT, SLOT - 1));
  return text;
}

bool all_blank(const char* s) {
  for (; *s; ++s)
    if (*s != ' ') return false;
  return true;
}

// Reads the fields back; false when a text field is empty or blank.
bool read_fields(Fl_Input* const* inputs, int n, const int* types, int* ints, float* floats, char* texts) {
  for (int k = 0; k < n; ++k) {
    if (!inputs[k]) continue;
    const char* v = inputs[k]->value();
    if (types[k] == 0 && ints) ints[k] = std::atoi(v);
    if (types[k] == 1 && floats) floats[k] = float(std::atof(v));
    if (types[k] == 2 && texts) {
      char* slot = texts + size_t(k) * SLOT;
      const size_t len = std::strlen(v);
      if (len >= SLOT) {
        std::memcpy(slot, v, SLOT - 1);
        slot[SLOT - 1] = 0;
      } else if (len == 0 || all_blank(v)) {
        return false;
      } else {
        std::memcpy(slot, v, len + 1);
      }
    }
  }
  return true;
}

}  // namespace

void XbInuput(const char* title, const char* labels, const int& count, int* ints, float* floats,
              char* texts, const int* types, int& result) {
  const int n = count;
  if (n > 14) {
    std::printf("In XbInuput dimension exceed 14\n");
    return;
  }
  // Labels: "/" before the first blank stands for a blank.
  std::string label[VALUE_INPUT_FIELDS];
  std::string start[VALUE_INPUT_FIELDS];
  for (int i = 0; i < n && i < VALUE_INPUT_FIELDS; ++i) {
    std::string slot(labels ? labels + size_t(i) * SLOT : "", labels ? strnlen(labels + size_t(i) * SLOT, SLOT) : 0);
    const size_t blank = slot.find(' ');
    for (size_t c = 0; c < slot.size() && c < blank; ++c)
      if (slot[c] == '/') slot[c] = ' ';
    label[i] = slot.substr(0, SLOT - 1);
    start[i] = initial_text(types[i], i, ints, floats, texts);
  }
  std::string shown = title ? title : "";
  if (const size_t nl = shown.find('\n'); nl != std::string::npos) shown.resize(nl);
  if (n > VALUE_INPUT_FIELDS) {
    fl_alert("System fatal error,please contact with the administrator!");
    return;
  }
  if (n < 1) return;

  DialogLayout layout("uti_dlgfind.dlg");
  if (build_dlg_layout(&layout, 0, 110, 1) != 1) return;
  Fl_Group* group = layout.window();
  auto* win = group ? group->as_window() : nullptr;
  if (!win) return;
  win->end();
  win->set_non_modal();
  win->size(196, ROW * n + 39);
  char id[24];
  for (int k = 1; k <= VALUE_INPUT_FIELDS; ++k) {
    std::snprintf(id, sizeof id, "ID_LABEL%d", k);
    if (Fl_Widget* w = find_layout_control(&layout, id)) w->hide();
    std::snprintf(id, sizeof id, "ID_INPUT%d", k);
    if (Fl_Widget* w = find_layout_control(&layout, id)) w->hide();
  }
  Fl_Input* inputs[VALUE_INPUT_FIELDS] = {};
  for (int k = 1; k <= n; ++k) {
    const int y = 5 + ROW * (k - 1);
    std::snprintf(id, sizeof id, "ID_LABEL%d", k);
    if (Fl_Widget* w = find_layout_control(&layout, id)) {
      w->position(5, y);
      w->copy_label(label[k - 1].c_str());
      w->labelsize(12);
      w->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
      w->show();
    }
    std::snprintf(id, sizeof id, "ID_INPUT%d", k);
    auto* in = dynamic_cast<Fl_Input*>(find_layout_control(&layout, id));
    if (!in) continue;
    in->position(95, y);
    const int type = types[k - 1];
    in->type(type == 0 ? FL_INT_INPUT : type == 1 ? FL_FLOAT_INPUT : FL_NORMAL_INPUT);
    in->value(start[k - 1].c_str());
    in->labelsize(12);
    in->textsize(12);
    in->show();
    if (type == 0 && label[k - 1].rfind("DOF", 0) == 0) {
      in->callback(dof_filter);
      in->when(FL_WHEN_CHANGED);
    }
    inputs[k - 1] = in;
  }
  Fl_Widget* ok = find_layout_control(&layout, "ID_OK");
  Fl_Widget* second = find_layout_control(&layout, "ID_BUTTON1");
  Fl_Widget* cancel = find_layout_control(&layout, "ID_CANCEL");
  const int buttons_y = 5 + ROW * n;
  const int xs[3] = {5, 68, 131};
  Fl_Widget* row[3] = {ok, second, cancel};
  for (int b = 0; b < 3; ++b)
    if (row[b]) {
      row[b]->position(xs[b], buttons_y);
      row[b]->labelsize(12);
    }
  if (inputs[0]) inputs[0]->take_focus();
  win->copy_label(shown.c_str());
  int ox = 0, oy = 0;
  get_dialog_origin(&ox, &oy);
  win->position(ox, oy);
  if (!win->shown()) win->show();
  push_dialog_origin(0, ROW * n + 59, win);
  // While a point pick runs only OK leaves the dialog.
  if (IDRAW == 10) {
    if (second) second->deactivate();
    if (cancel) cancel->deactivate();
  }

  int status = 0;
  while (status == 0) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (status != 0) continue;
      if (w == ok) status = 1;
      else if (w == second) status = 2;
      else if (w == cancel) status = 3;
    }
    if (status == 1 && !read_fields(inputs, n, types, ints, floats, texts)) {
      ring_bell();
      print_msg(MSG_EMPTY_TEXT, "");
      status = 0;
    }
  }
  result = status;
  win->hide();
  if (graphics_view) graphics_view->take_focus();
  pop_dialog_origin(win);
  free_dlg_layout(&layout);
}
