// The discretised boundary loops of a planar surface made ready for its
// mesher in the plane.
#pragma once

struct BdyWorkArrays;

// Checks and packs the first count loops of the work arrays: a point on the
// spot of the one before it (the same node, or the same parameter point)
// and a last point repeating the loop's first are dropped, so each loop
// lists its corners once. status 1, the arrays unchanged, when there is no
// loop or a loop keeps fewer than three points; else 0.
void PLANEBDYLOOPS(BdyWorkArrays& arrays, const int& count, int& status);
