#include "geometry/bdy_separators.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "model/kernel_utils.h"

namespace {

// The share of the sample segment S1-S2 before the split point (offset) and
// after it (rest); false when the point lies more than 0.05 off the segment.
bool offset_rest(const EdgeSeparator* q, float& offset, float& rest) {
  const float* s1 = q->before->position;
  const float* s2 = q->after->position;
  float len = bdy_dist(s1, s2);
  if (len < 0.001f) {
    offset = rest = 0;
    return true;
  }
  const float* x = bdy_pt_xyz(edge_separator_point(q));
  offset = 0;
  for (int i = 0; i < 3; ++i) offset += (x[i] - s1[i]) * (s2[i] - s1[i]) / len;
  if (offset < -0.05f || offset > len + 0.05f) return false;
  if (offset < 1e-5f) offset = 0;
  if (offset > len - 1e-5f) offset = len;
  rest = len - offset;
  return true;
}

float k_of(float x) { return x < 1 ? 0.3f : x < 5 ? 0.2f : 0.1f; }

}  // namespace

EdgeSeparator* creat_edge_separator() {
  EdgeSeparator* s = new (std::nothrow) EdgeSeparator{-1, -1, -1, 0, -1, nullptr, nullptr, nullptr, nullptr, nullptr};
  if (!s) std::printf("creat_edge_separator: out of memory.\n");
  return s;
}

void append_edge_separator(EdgeSeparatorList& list, EdgeSeparator* sep) {
  if (!sep) return;
  EdgeSeparator** link = &list.head;
  EdgeSeparator* prev = nullptr;
  while (*link) prev = *link, link = &(*link)->next;
  *link = sep;
  sep->prev = prev;
  sep->next = nullptr;
  ++list.count;
}

void remove_edge_separator(EdgeSeparatorList& list, EdgeSeparator* sep) {
  if (!sep) return;
  if (sep->prev) sep->prev->next = sep->next;
  else list.head = sep->next;
  if (sep->next) sep->next->prev = sep->prev;
  delete sep->new_point;
  delete sep;
  --list.count;
}

void free_edge_separator_list(EdgeSeparatorList& list) {
  while (list.head) remove_edge_separator(list, list.head);
  list.count = 0;
}

int edge_separator_point(const EdgeSeparator* sep) {
  return sep->split_point >= 0 ? sep->split_point : sep->new_point ? sep->new_point->index : -1;
}

PreEdge* create_pre_edge(EdgeSeparator* start, EdgeSeparator* end, int mate, float length) {
  PreEdge* p = new (std::nothrow) PreEdge{start, end, mate, 0, length, nullptr};
  if (!p) std::printf("create_pre_edge: out of memory.\n");
  return p;
}

void free_pre_edge_list(PreEdge*& head) {
  while (head) {
    PreEdge* n = head->next;
    delete head;
    head = n;
  }
}

void generate_pre_edge_list(const EdgeSeparatorList& seps, SamplePointList samples, PreEdge*& head, int& error) {
  head = nullptr;
  error = 0;
  PreEdge* tail = nullptr;
  auto push = [&](PreEdge* p) {
    if (!p) {
      std::printf("generate_pre_edge_list: out of memory.\n");
      free_pre_edge_list(head);
      error = 1;
      return false;
    }
    (tail ? tail->next : head) = p;
    tail = p;
    return true;
  };
  // Sum of the steps of the samples after a up to and including b.
  auto steps = [](const SamplePoint* a, const SamplePoint* b) {
    float s = 0;
    for (const SamplePoint* p = a ? a->next : nullptr; p; p = p->next) {
      s += p->step;
      if (p == b) break;
    }
    return s;
  };
  float prev_rest = 0;
  for (EdgeSeparator* q = seps.head; q; q = q->next) {
    float offset = 0, rest = 0;
    if (!offset_rest(q, offset, rest)) {
      free_pre_edge_list(head);
      error = 1;
      return;
    }
    EdgeSeparator* r = q->prev;
    float len;
    if (!r) {
      len = q->before == samples ? offset : steps(samples, q->before) + offset;
    } else if (r->before == q->before && r->after == q->after) {
      len = bdy_dist(bdy_pt_xyz(edge_separator_point(r)), bdy_pt_xyz(edge_separator_point(q)));
    } else {
      len = prev_rest + (r->after == q->before ? 0 : steps(r->after, q->before)) + offset;
    }
    if (!push(create_pre_edge(r, q, q->from_edge, len))) return;
    if (!q->next) {
      float last = rest;
      for (const SamplePoint* p = q->after->next; p; p = p->next) last += p->step;
      if (!push(create_pre_edge(q, nullptr, q->to_edge, last))) return;
    }
    prev_rest = rest;
  }
}

void remove_short_piece_separators(EdgeSeparatorList& seps, const SurfBdyEdgeEntry* table, const SurfBdyEdge* e,
                                   SamplePointList samples, int& whole_mate, double tol) {
  if (!seps.head) return;
  for (EdgeSeparator* q = seps.head; q;) {
    EdgeSeparator* n = q->next;
    if (q->from_edge == q->to_edge) remove_edge_separator(seps, q);
    q = n;
  }
  if (!seps.head) return;
  PreEdge* pre = nullptr;
  int error = 0;
  generate_pre_edge_list(seps, samples, pre, error);
  if (error || !pre || !pre->next) {
    free_pre_edge_list(pre);
    return;
  }
  const float L = e->length;
  float c = L * k_of(L);
  c = std::min({c, static_cast<float>(std::min(tol, 2.0)), 1.5f});
  bool any = false;
  for (PreEdge* p = pre; p; p = p->next) {
    float d = c;
    const SurfBdyEdge* m = p->mate >= 0 && p->mate < MAX_EDGE_NUM ? table[p->mate].edge : nullptr;
    if (m) {
      float el = m->length;
      d = el * k_of(el);
      if (c < d) d = c;
      else if (d < 0.001f && L >= 0.05f && el >= 0.05f) d = 0.001f;
      else if (d < 1e-5f) d = 1e-5f;
    }
    p->is_short = p->length <= d ? 1 : 0;
    any = any || p->is_short;
  }
  if (!any) {
    free_pre_edge_list(pre);
    return;
  }
  std::vector<EdgeSeparator*> gone;
  auto recorded = [&](EdgeSeparator* s) { return std::find(gone.begin(), gone.end(), s) != gone.end(); };
  auto record = [&](EdgeSeparator* s) {
    if (s && !recorded(s) && gone.size() < 200) gone.push_back(s);
    return gone.size() >= 200;
  };
  // Join runs of short pieces.
  for (PreEdge* a = pre; a && a->next && gone.size() < 200;) {
    PreEdge* b = a->next;
    if (a->is_short && b->is_short) {
      record(a->end);
      a->length += b->length;
      a->end = b->end;
      a->next = b->next;
      delete b;
    } else {
      a = b;
    }
  }
  int f = -1;
  if (!(pre->next == nullptr && pre->is_short)) {
    PreEdge* prev = nullptr;
    bool stop = false;
    for (PreEdge* p = pre; p && !stop; prev = p, p = p->next) {
      if (!p->is_short) continue;
      PreEdge* nx = p->next;
      if (!prev && nx && !nx->is_short) {
        stop = record(p->end);
        f = p->end->to_edge;
      } else if (!nx && prev) {
        if (prev->is_short) break;
        stop = record(p->start);
        f = p->start->from_edge;
      } else if (prev && nx && !prev->is_short && !nx->is_short) {
        if (prev->length >= nx->length) {
          EdgeSeparator* x = p->end;
          stop = record(x);
          if (!recorded(p->start)) p->start->to_edge = x->to_edge;
          f = p->start->from_edge;
        } else {
          EdgeSeparator* v = p->start;
          stop = record(v);
          if (!recorded(p->end)) p->end->from_edge = v->from_edge;
          f = p->end->to_edge;
        }
      }
    }
    for (EdgeSeparator* s : gone) remove_edge_separator(seps, s);
    if (!seps.head) {
      seps.count = 0;
      whole_mate = f;
    }
  }
  free_pre_edge_list(pre);
  if (!seps.head) return;
  if (seps.count < 2) {
    seps.head->same_seg = 0;
  } else {
    for (EdgeSeparator* q = seps.head->next; q; q = q->next) q->same_seg = q->seg_start == q->prev->seg_start ? 1 : 0;
  }
}
