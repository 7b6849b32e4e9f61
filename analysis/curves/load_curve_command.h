// The load-curve command of the Utilities menu and the entries it uses.
#pragma once

#include "analysis/curves/load_curve_store.h"

// The command loop over the load-curve screen menu.
void LOADCURVECMD();

// The spreadsheet motion import of the quick setup (two load curves): result
// 0 done, -1 not done.
void motion_excel_import_f(int& result);
