// The inner boundary fill dialog ("dfe_innerbdyfill.dlg"): four fill types
// run on the current part by Apply, the options Create Surface, Use
// Reference Line and Keep Tangent, and (under Advanced) line tools that
// prepare the boundary: create a line or a spline, bridge two lines, edit a
// line section, delete lines, surfaces or elements. Every change made here
// can be undone through a ring of five model snapshots that the dialog
// keeps in scratch files of its own; the options are kept for the next
// opening. Callers open it with run_inner_fill_dlg (inner_fill_dialog.h).
//
// InnerFillDlg derives from DialogForm, so this header brings in FLTK; only
// dialog code includes it.
#pragma once

#include <cstdio>
#include <vector>

#include "app/dialog_builder.h"

class Fl_Button;
class Fl_Image;

constexpr int INNER_FILL_SLOTS = 5;       // snapshots the dialog can hold
constexpr int INNER_FILL_MASK = 1039;     // model sections of a snapshot
constexpr int INNER_FILL_HEIGHT = 202;    // the form without the line tools
constexpr int INNER_FILL_ADV_HEIGHT = 332;  // with them

// Fill types.
enum { FILL_NONE = 0, FILL_AUTO = 1, FILL_HOLE = 2, FILL_CURVE = 3, FILL_POLY = 4 };

// The options kept between openings (bits: 0/1 Create Surface active/on,
// 2/3 Use Reference Line active/on, 4/5 Keep Tangent active/on, 6..9 fill
// type auto, hole, curve, polygon). 83 at start-up: Create Surface active
// and on, Use Reference Line inactive and off, Keep Tangent active and off,
// auto.
extern int inner_fill_options;

// The fill engines Apply runs, by fill type (the fill kernel's routines;
// a test may put its own here). Each returns 0 or more when it filled.
struct InnerFillEngines {
  int (*fill_auto)(int part, int create_surf, int keep_tan);
  int (*fill_hole)(int part, int use_ref, int create_surf, int keep_tan);
  int (*fill_curve)(int part, int use_ref, int create_surf, int keep_tan);
  int (*fill_poly)(int part, int create_surf);
};
extern InnerFillEngines INNERFILLENGINES;
void reset_inner_fill_engines();

class InnerFillDlg : public DialogForm {
 public:
  InnerFillDlg(const char* name, int x, int y) : DialogForm(name, x, y) {}
  // Closes (and so deletes) the snapshot files and frees the pictures.
  ~InnerFillDlg() override;

  int held = 0;       // snapshots held, 0..5
  int next_slot = 0;  // where the next snapshot goes, 0..4
  std::vector<FILE*> snapshot_files;  // a file that could not be opened is left out
  int fill_type = FILL_NONE;
  std::vector<int> redraw_parts;  // parts to redraw after the next change

  Fl_Widget* type_label = nullptr;  // ID_TypeLABEL
  Fl_Widget* type_group = nullptr;  // ID_TypeGrp
  Fl_Button* create_surf = nullptr;  // ID_CrtSurfBtn
  Fl_Button* use_ref = nullptr;      // ID_UseRefLnBtn
  Fl_Button* keep_tan = nullptr;     // ID_KeepTanBtn
  Fl_Button* fill_buttons[4] = {};   // auto, hole, curve, polygon
  Fl_Button* advance = nullptr;      // ID_AdvanceBtn
  Fl_Widget* tools_label = nullptr;  // ID_LABEL2
  Fl_Widget* delete_label = nullptr;  // ID_DelLabel
  Fl_Button* line_tools[4] = {};     // line, spline, bridge, edit line
  Fl_Widget* delete_group = nullptr;  // ID_DelGrp
  Fl_Button* delete_kinds[3] = {};   // lines, surfaces, elements
  Fl_Button* select_objects = nullptr;  // ID_SelObjBtn
  Fl_Button* apply = nullptr;   // ID_ApplyBtn
  Fl_Button* undo = nullptr;    // ID_UndoBtn
  Fl_Button* close = nullptr;   // ID_CancelBtn ("Close")
  Fl_Image* images[16] = {};    // active and inactive pictures of the eight image buttons
};

// Builds the dialog at the dialog origin with its controls bound, the
// scratch files of its snapshots opened and the options of the last
// opening restored; null when the description is missing (message said).
InnerFillDlg* create_inner_fill_dlg();
// Applies inner_fill_options to the dialog's controls and fill type.
void restore_inner_fill_options(InnerFillDlg* dlg);
// The dialog's controls as inner_fill_options.
int store_inner_fill_options(const InnerFillDlg* dlg);

// Snapshot of the model sections of the dialog's mask into the next slot:
// the save's result (a failed save is not counted). Undo follows.
int push_inner_fill_snapshot(InnerFillDlg* dlg);
// Redraws the parts of the redraw list and empties it.
void redraw_inner_fill_parts(InnerFillDlg* dlg);
// The advanced line tools shown (on) or hidden, the form resized.
void show_inner_fill_tools(InnerFillDlg* dlg, int on);

// Button callbacks (the widget, the dialog).
void on_use_ref_line(Fl_Widget* button, void* dlg);
void on_keep_tangent(Fl_Widget* button, void* dlg);
void on_fill_type(Fl_Widget* button, void* dlg);
void on_inner_fill_advance(Fl_Widget* button, void* dlg);
void on_create_line(Fl_Widget* button, void* dlg);
void on_create_spline(Fl_Widget* button, void* dlg);
void on_bridge_lines(Fl_Widget* button, void* dlg);
void on_delete_objects(Fl_Widget* button, void* dlg);
void on_inner_fill_apply(Fl_Widget* button, void* dlg);
void on_inner_fill_undo(Fl_Widget* button, void* dlg);
void on_inner_fill_close(Fl_Widget* button, void* dlg);
