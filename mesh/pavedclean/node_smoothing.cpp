#include <cmath>
#include <new>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "mesh/front3d/surf_inversion.h"
#include "mesh/pavedclean/node_move_tests.h"
#include "mesh/pavedclean/paved_clean_passes.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {
constexpr float TWO_SQRT3 = 3.4641016f;
constexpr float SLEEP_QUALITY = 0.98f;
constexpr int RING_CAP = 301;
constexpr int SWEEPS = 6;

struct RingItem {
  ElemRec* element = nullptr;
  int corner = 0;
  float quality = -1;
  ElemNode* next_node = nullptr;
  ElemNode* prev_node = nullptr;
  ElemNode* opposite = nullptr;
  RingItem* next = nullptr;
};

struct SmoothNodeEntry {
  ElemNode* node = nullptr;
  RingItem* first = nullptr;
  RingItem* last = nullptr;
  short active = 1;
  int ring_nodes = 0;
};

float tria_quality(const float* p0, const float* p1, const float* p2) {
  float a[3], b[3], c[3];
  sub3(p2, p0, a);
  sub3(p2, p1, b);
  CROSSPROD(a, b, c);
  const float cc = DOTPROD(c, c);
  float e[3];
  sub3(p1, p0, e);
  const float s = DOTPROD(e, e) + DOTPROD(b, b) + DOTPROD(a, a);
  if (cc < 1e-8f || s < 1e-8f) return 0;
  return TWO_SQRT3 * std::sqrt(cc) / s;
}

bool append_item(SmoothNodeEntry& s, const RingItem& item) {
  auto* r = new (std::nothrow) RingItem(item);
  if (!r) return false;
  r->next = nullptr;
  if (s.last) s.last->next = r;
  else s.first = r;
  s.last = r;
  return true;
}

void free_ring(SmoothNodeEntry& s) {
  for (RingItem* r = s.first; r;) {
    RingItem* n = r->next;
    delete r;
    r = n;
  }
  s.first = s.last = nullptr;
}

// The ring of elements around the entry's node in walking order.
void build_node_ring(const NodeSlot* table, SmoothNodeEntry& s, int& err) {
  err = 1;
  ElemNode* N = s.node;
  if (!N || N->loop_tag > 0 || table[N->slot].node != N || !table[N->slot].elements) return;
  ElemRec* work[RING_CAP];
  int w = 0;
  for (const ElemRef* r = table[N->slot].elements; r; r = r->next) {
    if (w == RING_CAP) return;
    work[w++] = r->elem;
  }
  bool placed[RING_CAP] = {};
  RingItem item;
  item.element = work[0];
  item.corner = elem_node_position(work[0], N);
  if (item.corner < 0) return;
  get_elem_node_neighbours(work[0], N, item.prev_node, item.next_node);
  if (!item.prev_node || !item.next_node) return;
  if (work[0]->count == 4) item.opposite = work[0]->nodes[(item.corner + 2) % 4];
  if (!append_item(s, item)) return;
  placed[0] = true;
  ElemNode* B = item.next_node;
  ElemNode* P = item.prev_node;
  for (int left = w - 1; left > 0; --left) {
    int found = -1;
    ElemNode* other = nullptr;
    for (int i = 1; i < w && found < 0; ++i) {
      if (placed[i]) continue;
      ElemNode *before, *after;
      get_elem_node_neighbours(work[i], N, before, after);
      if (before && before == P) found = i, other = after;
      else if (after && after == P) found = i, other = before;
    }
    if (found < 0 || !other) return;
    placed[found] = true;
    RingItem it;
    it.element = work[found];
    it.corner = elem_node_position(work[found], N);
    it.next_node = P;
    it.prev_node = other;
    if (work[found]->count == 4) it.opposite = work[found]->nodes[(it.corner + 2) % 4];
    if (!append_item(s, it)) return;
    if (other == B) break;
    P = other;
  }
  err = 0;
}

void build_node_rings(const NodeSlot* table, std::vector<SmoothNodeEntry>& entries, int& err) {
  err = 0;
  for (SmoothNodeEntry& s : entries) {
    build_node_ring(table, s, err);
    if (err) return;
    int items = 0, opposite = 0;
    for (const RingItem* r = s.first; r; r = r->next) {
      if (!r->next_node || r->next_node->node <= 0) {
        err = 1;
        return;
      }
      ++items;
      opposite += r->opposite && r->opposite->node > 0;
    }
    s.ring_nodes = items + opposite;
  }
}

// Qualities of the ring's elements as they stand; all_good 1 when every
// one reached the threshold.
void rate_node_ring(SmoothNodeEntry& s, float threshold, int& all_good, int& err) {
  err = 0;
  all_good = 1;
  for (RingItem* r = s.first; r; r = r->next) {
    if (!r->element || (r->element->count != 3 && r->element->count != 4)) {
      err = 1;
      return;
    }
    r->quality = r->element->count == 3 ? get_tria_quality(r->element) : get_quad_elem_quality(r->element);
    if (r->quality < threshold) all_good = 0;
  }
}

float moved_quality(const RingItem& r, const ElemNode* N, const float* X, double u, double v) {
  const ElemRec* e = r.element;
  const float* p[4];
  for (int k = 0; k < e->count; ++k) p[k] = e->nodes[k] == N ? X : node_xyz(e->nodes[k]);
  if (e->count == 3) {
    if (r.corner > 2 || !check_tria_orientation(r.next_node, r.prev_node, X, u, v)) return -1;
    p[r.corner] = X;
    return tria_quality(p[0], p[1], p[2]);
  }
  if (r.corner > 3) return -1;
  p[r.corner] = X;
  return get_quad_quality(p[0], p[1], p[2], p[3]);
}
}  // namespace

float get_tria_quality(const ElemRec* e) {
  return tria_quality(node_xyz(e->nodes[0]), node_xyz(e->nodes[1]), node_xyz(e->nodes[2]));
}

float get_quad_elem_quality(const ElemRec* e) {
  return get_quad_quality(node_xyz(e->nodes[0]), node_xyz(e->nodes[1]), node_xyz(e->nodes[2]),
                          node_xyz(e->nodes[3]));
}

float get_quad_quality(const float* p0, const float* p1, const float* p2, const float* p3) {
  const float* p[4] = {p0, p1, p2, p3};
  float n[3];
  int ok = 0;
  get_quad_diagonal_normal(p0, p1, p2, p3, n, ok);
  float c[4][3];
  for (int i = 0; i < 4; ++i) {
    float a[3], b[3];
    sub3(p[(i + 1) % 4], p[i], a);
    sub3(p[(i + 3) % 4], p[i], b);
    CROSSPROD(a, b, c[i]);
    if (ok && DOTPROD(c[i], n) < 1e-6f) return -1;
  }
  float q = 1e30f;
  for (int i = 0; i < 4; ++i) {
    float a[3], b[3], d[3];
    sub3(p[i], p[(i + 3) % 4], a);
    sub3(p[(i + 1) % 4], p[i], b);
    sub3(p[(i + 1) % 4], p[(i + 3) % 4], d);
    const float S = DOTPROD(a, a) + DOTPROD(b, b) + DOTPROD(d, d);
    if (S < 1e-8f) return 0;
    const float qi = TWO_SQRT3 * std::sqrt(DOTPROD(c[i], c[i])) / S;
    if (qi < q) q = qi;
  }
  return q;
}

int quality_changes_acceptable(int n, const float* before, const float* after) {
  int gains = 0, large_gains = 0, large_losses = 0;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const float d = after[i] - before[i];
    if (d >= 0) {
      ++gains;
      large_gains += d >= 0.25f;
    } else {
      large_losses += d <= -0.4f;
    }
    sum += d;
  }
  return n > 0 && gains > 0 && large_gains >= large_losses && sum / n >= -0.4 ? 1 : 0;
}

namespace {
// 1 when the node may move to X (u, v); all_good 1 when every element
// would reach the threshold there.
int accept_paved_node_move(const SmoothNodeEntry& s, const float* X, double u, double v, float threshold,
                           int& all_good) {
  all_good = 1;
  float before[RING_CAP], after[RING_CAP];
  int items = 0;
  for (const RingItem* r = s.first; r && items < RING_CAP; r = r->next) {
    if (!r->element || (r->element->count != 3 && r->element->count != 4)) return 0;
    const float h = moved_quality(*r, s.node, X, u, v);
    if (h < threshold) all_good = 0;
    if (h < 0) return 0;
    before[items] = r->quality, after[items] = h;
    ++items;
  }
  return quality_changes_acceptable(items, before, after);
}

void smooth_one_paved_node(PaveSurface* surf, std::vector<SmoothNodeEntry>& entries, SmoothNodeEntry& s,
                           const std::vector<int>& entry_of, int& moved, int& err) {
  ElemNode* N = s.node;
  int all_good = 0;
  rate_node_ring(s, SLEEP_QUALITY, all_good, err);
  if (err) return;
  if (all_good) {
    s.active = 0;
    return;
  }
  if (N->node < 1 || s.ring_nodes < 1) return;
  double target[3] = {0, 0, 0};
  for (const RingItem* r = s.first; r; r = r->next) {
    if (!r->next_node || r->next_node->node < 1) return;
    for (int k = 0; k < 3; ++k) target[k] += node_xyz(r->next_node)[k];
    if (r->opposite && r->opposite->node > 0)
      for (int k = 0; k < 3; ++k) target[k] += node_xyz(r->opposite)[k];
  }
  const float T[3] = {float(target[0] / s.ring_nodes), float(target[1] / s.ring_nodes),
                      float(target[2] / s.ring_nodes)};
  float X[3], u = 0, v = 0;
  int st = 0;
  project_point_onto_surf(surf->surface, surf->net, surf->weights, surf->bin, T, N->u, N->v, node_xyz(N), X, u, v,
                          st);
  if (st) return;
  if (!accept_paved_node_move(s, X, u, v, SLEEP_QUALITY, all_good)) return;
  float dist = 0;
  DIST3D(X, node_xyz(N), dist);
  if (dist < 0.0025f) return;
  moved = 1;
  if (all_good) s.active = 0;
  for (int k = 0; k < 3; ++k) NODXYZ[N->node][k] = X[k];
  N->u = u, N->v = v;
  int e = 0;
  calc_nurbs_surface_normal(surf->surface, surf->net, surf->weights, surf->bin, u, v, N->n, e, 0.002);
  N->normal_state = e == 0 ? 1 : 0;
  auto wake = [&](const ElemNode* q) {
    if (q && entry_of[q->slot] >= 0) entries[entry_of[q->slot]].active = 1;
  };
  for (const RingItem* r = s.first; r; r = r->next) {
    wake(r->next_node);
    wake(r->opposite);
  }
}
}  // namespace

void smooth_paved_mesh_nodes(PaveSurface* surf, NodeSlot* table, int count, int& err) {
  err = 0;
  if (count < 1) return;
  std::vector<int> entry_of(count, -1);
  std::vector<SmoothNodeEntry> entries;
  for (int i = 0; i < count; ++i) {
    ElemNode* n = table[i].node;
    if (!n || n->loop_tag != 0 || !table[i].elements) continue;
    // A node with more elements than the ring holds is left where it is.
    if (count_elem_refs(table[i].elements) > RING_CAP) continue;
    entry_of[i] = static_cast<int>(entries.size());
    SmoothNodeEntry s;
    s.node = n;
    entries.push_back(s);
  }
  if (entries.empty()) return;
  build_node_rings(table, entries, err);
  for (int sweep = 0; sweep < SWEEPS && !err; ++sweep) {
    int moved = 0;
    for (SmoothNodeEntry& s : entries) {
      if (!s.active) continue;
      smooth_one_paved_node(surf, entries, s, entry_of, moved, err);
      if (err) break;
    }
    if (!moved) break;
  }
  for (SmoothNodeEntry& s : entries) free_ring(s);
}
