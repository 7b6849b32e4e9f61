// Building the initial front of the 3-D front mesher from the boundary
// loops, and planning the new point that closes a triangle on a front
// segment: the local size from the end nodes' links, the segment's
// midpoint on the surface, the ideal apex from the first fundamental form,
// the correction of its distance and the new-point record itself. Error
// flags are set to 0 at entry and to 1 on failure.
#pragma once

#include "geometry/nurbs_eval.h"
#include "mesh/front3d/front_records.h"

// The surface that one run meshes: the current surface's number and the
// control net, weights and binomial table read for it.
struct FrontSurfData {
  int s = 0;
  SurfNet net = nullptr;
  SurfWeights w = nullptr;
  BinTable bin = nullptr;
};

// A planned new point on the surface. state 1: normal and E, F, G valid;
// -1: only the position.
struct OffsetPoint {
  int state = -1;
  float u = 0, v = 0;
  float x = 0, y = 0, z = 0;
  float normal[3] = {0, 0, 0};
  float E = 0, F = 0, G = 0;
};

// One node per boundary point (rows in order), the links along each loop
// and one level-0 segment per boundary segment. ends: per loop the
// position after its last point; counts: cumulative segment counts.
void insert_boundary_segments(const FrontSurfData& sd, FrontSegHeap* heap, ElemNodeSlot* table, int* rows,
                              const int* nodes, const int& nloop, const int* ends, const float* u, const float* v,
                              const float* seglen, const int* counts, int& err);
// The unit normal and first fundamental form of a node where the surface
// allows (metric flag 1), else nothing.
void set_elem_node_metric(const FrontSurfData& sd, ElemNode* e);

void get_mean_link_length(const ElemNodeSlot* table, int rows, const float* P1, const float* P2, const ElemNode* a,
                          const ElemNode* b, float& mean, int& count);
void find_equidistant_surf_point(const int& s, const float* P1, const float* P2, double u1, double v1, double u2,
                                 double v2, float& u, float& v, float* point, int& err);
void get_ideal_point_params(const FrontSurfData& sd, double local, const ElemNode* a, const ElemNode* b, double u1,
                            double v1, double u2, double v2, double um, double vm, const float& size, float& u,
                            float& v, float& height, int& err);
int is_inside_trim_box(double u, double v);
void create_offset_point(const FrontSurfData& sd, double u, double v, OffsetPoint*& rec, int& err);
void move_offset_point(const FrontSurfData& sd, double u, double v, const float* ref, double min_dist,
                       OffsetPoint* rec, int& err);

void adjust_new_point_distance(const int& s, double u0, double v0, const float* Pm, double h, float& u, float& v,
                               int& err);
void bisect_new_point_distance(const int& s, const float* Pm, double h, double uf, double vf, double un,
                               double vn, float& u, float& v, int& depth);
