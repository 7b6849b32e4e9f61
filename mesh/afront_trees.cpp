#include "mesh/afront_trees.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "geometry/nurbs_eval.h"
#include "mesh/afront_predicates.h"
#include "mesh/afront_records.h"
#include "model/store.h"

namespace {

template <int D>
bool in_region(const float* key, const float* min, const float* max) {
  for (int i = 0; i < D; ++i)
    if (!(min[i] <= key[i] && key[i] < max[i])) return false;
  return true;
}

template <int D>
bool in_closed(const float* key, const float* min, const float* max) {
  for (int i = 0; i < D; ++i)
    if (!(min[i] <= key[i] && key[i] <= max[i])) return false;
  return true;
}

template <int D>
bool meets(const float* min1, const float* max1, const float* min2, const float* max2) {
  for (int i = 0; i < D; ++i)
    if (!(min1[i] <= max2[i] && min2[i] <= max1[i])) return false;
  return true;
}

template <int D>
void split_region(int level, const float* min, const float* max, float* lmin, float* lmax,
                  float* rmin, float* rmax) {
  const int k = level % D;
  const float mid = (min[k] + max[k]) * 0.5f;
  for (int i = 0; i < D; ++i) lmin[i] = rmin[i] = min[i], lmax[i] = rmax[i] = max[i];
  lmax[k] = mid;
  rmin[k] = mid;
}

// The shared insertion walk; Node has level, data_flag, min, max, key,
// left, right; assign stores the payload.
template <int D, class Node, class Assign>
int insert_walk(Node* t, const float* key, const char* who, const char* ctor_msg, Assign assign) {
  if (!t) {
    std::printf("%s: tree node is NULL\n", who);
    return 0;
  }
  for (;;) {
    if (t->data_flag == 0) {
      assign(t);
      return 1;
    }
    float lmin[D], lmax[D], rmin[D], rmax[D];
    split_region<D>(t->level, t->min, t->max, lmin, lmax, rmin, rmax);
    const bool left = in_region<D>(key, lmin, lmax);
    Node** next = nullptr;
    if (t->left && t->right)
      next = left ? &t->left : &t->right;
    else if (t->left && left)
      next = &t->left;
    else if (t->right && !left)
      next = &t->right;
    if (next) {
      t = *next;
      continue;
    }
    // Create the child on the key's side.
    Node* c = new (std::nothrow) Node{};
    if (!c) {
      std::printf("%s: no enough menory\n", ctor_msg);
      std::printf("%s: no enough memory __ %s child\n", who, left ? "left" : "right");
      return 0;
    }
    c->level = t->level + 1;
    for (int i = 0; i < D; ++i) {
      c->min[i] = left ? lmin[i] : rmin[i];
      c->max[i] = left ? lmax[i] : rmax[i];
    }
    assign(c);
    (left ? t->left : t->right) = c;
    return 1;
  }
}

template <class Node>
void free_tree(Node** root) {
  Node* t = *root;
  if (!t) return;
  free_tree(&t->left);
  free_tree(&t->right);
  delete t;
  *root = nullptr;
}

void copy_payload(FrontSegmentTreeNode* to, const FrontSegmentTreeNode* from) {
  to->hep_id = from->hep_id;
  for (int i = 0; i < 4; ++i) to->key[i] = from->key[i];
}

// Takes a leaf out of the subtree at link, copying it into dest.
void take_leaf(FrontSegmentTreeNode** link, FrontSegmentTreeNode* dest) {
  for (;;) {
    FrontSegmentTreeNode* t = *link;
    if (!t->left && !t->right) {
      copy_payload(dest, t);
      delete t;
      *link = nullptr;
      return;
    }
    if (t->left && t->right) {
      link = tree_height(t->left) > tree_height(t->right) ? &t->left : &t->right;
      continue;
    }
    FrontSegmentTreeNode** only = t->left ? &t->left : &t->right;
    if (!(*only)->left && !(*only)->right) {
      copy_payload(dest, *only);
      delete *only;
      *only = nullptr;
      return;
    }
    link = only;
  }
}

}  // namespace

void creat_front_segment_tree_node(FrontSegmentTreeNode** root) {
  FrontSegmentTreeNode* t = new (std::nothrow) FrontSegmentTreeNode{};
  *root = t;
  if (!t) {
    std::printf("creat_front_segment_tree_node: no enough menory\n");
    return;
  }
  const float lo[2] = {CURSURF.u0 - 0.1f, CURSURF.v0 - 0.1f}, hi[2] = {CURSURF.u1 + 0.1f, CURSURF.v1 + 0.1f};
  for (int i = 0; i < 4; ++i) t->min[i] = lo[i % 2], t->max[i] = hi[i % 2];
}

int insert_front_segment_into_tree(FrontSegmentTreeNode* root, double umin, double vmin,
                                   double umax, double vmax, int id) {
  const float key[4] = {float(umin), float(vmin), float(umax), float(vmax)};
  return insert_walk<4>(root, key, "insert_front_segment_into_tree", "creat_front_segment_tree_node",
                        [&](FrontSegmentTreeNode* n) {
                          n->data_flag = 1;
                          n->hep_id = id;
                          for (int i = 0; i < 4; ++i) n->key[i] = key[i];
                        });
}

void delete_front_segment_from_tree(FrontSegmentTreeNode** link, double umin, double vmin,
                                    double umax, double vmax, int id) {
  const float key[4] = {float(umin), float(vmin), float(umax), float(vmax)};
  for (;;) {
    FrontSegmentTreeNode* t = *link;
    if (!t || t->data_flag == 0) {
      std::printf("delete_front_segment_from_tree: tree node not found 1\n");
      return;
    }
    if (t->hep_id == id) {
      if (!t->left && !t->right) {
        delete t;
        *link = nullptr;
      } else if (t->left && t->right) {
        take_leaf(tree_height(t->left) > tree_height(t->right) ? &t->left : &t->right, t);
      } else {
        FrontSegmentTreeNode** only = t->left ? &t->left : &t->right;
        take_leaf(only, t);
      }
      return;
    }
    if (t->left && t->right) {
      link = in_region<4>(key, t->left->min, t->left->max) ? &t->left : &t->right;
    } else if (t->left) {
      if (!in_region<4>(key, t->left->min, t->left->max)) {
        std::printf("delete_front_segment_from_tree: tree node not found 2\n");
        return;
      }
      link = &t->left;
    } else if (t->right) {
      if (!in_region<4>(key, t->right->min, t->right->max)) {
        std::printf("delete_front_segment_from_tree: tree node not found 3\n");
        return;
      }
      link = &t->right;
    } else {
      std::printf("delete_front_segment_from_tree: tree node not found 4\n");
      return;
    }
  }
}

void update_front_segment_hep_id(FrontSegmentTreeNode* t, int old_id, double umin, double vmin,
                                 double umax, double vmax, int new_id) {
  const float key[4] = {float(umin), float(vmin), float(umax), float(vmax)};
  for (;;) {
    if (!t) {
      std::printf("update_hep_id_for ... : tree node not found 1\n");
      return;
    }
    if (t->data_flag == 0) {
      std::printf("FST: %p, FST->data_flag: %d\n", static_cast<void*>(t), t->data_flag);
      std::printf("FST: %p, FST->data_flag: %d\n", static_cast<void*>(t), t->data_flag);
      return;
    }
    if (t->hep_id == old_id) {
      t->hep_id = new_id;
      return;
    }
    if (t->left && t->right) {
      t = in_region<4>(key, t->left->min, t->left->max) ? t->left : t->right;
    } else if (t->left) {
      if (!in_region<4>(key, t->left->min, t->left->max)) {
        std::printf("update_hep_id_for ... : tree node not found 5\n");
        return;
      }
      t = t->left;
    } else if (t->right) {
      if (!in_region<4>(key, t->right->min, t->right->max)) {
        std::printf("update_hep_id_for ... : tree node not found 7\n");
        return;
      }
      t = t->right;
    } else {
      std::printf("update_hep_id_for ... : tree node not found 9\n");
      return;
    }
  }
}

void search_for_candidates(FrontSegmentTreeNode* node, IntNumber** list, const float* min,
                           const float* max) {
  if (!node) return;
  if (node->data_flag == 1 && in_closed<4>(node->key, min, max)) {
    IntNumber* rec = creat_int_number(node->hep_id);
    if (!rec) {
      std::printf("search_for_candidates: no enough memory\n");
      return;
    }
    insert_int_number(*list, rec);
  }
  for (FrontSegmentTreeNode* c : {node->left, node->right})
    if (c && c->data_flag == 1 && meets<4>(min, max, c->min, c->max))
      search_for_candidates(c, list, min, max);
}

void search_front_segments_in_box(FrontSegmentTreeNode* root, IntNumber** list, double qumin,
                                  double qvmin, double qumax, double qvmax) {
  if (!root) {
    std::printf("search_for_intersecting ...: FST == NULL\n");
    return;
  }
  // The open ends reach to the tree's region, not just to the evaluation
  // window: boundary points may lie a rounding error outside the window.
  const float min[4] = {root->min[0], root->min[1], float(qumin), float(qvmin)};
  const float max[4] = {float(qumax), float(qvmax), root->max[2], root->max[3]};
  search_for_candidates(root, list, min, max);
}

void free_bin_tree(FrontSegmentTreeNode** root) { free_tree(root); }

int tree_height(const FrontSegmentTreeNode* t) {
  if (!t) return 0;
  return 1 + std::max(tree_height(t->left), tree_height(t->right));
}

void segment_box_2d(double a1, double a2, double b1, double b2, float& umin, float& vmin,
                    float& umax, float& vmax) {
  umin = float(std::min(a1, b1));
  vmin = float(std::min(a2, b2));
  umax = float(std::max(a1, b1));
  vmax = float(std::max(a2, b2));
}

namespace {

void widen_box(const float* p, float* lo, float* hi) {
  for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
}

bool valid_node(int n) { return n >= 1 && n <= NODE_SLOTS; }

}  // namespace

void boundary_node_box(const int* nodes, const int& nloop, const int* ends, float& xmin,
                       float& ymin, float& zmin, float& xmax, float& ymax, float& zmax) {
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  const int n = nloop > 0 ? ends[nloop - 1] : 0;
  for (int i = 0; i < n; ++i)
    if (valid_node(nodes[i])) widen_box(NODXYZ[nodes[i]], lo, hi);
  xmin = lo[0], ymin = lo[1], zmin = lo[2], xmax = hi[0], ymax = hi[1], zmax = hi[2];
}

void creat_bdy_segment_tree_node(BdySegmentTreeNode** root, double xmin, double ymin, double zmin,
                                 double xmax, double ymax, double zmax) {
  BdySegmentTreeNode* t = new (std::nothrow) BdySegmentTreeNode{};
  *root = t;
  if (!t) {
    std::printf("creat_bdy_segment_tree_node: no enough menory\n");
    return;
  }
  const float lo[3] = {float(xmin) - 10, float(ymin) - 10, float(zmin) - 10};
  const float hi[3] = {float(xmax) + 10, float(ymax) + 10, float(zmax) + 10};
  for (int i = 0; i < 6; ++i) t->min[i] = lo[i % 3], t->max[i] = hi[i % 3];
}

int insert_bdy_segment_into_tree(BdySegmentTreeNode* root, double xmin, double ymin, double zmin,
                                 double xmax, double ymax, double zmax, int node1, int node2,
                                 double u1, double v1, double u2, double v2) {
  const float key[6] = {float(xmin), float(ymin), float(zmin), float(xmax), float(ymax), float(zmax)};
  return insert_walk<6>(root, key, "insert_bdy_segment_into_tree", "creat_bdy_segment_tree_node",
                        [&](BdySegmentTreeNode* n) {
                          n->data_flag = 1;
                          n->node1 = node1;
                          n->node2 = node2;
                          n->u1 = float(u1), n->v1 = float(v1), n->u2 = float(u2), n->v2 = float(v2);
                          for (int i = 0; i < 6; ++i) n->key[i] = key[i];
                        });
}

int build_bdy_segment_tree(BdySegmentTreeNode* root, const int* nodes, const int& nloop,
                           const int* ends, const float* u, const float* v) {
  int first = 0, failed = 0;
  for (int i = 0; i < nloop; ++i) {
    for (int j = first + 1; j < ends[i]; ++j) {
      float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
      if (valid_node(nodes[j - 1])) widen_box(NODXYZ[nodes[j - 1]], lo, hi);
      if (valid_node(nodes[j])) widen_box(NODXYZ[nodes[j]], lo, hi);
      if (!insert_bdy_segment_into_tree(root, lo[0], lo[1], lo[2], hi[0], hi[1], hi[2], nodes[j - 1],
                                        nodes[j], u[j - 1], v[j - 1], u[j], v[j]))
        failed = 1;
    }
    first = ends[i];
  }
  return failed;
}

namespace {

void distance_walk(const BdySegmentTreeNode* t, const float* p, float u, float v, const float* qmin,
                   const float* qmax, float& d) {
  if (t->data_flag == 1 && in_closed<6>(t->key, qmin, qmax)) {
    auto both = [](float a, float b, float at) {
      return std::fabs(a - at) <= 1e-5f && std::fabs(b - at) <= 1e-5f;
    };
    const bool on_side = both(t->u1, t->u2, CURSURF.u0) || both(t->u1, t->u2, CURSURF.u1) ||
                         both(t->v1, t->v2, CURSURF.v0) || both(t->v1, t->v2, CURSURF.v1);
    if (!on_side && valid_node(t->node1) && valid_node(t->node2)) {
      const float e = twice_signed_area(t->u1, t->v1, t->u2, t->v2, u, v);
      const float dist = e < 2e-5f ? 0.f : calc_pt_seg_distance(p, NODXYZ[t->node1], NODXYZ[t->node2]);
      if (dist < d) d = dist;
    }
  }
  for (const BdySegmentTreeNode* c : {t->left, t->right})
    if (c && c->data_flag == 1 && meets<6>(qmin, qmax, c->min, c->max))
      distance_walk(c, p, u, v, qmin, qmax, d);
}

}  // namespace

float get_the_distance_to_3d_boundary(BdySegmentTreeNode* root, const float* p, double u, double v,
                                      double r, const float* lo, const float* hi) {
  const float h = float(r) * 1.2f;
  const float qmin[6] = {lo[0], lo[1], lo[2], p[0] - h, p[1] - h, p[2] - h};
  const float qmax[6] = {p[0] + h, p[1] + h, p[2] + h, hi[0], hi[1], hi[2]};
  float d = 1e9f;
  if (!root) {
    std::printf("get_the_distance_to_3d_boundary: BST == NULL\n");
    return d;
  }
  distance_walk(root, p, float(u), float(v), qmin, qmax, d);
  return d;
}

void free_bdy_segment_tree(BdySegmentTreeNode** root) { free_tree(root); }

void split_bdy_tree_region(int level, const float* min, const float* max, float* lmin, float* lmax,
                           float* rmin, float* rmax) {
  split_region<6>(level, min, max, lmin, lmax, rmin, rmax);
}

int point_in_bdy_tree_region(double p0, double p1, double p2, double p3, double p4, double p5,
                             const float* min, const float* max) {
  const float p[6] = {float(p0), float(p1), float(p2), float(p3), float(p4), float(p5)};
  return in_region<6>(p, min, max) ? 1 : -1;
}

int boxes_overlap_6d(const float* min1, const float* max1, const float* min2, const float* max2) {
  return meets<6>(min1, max1, min2, max2) ? 1 : -1;
}
