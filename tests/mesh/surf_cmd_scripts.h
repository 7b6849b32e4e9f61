// Scripted answers for the kernel tests of the interactive surface
// commands: surface picks from the selection dialog (OK once they run
// out), a local coordinate system, screen-menu answers in turn, typed
// values, yes/no answers; and an empty surface store with part "DIE".
#pragma once

#include <cstring>
#include <deque>

#include "base/menus.h"
#include "base/picks.h"
#include "base/questions.h"
#include "edit/kernel_messages.h"
#include "model/compaction.h"
#include "model/parts.h"
#include "model/store.h"

namespace surf_cmd_scripts {

inline std::deque<int> picks;       // surfaces picked in turn
inline int picks_end_state = 1;     // dialog state once they run out (1 OK, -1 cancel)
inline std::deque<int> menu;        // screen-menu answers in turn (then -1)
inline int yes_no = 1;              // answer of the yes/no questions
inline float values[3] = {0, 0, 0};  // typed values
inline float origin[3] = {0, 0, 0}, axes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

inline void select(int& surface, int& mode) {
  if (picks.empty()) {
    mode = picks_end_state;
    return;
  }
  surface = picks.front();
  picks.pop_front();
  mode = 10;
}
inline void lcs(float* o, float* a, int& state) {
  std::memcpy(o, origin, sizeof origin);
  std::memcpy(a, axes, sizeof axes);
  state = 1;
}
inline void accept(int& answer) { answer = 1; }
inline void next_menu(const int&, int& answer) {
  answer = menu.empty() ? -1 : menu.front();
  if (!menu.empty()) menu.pop_front();
}
inline void typed(const char*, const int&, const char*, const int&, const int& count, int*, float* vals, char*,
                  const int&, const int*, int& result) {
  for (int k = 0; k < count && k < 3; ++k) vals[k] = values[k];
  result = 1;
}
inline void answer_yes_no(const int&, int& answer, char*, const int&) { answer = yes_no; }

// The scripts in the service slots, an empty surface store and one part
// "DIE" (current, shown).
inline void install() {
  set_model_workspace_values();
  INITSURFCAPS();
  NSURF = MAXSID = 0;
  SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
  NLINE = NLPT = 0;
  LINECAP = 150000;
  LPTCAP = 900000;
  NPART = 0;
  CURPART = add_part("DIE");
  SHOWSF = 1;
  picks.clear(), menu.clear();
  picks_end_state = 1;
  PICKSVC.select_surfs_dlg = select;
  QUESTIONSVC.define_lcs = lcs;
  QUESTIONSVC.ask_accept_lcs = accept;
  QUESTIONSVC.ask_values_f = typed;
  QUESTIONSVC.ask_yes_no_msg_f = answer_yes_no;
  MENUSVC.draw_menu_f = next_menu;
  clear_kernel_msg_log();
}
inline void uninstall() {
  reset_pick_service();
  reset_question_service();
  reset_menu_service();
  picks.clear(), menu.clear();
}

}  // namespace surf_cmd_scripts
