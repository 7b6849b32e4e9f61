#include "geometry/bdy_mate_prune.h"

#include <cmath>
#include <vector>

#include "geometry/bdy_edge_geom.h"
#include "model/kernel_utils.h"

namespace {

bool outside_box(const float* p, const float* centre, float h) {
  for (int i = 0; i < 3; ++i)
    if (p[i] < centre[i] - h || p[i] > centre[i] + h) return true;
  return false;
}

std::vector<const SurfBdyPoint*> cells(const SurfBdyEdge* k) {
  std::vector<const SurfBdyPoint*> v;
  for (const SurfBdyPoint* c = k->first_point; c; c = c == k->last_point ? nullptr : c->next) v.push_back(c);
  return v;
}

}  // namespace

float closest_pt_on_bdy_edge(const float* p, const SurfBdyEdge* e, float* closest, float* tangent, float tol) {
  if (!e || !e->first_point) return 1e8f;
  const float a = tol + 0.01f;
  const float lo[3] = {p[0] - a, p[1] - a, p[2] - a}, hi[3] = {p[0] + a, p[1] + a, p[2] + a};
  float best = 0;
  bool found = false;
  const SurfBdyPoint *ts = nullptr, *te = nullptr, *seg_a = nullptr, *seg_b = nullptr;
  for (const SurfBdyPoint* c = e->first_point; c && c != e->last_point && c->next; c = c->next) {
    const float* s = bdy_cell_xyz(c);
    const float* t = bdy_cell_xyz(c->next);
    bool skip = false;
    for (int i = 0; i < 3 && !skip; ++i) skip = std::fmin(s[i], t[i]) > hi[i] || lo[i] > std::fmax(s[i], t[i]);
    if (skip) continue;
    float x[3];
    int flag = 0;
    float d2 = project_pt_to_segment_sq(p, s, t, x, flag);
    if (found && !(d2 < best)) continue;
    found = true;
    best = d2;
    for (int i = 0; i < 3; ++i) closest[i] = x[i];
    seg_a = c, seg_b = c->next;
    ts = c, te = c->next;
    if (flag == -1 && c != e->first_point) ts = c->prev;
    if (flag == 1 && c->next != e->last_point) te = c->next->next;
    if (flag == -10) te = c;
  }
  if (!found) return 1e8f;
  float d = std::sqrt(best);
  if (d > 1.5f * tol) return d;
  if (ts != te && bdy_unit(bdy_cell_xyz(ts), bdy_cell_xyz(te), tangent)) return d;
  // Widen the span one point at a time on each side.
  const SurfBdyPoint* back = seg_a;
  const SurfBdyPoint* front = seg_b;
  for (;;) {
    bool moved = false;
    if (back != e->first_point && back->prev) back = back->prev, moved = true;
    if (front != e->last_point && front->next) front = front->next, moved = true;
    if (!moved) return 1e8f;
    if (bdy_unit(bdy_cell_xyz(back), bdy_cell_xyz(front), tangent)) return d;
  }
}

int check_edge_only_touches(const SurfBdyEdge* e, const SurfBdyEdge* k, float tol, float c, int depth) {
  if (!k || !k->first_point) return -1;
  std::vector<const SurfBdyPoint*> pts = cells(k);
  const int n = static_cast<int>(pts.size());
  const float h = 1.5f * tol;
  float cs[3], tsv[3], ct[3], ttv[3];
  float ds = closest_pt_on_bdy_edge(bdy_cell_xyz(pts.front()), e, cs, tsv, tol);
  float dt = closest_pt_on_bdy_edge(bdy_cell_xyz(pts.back()), e, ct, ttv, tol);
  const bool snear = ds < tol, tnear = dt < tol;
  if (!snear && !tnear) return depth == 0 ? check_edge_only_touches(k, e, tol, c, 1) : -1;
  const int mid = (n + 1) / 2 - 1;  // position ceil(n/2), from 0

  // A scan over positions [from .. to] stepping by step; true at a hit.
  auto scan = [&](int from, int to, int step, int second, const float* centre, const float* tan) {
    for (int i = from;; i += step) {
      const float* q = bdy_cell_xyz(pts[i]);
      if (i != second && outside_box(q, centre, h)) {
        if (dist_pt_to_bdy_edge(q, e, tol) <= tol) return true;
      } else {
        float dir[3];
        if (bdy_unit(centre, q, dir) && std::fabs(DOTPROD(dir, tan)) > c) return true;
      }
      if (i == to) return false;
    }
  };
  // Directions over [from .. to]: -1 when one runs along, else 1 once one
  // was defined (defined counts them).
  auto judge = [&](int from, int to, int step, const float* centre, const float* tan, int& defined) {
    for (int i = from;; i += step) {
      float dir[3];
      if (bdy_unit(centre, bdy_cell_xyz(pts[i]), dir)) {
        ++defined;
        if (std::fabs(DOTPROD(dir, tan)) > c) return false;
      }
      if (i == to) return true;
    }
  };

  if (n < 2) return -1;
  if (snear != tnear) {
    const bool from_s = snear;
    const float* centre = from_s ? cs : ct;
    const float* tan = from_s ? tsv : ttv;
    const int second = from_s ? 1 : n - 2;
    const int end = from_s ? n - 1 : 0;
    const int step = from_s ? 1 : -1;
    if (!scan(second, end, step, second, centre, tan)) return 1;
    int to = end;
    if (check_edge_turns_back(k) == 1) {
      if (n < 3) return -1;
      to = mid;
    }
    int defined = 0;
    if (!judge(second, to, step, centre, tan, defined)) return -1;
    return defined ? 1 : -1;
  }
  if (n < 3) return -1;
  bool hit = scan(1, mid, 1, 1, cs, tsv) || scan(n - 2, mid, -1, n - 2, ct, ttv);
  if (!hit) return 1;
  int defined = 0;
  if (!judge(1, mid, 1, cs, tsv, defined)) return -1;
  if (!judge(n - 2, mid, -1, ct, ttv, defined)) return -1;
  return defined ? 1 : -1;
}

void drop_touching_candidates(const SurfBdyEdge* e, IntNumber** list, const SurfBdyEdgeEntry* table, float tol,
                              float c) {
  IntNumber** link = list;
  while (*link) {
    IntNumber* node = *link;
    const SurfBdyEdge* k = node->value >= 0 && node->value < MAX_EDGE_NUM ? table[node->value].edge : nullptr;
    if (k && check_edge_only_touches(e, k, tol, c, 0) == 1) {
      *link = node->next;
      delete node;
    } else {
      link = &node->next;
    }
  }
}
