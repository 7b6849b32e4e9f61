#include "geometry/bdy_samples.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "geometry/bdy_edge_geom.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "model/kernel_utils.h"

namespace {

std::vector<const SurfBdyPoint*> cells(const SurfBdyEdge* k) {
  std::vector<const SurfBdyPoint*> v;
  if (!k) return v;
  for (const SurfBdyPoint* c = k->first_point; c; c = c == k->last_point ? nullptr : c->next) v.push_back(c);
  return v;
}

const SurfBdyEdge* cand_edge(const SurfBdyEdgeEntry* table, int id) {
  return id >= 0 && id < MAX_EDGE_NUM ? table[id].edge : nullptr;
}

// Removes the list nodes for which drop(edge) is true; drop_null says
// whether entries whose edge is gone go too.
template <class Drop>
void filter_list(IntNumber** list, const SurfBdyEdgeEntry* table, bool drop_null, Drop drop) {
  IntNumber** link = list;
  while (*link) {
    IntNumber* node = *link;
    const SurfBdyEdge* k = cand_edge(table, node->value);
    if (k ? drop(k) : drop_null) {
      *link = node->next;
      delete node;
    } else {
      link = &node->next;
    }
  }
}

// The root region of a tree of segment keys over the box [lo, hi].
SurfBdySegTreeNode* box_root(const float* lo, const float* hi) {
  const float lower[6] = {lo[0], lo[1], lo[2], lo[0], lo[1], lo[2]};
  const float upper[6] = {hi[0], hi[1], hi[2], hi[0], hi[1], hi[2]};
  return creat_surf_bdy_segment_tree_node(lower, upper, 0);
}

// The smallest and largest value of each key dimension over a tree's
// entries: a query range that misses them finds nothing, whatever the
// tree's shape (the segments of a straight edge share most of their key
// values, so the regions alone prune little there).
struct KeyBounds {
  float lo[6] = {1e30f, 1e30f, 1e30f, 1e30f, 1e30f, 1e30f};
  float hi[6] = {-1e30f, -1e30f, -1e30f, -1e30f, -1e30f, -1e30f};
};

KeyBounds key_bounds(const SurfBdySegTreeNode* tree) {
  KeyBounds b;
  std::vector<const SurfBdySegTreeNode*> stack;
  if (tree) stack.push_back(tree);
  while (!stack.empty()) {
    const SurfBdySegTreeNode* n = stack.back();
    stack.pop_back();
    if (n->filled)
      for (int i = 0; i < 6; ++i) b.lo[i] = std::min(b.lo[i], n->key[i]), b.hi[i] = std::max(b.hi[i], n->key[i]);
    if (n->left) stack.push_back(n->left);
    if (n->right) stack.push_back(n->right);
  }
  return b;
}

// Does an entry of the tree (whose keys lie in [rmin, rmax] and within the
// bounds) meet [lo, hi]?
bool tree_meets_box(const SurfBdySegTreeNode* tree, const KeyBounds& bounds, const float* rmin, const float* rmax,
                    const float* lo, const float* hi) {
  const float lower[6] = {rmin[0], rmin[1], rmin[2], lo[0], lo[1], lo[2]};
  const float upper[6] = {hi[0], hi[1], hi[2], rmax[0], rmax[1], rmax[2]};
  if (test_tree_region_overlap(bounds.lo, bounds.hi, lower, upper) != 1) return false;
  int flag = 0;
  search_edge_segment_tree(tree, lower, upper, flag);
  return flag == 1;
}

int edge_meets_tree(const SurfBdySegTreeNode* tree, const KeyBounds& bounds, const SurfBdyEdge* e,
                    const float* rmin, const float* rmax) {
  if (!e || !e->first_point || e->first_point == e->last_point) return 0;
  for (const SurfBdyPoint* c = e->first_point; c != e->last_point && c->next; c = c->next) {
    const float* a = bdy_cell_xyz(c);
    const float* b = bdy_cell_xyz(c->next);
    float lo[3], hi[3];
    bool near = true;
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(a[i], b[i]), hi[i] = std::max(a[i], b[i]);
      near = near && bounds.lo[i] <= hi[i] && lo[i] <= bounds.hi[i + 3];
    }
    if (near && tree_meets_box(tree, bounds, rmin, rmax, lo, hi)) return 1;
  }
  return 0;
}

void edge_box(const SurfBdyEdge* e, float* lo, float* hi) {
  lo[0] = e->min_x, lo[1] = e->min_y, lo[2] = e->min_z;
  hi[0] = e->max_x, hi[1] = e->max_y, hi[2] = e->max_z;
}

bool boxes_meet(const SurfBdyEdge* e, const float* lo, const float* hi) {
  float elo[3], ehi[3];
  edge_box(e, elo, ehi);
  return test_box_overlap_3d(elo, ehi, lo, hi) == 1;
}

SamplePoint* creat_sample_point(const float* pos, const float* dir, float step, float u, float v, int bdy) {
  SamplePoint* s = new (std::nothrow) SamplePoint{};
  if (!s) {
    std::printf("creat_sample_point: out of memory.\n");
    return nullptr;
  }
  std::copy(pos, pos + 3, s->position);
  std::copy(dir, dir + 3, s->direction);
  s->step = step;
  s->u = u, s->v = v;
  s->mate_dist = 1e9f;
  s->mate_edge = -1;
  s->bdy_point = bdy;
  return s;
}

}  // namespace

void init_sample_point_list(SamplePointList& list) { list = nullptr; }

void free_sample_point_list(SamplePointList& list) {
  while (list) {
    SamplePoint* n = list->next;
    delete list;
    list = n;
  }
}

void trim_edge_start_hook(SurfBdyEdge* e, double reach) {
  if (!e || !e->first_point || !e->last_point || e->num_points <= 3) return;
  bool removed = false;
  for (int round = 0; round < 10000; ++round) {
    SurfBdyPoint* h = e->first_point;
    SurfBdyPoint* q = h->next;
    while (q && q != e->last_point && bdy_dist(bdy_cell_xyz(h), bdy_cell_xyz(q)) < 0.001f) q = q->next;
    if (!q || q == e->last_point) break;
    float b[3];
    bdy_unit(bdy_cell_xyz(q), bdy_cell_xyz(h), b, 0);
    SurfBdyPoint* corner = nullptr;
    for (;;) {
      SurfBdyPoint* r = q->next;
      while (r && bdy_dist(bdy_cell_xyz(q), bdy_cell_xyz(r)) < 0.001f) r = r == e->last_point ? nullptr : r->next;
      if (!r) break;
      float f[3];
      bdy_unit(bdy_cell_xyz(q), bdy_cell_xyz(r), f, 0);
      if (DOTPROD(f, b) > -0.766044f && q != e->first_point && q != e->last_point) {
        corner = q;
        break;
      }
      for (int i = 0; i < 3; ++i) b[i] = -f[i];
      q = r;
      if (q == e->last_point) break;
    }
    if (!corner) break;
    float len = 0;
    for (SurfBdyPoint* c = h; c != corner; c = c->next) len += bdy_dist(bdy_cell_xyz(c), bdy_cell_xyz(c->next));
    if (len > reach) break;
    // Unlink the second point up to the corner.
    SurfBdyPoint* c = h->next;
    while (c) {
      SurfBdyPoint* n = c->next;
      delete c->data;
      bool last = c == corner;
      delete c;
      --e->num_points;
      c = n;
      if (last) break;
    }
    h->next = c;
    if (c) c->prev = h;
    e->start_trimmed = 1;
    removed = true;
    if (e->num_points <= 3) break;
  }
  if (removed) {
    float len = 0;
    for (SurfBdyPoint* c = e->first_point; c && c != e->last_point; c = c->next) len += bdy_dist(bdy_cell_xyz(c), bdy_cell_xyz(c->next));
    e->length = len;
  }
}

void generate_edge_segment_tree(SurfBdySegTreeNode* root, const SurfBdyEdge* e, double margin, int& error) {
  error = 0;
  if (!e || !e->first_point || e->first_point == e->last_point) {
    std::printf(margin == 0 ? "establish_edge_segment_tree: null input.\n" : "generate_edge_segment_tree: null input.\n");
    error = 1;
    return;
  }
  const float m = static_cast<float>(margin);
  for (const SurfBdyPoint* c = e->first_point; c != e->last_point && c->next; c = c->next) {
    const float* a = bdy_cell_xyz(c);
    const float* b = bdy_cell_xyz(c->next);
    double key[6];
    for (int i = 0; i < 3; ++i) {
      key[i] = std::min(a[i], b[i]) - m;
      key[i + 3] = std::max(a[i], b[i]) + m;
    }
    insert_surf_bdy_segment_into_tree(root, key, 0, error);
    if (error) return;
  }
}

void establish_edge_segment_tree(SurfBdySegTreeNode* root, const SurfBdyEdge* e, int& error) {
  generate_edge_segment_tree(root, e, 0, error);
}

void search_edge_segment_tree(const SurfBdySegTreeNode* node, const float* lower, const float* upper, int& flag) {
  // The walk's stack stays in place for the usual small trees.
  constexpr int LOCAL = 128;
  const SurfBdySegTreeNode* local[LOCAL];
  std::vector<const SurfBdySegTreeNode*> more;
  int top = 0;
  auto push = [&](const SurfBdySegTreeNode* n) {
    if (top < LOCAL) local[top++] = n;
    else more.push_back(n);
  };
  auto pop = [&]() {
    if (!more.empty()) {
      const SurfBdySegTreeNode* n = more.back();
      more.pop_back();
      return n;
    }
    return local[--top];
  };
  if (node) push(node);
  while (top > 0 || !more.empty()) {
    const SurfBdySegTreeNode* n = pop();
    if (n->filled && test_seg_key_in_range(n->key, lower, upper) == 1) {
      flag = 1;
      return;
    }
    for (const SurfBdySegTreeNode* c : {n->right, n->left})
      if (c && c->filled && test_tree_region_overlap(c->lower, c->upper, lower, upper) == 1) push(c);
  }
}

int check_edge_meets_segment_tree(const SurfBdySegTreeNode* tree, const SurfBdyEdge* e, const float* rmin,
                                  const float* rmax) {
  return edge_meets_tree(tree, key_bounds(tree), e, rmin, rmax);
}

void drop_cands_off_segment_tree(const SurfBdyEdge* e, IntNumber** list, const SurfBdyEdgeEntry* table, double tol) {
  if (!e || !list || !*list) return;
  float lo[3], hi[3];
  edge_box(e, lo, hi);
  for (const IntNumber* p = *list; p; p = p->next) {
    const SurfBdyEdge* k = cand_edge(table, p->value);
    if (!k) continue;
    float klo[3], khi[3];
    edge_box(k, klo, khi);
    for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], klo[i]), hi[i] = std::max(hi[i], khi[i]);
  }
  const float grow = static_cast<float>(1.1 * tol + 10);
  for (int i = 0; i < 3; ++i) lo[i] -= grow, hi[i] += grow;
  SurfBdySegTreeNode* root = box_root(lo, hi);
  if (!root) return;
  int error = 0;
  generate_edge_segment_tree(root, e, 1.1 * tol, error);
  if (!error) {
    const KeyBounds bounds = key_bounds(root);
    filter_list(list, table, true, [&](const SurfBdyEdge* k) { return edge_meets_tree(root, bounds, k, lo, hi) != 1; });
  }
  free_surf_bdy_segment_tree(&root);
}

int check_cand_leaves_shared_end(const SurfBdyEdge* e, const SurfBdyEdge* k, double reach) {
  if (!e || !k || !e->first_point || !e->last_point || !k->first_point || !k->last_point) return -1;
  const float r = static_cast<float>(reach);
  const float *h1 = bdy_cell_xyz(e->first_point), *t1 = bdy_cell_xyz(e->last_point);
  const float *h2 = bdy_cell_xyz(k->first_point), *t2 = bdy_cell_xyz(k->last_point);
  float a = bdy_dist(h1, h2), b = bdy_dist(h1, t2), c = bdy_dist(t1, h2), d = bdy_dist(t1, t2);
  auto settle = [](float& x, float& y) {
    if (x < 0.2f && y < 0.2f) (x >= y ? x : y) = 3;
  };
  settle(a, b);
  settle(c, d);
  settle(a, c);
  settle(b, d);
  float ds[3], de[3];
  bool has_s = false, has_e = false;
  for (const SurfBdyPoint* p = e->first_point->next; p && !has_s; p = p == e->last_point ? nullptr : p->next)
    has_s = bdy_unit(h1, bdy_cell_xyz(p), ds);
  for (const SurfBdyPoint* p = e->last_point->prev; p && !has_e; p = p == e->first_point ? nullptr : p->prev)
    has_e = bdy_unit(t1, bdy_cell_xyz(p), de);
  std::vector<const SurfBdyPoint*> kp = cells(k);
  const int n = static_cast<int>(kp.size());
  auto in_cube = [](const float* q, const float* centre, float h) {
    for (int i = 0; i < 3; ++i)
      if (q[i] < centre[i] - h || q[i] > centre[i] + h) return false;
    return true;
  };
  int one = 0;  // 1..4: the shared-end cases
  if (a < 0.2f && d >= 2) one = 1;
  else if (b < 0.2f && c >= 2) one = 2;
  else if (d < 0.2f && a >= 2) one = 3;
  else if (c < 0.2f && b >= 2) one = 4;
  if (one) {
    const bool at_e_start = one <= 2;
    const bool from_k_start = one == 1 || one == 4;
    if (at_e_start ? !has_s : !has_e) return -1;
    const float* p = at_e_start ? h1 : t1;
    const float* dir = at_e_start ? ds : de;
    const float* q = from_k_start ? h2 : t2;
    const int step = from_k_start ? 1 : -1;
    const int second = from_k_start ? 1 : n - 2;
    for (int i = second; i >= 0 && i < n; i += step) {
      const float* x = bdy_cell_xyz(kp[i]);
      if (i != second && !in_cube(x, p, 1.5f)) {
        if (dist_pt_to_bdy_edge(x, e, reach) <= r) return -1;
        continue;
      }
      float v[3];
      if (!bdy_unit(q, x, v)) continue;
      float cs = DOTPROD(v, dir);
      if (cs > 0.984808f || (cs > 0.866025f && dist_pt_to_bdy_edge(x, e, reach) <= 0.05f)) return -1;
    }
    return 1;
  }
  const bool reversed = b < 0.2f && c < 0.2f;
  const bool along = a < 0.2f && d < 0.2f;
  if (!reversed && !along) return -1;
  if (!has_s || !has_e) return -1;
  const bool long_flag = reversed ? (a >= 2 && d >= 2) : (b >= 2 && c >= 2);
  const float* k_at_h1 = reversed ? t2 : h2;
  const float* k_at_t1 = reversed ? h2 : t2;
  const SurfBdyPoint* kc_h1 = reversed ? kp.back() : kp.front();
  for (int i = 1; i < n; ++i) {
    const float* x = bdy_cell_xyz(kp[i]);
    bool first_end = in_cube(x, h1, 1.5f) || i == 1;
    bool last_end = in_cube(x, t1, 1.5f) || i == n - 2;
    float last_cos = -2;
    if (!first_end && !last_end) {
      if (dist_pt_to_bdy_edge(x, e, reach) <= r) return -1;
      continue;
    }
    if (first_end) {
      if (kp[i] == kc_h1) return -1;
      float v[3];
      if (bdy_unit(k_at_h1, x, v)) {
        last_cos = DOTPROD(v, ds);
        if (last_cos > 0.984808f) return -1;
      }
    }
    if (last_end) {
      if (kp[i] == (reversed ? kp.front() : kp.back())) return -1;
      float v[3];
      if (bdy_unit(k_at_t1, x, v)) {
        last_cos = DOTPROD(v, de);
        if (last_cos > 0.984808f) return -1;
      }
    }
    if (last_cos > 0.866025f && long_flag && dist_pt_to_bdy_edge(x, e, reach) <= 0.05f) return -1;
  }
  return 1;
}

void drop_cands_leaving_shared_ends(const SurfBdyEdge* e, IntNumber** list, const SurfBdyEdgeEntry* table,
                                    double reach) {
  if (!e || check_edge_nearly_closed(e)) return;
  filter_list(list, table, false, [&](const SurfBdyEdge* k) {
    return !check_edge_nearly_closed(k) && check_cand_leaves_shared_end(e, k, reach) == 1;
  });
}

float dist_pt_to_bdy_edge_sq(const float* p, const SurfBdyEdge* e, double size) {
  if (!e || !e->first_point) return 1e7f;
  float a = static_cast<float>(std::max(1.5 * size, 0.05));
  float best = 1e7f;
  for (const SurfBdyPoint* c = e->first_point; c != e->last_point && c->next; c = c->next) {
    const float* s = bdy_cell_xyz(c);
    const float* t = bdy_cell_xyz(c->next);
    bool skip = false;
    for (int i = 0; i < 3 && !skip; ++i) skip = std::min(s[i], t[i]) > p[i] + a || p[i] - a > std::max(s[i], t[i]);
    if (!skip) best = std::min(best, closest_point_on_segment_sq(p, s, t));
  }
  return best;
}

void drop_cands_beyond_distance(const SurfBdyEdge* e, IntNumber** list, const SurfBdyEdgeEntry* table,
                                double x) {
  const float x2 = static_cast<float>(x * x);
  filter_list(list, table, false, [&](const SurfBdyEdge* k) {
    for (const SurfBdyPoint* c : cells(k))
      if (dist_pt_to_bdy_edge_sq(bdy_cell_xyz(c), e, x) <= x2) return false;
    for (const SurfBdyPoint* c : cells(e))
      if (dist_pt_to_bdy_edge_sq(bdy_cell_xyz(c), k, x) <= x2) return false;
    return true;
  });
}

float get_cand_end_split_dist(const float* s, const float* dir, float len, const IntNumber* cands,
                              const SurfBdyEdgeEntry* table, const float* box_min, const float* box_max) {
  float best = 1e9f;
  for (const IntNumber* p = cands; p; p = p->next) {
    const SurfBdyEdge* k = cand_edge(table, p->value);
    if (!k || !k->first_point || !k->last_point || !boxes_meet(k, box_min, box_max)) continue;
    for (const SurfBdyPoint* c : {k->first_point, k->last_point}) {
      const float* q = bdy_cell_xyz(c);
      if (test_pt_in_box_3d(q, box_min, box_max) != 1) continue;
      float w[3] = {q[0] - s[0], q[1] - s[1], q[2] - s[2]};
      float t = DOTPROD(w, dir);
      if (t < 0.001f || t > len - 0.001f) continue;
      float val = std::min(t, len - t);
      if (val >= 0.1f) best = std::min(best, val);
    }
  }
  return best;
}

void subdivide_segment_on_surf(int surf, const float* ps, const float* pe, float us, float vs, float ue, float ve,
                               int n, float (*pts)[5]) {
  auto set = [&](int i, const float* p, float u, float v) {
    std::copy(p, p + 3, pts[i]);
    pts[i][3] = u, pts[i][4] = v;
  };
  set(0, ps, us, vs);
  set(n, pe, ue, ve);
  std::vector<float> t(n + 1), s(n + 1);
  for (int i = 0; i <= n; ++i) t[i] = float(i) / float(n);
  auto eval = [&]() {
    for (int i = 1; i < n; ++i) {
      float u = us + t[i] * (ue - us), v = vs + t[i] * (ve - vs);
      float p[3] = {0, 0, 0};
      SURFPTSUV(surf, 1, u, v, -1, p);
      set(i, p, u, v);
    }
  };
  if (n == 1) return;
  if (std::fabs(ue - us) < 1e-6f && std::fabs(ve - vs) < 1e-6f) {
    eval();
    return;
  }
  auto chords = [&]() {
    s[0] = 0;
    for (int i = 1; i <= n; ++i) s[i] = s[i - 1] + bdy_dist(pts[i], pts[i - 1]);
    if (s[n] < 1e-5f) return false;
    float total = s[n];
    for (int i = 0; i <= n; ++i) s[i] /= total;
    return true;
  };
  eval();
  if (!chords()) return;
  for (int round = 0; round < 10; ++round) {
    bool good = true;
    for (int i = 1; i < n; ++i) good = good && std::fabs(float(i) / n - s[i]) <= 0.05f;
    if (good) return;
    for (int i = 1; i < n; ++i) {
      float k = float(i) / n - s[i];
      t[i] += k < 0 ? k * (t[i] - t[i - 1]) : k * (t[i + 1] - t[i]);
    }
    eval();
    if (!chords()) return;
  }
}

void get_next_subdiv_direction(const float* end, int i, int n, const float (*pts)[5], float* dir, int& flag) {
  flag = -1;
  if (i < 1 || i >= n) return;
  for (int j = i + 1; j <= n; ++j) {
    const float* q = j == n ? end : pts[j];
    if (bdy_dist(pts[i], q) >= 0.001f && bdy_unit(pts[i], q, dir, 0)) {
      flag = 0;
      return;
    }
  }
}

void get_sample_point_list(const SurfBdyEdge* e, double spacing, const IntNumber* cands,
                           const SurfBdyEdgeEntry* table, SamplePointList& list, double tol) {
  if (!e || !e->first_point || e->first_point == e->last_point) return;
  const float x = static_cast<float>(spacing);
  auto fail = [] { std::printf("get_sample_point_list: out of memory.\n"); };
  const float zero[3] = {0, 0, 0};
  const SurfBdyPoint* f = e->first_point;
  SamplePoint* last = creat_sample_point(bdy_cell_xyz(f), zero, 0, f->data->u, f->data->v, f->data->index);
  if (!last) return fail();
  // Append after the list's end (the list given may already hold samples).
  if (!list) {
    list = last;
  } else {
    SamplePoint* t = list;
    while (t->next) t = t->next;
    t->next = last;
  }
  if (CURSURF.surf != e->surf) LOADCURSURF(e->surf);
  static float sub[500][5];
  const float g = static_cast<float>(std::max(tol + 0.001, 0.5));
  bool first_segment = true;
  for (const SurfBdyPoint* rc = f->next; rc; rc = rc == e->last_point ? nullptr : rc->next) {
    const float* r = bdy_cell_xyz(rc);
    float v[3] = {r[0] - last->position[0], r[1] - last->position[1], r[2] - last->position[2]};
    float len = std::sqrt(DOTPROD(v, v));
    if (len < 0.001f) continue;
    float dir[3] = {v[0] / len, v[1] / len, v[2] / len};
    float lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(last->position[i], r[i]) - g;
      hi[i] = std::max(last->position[i], r[i]) + g;
    }
    float bsplit = 0.5f * get_cand_end_split_dist(last->position, dir, len, cands, table, lo, hi);
    float d;
    if (len > x) {
      float m = 1e9f;
      for (const IntNumber* p = cands; p; p = p->next) {
        const SurfBdyEdge* k = cand_edge(table, p->value);
        if (k && boxes_meet(k, lo, hi)) m = std::min(m, k->length);
      }
      d = std::min(0.25f * m, bsplit);
    } else {
      d = std::min(x, bsplit);
    }
    d = std::max(d, 0.001f);
    bool inner = false;
    if (len > d && !(first_segment && e->start_trimmed == 1)) {
      int n = std::min(static_cast<int>(len / d) + 1, 499);
      if (n >= 2) {
        subdivide_segment_on_surf(e->surf, last->position, r, last->u, last->v, rc->data->u, rc->data->v, n, sub);
        for (int i = 1; i < n; ++i) {
          float w[3] = {sub[i][0] - last->position[0], sub[i][1] - last->position[1], sub[i][2] - last->position[2]};
          float wl = std::sqrt(DOTPROD(w, w));
          if (wl < 0.001f) continue;
          float nd[3];
          int flag = 0;
          get_next_subdiv_direction(r, i, n, sub, nd, flag);
          if (flag != 0) continue;
          float wd[3] = {w[0] / wl, w[1] / wl, w[2] / wl};
          float back[3] = {-wd[0], -wd[1], -wd[2]};
          if (DOTPROD(back, nd) > -0.642788f) continue;
          SamplePoint* s = creat_sample_point(sub[i], wd, wl, sub[i][3], sub[i][4], -1);
          if (!s) return fail();
          last->next = s;
          last = s;
          inner = true;
        }
      }
    }
    first_segment = false;
    if (inner) {
      float w[3] = {r[0] - last->position[0], r[1] - last->position[1], r[2] - last->position[2]};
      float wl = std::sqrt(DOTPROD(w, w));
      if (wl < 0.001f) continue;
      for (int i = 0; i < 3; ++i) dir[i] = w[i] / wl;
      len = wl;
    }
    SamplePoint* s = creat_sample_point(r, dir, len, rc->data->u, rc->data->v, rc->data->index);
    if (!s) return fail();
    last->next = s;
    last = s;
  }
}

void check_plane_cuts_edge_box(const SurfBdyEdge* e, const float* o, const float* n, int& flag) {
  flag = 0;
  if (!e) return;
  float lo[3], hi[3];
  edge_box(e, lo, hi);
  float q1[3], q2[3];
  for (int i = 0; i < 3; ++i) {
    lo[i] -= 0.5f, hi[i] += 0.5f;
    q1[i] = n[i] >= 0 ? lo[i] : hi[i];
    q2[i] = n[i] >= 0 ? hi[i] : lo[i];
  }
  float d1[3] = {q1[0] - o[0], q1[1] - o[1], q1[2] - o[2]};
  float d2[3] = {q2[0] - o[0], q2[1] - o[1], q2[2] - o[2]};
  float m1 = DOTPROD(n, d1), m2 = DOTPROD(n, d2);
  if (m1 > 0.001f) return;
  if (m1 < -0.001f && m2 < -0.001f) return;
  flag = 1;
}

void intersect_plane_with_bdy_edge(const SurfBdyEdge* k, const float* o, const float* n, float (*out)[3],
                                   int& count) {
  count = 0;
  int flag = 0;
  check_plane_cuts_edge_box(k, o, n, flag);
  if (!flag || !k->first_point || k->first_point == k->last_point) return;
  auto sd = [&](const float* p) {
    float w[3] = {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
    return DOTPROD(n, w);
  };
  auto add = [&](const float* p) {
    if (count < 30) std::copy(p, p + 3, out[count++]);
  };
  for (const SurfBdyPoint* c = k->first_point; c != k->last_point && c->next && count < 30; c = c->next) {
    const float* p = bdy_cell_xyz(c);
    const float* q = bdy_cell_xyz(c->next);
    float sp = sd(p), sq = sd(q);
    bool pon = std::fabs(sp) <= 1e-4f, qon = std::fabs(sq) <= 1e-4f;
    float d[3];
    if (!bdy_unit(p, q, d)) {
      if (qon) add(q);
      continue;
    }
    if (std::fabs(DOTPROD(d, n)) <= 0.2f) continue;
    if (c == k->first_point && pon) add(p);
    if (qon) add(q);
    if (!pon && !qon && (sp < 0) != (sq < 0)) {
      float t = sp / (sp - sq);
      float x[3] = {p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), p[2] + t * (q[2] - p[2])};
      add(x);
    }
  }
}

void assign_nearest_mates(SamplePointList list, const IntNumber* cands, const SurfBdyEdgeEntry* table, double tol) {
  for (const IntNumber* p = cands; p; p = p->next)
    if (const SurfBdyEdge* k = cand_edge(table, p->value)) assign_nearest_mate_to_samples(list, k, tol);
}

void assign_nearest_mate_to_samples(SamplePointList list, const SurfBdyEdge* k, double tol) {
  if (!list || !list->next || !k) return;
  float rmin[3], rmax[3];
  edge_box(k, rmin, rmax);
  for (int i = 0; i < 3; ++i) rmin[i] -= 10, rmax[i] += 10;
  SurfBdySegTreeNode* root = box_root(rmin, rmax);
  if (!root) return;
  int error = 0;
  establish_edge_segment_tree(root, k, error);
  if (error) {
    free_surf_bdy_segment_tree(&root);
    return;
  }
  const float x = static_cast<float>(tol);
  const KeyBounds bounds = key_bounds(root);
  auto mate_dist = [&](const float* t, const float* n, float& out) {
    const float lo[3] = {t[0] - x, t[1] - x, t[2] - x}, hi[3] = {t[0] + x, t[1] + x, t[2] + x};
    if (!tree_meets_box(root, bounds, rmin, rmax, lo, hi)) return false;
    float pts[30][3];
    int count = 0;
    intersect_plane_with_bdy_edge(k, t, n, pts, count);
    if (!count) return false;
    out = 1e9f;
    for (int i = 0; i < count; ++i) out = std::min(out, bdy_dist(t, pts[i]));
    return true;
  };
  auto mean_along = [&](const float* a, const float* b, int j0, const float* n) {
    float sum = 0;
    int found = 0;
    for (int j = j0; j < j0 + 4; ++j) {
      float t[3];
      for (int i = 0; i < 3; ++i) t[i] = a[i] + (j / 4.0f) * (b[i] - a[i]);
      float d;
      if (mate_dist(t, n, d)) sum += d, ++found;
    }
    return found ? sum / found : 1e9f;
  };
  SamplePoint* prev = nullptr;
  for (SamplePoint* g = list; g; prev = g, g = g->next) {
    float value = 1e9f;
    if (!prev) {
      value = mean_along(g->position, g->next->position, 1, g->next->direction);
    } else if (g->next) {
      float n[3];
      const float* h = g->next->direction;
      for (int i = 0; i < 3; ++i) n[i] = 0.5f * (g->direction[i] + h[i]);
      float len;
      int flag;
      normalize_3d_vector(n, len, flag, 1e-4f);
      if (flag != 1) {
        std::copy(g->direction, g->direction + 3, n);
        normalize_3d_vector(n, len, flag, 1e-4f);
      }
      if (flag != 1) {
        std::copy(h, h + 3, n);
        normalize_3d_vector(n, len, flag, 1e-4f);
      }
      if (flag != 1) continue;
      float d;
      if (mate_dist(g->position, n, d)) value = d;
    } else {
      value = mean_along(prev->position, g->position, 0, g->direction);
    }
    if (value <= x && value < g->mate_dist - 1e-4f) {
      g->mate_dist = value;
      g->mate_edge = k->id;
    }
  }
  free_surf_bdy_segment_tree(&root);
}
