// The shared progress window of long operations: a text line, a fill bar
// with its percentage and an Abort button. The first progress call creates
// it; close_progress deletes it. Long loops set IABORT before they start
// and test it as they go.
#pragma once

#include "base/progress.h"

class Fl_Button;
class Fl_Widget;

class ProgressDlg;
extern ProgressDlg* PROGRESSDLG;  // the single instance, null while none exists

constexpr int PROGRESS_TEXT_MAX = 127;  // characters of the text line

// Creates and shows the window ("Wait ...", 300 x 128, centred on the
// screen by the rule (screen width - 250) / 2, (screen height - 128) / 2).
ProgressDlg* init_progress_dlg();
void free_progress_dlg(ProgressDlg* dlg);

// IABORT and the progress routines of the kernels: base/progress.h.
// Processes pending events while a progress window is up, so that loops
// that show no fraction still see the Abort button.
void poll_progress_abort();
// Callback of the Abort button.
void progress_abort_clicked(Fl_Widget* widget, void* data);

// What the window shows, for tests and the state dump; false while there
// is no window.
struct ProgressView {
  int x, y, w, h;
  bool shown;
  bool abort_active;
  const char* title;
  const char* text;
  const char* percent;
  double fill;
};
bool progress_view(ProgressView* view);
Fl_Button* progress_abort_button();
