// Balanced (AVL) search trees of the surface grids: trees of parameter
// values, which hold each value once within 1e-8 and number the values in
// ascending order, and a tree of surface points ordered by v, then u. A
// tree is held by its root pointer (null when empty) and owns its nodes;
// the point tree also owns its points.
#pragma once

struct SurfPoint {
  float u = 0, v = 0;
  float x = 0, y = 0, z = 0;
};

struct AvlTreeNode {
  float key = 0;
  int balance = 0;  // +1 left subtree higher, -1 right higher
  int index = -1;   // rank of the key after number_avl_tree_nodes
  AvlTreeNode* left = nullptr;
  AvlTreeNode* right = nullptr;
};

struct PtreeNode {
  SurfPoint* point = nullptr;
  int balance = 0;
  PtreeNode* left = nullptr;
  PtreeNode* right = nullptr;
};

SurfPoint* create_surf_point(double u, double v, const float* xyz);
AvlTreeNode* create_avl_tree_node(double key);
PtreeNode* create_ptree_node(SurfPoint* p);

// Inserts the value unless an equal one is held; err 1 on failure.
void add_data_to_avl_tree(AvlTreeNode** root, double value, int& err);
// Inserts the key unless one within tol is held: 1 when inserted, else 0;
// err 1 on failure.
int add_new_data_to_avl_tree(AvlTreeNode** root, double key, double tol, int& err);
// Frees the tree and clears the root.
void free_avl_tree(AvlTreeNode** root);
// In-order: out[counter] := key, index := counter, counter + 1.
void number_avl_tree_nodes(AvlTreeNode* node, float* out, int* counter);
void find_data_in_avl_tree(const AvlTreeNode* node, double value, int& found);
void get_avl_tree_data_index(const AvlTreeNode* node, double value, int& index);

// Inserts the point unless an equal one is held (the point then stays
// with the caller); err 1 on failure.
void add_point_to_ptree(PtreeNode** root, SurfPoint* p, int& err);
void find_point_in_ptree(const PtreeNode* node, double u, double v, SurfPoint*& out);
// Frees the tree with its points and clears the root.
void free_ptree(PtreeNode** root);
