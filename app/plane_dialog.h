// The plane dialog: asks for a coordinate plane (of the global system, or
// of a local one), a location along its normal and a tolerance, e.g. to
// select the nodes that lie on a plane. It is laid out in code, exists once
// while it runs, and runs its own loop on the toolkit's read queue (its
// widgets have no callbacks).
//
// PlaneDlg derives from DialogWindow, so this header brings in FLTK; only
// dialog code and the callers of ask_plane include it.
#pragma once

#include "app/dialog_window.h"
#include "base/questions.h"

class Fl_Box;
class Fl_Button;
class Fl_Input;
class Fl_Round_Button;

constexpr int PLANE_INPUT_MAX = 11;  // characters of the two inputs

class PlaneDlg : public DialogWindow {
 public:
  // init_plane_dlg: the window "Define a Plane" at the origin of the
  // dialog placement stack, with its widgets (build_plane_dlg); the local
  // flag (not 0) gives the U-V, V-W and U-W labels. The caller's result
  // variables are kept for the OK step.
  PlaneDlg(const int& local, float& tolerance, int& plane, float& location, int& status);
  // delete_plane_dlg: pops the placement stack.
  ~PlaneDlg() override;

  Fl_Box* frame = nullptr;
  Fl_Box* frame_title = nullptr;
  Fl_Round_Button* plane_button[3] = {};
  Fl_Box* location_label = nullptr;
  Fl_Box* tolerance_label = nullptr;
  Fl_Input* location_input = nullptr;
  Fl_Input* tolerance_input = nullptr;
  Fl_Box* separator = nullptr;
  Fl_Button* ok_button = nullptr;
  Fl_Button* cancel_button = nullptr;

  int* status;
  const int* local;
  int* plane;
  float* tolerance;
  float* location;
  int selected = 0;  // 0 to 2
  int done = 0;      // 0 running, 1 OK, -1 cancelled
  int pushed = 0;    // 1 while it holds an entry of the placement stack
};

// The single instance while ask_plane runs; null otherwise.
extern PlaneDlg* PLANEDLG;

// ask_plane, which shows the dialog and waits: base/questions.h.

void build_plane_dlg(PlaneDlg* dlg);
// The OK step: reads both inputs (a character that cannot belong to a
// number gives the bell and message 100166 for the location, 100165 for the
// tolerance; the number read up to it is used), stores the results and
// sets done to 1.
void read_plane_dlg_values(PlaneDlg* dlg);
void delete_plane_dlg(PlaneDlg* dlg);

// The number a typed text reads as, as far as it reads as one (0 when
// nothing is readable); bad counts the characters other than a digit, "-",
// ".", "E" or "e", plus one when the number is beyond the float range (it
// then reads as 0).
float read_plane_number(const char* text, int& bad);
