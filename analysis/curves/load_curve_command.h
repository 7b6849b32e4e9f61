// The load-curve command of the Utilities menu and the entries it uses.
#pragma once

// The command loop over the load-curve screen menu.
void LOADCURVECMD();

// The spreadsheet motion import of the quick setup (two load curves): result
// 0 done, -1 not done.
void motion_excel_import_f(int& result);

// The largest curve ID in use (0 until the curve store is built).
extern int MAXLCID;

// The curve table: NCURVE curves (at most 300), each with its ID, an
// 8-character name, its number of points (at most 500) and the (abscissa,
// ordinate) pairs. Empty until the curve store is built.
constexpr int CURVE_MAX = 300;
constexpr int CURVEPT_MAX = 500;
extern int NCURVE;
extern int CURVEID[CURVE_MAX + 1];
extern char CURVENAME[CURVE_MAX + 1][8];
extern int CURVENPT[CURVE_MAX + 1];
extern float CURVEXY[CURVE_MAX + 1][CURVEPT_MAX][2];
