// The part list dialog: one dialog class for three Parts menu commands, told
// apart by its title.
//  - "Current Part": a click on a part (row or view) makes it current;
//  - "Transparent": a click toggles a part between opaque and transparent,
//    the slider sets the transparency of all transparent parts;
//  - "Part List": a click opens the part's summary window.
// The per-part transparency is PARTTRANSP (store.h); DEFTRANSP is the value
// a part made transparent gets.
//
// PartListDlg derives from DialogForm, so this header brings in FLTK; only
// dialog code includes it.
#pragma once

#include "app/dialog_builder.h"

class Fl_Box;
class Fl_Button;
class Fl_Slider;
struct IconBar;

// 1 while the dialog takes picks in the view.
extern int LISTPICK;
// 1 current part, 2 transparency, 3 part list; 0 closed.
extern int LISTMODE;
// 1 in the transparency use.
extern int TRANSPMODE;
// Where summary windows open (x, y).
extern int SUMMARYPOS[2];

class PartListDlg : public DialogForm {
 public:
  PartListDlg(const char* name, int x, int y, const char* title);
  ~PartListDlg() override;

  Fl_Widget* label1 = nullptr;   // ID_LABEL1
  Fl_Widget* label2 = nullptr;   // ID_LABEL2
  Fl_Widget* label3 = nullptr;   // ID_LABEL3
  Fl_Widget* label4 = nullptr;   // ID_LABEL4
  IconBar* icons = nullptr;      // the three pick-kind buttons
  int panel_height = 0;          // L
  Fl_Slider* slider = nullptr;   // ID_SLIDER
  Fl_Widget* ok = nullptr;       // ID_OK
  char title_text[32] = {};
  int pushed = 0;                // 1 while it holds an entry of the placement stack
  int built = 0;                 // 1 once laid out
};

// Sets the dialog out for its title (the panel of parts, the pick-kind bar,
// the slider in the transparency use); part of the construction.
void layout_part_list_dlg(PartListDlg* dlg, const char* title);
// The end of a run: picks stop, the summarised part is drawn normally
// again and the transparency highlight is emptied.
void close_part_list_dlg(PartListDlg* dlg);

// Builds the dialog at (x, y) from the description with the title ("Current
// Part", "Transparent" or "Part List"). Null when nothing could be built.
PartListDlg* init_part_list_dlg(const char* name, int x, int y, const char* title);
// Shows the dialog and handles it until OK, its close box or a middle click
// in the view; the caller deletes it.
void run_part_list_dlg(PartListDlg* dlg);
void delete_part_list_dlg(PartListDlg* dlg);
// The whole command body: builds the dialog at (0, 115), marks it
// non-modal, runs and deletes it.
void part_list_dialog(const char* name, const char* title);

// Row handler of the panel (row clicked, the title as user data).
void part_list_row_clicked(int row, const char* title);
// View pick handler while the dialog is open: e 1 is a left-button press
// in the view at the cursor position VIEWCURXY; it picks the part there by
// the kind of PICKKIND2. Any other e does nothing and gives 0; e is given
// back when the dialog takes no picks.
int part_list_view_pick(int e);
// Toggles part row r (0-based) between opaque and transparent.
void toggle_part_transparency(int r);
// Callback of the slider: every transparent part gets the slider value.
void transparency_slider_moved(Fl_Widget* slider, void* data = nullptr);
// The slider logic without the widget: v for every transparent part; 1 when
// one changed (then DEFTRANSP = v and the model display is rebuilt).
int set_transparency_of_transparent_parts(float v);
