// The boundary segment tree: a 6-D tree over box keys (min x, min y, min z,
// max x, max y, max z), one entry per node, with which the boundary topology
// finds the edges of other surfaces whose boxes come near an edge's box.
// Every walk of the tree runs in a loop with its own stack, so that chains
// of equal keys (faces imported twice) never recurse deeply.
#pragma once

#include "geometry/bdy_records.h"

struct SurfBdySegTreeNode {
  int depth;
  int filled;
  float lower[6];
  float upper[6];
  int id;
  float key[6];
  SurfBdySegTreeNode* left;
  SurfBdySegTreeNode* right;
};

// Model box in the order min x, max x, min y, max y, min z, max z.
struct ModelBox {
  float v[6];
};

struct SegQueryRange {
  float lower[6];
  float upper[6];
};

void init_surf_bdy_segment_tree(SurfBdySegTreeNode*& root, const ModelBox& box);
SurfBdySegTreeNode* creat_surf_bdy_segment_tree_node(const float* lower, const float* upper, int depth);
void assign_segment_value_to_surf_bdy_tree_node(SurfBdySegTreeNode* node, const double* key, int id);
// error 0 success, 1 null root, 2 out of memory (the tree keeps what it had).
void insert_surf_bdy_segment_into_tree(SurfBdySegTreeNode* root, const double* key, int id, int& error);
void delete_surf_bdy_segment_from_tree(SurfBdySegTreeNode** link, const double* key, int id, int& error);
// Pushes onto list the ids of entries whose box comes within 2 units of the
// box (min x, min y, min z, max x, max y, max z) and whose edge lies on
// another surface than surf.
void search_for_intersecting_bdy_seg(SurfBdySegTreeNode* root, IntNumber*& list, const ModelBox& mbox,
                                     const double* box, int surf, const SurfBdyEdgeEntry* table, int& error);
void search_for_bdy_seg_candidates(SurfBdySegTreeNode* node, IntNumber*& list, const SegQueryRange& range,
                                   int surf, const SurfBdyEdgeEntry* table, int& error);
// Pushes the ids of all entries whose key lies in the closed range, whatever
// their surface (the per-edge trees, whose ids are not edge ids).
void search_seg_keys_in_range(SurfBdySegTreeNode* node, IntNumber*& list, const SegQueryRange& range,
                              int& error);
int test_key_in_tree_region(const double* key, const float* lower, const float* upper);
int test_seg_key_in_range(const float* key, const float* lower, const float* upper);
int test_tree_region_overlap(const float* lower, const float* upper, const float* rlower, const float* rupper);
void split_surf_bdy_tree_region(int depth, const float* lower, const float* upper, float* left_lower,
                                float* left_upper, float* right_lower, float* right_upper);
int get_surf_bdy_tree_height(const SurfBdySegTreeNode* node);
void take_leaf_from_surf_bdy_subtree(SurfBdySegTreeNode** link, int& id, float* key);
void free_surf_bdy_segment_tree(SurfBdySegTreeNode** root);
