// Surface mapping: the boundary topology of neighbouring surfaces (shared
// vertices, summed normals, the chain between them), the splitting of
// closed chains, and the work-mesh check (holes closed, connectivity,
// parameterisation in the plane).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "base/progress.h"
#include "dieface/mapping/map_checks.h"
#include "dieface/mapping/map_engines.h"
#include "dieface/mapping/map_mesh.h"
#include "dieface/mapping/map_records.h"
#include "dieface/mapping/map_topology.h"
#include "mesh/surf_mesh_switches.h"
#include "model/nodes_elements.h"
#include "model/store.h"
#include "pool_surface.h"
#include "surf_fixture.h"

namespace {

// A flat 40 x 40 plate from x in the plane z = 0; flipped runs its u the
// other way, so its normal points down.
int plate(float x, bool flipped = false) {
  pool_surface::Spec p = pool_surface::bilinear();
  const float a = flipped ? x + 40 : x, b = flipped ? x : x + 40;
  p.cps = {{a, 0, 0}, {b, 0, 0}, {a, 40, 0}, {b, 40, 0}};
  p.loops = {{{x, 0, 0}, {x + 40, 0, 0}, {x + 40, 40, 0}, {x, 40, 0}, {x, 0, 0}}};
  return pool_surface::put(p);
}

struct Topology {
  DynArray verts{DYN_PTR, nullptr, 0, 0, 0}, loops{DYN_PTR, nullptr, 0, 0, 0};
  ~Topology() {
    free_loop_list(&loops);
    free_vertex_list(&verts);
  }
  const MapVertex* vert(int i) const { return static_cast<const MapVertex*>(get_dyn_array_ptr(&verts, i)); }
  const MapLoop* loop(int i) const { return static_cast<const MapLoop*>(get_dyn_array_ptr(&loops, i)); }
  std::set<int> loop_verts(int i) const {
    std::set<int> s;
    for (int k = 0; k < get_dyn_array_count(&loop(i)->verts); ++k) s.insert(get_dyn_array_int(&loop(i)->verts, k));
    return s;
  }
};

void fresh_model() {
  surf_fixture::reset_store();
  NNODE = MAXNID = 0;
  NODECAP = NODE_SLOTS;
  reset_progress_service();
  std::fill(std::begin(SFPLANAR), std::end(SFPLANAR), 1);
}

}  // namespace

// Two plates with a common edge at x = 40, listed in either order and with
// the second facing either way: the nodes on the edge are one vertex each,
// in both loops; their normal follows the first listed plate.
TEST(MapTopology, NeighboursShareTheirEdgeVertices) {
  struct Case {
    bool right_first, right_flipped;
    double normal_z;
  };
  for (const Case c : {Case{false, false, 1}, Case{false, true, 1}, Case{true, true, -1}}) {
    SCOPED_TRACE(::testing::Message() << c.right_first << c.right_flipped);
    fresh_model();
    const int left = plate(0), right = plate(40, c.right_flipped);
    const std::vector<int> list = c.right_first ? std::vector<int>{right, left} : std::vector<int>{left, right};
    Topology t;
    ASSERT_EQ(build_map_topology(list.data(), 2, &t.verts, &t.loops), 0);
    ASSERT_EQ(get_dyn_array_count(&t.loops), 2);
    EXPECT_EQ(t.loop(0)->surf1, list[0]);
    EXPECT_EQ(t.loop(1)->surf1, list[1]);
    EXPECT_EQ(t.loop(0)->surf2, -1);
    // One vertex per model node.
    std::set<int> nodes;
    for (int i = 0; i < get_dyn_array_count(&t.verts); ++i) nodes.insert(t.vert(i)->node);
    EXPECT_EQ(nodes.size(), static_cast<size_t>(get_dyn_array_count(&t.verts)));
    // The vertices on x = 40 are in both loops, and only there.
    std::set<int> edge;
    for (int i = 0; i < get_dyn_array_count(&t.verts); ++i)
      if (std::fabs(t.vert(i)->pos[0] - 40) < 1e-4) edge.insert(i);
    EXPECT_GE(edge.size(), 3u);
    std::set<int> both;
    const auto a = t.loop_verts(0), b = t.loop_verts(1);
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(both, both.begin()));
    EXPECT_EQ(both, edge);
    for (int i : edge) EXPECT_NEAR(t.vert(i)->normal[2], c.normal_z, 1e-9) << i;
    // Every vertex of a loop list is a vertex index; the loops close.
    for (int l = 0; l < 2; ++l) {
      const DynArray* v = &t.loop(l)->verts;
      EXPECT_EQ(get_dyn_array_int(v, 0), get_dyn_array_int(v, get_dyn_array_count(v) - 1));
      for (int k = 0; k < get_dyn_array_count(v); ++k) EXPECT_GE(get_dyn_array_int(v, k), 0);
    }

    // The chains: the common edge is one chain with both plates on its
    // sides; the rest of each loop bounds one plate.
    DynArray surf_loops{DYN_PTR, nullptr, 0, 0, 0}, chains{DYN_PTR, nullptr, 0, 0, 0};
    build_surf_loop_lists(list.data(), 2, &t.loops, &surf_loops);
    build_map_chains(&t.loops, &chains);
    int shared = 0;
    for (int i = 0; i < get_dyn_array_count(&chains); ++i) {
      const auto* ch = static_cast<const MapChain*>(get_dyn_array_ptr(&chains, i));
      std::set<int> vs;
      for (int k = 0; k < get_dyn_array_count(&ch->verts); ++k) vs.insert(get_dyn_array_int(&ch->verts, k));
      if (ch->surf2 == -1) continue;
      ++shared;
      EXPECT_EQ(std::min(left, right), ch->surf1);
      EXPECT_EQ(std::max(left, right), ch->surf2);
      EXPECT_EQ(vs, edge);
    }
    EXPECT_EQ(shared, 1);
    free_chain_list(&chains);
    free_surf_loop_lists(&surf_loops);
  }
}

TEST(MapTopology, NothingIsBuiltWithoutSurfacesOrLoopList) {
  fresh_model();
  const int s = plate(0);
  Topology t;
  EXPECT_EQ(build_map_topology(nullptr, 1, &t.verts, &t.loops), 0);
  EXPECT_EQ(build_map_topology(&s, 0, &t.verts, &t.loops), 0);
  EXPECT_EQ(build_map_topology(&s, 1, &t.verts, nullptr), 0);
  EXPECT_EQ(get_dyn_array_count(&t.verts), 0);
  EXPECT_EQ(NNODE, 0);
}

namespace {

// A closed chain through the points (first repeated at the end).
void closed_chain(DynArray* verts, DynArray* chains, const std::vector<std::array<double, 2>>& pts) {
  auto* c = new MapChain;
  c->surf1 = 7;
  c->closed = 1;
  for (const auto& p : pts) {
    auto* v = new MapVertex;
    v->pos[0] = p[0], v->pos[1] = p[1];
    append_dyn_array_int(&c->verts, append_dyn_array_ptr(verts, v));
  }
  append_dyn_array_int(&c->verts, get_dyn_array_int(&c->verts, 0));
  append_dyn_array_ptr(chains, c);
}

std::vector<std::array<double, 2>> circle(int n) {
  std::vector<std::array<double, 2>> p;
  for (int k = 0; k < n; ++k) p.push_back({std::cos(2 * M_PI * k / n), std::sin(2 * M_PI * k / n)});
  return p;
}

}  // namespace

// Closed chains by entry count: short ones into two-entry pieces, corners
// where there are any, else halves or quarters. Every piece is open, keeps
// the sides, and the pieces run head to tail over the whole loop.
TEST(MapTopology, ClosedChainsAreSplitByTheirEntryCount) {
  const std::vector<std::array<double, 2>> square_mid = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  struct Case {
    std::vector<std::array<double, 2>> pts;
    std::vector<std::vector<int>> pieces;  // entry positions of the closed list
  };
  const std::vector<Case> cases = {
      {circle(3), {{0, 1}, {1, 2}, {2, 3}}},
      {circle(4), {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
      {circle(19), {{0, 1, 2, 3, 4, 5}, {5, 6, 7, 8, 9, 10}, {10, 11, 12, 13, 14, 15}, {15, 16, 17, 18, 19}}},
      {circle(7), {{4, 5, 6, 7}, {0, 1, 2, 3, 4}}},
      {square_mid, {{0, 1, 2}, {2, 3, 4}, {4, 5, 6}, {6, 7, 8}}},
      {circle(2), {{0, 1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pts.size());
    DynArray verts{DYN_PTR, nullptr, 0, 0, 0}, chains{DYN_PTR, nullptr, 0, 0, 0};
    closed_chain(&verts, &chains, c.pts);
    split_closed_chains(&verts, &chains);
    ASSERT_EQ(get_dyn_array_count(&chains), static_cast<int>(c.pieces.size()));
    const int n = static_cast<int>(c.pts.size());
    for (int i = 0; i < get_dyn_array_count(&chains); ++i) {
      const auto* ch = static_cast<const MapChain*>(get_dyn_array_ptr(&chains, i));
      std::vector<int> got;
      for (int k = 0; k < get_dyn_array_count(&ch->verts); ++k) got.push_back(get_dyn_array_int(&ch->verts, k));
      std::vector<int> want;
      for (int p : c.pieces[i]) want.push_back(p % n);
      EXPECT_EQ(got, want) << i;
      EXPECT_EQ(ch->closed, n < 3 ? 1 : 0);
      EXPECT_EQ(ch->surf1, 7);
    }
    free_chain_list(&chains);
    free_vertex_list(&verts);
  }
}

namespace {

// A grid of nx x ny quads over [0, nx] x [0, ny]; cells listed in `skip`
// (y * nx + x) are left out.
void grid_mesh(MapMesh* m, int nx, int ny, const std::set<int>& skip = {}) {
  reset_progress_service();  // no progress window without a display
  init_map_mesh(m);
  m->mNumNode = m->mNumNode_old = (nx + 1) * (ny + 1);
  m->mNode = static_cast<float*>(std::calloc(3 * m->mNumNode, sizeof(float)));
  m->mNodeUV = static_cast<float*>(std::calloc(2 * m->mNumNode, sizeof(float)));
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      m->mNode[3 * (j * (nx + 1) + i)] = static_cast<float>(i);
      m->mNode[3 * (j * (nx + 1) + i) + 1] = static_cast<float>(j);
    }
  std::vector<int> el;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      if (skip.count(j * nx + i)) continue;
      const int a = j * (nx + 1) + i;
      el.insert(el.end(), {a, a + 1, a + nx + 2, a + nx + 1});
    }
  m->mNumElem = static_cast<int>(el.size() / 4);
  m->mElem = static_cast<int*>(std::malloc(sizeof(int) * el.size()));
  std::memcpy(m->mElem, el.data(), sizeof(int) * el.size());
  split_map_mesh_quads(m);
}

}  // namespace

// A mesh with a hole passes with one centre node for the hole; the outer
// loop lies on the unit circle and every node inside it.
TEST(MapMeshCheck, HoleIsClosedAndTheMeshParameterised) {
  MapMesh m;
  grid_mesh(&m, 3, 3, {4});
  EXPECT_EQ(m.mNumElem, 16);
  for (int e = 0; e < m.mNumElem; ++e) EXPECT_EQ(m.mElem[4 * e + 3], -1);
  DynArray loop{DYN_INT, nullptr, 0, 0, 0};
  ASSERT_EQ(check_map_mesh(&m, &loop), 0);
  EXPECT_EQ(m.mNumNode, m.mNumNode_old + 1);
  EXPECT_EQ(m.mNumElem, 16 + 4);
  // The centre node sits in the middle of the hole and starts its fan.
  EXPECT_FLOAT_EQ(m.mNode[3 * 16], 1.5f);
  EXPECT_FLOAT_EQ(m.mNode[3 * 16 + 1], 1.5f);
  EXPECT_EQ(m.mElem[4 * 16], 16);
  // The outer loop (12 nodes, closed) on the circle around (0.5, 0.5).
  ASSERT_EQ(get_dyn_array_count(&loop), 13);
  for (int k = 0; k < 13; ++k) {
    const int n = get_dyn_array_int(&loop, k);
    EXPECT_NEAR(std::hypot(m.mNodeUV[2 * n] - 0.5, m.mNodeUV[2 * n + 1] - 0.5), 0.5, 1e-5) << n;
  }
  for (int n = 0; n < m.mNumNode; ++n) EXPECT_LT(std::hypot(m.mNodeUV[2 * n] - 0.5, m.mNodeUV[2 * n + 1] - 0.5), 0.5 + 1e-5);
  // The middle node of the symmetric mesh lands in the middle.
  EXPECT_NEAR(m.mNodeUV[2 * 16], 0.5, 1e-4);
  EXPECT_NEAR(m.mNodeUV[2 * 16 + 1], 0.5, 1e-4);
  clear_dyn_array(&loop);
  free_map_mesh(&m);
}

// A coarse square outer boundary (4 segments) around a fine octagonal hole
// (8 segments): the loop handed on is the outer one, on the unit circle,
// though the hole has more entries.
TEST(MapMeshCheck, OuterLoopIsHandedOnThoughAHoleHasMoreEntries) {
  reset_progress_service();  // no progress window without a display
  MapMesh m;
  init_map_mesh(&m);
  std::vector<float> xyz;
  for (int j = 0; j < 4; ++j) {  // corners 0..3 at 45 + 90 j degrees
    const double a = M_PI / 4 + j * M_PI / 2;
    xyz.insert(xyz.end(), {static_cast<float>(10 * std::sqrt(2.0) * std::cos(a)),
                           static_cast<float>(10 * std::sqrt(2.0) * std::sin(a)), 0.f});
  }
  for (int k = 0; k < 8; ++k)  // hole nodes 4..11 at 45 k degrees
    xyz.insert(xyz.end(), {static_cast<float>(std::cos(k * M_PI / 4)), static_cast<float>(std::sin(k * M_PI / 4)), 0.f});
  auto in = [](int k) { return 4 + k % 8; };
  std::vector<int> el;
  for (int j = 0; j < 4; ++j)
    el.insert(el.end(), {in(2 * j), j, in(2 * j + 1), -1, in(2 * j + 1), j, in(2 * j + 2), -1, in(2 * j + 2), j,
                         (j + 1) % 4, -1});
  m.mNumNode = m.mNumNode_old = 12;
  m.mNode = static_cast<float*>(std::malloc(sizeof(float) * xyz.size()));
  std::memcpy(m.mNode, xyz.data(), sizeof(float) * xyz.size());
  m.mNodeUV = static_cast<float*>(std::calloc(2 * 12, sizeof(float)));
  m.mNumElem = static_cast<int>(el.size() / 4);
  m.mElem = static_cast<int*>(std::malloc(sizeof(int) * el.size()));
  std::memcpy(m.mElem, el.data(), sizeof(int) * el.size());
  DynArray loop{DYN_INT, nullptr, 0, 0, 0};
  ASSERT_EQ(check_map_mesh(&m, &loop), 0);
  ASSERT_EQ(get_dyn_array_count(&loop), 5);
  for (int k = 0; k < 5; ++k) {
    const int n = get_dyn_array_int(&loop, k);
    EXPECT_LT(n, 4);
    EXPECT_NEAR(std::hypot(m.mNodeUV[2 * n] - 0.5, m.mNodeUV[2 * n + 1] - 0.5), 0.5, 1e-5) << n;
  }
  clear_dyn_array(&loop);
  free_map_mesh(&m);
}

TEST(MapMeshCheck, TwoSeparateMeshesCannotBeMapped) {
  MapMesh m;
  grid_mesh(&m, 3, 1, {1});
  DynArray loop{DYN_INT, nullptr, 0, 0, 0};
  EXPECT_EQ(check_map_mesh(&m, &loop), -1);
  EXPECT_EQ(get_dyn_array_count(&loop), 5);
  clear_dyn_array(&loop);
  free_map_mesh(&m);
  // A mesh without elements has no boundary.
  init_map_mesh(&m);
  EXPECT_EQ(check_map_mesh(&m, &loop), -1);
  EXPECT_EQ(get_dyn_array_count(&loop), 0);
}

// The clean-up after a mapping takes the elements and nodes of the run
// away and keeps what was there before, a free node included.
TEST(MapCleanup, RunEntitiesGoAndOlderFreeNodesStay) {
  fresh_model();
  NELEM = MAXEID = 0;
  ELEMCAP = ELEM_SLOTS;
  const float p[3] = {0, 0, 0};
  for (int k = 0; k < 4; ++k) add_node(p);  // node 4 is used by nothing
  const int tri[3] = {1, 2, 3};
  ASSERT_EQ(add_elem(1, 3, tri), 1);
  const int node_mark = NNODE, elem_mark = NELEM;
  const int a = add_node(p), b = add_node(p);
  const int run_tri[3] = {3, a, b};
  add_elem(1, 3, run_tri);
  add_elem(1, 3, tri);
  remove_temporary_elems(elem_mark, node_mark);
  EXPECT_EQ(NELEM, 1);
  EXPECT_EQ(NNODE, 4);
  EXPECT_EQ(ELEMREC[1][2], 1);
}

// The offset test: a copy of a mesh with every node number moved by one
// constant is the same mesh; other numberings and sizes are not.
TEST(MapMeshMatch, CopiesWithOneNodeOffsetMatch) {
  fresh_model();
  NELEM = MAXEID = 0;
  ELEMCAP = ELEM_SLOTS;
  const float p[3] = {0, 0, 0};
  for (int k = 0; k < 12; ++k) add_node(p);
  const int e1[3] = {1, 2, 3}, e2[3] = {1, 3, 4};
  const int c1[3] = {5, 6, 7}, c2[3] = {5, 7, 8};     // moved by 4
  const int r1[3] = {9, 11, 10}, r2[3] = {9, 10, 12};  // renumbered
  for (const int* e : {e1, e2, c1, c2, r1, r2}) add_elem(1, 3, e);
  const int orig_nodes[4] = {1, 2, 3, 4}, copy_nodes[4] = {5, 6, 7, 8}, other_nodes[4] = {9, 10, 11, 12};
  const int orig[2] = {1, 2}, copy[2] = {3, 4}, other[2] = {5, 6};
  int smallest = 0;
  EXPECT_EQ(match_meshes_by_offset(orig_nodes, 4, copy_nodes, 4, orig, 2, copy, 2, smallest), 1);
  EXPECT_EQ(smallest, 5);
  EXPECT_EQ(match_meshes_by_offset(orig_nodes, 4, other_nodes, 4, orig, 2, other, 2, smallest), 0);
  EXPECT_EQ(match_meshes_by_offset(orig_nodes, 4, copy_nodes, 3, orig, 2, copy, 2, smallest), 0);
  EXPECT_EQ(match_meshes_by_offset(orig_nodes, 4, copy_nodes, 4, orig, 2, copy, 1, smallest), 0);
}
