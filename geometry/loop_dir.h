// The running sense of a surface's trim loops: in parameter space the outer
// loop counter-clockwise (u to the right, v up) and the holes clockwise; the
// single model-space loop of an untrimmed surface in the sense of its
// parameter boundary (U0, V0), (U1, V0), (U1, V1), (U0, V1). Loops that run
// the other way are reversed in place, parameter and model space together.
// Every argument by reference; arrays address their item 1.
#pragma once

// Checks the loops of surface n and reverses the wrong ones: changed 1 when
// one was reversed, else 0; redraw 1 then draws the surface again in the
// colour entry of GATTR entry 1545. Undecidable loops are left as they are.
void FIXLOOPDIR(const int& n, int& changed, const int& redraw);
// Sense of the closed polyline (U(i), V(i)), i = 1..count, in the
// parameter space of surface n: 1 counter-clockwise, 2 clockwise, 0
// undecided. Two points or fewer count as counter-clockwise.
void LOOPSENSE2D(const int& n, const float* U, const float* V, const int& count, int& sense);
// An untrimmed surface with at most one loop entry: reverses its model-space
// loop when it runs against the parameter boundary (changed 1); redraw 1
// then draws the loop with its direction arrows.
void BDYLOOPSENSE(const int& n, int& changed, const int& redraw);
