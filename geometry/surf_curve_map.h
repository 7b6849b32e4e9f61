// Mapping a polyline of 3-D points near a model surface into the surface's
// parameter space: every point projected along the normal of a frame in
// the trimmed domain, the inside pieces kept, the crossings with the trim
// boundary found by bisection. Points are 3 floats, (u, v) pairs 2 floats.
#pragma once

#include <array>
#include <vector>

#include "geometry/surf_param_loops.h"

struct CurveMap {
  SurfParamLoops loops;                         // the trim loops of the surface
  std::vector<std::array<float, 3>> outp;   // the pieces' surface points
  std::vector<std::array<float, 2>> outuv;  // and their (u, v)
  std::vector<int> pieceend;                // cumulative end of each piece
};

// Maps points p (changed: inside points become their surface points; uv
// receives the (u, v) of each inside point) of surface s with the (u, v)
// sampling step tol. mode 1 a closed loop that must lie wholly inside,
// 0 an open curve cut into its inside pieces. status -1 every point inside
// (one piece); 0 split into pieces (open mode) or partly outside (closed
// mode); 1 failure. frame, when given, replaces the projection axes (three
// unit vectors, 9 floats).
void CURVETOUV(const int& s, CurveMap& out, const float& tol, std::vector<std::array<float, 3>>& p,
               std::vector<std::array<float, 2>>& uv, const int& mode, int& status);
void CURVETOUVFR(const int& s, CurveMap& out, const float& tol, std::vector<std::array<float, 3>>& p,
                 std::vector<std::array<float, 2>>& uv, const int& mode, const float* a1, const float* a2,
                 const float* a3, const int& frsw, int& status);
// A closed 3-D loop mapped in closed mode with the grid step of the
// surface: ierr 0 with uvout, -1 after a bell and message 102956 (partly
// outside) or 102842 (outside or crossing the boundary).
void LOOPTOUV(const int& s, std::vector<std::array<float, 3>>& p, std::vector<std::array<float, 2>>& uvout, int& ierr);
// ok 1 when the (u, v) segment a-b stays in the trimmed domain (samples
// every tol / 2 tested), else 0.
void SEGINSIDE(const int& s, const float& tol, const SurfParamLoops& loops, const float* a, const float* b, int& ok);
// far 0 when a point or segment of the polyline pl (n points) lies within
// tol of q (near the point found, dmin its distance), else 1.
void NEARPOLYLN(const float* q, const float (*pl)[3], const int& n, float* near, float& dmin, const float& tol,
                int& far);
