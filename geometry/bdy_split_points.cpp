// Where a boundary edge must be cut so that each piece has one mate: the
// changes of the nearest candidate along the samples, the feature of the
// candidate that ends the overlap, and the split point on the edge's surface.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "geometry/bdy_edge_geom.h"
#include "geometry/bdy_separators.h"
#include "geometry/nurbs_eval.h"
#include "mesh/surf_edge_place.h"
#include "model/kernel_utils.h"

namespace {

bool seg_box_meets_cube(const float* s, const float* t, const float* x, float h) {
  for (int i = 0; i < 3; ++i)
    if (std::min(s[i], t[i]) > x[i] + h || x[i] - h > std::max(s[i], t[i])) return false;
  return true;
}

const SurfBdyEdge* edge_of(const SurfBdyEdgeEntry* table, int id) {
  return id >= 0 && id < MAX_EDGE_NUM ? table[id].edge : nullptr;
}

bool has_ends(const SurfBdyEdge* k) { return k && k->first_point && k->last_point; }

}  // namespace

void free_separator_list(SeparatorList& list) {
  while (list.head) {
    Separator* n = list.head->next;
    delete list.head;
    list.head = n;
  }
  list.count = 0;
}

void collect_sample_separators(SamplePointList samples, SeparatorList& list, int& single_mate, double c, int& error) {
  list.head = nullptr;
  list.count = 0;
  single_mate = -1;
  error = 0;
  if (!samples || !samples->next) return;
  const float m = std::clamp(static_cast<float>(0.35 * c), 0.001f, 0.5f);
  int cur = samples->mate_edge;
  int last_bdy = samples->bdy_point;
  float run = 0;
  Separator* tail = nullptr;
  SamplePoint* prev = nullptr;
  for (SamplePoint* s = samples; s; prev = s, s = s->next) {
    run += s->step;
    if (s->mate_edge != cur) {
      if (run <= m) {
        if (tail) tail->to_edge = s->mate_edge;
      } else {
        Separator* sep = new (std::nothrow) Separator{cur, s->mate_edge, last_bdy, prev, s, nullptr};
        if (!sep) {
          std::printf("creat_separator: out of memory.\n");
          std::printf("find_sample_point_list_ ...: out of memory.\n");
          error = 1;
          return;
        }
        (tail ? tail->next : list.head) = sep;
        tail = sep;
        ++list.count;
        run = s->step;
      }
    }
    cur = s->mate_edge;
    if (s->bdy_point >= 0) last_bdy = s->bdy_point;
  }
  if (!list.head) single_mate = cur;
}

void set_up_refined_sublist(int surf, const SamplePoint* f, const SamplePoint* l, const SurfBdyEdge* k,
                            std::vector<RefinedPoint>& out, double tol) {
  out.clear();
  if (!f || !f->next || !l || l == f) return;
  const double size = 2.5 * tol;
  auto add = [&](const float* p) {
    RefinedPoint r{{p[0], p[1], p[2]}, dist_pt_to_bdy_edge(p, k, size)};
    out.push_back(r);
  };
  add(f->position);
  static float sub[500][5];
  if (CURSURF.surf != surf) LOADCURSURF(surf);
  for (const SamplePoint* prev = f; prev != l && prev->next; prev = prev->next) {
    const SamplePoint* s = prev->next;
    float dd = bdy_dist(prev->position, s->position);
    int n = std::min(1 + static_cast<int>(dd / 2), 499);
    if (n >= 2) {
      subdivide_segment_on_surf(surf, prev->position, s->position, prev->u, prev->v, s->u, s->v, n, sub);
      for (int i = 1; i < n; ++i) add(sub[i]);
    }
    add(s->position);
  }
}

float closest_pt_on_sample_range(const float* x, const SamplePoint* a, const SamplePoint* b, float* out,
                                 double size) {
  if (!a || !a->next || !b || a == b) return 1e8f;
  const float h = static_cast<float>(1.5 * size);
  float best = 1e8f;
  bool first = true;
  for (const SamplePoint* s = a; s != b && s->next; s = s->next, first = false) {
    const float* p = s->position;
    const float* q = s->next->position;
    if (!seg_box_meets_cube(p, q, x, h)) continue;
    float c[3];
    int flag = 0;
    float d = project_pt_to_segment(x, p, q, c, flag);
    if (!(d < best)) continue;
    if (first && !(bdy_dist(c, a->position) > 1 || flag == 1)) continue;
    best = d;
    std::copy(c, c + 3, out);
  }
  return best;
}

float locate_pt_on_bdy_edge(const float* x, const SurfBdyEdge* e, float* out, PointData*& pa, PointData*& pb) {
  pa = pb = nullptr;
  float best = 1e8f;
  if (!e || !e->first_point) return best;
  bool first = true;
  for (const SurfBdyPoint* c = e->first_point; c != e->last_point && c->next; c = c->next, first = false) {
    const float* s = bdy_cell_xyz(c);
    const float* t = bdy_cell_xyz(c->next);
    if (!first && !seg_box_meets_cube(s, t, x, best + 0.1f)) continue;
    float p[3];
    int flag = 0;
    float d = project_pt_to_segment(x, s, t, p, flag);
    if (d < best) {
      best = d;
      std::copy(p, p + 3, out);
      pa = c->data;
      pb = c->next->data;
    }
  }
  return best;
}

float project_pt_to_bdy_edge(const float* x, const SurfBdyEdge* e, float* out, double size) {
  float best = 1e8f;
  if (!e || !e->first_point) return best;
  const float h = static_cast<float>(1.5 * size);
  for (const SurfBdyPoint* c = e->first_point; c != e->last_point && c->next; c = c->next) {
    const float* s = bdy_cell_xyz(c);
    const float* t = bdy_cell_xyz(c->next);
    if (!seg_box_meets_cube(s, t, x, h)) continue;
    float p[3];
    int flag = 0;
    float d = project_pt_to_segment(x, s, t, p, flag);
    if (d < best) best = d, std::copy(p, p + 3, out);
  }
  return best;
}

int find_touch_from_head(const SurfBdyEdge* e, const SurfBdyEdge* k, float* out, double size) {
  if (!k) return 0;
  for (const SurfBdyPoint* c = k->first_point; c; c = c == k->last_point ? nullptr : c->next) {
    float p[3];
    if (project_pt_to_bdy_edge(bdy_cell_xyz(c), e, p, size) <= size) {
      std::copy(p, p + 3, out);
      return 1;
    }
  }
  return 0;
}

int find_touch_from_tail(const SurfBdyEdge* e, const SurfBdyEdge* k, float* out, double size) {
  if (!k) return 0;
  for (const SurfBdyPoint* c = k->last_point; c; c = c == k->first_point ? nullptr : c->prev) {
    float p[3];
    if (project_pt_to_bdy_edge(bdy_cell_xyz(c), e, p, size) <= size) {
      std::copy(p, p + 3, out);
      return 1;
    }
  }
  return 0;
}

float get_end_pair_gap(const float* p1, const float* p2, const float* q1, const float* q2) {
  const float d[4] = {bdy_dist(p1, q1), bdy_dist(p1, q2), bdy_dist(p2, q1), bdy_dist(p2, q2)};
  int k = 0;
  for (int i = 1; i < 4; ++i)
    if (d[i] < d[k]) k = i;
  return d[3 - k];
}

int find_whole_edge_mate(const SeparatorList& seps, const SurfBdyEdgeEntry* table, const SurfBdyEdge* e, double tol) {
  if (!seps.head || !has_ends(e)) return -1;
  std::vector<int> ids;
  for (const Separator* s = seps.head; s; s = s->next)
    for (int id : {s->from_edge, s->to_edge})
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  int best_id = -1;
  float best = 1e30f;
  for (int id : ids) {
    const SurfBdyEdge* k = edge_of(table, id);
    if (!has_ends(k)) continue;
    if (!(get_end_pair_gap(bdy_cell_xyz(e->first_point), bdy_cell_xyz(e->last_point), bdy_cell_xyz(k->first_point), bdy_cell_xyz(k->last_point)) < tol))
      continue;
    float d = get_edge_to_edge_max_dist(k, e, tol);
    if (d < best) best = d, best_id = id;
  }
  return best_id >= 0 && best < tol ? best_id : -1;
}

float get_arc_pos_on_edge(const SurfBdyEdge* e, const PointData* d, const float* x, int& flag) {
  flag = 1;
  if (!e || !d || !e->first_point || e->last_point->data == d) return 0;
  float len = 0;
  for (const SurfBdyPoint* c = e->first_point; c; c = c == e->last_point ? nullptr : c->next) {
    if (c->data == d) {
      flag = 0;
      return len + bdy_dist(bdy_cell_xyz(c), x);
    }
    if (c != e->last_point && c->next) len += bdy_dist(bdy_cell_xyz(c), bdy_cell_xyz(c->next));
  }
  return 0;
}

void find_cand_corner_near_separator(int side, const SamplePoint* p, const SurfBdyEdge* e, const SurfBdyEdge* k,
                                     const SamplePoint* a, const SamplePoint* b, float* corner, PointData*& pa,
                                     PointData*& pb, float* proj, float& dist_e, int& flag, double limit, double r) {
  flag = -1;
  if (!a || !a->next || !b || a == b || !k || k->num_points < 3) return;
  const SurfBdyPoint* cur = k->first_point->next;
  const float* h = bdy_cell_xyz(k->first_point);
  while (cur && bdy_dist(bdy_cell_xyz(cur), h) < 1e-4f) cur = cur == k->last_point ? nullptr : cur->next;
  if (!cur || cur == k->last_point) return;
  float back[3];
  bdy_unit(bdy_cell_xyz(cur), h, back, 0);
  float best = 1e9f, best_cp[3] = {0, 0, 0};
  const SurfBdyPoint* best_c = nullptr;
  for (const SurfBdyPoint* q = cur->next; q; q = q == k->last_point ? nullptr : q->next) {
    if (bdy_dist(bdy_cell_xyz(q), bdy_cell_xyz(cur)) < 1e-4f) continue;
    float f[3];
    bdy_unit(bdy_cell_xyz(cur), bdy_cell_xyz(q), f, 0);
    if (DOTPROD(f, back) > -0.939693f) {
      float cp[3];
      if (closest_pt_on_sample_range(bdy_cell_xyz(cur), a, b, cp, r) < r) {
        float m = bdy_dist(cp, p->position);
        if (m < best) best = m, best_c = cur, std::copy(cp, cp + 3, best_cp);
      }
    }
    for (int i = 0; i < 3; ++i) back[i] = -f[i];
    cur = q;
  }
  if (!best_c || best > limit) return;
  const SamplePoint* rr = side == -1 ? a : b;
  if (best >= bdy_dist(rr->position, best_cp)) return;
  float d = locate_pt_on_bdy_edge(bdy_cell_xyz(best_c), e, proj, pa, pb);
  if (d >= 1.1f * static_cast<float>(r)) return;
  std::copy(bdy_cell_xyz(best_c), bdy_cell_xyz(best_c) + 3, corner);
  dist_e = d;
  flag = 1;
}

void locate_split_at_cand_ends(const SurfBdyEdge* e, const Separator* sep, const SurfBdyEdge* z,
                               const SurfBdyEdge* y, double tol, float* target, PointData*& pa, PointData*& pb,
                               int& found, int& error) {
  found = 0;
  error = 0;
  if (!has_ends(z) || !has_ends(y)) {
    error = 1;
    return;
  }
  const float a = static_cast<float>(tol);
  struct End {
    const float* p;
    float d;
    float proj[3];
    PointData *pa, *pb;
  };
  End ends[4];  // z first, z last, y first, y last
  const float* pts[4] = {bdy_cell_xyz(z->first_point), bdy_cell_xyz(z->last_point), bdy_cell_xyz(y->first_point), bdy_cell_xyz(y->last_point)};
  for (int i = 0; i < 4; ++i) {
    ends[i].p = pts[i];
    ends[i].d = locate_pt_on_bdy_edge(pts[i], e, ends[i].proj, ends[i].pa, ends[i].pb);
  }
  const float* s1 = sep->before->position;
  const float* s2 = sep->after->position;
  float dir[3];
  const bool has_dir = bdy_unit(s1, s2, dir, 6e-4f);
  const float W = bdy_dist(s1, s2);
  const float w = std::clamp(a, 0.001f, 0.1f);
  auto in_window = [&](int i) {
    if (!has_dir) return false;
    float st = (ends[i].p[0] - s1[0]) * dir[0] + (ends[i].p[1] - s1[1]) * dir[1] + (ends[i].p[2] - s1[2]) * dir[2];
    return st >= -w && st <= W + w;
  };
  auto nearer = [&](int i, int j, const float* to) {  // i on ties
    return bdy_dist(ends[j].proj, to) < bdy_dist(ends[i].proj, to) ? j : i;
  };
  auto side = [&](int f, const float* to, bool stage1) {
    bool nf = ends[f].d < a, nl = ends[f + 1].d < a;
    auto qualifies = [&](int i) {
      return stage1 ? in_window(i) : (bdy_dist(ends[i].proj, s1) <= a || bdy_dist(ends[i].proj, s2) <= a);
    };
    if (nf && nl) {
      if (!stage1) return nearer(f, f + 1, to);
      bool wf = in_window(f), wl = in_window(f + 1);
      if (wf && wl) return nearer(f, f + 1, to);
      return wf ? f : wl ? f + 1 : -1;
    }
    if (nf) return qualifies(f) ? f : -1;
    if (nl) return qualifies(f + 1) ? f + 1 : -1;
    return -1;
  };
  int chosen = -1;
  for (int stage = 1; stage <= 2 && chosen < 0; ++stage) {
    if (stage == 1 && !has_dir) continue;
    int zc = side(0, s2, stage == 1), yc = side(2, s1, stage == 1);
    if (zc >= 0 && yc >= 0) chosen = ends[zc].d < ends[yc].d ? zc : yc;
    else chosen = zc >= 0 ? zc : yc;
  }
  if (chosen < 0) return;
  std::copy(ends[chosen].p, ends[chosen].p + 3, target);
  pa = ends[chosen].pa;
  pb = ends[chosen].pb;
  found = 1;
}

namespace {

// One way to the target of a separator.
struct Target {
  bool ok = false;
  float t[3];
  float proj[3];
  PointData* pa = nullptr;
  PointData* pb = nullptr;
  float dist = 1e8f;
  bool by_corner = false;
};

Target end_target(const SurfBdyEdge* e, const float* p) {
  Target r;
  std::copy(p, p + 3, r.t);
  r.dist = locate_pt_on_bdy_edge(p, e, r.proj, r.pa, r.pb);
  r.ok = r.pa && r.pb;
  return r;
}

// The corner search on one side: a corner of k near the separator, or the
// last (side -1) or first (side 1) refined point within the distance
// threshold.
Target corner_search(int side, const SamplePoint* p, const SurfBdyEdge* e, const SurfBdyEdge* k,
                     const SamplePoint* a, const SamplePoint* b, double tol) {
  Target r;
  r.by_corner = true;
  if (!a || !b || a == b || !k) return r;
  int flag = -1;
  find_cand_corner_near_separator(side, p, e, k, a, b, r.t, r.pa, r.pb, r.proj, r.dist, flag, 0.5, tol);
  if (flag == 1) {
    r.ok = true;
    return r;
  }
  std::vector<RefinedPoint> pts;
  set_up_refined_sublist(e->surf, a, b, k, pts, tol);
  if (pts.empty()) return r;
  float mu = 0, delta = 0;
  for (const RefinedPoint& q : pts) mu += q.dist;
  mu /= pts.size();
  for (const RefinedPoint& q : pts) delta += std::fabs(q.dist - mu);
  delta /= pts.size();
  float thr = mu + 0.5f * delta;
  int pick = -1;
  for (int round = 0; round <= 100 && pick < 0; ++round, thr += 0.05f) {
    if (side == -1) {
      for (int i = static_cast<int>(pts.size()) - 1; i >= 0 && pick < 0; --i)
        if (pts[i].dist <= thr) pick = i;
    } else {
      for (int i = 0; i < static_cast<int>(pts.size()) && pick < 0; ++i)
        if (pts[i].dist <= thr) pick = i;
    }
  }
  if (pick < 0) return r;
  std::copy(pts[pick].xyz, pts[pick].xyz + 3, r.t);
  r.dist = locate_pt_on_bdy_edge(r.t, e, r.proj, r.pa, r.pb);
  r.ok = true;
  return r;
}

}  // namespace

void build_edge_separators(EdgeSeparatorList& out, int& whole_mate, SamplePointList samples, const SurfBdyEdge* e,
                           int& point_count, const SurfBdyEdgeEntry* table, double c, int& error, double tol) {
  out.head = nullptr;
  out.count = 0;
  whole_mate = -1;
  error = 0;
  if (!samples || !samples->next || !e || !e->first_point) return;
  SeparatorList seps;
  int single = -1;
  collect_sample_separators(samples, seps, single, c, error);
  if (error) {
    free_separator_list(seps);
    return;
  }
  if (!seps.head) {
    whole_mate = single;
    return;
  }
  if (CURSURF.surf != e->surf) LOADCURSURF(e->surf);
  const float h = std::clamp(static_cast<float>(tol), 0.4f, 5.0f);
  const float g = std::clamp(static_cast<float>(0.35 * c), 0.001f, 0.5f);
  const float t = static_cast<float>(tol);
  const float* e_first = bdy_cell_xyz(e->first_point);
  const float* e_last = bdy_cell_xyz(e->last_point);
  SamplePoint* range_start = samples;
  SamplePoint* last_sample = samples;
  while (last_sample->next) last_sample = last_sample->next;
  bool placed = false;
  float prev_x[3] = {0, 0, 0};
  PointData* prev_pa = nullptr;
  int m = -1;
  for (Separator* sp = seps.head; sp; sp = sp->next) {
    const int Z = sp->from_edge, Y = sp->to_edge;
    m = Y;
    const SurfBdyEdge* ze = edge_of(table, Z);
    const SurfBdyEdge* ye = edge_of(table, Y);
    SamplePoint* S1 = sp->before;
    SamplePoint* S2 = sp->after;
    auto z_corner = [&] { return corner_search(-1, S1, e, ze, range_start, S2, tol); };
    auto y_corner = [&] {
      const SamplePoint* b = sp->next ? sp->next->before : last_sample;
      return corner_search(1, S2, e, ye, S1, b, tol);
    };
    // An overlap with k ends (toward S2) or begins (toward S1).
    auto one_side = [&](const SurfBdyEdge* k, const float* toward, bool ending) {
      if (!has_ends(k)) return Target{};
      Target f = end_target(e, bdy_cell_xyz(k->first_point)), l = end_target(e, bdy_cell_xyz(k->last_point));
      bool fn = f.dist < h, ln = l.dist < h;
      if (fn && ln) return bdy_dist(f.proj, toward) < bdy_dist(l.proj, toward) ? f : l;
      if (fn || ln) {
        Target& end = fn ? f : l;
        float touch[3];
        int got = fn ? find_touch_from_tail(e, k, touch, h) : find_touch_from_head(e, k, touch, h);
        if (!got || bdy_dist(end.proj, toward) < bdy_dist(touch, toward)) return end;
      }
      return ending ? z_corner() : y_corner();
    };
    Target tg;
    if (Z >= 0 && Y < 0) {
      tg = one_side(ze, S2->position, true);
    } else if (Z < 0 && Y >= 0) {
      tg = one_side(ye, S1->position, false);
    } else if (Z >= 0 && Y >= 0) {
      int found = 0, err = 0;
      Target c0;
      locate_split_at_cand_ends(e, sp, ze, ye, h, c0.t, c0.pa, c0.pb, found, err);
      if (err) continue;
      if (found) {
        c0.ok = true;
        tg = c0;
      } else {
        Target a = z_corner(), b = y_corner();
        if (a.ok && b.ok) tg = b.dist < a.dist ? b : a;
        else tg = a.ok ? a : b;
      }
    }
    if (!tg.ok) continue;
    if (tg.by_corner && placed) {
      int f1 = 0, f2 = 0;
      float before = get_arc_pos_on_edge(e, prev_pa, prev_x, f1);
      float now = get_arc_pos_on_edge(e, tg.pa, tg.proj, f2);
      if (!f1 && !f2 && before - now > 0.002f) continue;
    }
    if (!tg.pa || !tg.pb) continue;
    float x[3], u = 0, v = 0;
    place_point_on_surf_edge(e->surf, bdy_pt_xyz(tg.pa->index), bdy_pt_xyz(tg.pb->index), tg.pa->u, tg.pa->v,
                             tg.pb->u, tg.pb->v, tg.t, x, u, v);
    placed = true;
    std::copy(x, x + 3, prev_x);
    prev_pa = tg.pa;
    EdgeSeparator* last_made = out.head;
    while (last_made && last_made->next) last_made = last_made->next;
    if (bdy_dist(x, e_first) < g) {
      if (last_made) {
        float s = 0;
        for (SamplePoint* q = last_made->before->next; q; q = q->next) {
          s += q->step;
          if (q == S2) break;
        }
        float r = 0;
        for (SamplePoint* q = S2->next; q && q->mate_edge == Y; q = q->next) r += q->step;
        if (t > s && s < 0.3f * r) last_made->to_edge = Y;
      }
      continue;
    }
    if (bdy_dist(x, e_last) < g) {
      SamplePoint* q = range_start;
      while (q && q != S1 && q->mate_edge != Z) q = q->next;
      float s = 0;
      if (q && q != S1)
        for (SamplePoint* w = q->next; w && w->mate_edge == Z; w = w->next) {
          s += w->step;
          if (w == S1) break;
        }
      if (s < 0.3f * e->length || Y == -1) {
        m = Z;
        continue;
      }
    }
    if (last_made && bdy_dist(x, bdy_pt_xyz(edge_separator_point(last_made))) < g) {
      last_made->to_edge = Y;
      continue;
    }
    EdgeSeparator* es = creat_edge_separator();
    if (!es) {
      std::printf("establish_edge_se ...: out of memory.\n");
      error = 1;
      break;
    }
    if (bdy_dist(x, bdy_pt_xyz(tg.pa->index)) < 0.001f) {
      es->split_point = es->seg_start = tg.pa->index;
    } else if (bdy_dist(x, bdy_pt_xyz(tg.pb->index)) < 0.001f) {
      es->split_point = es->seg_start = tg.pb->index;
    } else {
      if (point_count >= MAX_BDY_POINTS) {
        std::printf("establish_edge_se ...: points exceeds limit\n");
        delete es;
        error = 1;
        break;
      }
      PointData* pd = creat_point_data(point_count, u, v);
      if (!pd) {
        std::printf("establish_edge_se ...: out of memory.\n");
        delete es;
        error = 1;
        break;
      }
      std::copy(x, x + 3, bdy_pt_array() + 3 * static_cast<long>(point_count));
      ++point_count;
      es->new_point = pd;
      es->split_point = -1;
      es->seg_start = tg.pa->index;
    }
    es->from_edge = Z;
    es->to_edge = Y;
    es->before = S1;
    es->after = S2;
    append_edge_separator(out, es);
    range_start = S2;
    m = -1;
  }
  if (error) {
    free_separator_list(seps);
    return;
  }
  if (!out.head) {
    int w = find_whole_edge_mate(seps, table, e, h);
    whole_mate = w >= 0 ? w : m;
  } else if (out.count >= 2) {
    for (EdgeSeparator* q = out.head->next; q; q = q->next) q->same_seg = q->seg_start == q->prev->seg_start ? 1 : 0;
  }
  remove_short_piece_separators(out, table, e, samples, whole_mate, tol);
  free_separator_list(seps);
}
