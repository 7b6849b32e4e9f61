// The element type filter: while elements are being selected, the user may
// restrict every selection operation to certain element types. The filter
// switch of the element selection dialog sets ELEMFILTERON; the type
// filter dialog ("gui_element_filter.dlg") ticks the types that may be
// selected. The table keeps its state while the program runs.
//
// TypeFilterDlg derives from DialogForm, so this header brings in FLTK;
// only dialog code and the selection code include it.
#pragma once

#include "app/dialog_builder.h"
#include "base/picks.h"

constexpr int ELEMTYPEFILTER_ROWS = 9;
constexpr int ELEMTYPEFILTER_LABEL = 16;

struct ElemTypeFilterRow {
  int type;     // element type code
  int enabled;  // 1 the type may be selected, 0 it is filtered out
  char label[ELEMTYPEFILTER_LABEL];
};

// Shell, Solid, Beam, Rigid Body, Mass, Spot Weld, Spring/Damper, Thick
// Shell, Plotel; rigid bodies and masses are filtered out at start-up.
extern ElemTypeFilterRow ELEMTYPEFILTER[ELEMTYPEFILTER_ROWS];
extern int ELEMFILTERON;  // 1 while the filter is in force; 0 at start-up

// elem_type_filtered: base/picks.h.
// When the filter is on and the type is in the table: out = 1 if its row is
// disabled, else 0, and the row number is returned. Otherwise out = 0 and
// -1 is returned.
int elem_type_filter_state(int type, int& out);
// Puts the table back to its start-up state (filter off).
void reset_elem_type_filter();

// ---------------------------------------------------------------------------
// The dialog.

class Fl_Check_Button;
class Fl_Pack;
class Fl_Scroll;

struct TypeFilterItem {
  int row;
  Fl_Check_Button* button;
  TypeFilterItem* next;
};

class TypeFilterDlg : public DialogForm {
 public:
  TypeFilterDlg(const char* name, int x, int y);
  ~TypeFilterDlg() override;

  Fl_Widget* select_all = nullptr;  // ID_BUTTON1
  Fl_Widget* clear_all = nullptr;   // ID_BUTTON2
  Fl_Widget* ok = nullptr;          // ID_OK
  Fl_Scroll* scroll = nullptr;
  Fl_Pack* pack = nullptr;
  TypeFilterItem* items = nullptr;
  int pushed = 0;  // 1 while it holds an entry of the placement stack
};

// Builds the dialog from the description at (x, y): the form with an
// embossed box, a scrolled column of one check button per table row, and
// the described buttons moved below it. Null when nothing could be built.
TypeFilterDlg* init_type_filter_dlg(const char* name, int x, int y);
// Shows the dialog at the origin of the placement stack and handles it
// until OK (or the window itself) comes from the read queue; the caller
// deletes it.
void run_type_filter_dlg(TypeFilterDlg* dlg);
// Callback of each check button (item as user data): the row's enabled
// flag takes the button's value.
void type_filter_item_changed(Fl_Widget* button, void* item);
// Hides the window, frees the items, shows message 100226, pops the
// placement stack and destroys the form.
void delete_type_filter_dlg(TypeFilterDlg* dlg);
