// The binder mesh-size dialog.
#include <FL/Fl.H>
#include <FL/Fl_Input.H>

#include <cstdio>
#include <utility>

#include "app/dialog_builder.h"
#include "app/dieface/binder_dialog_kit.h"
#include "app/dieface/binder_dialogs.h"
#include "base/messages.h"

namespace {

void show_size(Fl_Input* in, float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", double(v));
  in->value(text);
}

float read_size(const Fl_Input* in) {
  float v = 0.0f;
  if (std::sscanf(in->value(), "%f", &v) != 1) v = 0.0f;
  return v;
}

}  // namespace

int run_binder_mesh_size_dlg(float& max_size, float& min_size) {
  if (max_size < min_size) std::swap(max_size, min_size);
  DialogForm* form = open_binder_form("dfe_binder_meshsize.dlg");
  if (!form) return 0;
  auto* max_in = dynamic_cast<Fl_Input*>(binder_control(form, "ID_INPUT_MAX"));
  auto* min_in = dynamic_cast<Fl_Input*>(binder_control(form, "ID_INPUT_MIN"));
  Fl_Widget* ok = binder_control(form, "ID_BUTTON_OK");
  Fl_Widget* cancel = binder_control(form, "ID_BUTTON_CANCEL");
  if (!max_in || !min_in || !ok) {
    close_binder_form(form);
    return 0;
  }
  const float opened[2] = {max_size, min_size};
  show_size(max_in, max_size);
  show_size(min_in, min_size);
  max_in->when(FL_WHEN_RELEASE | FL_WHEN_ENTER_KEY);
  min_in->when(FL_WHEN_RELEASE | FL_WHEN_ENTER_KEY);
  form->set_modal();
  form->show();
  int accepted = 0;
  for (bool done = false; !done && form->shown();) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (done) continue;
      if (w == max_in || w == min_in) {
        auto* in = static_cast<Fl_Input*>(w);
        if (read_size(in) <= 0.0f) {
          print_msg(104083, "");
          show_size(in, opened[w == max_in ? 0 : 1]);
        }
      } else if (w == ok) {
        max_size = read_size(max_in);
        min_size = read_size(min_in);
        accepted = 1;
        done = true;
      } else if (w == cancel || w == form) {
        done = true;
      }
    }
  }
  close_binder_form(form);
  return accepted;
}
