// Fringe drawing of shells and solids of a result frame: each element
// becomes polygons whose corners carry a position, a result value and a
// shading normal, filled by the result display's fill routines; the shell
// drawing also gives the cut display, in which what lies below the lower
// end of the displayed range (FRINGEMIN) is left unfilled and outlined.
#pragma once

// nodes: the element's node indices (into xyz, from 1); count: the node
// count (3 or 4 for a shell; 8, 6 or 4 for a solid, any other count up to
// 8 taken as 8); n the level count, refs the five reference values, levels
// the n + 1 level values, scale the band scale. A count the element's
// buffers cannot hold (a shell outside 3..4, a solid outside 1..8) is
// refused and nothing is drawn. FRINGESOLID leaves the vertex count of its
// last face (3 or 4) in count.
void FRINGESHELL(const int* nodes, const float (*xyz)[3], int& count, const int& n,
                 const float* refs, const float* levels, const float& scale);
void FRINGESOLID(const int* nodes, const float (*xyz)[3], int& count, const int& n,
                 const float* refs, const float* levels, const float& scale);
