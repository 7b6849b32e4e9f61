// Drawing of a line just appended to the line table (the draw modes of
// add_line).
#pragma once

// Draws points first..last of LINEXYZ as a polyline of part p. mode 3: into
// the structure the caller has open, in colour 15; any other mode above 0:
// into the part's structure 1000 + p (opened and closed here) in the part's
// colour. The polyline is drawn only while lines are shown (SHOWLN 1) and
// the part is shown; the view is refreshed unless IDRAW is 1. 1 when the
// polyline was drawn, else 0 (also for a mode of 0 or below).
int draw_added_line(int p, int first, int last, int mode);
