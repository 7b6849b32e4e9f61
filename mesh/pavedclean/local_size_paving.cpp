#include "mesh/pavedclean/local_size_paving.h"

#include <cmath>

#include "mesh/paver_services.h"
#include "mesh/pavedclean/corner_steps.h"
#include "mesh/pavedclean/front_size_index.h"
#include "mesh/quadpaver/paver_entry.h"
#include "mesh/quadpaver/paving_loop.h"
#include "model/store.h"

void create_quad_2(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                   const float* u, const float* v, const float& elem_size, const float& max_size,
                   const float& min_size, int& err) {
  PavingSizeLimits limits;
  limits.max_size = max_size, limits.min_size = min_size;
  run_quad_paver(s, part, nodes, nloop, ends, u, v, elem_size, &limits, err);
}

double clamp_paving_size(double size, double max_size, double min_size) {
  if (size > max_size) return max_size;
  if (size < min_size) return min_size;
  return size;
}

void estimate_local_elem_size(const SegmentHeap& heap, const PaveFrontSegment& seg, float& size, int& err) {
  err = 1;
  if (heap.count < 1 || !seg.st || !seg.en) return;
  double m[3];
  for (int k = 0; k < 3; ++k) m[k] = 0.5 * (double(NODXYZ[seg.st->node][k]) + NODXYZ[seg.en->node][k]);
  double num = 0, den = 0;
  for (int j = 1; j <= heap.count; ++j) {
    const PaveFrontSegment& s = heap.slot[j];
    double d2 = 0;
    for (int k = 0; k < 3; ++k) {
      const double c = 0.5 * (double(NODXYZ[s.st->node][k]) + NODXYZ[s.en->node][k]) - m[k];
      d2 += c * c;
    }
    const double d = std::sqrt(d2);
    if (d < 1e-5) continue;
    const double w = s.length / d;
    num += w * s.length;
    den += w;
  }
  if (den <= 0) return;
  size = static_cast<float>(0.9 * (num / den) + 0.1 * seg.length);
  err = 0;
}

namespace {
// The size index of the running die-face loop, kept up to date with every
// segment that enters or leaves the front while the loop runs.
FrontSizeIndex* running_index = nullptr;
void follow_front(const PaveFrontSegment& seg, int entered) {
  if (!running_index) return;
  if (entered) running_index->add(seg);
  else running_index->remove(seg);
}
struct FollowFront {
  FrontSizeIndex index;
  FollowFront(const PaveSurface& ps, const SegmentHeap& heap) : index(ps.box) {
    for (int j = 1; j <= heap.count; ++j) index.add(heap.slot[j]);
    running_index = &index;
    front_segment_observer = follow_front;
  }
  ~FollowFront() {
    front_segment_observer = nullptr;
    running_index = nullptr;
  }
  FollowFront(const FollowFront&) = delete;
  FollowFront& operator=(const FollowFront&) = delete;
};

bool usable(const TopNode& t) { return (t.kind == 0 && t.point) || (t.kind == 1 && t.node); }

// The element step for the proposal; err 1 when none fits it.
void element_step(PaveRun& run, const PaveFrontSegment& seg, const TopNode& a, const TopNode& b, int ntop, int& err) {
  err = 1;
  if (ntop == 0) {
    if (a.kind == 0 && a.point) add_tri_elem_new_top(run, seg, a.point, err);
    else if (a.kind == 1 && a.node) add_tri_elem_old_top(run, seg, a.node, err);
    return;
  }
  if (ntop != 1 || !usable(a) || !usable(b)) return;
  if (a.kind == 1 && b.kind == 1) add_quad_two_front_nodes(run, seg, a.node, b.node, err);
  else if (a.kind == 1) add_quad_elem_old_new(run, seg, a.node, b.point, err);
  else if (b.kind == 1) add_quad_elem_new_old(run, seg, a.point, b.node, err);
  else add_quad_elem_new_new(run, seg, a.point, b.point, err);
}
}  // namespace

void pave_quad_element_2(PaveSurface& ps, SegmentHeap& heap, SegmentHash& hash, FrontSegmentTreeNode*& fst,
                         Front3dSegmentTree*& f3d, NodeSlot* table, int& count, double max_size, double min_size,
                         ElemList& elems, int& err) {
  err = 0;
  PaveRun run{ps, heap, hash, fst, f3d, table, count, elems};
  FollowFront sizes(ps, heap);
  int n = 1;
  while (heap.count >= 1) {
    // At the step limit the front stays as it is; the entry takes an open
    // front for a failure.
    if (n > paver_step_limit) return;
    PaveFrontSegment seg;
    pop_front_segment(seg, heap, hash, fst, f3d, err);
    if (err) return;
    float est = 0;
    int st = 0;
    sizes.index.estimate(seg, est, st);
    const double size = clamp_paving_size(st ? seg.length : est, max_size, min_size);
    ElemNode* a = seg.st;
    ElemNode* b = seg.en;
    FrontLink* La = a && b ? find_link_with_next(table, a->slot, b) : nullptr;
    FrontLink* Lb = a && b ? find_link_with_prev(table, b->slot, a) : nullptr;
    if (!La || !Lb) {
      err = 1;
      return;
    }
    if (close_sharp_corner_at_start(run, size, seg, a, b, La, Lb, err) == 1) continue;
    if (err) return;
    if (close_sharp_corner_at_end(run, size, seg, a, b, La, Lb, err) == 1) continue;
    if (err) return;
    TopNode ta, tb;
    int ntop = -1;
    PAVER_ROW_STEP[La->type >= 1 ? 1 : 0][Lb->type >= 1 ? 1 : 0](ps, heap, hash, fst, f3d, table, count, seg, size,
                                                                 ta, tb, ntop, err);
    if (!err) {
      if (ntop == 1 && ta.kind == 1 && tb.kind == 1) merge_paver_top_nodes(table, count, a, b, &ta, &tb, ntop);
      element_step(run, seg, ta, tb, ntop, err);
    }
    delete tb.point;
    delete ta.point;
    if (err) {
      err = 1;
      return;
    }
    ++n;
  }
}
