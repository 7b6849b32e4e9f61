// The load-curve command of the Utilities menu and the entries it uses.
#pragma once

#include "analysis/curves/load_curve_store.h"

// The command loop over the load-curve screen menu (1000193): create,
// delete, list, edit, read, renumber, rename and plot curves, the d3plot
// output-interval curve and the spreadsheet motion import.
void LOADCURVECMD();
// Creates one curve in the new-curve dialog and plots it.
void NEWLOADCURVE();
// Edits the points of the curve at store position `position` (0: the user
// chooses it; below 0 only message 101787).
void EDITLOADCURVE(int& position);
// Plots the curves at the store positions in one graph (at most 100; count
// is cut to that).
void PLOTLOADCURVES(const int* positions, int& count);

// The spreadsheet motion import of the quick setup (two load curves): result
// 0 done, -1 not done.
void motion_excel_import_f(int& result);
