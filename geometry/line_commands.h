// Commands of the line and surface kernel on single lines: the LINE/POINT
// commands that change one line at a time, the line utilities and the
// nearest points on lines.
#pragma once

#include "model/store.h"

// The LINE/POINT commands that change one line at a time and the line
// utilities; each loops until the user leaves it. The model arrays are
// passed as the command entries pass them.
// Moves an end point of a line along its end segment by a typed length.
void EXTENDLINE(const int* linepk, float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3],
                const int (*elemrec)[ELEMREC_WORDS]);
// Splits lines in two at a position given with the point dialog.
void SPLITLINES();
// Splits line L at the screen position (px, py) of segment k-1..k, whose
// ends lie at (ax, ay) and (bx, by) on the screen.
void SPLITLINEAT(int* linepk, float (*linexyz)[3], int* lineid, const int& L, const int& k, const float& ax,
                 const float& ay, const float& bx, const float& by, const float& px, const float& py);
// The interior point of points first..last nearest to the screen position
// (sx, sy); 0 when none (end points are never returned).
void NEARSCRPT(const float (*points)[3], const int& first, const int& last, int& idx, const float& sx,
               const float& sy);
// A new line through the first crossings of picked lines with a plane.
void SECTTHRULINES();
// The first crossing X of the polyline of n points with the plane through
// O of normal N: status 1, or -1 when it does not cross.
void PLANEXPOLY(const float (*points)[3], const int& n, const float* O, const float* N, int& status, float* X);
// Reverses the point order of picked lines.
void REVERSELINE(int* linepk, float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3],
                 const int (*elemrec)[ELEMREC_WORDS]);
// Marks a line with its direction arrows and reports it.
void SHOWLINES(int* linepk, float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3],
               const int (*elemrec)[ELEMREC_WORDS]);
// Reports the length of a line and writes it at the line.
void LINELENGTH(int* linepk, float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3],
                const int (*elemrec)[ELEMREC_WORDS]);
// Lines of more points are shown and measured up to this many.
constexpr int SHOW_LINE_POINTS = 500;

// Nearest points. NEARPTSEG: the point Q of segment A-B nearest to P, its
// distance and flag 1 when Q is an end point seen from P at an angle whose
// |cos| with the segment exceeds 0.2; status 0.
void NEARPTSEG(const float* P, const float* A, const float* B, float* Q, float& dist, int& flag, int& status);
// The point of line L nearest to the model point P.
void NEARPTLINE(float* Q, const int& L, const float* P, int& flag, int& status);
// The point of line L nearest to the screen position (x, y), mapped back
// onto the line in model space.
void NEARSCRLINE(const float& x, const float& y, float* Q, const int& L, int& flag, int& status);
// mode 0: NEARSCRLINE with (x, y); otherwise NEARPTLINE with P.
void LINENEARPT(const float& x, const float& y, const int& L, float* Q, const float* P, const int& mode,
                int& flag, int& status);
