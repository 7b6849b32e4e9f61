// The load-curve command of the Utilities menu and the entries it uses.
#pragma once

// The command loop over the load-curve screen menu.
void LOADCURVECMD();

// The spreadsheet motion import of the quick setup (two load curves): result
// 0 done, -1 not done.
void motion_excel_import_f(int& result);

// The largest curve ID in use (0 until the curve store is built).
extern int MAXLCID;
