// The curve editor of the auto-setup module as other parts of the program
// reach it with a plain list of points.
#pragma once

// Curve editor kinds.
constexpr int CURVEEDIT_GENERAL = 1;
constexpr int CURVEEDIT_FLC = 2;
constexpr int CURVEEDIT_SSC = 3;

// Edits count (x, y) pairs of xy (room for max pairs) in the curve editor
// as a curve of the kind; after OK at most max points are written back and
// their number returned; -1 when the user cancelled.
int edit_points_with_curve_editor(double (*xy)[2], int count, int max, int kind);
