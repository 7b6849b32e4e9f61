// The adaptive parameter grid of a surface for its tessellation: a uniform
// starting grid from the surface's extent, the wanted edge length and the
// shading quality, refined cell by cell by a quad tree while grid edges are
// too long, deviate too far from the surface or bend too much. Every grid
// point is evaluated once and kept in the point tree; every parameter line
// in the u or v line tree. A line added by one cell's refinement makes no
// points in the cells it does not split, so the grid node table built from
// the point tree has holes.
#pragma once

#include <vector>

#include "geometry/nurbs_eval.h"
#include "mesh/front3d/avl_trees.h"

// 0: grid edges are refined by their length and chordal deviation; else
// by the angle (about 3 degrees) their surface samples make.
extern int grid_refine_by_angle;

// One cell of the refinement tree. Corners (ulo, vlo), (uhi, vlo),
// (uhi, vhi), (ulo, vhi), owned by the point tree. A split in u fills
// children 0 and 1, in v 2 and 3, in both all four counterclockwise from
// (ulo, vlo).
struct QuadTreeNode {
  SurfPoint* corner[4] = {};
  float ulo = 0, uhi = 0, vlo = 0, vhi = 0;
  QuadTreeNode* child[4] = {};
};

// Null after "create_quad_tree_node: out of memory\n".
QuadTreeNode* create_quad_tree_node(SurfPoint* const* corner, double ulo, double uhi, double vlo, double vhi);
// Frees the node with its children and clears the pointer.
void free_quad_tree(QuadTreeNode** node);

// 1 when the grid edge A-B must be refined.
int check_segment_deviation(const int& s, SurfNet net, SurfWeights w, const PtreeNode* ptree, const SurfPoint* A,
                            const SurfPoint* B, const float& tol2, const float* max_len, const float* min_len);
int check_segment_angle(const int& s, SurfNet net, SurfWeights w, const PtreeNode* ptree, const SurfPoint* A,
                        const SurfPoint* B, const float& tol2, const float* max_len, const float* min_len);
// 0 no split, 1 in u, 2 in v, 3 both; u_line / v_line tell that the
// midpoint is already a grid line.
int decide_quad_split(const int& s, SurfNet net, SurfWeights w, const PtreeNode* ptree, const QuadTreeNode* cell,
                      const AvlTreeNode* utree, const AvlTreeNode* vtree, const float& tol2, const float* max_len,
                      const float* min_len, double um, double vm, int& u_line, int& v_line);
// Refines the cell (depth 1 for a grid cell, at most 50), adding new points
// and lines; the line counters grow with every new line. err 1 on
// failure (the refinement stops).
void build_surf_quad_tree(const int& s, SurfNet net, SurfWeights w, PtreeNode** ptree, QuadTreeNode* cell, int depth,
                          const float& tol2, const float* max_len, const float* min_len, AvlTreeNode** utree,
                          AvlTreeNode** vtree, int* ucount, int* vcount, int& err);

// The grid of surface s (current in CURSURF) over its working range: the
// trees (empty on entry, freed by the caller), the ascending u and v line
// values and their counts. ext_u, ext_v: the longer boundary curve along
// u and along v. err 1 on failure.
void set_memory_for_surf_grid_points(const int& s, SurfNet net, SurfWeights w, PtreeNode** ptree,
                                     AvlTreeNode** utree, AvlTreeNode** vtree, const float& tol2,
                                     const float& max_len, const float& min_len, const double& ext_u,
                                     const double& ext_v, std::vector<float>& U, std::vector<float>& V, int& nu,
                                     int& nv, int& err);

// The trees and lines of one grid, released when it goes.
struct SurfGrid {
  PtreeNode* ptree = nullptr;
  AvlTreeNode* utree = nullptr;
  AvlTreeNode* vtree = nullptr;
  std::vector<float> U, V;
  int nu = 0, nv = 0;
  SurfGrid() = default;
  SurfGrid(const SurfGrid&) = delete;
  SurfGrid& operator=(const SurfGrid&) = delete;
  ~SurfGrid() {
    free_ptree(&ptree);
    free_avl_tree(&utree);
    free_avl_tree(&vtree);
  }
};
