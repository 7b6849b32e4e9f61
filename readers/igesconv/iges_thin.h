// Thinning of surface boundary loops: the points of all loops lie one after
// another in parallel arrays, loop e ending at ENDS[e] (cumulative counts),
// and are thinned in place with the end indices kept up to date.
#pragma once

#include <array>
#include <vector>

// Thins the loops (parameters U, V, W, model points PTS) by the excess of
// arc length over chord length, in runs of 2000 points and up to nine
// passes, until no loop has more than 500 points; THINBDYANGLE takes over
// when nine passes are not enough. Nothing changes for no loop or more
// than 500. TOL not above 0 is taken as 0.0001; LEVEL (1, 2 or 3) is the
// fallback's mode.
void THINBDYPTS(float* u, float* v, float* w, float (*pts)[3], int* ends, int& nseg, const float& tol,
                const int& level);
// The fallback: drops points where the loop turns little over a short
// stretch, in parameter space and in model space, up to nine passes.
void THINBDYANGLE(float* u, float* v, float* w, float (*pts)[3], int* ends, int& nseg, const float& tol,
                  const int& level);
// The same by model space alone, over the pieces of the trimming loops
// (TOL not above 0 becomes 0.00001, a LEVEL other than 2 or 3 becomes 1;
// both stored back).
void THINBYANGLE(float (*pts)[3], int* ends, const int& npieces, float& tol, int& level);
void THINBYANGLE(std::vector<std::array<double, 3>>& pts, std::vector<int>& ends, float& tol, int& level);

// The run filter behind THINBDYPTS and the region meshers' loop thinning:
// up to nine passes over the loops of at least 3 points (from the second
// pass only those above 500 points, each raising both tolerances T3 (model
// space) and T2 (parameters) by RAISE); with KEEP_PENULT a thinned run
// keeps the point before its last. 1 while a loop keeps more than 500
// points.
int thin_loop_runs(float* u, float* v, float* w, float (*pts)[3], int* ends, int nloops, float t3, float t2,
                   float raise, bool keep_penult);
