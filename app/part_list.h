// The part list panel that every Parts dialog and the part selection
// dialogs show (one coloured row per part: name and ID in the part's
// colour), the words of state the part dialogs share, the current-part
// label of the side panel and the binder part chooser of die-face design.
// The per-part rows that other areas fill are in model/part_marks.h.
//
// At most one panel exists at a time; PARTLIST doubles as the flag that a
// part dialog is open, and the Parts commands do not start while it is set.
#pragma once

#include <string>

#include "base/view.h"
#include "model/part_marks.h"
#include "model/part_neighbours.h"

class ButtonList;
class Fl_Widget;
struct ButtonListItem;

// Row callback of a panel (the ButtonList item callback).
using PartRowCallback = void (*)(Fl_Widget* button, ButtonListItem* item);

// Shared state of the part dialogs.
extern ButtonList* PARTLIST;  // the open dialog's panel; null when none
extern int PARTROWSEL;        // selected row of the edit and create dialogs (0-based)
extern int ONOFFLAST;         // last row clicked in the turn on/off dialog; -1 none
extern int LISTROWSEL;        // selected row of the part list / binder dialogs; -1 none
extern int ONOFFSOLE;         // 1 while turn on/off shows only the picked part
extern int PICKKIND1;         // pick kind of turn on/off: 1 line, 2 element, 3 surface
extern int PICKKIND2;         // the same for the current / transparent / list dialog
extern int* BINDERROWS;       // 0-based part indices of the binder dialog's rows
extern int NBINDERROWS;

constexpr int PART_ROW_HEIGHT = 25;
constexpr int PART_ROWS_SHOWN = 5;
constexpr int PART_LABEL_LEN = 15;  // name, 3 blanks, 4 ID digits
constexpr int TOOLKIT_BLACK = 56;
constexpr int TOOLKIT_WHITE = 255;

// Height of a panel built for n rows: 25 x min(n, 5), one row when n is 0.
int part_list_height(int n);
// The row label of part p (16 bytes: 15 characters and a terminator). A
// zero byte of the stored name becomes a blank, in the part table as well.
void make_part_row_label(int p, char* label);
// The name of part p up to its first zero byte, without trailing blanks.
std::string part_name_trimmed(int p);
// The toolkit colour of part p (drawing palette entry colour index - 1).
unsigned part_palette_color(int p);

// Panel builders: a new ButtonList at (x, y), width w, stored in PARTLIST;
// mode above 0 single selection, else toggling. The caller has removed any
// old panel. Null when the panel could not be allocated (message 100290).
ButtonList* build_part_list(int x, int y, int w, int mode, void* data, PartRowCallback callback);
// One row per entry of list (n 1-based part indices), in list order.
ButtonList* build_part_sublist(int x, int y, int w, int mode, void* data,
                               PartRowCallback callback, int n, const int* list);
// One row per part of the die-face BINDER set; BINDERROWS is filled first.
ButtonList* build_binder_part_list(int x, int y, int w, int mode, void* data,
                                   PartRowCallback callback);
// Removes the panel from its window, deletes it and clears PARTLIST.
void free_part_list();

// 1 when no part dialog is open (PARTLIST null), else 0.
int no_part_list_open();
// Marks the rows for the dialog of that title ("Current Part",
// "Transparent", "Part Turn On/Off"; other titles change nothing).
void mark_part_list_rows(const char* title);
// The current part's name and colour in the side panel's label.
// Runs the binder part chooser of die-face design.
void select_binder_part();

// The die-face services the panel uses (is_dfe_binder_part,
// set_current_binder_part) are in model/part_neighbours.h.
