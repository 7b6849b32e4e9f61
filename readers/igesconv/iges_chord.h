// The chord services of the trimmed-surface conversion: a refinement
// tolerance from the size of the loops, the insertion of surface points
// where a trimming loop cuts across the surface, and the thinning of loops
// above 500 points.
#pragma once

#include <vector>

#include "readers/igesconv/iges_trimmap.h"

struct CurSurface;

// 0.2 when the largest extent of the box of all loop points is at least 10,
// else 0.01; divided by UNITSCALE when that exceeds 50.
double BDYTOL(const std::vector<std::vector<Pt>>& loops);

// Refines every stretch of the parameter loops UV (with their surface
// points P, same counts) where the surface's point at the parameter
// midpoint lies at least TOL from the chord, inserting that point, while a
// loop has fewer than 500 points and all loops fewer than 50,000; at most
// 300 stretches wait at a time. ERR 2 (nothing changed) when a degree is 50
// or more, 1 for the other refused surfaces (too many control points,
// knot vectors above 2000), else 0; a refusal is written to the run's
// message file with the surface's record number REC.
void SAGREFINELOOPS(const CurSurface& s, std::vector<std::vector<UV>>& uv, std::vector<std::vector<Pt>>& p,
                    double tol, int rec, int& err);

// Thins each loop of more than 500 points: an interior point stays when
// its detour from the last point kept to the next point exceeds the
// tolerance in the parameter plane or in space; the tolerance starts at
// 0.0001 and doubles until the loop holds 500 points or fewer. The first
// and last points stay.
void THINBYCHORD(std::vector<std::vector<UV>>& uv, std::vector<std::vector<Pt>>& p);
