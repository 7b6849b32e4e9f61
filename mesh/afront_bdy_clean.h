// Cleaning of a surface's boundary loops before meshing: the loops become
// chains of 3-D boundary segments, points on the same spot get one node
// (found through a bisection tree of 3-D boxes), zig-zags whose neighbour
// segments cross are cut out, and the loops are packed back closed.
#pragma once

#include "geometry/nurbs_eval.h"

struct BdySeg3D {
  int node1;
  float u1, v1;
  int node2;
  float u2, v2;
  BdySeg3D* previous;
  BdySeg3D* next;
};

struct BdySeg3DList {
  BdySeg3D* first;
  BdySeg3D* last;
  int count;
};

BdySeg3D* creat_bdy_3dbl_seg(int node1, double u1, double v1, int node2, double u2, double v2);
void init_bdy_3dbl_seg_list(BdySeg3DList& list);
void append_bdy_3dbl_seg(BdySeg3DList& list, BdySeg3D* seg);
void free_bdy_3dbl_seg_list(BdySeg3DList& list);

struct BdyNodeTreeNode {
  int level;
  int occupied;
  float min[3], max[3];
  int node;
  float u, v;
  BdyNodeTreeNode* left;
  BdyNodeTreeNode* right;
};

BdyNodeTreeNode* creat_bdy_node_tree_node(int level, const float* min, const float* max);
void split_tree_box(int level, const float* min, const float* max, float* lmin, float* lmax,
                    float* umin, float* umax);
int point_in_tree_box(int node, const float* min, const float* max);
int tree_boxes_overlap(const float* min1, const float* max1, const float* min2, const float* max2);
void free_bdy_node_tree(BdyNodeTreeNode** link);
// 1 when stored, 0 when a node cannot be made (message printed).
int insert_bdy_node_into_tree(BdyNodeTreeNode* t, int node, double u, double v);
struct BdyNodeHit {
  int node;
  float u, v;
};
void find_coincident_bdy_node(const BdyNodeTreeNode* t, int& found, BdyNodeHit& hit,
                              const float* qmin, const float* qmax, int node);
// Gives coincident start points of the chain one node; 0, or 1 when the
// tree cannot be built (the chain is then unchanged from that point on).
int merge_coincident_bdy_nodes(const int& s, BdySeg3D** first);
int check_seg_neighbors_cross_uv(const BdySeg3D* seg);
int check_seg_neighbors_cross_3d(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                                 const BdySeg3D* seg);

// Rewrites the loops (L, ends, node, u, v; capacity K points) of the current
// surface s cleaned and closed. err 1, loops unchanged, when a loop is
// degenerate (fewer than three segments), when the packed loops would not
// fit in K, or when memory runs out. Surface data that cannot be read
// leaves loops and err unchanged.
void del_boundary_errors(const int& s, const int& nloop, int* ends, int* node, const int& K,
                         float* u, float* v, int& err);
// Appends the nodes of every loop of at least three points to out[count..],
// stopping at capacity (and at 500,000 entries).
void collect_loop_nodes(const int* node, const int& nloop, const int* ends, int* out, int& count,
                        const int& capacity);
