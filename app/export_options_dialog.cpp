// The export options dialog of the FE writers: which parts to write and
// the analysis title (NASTRAN) or termination time (keyword deck).
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/dialog_window.h"
#include "app/frame_services.h"
#include "base/messages.h"

void frame::ask_export_options_f(int& active, float& value, char* text, const int& length,
                                 int& state) {
  const bool nastran = state == 1;
  DialogWindow win(196, 132, nastran ? "Write Nastran File" : "Write Dyna3d File");
  win.begin();
  auto* only = new Fl_Check_Button(5, 5, 100, 24, "Write Active Part Only");
  only->value(1);
  new Fl_Box(5, 35, 100, 24, nastran ? "Analysis Title" : "Termination Time");
  win.child(1)->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  auto* input = new Fl_Input(5, 59, 186, 24);
  auto* ok = new Fl_Button(5, 88, 88, 24, "OK");
  auto* cancel = new Fl_Button(103, 88, 88, 24, "Cancel");
  win.end();
  win.set_modal();
  win.show();
  int result = 0;
  while (!result && win.shown()) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (w == cancel) result = -1;
      if (w != ok || result) continue;
      if (!nastran) {
        char* end = nullptr;
        const double v = std::strtod(input->value(), &end);
        if (end == input->value() || !std::isfinite(v) || v <= 0) {
          ring_bell();
          continue;
        }
        value = float(v);
      }
      result = 1;
    }
  }
  win.hide();
  if (result != 1) {
    state = -1;
    return;
  }
  active = only->value() ? 1 : 2;
  const char* t = input->value();
  const int n = int(std::strlen(t));
  for (int i = 0; i < length; ++i) text[i] = i < n ? t[i] : ' ';
  state = 1;
}
