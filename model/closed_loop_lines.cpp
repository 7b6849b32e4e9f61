// Closed-loop line selection. The loop itself is the line selection's: the
// line dialog it runs is wrapped here, so that after each single line the
// selection has added, the chosen lines are tested for a closed outline.
#include "model/closed_loop_lines.h"

#include "analysis/line_loop.h"
#include "base/picks.h"
#include "graphics/graphics.h"
#include "model/part_line_selection.h"
#include "model/part_ops.h"
#include "model/selection.h"

namespace {

struct LoopWatch {
  int* count = nullptr;
  const int* list = nullptr;
  void (*dialog)(int& line, int& mode) = nullptr;
  int reject = 0;      // 1 while the dialog's reject box is on
  int last_state = 0;  // state code of the previous run
  int count_before = 0;
};
LoopWatch g_watch;

// The line dialog as the selection loop calls it.
void watched_line_dlg(int& line, int& mode) {
  LoopWatch& w = g_watch;
  if (w.last_state == 10 && w.reject == 0 && *w.count == w.count_before + 1) {
    int closed = 0;
    LINELOOPCLOSED(w.list, *w.count, LINE_LOOP_TOL, closed);
    if (closed == 1) {
      int none = 0, close_mode = -10;
      w.dialog(none, close_mode);
      line = 0;
      mode = 1;  // as though Done had been pressed
      w.last_state = 1;
      return;
    }
  }
  int state = 1;  // always the full dialog
  w.dialog(line, state);
  mode = state;
  if (state == 2) w.reject = 1 - w.reject;
  w.last_state = state;
  w.count_before = *w.count;
}

}  // namespace

void SELLINESLOOP(const int* linepk, const float (*linexyz)[3], const int* nodeid,
                  const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS], int& count,
                  int* list) {
  count = 0;
  PARTPICKST = -1;
  const SelectionUi saved = SELUI;
  g_watch = LoopWatch{};
  g_watch.count = &count;
  g_watch.list = list;
  g_watch.dialog = SELUI.line_dlg == &select_line_dlg ? &select_line_dlg2 : SELUI.line_dlg;
  SELUI.line_dlg = watched_line_dlg;
  // A single-pick refresh mode would end the selection after one line.
  const int idraw = IDRAW;
  if (IDRAW == 2) IDRAW = -1;
  SELLINES(linepk, linexyz, nodeid, nodxyz, elemrec, count, list);
  if (IDRAW == -1 && idraw == 2) IDRAW = idraw;
  SELUI = saved;
  g_watch = LoopWatch{};
}
