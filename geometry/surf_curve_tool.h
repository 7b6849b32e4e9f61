// The curves-on-surface tool: the user draws curves on one model surface
// (polylines, splines, circles, intersections) into the curves-on-surfaces
// store through the define-trim-lines dialog. ierr 1 when cancelled.
#pragma once

void SCRVTOOL(const int& s, int& ierr, const int& s2);
