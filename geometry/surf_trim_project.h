// Projection of a list of points onto a trimmed surface along the normal
// of a projection frame, deciding for each point whether its foot lies in
// the trimmed domain: a sweep over a grid of the surface sorted along the
// frame's first axis, with refinement of hit cells, and the special case of
// a bilinear surface projected through the plane of its boundary. Arrays
// address their item 1.
#pragma once

#include "geometry/surf_param_loops.h"

// Projects points p(1..np) of surface s along ax3. idx(k) holds point
// numbers (k on entry); on return a negative entry marks a point whose
// foot lies in the trimmed domain: that point is replaced by its surface
// point and uv receives its (u, v); the other points keep their
// coordinates. hmax, hmin: the extent of the control net along ax3.
// cpy receives the inputs sorted along ax1, found the number projected,
// org the first grid point. status 1 when a start point lies in or on a
// hole (the call ends there) or the last refinement failed, else 0. A
// surface number out of range: bell, message 102739, nothing projected.
void PTSTOUV(const int& s, int* idx, float (*p)[3], float (*uv)[2], const int& np, const float* ax1,
             const float* ax2, const float* ax3, const float& hmax, const float& hmin, const SurfParamLoops& loops,
             float (*cpy)[3], int& found, float* org, int& status);
// on 1 when (u, v) lies inside a hole loop of surface s, 2 on one, else 0.
void UVINHOLE(const int& s, const float& u, const float& v, const SurfParamLoops& loops, int& on);
