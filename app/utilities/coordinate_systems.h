// Local coordinate systems as the user gives them: the definition dialog
// (an origin and three axes, from picks, typed values, stored systems or
// the view), the question that accepts a system drawn in the view, the
// axis dialog and its axis menu, the panel of the coordinate-system command
// and the pick panel of its selection loop. The dialogs never change the
// coordinate-system table: they return a code that the calling loop acts
// on, or an origin and axes.
//
// Axes are passed as 9 floats, X then Y then Z (U, V, W in the axis
// dialog).
#pragma once

// The base point: the origin picked or entered in the definition dialog
// (0 0 0 each time it opens); the axis picks take their directions from it.
extern float LCSBASEPT[3];
// Status of the last axis pick of the axis dialog: -10 a point was
// accepted, -11 cancelled or of zero length.
extern int AXISPICKSTATUS;

// The question "kestrovaquestion_LCS.dlg": 1 accept, 2 reject.
void ask_accept_lcs_dialog(int& answer);
// The definition dialog "view_lCS_trueview.dlg". state 1 a system was
// defined (OK or one of the four system buttons), 3 cancelled (origin 0 and
// the identity axes then).
void define_lcs_dialog(float* origin, float* axes, int& state);
// The dialog with the busy flag raised.
void define_lcs_busy(float* origin, float* axes, int& state);
// The dialog with the highlight open; emptied and redrawn afterwards.
void define_lcs_highlighted(float* origin, float* axes, int& state);

// The axes of an OK: x, y, z the working axes, entered[0..2] whether each
// was entered (picked or typed), picks the number of picked points.
// Parallel axes (within 0.1 degree, or of 180) are turned apart, the
// missing axes made by cross products, all three normalised.
void finish_lcs_axes(int picks, float* x, float* y, float* z, int* entered);

// The axis dialog "view_trueview_axis.dlg" for axis 1..3: result 1 OK, 3
// Cancel; the vector is read back from the dialog in both cases.
void getaxis(const int& axis, float* vector, int& result);
// Screen menu 90001: global X, Y, Z or U, V, W of the active system (the
// global axes when none is active); a choice below 1 changes nothing.
void choose_axis_from_menu(float* vector);

// The panel of the coordinate-system command "uti_coordinatesystem.dlg":
// one action code per call (5 create, 6 delete, 9 copy, 8 modify, 3 make
// active, 7 identify, 4 show or hide, 10 close). It stays open (greyed)
// between calls until code 10.
void coordinate_system_panel(int& code);

// The pick panel "uti_lcs_getlcs.dlg" of the selection loop. In: picked -1
// allows the global system; mode 1, 2 or 3. Out: mode = the action code (1
// OK, -1 cancel, -2 undo, 3 box, 4 polygon, 6 global, 7 by ID, 10 single
// pick with picked = the system found).
void lcs_pick_panel(int& picked, int& mode);
void lcs_pick_panel_f(int& picked, int& mode);
