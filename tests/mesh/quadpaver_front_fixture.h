// A quad paver front on the plane x = 10u, y = 10v for the tests of the
// paving steps: boundary loops read into the node table with the heap,
// hash and both segment trees, and a check that they agree; a grid row
// step that stands in for the paver's own in whole runs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "mesh/paver_services.h"
#include "mesh/quadpaver/element_steps.h"
#include "mesh/quadpaver/paver_entry.h"
#include "mesh/quadpaver/paving_loop.h"
#include "model/nodes_elements.h"
#include "plane_front.h"

namespace quadpaver_fixture {

// A run's front on the plane x = 10u, y = 10v: boundary loops read into
// the node table, with the hash and both trees filled.
struct Front {
  afront_fixture::PlaneFront plane;
  PaveSurface ps;
  SegmentHeap& heap = PAVER_SEGMENT_HEAP;
  std::unique_ptr<SegmentHash> hash{new SegmentHash};
  FrontSegmentTreeNode* fst = nullptr;
  Front3dSegmentTree* f3d = nullptr;
  int count = 0;
  ElemList elems;
  std::vector<int> nodes, ends;
  std::vector<float> u, v;
  PaveRun run{ps, heap, *hash, fst, f3d, PAVER_NODE_TABLE, count, elems};
  Front() {
    NODECAP = 5000;
    ps.surface = plane.s;
    ps.net = plane.net;
    clear_segment_heap(heap);
    clear_segment_hash(*hash);
  }
  ~Front() {
    free_paver_elem_list(&elems);
    free_bin_tree(&fst);
    free_front_3d_tree(&f3d);
    free_paver_node_table(PAVER_NODE_TABLE, count);
    clear_segment_heap(heap);
  }
  void loop(const std::vector<std::pair<float, float>>& pts) {
    for (auto [a, b] : pts) {
      const float p[3] = {10 * a, 10 * b, 0};
      nodes.push_back(add_node(p)), u.push_back(a), v.push_back(b);
    }
    ends.push_back(int(nodes.size()));
  }
  void input() {
    int st = 0;
    input_boundary_(ps, heap, PAVER_NODE_TABLE, count, nodes.data(), int(ends.size()), ends.data(), u.data(),
                    v.data(), st);
    ASSERT_EQ(st, 0);
    build_segment_hash(*hash, heap, st);
    ASSERT_EQ(st, 0);
    creat_front_segment_tree_node(&fst);
    create_front_3d_segment_tree_node(&f3d, -100, -100, -100, 100, 100, 100);
    build_segment_trees(heap, fst, f3d, st);
    ASSERT_EQ(st, 0);
  }
  ElemNode* node(int slot) const { return PAVER_NODE_TABLE[slot].node; }
  PaveFrontSegment pop() {
    PaveFrontSegment s;
    int st = 0;
    pop_front_segment(s, heap, *hash, fst, f3d, st);
    EXPECT_EQ(st, 0);
    return s;
  }
  // Takes the segment a -> b out of the heap as the loop's pop does.
  PaveFrontSegment take(const ElemNode* a, const ElemNode* b) {
    int st = 0;
    const SegmentHashEntry* e = find_segment_in_hash(*hash, a, b, st);
    EXPECT_NE(e, nullptr);
    if (!e) return {};
    const PaveFrontSegment s = heap.slot[e->position];
    delete_front_segment(heap, *hash, fst, f3d, e->position, st);
    EXPECT_EQ(st, 0);
    return s;
  }
  // Every heap slot has one hash entry and one entry in each tree, and is
  // backed by a front link at each end.
  void check() const {
    ASSERT_EQ(hash->count, heap.count);
    ASSERT_EQ(f3d->count, heap.count);
    std::vector<int> in_fst(heap.count + 1, 0);
    IntNumber* list = nullptr;
    search_front_segments_in_box(fst, &list, -1, -1, 2, 2);
    for (IntNumber* i = list; i; i = i->next) ++in_fst[i->value];
    free_linked_list(list);
    for (int k = 1; k <= heap.count; ++k) {
      const PaveFrontSegment& s = heap.slot[k];
      EXPECT_EQ(in_fst[k], 1) << "slot " << k;
      EXPECT_TRUE(f3d->entry[k].used);
      EXPECT_EQ(hash->by_slot[k].position, k);
      EXPECT_NE(find_link_with_next(PAVER_NODE_TABLE, s.st->slot, s.en), nullptr) << "slot " << k;
      EXPECT_NE(find_link_with_prev(PAVER_NODE_TABLE, s.en->slot, s.st), nullptr) << "slot " << k;
    }
  }
  int links(const ElemNode* n) const {
    int k = 0;
    for (const FrontLink* l = PAVER_NODE_TABLE[n->slot].links; l; l = l->link) ++k;
    return k;
  }
};


inline PavingPoint point(float a, float b) {
  PavingPoint p;
  p.valid = 1, p.u = a, p.v = b, p.x = 10 * a, p.y = 10 * b, p.z = 0;
  p.n[2] = 1, p.E = p.G = 100;
  return p;
}

inline const std::vector<std::pair<float, float>> SQUARE = {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}};

// The grid row step of the tests: top points one step size to the left of
// the base segment, an existing front node where one sits there.
inline ElemNode* front_node_at(NodeSlot* table, int count, float a, float b) {
  for (int k = 0; k < count; ++k)
    if (table[k].links && std::fabs(table[k].node->u - a) < 1e-3f && std::fabs(table[k].node->v - b) < 1e-3f)
      return table[k].node;
  return nullptr;
}
inline void grid_row_step(PaveSurface&, SegmentHeap&, SegmentHash&, FrontSegmentTreeNode*, Front3dSegmentTree*,
                          NodeSlot* table, int count, const PaveFrontSegment& base, double h, TopNode& first,
                          TopNode& second, int& ntop, int& status) {
  const float du = base.en->u - base.st->u, dv = base.en->v - base.st->v;
  const float len = std::sqrt(du * du + dv * dv);
  const float lu = -dv / len * float(h) / 10, lv = du / len * float(h) / 10;
  auto top = [&](const ElemNode* n, TopNode& t) {
    const float a = n->u + lu, b = n->v + lv;
    if (ElemNode* e = front_node_at(table, count, a, b)) {
      t.kind = 1, t.node = e;
    } else {
      t.kind = 0, t.point = new PavingPoint(point(a, b));
    }
  };
  top(base.st, first);
  top(base.en, second);
  ntop = 1;
  status = 0;
}

struct GridRowSteps {
  PaverRowStep saved[2][2];
  GridRowSteps() {
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) saved[i][j] = PAVER_ROW_STEP[i][j], PAVER_ROW_STEP[i][j] = grid_row_step;
  }
  ~GridRowSteps() {
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) PAVER_ROW_STEP[i][j] = saved[i][j];
  }
};

inline std::vector<std::pair<float, float>> grid_loop(float lo, float hi, int n, bool clockwise) {
  std::vector<std::pair<float, float>> p;
  const float d = (hi - lo) / n;
  for (int k = 0; k < n; ++k) p.push_back({lo + d * k, lo});
  for (int k = 0; k < n; ++k) p.push_back({hi, lo + d * k});
  for (int k = 0; k < n; ++k) p.push_back({hi - d * k, hi});
  for (int k = 0; k < n; ++k) p.push_back({lo, hi - d * k});
  if (clockwise) std::reverse(p.begin() + 1, p.end());
  return p;
}

}  // namespace quadpaver_fixture
