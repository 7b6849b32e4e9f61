// The boundary of a model surface drawn as polylines: the four sides of its
// parameter rectangle or its trim loops, each evaluated on the surface and
// built as a line of the current part in the model's line store, drawn, and
// (unless kept) taken out of the store again.
#pragma once

// Draws (draw 1) the boundary of model surface n: its rectangle sides when
// it is untrimmed or has one loop entry, else its trim loops. The lines
// stay in the line store only with keep 1. A bad index: bell and "SURFACE
// DO NOT EXIST IN DATABASE"; a deleted surface: bell and message 102554.
void DRAWSURFBDY(const int& n, const int& keep, const int& draw);
// The four sides of the loaded surface's trimmed parameter range (along u
// at vmin, along v at umax, along u at vmax and along v at umin, the last
// two reversed): counter-clockwise in (u, v). status 1, or -1 for a bad
// surface index.
void SURFRECTLINES(const int& n, int& status, const int& keep, const int& draw);
// The parameter loops of the loaded surface, densified and evaluated on
// it, one line each (with an odd entry count after the rectangle sides).
// status 1, or -1 when the surface has no trim loops.
void SURFTRIMLINES(const int& n, int& status, const int& keep, const int& draw);
