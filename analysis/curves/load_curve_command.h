// The load-curve command of the Utilities menu and the entries it uses.
#pragma once

#include "analysis/curves/load_curve_store.h"

// The command loop over the load-curve screen menu.
void LOADCURVECMD();
// A new curve typed by the user, added to the store and plotted.
void NEWLOADCURVE();
// Edits the points of the curve at store position p (0 lets the user
// choose it).
void EDITLOADCURVE(int& p);

// The spreadsheet motion import of the quick setup (two load curves): result
// 0 done, -1 not done.
void motion_excel_import_f(int& result);
