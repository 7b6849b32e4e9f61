// The BOUNDARY CONDITION page: its menu and the export of one kind of
// boundary condition to a text file of keyword cards.
#include "edit/bc_export.h"

#include <cstdio>
#include <string>

#include "base/menus.h"
#include "base/messages.h"
#include "base/session.h"
#include "edit/kernel_neighbours.h"
#include "edit/preprocess.h"
#include "edit/vector_sets.h"
#include "model/dbfile.h"
#include "model/file_chooser_rules.h"
#include "model/part_ops.h"
#include "model/set_records.h"
#include "model/undo.h"
#include "translate/bc_cards.h"

void bc_export_command() {
  add_msg_line("PLEASE SELECT THE TYPE OF BOUNDARY CONDITIONS WHICH WILL BE EXPORTED.");
  int answer = 1;
  IPICKST[0] = 1, IPICKST[1] = IPICKST[2] = 0;
  draw_menu_f(70016, answer);
  IPICKST[1] = IPICKST[2] = 1;
  int refused = 0;
  switch (answer) {
    case 1: refused = NLOADSET <= 0 ? 101896 : 0; break;
    case 2: refused = NSPCSET <= 0 ? 104356 : 0; break;
    case 3: refused = NVELNOD <= 0 && VELFLAG != 1 ? 104357 : 0; break;
    case 4: refused = STOPPERS.count <= 0 ? 104358 : 0; break;
    default: return;
  }
  if (refused) {
    print_msg(refused, "");
    return;
  }
  FILTERIDX = 0;
  char result[1024] = "";
  char folder[1024];
  std::snprintf(folder, sizeof folder, "%s", DBDIR);
  if (choose_file("Output File", result, folder, "Txt file (*.txt)", 4) != 1) return;
  std::FILE* f = std::fopen(result, "w");
  if (!f) {
    print_msg(100503, result);
    return;
  }
  if (answer == 1) write_bc_loads(f);
  if (answer == 2) write_bc_spcs(f);
  if (answer == 3) write_bc_velocities(f);
  if (answer == 4) write_bc_stoppers(f);
  if (std::fclose(f) != 0) print_msg(100503, result);
}

// The page menu until the user leaves it; the dialogs one at a time.
void pre_boundary() {
  if (check_idle() < 0) return;
  begin_command();
  for (;;) {
    int answer = 1;
    IPICKST[1] = IPICKST[2] = 0;
    draw_menu_f(70001, answer);
    IPICKST[1] = IPICKST[2] = 1;
    if (answer == -1 || answer == -3) break;
    if (answer == 2)
      open_spc_set_dialog();
    else if (answer == 3)
      open_velocity_set_dialog();
    else if (answer == 4)
      open_stopper_dialog();
    else if (answer == 5)
      bc_export_command();
    else
      open_load_set_dialog();
  }
  end_command();
  print_msg(100226, "");
}
