// The draw-bead load-curve dialog: the curves of the store, chosen by the
// list, added by the force estimate, by typing or from a curve file, or
// edited.
#include "app/toolsetup/drawbead_load_curves.h"

#include <FL/Fl_Browser.H>

#include <cstdio>

#include "analysis/curves/load_curve_command.h"
#include "analysis/curves/load_curve_files.h"
#include "analysis/curves/load_curve_store.h"
#include "analysis/drawbeads/bead_force.h"
#include "app/utilities/layout_dialog.h"
#include "base/messages.h"

namespace {

Fl_Window* g_window = nullptr;
LayoutDialog* g_dialog = nullptr;

void add_row(Fl_Browser* list, int p) {
  char row[64];
  std::snprintf(row, sizeof row, "%-12d%.8s", CURVEID[p], CURVENAME[p]);
  list->add(row);
}

}  // namespace

Fl_Window* bead_load_curve_window() { return g_window; }
Fl_Widget* bead_load_curve_control(const char* id) { return g_dialog ? g_dialog->get(id) : nullptr; }

namespace frame {

void choose_bead_load_curves(int& count, int* flags) {
  count = 0;
  for (int i = 0; i < CURVE_MAX; ++i) flags[i] = 0;
  if (g_window) return;  // one at a time
  LayoutDialog d("drawbead_new_loadcurve.dlg");
  if (!d.win) return;
  auto* list = d.as<Fl_Browser>("ID_LIST1");
  Fl_Widget *automatic = d.get("ID_AUTO"), *manual = d.get("ID_MANUAL"), *read = d.get("ID_READ"),
            *modify = d.get("ID_MODIFY"), *ok = d.get("ID_OK"), *cancel = d.get("ID_CANCEL");
  if (!list || !automatic || !manual || !read || !modify || !ok || !cancel) return;
  d.win->copy_label("Drawbead Load Curve");
  list->type(FL_MULTI_BROWSER);
  list->format_char(0);  // names are shown as they stand
  for (int p = 1; p <= NCURVE && p <= CURVE_MAX; ++p) add_row(list, p);
  g_window = d.win, g_dialog = &d;
  int remembered = 0;
  for (;;) {
    Fl_Widget* w = d.next();
    if (!w || w == cancel) {  // the close box cancels too
      list->deselect();
      break;
    }
    if (w == list) {
      if (list->value() > 0) remembered = list->value();
    } else if (w == modify) {
      if (remembered < 1) {
        ring_bell();
        print_msg(104370, "");
        continue;
      }
      d.win->hide();
      int p = remembered;
      EDITLOADCURVE(p);
      d.win->show();
    } else if (w == automatic || w == manual || w == read) {
      const int before = NCURVE;
      d.win->hide();
      if (w == automatic) PREDICTBEADFORCE();
      else if (w == manual) NEWLOADCURVE();
      else READCURVEFILE();
      d.win->show();
      if (NCURVE > before) {
        // The new last curve is listed and chosen.
        for (int p = list->size() + 1; p <= NCURVE && p <= CURVE_MAX; ++p) add_row(list, p);
        list->select(NCURVE);
        remembered = NCURVE;
      }
    } else if (w == ok) {
      break;
    }
  }
  for (int line = 1; line <= list->size() && line <= CURVE_MAX; ++line)
    if (list->selected(line)) flags[line - 1] = 1, ++count;
  g_window = nullptr, g_dialog = nullptr;
}

}  // namespace frame
