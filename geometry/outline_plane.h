// Outline lines strung into one polygon, and the reference rectangle of a
// point set in its best-fit plane or in the XY plane.
#pragma once

// Strings the model lines lines[0..nlines-1] end to end into pts (3 floats
// a point; npts grows up to capacity), starting at the most isolated line
// end and always taking the unused line with the nearest end next. Points
// within 1e-4 of the last one are not repeated. status 1 once a line was
// placed. Lines with no end at a finite distance (NaN coordinates) are left
// out.
void chain_lines_to_polygon(const int* lines, const int& nlines, float* pts, int& npts,
                            const int& capacity, int& status);
// The rectangle around the n points in their best-fit plane: corners 0..3
// at local (xmin-10, ymin-10), (xmin-10, ymax+20), (xmax+10, ymin-10),
// (xmax+10, ymax+20), in global coordinates; origin (corner 0), the plane's
// x and y axes (not normalised) and unit normal. status 1, or 0 for n < 3.
void fit_plane_box(const float* pts, const int& n, float* corners, float* origin, float* xaxis,
                   float* yaxis, float* normal, int& status);
// The same in the global XY plane through the first point.
void xy_plane_box(const float* pts, const int& n, float* corners, float* origin, float* xaxis,
                  float* yaxis, float* normal, int& status);
