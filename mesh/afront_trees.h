// Alternating digital trees over segments: the front segment tree keys
// each front segment by its parameter box (umin, vmin, umax, vmax) as a
// point of a 4-D key space; the boundary segment tree keys each boundary
// segment by its 3-D box as a point of a 6-D key space and measures the
// distance of a point to the boundary. A node holds at most one segment;
// its region is halved along coordinate level mod 4 (mod 6) for its
// children. Regions are half-open, queries closed.
#pragma once

#include "mesh/int_list.h"

struct FrontSegmentTreeNode {
  int level;
  int data_flag;
  float min[4], max[4];
  int hep_id;
  float key[4];
  FrontSegmentTreeNode* left;
  FrontSegmentTreeNode* right;
};

struct BdySegmentTreeNode {
  int level;
  int data_flag;
  float min[6], max[6];
  int node1, node2;
  float u1, v1, u2, v2;
  float key[6];
  BdySegmentTreeNode* left;
  BdySegmentTreeNode* right;
};

// A new empty root over the current surface's parameter range grown by 0.1.
void creat_front_segment_tree_node(FrontSegmentTreeNode** root);
// 1 when stored, 0 when not (message printed).
int insert_front_segment_into_tree(FrontSegmentTreeNode* root, double umin, double vmin,
                                   double umax, double vmax, int id);
void delete_front_segment_from_tree(FrontSegmentTreeNode** link, double umin, double vmin,
                                    double umax, double vmax, int id);
void update_front_segment_hep_id(FrontSegmentTreeNode* root, int old_id, double umin, double vmin,
                                 double umax, double vmax, int new_id);
// Pushes the id of every stored key inside the closed box [min, max].
void search_for_candidates(FrontSegmentTreeNode* node, IntNumber** list, const float* min,
                           const float* max);
// Segments whose box meets the closed query box (within the trimmed box).
void search_front_segments_in_box(FrontSegmentTreeNode* root, IntNumber** list, double qumin,
                                  double qvmin, double qumax, double qvmax);
void free_bin_tree(FrontSegmentTreeNode** root);
int tree_height(const FrontSegmentTreeNode* t);
void segment_box_2d(double a1, double a2, double b1, double b2, float& umin, float& vmin,
                    float& umax, float& vmax);

void boundary_node_box(const int* nodes, const int& nloop, const int* ends, float& xmin,
                       float& ymin, float& zmin, float& xmax, float& ymax, float& zmax);
void creat_bdy_segment_tree_node(BdySegmentTreeNode** root, double xmin, double ymin, double zmin,
                                 double xmax, double ymax, double zmax);
int insert_bdy_segment_into_tree(BdySegmentTreeNode* root, double xmin, double ymin, double zmin,
                                 double xmax, double ymax, double zmax, int node1, int node2,
                                 double u1, double v1, double u2, double v2);
// 0 when every segment was stored, 1 when one could not be.
int build_bdy_segment_tree(BdySegmentTreeNode* root, const int* nodes, const int& nloop,
                           const int* ends, const float* u, const float* v);
float get_the_distance_to_3d_boundary(BdySegmentTreeNode* root, const float* p, double u, double v,
                                      double r, const float* lo, const float* hi);
void free_bdy_segment_tree(BdySegmentTreeNode** root);
void split_bdy_tree_region(int level, const float* min, const float* max, float* lmin, float* lmax,
                           float* rmin, float* rmax);
int point_in_bdy_tree_region(double p0, double p1, double p2, double p3, double p4, double p5,
                             const float* min, const float* max);
int boxes_overlap_6d(const float* min1, const float* max1, const float* min2, const float* max2);
