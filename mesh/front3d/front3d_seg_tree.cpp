#include "mesh/front3d/front3d_seg_tree.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "mesh/afront_trees.h"
#include "mesh/front3d/front_records.h"
#include "model/store.h"

namespace {

bool in_region(const float* p, const float* low, const float* high) {
  return point_in_bdy_tree_region(p[0], p[1], p[2], p[3], p[4], p[5], low, high) == 1;
}

void to_floats(const double* box, float* out) {
  for (int i = 0; i < 6; ++i) out[i] = float(box[i]);
}

void copy_segment(Front3dSegTreeNode* to, const Front3dSegTreeNode* from) {
  to->label = from->label;
  std::copy(from->box, from->box + 6, to->box);
}

// A child holding the segment; false (message printed) when memory runs out.
bool new_child(Front3dSegTreeNode*& child, const float* low, const float* high, int depth,
               const float* p, int label) {
  child = create_front_3d_segment_child_node(low, high, depth);
  if (!child) {
    std::printf("insert_front_3d ...: out of memory\n");
    return false;
  }
  set_front_3d_segment_tree_node(child, p, label);
  return true;
}

}  // namespace

Front3dSegTreeNode* create_front_3d_segment_child_node(const float* low, const float* high, int depth) {
  auto* n = new (std::nothrow) Front3dSegTreeNode;
  if (!n) {
    std::printf("create_front_3d_segment_tree_node: out of menory\n");
    return nullptr;
  }
  n->depth = depth;
  std::copy(low, low + 6, n->low);
  std::copy(high, high + 6, n->high);
  return n;
}

void create_front_3d_segment_tree_node(Front3dSegTreeNode** root, double x0, double y0, double z0,
                                       double x1, double y1, double z1) {
  const float low[6] = {float(x0), float(y0), float(z0), float(x0), float(y0), float(z0)};
  const float high[6] = {float(x1), float(y1), float(z1), float(x1), float(y1), float(z1)};
  *root = create_front_3d_segment_child_node(low, high, 0);
}

void set_front_3d_segment_tree_node(Front3dSegTreeNode* node, const float* box, int label) {
  if (!node) return;
  node->occupied = 1;
  node->label = label;
  std::copy(box, box + 6, node->box);
}

void insert_front_3d_segment_into_tree(Front3dSegTreeNode* node, const double* box, int label,
                                       int& status) {
  status = 0;
  float p[6];
  to_floats(box, p);
  while (node) {
    if (!node->occupied) {
      set_front_3d_segment_tree_node(node, p, label);
      return;
    }
    if (node->left && node->right) {
      node = in_region(p, node->left->low, node->left->high) ? node->left : node->right;
      continue;
    }
    float ll[6], lh[6], rl[6], rh[6];
    if (node->left) {
      if (in_region(p, node->left->low, node->left->high)) {
        node = node->left;
        continue;
      }
      split_bdy_tree_region(node->depth, node->low, node->high, ll, lh, rl, rh);
      if (!new_child(node->right, rl, rh, node->depth + 1, p, label)) status = 1;
      return;
    }
    if (node->right) {
      if (in_region(p, node->right->low, node->right->high)) {
        node = node->right;
        continue;
      }
      split_bdy_tree_region(node->depth, node->low, node->high, ll, lh, rl, rh);
      if (!new_child(node->left, ll, lh, node->depth + 1, p, label)) status = 1;
      return;
    }
    split_bdy_tree_region(node->depth, node->low, node->high, ll, lh, rl, rh);
    const bool ok = in_region(p, ll, lh) ? new_child(node->left, ll, lh, node->depth + 1, p, label)
                                         : new_child(node->right, rl, rh, node->depth + 1, p, label);
    if (!ok) status = 1;
    return;
  }
  status = 1;
}

int get_front_3d_tree_height(const Front3dSegTreeNode* node) {
  if (!node) return 0;
  return 1 + std::max(get_front_3d_tree_height(node->left), get_front_3d_tree_height(node->right));
}

void remove_front_3d_tree_leaf(Front3dSegTreeNode** slot, int& label, float* box) {
  label = -1;
  while (*slot) {
    Front3dSegTreeNode* n = *slot;
    if (!n->left && !n->right) {
      if (n->occupied) {
        label = n->label;
        std::copy(n->box, n->box + 6, box);
        delete n;
        *slot = nullptr;
      }
      return;
    }
    if (n->left && n->right) {
      slot = get_front_3d_tree_height(n->left) <= get_front_3d_tree_height(n->right) ? &n->right
                                                                                     : &n->left;
      continue;
    }
    Front3dSegTreeNode** child = n->left ? &n->left : &n->right;
    if ((*child)->left || (*child)->right) {
      slot = child;
      continue;
    }
    label = (*child)->label;
    std::copy((*child)->box, (*child)->box + 6, box);
    delete *child;
    *child = nullptr;
    return;
  }
}

void delete_front_3d_segment_from_tree(Front3dSegTreeNode** slot, const double* box, int label,
                                       int& status) {
  status = 0;
  float p[6];
  to_floats(box, p);
  while (true) {
    Front3dSegTreeNode* n = *slot;
    if (!n || !n->occupied) {
      status = 1;
      return;
    }
    if (n->label == label) {
      int moved = -1;
      float mbox[6];
      if (!n->left && !n->right) {
        delete n;
        *slot = nullptr;
      } else if (n->left && n->right) {
        const bool right = get_front_3d_tree_height(n->right) >= get_front_3d_tree_height(n->left);
        remove_front_3d_tree_leaf(right ? &n->right : &n->left, moved, mbox);
        n->label = moved;
        std::copy(mbox, mbox + 6, n->box);
      } else {
        Front3dSegTreeNode*& child = n->left ? n->left : n->right;
        if (child->left || child->right) {
          remove_front_3d_tree_leaf(&child, moved, mbox);
          n->label = moved;
          std::copy(mbox, mbox + 6, n->box);
        } else {
          copy_segment(n, child);
          delete child;
          child = nullptr;
        }
      }
      return;
    }
    if (n->left && n->right) {
      slot = in_region(p, n->left->low, n->left->high) ? &n->left : &n->right;
    } else if (n->left || n->right) {
      Front3dSegTreeNode** child = n->left ? &n->left : &n->right;
      if (!in_region(p, (*child)->low, (*child)->high)) {
        status = 1;
        return;
      }
      slot = child;
    } else {
      status = 1;
      return;
    }
  }
}

void relabel_front_3d_segment(Front3dSegTreeNode* root, int old_label, const double* box,
                              int new_label, int& status) {
  status = 0;
  float p[6];
  to_floats(box, p);
  Front3dSegTreeNode* n = root;
  while (true) {
    if (!n || !n->occupied) {
      status = 1;
      return;
    }
    if (n->label == old_label) {
      n->label = new_label;
      return;
    }
    const bool l = n->left && n->left->occupied, r = n->right && n->right->occupied;
    if (l && r) {
      n = in_region(p, n->left->low, n->left->high) ? n->left : n->right;
    } else if (l || r) {
      Front3dSegTreeNode* c = l ? n->left : n->right;
      if (!in_region(p, c->low, c->high)) {
        status = 1;
        return;
      }
      n = c;
    } else {
      status = 1;
      return;
    }
  }
}

void search_for_front_3d_segments(Front3dSegTreeNode* node, IntNumber*& list, const float* low,
                                  const float* high, int& status) {
  status = 0;
  if (!node) return;
  if (node->occupied) {
    bool in = true;
    for (int i = 0; i < 6 && in; ++i) in = low[i] <= node->box[i] && node->box[i] <= high[i];
    if (in) {
      IntNumber* c = creat_int_number(node->label);
      if (!c) {
        std::printf("search_for_front_3d_segments: out of memory\n");
        status = 1;
        return;
      }
      insert_int_number(list, c);
    }
  }
  for (Front3dSegTreeNode* c : {node->left, node->right}) {
    if (!c || !c->occupied || boxes_overlap_6d(low, high, c->low, c->high) != 1) continue;
    search_for_front_3d_segments(c, list, low, high, status);
    if (status) return;
  }
}

void search_front_3d_segs_in_box(Front3dSegTreeNode* root, IntNumber*& list, double lx, double ly,
                                 double lz, double hx, double hy, double hz, double x0, double y0,
                                 double z0, double x1, double y1, double z1, int& status) {
  status = 0;
  if (!root) return;
  const float low[6] = {float(x0), float(y0), float(z0), float(lx), float(ly), float(lz)};
  const float high[6] = {float(hx), float(hy), float(hz), float(x1), float(y1), float(z1)};
  search_for_front_3d_segments(root, list, low, high, status);
}

void free_front_3d_segment_tree(Front3dSegTreeNode** slot) {
  if (!*slot) return;
  free_front_3d_segment_tree(&(*slot)->left);
  free_front_3d_segment_tree(&(*slot)->right);
  delete *slot;
  *slot = nullptr;
}

void get_box_of_two_points(const float* a, const float* b, float& xmin, float& ymin, float& zmin,
                           float& xmax, float& ymax, float& zmax) {
  xmin = std::min(a[0], b[0]);
  ymin = std::min(a[1], b[1]);
  zmin = std::min(a[2], b[2]);
  xmax = std::max(a[0], b[0]);
  ymax = std::max(a[1], b[1]);
  zmax = std::max(a[2], b[2]);
}

void insert_front_segs_into_trees(const FrontSegHeap* heap, FrontSegmentTreeNode* tree2d,
                                  Front3dSegTreeNode* tree3d, int& status) {
  status = 0;
  for (int i = 1; i <= heap->count; ++i) {
    const ElemNode* a = heap->slot[i].first;
    const ElemNode* b = heap->slot[i].second;
    float umin, vmin, umax, vmax;
    segment_box_2d(a->u, a->v, b->u, b->v, umin, vmin, umax, vmax);
    if (insert_front_segment_into_tree(tree2d, umin, vmin, umax, vmax, i) != 1) {
      status = 1;
      return;
    }
    if (a->node < 1 || a->node > NODE_SLOTS || b->node < 1 || b->node > NODE_SLOTS) {
      status = 1;
      return;
    }
    float x[6];
    get_box_of_two_points(NODXYZ[a->node], NODXYZ[b->node], x[0], x[1], x[2], x[3], x[4], x[5]);
    const double box[6] = {x[0], x[1], x[2], x[3], x[4], x[5]};
    insert_front_3d_segment_into_tree(tree3d, box, i, status);
    if (status) return;
  }
}
