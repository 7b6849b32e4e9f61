// The front_3d segment tree: front segments stored by their 3-D boxes,
// each box a point (xmin, ymin, zmin, xmax, ymax, zmax) of a 6-D
// alternating digital tree, so that a box overlap query is a range query.
// Labels are the caller's (the front mesher uses heap slots). Every
// status is set to 0 at entry and to 1 on failure.
#pragma once

#include "mesh/int_list.h"

struct FrontSegHeap;
struct FrontSegmentTreeNode;

struct Front3dSegTreeNode {
  int depth = 0;
  int occupied = 0;
  float low[6] = {};
  float high[6] = {};
  int label = 0;
  float box[6] = {};
  Front3dSegTreeNode* left = nullptr;
  Front3dSegTreeNode* right = nullptr;
};

void create_front_3d_segment_tree_node(Front3dSegTreeNode** root, double x0, double y0, double z0,
                                       double x1, double y1, double z1);
Front3dSegTreeNode* create_front_3d_segment_child_node(const float* low, const float* high, int depth);
void set_front_3d_segment_tree_node(Front3dSegTreeNode* node, const float* box, int label);
void insert_front_3d_segment_into_tree(Front3dSegTreeNode* node, const double* box, int label,
                                       int& status);
void delete_front_3d_segment_from_tree(Front3dSegTreeNode** slot, const double* box, int label,
                                       int& status);
void relabel_front_3d_segment(Front3dSegTreeNode* root, int old_label, const double* box,
                              int new_label, int& status);
// Pushes the label of every stored box that meets the closed query box.
void search_front_3d_segs_in_box(Front3dSegTreeNode* root, IntNumber*& list, double lx, double ly,
                                 double lz, double hx, double hy, double hz, double x0, double y0,
                                 double z0, double x1, double y1, double z1, int& status);
void search_for_front_3d_segments(Front3dSegTreeNode* node, IntNumber*& list, const float* low,
                                  const float* high, int& status);
void free_front_3d_segment_tree(Front3dSegTreeNode** slot);
int get_front_3d_tree_height(const Front3dSegTreeNode* node);
// Takes one leaf's segment out of the subtree: label and box (label -1
// when the subtree held none).
void remove_front_3d_tree_leaf(Front3dSegTreeNode** slot, int& label, float* box);
void get_box_of_two_points(const float* a, const float* b, float& xmin, float& ymin, float& zmin,
                           float& xmax, float& ymax, float& zmax);
// Enters every heap segment (label = its slot) into the parameter-space
// front segment tree and into the front_3d tree.
void insert_front_segs_into_trees(const FrontSegHeap* heap, FrontSegmentTreeNode* tree2d,
                                  Front3dSegTreeNode* tree3d, int& status);
