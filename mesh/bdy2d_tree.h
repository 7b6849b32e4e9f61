// Directed 2-D boundary segments of a planar domain, and a search tree over
// them that tells how far a point lies from the boundary. The tree keys a
// segment by its bounding box seen as a point in four dimensions
// (xmin, ymin, xmax, ymax) and halves the key space level by level.
#pragma once

struct Bdy2dSeg {
  int start_node = 0;
  float start_x = 0, start_y = 0, start_u = 0, start_v = 0;
  int end_node = 0;
  float end_x = 0, end_y = 0, end_u = 0, end_v = 0;
  Bdy2dSeg* prev = nullptr;
  Bdy2dSeg* next = nullptr;
};

struct Bdy2dSegList {
  Bdy2dSeg* first = nullptr;
  Bdy2dSeg* last = nullptr;
  int count = 0;
};

struct Bdy2dTreeNode {
  int depth = 0;
  int occupied = 0;
  float lower[4] = {}, upper[4] = {};
  float seg[4] = {};
  float key[4] = {};
  Bdy2dTreeNode* left = nullptr;
  Bdy2dTreeNode* right = nullptr;
};

// Null after "creat_bdy_2dbl_seg: not enough menory".
Bdy2dSeg* creat_bdy_2dbl_seg(int start_node, double sx, double sy, double su, double sv, int end_node, double ex,
                             double ey, double eu, double ev);
void init_bdy2d_seg_list(Bdy2dSegList& list);
void append_bdy2d_seg(Bdy2dSegList& list, Bdy2dSeg* seg);
void free_bdy2d_seg_list(Bdy2dSegList& list);
float pt_seg_distance_2d(const float* p, const float* a, const float* b);

void creat_bdy2d_tree_root(Bdy2dTreeNode*& root, double xmin, double ymin, double xmax, double ymax);
Bdy2dTreeNode* creat_bdy2d_segment_tree_node(const float* lower, const float* upper, int depth);
void assign_value_to_bdy2d_tree_node(Bdy2dTreeNode* node, const double* key, const double* seg);
void split_bdy2d_tree_box(int depth, const float* lower, const float* upper, float* left_lower, float* left_upper,
                          float* right_lower, float* right_upper);
int key_in_bdy2d_box(const float* key, const float* lower, const float* upper);
// 0 stored; 1 when a node cannot be had (the message is printed and the
// caller's meshing call fails).
int insert_bdy2d_segment_into_tree(Bdy2dTreeNode* root, const double* key, const double* seg);
// Every segment of every loop of interleaved (x, y) points; 0 done, 1 when
// memory ran out.
int insert_loops_into_bdy2d_tree(Bdy2dTreeNode* root, int nloop, const int* ends, const float* xy);
void query_bdy2d_tree(const Bdy2dTreeNode* node, const float* p, float& best, const float* qlo, const float* qhi);
float get_the_distance_to_2d_boundary(const Bdy2dTreeNode* root, const float* p, double d, double xmin, double ymin,
                                      double xmax, double ymax);
void free_bdy2d_tree(Bdy2dTreeNode*& root);
