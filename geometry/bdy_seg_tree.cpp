#include "geometry/bdy_seg_tree.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>
#include <vector>

void init_surf_bdy_segment_tree(SurfBdySegTreeNode*& root, const ModelBox& b) {
  const float lower[6] = {b.v[0] - 10, b.v[2] - 10, b.v[4] - 10, b.v[0] - 10, b.v[2] - 10, b.v[4] - 10};
  const float upper[6] = {b.v[1] + 10, b.v[3] + 10, b.v[5] + 10, b.v[1] + 10, b.v[3] + 10, b.v[5] + 10};
  root = creat_surf_bdy_segment_tree_node(lower, upper, 0);
}

SurfBdySegTreeNode* creat_surf_bdy_segment_tree_node(const float* lower, const float* upper, int depth) {
  SurfBdySegTreeNode* n = new (std::nothrow) SurfBdySegTreeNode{};
  if (!n) {
    std::printf("creat_surf_bdy_segment_tree_node: out of memory.\n");
    return nullptr;
  }
  n->depth = depth;
  std::copy(lower, lower + 6, n->lower);
  std::copy(upper, upper + 6, n->upper);
  return n;
}

void assign_segment_value_to_surf_bdy_tree_node(SurfBdySegTreeNode* node, const double* key, int id) {
  if (!node) {
    std::printf("assign_segment_value_to_surf_bdy_tree_node: tree node is NULL\n");
    return;
  }
  node->id = id;
  for (int i = 0; i < 6; ++i) node->key[i] = static_cast<float>(key[i]);
  node->filled = 1;
}

int test_key_in_tree_region(const double* key, const float* lower, const float* upper) {
  for (int i = 0; i < 6; ++i) {
    float k = static_cast<float>(key[i]);
    if (!(lower[i] <= k && k < upper[i])) return -1;
  }
  return 1;
}

int test_seg_key_in_range(const float* key, const float* lower, const float* upper) {
  for (int i = 0; i < 6; ++i)
    if (!(lower[i] <= key[i] && key[i] <= upper[i])) return -1;
  return 1;
}

int test_tree_region_overlap(const float* lower, const float* upper, const float* rlower, const float* rupper) {
  for (int i = 0; i < 6; ++i)
    if (!(rlower[i] <= upper[i] && lower[i] <= rupper[i])) return -1;
  return 1;
}

void split_surf_bdy_tree_region(int depth, const float* lower, const float* upper, float* left_lower,
                                float* left_upper, float* right_lower, float* right_upper) {
  std::copy(lower, lower + 6, left_lower);
  std::copy(upper, upper + 6, left_upper);
  std::copy(lower, lower + 6, right_lower);
  std::copy(upper, upper + 6, right_upper);
  int k = depth % 6 + 1;
  if (k > 5) return;  // no dimension halved at this depth
  float sum = lower[k] + upper[k];
  float mid = static_cast<float>(0.5 * static_cast<double>(sum));
  left_upper[k] = mid;
  right_lower[k] = mid;
}

namespace {

// A new child holding the entry; null when memory is exhausted.
SurfBdySegTreeNode* new_child(const SurfBdySegTreeNode* parent, bool left, const double* key, int id) {
  float ll[6], lu[6], rl[6], ru[6];
  split_surf_bdy_tree_region(parent->depth, parent->lower, parent->upper, ll, lu, rl, ru);
  SurfBdySegTreeNode* c =
      left ? creat_surf_bdy_segment_tree_node(ll, lu, parent->depth + 1) : creat_surf_bdy_segment_tree_node(rl, ru, parent->depth + 1);
  if (c) assign_segment_value_to_surf_bdy_tree_node(c, key, id);
  return c;
}

}  // namespace

void insert_surf_bdy_segment_into_tree(SurfBdySegTreeNode* node, const double* key, int id, int& error) {
  for (;;) {
    error = 0;
    if (!node) {
      std::printf("insert_surf_bdy_segment_into_tree: tree node is NULL\n");
      error = 1;
      return;
    }
    if (!node->filled) {
      assign_segment_value_to_surf_bdy_tree_node(node, key, id);
      return;
    }
    SurfBdySegTreeNode** made = nullptr;
    bool left = false;
    if (node->left && node->right) {
      node = test_key_in_tree_region(key, node->left->lower, node->left->upper) == 1 ? node->left : node->right;
      continue;
    } else if (node->left) {
      if (test_key_in_tree_region(key, node->left->lower, node->left->upper) == 1) {
        node = node->left;
        continue;
      }
      made = &node->right;
    } else if (node->right) {
      if (test_key_in_tree_region(key, node->right->lower, node->right->upper) == 1) {
        node = node->right;
        continue;
      }
      made = &node->left;
      left = true;
    } else {
      float ll[6], lu[6], rl[6], ru[6];
      split_surf_bdy_tree_region(node->depth, node->lower, node->upper, ll, lu, rl, ru);
      left = test_key_in_tree_region(key, ll, lu) == 1;
      made = left ? &node->left : &node->right;
    }
    *made = new_child(node, left, key, id);
    if (!*made) {
      std::printf("insert_surf_bdy_segment_into_tree: out of memory.\n");
      error = 2;
    }
    return;
  }
}

int get_surf_bdy_tree_height(const SurfBdySegTreeNode* node) {
  if (!node) return 0;
  // Depth-first walk with an explicit stack: the height is the deepest
  // level reached below the node.
  int height = 0;
  std::vector<std::pair<const SurfBdySegTreeNode*, int>> stack{{node, 1}};
  while (!stack.empty()) {
    auto [n, level] = stack.back();
    stack.pop_back();
    height = std::max(height, level);
    if (n->left) stack.push_back({n->left, level + 1});
    if (n->right) stack.push_back({n->right, level + 1});
  }
  return height;
}

void take_leaf_from_surf_bdy_subtree(SurfBdySegTreeNode** link, int& id, float* key) {
  for (;;) {
    SurfBdySegTreeNode* n = *link;
    if (!n) return;
    if (!n->left && !n->right) {
      if (n->filled) {
        id = n->id;
        std::copy(n->key, n->key + 6, key);
        delete n;
        *link = nullptr;
      }
      return;
    }
    if (n->left && n->right) {
      link = get_surf_bdy_tree_height(n->left) > get_surf_bdy_tree_height(n->right) ? &n->left : &n->right;
      continue;
    }
    SurfBdySegTreeNode** child = n->left ? &n->left : &n->right;
    SurfBdySegTreeNode* c = *child;
    if (!c->left && !c->right) {
      id = c->id;
      std::copy(c->key, c->key + 6, key);
      delete c;
      *child = nullptr;
      return;
    }
    link = child;
  }
}

void delete_surf_bdy_segment_from_tree(SurfBdySegTreeNode** link, const double* key, int id, int& error) {
  for (;;) {
    error = 0;
    SurfBdySegTreeNode* n = link ? *link : nullptr;
    if (!n || !n->filled) {
      error = 1;
      std::printf("delete_surf_bdy_segment_from_tree: tree node not found 1\n");
      return;
    }
    if (n->id == id) {
      if (!n->left && !n->right) {
        delete n;
        *link = nullptr;
      } else if (n->left && n->right) {
        SurfBdySegTreeNode** from =
            get_surf_bdy_tree_height(n->right) >= get_surf_bdy_tree_height(n->left) ? &n->right : &n->left;
        take_leaf_from_surf_bdy_subtree(from, n->id, n->key);
      } else {
        SurfBdySegTreeNode** child = n->left ? &n->left : &n->right;
        SurfBdySegTreeNode* c = *child;
        if (!c->left && !c->right) {
          n->id = c->id;
          std::copy(c->key, c->key + 6, n->key);
          delete c;
          *child = nullptr;
        } else {
          take_leaf_from_surf_bdy_subtree(child, n->id, n->key);
        }
      }
      return;
    }
    if (n->left && n->right) {
      link = test_key_in_tree_region(key, n->left->lower, n->left->upper) == 1 ? &n->left : &n->right;
    } else if (n->left) {
      if (test_key_in_tree_region(key, n->left->lower, n->left->upper) != 1) {
        error = 1;
        std::printf("delete_surf_bdy_segment_from_tree: tree node not found 2\n");
        return;
      }
      link = &n->left;
    } else if (n->right) {
      if (test_key_in_tree_region(key, n->right->lower, n->right->upper) != 1) {
        error = 1;
        std::printf("delete_surf_bdy_segment_from_tree: tree node not found 3\n");
        return;
      }
      link = &n->right;
    } else {
      error = 1;
      std::printf("delete_surf_bdy_segment_from_tree: tree node not found 4\n");
      return;
    }
  }
}

namespace {

// Visits node, left subtree, right subtree of the entries in range; keep
// decides whether an id found is pushed.
template <class Keep>
void range_walk(SurfBdySegTreeNode* node, IntNumber*& list, const SegQueryRange& r, int& error, Keep keep,
                const char* who) {
  error = 0;
  if (!node) return;
  std::vector<SurfBdySegTreeNode*> stack{node};
  while (!stack.empty()) {
    SurfBdySegTreeNode* n = stack.back();
    stack.pop_back();
    if (n->filled && test_seg_key_in_range(n->key, r.lower, r.upper) == 1 && keep(n->id)) {
      IntNumber* rec = creat_int_number(n->id);
      if (!rec) {
        std::printf("%s: out of memory.\n", who);
        error = 1;
        continue;  // this level's subtrees stay unsearched
      }
      insert_int_number(list, rec);
    }
    auto usable = [&](SurfBdySegTreeNode* c) {
      return c && c->filled && test_tree_region_overlap(c->lower, c->upper, r.lower, r.upper) == 1;
    };
    if (usable(n->right)) stack.push_back(n->right);
    if (usable(n->left)) stack.push_back(n->left);
  }
}

}  // namespace

void search_for_bdy_seg_candidates(SurfBdySegTreeNode* node, IntNumber*& list, const SegQueryRange& range,
                                   int surf, const SurfBdyEdgeEntry* table, int& error) {
  range_walk(
      node, list, range, error,
      [&](int id) {
        if (id < 0 || id >= MAX_EDGE_NUM) return false;
        const SurfBdyEdge* e = table[id].edge;
        return e && e->surf != surf;
      },
      "search_for_bdy_seg_candidates");
}

void search_seg_keys_in_range(SurfBdySegTreeNode* node, IntNumber*& list, const SegQueryRange& range,
                              int& error) {
  range_walk(node, list, range, error, [](int) { return true; }, "search_seg_keys_in_range");
}

void search_for_intersecting_bdy_seg(SurfBdySegTreeNode* root, IntNumber*& list, const ModelBox& m,
                                     const double* box, int surf, const SurfBdyEdgeEntry* table, int& error) {
  error = 0;
  SegQueryRange r;
  const float lo[6] = {m.v[0] - 10, m.v[2] - 10, m.v[4] - 10, static_cast<float>(box[0] - 2),
                       static_cast<float>(box[1] - 2), static_cast<float>(box[2] - 2)};
  const float hi[6] = {static_cast<float>(box[3] + 2), static_cast<float>(box[4] + 2), static_cast<float>(box[5] + 2),
                       m.v[1] + 10, m.v[3] + 10, m.v[5] + 10};
  std::copy(lo, lo + 6, r.lower);
  std::copy(hi, hi + 6, r.upper);
  if (!root) {
    std::printf("search_for_intersecting_bdy_seg ...: BST == NULL\n");
    return;
  }
  search_for_bdy_seg_candidates(root, list, r, surf, table, error);
}

void free_surf_bdy_segment_tree(SurfBdySegTreeNode** root) {
  if (!root) return;
  std::vector<SurfBdySegTreeNode*> stack;
  if (*root) stack.push_back(*root);
  while (!stack.empty()) {
    SurfBdySegTreeNode* n = stack.back();
    stack.pop_back();
    if (n->left) stack.push_back(n->left);
    if (n->right) stack.push_back(n->right);
    delete n;
  }
  *root = nullptr;
}
