// The boundary cut of SURFACE:REMOVE HOLE: two points picked on the outer
// loop of a trimmed surface are joined by a straight line in parameter
// space, the smaller side of the loop is cut away, and the holes that lie
// wholly inside the new outer loop are kept.
#pragma once

#include <vector>

#include "geometry/surf_rebuild.h"

// The grid count of one direction from its control index m (m <= 10: 4m;
// 11..13: 40; 14..20: 3m; 21..30: 60; above: 2m; 4m, 3m and 2m clamped to
// 15..199).
int trim_grid_count(int m);

// The outer loop of surface s (current) densified to the parameter length
// step of one grid cell's diagonal, each (u, v) clamped to the window with
// its surface point; nu, nv the grid counts; word 9 of s set to them.
// draw 1 draws the trimmed iso-lines first.
struct CutBoundary {
  int nu = 0, nv = 0;
  float step = 0;
  std::vector<std::array<float, 2>> uv;
  std::vector<std::array<float, 3>> xyz;
};
void BDYCUTPREP(int s, CutBoundary& b, int draw);
// Inserts the boundary points nearest to p1 and p2 ((u, v)) into b; a, b
// are their indices (from 1, ia < ib) and swap 1 when p2 came before p1 in
// the loop.
void INSCUTPTS(int s, CutBoundary& b, const float* p1, const float* p2, int& ia, int& ib, int& swap);

// The interactive cut on surface s (the current pick of the command):
// status 1 with a new outer loop and the kept holes ready
// (bdy_cut_result), 0 back to the main menu, 3 back to the surface menu,
// 2 the command was cancelled (the caller finishes it). saved9 is the
// surface's display word as picked.
void BDYCUT(int s, int saved9, int& status);
// The cut made by the last BDYCUT, or by bdy_cut_between.
void bdy_cut_result(LoopPts& outer_xyz, LoopPts& outer_uv, std::vector<LoopPts>& holes_xyz,
                    std::vector<LoopPts>& holes_uv);
// The cut between the picked (u, v) points p1, p2 on surface s: true with
// the result ready, false when the cut line runs through a hole (bell and
// message 102920).
bool bdy_cut_between(int s, const float* p1, const float* p2);
