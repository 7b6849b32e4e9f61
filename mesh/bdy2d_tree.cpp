#include "mesh/bdy2d_tree.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

Bdy2dSeg* creat_bdy_2dbl_seg(int start_node, double sx, double sy, double su, double sv, int end_node, double ex,
                             double ey, double eu, double ev) {
  auto* s = new (std::nothrow) Bdy2dSeg;
  if (!s) {
    std::printf("creat_bdy_2dbl_seg: not enough menory\n");
    return nullptr;
  }
  s->start_node = start_node;
  s->start_x = float(sx), s->start_y = float(sy), s->start_u = float(su), s->start_v = float(sv);
  s->end_node = end_node;
  s->end_x = float(ex), s->end_y = float(ey), s->end_u = float(eu), s->end_v = float(ev);
  return s;
}

void init_bdy2d_seg_list(Bdy2dSegList& list) { list = Bdy2dSegList{}; }

void append_bdy2d_seg(Bdy2dSegList& list, Bdy2dSeg* seg) {
  if (!seg) return;
  seg->prev = list.last;
  seg->next = nullptr;
  if (list.last)
    list.last->next = seg;
  else
    list.first = seg;
  list.last = seg;
  ++list.count;
}

void free_bdy2d_seg_list(Bdy2dSegList& list) {
  for (Bdy2dSeg* s = list.first; s;) {
    Bdy2dSeg* n = s->next;
    delete s;
    s = n;
  }
  init_bdy2d_seg_list(list);
}

float pt_seg_distance_2d(const float* p, const float* a, const float* b) {
  float dx = b[0] - a[0], dy = b[1] - a[1];
  float l = float(std::sqrt(double(dx * dx + dy * dy)));
  float px = p[0] - a[0], py = p[1] - a[1];
  if (l <= 1e-5f) return std::sqrt(px * px + py * py);
  float t = (px * dx + py * dy) / l;
  if (t < 0) return std::sqrt(px * px + py * py);
  if (t > l) {
    float qx = p[0] - b[0], qy = p[1] - b[1];
    return std::sqrt(qx * qx + qy * qy);
  }
  float rx = px - t * dx / l, ry = py - t * dy / l;
  return std::sqrt(rx * rx + ry * ry);
}

Bdy2dTreeNode* creat_bdy2d_segment_tree_node(const float* lower, const float* upper, int depth) {
  auto* n = new (std::nothrow) Bdy2dTreeNode;
  if (!n) {
    std::printf("creat_bdy2d_segment_tree_node: no enough menory\n");
    return nullptr;
  }
  n->depth = depth;
  for (int i = 0; i < 4; ++i) n->lower[i] = lower[i], n->upper[i] = upper[i];
  return n;
}

void creat_bdy2d_tree_root(Bdy2dTreeNode*& root, double xmin, double ymin, double xmax, double ymax) {
  const float lo[4] = {float(xmin - 10), float(ymin - 10), float(xmin - 10), float(ymin - 10)};
  const float hi[4] = {float(xmax + 10), float(ymax + 10), float(xmax + 10), float(ymax + 10)};
  root = creat_bdy2d_segment_tree_node(lo, hi, 0);
}

void assign_value_to_bdy2d_tree_node(Bdy2dTreeNode* node, const double* key, const double* seg) {
  if (!node) {
    std::printf("assign_value_to_bdy2d_tree_node: tree node is NULL\n");
    return;
  }
  for (int i = 0; i < 4; ++i) node->key[i] = float(key[i]), node->seg[i] = float(seg[i]);
  node->occupied = 1;
}

void split_bdy2d_tree_box(int depth, const float* lower, const float* upper, float* left_lower, float* left_upper,
                          float* right_lower, float* right_upper) {
  int k = depth % 4;
  float m = (lower[k] + upper[k]) * 0.5f;
  for (int i = 0; i < 4; ++i) {
    left_lower[i] = right_lower[i] = lower[i];
    left_upper[i] = right_upper[i] = upper[i];
  }
  left_upper[k] = m;
  right_lower[k] = m;
}

int key_in_bdy2d_box(const float* key, const float* lower, const float* upper) {
  for (int i = 0; i < 4; ++i)
    if (!(lower[i] <= key[i] && key[i] < upper[i])) return -1;
  return 1;
}

int insert_bdy2d_segment_into_tree(Bdy2dTreeNode* root, const double* key, const double* seg) {
  const float fkey[4] = {float(key[0]), float(key[1]), float(key[2]), float(key[3])};
  Bdy2dTreeNode* node = root;
  for (;;) {
    if (!node) {
      std::printf("insert_bdy_segment_into_tree: tree node is NULL\n");
      return 1;
    }
    if (!node->occupied) {
      assign_value_to_bdy2d_tree_node(node, key, seg);
      return 0;
    }
    if (node->left && node->right) {
      node = key_in_bdy2d_box(fkey, node->left->lower, node->left->upper) == 1 ? node->left : node->right;
      continue;
    }
    if (node->left && key_in_bdy2d_box(fkey, node->left->lower, node->left->upper) == 1) {
      node = node->left;
      continue;
    }
    if (node->right && key_in_bdy2d_box(fkey, node->right->lower, node->right->upper) == 1) {
      node = node->right;
      continue;
    }
    float ll[4], lu[4], rl[4], ru[4];
    split_bdy2d_tree_box(node->depth, node->lower, node->upper, ll, lu, rl, ru);
    bool go_left;
    const char* what;
    if (node->left) {
      go_left = false;
      what = "insert_bdy_segment_into_tree: no enough memory __ right child\n";
    } else if (node->right) {
      go_left = true;
      what = "insert_bdy2d_segment_into_tree: no enough memory - left child\n";
    } else {
      go_left = key_in_bdy2d_box(fkey, ll, lu) == 1;
      what = go_left ? "insert_bdy2d_segment_into_tree: no enough memory -left child\n"
                     : "insert_bdy2d_segment_into_tree: no enough memory - right child\n";
    }
    Bdy2dTreeNode* child =
        go_left ? creat_bdy2d_segment_tree_node(ll, lu, node->depth + 1) : creat_bdy2d_segment_tree_node(rl, ru, node->depth + 1);
    if (!child) {
      std::printf("%s", what);
      return 1;
    }
    (go_left ? node->left : node->right) = child;
    assign_value_to_bdy2d_tree_node(child, key, seg);
    return 0;
  }
}

int insert_loops_into_bdy2d_tree(Bdy2dTreeNode* root, int nloop, const int* ends, const float* xy) {
  for (int k = 0; k < nloop; ++k) {
    int first = k == 0 ? 0 : ends[k - 1];
    for (int j = first + 1; j < ends[k]; ++j) {
      float x1 = xy[2 * (j - 1)], y1 = xy[2 * (j - 1) + 1], x2 = xy[2 * j], y2 = xy[2 * j + 1];
      const double key[4] = {std::fmin(x1, x2), std::fmin(y1, y2), std::fmax(x1, x2), std::fmax(y1, y2)};
      const double seg[4] = {x1, y1, x2, y2};
      if (insert_bdy2d_segment_into_tree(root, key, seg)) return 1;
    }
  }
  return 0;
}

void query_bdy2d_tree(const Bdy2dTreeNode* node, const float* p, float& best, const float* qlo, const float* qhi) {
  // An explicit stack: deep trees of long sorted boundaries stay off the
  // call stack.
  std::vector<const Bdy2dTreeNode*> stack;
  if (node) stack.push_back(node);
  while (!stack.empty()) {
    const Bdy2dTreeNode* t = stack.back();
    stack.pop_back();
    if (t->occupied) {
      bool in = true;
      for (int i = 0; i < 4; ++i)
        if (t->key[i] < qlo[i] || t->key[i] > qhi[i]) in = false;
      if (in) {
        float d = pt_seg_distance_2d(p, t->seg, t->seg + 2);
        if (d < best) best = d;
      }
    }
    auto overlaps = [&](const Bdy2dTreeNode* c) {
      if (!c || !c->occupied) return false;
      for (int i = 0; i < 4; ++i)
        if (!(c->lower[i] <= qhi[i] && qlo[i] <= c->upper[i])) return false;
      return true;
    };
    // The left child is visited first: push it last.
    if (overlaps(t->right)) stack.push_back(t->right);
    if (overlaps(t->left)) stack.push_back(t->left);
  }
}

float get_the_distance_to_2d_boundary(const Bdy2dTreeNode* root, const float* p, double d, double xmin, double ymin,
                                      double xmax, double ymax) {
  if (!root) {
    std::printf("get_the_distance_to_2d_boundary: BST == NULL\n");
    return 1e9f;
  }
  double r = 1.2 * d;
  const float qlo[4] = {float(xmin), float(ymin), float(p[0] - r), float(p[1] - r)};
  const float qhi[4] = {float(p[0] + r), float(p[1] + r), float(xmax), float(ymax)};
  float best = 1e9f;
  query_bdy2d_tree(root, p, best, qlo, qhi);
  return best;
}

void free_bdy2d_tree(Bdy2dTreeNode*& root) {
  if (!root) return;
  free_bdy2d_tree(root->left);
  free_bdy2d_tree(root->right);
  delete root;
  root = nullptr;
}
