#include "mesh/afront_bdy_clean.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "geometry/surface_points.h"
#include "mesh/afront_predicates.h"
#include "mesh/afront_records.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

const float* node_point(int n) {
  static const float none[3] = {0, 0, 0};
  return n >= 1 && n <= NODE_SLOTS ? NODXYZ[n] : none;
}

void surface_point(const int& s, float u, float v, float* xyz) {
  const int mode = 1, colour = -1;
  xyz[0] = xyz[1] = xyz[2] = 0;
  SURFPTSUV(s, mode, u, v, colour, xyz);
}

void free_chain(BdySeg3D*& first) {
  while (first) {
    BdySeg3D* next = first->next;
    delete first;
    first = next;
  }
}

}  // namespace

BdySeg3D* creat_bdy_3dbl_seg(int node1, double u1, double v1, int node2, double u2, double v2) {
  BdySeg3D* s = new (std::nothrow)
      BdySeg3D{node1, float(u1), float(v1), node2, float(u2), float(v2), nullptr, nullptr};
  if (!s) std::printf("creat_bdy_3dbl_seg: not enough menory\n");
  return s;
}

void init_bdy_3dbl_seg_list(BdySeg3DList& list) {
  list.first = list.last = nullptr;
  list.count = 0;
}

void append_bdy_3dbl_seg(BdySeg3DList& list, BdySeg3D* seg) {
  if (!seg) return;
  seg->previous = list.last;
  seg->next = nullptr;
  if (list.last)
    list.last->next = seg;
  else
    list.first = seg;
  list.last = seg;
  ++list.count;
}

void free_bdy_3dbl_seg_list(BdySeg3DList& list) {
  free_chain(list.first);
  list.last = nullptr;
  list.count = 0;
}

BdyNodeTreeNode* creat_bdy_node_tree_node(int level, const float* min, const float* max) {
  BdyNodeTreeNode* t = new (std::nothrow) BdyNodeTreeNode{};
  if (!t) {
    std::printf("creat_bdy_node_tree_node: no enough menory\n");
    return nullptr;
  }
  t->level = level;
  for (int k = 0; k < 3; ++k) t->min[k] = min[k], t->max[k] = max[k];
  return t;
}

void split_tree_box(int level, const float* min, const float* max, float* lmin, float* lmax,
                    float* umin, float* umax) {
  const int axis = level % 3;
  const float mid = (min[axis] + max[axis]) / 2;
  for (int k = 0; k < 3; ++k) lmin[k] = umin[k] = min[k], lmax[k] = umax[k] = max[k];
  lmax[axis] = mid;
  umin[axis] = mid;
}

namespace {

bool in_box(const float* p, const float* min, const float* max) {
  for (int k = 0; k < 3; ++k)
    if (!(min[k] <= p[k] && p[k] < max[k])) return false;
  return true;
}

}  // namespace

int point_in_tree_box(int node, const float* min, const float* max) {
  return in_box(node_point(node), min, max) ? 1 : -1;
}

int tree_boxes_overlap(const float* min1, const float* max1, const float* min2, const float* max2) {
  for (int k = 0; k < 3; ++k)
    if (!(min1[k] <= max2[k] && min2[k] <= max1[k])) return -1;
  return 1;
}

void free_bdy_node_tree(BdyNodeTreeNode** link) {
  BdyNodeTreeNode* t = *link;
  if (!t) return;
  free_bdy_node_tree(&t->left);
  free_bdy_node_tree(&t->right);
  delete t;
  *link = nullptr;
}

int insert_bdy_node_into_tree(BdyNodeTreeNode* t, int node, double u, double v) {
  if (!t) {
    std::printf("insert_bdy_node_into_tree: tree node is NULL\n");
    return 0;
  }
  const float* p = node_point(node);
  auto store = [&](BdyNodeTreeNode* n) {
    n->occupied = 1;
    n->node = node;
    n->u = float(u);
    n->v = float(v);
  };
  for (;;) {
    if (!t->occupied) {
      store(t);
      return 1;
    }
    float lmin[3], lmax[3], umin[3], umax[3];
    split_tree_box(t->level, t->min, t->max, lmin, lmax, umin, umax);
    bool lower;
    if (t->left && t->right) {
      t = in_box(p, t->left->min, t->left->max) ? t->left : t->right;
      continue;
    } else if (t->left) {
      if (in_box(p, t->left->min, t->left->max)) {
        t = t->left;
        continue;
      }
      lower = false;
    } else if (t->right) {
      if (in_box(p, t->right->min, t->right->max)) {
        t = t->right;
        continue;
      }
      lower = true;
    } else {
      lower = in_box(p, lmin, lmax);
    }
    BdyNodeTreeNode* c = lower ? creat_bdy_node_tree_node(t->level + 1, lmin, lmax)
                               : creat_bdy_node_tree_node(t->level + 1, umin, umax);
    if (!c) {
      std::printf("insert_bdy_node_into_tree: no enough memory __ %s child\n", lower ? "left" : "right");
      return 0;
    }
    store(c);
    (lower ? t->left : t->right) = c;
    return 1;
  }
}

void find_coincident_bdy_node(const BdyNodeTreeNode* t, int& found, BdyNodeHit& hit,
                              const float* qmin, const float* qmax, int node) {
  const float* pa = node_point(node);
  if (t->occupied && t->node != node) {
    const float* pb = node_point(t->node);
    if (in_box(pb, qmin, qmax) && std::fabs(pb[0] - pa[0]) < 1e-4f && std::fabs(pb[1] - pa[1]) < 1e-4f &&
        std::fabs(pb[2] - pa[2]) < 1e-4f) {
      found = 1;
      hit = BdyNodeHit{t->node, t->u, t->v};
      return;
    }
  }
  for (const BdyNodeTreeNode* c : {t->left, t->right})
    if (c && c->occupied && tree_boxes_overlap(c->min, c->max, qmin, qmax) == 1)
      find_coincident_bdy_node(c, found, hit, qmin, qmax, node);
}

int merge_coincident_bdy_nodes(const int& s, BdySeg3D** first) {
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (BdySeg3D* g = *first; g; g = g->next) {
    const float* p = node_point(g->node1);
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
  }
  for (int k = 0; k < 3; ++k) lo[k] -= 10, hi[k] += 10;
  BdyNodeTreeNode* root = creat_bdy_node_tree_node(0, lo, hi);
  if (!root) return 1;
  int failed = 0;
  for (BdySeg3D* g = *first; g && !failed; g = g->next) {
    const float* p = node_point(g->node1);
    const float qmin[3] = {p[0] - 0.01f, p[1] - 0.01f, p[2] - 0.01f};
    const float qmax[3] = {p[0] + 0.01f, p[1] + 0.01f, p[2] + 0.01f};
    int found = 0;
    BdyNodeHit hit{};
    find_coincident_bdy_node(root, found, hit, qmin, qmax, g->node1);
    if (!found) {
      if (!insert_bdy_node_into_tree(root, g->node1, g->u1, g->v1)) failed = 1;
      continue;
    }
    const float pn[3] = {p[0], p[1], p[2]};
    g->node1 = hit.node;
    float at_hit[3], at_own[3], d_hit = 0, d_own = 0;
    surface_point(s, hit.u, hit.v, at_hit);
    surface_point(s, g->u1, g->v1, at_own);
    DIST3D(at_hit, pn, d_hit);
    DIST3D(at_own, pn, d_own);
    if (d_own > d_hit) g->u1 = hit.u, g->v1 = hit.v;
  }
  free_bdy_node_tree(&root);
  return failed;
}

int check_seg_neighbors_cross_uv(const BdySeg3D* seg) {
  const BdySeg3D* p = seg->previous;
  const BdySeg3D* q = seg->next;
  if (!p || !q) return 0;
  return check_seg_intersection_boxed(p->u1, p->v1, p->u2, p->v2, q->u1, q->v1, q->u2, q->v2, 0);
}

int check_seg_neighbors_cross_3d(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                                 const BdySeg3D* seg) {
  const BdySeg3D* p = seg->previous;
  const BdySeg3D* q = seg->next;
  if (!p || !q) return 0;
  const float mu = (seg->u1 + seg->u2) / 2, mv = (seg->v1 + seg->v2) / 2;
  float n[3];
  int err = 0;
  calc_nurbs_surface_normal(s, net, w, bin, mu, mv, n, err, 0.002);
  if (err) return 0;
  float sm[3], se[3];
  surface_point(s, mu, mv, sm);
  surface_point(s, seg->u2, seg->v2, se);
  float t[3] = {se[0] - sm[0], se[1] - sm[1], se[2] - sm[2]};
  int flag = 0;
  float len = 0, tol = 1e-4f;
  UNITVECTOL(t, flag, len, tol);
  if (flag != 1) return 0;
  float c[3];
  CROSSPROD(n, t, c);
  const float ct = DOTPROD(c, t);
  float wv[3] = {c[0] - t[0] * ct, c[1] - t[1] * ct, c[2] - t[2] * ct};
  UNITVECTOL(wv, flag, len, tol);
  if (flag != 1) return 0;
  float xy[4][2];
  const int nodes[4] = {p->node1, p->node2, q->node1, q->node2};
  for (int k = 0; k < 4; ++k) {
    const float* x = node_point(nodes[k]);
    float pt[3] = {x[0], x[1], x[2]};
    project_pt_onto_plane(sm, n, pt);
    const float d[3] = {pt[0] - sm[0], pt[1] - sm[1], pt[2] - sm[2]};
    xy[k][0] = DOTPROD(d, t);
    xy[k][1] = DOTPROD(d, wv);
  }
  return check_seg_intersection_boxed(xy[0][0], xy[0][1], xy[1][0], xy[1][1], xy[2][0], xy[2][1], xy[3][0],
                                      xy[3][1], 0);
}

namespace {

struct LoopPoint {
  int node;
  float u, v;
};

// Builds the closed, merged, re-linked and cleaned chain of one loop and
// appends its points to out. 0 done, 1 degenerate, 2 out of memory.
int clean_loop(const int& s, SurfNet net, SurfWeights w, BinTable bin, const int* node,
               const float* u, const float* v, int a, int e, std::vector<LoopPoint>& out) {
  BdySeg3DList chain;
  init_bdy_3dbl_seg_list(chain);
  auto add = [&](int i, int j) {
    BdySeg3D* g = creat_bdy_3dbl_seg(node[i], u[i], v[i], node[j], u[j], v[j]);
    if (!g) std::printf("del_boundary_error ...: not enough menory\n");
    append_bdy_3dbl_seg(chain, g);
    return g != nullptr;
  };
  bool ok = true;
  for (int k = a + 1; k <= e - 1 && ok; ++k) ok = add(k - 1, k);
  if (ok && e > a) {
    if (same_model_node(node[e], node[a]))
      ok = add(e - 1, a);
    else
      ok = add(e - 1, e) && add(e, a);
  }
  if (!ok) {
    free_bdy_3dbl_seg_list(chain);
    return 2;
  }
  if (chain.first && merge_coincident_bdy_nodes(s, &chain.first)) {
    free_bdy_3dbl_seg_list(chain);
    return 2;
  }
  int n = chain.count;
  if (!chain.first || n < 3) {
    free_bdy_3dbl_seg_list(chain);
    return 1;
  }
  // Re-link where a start is not the end of the segment before.
  for (BdySeg3D* g = chain.first->next; g; g = g->next) {
    BdySeg3D* p = g->previous;
    if (same_model_node(g->node1, p->node2)) continue;
    BdySeg3D* link = creat_bdy_3dbl_seg(p->node2, p->u2, p->v2, g->node1, g->u1, g->v1);
    if (!link) {
      std::printf("del_boundary_error ...: not enough menory\n");
      free_bdy_3dbl_seg_list(chain);
      return 2;
    }
    link->previous = p;
    link->next = g;
    p->next = link;
    g->previous = link;
    ++n;
  }
  if (!same_model_node(chain.last->node2, chain.first->node1)) {
    BdySeg3D* close = creat_bdy_3dbl_seg(chain.last->node2, chain.last->u2, chain.last->v2, chain.first->node1,
                                         chain.first->u1, chain.first->v1);
    if (!close) {
      std::printf("delete_intersecting_boundary ...: not enough menory\n");
      free_bdy_3dbl_seg_list(chain);
      return 2;
    }
    close->previous = chain.last;
    chain.last->next = close;
    chain.last = close;
    ++n;
  }
  // Zig-zags: a segment whose neighbours cross goes.
  for (BdySeg3D* g = chain.first->next; g && n > 3;) {
    BdySeg3D* q = g->next;
    if (!q) break;
    if (check_seg_neighbors_cross_3d(s, net, w, bin, g) == 1 || check_seg_neighbors_cross_uv(g) == 1) {
      BdySeg3D* p = g->previous;
      q->node1 = p->node2;
      q->u1 = p->u2;
      q->v1 = p->v2;
      p->next = q;
      q->previous = p;
      delete g;
      --n;
    }
    g = q;
  }
  // Written closed; a start that repeats the point just written (a merged
  // coincident point) is not written twice.
  auto write = [&](int nd, float pu, float pv) {
    if (!out.empty() && out.back().node == nd && std::fabs(out.back().u - pu) < 1e-4f &&
        std::fabs(out.back().v - pv) < 1e-4f)
      return;
    out.push_back(LoopPoint{nd, pu, pv});
  };
  const size_t start = out.size();
  out.push_back(LoopPoint{chain.first->node1, chain.first->u1, chain.first->v1});
  for (BdySeg3D* g = chain.first->next; g; g = g->next) {
    const BdySeg3D* p = g->previous;
    if (!same_model_node(p->node2, g->node1)) write(p->node2, p->u2, p->v2);
    write(g->node1, g->u1, g->v1);
  }
  const LoopPoint closing = out[start];
  out.push_back(closing);
  chain.last = nullptr;
  free_chain(chain.first);
  return int(out.size() - start) < 4 ? 1 : 0;
}

}  // namespace

void del_boundary_errors(const int& s, const int& nloop, int* ends, int* node, const int& K,
                         float* u, float* v, int& err) {
  SurfNet net = nullptr;
  SurfWeights w = nullptr;
  BinTable bin = nullptr;
  const int n = CURSURF.n, m = CURSURF.m;
  auto release = [&]() {
    if (net) free_nurbs_surface_control(n, m, &net);
    if (w) free_nurbs_surface_weights(n, m, &w);
    if (bin) free_memory_for_bin(1, &bin);
  };
  int e = 0;
  if (CURSURF.rational > 0) {
    if (allocate_memory_for_bin(1, &bin) != 0) return;
    compute_binomial_coefs(1, bin);
    input_nurbs_surface_weights(s, n, CURSURF.p, m, CURSURF.q, &w, e);
    if (e) {
      release();
      return;
    }
  }
  input_nurbs_surface_control(s, n, m, &net, e);
  if (e) {
    release();
    return;
  }
  std::vector<LoopPoint> out;
  std::vector<int> new_ends;
  try {
    out.reserve(size_t(std::max(K, 0)) + 8);
    new_ends.reserve(size_t(std::max(nloop, 0)));
  } catch (const std::bad_alloc&) {
    release();
    return;
  }
  err = 0;
  int first = 0;
  for (int i = 0; i < nloop; ++i) {
    const int r = clean_loop(s, net, w, bin, node, u, v, first, ends[i] - 1, out);
    if (r != 0 || int(out.size()) > K) {
      err = 1;
      release();
      return;
    }
    new_ends.push_back(int(out.size()));
    first = ends[i];
  }
  for (int i = 0; i < nloop; ++i) ends[i] = new_ends[size_t(i)];
  for (size_t k = 0; k < out.size(); ++k) node[k] = out[k].node, u[k] = out[k].u, v[k] = out[k].v;
  release();
}

void collect_loop_nodes(const int* node, const int& nloop, const int* ends, int* out, int& count,
                        const int& capacity) {
  const int cap = std::min(capacity, 500000);
  int first = 0;
  for (int i = 0; i < nloop; ++i) {
    if (ends[i] - first >= 3)
      for (int j = first; j < ends[i] && count < cap; ++j) out[count++] = node[j];
    first = ends[i];
  }
}
