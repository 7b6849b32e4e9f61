#include "geometry/bdy_filters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "geometry/bdy_edge_geom.h"
#include "geometry/surface_points.h"

namespace {

const float* xyz(const BoundarySpt* p) { return &p->x; }

float dist(const BoundarySpt* a, const BoundarySpt* b) {
  return std::hypot(a->x - b->x, a->y - b->y, a->z - b->z);
}

// The unit vector from a to b in out; false below 0.001.
bool unit(const BoundarySpt* a, const BoundarySpt* b, float* out) {
  const float d = dist(a, b);
  if (d < 0.001f) return false;
  out[0] = (b->x - a->x) / d, out[1] = (b->y - a->y) / d, out[2] = (b->z - a->z) / d;
  return true;
}

void copy_point(const BoundarySpt* from, BoundarySpt* to) {
  to->x = from->x, to->y = from->y, to->z = from->z, to->u = from->u, to->v = from->v;
}

int point_count(const SptEdge* e) {
  int n = 0;
  for (const BoundarySpt* p = e->first; p; p = p == e->last ? nullptr : p->next) ++n;
  return n;
}

void free_edge(SptEdge* e) {
  for (BoundarySpt* p = e->first; p;) {
    BoundarySpt* n = p == e->last ? nullptr : p->next;
    delete p;
    p = n;
  }
  delete e;
}

SptEdge* last_of(SptEdge* head) {
  while (head && head->next) head = head->next;
  return head;
}

SptEdge* succ(SptEdge* e, SptEdge* head) { return e->next ? e->next : head; }

int ring_size(const SptEdge* head) {
  int n = 0;
  for (; head; head = head->next) ++n;
  return n;
}

void drop_first(SptEdge* e) {
  BoundarySpt* p = e->first;
  e->first = p->next;
  e->first->prev = nullptr;
  delete p;
}

void drop_last(SptEdge* e) {
  BoundarySpt* p = e->last;
  e->last = p->prev;
  e->last->next = nullptr;
  delete p;
}

void clear_marks(SptEdge* e) {
  for (BoundarySpt* p = e->first; p; p = p->next) p->mark = 0;
}

// Marks the points of e after its first, forward, while they lie within t
// of other; whether one was marked.
bool mark_front(SptEdge* e, const SptEdge* other, float t, float x) {
  clear_marks(e);
  bool any = false;
  for (BoundarySpt* q = e->first ? e->first->next : nullptr; q && q != e->last; q = q->next) {
    if (!(dist_pt_to_spt_edge(q, other, x) < t)) break;
    q->mark = 1;
    any = true;
  }
  return any;
}

bool mark_back(SptEdge* e, const SptEdge* other, float t, float x) {
  clear_marks(e);
  bool any = false;
  for (BoundarySpt* q = e->last ? e->last->prev : nullptr; q && q != e->first; q = q->prev) {
    if (!(dist_pt_to_spt_edge(q, other, x) < t)) break;
    q->mark = 1;
    any = true;
  }
  return any;
}

// Drops marked points from e's front (never below two points).
bool trim_front(SptEdge* e) {
  bool dropped = false;
  if (e->first->next && e->first->next->mark && e->first->next != e->last) drop_first(e), dropped = true;
  while (e->first->mark && e->first->next && e->first->next != e->last) drop_first(e), dropped = true;
  return dropped;
}

bool trim_back(SptEdge* e) {
  bool dropped = false;
  if (e->last->prev && e->last->prev->mark && e->last->prev != e->first) drop_last(e), dropped = true;
  while (e->last->mark && e->last->prev && e->last->prev != e->first) drop_last(e), dropped = true;
  return dropped;
}

// The ring of pieces from points a..b-1 of each side.
SptEdge* build_ring(const float (*pts)[3], const float* u, const float* v, const std::vector<std::pair<int, int>>& runs,
                    bool& failed) {
  SptEdge* head = nullptr;
  SptEdge* tail = nullptr;
  failed = false;
  for (const auto& [a, b] : runs) {
    SptEdge* e = creat_spt_edge();
    if (!e) {
      failed = true;
      return head;
    }
    if (tail) tail->next = e;
    else head = e;
    tail = e;
    for (int m = a; m < b; ++m) {
      BoundarySpt* p = creat_boundary_spt(pts[m], u[m], v[m]);
      if (!p) {
        failed = true;
        return head;
      }
      append_spt_to_spt_edge(e, p);
    }
  }
  return head;
}

}  // namespace

BoundarySpt* creat_boundary_spt(const float* p, double u, double v) {
  BoundarySpt* s = new (std::nothrow) BoundarySpt{p[0], p[1], p[2], float(u), float(v), 0, nullptr, nullptr};
  if (!s) std::printf("creat_boundary_spt: out of memory\n");
  return s;
}

SptEdge* creat_spt_edge() {
  SptEdge* e = new (std::nothrow) SptEdge{nullptr, nullptr, nullptr};
  if (!e) std::printf("creat_spt_edge: out of memory\n");
  return e;
}

void append_spt_to_spt_edge(SptEdge* e, BoundarySpt* p) {
  if (!e || !p) return;
  p->next = nullptr;
  p->prev = e->last;
  if (e->last) e->last->next = p;
  else e->first = p;
  e->last = p;
}

float get_spt_edge_junction_cos(const SptEdge* a, const SptEdge* b) {
  if (!a || !b || !a->last || !b->first) return 0;
  const BoundarySpt* t = a->last;
  float d1[3], d2[3];
  bool ok1 = false, ok2 = false;
  for (const BoundarySpt* q = t->prev; q && !ok1; q = q->prev) ok1 = unit(t, q, d1);
  for (const BoundarySpt* q = b->first->next; q && !ok2; q = q->next) ok2 = unit(t, q, d2);
  if (!ok1 || !ok2) return 0;
  return d1[0] * d2[0] + d1[1] * d2[1] + d1[2] * d2[2];
}

float dist_pt_to_spt_edge(const BoundarySpt* p, const SptEdge* e, float x) {
  if (!p || !e || !e->first || e->first == e->last) return 100000;
  const float h = 1.5f * x;
  float best = 100000;
  for (const BoundarySpt* a = e->first; a && a != e->last; a = a->next) {
    const BoundarySpt* b = a->next;
    bool meets = true;
    const float pa[3] = {a->x, a->y, a->z}, pb[3] = {b->x, b->y, b->z}, pp[3] = {p->x, p->y, p->z};
    for (int k = 0; k < 3; ++k) meets = meets && std::min(pa[k], pb[k]) <= pp[k] + h && std::max(pa[k], pb[k]) >= pp[k] - h;
    if (meets) best = std::min(best, closest_point_on_segment(pp, pa, pb));
  }
  return best;
}

float get_spt_edge_max_dist(const SptEdge* a, const SptEdge* b, float x) {
  if (!a || !b || !a->first || a->first == a->last || !b->first || b->first == b->last) return 1e8f;
  float most = 0;
  for (const BoundarySpt* p = a->first; p; p = p == a->last ? nullptr : p->next)
    most = std::max(most, dist_pt_to_spt_edge(p, b, x));
  return most;
}

void free_spt_edge_ring(SptEdge*& head) {
  while (head) {
    SptEdge* n = head->next;
    free_edge(head);
    head = n;
  }
}

void remove_spt_edge_hairpins(SptEdge*& head, int& count) {
  if (count < 4 || ring_size(head) < 3) return;
  SptEdge* p = last_of(head);
  for (SptEdge* a = head; a;) {
    SptEdge* b = succ(a, head);
    const bool fold = a->last && b->first && a->first && b->last && get_spt_edge_junction_cos(a, b) >= 0.965926f &&
                      get_spt_edge_junction_cos(b, a) >= 0.965926f;
    if (!fold || !(dist(a->first, b->last) < 0.1f) || !(get_spt_edge_max_dist(a, b, 2) < 0.3f) ||
        !(get_spt_edge_max_dist(b, a, 2) < 0.3f)) {
      p = a;
      a = a->next;
      continue;
    }
    SptEdge* after = b->next;
    const bool ends_pass = b == head;
    if (a == head) head = after;
    else if (b == head) head = after, p->next = nullptr;
    else p->next = after;
    free_edge(a);
    free_edge(b);
    count -= 2;
    if (ends_pass || count < 4) return;
    a = after;
  }
}

void remove_spt_edge_spikes(SptEdge*& head, int& count) {
  if (count < 4 || ring_size(head) < 3) return;
  float t = 0.5f;
  SptEdge* p = last_of(head);
  for (SptEdge* n = head; n;) {
    SptEdge* s = succ(n, head);
    bool removed = false;
    if (p->last && n->first && n->last && s->first && p->first && s->last) {
      const float e = get_spt_edge_junction_cos(p, n), f = get_spt_edge_junction_cos(n, s);
      if (e >= 0.707169f && f >= 0.707169f) {
        if (std::max(e, f) < 0.939693f) t = 0.3f;
        const float g = get_spt_edge_max_dist(n, p, 2), h = get_spt_edge_max_dist(n, s, 2);
        if (g < t || h < t) {
          if (h <= g) {
            if (mark_front(s, n, t, 2) && trim_front(s)) copy_point(p->last, s->first), removed = true;
          } else if (mark_back(p, n, t, 2) && trim_back(p)) {
            copy_point(s->first, p->last), removed = true;
          }
        }
      }
    }
    if (!removed) {
      p = n;
      n = n->next;
      continue;
    }
    const bool ends_pass = s == head;
    if (ends_pass) p->next = nullptr;
    else if (n == head) head = n->next;
    else p->next = s;
    free_edge(n);
    --count;
    if (ends_pass || count < 4) return;
    n = s;
  }
}

void seam_tiny_angles(int surf, float size, SptEdge*& head, int& changed, int& error) {
  changed = 0;
  error = 0;
  if (ring_size(head) < 2) return;
  const float tol = std::min(0.15f * size, 0.07f);
  const float cos_tiny = 0.99863f;
  SptEdge* p = last_of(head);
  for (SptEdge* a = head; a;) {
    SptEdge* b = succ(a, head);
    if (!a->last || !b->first || !(get_spt_edge_junction_cos(a, b) >= cos_tiny) || a == b) {
      p = a;
      a = a->next;
      continue;
    }
    const bool ma = mark_back(a, b, tol, 1);
    const bool mb = mark_front(b, a, tol, 1);
    const bool ta = ma && trim_back(a);
    const bool tb = mb && trim_front(b);
    if (ta && !mb && point_count(a) == 2 && dist_pt_to_spt_edge(a->first, b, 1) < tol &&
        get_spt_edge_junction_cos(a, b) > cos_tiny) {
      copy_point(a->first, b->first);
      SptEdge* after = a->next;
      if (a == head) head = after;
      else p->next = after;
      free_edge(a);
      changed = 1;
      a = after;
      continue;
    }
    if (tb && !ma && point_count(b) == 2 && dist_pt_to_spt_edge(b->last, a, 1) < tol &&
        get_spt_edge_junction_cos(a, b) > cos_tiny) {
      copy_point(b->last, a->last);
      if (b == head) head = b->next;
      else a->next = b->next;
      free_edge(b);
      changed = 1;
      p = a;
      a = a->next;
      continue;
    }
    if (ta || tb) {
      BoundarySpt* tp = a->last;
      BoundarySpt* hp = b->first;
      float da[3], db[3], th[3], ht[3];
      bool oka = false, okb = false;
      for (const BoundarySpt* q = tp->prev; q && !oka; q = q->prev) oka = unit(tp, q, da);
      for (const BoundarySpt* q = hp->next; q && !okb; q = q->next) okb = unit(hp, q, db);
      const bool gap = unit(tp, hp, th) && unit(hp, tp, ht);
      const float ca = oka && gap ? da[0] * th[0] + da[1] * th[1] + da[2] * th[2] : 2;
      const float cb = okb && gap ? db[0] * ht[0] + db[1] * ht[1] + db[2] * ht[2] : 2;
      if (ca > 1.5f) {
        copy_point(hp, tp);
      } else if (cb > 1.5f) {
        copy_point(tp, hp);
      } else if (ca <= -0.866f || cb <= -0.866f) {
        BoundarySpt* n = creat_boundary_spt(xyz(cb < ca ? tp : hp), 0, 0);
        if (!n) {
          std::printf("seam_tiny_angles: out of memory\n");
          error = 1;
          return;
        }
        if (cb < ca) {
          copy_point(tp, n);
          n->next = b->first;
          b->first->prev = n;
          b->first = n;
        } else {
          copy_point(hp, n);
          append_spt_to_spt_edge(a, n);
        }
      } else if (dist(tp, hp) > 0.8f * size) {
        SptEdge* bridge = creat_spt_edge();
        BoundarySpt* q[4] = {};
        for (int k = 0; k < 4 && bridge; ++k) {
          float at[3] = {tp->x, tp->y, tp->z}, uu = tp->u, vv = tp->v;
          if (k == 3) at[0] = hp->x, at[1] = hp->y, at[2] = hp->z, uu = hp->u, vv = hp->v;
          if (k == 1 || k == 2) {
            uu = tp->u + (hp->u - tp->u) * k / 3.0f, vv = tp->v + (hp->v - tp->v) * k / 3.0f;
            SURFPTSUV(surf, 1, uu, vv, -1, at);
          }
          q[k] = creat_boundary_spt(at, uu, vv);
          if (!q[k]) break;
          append_spt_to_spt_edge(bridge, q[k]);
        }
        if (!bridge || !q[3]) {
          if (bridge) free_edge(bridge);
          std::printf("seam_tiny_angles: out of memory\n");
          error = 1;
          return;
        }
        bridge->next = a->next;
        a->next = bridge;
      } else if (cb < ca) {
        copy_point(tp, hp);
      } else {
        copy_point(hp, tp);
      }
      changed = 1;
    }
    p = a;
    a = a->next;
  }
}

void filter_untrimmed_surface_boundaries(int surf, float size, float (*pts)[3], float* u, float* v, int* ends,
                                         int& nsides, int* flags, int capacity, int& error) {
  error = 0;
  if (nsides <= 0) {
    error = 1;
    return;
  }
  std::vector<std::pair<int, int>> runs;
  for (int i = 0; i < nsides; ++i) runs.push_back({i == 0 ? 0 : ends[i - 1], ends[i]});
  bool failed = false;
  SptEdge* head = build_ring(pts, u, v, runs, failed);
  if (failed) {  // reported, and the run goes on without the filter's help
    std::printf("filter_untrimmed_surface_boundaries: out of memory\n");
    free_spt_edge_ring(head);
    error = 1;
    return;
  }
  if (nsides > 1) {
    int changed = 0, err = 0;
    seam_tiny_angles(surf, size, head, changed, err);
    if (err) {
      std::printf("filter_untrimmed_surface_boundaries: errors happen\n");
      free_spt_edge_ring(head);
      error = 1;
      return;
    }
    int total = 0;
    for (SptEdge* e = head; e; e = e->next) total += point_count(e);
    if (changed && total <= capacity) {
      int k = 0, side = 0;
      for (SptEdge* e = head; e; e = e->next, ++side) {
        for (BoundarySpt* p = e->first; p; p = p == e->last ? nullptr : p->next, ++k) {
          pts[k][0] = p->x, pts[k][1] = p->y, pts[k][2] = p->z;
          u[k] = p->u, v[k] = p->v;
        }
        ends[side] = k;
      }
      if (side != nsides) {
        nsides = side;
        for (int i = 0; i < side; ++i) flags[i] = 1;
      }
    }
  }
  free_spt_edge_ring(head);
}

void filter_trimmed_lines(int surf, const float (*pts)[3], const float* u, const float* v, const int* breaks,
                          int nbreaks, float size, float (*out)[3], float* out_u, float* out_v, int out_cap,
                          int& out_count, int& changed, int& error) {
  changed = 0;
  error = 0;
  out_count = 0;
  std::vector<std::pair<int, int>> runs;
  for (int i = 0; i + 1 < nbreaks; ++i) runs.push_back({breaks[i] - 1, breaks[i + 1]});
  bool failed = false;
  SptEdge* head = build_ring(pts, u, v, runs, failed);
  if (failed) {
    std::printf("filter_trimmed_lines: out of memory\n");
    free_spt_edge_ring(head);
    error = 1;
    return;
  }
  int count = ring_size(head);
  if (count >= 4) {
    const int before = count;
    remove_spt_edge_hairpins(head, count);
    if (count >= 4) remove_spt_edge_spikes(head, count);
    if (count != before) changed = 1;
  }
  int seamed = 0, err = 0;
  seam_tiny_angles(surf, size, head, seamed, err);
  if (err) {
    free_spt_edge_ring(head);
    error = 1;
    return;
  }
  if (seamed) changed = 1;
  bool first_piece = true;
  for (SptEdge* e = head; e; e = e->next) {
    if (!e->first) continue;
    for (BoundarySpt* p = first_piece ? e->first : e->first->next; p; p = p == e->last ? nullptr : p->next) {
      if (out_count >= out_cap) {
        free_spt_edge_ring(head);
        error = 1;
        return;
      }
      out[out_count][0] = p->x, out[out_count][1] = p->y, out[out_count][2] = p->z;
      out_u[out_count] = p->u, out_v[out_count] = p->v;
      ++out_count;
    }
    first_piece = false;
  }
  free_spt_edge_ring(head);
}
