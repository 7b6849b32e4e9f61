// The load-curve dialogs that type points into a table: the new-curve
// dialog, the point editor (edit_curve_table_dlg) and the table of the d3plot output-interval curve (see
// ask_new_curve and interval_table_dialog in base/questions.h).
#pragma once

class CellTable;
class Fl_Widget;
class Fl_Window;

namespace frame {
void ask_new_curve(char* name, int& number, int& npt, int& result);
void edit_curve_points(int& count, float* x, float* y, const char* name, const int& name_length);
int interval_table_dialog(const double* table, const int& n, double* rows, const int& d);
}  // namespace frame

// Asks for a rectangle dragged in the graphics view: its smaller corner
// (view pixels, y from the top) and its width and height, both counted
// inclusive.
void pick_view_rectangle(int& x, int& y, int& width, int& height);

// The open dialog of this file (at most one at a time), its controls by
// id and its table; null while none is open.
Fl_Window* load_curve_dialog_window();
Fl_Widget* load_curve_dialog_control(const char* id);
CellTable* load_curve_dialog_table();
