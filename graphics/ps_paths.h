// PostScript paths of the hardcopy: polylines of model points written as
// page paths, each point projected by the current view (project_to_view).
// Nothing is written while no PostScript output is open.
#pragma once

#include <cstdio>

// The open PostScript output (set by the hardcopy; nullptr when none).
extern std::FILE* PSOUT;
// Projection of a model point to the path coordinates (project_to_view
// unless a page writer puts its own here while it writes).
extern void (*PSPROJECT)(const float* p, float& x, float& y);
// The colour line of colour number c: "gs R G B c" (null: COLRGB).
extern void (*PSCOLOUR)(int c);

// Points first..last (1-based) of the model line points LINEXYZ (kind 1)
// or of the surface loop points SLPXYZ (kind 0) as one solid path in the
// RGB of colour index `colour`.
void ps_line_path(const int& first, const int& last, const int& colour, const int& kind);
// Points first..last (1-based) of a 3-float array as one path, dashed when
// `dashed` is not 0, in the colour of part colour entry `entry` (colour
// index 0 when entry is below 0).
void ps_point_path(const float* points, const int& first, const int& last, const int& entry,
                   const int& dashed);
