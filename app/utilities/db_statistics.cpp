#include "app/utilities/db_statistics.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>

#include <cstdio>
#include <new>

#include "analysis/tool_setup.h"
#include "app/frame_services.h"
#include "app/graphics_view.h"
#include "model/parts_messages.h"
#include "model/store.h"
#include "model/undo.h"
#include "base/messages.h"

DbStatisticsDialog* DBSTATDLG = nullptr;

namespace {

constexpr char DLG_NAME[] = "uti_databasestatistics.dlg";

// First label id of each group; the labels of a group are numbered on.
constexpr int FIRST_LABEL[DBSTAT_GROUPS] = {46, 67, 54, 62, 64, 76, 81};

void set_number(Fl_Widget* w, int v) {
  if (!w) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", v);
  w->copy_label(text);
  w->redraw();
}

bool role_defined(int role) {
  for (int p = 1; p <= NPART && p <= PART_SLOTS; ++p)
    if (PARTROLE[p] == role) return true;
  return false;
}

}  // namespace

DbStatisticsDialog::DbStatisticsDialog(const char* name, int x, int y) : DialogForm(name, x, y) {
  end();
  for (int g = 0; g < DBSTAT_GROUPS; ++g)
    for (int i = 0; i < group_size[g]; ++i) {
      char id[24];
      std::snprintf(id, sizeof id, "ID_LABEL%d", FIRST_LABEL[g] + i);
      labels[g][i] = find_form_control(this, id);
    }
  ok = find_form_control(this, "ID_OK");
}

DbStatisticsDialog::~DbStatisticsDialog() { focus_view(); }

void fill_db_statistics(DbStatisticsDialog* d, const int* geometry, const int* model,
                        const int* kinds, const int* shells, const int* solids, const int* first,
                        const int* second) {
  if (!d) return;
  const int* groups[5] = {geometry, model, kinds, shells, solids};
  for (int g = 0; g < 5; ++g)
    for (int i = 0; i < d->group_size[g]; ++i)
      if (groups[g]) set_number(d->labels[g][i], groups[g][i]);
  for (int role = 1; role <= 4; ++role)
    if (Fl_Widget* w = d->labels[5][role - 1]) {
      w->copy_label(role_defined(role) ? "Defined" : "Not Defined");
      w->redraw();
    }
  set_number(d->labels[5][4], NTOOL - 4 > 0 ? NTOOL - 4 : 0);
  if (first) set_number(d->labels[6][0], *first);
  if (second) set_number(d->labels[6][1], *second);
  d->after_fill();
}

void frame::show_db_statistics(const int* geometry, const int* model, const int* kinds,
                               const int* shells, const int* solids, const int* first,
                               const int* second) {
  if (check_idle() != 1) return;
  auto* d = new (std::nothrow) DbStatisticsDialog(DLG_NAME, 203, 108);
  if (!d || d->build_result != 1) {
    print_msg(d ? MSG_PARTS_NO_DIALOG : MSG_PARTS_NO_MEMORY, DLG_NAME);
    delete d;
    return;
  }
  d->set_non_modal();
  d->size(470, 635);
  fill_db_statistics(d, geometry, model, kinds, shells, solids, first, second);
  d->show();
  DBSTATDLG = d;
  int result = 0;
  while (result == 0) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue())
      if (result == 0 && w == d->ok) result = 1;
    if (result == 0 && !d->shown()) result = 2;
  }
  DBSTATDLG = nullptr;
  d->hide();
  delete d;
}
