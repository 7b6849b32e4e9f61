// The closing passes of the 3-D front mesher over its triangles: diagonal
// swaps that make the mesh follow the surface and improve its angles,
// diagonal swaps towards six triangles at every node, and the smoothing
// of the interior nodes on the surface.
#pragma once

#include "mesh/front3d/front_place.h"

// One pass; change is set to 1 when a swap was made (never cleared).
void swap_elem_diagonals_by_angles(SurfElem** head, int pole, double angle, double cosine, int* change);

// One pass with the improvement threshold n; err is only cleared.
void swap_elem_diagonals_by_valence(SurfElem** head, int n, int* err);
int count_elems_around_node(const ElemNode* x, const SurfElem* t);
void get_boundary_node_angle(const ElemNode* x, const SurfElem* t, float& angle, int& count, int& err);
int get_equivalent_valence(double angle, int count);
int has_valid_node_normals(const SurfElem* t);
// 1 when the side X1-X2 may become X0-Y, else -1; py becomes Y projected
// onto the plane through X0 with normal n.
int check_valence_swap(const float* n, const float* px1, const float* px0, const float* px2, float* py, double u1,
                       double v1, double u0, double v0, double u2, double v2, double uy, double vy);

// The ring of one interior node: the triangle sides opposite the node.
struct PolySeg {
  ElemNode* first = nullptr;
  ElemNode* second = nullptr;
  SurfElem* element = nullptr;
  float quality = 0;
  float largest_cos = 0;
  PolySeg* next = nullptr;
};
struct InternalNodeRec {
  ElemNode* node = nullptr;
  PolySeg* ring = nullptr;
  int active = 1;
  int ring_count = 0;
};

void smooth_internal_nodes(const FrontSurfData& sd, SurfElem** head, ElemNodeSlot* table, int rows, int* err);
PolySeg* create_poly_seg_ptr(ElemNode* first, ElemNode* second, SurfElem* t);
void set_up_internal_node_record(SurfElem** head, ElemNodeSlot* table, int rows, InternalNodeRec* recs, int count,
                                 int& err);
void run_internal_node_sweeps(const FrontSurfData& sd, ElemNodeSlot* table, int rows, InternalNodeRec* recs,
                              int count, int& err);
void relocate_internal_node(const FrontSurfData& sd, int k, InternalNodeRec* recs, int count, ElemNodeSlot* table,
                            int rows, double threshold, int* moved, int* err);
int get_ring_quality(PolySeg* ring, const float* P, double threshold, float& minc);
int accept_ring_at_point(PolySeg* ring, const float* P, double threshold, double minc_old, int& good);
int check_ring_at_point(const PolySeg* ring, const float* P, double u, double v);
void get_tri_quality(const float* A, const float* P, const float* B, float& q, float& c);
void get_ring_centroid(const PolySeg* ring, int count, float* centroid, int& err);
void free_internal_node_records(InternalNodeRec** recs, int count);
