// The quad paver's test fronts on the plane x = 10u, y = 10v: a run's
// tables filled from boundary loops, paving points on the plane, and the
// grid row step that stands in for the row steps where a test wants a
// predictable run.
#pragma once

#include <Geom_Plane.hxx>
#include <gp_Ax3.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "mesh/paver_services.h"
#include "mesh/pavedclean/local_size_paving.h"
#include "mesh/quadpaver/front_links.h"
#include "mesh/quadpaver/paver_entry.h"
#include "mesh/quadpaver/paving_loop.h"
#include "model/nodes_elements.h"
#include "geometry/surface_points.h"
#include "mesh_checker.h"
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
// An L: the square 0.1 .. 0.9 without its top right quarter, in steps of
// 0.2.
inline const std::vector<std::pair<float, float>> L_SHAPE = {
    {0.1f, 0.1f}, {0.3f, 0.1f}, {0.5f, 0.1f}, {0.7f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.3f}, {0.9f, 0.5f}, {0.7f, 0.5f},
    {0.5f, 0.5f}, {0.5f, 0.7f}, {0.5f, 0.9f}, {0.3f, 0.9f}, {0.1f, 0.9f}, {0.1f, 0.7f}, {0.1f, 0.5f}, {0.1f, 0.3f}};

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


// Surfaces of the paver's curved tests.
inline surf_fixture::Surf bilinear(std::vector<std::array<double, 3>> p) {  // (0,0), (0,1), (1,0), (1,1) in (i, j)
  surf_fixture::Surf s;
  s.nu = s.nv = 2, s.pu = s.pv = 1;
  s.ku = s.kv = surf_fixture::clamped(2, 1);
  for (const auto& q : p) s.x.push_back(q[0]), s.y.push_back(q[1]), s.z.push_back(q[2]);
  return s;
}

inline surf_fixture::Surf cylinder() {  // a quarter of radius 5, height 10
  surf_fixture::Surf s;
  s.nu = 3, s.nv = 2, s.pu = 2, s.pv = 1;
  s.ku = surf_fixture::clamped(3, 2), s.kv = surf_fixture::clamped(2, 1);
  const double cp[3][2] = {{5, 0}, {5, 5}, {0, 5}}, w[3] = {1, std::sqrt(0.5), 1};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j)
      s.x.push_back(cp[i][0]), s.y.push_back(cp[i][1]), s.z.push_back(10.0 * j), s.w.push_back(w[i]);
  return s;
}

inline surf_fixture::Surf sphere_band() {  // radius 5, a quarter in longitude, latitude -30 .. 30 degrees
  surf_fixture::Surf s;
  s.nu = 3, s.nv = 3, s.pu = 2, s.pv = 2;
  s.ku = s.kv = surf_fixture::clamped(3, 2);
  const double R = 5, a = M_PI / 6;
  const double prof[3][2] = {{R * std::cos(a), -R * std::sin(a)}, {R / std::cos(a), 0}, {R * std::cos(a), R * std::sin(a)}};
  const double wp[3] = {1, std::cos(a), 1}, wl[3] = {1, std::sqrt(0.5), 1};
  const double dir[3][2] = {{1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      s.x.push_back(prof[j][0] * dir[i][0]), s.y.push_back(prof[j][0] * dir[i][1]), s.z.push_back(prof[j][1]);
      s.w.push_back(wl[i] * wp[j]);
    }
  return s;
}

// create_quad_ over loops of (u, v) on surface s (part 3), the nodes at
// the surface points, its elements judged by the mesh checker against surf.
// clean false: the same paving without the clean-up, through the die-face
// entry with both size limits at h.
struct PavedPlane {
  int status = 1;
  mesh_check::Report report;
  int euler = 0;
  int heap_left = 0;
  std::vector<mesh_check::Elem> elems;
};
inline PavedPlane pave_loops(int s, const Handle(Geom_Surface)& surf,
                             const std::vector<std::vector<std::pair<float, float>>>& loops, float h,
                             bool clean = true) {
  NODECAP = 20000, ELEMCAP = 20000;
  std::vector<int> nodes, ends;
  std::vector<float> u, v;
  std::vector<std::pair<int, int>> segments;
  for (const auto& pts : loops) {
    const int first = int(nodes.size());
    for (auto [a, b] : pts) {
      float p[3];
      SURFPTSUV(s, 1, a, b, -1, p);
      nodes.push_back(add_node(p)), u.push_back(a), v.push_back(b);
    }
    for (int k = first; k < int(nodes.size()); ++k)
      segments.push_back({nodes[k], nodes[k + 1 < int(nodes.size()) ? k + 1 : first]});
    ends.push_back(int(nodes.size()));
  }
  const int nelem = NELEM;
  PavedPlane r;
  if (clean)
    create_quad_(s, 3, nodes.data(), int(ends.size()), ends.data(), u.data(), v.data(), h, r.status);
  else
    create_quad_2(s, 3, nodes.data(), int(ends.size()), ends.data(), u.data(), v.data(), h, h, h, r.status);
  r.heap_left = PAVER_SEGMENT_HEAP.count;
  std::set<int> used;
  for (int e = nelem + 1; e <= NELEM; ++e) {
    mesh_check::Elem m;
    get_elem_nodes(e, m.count, m.n.data());
    EXPECT_EQ(get_elem_part(e), 3);
    for (int k = 0; k < m.count; ++k) used.insert(m.n[k]);
    r.elems.push_back(m);
  }
  r.report = mesh_check::check(
      r.elems, segments, used, [](int n) { return std::array<double, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; },
      surf);
  std::set<std::pair<int, int>> edges;
  for (const auto& m : r.elems)
    for (int k = 0; k < m.count; ++k) edges.insert(std::minmax(m.n[k], m.n[(k + 1) % m.count]));
  r.euler = int(used.size()) - int(edges.size()) + int(r.elems.size());
  return r;
}
// The same on the plane x = 10u, y = 10v.
inline PavedPlane pave_plane(const std::vector<std::vector<std::pair<float, float>>>& loops, float h,
                             bool clean = true) {
  afront_fixture::PlaneFront plane;
  return pave_loops(plane.s, new Geom_Plane(gp_Ax3()), loops, h, clean);
}

}  // namespace quadpaver_fixture
