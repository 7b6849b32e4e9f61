// The boundary check of surface meshing ("preprocess_boundarycheck.dlg"):
// the gap tolerance, OK / Redo / Cancel, and "Hide all parts", which takes
// the model off the view while the box is open so that the drawn edges
// without a mate stand out.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/dialog_builder.h"
#include "app/frame_services.h"
#include "app/side_panel.h"
#include "app/utilities/dialog_placement.h"
#include "base/progress.h"
#include "base/view.h"
#include "graphics/model_display.h"
#include "model/store.h"

namespace {

// The part display kept while the parts are hidden.
int g_saved_parton[PART_SLOTS + 1];
DialogForm* g_open = nullptr;

// Hides every part (hide 1) or shows them again as they were (hide 0).
void hide_all_parts(int hide) {
  const int defer = DRAWDEFER;
  DRAWDEFER = 1;
  for (int p = 1; p <= NPART && p <= PART_SLOTS; ++p) {
    if (hide) {
      g_saved_parton[p] = PARTON[p];
      PARTON[p] = 0;
      if (g_saved_parton[p]) REDRAWPART(p, -1);
    } else {
      PARTON[p] = g_saved_parton[p];
      if (PARTON[p]) REDRAWPART(p, 1);
    }
  }
  DRAWDEFER = defer;
  redraw_view_and_flush();
  set_toolbar_active(4, hide ? 0 : 1);
}

// The tolerance as the field shows it: two decimals, or more where two
// would change the value (a Redo without editing must not round it).
void format_tolerance(float t, char* out, int size) {
  std::snprintf(out, std::size_t(size), "%.2f", double(t));
  if (float(std::strtod(out, nullptr)) != t) std::snprintf(out, std::size_t(size), "%g", double(t));
}

void set_closed(Fl_Widget*, void* data) { *static_cast<int*>(data) = 1; }

}  // namespace

void frame::ask_boundary_check(int& answer, float& tolerance, const int& ok, const int& redo, const int& cancel) {
  if (g_open) return;
  close_progress();
  auto* dlg = new DialogForm("preprocess_boundarycheck.dlg", 0, 0);
  if (dlg->build_result < 0) {
    delete dlg;
    answer = 3;
    return;
  }
  g_open = dlg;
  dlg->end();
  dlg->resize(dlg->x(), dlg->y(), 198, 90);
  auto* input = dynamic_cast<Fl_Input*>(find_form_control(dlg, "ID_INPUT1"));
  auto* hide = dynamic_cast<Fl_Button*>(find_form_control(dlg, "ID_CHECKBOX1"));
  Fl_Widget* buttons[3] = {find_form_control(dlg, "ID_OK"), find_form_control(dlg, "ID_REDO"),
                           find_form_control(dlg, "ID_CANCEL")};
  const int enabled[3] = {ok, redo, cancel};
  for (int i = 0; i < 3; ++i)
    if (buttons[i]) enabled[i] ? buttons[i]->activate() : buttons[i]->deactivate();
  char text[32];
  format_tolerance(tolerance, text, sizeof text);
  if (input) input->value(text);
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  dlg->position(x, y);
  push_dialog_origin(0, dlg->h() + 20, dlg);
  dlg->set_non_modal();
  int closed = 0;
  dlg->callback(set_closed, &closed);
  if (!dlg->shown()) dlg->show();
  int result = 0;
  while (!result) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      for (int i = 0; i < 3; ++i)
        if (buttons[i] && w == buttons[i]) result = i + 1;
      if (hide && w == hide) hide_all_parts(hide->value());
    }
    if (closed && !result) result = 3;
  }
  if ((result == 1 || result == 2) && input) {
    char* end = nullptr;
    const double v = std::strtod(input->value(), &end);
    if (end != input->value()) tolerance = float(v);
  }
  answer = result;
  if (hide && hide->value()) {
    hide->value(0);
    hide_all_parts(0);
  }
  g_open = nullptr;
  pop_dialog_origin(dlg);
  delete dlg;
}
