// The free edge of a flange (the part of its outline that does not touch
// the base) and the developed length of the flange from the unfold line
// to every free-edge point, measured on scratch meshes of the flange and
// base surfaces.
#pragma once

#include <cstdio>
#include <vector>

#include "dieface/unfold/unfold_line.h"
#include "dieface/unfold/unfold_mesh_file.h"
#include "dieface/unfold/unfold_set.h"

// One entry per free-edge point.
struct FreeEdge {
  std::vector<UnfoldPt> pts;
  std::vector<int> corner;      // 1 when the point is a corner of the flange outline
  std::vector<UnfoldPt> feet;   // foot point on the unfold line
  std::vector<UnfoldPt> dirs;   // unit direction of the unfold line at the foot
  std::vector<float> lengths;   // developed length, -1 until measured
};

// What the unfold command hands to the measuring stage and gets back.
struct UnfoldFlangeState {
  std::vector<int> flange;                // flange surfaces
  std::vector<LoopSurface*> flange_set;  // one record per flange surface
  UnfoldLine line;                        // unfold line, base list, outlines, flags
  float gap = 2.5f;
  FreeEdge edge;
  std::FILE* mesh_file = nullptr;  // the scratch meshes (opened by the command)
  SurfMeshIndex mesh_index;
  std::FILE* backup = nullptr;     // the surface section before the meshes
  std::vector<UnfoldPt> targets;   // the free edge laid into the base
  std::vector<float> target_lengths;
  int side = -1;  // 0: tilted as computed, 1: the other way; -1 undecided
};

// The free edge of the flange outline with its corner flags: 1, or 0
// after message 101415 "FAIL TO UNFOLD, ABORT THE FUNCTION" when the
// outline has too few points or no free arc.
int find_free_edge(const SetContour& contour, const UnfoldLine& line, FreeEdge& edge);

// The foot of p on the polyline and the unit direction of the segment it
// falls on; -1 when p lies on the line (within 0.001), else 1.
int calc_polyline_side_dir(const std::vector<UnfoldPt>& line, const float* p, float* foot, float* dir);

// Whether the flange's side edges run square into the unfold line: bit 1
// when the points up to the first corner lie in the plane square to the
// line at that corner's foot, bit 2 likewise from the last corner on.
int check_common_edge_ends(const FreeEdge& edge, const std::vector<UnfoldPt>& line);

// The strands of the section of a mesh block (nodes 3 floats, elements 4
// ints) by the plane through `at` with normal `n`, chained into polylines.
std::vector<std::vector<UnfoldPt>> section_mesh_by_plane(const std::vector<float>& nodes,
                                                        const std::vector<int>& elems, const float* at,
                                                        const float* n);

// The length of the path from start to end along the section strands; 1
// with the length, 0 when there is no strand.
int section_chain_length(std::vector<std::vector<UnfoldPt>>& strands, float& length, float tol, const float* end,
                         const float* start);

// The whole stage: free edge, backup of the surface section, scratch
// meshes (with the grid's deviation test while meshing and its angle test
// afterwards), developed lengths. 1 ready; 0 when the command must end
// (message shown).
int measure_free_edge(UnfoldFlangeState& st);
