#include "mesh/front3d/avl_trees.h"

#include <cmath>
#include <cstdio>
#include <new>

namespace {

// cmp(node) < 0: the value lies before the node's key (go left); 0: equal;
// > 0: after it (go right).
// Returns 1 when a node was inserted.
template <class Node, class Cmp, class Make>
int avl_insert(Node** root, Cmp cmp, Make make, const char* message, int& err,
               const char* switch_message = "add_data_to_avl_tree: switch failed\n") {
  err = 0;
  if (!*root) {
    Node* q = make();
    if (!q) {
      std::printf("%s", message);
      err = 1;
      return 0;
    }
    *root = q;
    return 1;
  }
  Node *A = *root, *F = nullptr, *cur = *root, *par = nullptr;
  while (cur) {
    if (cur->balance != 0) A = cur, F = par;
    const int c = cmp(cur);
    if (c == 0) return 0;
    par = cur;
    cur = c < 0 ? cur->left : cur->right;
  }
  Node* Q = make();
  if (!Q) {
    std::printf("%s", message);
    err = 1;
    return 0;
  }
  if (cmp(par) < 0) par->left = Q;
  else par->right = Q;
  int a = 0;
  Node* R = nullptr;
  if (cmp(A) > 0) a = -1, R = A->right;
  else a = +1, R = A->left;
  for (Node* p = R; p && p != Q;) {
    if (cmp(p) > 0) p->balance = -1, p = p->right;
    else p->balance = +1, p = p->left;
  }
  if (A->balance == 0) {
    A->balance = a;
    return 1;
  }
  if (A->balance + a == 0) {
    A->balance = 0;
    return 1;
  }
  A->balance = a;
  Node* top = nullptr;
  if (R->balance == a) {  // single rotation
    if (a == 1) A->left = R->right, R->right = A;
    else A->right = R->left, R->left = A;
    A->balance = R->balance = 0;
    top = R;
  } else {  // double rotation
    Node* P = a == 1 ? R->right : R->left;
    if (P->balance < -1 || P->balance > 1) {
      std::printf("%s", switch_message);
      err = 1;
      return 1;
    }
    if (a == 1) {
      R->right = P->left, A->left = P->right, P->left = R, P->right = A;
    } else {
      R->left = P->right, A->right = P->left, P->right = R, P->left = A;
    }
    if (P->balance == a) A->balance = -a, R->balance = 0;
    else if (P->balance == 0) A->balance = R->balance = 0;
    else R->balance = a, A->balance = 0;
    P->balance = 0;
    top = P;
  }
  if (!F) *root = top;
  else if (F->left == A) F->left = top;
  else if (F->right == A) F->right = top;
  return 1;
}

int value_cmp(double value, const AvlTreeNode* n) {
  if (std::fabs(double(n->key) - value) < 1e-8) return 0;
  return double(n->key) > value ? -1 : 1;
}

int point_cmp(double u, double v, const SurfPoint* p) {
  if (v > double(p->v) + 1e-8) return 1;
  if (v < double(p->v) - 1e-8) return -1;
  if (std::fabs(u - double(p->u)) <= 1e-8) return 0;
  return u > double(p->u) ? 1 : -1;
}

}  // namespace

SurfPoint* create_surf_point(double u, double v, const float* xyz) {
  auto* p = new (std::nothrow) SurfPoint;
  if (!p) {
    std::printf("create_surf_point: out of menory\n");
    return nullptr;
  }
  p->u = float(u), p->v = float(v), p->x = xyz[0], p->y = xyz[1], p->z = xyz[2];
  return p;
}

AvlTreeNode* create_avl_tree_node(double key) {
  auto* n = new (std::nothrow) AvlTreeNode;
  if (n) n->key = float(key);
  return n;
}

PtreeNode* create_ptree_node(SurfPoint* p) {
  auto* n = new (std::nothrow) PtreeNode;
  if (n) n->point = p;
  return n;
}

void add_data_to_avl_tree(AvlTreeNode** root, double value, int& err) {
  avl_insert(
      root, [value](const AvlTreeNode* n) { return value_cmp(value, n); },
      [value] { return create_avl_tree_node(value); }, "create_avl_tree_node: out of memory\n", err);
}

int add_new_data_to_avl_tree(AvlTreeNode** root, double key, double tol, int& err) {
  return avl_insert(
      root,
      [key, tol](const AvlTreeNode* n) {
        if (std::fabs(key - double(n->key)) <= tol) return 0;
        return double(n->key) > key ? -1 : 1;
      },
      [key] { return create_avl_tree_node(key); }, "create_avl_tree_node: out of memory\n", err,
      "add_new_data_to_avl_tree: switch failed\n");
}

void free_avl_tree(AvlTreeNode** root) {
  if (!root || !*root) return;
  free_avl_tree(&(*root)->left);
  free_avl_tree(&(*root)->right);
  delete *root;
  *root = nullptr;
}

void number_avl_tree_nodes(AvlTreeNode* node, float* out, int* counter) {
  for (; node; node = node->right) {
    number_avl_tree_nodes(node->left, out, counter);
    out[*counter] = node->key;
    node->index = (*counter)++;
  }
}

void find_data_in_avl_tree(const AvlTreeNode* node, double value, int& found) {
  while (node) {
    const int c = value_cmp(value, node);
    if (c == 0) {
      found = 1;
      return;
    }
    node = c < 0 ? node->left : node->right;
  }
}

void get_avl_tree_data_index(const AvlTreeNode* node, double value, int& index) {
  while (node) {
    const int c = value_cmp(value, node);
    if (c == 0) {
      index = node->index;
      return;
    }
    node = c < 0 ? node->left : node->right;
  }
}

void add_point_to_ptree(PtreeNode** root, SurfPoint* p, int& err) {
  const double u = p->u, v = p->v;
  avl_insert(
      root, [u, v](const PtreeNode* n) { return point_cmp(u, v, n->point); }, [p] { return create_ptree_node(p); },
      "create_ptree_node: out of memory\n", err);
}

void find_point_in_ptree(const PtreeNode* node, double u, double v, SurfPoint*& out) {
  while (node) {
    const int c = point_cmp(u, v, node->point);
    if (c == 0) {
      out = node->point;
      return;
    }
    node = c < 0 ? node->left : node->right;
  }
}

void free_ptree(PtreeNode** root) {
  if (!root || !*root) return;
  free_ptree(&(*root)->left);
  free_ptree(&(*root)->right);
  delete (*root)->point;
  (*root)->point = nullptr;
  delete *root;
  *root = nullptr;
}
