#include "app/utilities/load_curve_select.h"

#include <FL/Fl_Browser.H>

#include <cstdio>

#include "analysis/curves/load_curve_store.h"
#include "app/utilities/layout_dialog.h"

namespace frame {

void select_load_curves(int& count, int* flags, const int& mode, const int& multiple) {
  count = 0;
  for (int i = 0; i < CURVE_MAX; ++i) flags[i] = 0;
  LayoutDialog d("uti_loadcurve_selectc.dlg");
  if (!d.win) return;
  auto* list = d.as<Fl_Browser>("ID_LIST1");
  Fl_Widget *all = d.get("ID_ALL"), *ok = d.get("ID_OK"), *cancel = d.get("ID_CANCEL");
  if (!list || !all || !ok) return;
  d.win->copy_label(mode == -1 ? "List Curve" : "Select Curve");
  list->type(multiple == 1 ? FL_MULTI_BROWSER : FL_HOLD_BROWSER);
  list->format_char(0);  // names are shown as they stand
  if (multiple != 1) all->deactivate();
  const int n = NCURVE < CURVE_MAX ? NCURVE : CURVE_MAX;
  for (int p = 1; p <= n; ++p) {
    char row[64];
    std::snprintf(row, sizeof row, "%-12d%.8s", CURVEID[p], CURVENAME[p]);
    row[20] = '\0';
    list->add(row);
  }
  while (Fl_Widget* w = d.next()) {
    if (w == all) {
      for (int line = 1; line <= list->size(); ++line) list->select(line, 1);
    } else if (w == ok) {
      for (int line = 1; line <= list->size(); ++line)
        if (list->selected(line)) flags[line - 1] = 1, ++count;
      return;
    } else if (w == cancel) {
      return;
    }
  }
}

}  // namespace frame
