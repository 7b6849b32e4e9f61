// Candidate apexes of a front segment N1->N2: interior sample points and
// existing front nodes near both ends, on the segment's left, whose
// triangle passes the front-crossing test; and the chord deviation of a
// candidate triangle's spokes from the surface.
#pragma once

#include "geometry/nurbs_eval.h"
#include "mesh/afront_heap.h"
#include "mesh/afront_samples.h"

struct PointPtr {
  DataPoint* point;
  float far_dist;  // the larger distance to the segment's ends
  PointPtr* next;
};

// 1 while the chord deviation of candidate triangles projects the chord
// points onto the surface; a surface mesh option, 0 until set.
extern int use_projected_chord;

PointPtr* creat_point_ptr(DataPoint* point, double far_dist);
void init_point_ptr_list(PointPtr** head);
void free_point_ptr_list(PointPtr** head);
// The sample points of the box narrowed to one layer around the segment's
// extent; 1 when memory ran out (the list holds what was collected).
int filter_data_point_list(DataPoint* inter, PointPtr** result, double u_lo, double u_hi,
                           double v_lo, double v_hi, double seg_umax, double seg_umin,
                           double seg_vmax, double seg_vmin);
int is_data_point_on_left(const float* n, const float* e, const float* a, const DataPoint* p);
int is_front_node_on_left(const float (*xyz)[3], const float* n, const float* e, const float* a,
                          const FrontNode* f);

// The segment and its frame as both searches take them.
struct SegmentFrame {
  const float* n;  // reference unit normal
  const float* e;  // unit direction A -> B
  const float* a;
  const float* m;
  const float* b;
  float size;  // the reach is 2.1 x size
  double u_lo, u_hi, v_lo, v_hi;
  const FrontNode* n1;
  const FrontNode* n2;
  int normal_unreliable;
};
struct SingularSide {
  int on;
  int side;
  int node;
};
struct GridLines {
  const float* u;
  const float* v;
  int nu, nv;
};

// Accepted points pushed at the head of *result in ascending (u, v); 1
// when memory ran out, else 0.
int find_inter_candidate_points(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                                const SegmentFrame& f, const hep_front& h,
                                FrontSegmentTreeNode* root, PointPtr** result, DataPoint* inter,
                                const SingularSide& sing, const GridLines& grid);
// Accepted nodes in the reverse of the front node list's order.
void find_node_candidate(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                         const float (*xyz)[3], const SegmentFrame& f, const hep_front& h,
                         FrontSegmentTreeNode* root, NodePtr** result, FrontNode* nodes,
                         const SingularSide& sing, const GridLines& grid);

// Chord deviation of the edge P1 -> P3 sampled at 1/4, 1/2, 3/4: 1, or -1
// when P1 and P3 coincide (outputs 0).
int calc_chord_deviation_uv(const int& s, float u1, float v1, float u3, float v3, const float* p1,
                            const float* p3, float& deviation, float& ratio);
int calc_chord_deviation_3d(const int& s, const float* p1, const float* p3, float& deviation,
                            float& ratio);
int calc_chord_deviation_proj(const int& s, SurfNet net, SurfWeights w, BinTable bin, float u1,
                              float v1, float u3, float v3, const float* p1, const float* p3,
                              float& deviation, float& ratio);
void get_apex_chord_deviation(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                              const float* p1, const float* p2, const float* p3, double u1,
                              double v1, double u2, double v2, double u3, double v3,
                              int point_singularity, float& abs_error, float& ratio,
                              float& abs_error1, float& abs_error2);

// Projects target onto the current surface from (u0, v0) and its point
// (project_point_onto_surf of the 3-D front mesher).
void project_pt_to_surf(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                        const float* target, const double& u0, const double& v0,
                        const float* start, float* out, float& u, float& v, int& status);
