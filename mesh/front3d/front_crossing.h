// The tests and searches with which the 3-D front mesher picks the third
// corner of the triangle it closes on a front segment: the side and
// crossing tests against the current front (in the parameter plane and,
// where the surface agrees, in the triangle's own plane), the existing
// nodes that may close the triangle, the quality measures that compare
// them, and the clearance of a new point from the front.
#pragma once

#include "mesh/front3d/front_place.h"
#include "mesh/int_list.h"

struct FrontSegmentTreeNode;

// The collapsed control-net side of the surface: flag 1 when there is one,
// its side 1..4 and the model node on it (-1 when none).
struct PoleData {
  int flag = 0;
  int side = 0;
  int node = -1;
};

// The front and surface that the tests read.
struct FrontContext {
  FrontSurfData sd;
  FrontSegHeap* heap = nullptr;
  FrontSegmentTreeNode* tree2d = nullptr;
  PoleData pole;
};

// The frame of the segment being advanced: its nodes n1 -> n2, their
// points, the midpoint, D = P2 - P1, T = unit D, L = |D|, the surface
// normal N with its flag, and the behind flag.
struct FrontSegFrame {
  ElemNode* n1 = nullptr;
  ElemNode* n2 = nullptr;
  float P1[3] = {0, 0, 0}, P2[3] = {0, 0, 0}, M[3] = {0, 0, 0}, D[3] = {0, 0, 0};
  float T[3] = {0, 0, 0}, N[3] = {0, 0, 0};
  double L = 0;
  int normal_flag = -1;
  int behind = 1;
};

int is_point_left_of_segment(const float* n, const float* d, const float* a, const float* p);
int check_adjacent_front_angle(const FrontSegFrame& f, const ElemNode* h, int mode);
int is_valid_node_candidate(const FrontContext& c, const FrontSegFrame& f, const ElemNode* k);
int check_front_crossing_for_node(const FrontContext& c, const ElemNode* a, const ElemNode* b, const ElemNode* k,
                                  const float* P1, const float* M, const float* P2, int mismatch);
int is_valid_offset_candidate(const FrontContext& c, const FrontSegFrame& f, const OffsetPoint* p);
int check_front_crossing_for_point(const FrontContext& c, const ElemNode* a, const ElemNode* b,
                                   const OffsetPoint* p, const float* P1, const float* M, const float* P2,
                                   int mismatch);

void get_adjacent_valid_front_nodes(const FrontSegHeap* heap, const IntNumber* near, const ElemNode* n1,
                                    const ElemNode* n2, ElemNodeLink*& list, int& err);
ElemNode* get_best_adjacent_front_node(const FrontContext& c, const FrontSegFrame& f, ElemNodeLink* list);
ElemNode* get_candidate_from_adjacent_fronts(const FrontContext& c, const FrontSegFrame& f,
                                             const ElemNodeSlot* table, int rows, int& err);
float get_subtended_angle_cos(const float* P1, const float* P, const float* P2);
float get_elem_quality_for_size(const float* P1, const float* P, const float* P2, double h);

int check_new_point_clearance(const FrontContext& c, const FrontSegFrame& f, const IntNumber* near, double clear,
                              const OffsetPoint* q);
int is_point_near_front_seg(const FrontSurfData& sd, const OffsetPoint* q, const ElemNode* a, const ElemNode* b,
                            double clear);
