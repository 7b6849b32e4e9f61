#include "mesh/afront_bdy_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "geometry/nurbs_eval.h"

void init_bdy_segment_list(BdySegmentList& list) { list.first = list.last = nullptr; }

int build_bdy_segment_list1(BdySegmentList& list, const int* nodes, const int& nloop,
                            const int* ends, const float* u, const float* v, int key_flag) {
  int first = 0;
  for (int i = 0; i < nloop; ++i) {
    for (int j = first + 1; j < ends[i]; ++j) {
      BdySegment* r = new (std::nothrow) BdySegment{};
      if (!r) {
        std::printf("creat_bdy_segment: not enough menory\n");
        std::printf("build_bdy_segment_list1: no enough memory\n");
        return 1;
      }
      r->node1 = nodes[j - 1], r->node2 = nodes[j];
      r->u1 = u[j - 1], r->v1 = v[j - 1], r->u2 = u[j], r->v2 = v[j];
      r->umin = std::min(r->u1, r->u2), r->umax = std::max(r->u1, r->u2);
      r->vmin = std::min(r->v1, r->v2), r->vmax = std::max(r->v1, r->v2);
      r->key = key_flag == 0 ? r->umin : r->vmin;
      r->previous = list.last;
      if (list.last)
        list.last->next = r;
      else
        list.first = r;
      list.last = r;
    }
    first = ends[i];
  }
  return 0;
}

void sort_bdy_segment_list(BdySegmentList& list) {
  std::vector<BdySegment*> recs;
  for (BdySegment* r = list.first; r; r = r->next) recs.push_back(r);
  std::stable_sort(recs.begin(), recs.end(), [](const BdySegment* a, const BdySegment* b) { return a->key < b->key; });
  BdySegment* prev = nullptr;
  for (BdySegment* r : recs) {
    r->previous = prev;
    if (prev) prev->next = r;
    prev = r;
  }
  if (prev) prev->next = nullptr;
  list.first = recs.empty() ? nullptr : recs.front();
  list.last = prev;
}

void free_bdy_segment_list(BdySegmentList& list) {
  while (list.first) {
    BdySegment* next = list.first->next;
    delete list.first;
    list.first = next;
  }
  list.last = nullptr;
}

namespace {

constexpr double kTol = double(1e-5f);

bool on_side(const BdySegment* r) {
  auto both = [](float p, float q, float at) { return std::fabs(p - at) < kTol && std::fabs(q - at) < kTol; };
  return both(r->u1, r->u2, CURSURF.u0) || both(r->u1, r->u2, CURSURF.u1) || both(r->v1, r->v2, CURSURF.v0) ||
         both(r->v1, r->v2, CURSURF.v1);
}

bool skipped(const BdySegment* r, int mode, int excluded) {
  return on_side(r) || (mode == 1 && (r->node1 == excluded || r->node2 == excluded));
}

}  // namespace

namespace {

// Distance along the first parameter (a, on the line where the second is
// b): across = true reads the segment with u and v exchanged.
float distance_along(const BdySegmentList& list, double a, double b, int mode, int excluded, bool swap) {
  float result = 1e9f;
  for (const BdySegment* r = list.first; r && r->key <= b + kTol; r = r->next) {
    const float a1 = swap ? r->v1 : r->u1, a2 = swap ? r->v2 : r->u2;
    const float b1 = swap ? r->u1 : r->v1, b2 = swap ? r->u2 : r->v2;
    const float amin = swap ? r->vmin : r->umin, amax = swap ? r->vmax : r->umax;
    const float bmin = swap ? r->umin : r->vmin, bmax = swap ? r->umax : r->vmax;
    if (!(bmin <= b && b <= bmax) || skipped(r, mode, excluded)) continue;
    float d;
    if (std::fabs(bmax - bmin) < kTol) {
      d = float(std::min(std::fabs(a1 - a), std::fabs(a2 - a)));
    } else if (std::fabs(amax - amin) < kTol) {
      d = float(std::fabs(a1 - a));
    } else {
      const float c = (a2 - a1) / (b2 - b1) * (float(b) - b1) + a1;
      d = float(std::fabs(c - a));
    }
    result = std::min(result, d);
  }
  return result;
}

}  // namespace

float distance_to_bdy_along_u(const BdySegmentList& by_v, double a, double b, int mode, int excluded) {
  return distance_along(by_v, a, b, mode, excluded, false);
}

float distance_to_bdy_along_v(const BdySegmentList& by_u, double a, double b, int mode, int excluded) {
  return distance_along(by_u, b, a, mode, excluded, true);
}

int too_close_to_bdy_segments(const BdySegmentList& by_u, const BdySegmentList& by_v, double a,
                              double b, double lu, double lv, int mode, int excluded) {
  const float dh = distance_to_bdy_along_u(by_v, a, b, mode, excluded);
  const float dv = distance_to_bdy_along_v(by_u, a, b, mode, excluded);
  if ((lu > dh && lv > dv) || 0.8 * lu > dh || 0.8 * lv > dv) return 1;
  return -1;
}
