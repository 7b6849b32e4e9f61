// The clean-up of a paved mesh on small hand-built meshes on the plane
// z = 0 with x = u, y = v: the edit and query primitives, the quad and
// triangle diagonal swap and the sharp triangle edge collapse. After
// every edit the element lists must stay consistent: each element once in
// each of its nodes' lists, shared sides in opposite directions (every
// element counter-clockwise here), three or four distinct nodes and no
// removed node referenced.
#include <gtest/gtest.h>

#include <Geom_Plane.hxx>
#include <gp_Ax3.hxx>

#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "geometry/bdy_nodes.h"
#include "geometry/surf_fixture.h"
#include "mesh/paver_services.h"
#include "mesh/pavedclean/node_move_tests.h"
#include "mesh/pavedclean/paved_clean_passes.h"
#include "mesh/quadpaver/paver_entry.h"
#include "mesh/quadpaver/front_links.h"
#include "model/store.h"
#include "mesh_checker.h"

namespace {

// A paved mesh under construction on the plane x = u, y = v (|u|, |v| <= 20).
struct Mesh {
  BdySurfEval eval;
  PaveSurface surf;
  std::vector<NodeSlot> table = std::vector<NodeSlot>(300);
  int count = 0;
  ElemList list;
  double x = 1;

  Mesh() {
    surf_fixture::reset_store();
    surf_fixture::Surf f;
    f.nu = f.nv = 2, f.pu = f.pv = 1;
    f.ku = f.kv = surf_fixture::clamped(2, 1, -20, 20);
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) f.x.push_back(-20 + 40 * i), f.y.push_back(-20 + 40 * j), f.z.push_back(0);
    surf.surface = surf_fixture::store(f);
    EXPECT_TRUE(eval.load(surf.surface, true));
    surf.net = eval.net;
    init_paver_elem_list(&list);
  }
  ~Mesh() {
    free_paver_elem_list(&list);
    for (int i = 0; i < count; ++i) {
      free_elem_refs(table[i].elements);
      delete table[i].node;
    }
  }
  ElemNode* node(float px, float py, int loop = 0) {
    auto* n = new ElemNode;
    n->node = count + 1, n->loop_tag = loop, n->slot = count, n->normal_state = 1;
    n->u = px, n->v = py, n->n[2] = 1, n->E = 1, n->G = 1;
    NODXYZ[n->node][0] = px, NODXYZ[n->node][1] = py, NODXYZ[n->node][2] = 0;
    table[count++].node = n;
    return n;
  }
  ElemRec* elem(ElemNode* a, ElemNode* b, ElemNode* c, ElemNode* d = nullptr) {
    ElemRec* e = creat_paver_elem(d ? 4 : 3, a, b, c, d);
    append_paver_elem(&list, e);
    for (int k = 0; k < e->count; ++k) push_elem_ref(table[e->nodes[k]->slot].elements, create_elem_ref(e));
    return e;
  }
  int elems(int n) const {
    int k = 0;
    for (const ElemRec* e = list.head; e; e = e->next) k += e->count == n;
    return k;
  }
  int nodes() const {
    int k = 0;
    for (int i = 0; i < count; ++i) k += table[i].node != nullptr;
    return k;
  }
  static double area(const ElemRec* e) {
    double a = 0;
    for (int k = 0; k < e->count; ++k) {
      const float* p = NODXYZ[e->nodes[k]->node];
      const float* q = NODXYZ[e->nodes[(k + 1) % e->count]->node];
      a += 0.5 * (double(p[0]) * q[1] - double(q[0]) * p[1]);
    }
    return a;
  }
  double total_area() const {
    double a = 0;
    for (const ElemRec* e = list.head; e; e = e->next) a += area(e);
    return a;
  }
  // The conventions every clean-up edit keeps.
  void check() const {
    std::set<const ElemRec*> in_list;
    std::set<std::pair<const ElemNode*, const ElemNode*>> sides;
    const ElemRec* prev = nullptr;
    for (const ElemRec* e = list.head; e; prev = e, e = e->next) {
      ASSERT_EQ(e->prev, prev);
      in_list.insert(e);
      ASSERT_TRUE(e->count == 3 || e->count == 4) << e->count;
      if (e->count == 3) {
        EXPECT_EQ(e->nodes[3], nullptr);
      }
      for (int k = 0; k < e->count; ++k) {
        const ElemNode* n = e->nodes[k];
        ASSERT_NE(n, nullptr);
        ASSERT_EQ(table[n->slot].node, n) << "element references a removed node";
        for (int j = k + 1; j < e->count; ++j) EXPECT_NE(n, e->nodes[j]) << "repeated node";
        int refs = 0;
        for (const ElemRef* r = table[n->slot].elements; r; r = r->next) refs += r->elem == e;
        EXPECT_EQ(refs, 1) << "element not once in node " << n->node << "'s list";
        // A directed side used twice means two elements disagree in sense.
        EXPECT_TRUE(sides.insert({n, e->nodes[(k + 1) % e->count]}).second);
      }
      EXPECT_GT(area(e), 0) << "clockwise element";
    }
    EXPECT_EQ(list.tail, prev);
    for (int i = 0; i < count; ++i) {
      if (!table[i].node) { EXPECT_EQ(table[i].elements, nullptr); }
      for (const ElemRef* r = table[i].elements; r; r = r->next) {
        ASSERT_TRUE(in_list.count(r->elem)) << "reference to a freed element";
        EXPECT_GE(elem_node_position(r->elem, table[i].node), 0);
      }
    }
  }
};

const float* xyz(const ElemNode* n) { return NODXYZ[n->node]; }

TEST(PavedMeshEdit, MergeDeletesOrShrinksTheElementsHoldingBothNodes) {
  Mesh m;
  // Two quads and a triangle around a strip: a b c / d e f, triangle c f g.
  ElemNode *a = m.node(0, 0), *b = m.node(1, 0), *c = m.node(2, 0);
  ElemNode *d = m.node(0, 1), *e = m.node(1, 1), *f = m.node(2, 1), *g = m.node(3, 0.5f);
  m.elem(a, b, e, d);
  m.elem(b, c, f, e);
  m.elem(c, g, f);
  int err = 0;
  // Neighbours b, e: both quads become triangles; keep stays where it is.
  merge_paver_nodes(&m.surf, m.table.data(), &m.list, b, e, 0, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(m.elems(3), 3);
  EXPECT_EQ(m.elems(4), 0);
  EXPECT_FLOAT_EQ(xyz(b)[1], 0);
  m.check();
  // c and f share the triangle c g f and the triangle b c f: both go.
  merge_paver_nodes(&m.surf, m.table.data(), &m.list, c, f, 1, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(m.elems(3), 1);
  EXPECT_FLOAT_EQ(xyz(c)[1], 0.5f);  // relocated to the midpoint on the plane
  EXPECT_FLOAT_EQ(c->v, 0.5f);
  m.check();
  // Removed nodes and a node merged with itself are refused.
  merge_paver_nodes(&m.surf, m.table.data(), &m.list, c, c, 0, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(m.table[5].node, nullptr);
}

TEST(PavedMeshEdit, MergeOfOppositeQuadCornersDeletesTheQuad) {
  Mesh m;
  ElemNode *a = m.node(0, 0), *b = m.node(1, 0), *c = m.node(1, 1), *d = m.node(0, 1);
  m.elem(a, b, c, d);
  int err = 0;
  merge_paver_nodes(&m.surf, m.table.data(), &m.list, a, c, 0, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(m.list.head, nullptr);
  m.check();
}

// Node c at the centre of n elements of a regular polygon of radius 1.
struct Wheel : Mesh {
  ElemNode* c;
  std::vector<ElemNode*> rim;
  explicit Wheel(int n, int loop = 0) {
    c = node(0, 0, loop);
    for (int k = 0; k < n; ++k)
      rim.push_back(node(float(std::cos(2 * M_PI * k / n)), float(std::sin(2 * M_PI * k / n))));
    for (int k = 0; k < n; ++k) elem(c, rim[k], rim[(k + 1) % n]);
  }
};

TEST(PavedMeshEdit, FanOfAClosedWheelListsEveryElementOnce) {
  Wheel w(6);
  int n = 6, err = 0;
  NodeFan fan;
  ElemRec* first = w.table[w.c->slot].elements->elem;
  build_node_fan(w.table.data(), w.count, first, w.c, n, fan.entry, err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(n, 6);
  std::set<const ElemRec*> seen;
  for (int k = 0; k < n; ++k) {
    seen.insert(fan.entry[k].element);
    if (k > 0) { EXPECT_EQ(fan.entry[k].entry, fan.entry[k - 1].exit); }
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(fan.entry[5].exit, fan.entry[0].entry);
}

TEST(PavedMeshEdit, FanRefusesBoundaryNodesOpenFansAndMoreThanItsCapacity) {
  NodeFan fan;
  int err = 0;
  {
    Wheel w(101);
    int n = 101;
    build_node_fan(w.table.data(), w.count, w.list.head, w.c, n, fan.entry, err);
    EXPECT_EQ(err, 1);
  }
  {
    Wheel w(5, 1);
    int n = 5;
    build_node_fan(w.table.data(), w.count, w.list.head, w.c, n, fan.entry, err);
    EXPECT_EQ(err, 1);
  }
  {
    Wheel w(5);
    ElemRec* gone = w.list.tail;
    discard_paver_elem(w.table.data(), &w.list, &gone);
    EXPECT_EQ(gone, nullptr);
    w.check();
    int n = 4;
    // Walking from the middle of the open fan reaches its end and stops.
    build_node_fan(w.table.data(), w.count, w.list.head->next, w.c, n, fan.entry, err);
    EXPECT_EQ(err, 1);
  }
}

TEST(PavedMeshEdit, SmoothingTargetGathersAtMostOneHundredCandidates) {
  Wheel w(120);
  // Chord direction at 120 degrees: the rim nodes across it lie at 30 and
  // 210 degrees. The candidates come newest element first (rim 119, 118,
  // ...); rim 10 (30 degrees) is beyond the first hundred and not looked at.
  const float a[3] = {float(std::cos(2 * M_PI / 3)), float(std::sin(2 * M_PI / 3)), 0}, b[3] = {0, 0, 0};
  ElemNode* t = nullptr;
  find_smoothing_target(w.table.data(), w.count, nullptr, nullptr, w.c, w.rim[0], w.rim[1], a, b, t);
  EXPECT_EQ(t, w.rim[70]);
  // One candidate left: it is the target, whatever a and b say.
  Wheel one(3);
  find_smoothing_target(one.table.data(), one.count, one.list.head, one.list.head->next, one.c, one.rim[0],
                        one.rim[1], a, a, t);
  EXPECT_EQ(t, one.rim[2]);
}

TEST(PavedMeshEdit, RingNormalUsesAllSpokesButTheLast) {
  Mesh m;
  ElemNode* c = m.node(0, 0);
  // The last ring node lies below the plane on the wrong side: ignored.
  ElemNode* ring[5] = {m.node(1, 0), m.node(0, 1), m.node(-1, 0), m.node(0, -1), m.node(0.5f, -0.5f)};
  NODXYZ[ring[4]->node][2] = -5;
  float normal[3];
  int flag = 0;
  get_ring_normal(c, ring, 5, normal, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_NEAR(normal[2], 1, 1e-6);
  int ok = 0;
  const float p[3] = {0, 0, 0}, q1[3] = {1, 0, 0}, q2[3] = {0, 1, 0}, q3[3] = {-1, 0.1f, 0};
  // q1 is the corner's previous node, q2 its next one, counter-clockwise.
  check_moved_corner(p, q2, q1, normal, ok);
  EXPECT_EQ(ok, 1);
  check_moved_corner(p, q3, q1, normal, ok);  // 174 degrees: too flat
  EXPECT_EQ(ok, 0);
  check_moved_corner(p, q1, q2, normal, ok);  // reflex
  EXPECT_EQ(ok, 0);
}

// One clean-up case: a mesh, the pass, the element and node counts after.
struct Case {
  const char* name;
  void (*build)(Mesh&);
  void (*pass)(PaveSurface*, NodeSlot*, int, double, ElemList*, int&);
  int tris, quads, nodes;
  bool keeps_area;
  double x = 1;
};

void reflex_quad_beside_triangle(Mesh& m) {
  ElemNode *a = m.node(0.8f, 1.4f), *b = m.node(2, 0), *c = m.node(2, 2), *d = m.node(0, 2), *e = m.node(0, 0);
  m.elem(a, b, c, d);
  m.elem(b, a, e);
}
void square_beside_triangle(Mesh& m) {
  ElemNode *a = m.node(0, 0), *b = m.node(1, 0), *c = m.node(1, 1), *d = m.node(0, 1), *e = m.node(0.5f, -0.5f);
  m.elem(a, b, c, d);
  m.elem(b, a, e);
}
void flat_quad_between_two_triangles(Mesh& m) {
  ElemNode *k0 = m.node(0, -0.1f), *k1 = m.node(1, 0), *k2 = m.node(0, 1), *k3 = m.node(-1, 0);
  ElemNode *a1 = m.node(1, 1), *a2 = m.node(-1, 1);
  m.elem(k0, k1, k2, k3);
  m.elem(k2, k1, a1);
  m.elem(k3, k2, a2);
}
// An isosceles triangle of interior nodes with a 20-degree apex and the
// given base, a quad across the base (short enough to leave no sliver
// when the base collapses onto one of its ends).
void sliver(Mesh& m, float base, int loop) {
  const double r = base / 2 / std::sin(10 * M_PI / 180);
  const float cx = float(r * std::cos(10 * M_PI / 180)), cy = base / 2;
  ElemNode* apex = m.node(0, 0);
  ElemNode *p1 = m.node(cx, -cy, loop), *p2 = m.node(cx, cy);
  ElemNode *q1 = m.node(cx + 0.6f, -cy), *q2 = m.node(cx + 0.6f, cy);
  m.elem(apex, p1, p2);
  m.elem(p1, q1, q2, p2);
}
void sliver_07(Mesh& m) { sliver(m, 0.7f, 0); }
void sliver_08(Mesh& m) { sliver(m, 0.8f, 0); }
void sliver_on_boundary(Mesh& m) { sliver(m, 0.7f, 1); }
// A 44-degree corner: its opposite side must be at most 0.4x.
void corner_44(Mesh& m, float base) {
  const double r = base / 2 / std::sin(22 * M_PI / 180);
  const float cx = float(r * std::cos(22 * M_PI / 180)), cy = base / 2;
  ElemNode *apex = m.node(0, 0), *p1 = m.node(cx, -cy), *p2 = m.node(cx, cy);
  m.elem(apex, p1, p2);
}
void corner_44_short(Mesh& m) { corner_44(m, 0.39f); }
void corner_44_long(Mesh& m) { corner_44(m, 0.45f); }

// Node N at the origin with a ring of boundary nodes at radius 1 (k of
// them evenly spaced from angle 0) and the given elements, each listed by
// ring indices after N (negative: none).
std::vector<ElemNode*> ring_of(Mesh& m, int k) {
  std::vector<ElemNode*> r;
  m.node(0, 0);
  for (int i = 0; i < k; ++i)
    r.push_back(m.node(float(std::cos(2 * M_PI * i / k)), float(std::sin(2 * M_PI * i / k)), 1));
  return r;
}
ElemNode* centre(Mesh& m) { return m.table[0].node; }
// Elements of the given node counts around the centre, in turn, each
// sharing its first spoke with the previous one's last.
void fan_of(Mesh& m, int k, std::initializer_list<int> counts) {
  auto r = ring_of(m, k);
  int i = 0;
  for (int c : counts) {
    if (c == 3) m.elem(centre(m), r[i % k], r[(i + 1) % k]);
    else m.elem(centre(m), r[i % k], r[(i + 1) % k], r[(i + 2) % k]);
    i += c - 2;
  }
}
void convex_pentagon(Mesh& m) { fan_of(m, 5, {3, 4, 4}); }
void triangle_pair(Mesh& m) { fan_of(m, 6, {3, 3, 4, 4}); }
void tqtq_hexagon(Mesh& m) { fan_of(m, 6, {3, 4, 3, 4}); }
void tqtqq_octagon(Mesh& m) { fan_of(m, 8, {3, 4, 3, 4, 4}); }
void four_triangles(Mesh& m) { fan_of(m, 4, {3, 3, 3, 3}); }
// A triangle pair whose shared spoke ends at G = ring node 1, pulled in
// so that the quad would have a 174-degree corner there; G also has a
// triangle outside (towards Z).
void flat_pair_at(Mesh& m, int loop) {
  auto r = ring_of(m, 6);
  ElemNode* G = r[1];
  G->loop_tag = loop;
  NODXYZ[G->node][0] = G->u = 0.27f, NODXYZ[G->node][1] = G->v = 0.47f;
  ElemNode* Z = m.node(0.9f, 0.9f, 1);
  m.elem(centre(m), r[0], G);
  m.elem(centre(m), G, r[2]);
  m.elem(centre(m), r[2], r[3], r[4]);
  m.elem(centre(m), r[4], r[5], r[0]);
  m.elem(G, r[0], Z);
}
void flat_pair_boundary(Mesh& m) { flat_pair_at(m, 1); }

// Three quads at an interior node N with a 140-degree angle between
// spokes s1 (0 degrees) and s2 (140 degrees), s3 at 250 degrees; the far
// corners at 1.3 on the bisectors, so that O (the far corner of the
// widest quad) lies 2.3 from s3. Every outer node is on the boundary.
void valence3_140(Mesh& m) {
  auto at = [&](double deg, double r) {
    return m.node(float(r * std::cos(deg * M_PI / 180)), float(r * std::sin(deg * M_PI / 180)), 1);
  };
  ElemNode* N = m.node(0, 0);
  ElemNode *s1 = at(0, 1), *s2 = at(140, 1), *s3 = at(250, 1);
  ElemNode *O = at(70, 1.3), *On = at(195, 1.3), *Op = at(305, 1.3);
  m.elem(N, s1, O, s2);
  m.elem(N, s2, On, s3);
  m.elem(N, s3, Op, s1);
}
// A unit square with triangles across its bottom and top sides and quads
// across its left and right sides.
void opposite_triangles(Mesh& m) {
  ElemNode *a = m.node(0, 0), *b = m.node(1, 0), *c = m.node(1, 1), *d = m.node(0, 1);
  ElemNode *t1 = m.node(0.5f, -0.5f), *t2 = m.node(0.5f, 1.5f);
  m.elem(a, b, c, d);
  m.elem(b, a, t1);
  m.elem(d, c, t2);
  m.elem(b, m.node(2, 0), m.node(2, 1), c);
  m.elem(m.node(-1, 0), a, d, m.node(-1, 1));
}
void opposite_triangles_folded(Mesh& m) {
  opposite_triangles(m);
  ElemNode* t2 = m.table[5].node;  // its normal turned 80 degrees away
  t2->n[1] = float(std::sin(80 * M_PI / 180)), t2->n[2] = float(std::cos(80 * M_PI / 180));
}
void opposite_triangles_open(Mesh& m) {
  ElemNode *a = m.node(0, 0), *b = m.node(1, 0), *c = m.node(1, 1), *d = m.node(0, 1);
  m.elem(a, b, c, d);
  m.elem(b, a, m.node(0.5f, -0.5f));
  m.elem(d, c, m.node(0.5f, 1.5f));
}

class CleanPass : public ::testing::TestWithParam<Case> {};

TEST_P(CleanPass, GivesTheExpectedElementsAndKeepsTheLists) {
  const Case& c = GetParam();
  Mesh m;
  m.x = c.x;
  c.build(m);
  m.check();
  const double before = m.total_area();
  int err = 7;
  c.pass(&m.surf, m.table.data(), m.count, m.x, &m.list, err);
  EXPECT_EQ(err, 0);
  m.check();
  EXPECT_EQ(m.elems(3), c.tris);
  EXPECT_EQ(m.elems(4), c.quads);
  EXPECT_EQ(m.nodes(), c.nodes);
  if (c.keeps_area) { EXPECT_NEAR(m.total_area(), before, 1e-5); }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CleanPass,
    ::testing::Values(
        Case{"ReflexQuadBesideTriangle", reflex_quad_beside_triangle, repair_quads_beside_triangles, 1, 1, 5, true},
        Case{"SquareBesideTriangleStays", square_beside_triangle, repair_quads_beside_triangles, 1, 1, 5, true},
        Case{"FlatQuadBetweenTwoTriangles", flat_quad_between_two_triangles, repair_quads_beside_triangles, 0, 2, 6,
             true},
        Case{"Sliver20DegBase07Collapses", sliver_07, collapse_sharp_triangle_edges, 1, 0, 4, false},
        Case{"Sliver20DegBase08Stays", sliver_08, collapse_sharp_triangle_edges, 1, 1, 5, true},
        Case{"SliverOnBoundaryCollapses", sliver_on_boundary, collapse_sharp_triangle_edges, 1, 0, 4, false},
        Case{"Corner44Short", corner_44_short, collapse_sharp_triangle_edges, 0, 0, 2, false},
        Case{"Corner44Long", corner_44_long, collapse_sharp_triangle_edges, 1, 0, 3, true},
        Case{"ConvexPentagon", convex_pentagon, remove_triangles_at_interior_nodes, 1, 1, 5, true},
        Case{"TrianglePairBecomesQuad", triangle_pair, remove_triangles_at_interior_nodes, 0, 3, 7, true},
        Case{"TqtqHexagon", tqtq_hexagon, remove_triangles_at_interior_nodes, 0, 2, 6, true},
        Case{"TqtqqOctagonRotated", tqtqq_octagon, remove_triangles_at_interior_nodes, 0, 4, 9, true},
        Case{"FourTrianglesStay", four_triangles, remove_triangles_at_interior_nodes, 4, 0, 5, true},
        Case{"PairNeverMovesBoundaryNode", flat_pair_boundary, remove_triangles_at_interior_nodes, 3, 2, 8,
             true},
        // O lies 1.5x from s3 (f 1.55 at 140 degrees): N goes.
        Case{"Valence3At140Deg15x", valence3_140, remove_valence3_quad_nodes, 0, 2, 6, true, 2.3 / 1.5},
        // 2x: N moves a third of the way towards s3 instead.
        Case{"Valence3At140Deg2xMoves", valence3_140, remove_valence3_quad_nodes, 0, 3, 7, true, 2.3 / 2},
        // O has one element only: not a pair of three-quad nodes.
        Case{"Valence3PairNeedsThreeQuadFarCorner", valence3_140, remove_valence3_node_pairs, 0, 3, 7, true,
             2.3 / 1.5},
        Case{"OppositeTriangles", opposite_triangles, merge_quads_between_triangles, 0, 4, 10, true},
        Case{"OppositeTrianglesFolded", opposite_triangles_folded, merge_quads_between_triangles, 2, 3, 10, true},
        Case{"OppositeTrianglesOpenSides", opposite_triangles_open, merge_quads_between_triangles, 2, 1, 6, true}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(PavedClean, TqtqHexagonSplitsAlongTheFirstDiagonal) {
  Mesh m;
  tqtq_hexagon(m);
  int err = 0;
  remove_triangles_at_interior_nodes(&m.surf, m.table.data(), m.count, m.x, &m.list, err);
  ASSERT_EQ(err, 0);
  // Both quads hold ring nodes 0 and 3 (model nodes 2 and 5).
  for (const ElemRec* e = m.list.head; e; e = e->next) {
    std::set<int> ids;
    for (int k = 0; k < e->count; ++k) ids.insert(e->nodes[k]->node);
    EXPECT_TRUE(ids.count(2) && ids.count(5));
  }
}

TEST(PavedClean, TrianglePairMovesAnInteriorNodeBeforeTheMerge) {
  Mesh m;
  flat_pair_at(m, 0);
  ElemNode* G = m.table[2].node;
  ElemRec* t1 = m.list.head;
  ElemRec* t2 = t1->next;
  int err = 0;
  merge_triangle_pair(&m.surf, m.table.data(), m.count, m.x, &m.list, t1, t2, centre(m), G, err);
  ASSERT_EQ(err, 0);
  m.check();
  // One third of the way towards Z, then the quad N r0 G r2.
  EXPECT_NEAR(xyz(G)[0], 0.27f + (0.9f - 0.27f) / 3, 1e-3);
  EXPECT_NEAR(xyz(G)[1], 0.47f + (0.9f - 0.47f) / 3, 1e-3);
  EXPECT_EQ(t1->count, 4);
  EXPECT_EQ(m.elems(3), 1);
}

TEST(PavedClean, TrianglePairWithAShortSpokeCollapsesIt) {
  Mesh m;
  triangle_pair(m);
  ElemNode* G = m.table[2].node;  // ring node 1, on the boundary
  NODXYZ[G->node][0] = 0.1f, NODXYZ[G->node][1] = 0.05f;
  int err = 0;
  remove_triangles_at_interior_nodes(&m.surf, m.table.data(), m.count, m.x, &m.list, err);
  ASSERT_EQ(err, 0);
  m.check();
  // The interior centre went into the boundary node, which stayed.
  EXPECT_EQ(m.table[0].node, nullptr);
  EXPECT_FLOAT_EQ(xyz(G)[0], 0.1f);
  EXPECT_EQ(m.elems(3), 0);
  EXPECT_EQ(m.elems(4), 2);
}

TEST(PavedClean, Valence3NodeMovesAThirdOfTheWayToS3) {
  Mesh m;
  m.x = 2.3 / 2;
  valence3_140(m);
  int err = 0;
  remove_valence3_quad_nodes(&m.surf, m.table.data(), m.count, m.x, &m.list, err);
  ASSERT_EQ(err, 0);
  const float* s3 = xyz(m.table[3].node);
  EXPECT_NEAR(xyz(m.table[0].node)[0], s3[0] * 0.3333f, 1e-4);
  EXPECT_NEAR(xyz(m.table[0].node)[1], s3[1] * 0.3333f, 1e-4);
}

TEST(PavedClean, SwapUsesTheDiagonalFromTheReflexCorner) {
  Mesh m;
  reflex_quad_beside_triangle(m);
  int err = 0;
  repair_quads_beside_triangles(&m.surf, m.table.data(), m.count, m.x, &m.list, err);
  ASSERT_EQ(err, 0);
  // The reflex node a (model node 1) now joins c (3): quad a e b c and
  // triangle a c d.
  const ElemRec* q = m.list.head->count == 4 ? m.list.head : m.list.tail;
  std::multiset<int> ids;
  for (int k = 0; k < 4; ++k) ids.insert(q->nodes[k]->node);
  EXPECT_EQ(ids, (std::multiset<int>{1, 2, 3, 5}));
  int nodes[4];
  for (int k = 0; k < 4; ++k) nodes[k] = q->nodes[k]->node;
  float angle = 0;
  get_worst_quad_angle(nodes, angle);
  EXPECT_LT(angle, 150);
}

TEST(PavedClean, SliverCollapseKeepsTheBoundaryNodeAndMergesAtTheMidpoint) {
  for (int loop : {0, 1}) {
    Mesh m;
    sliver(m, 0.7f, loop);
    const float p1[3] = {xyz(m.table[1].node)[0], xyz(m.table[1].node)[1], 0};
    int err = 0;
    collapse_sharp_triangle_edges(&m.surf, m.table.data(), m.count, m.x, &m.list, err);
    ASSERT_EQ(err, 0);
    ASSERT_NE(m.table[1].node, nullptr);
    EXPECT_EQ(m.table[2].node, nullptr);
    // Boundary end: stays; two interior ends: their midpoint on the plane.
    EXPECT_NEAR(xyz(m.table[1].node)[1], loop ? p1[1] : 0, 1e-5);
    EXPECT_NEAR(xyz(m.table[1].node)[0], p1[0], 1e-5);
  }
}

TEST(PavedClean, ZeroLengthTriangleSideCollapsesWhateverItsAngles) {
  Mesh m;
  ElemNode *a = m.node(0, 0), *b = m.node(1, 0), *c = m.node(1, 0);
  m.elem(a, b, c);
  ElemNode *corner, *keep, *gone;
  int mode = 0;
  choose_triangle_edge_collapse(m.list.head, 1, corner, keep, gone, mode);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(corner, a);
  EXPECT_EQ(keep, b);
  EXPECT_EQ(gone, c);
}

TEST(PavedMoveTests, ConvexQuadsAndTriangleSides) {
  const float p0[3] = {0, 0, 0}, p1[3] = {1, 0, 0}, p2[3] = {1, 1, 0}, p3[3] = {0, 1, 0};
  const float mid[3] = {0.5f, 0.5f, 0};
  EXPECT_EQ(is_quad_convex(p0, p1, p2, p3), 1);
  EXPECT_EQ(is_quad_convex(p0, p1, mid, p3), 0);  // corner at the centre: no turn there
  EXPECT_EQ(is_quad_convex(p0, p1, p0, p3), 0);   // a diagonal too short
  const float dart[3] = {0.2f, 0.2f, 0};
  EXPECT_EQ(is_quad_convex(p0, p1, dart, p3), 0);  // reflex corner
  EXPECT_EQ(is_quad_convex(p0, p2, p1, p3), 0);    // crossed: the diagonals are parallel
  Mesh m;
  ElemNode *a = m.node(0, 0), *b = m.node(1, 0), *lone = m.node(5, 5);
  const float up[3] = {0.5f, 0.5f, 0}, on[3] = {0.5f, 0, 0}, down[3] = {0.5f, -0.5f, 0};
  EXPECT_EQ(check_tria_orientation(a, b, up, 0.5, 0.5), 1);
  EXPECT_EQ(check_tria_orientation(a, b, down, 0.5, -0.5), 0);
  // On the side's line: the space test fails though the parameters pass.
  EXPECT_EQ(check_tria_orientation(a, b, on, 0.5, 0), 0);
  // Without normals only the parameter test decides.
  a->normal_state = b->normal_state = 0;
  EXPECT_EQ(check_tria_orientation(a, b, on, 0.5, 0), 1);
  EXPECT_EQ(check_tria_orientation(a, b, up, 0.5, -0.5), 0);
  EXPECT_EQ(can_move_paver_node(m.table.data(), lone, up, 0.5, 0.5), 0);  // no element
  ElemNode* c = m.node(1, 1);
  ElemNode* d = m.node(0, 1);
  m.elem(a, b, c, d);
  m.elem(b, m.node(2, 0), c);
  EXPECT_EQ(can_move_paver_node(m.table.data(), c, p2, 1, 1), 1);
  const float far[3] = {-1, -1, 0}, past[3] = {0.5f, 2, 0};
  EXPECT_EQ(can_move_paver_node(m.table.data(), c, far, -1, -1), 0);   // the quad folds
  EXPECT_EQ(can_move_paver_node(m.table.data(), b, past, 0.5, 2), 0);  // both turn over
}

TEST(PavedSmoothing, QualityOfSquaresAndEquilateralTriangles) {
  const float p0[3] = {0, 0, 0}, p1[3] = {1, 0, 0}, p2[3] = {1, 1, 0}, p3[3] = {0, 1, 0};
  EXPECT_NEAR(get_quad_quality(p0, p1, p2, p3), 0.866, 1e-3);
  const float dart[3] = {0.2f, 0.2f, 0};
  EXPECT_EQ(get_quad_quality(p0, p1, dart, p3), -1);
  EXPECT_EQ(get_quad_quality(p0, p0, p0, p0), 0);
  Mesh m;
  ElemRec* t = m.elem(m.node(0, 0), m.node(1, 0), m.node(0.5f, float(std::sqrt(3) / 2)));
  EXPECT_NEAR(get_tria_quality(t), 1.0, 1e-5);
}

TEST(PavedSmoothing, MoveRuleWeighsLargeGainsAgainstLargeLosses) {
  struct Case {
    std::vector<float> before, after;
    int accepted;
  } cases[] = {
      {{0.5f, 0.5f, 0.9f}, {0.8f, 0.8f, 0.4f}, 1},  // two large gains, one large loss, mean +0.033
      {{0.5f, 0.9f, 0.9f}, {0.8f, 0.4f, 0.4f}, 0},  // one large gain, two large losses
      {{0.9f, 0.9f}, {0.8f, 0.85f}, 0},             // nothing gains
      {{0.9f, 0.9f, 0.9f}, {0.9f, 0.45f, 0.45f}, 0}, // no large gain against two large losses
      {{0.5f}, {0.5f}, 1},                          // no change counts as a gain
      {{}, {}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(quality_changes_acceptable(int(c.before.size()), c.before.data(), c.after.data()), c.accepted)
        << c.before.size();
}

// A 3 x 3 grid of unit quads from (0, 0); the outer twelve nodes on the
// boundary loop.
std::vector<ElemNode*> quad_grid(Mesh& m) {
  std::vector<ElemNode*> g;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) g.push_back(m.node(float(i), float(j), i % 3 == 0 || j % 3 == 0 ? 1 : 0));
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) m.elem(g[j * 4 + i], g[j * 4 + i + 1], g[j * 4 + i + 5], g[j * 4 + i + 4]);
  return g;
}
void move_node(ElemNode* n, float x, float y) {
  NODXYZ[n->node][0] = n->u = x;
  NODXYZ[n->node][1] = n->v = y;
}
double least_quality(const Mesh& m) {
  double q = 2;
  for (const ElemRec* e = m.list.head; e; e = e->next)
    q = std::min<double>(q, e->count == 3 ? get_tria_quality(e) : get_quad_elem_quality(e));
  return q;
}

TEST(PavedSmoothing, DisplacedNodeReturnsToTheCentroidOfItsRing) {
  Mesh m;
  auto g = quad_grid(m);
  move_node(g[5], 1.35f, 1.3f);
  const double before = least_quality(m);
  int err = 1;
  smooth_paved_mesh_nodes(&m.surf, m.table.data(), m.count, err);
  ASSERT_EQ(err, 0);
  m.check();
  EXPECT_NEAR(xyz(g[5])[0], 1, 1e-3);
  EXPECT_NEAR(xyz(g[5])[1], 1, 1e-3);
  EXPECT_GT(least_quality(m), before);
  for (int k : {0, 3, 12, 15, 1, 7}) {
    EXPECT_FLOAT_EQ(xyz(g[k])[0], float(k % 4));
    EXPECT_FLOAT_EQ(xyz(g[k])[1], float(k / 4));
  }
}

TEST(PavedSmoothing, RestingAndRefusedNodesStay) {
  {  // A regular grid: every target is the node itself.
    Mesh m;
    auto g = quad_grid(m);
    int err = 1;
    smooth_paved_mesh_nodes(&m.surf, m.table.data(), m.count, err);
    EXPECT_EQ(err, 0);
    for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(xyz(g[k])[0], float(k % 4));
  }
  {  // Six equilateral triangles rate 1.0: the hub sleeps at once.
    Mesh m;
    fan_of(m, 6, {3, 3, 3, 3, 3, 3});
    int err = 1;
    smooth_paved_mesh_nodes(&m.surf, m.table.data(), m.count, err);
    EXPECT_EQ(err, 0);
    EXPECT_FLOAT_EQ(xyz(centre(m))[0], 0);
    EXPECT_FLOAT_EQ(xyz(centre(m))[1], 0);
  }
  {  // An L-shaped ring: its centroid lies outside the L, where triangles
     // would turn over; the hub stays.
    Mesh m;
    ElemNode* N = m.node(0, 0);
    const float L[6][2] = {{-0.5f, -0.5f}, {5, -0.5f}, {5, 0.5f}, {0.5f, 0.5f}, {0.5f, 5}, {-0.5f, 5}};
    ElemNode* r[6];
    for (int i = 0; i < 6; ++i) r[i] = m.node(L[i][0], L[i][1], 1);
    for (int i = 0; i < 6; ++i) m.elem(N, r[i], r[(i + 1) % 6]);
    int err = 1;
    smooth_paved_mesh_nodes(&m.surf, m.table.data(), m.count, err);
    EXPECT_EQ(err, 0);
    EXPECT_FLOAT_EQ(xyz(N)[0], 0);
    EXPECT_FLOAT_EQ(xyz(N)[1], 0);
    m.check();
  }
  {  // No interior node at all.
    Mesh m;
    convex_pentagon(m);
    centre(m)->loop_tag = 1;
    int err = 1;
    smooth_paved_mesh_nodes(&m.surf, m.table.data(), m.count, err);
    EXPECT_EQ(err, 0);
    EXPECT_FLOAT_EQ(xyz(centre(m))[0], 0);
  }
}

TEST(PavedSmoothing, NodeBeyondTheRingCapacityIsLeftAlone) {
  // An off-centre hub of k thin triangles: with 300 it moves towards the
  // centre; with 302 its ring would not fit and it stays where it is.
  for (int k : {300, 302}) {
    Mesh m;
    m.table.resize(size_t(k) + 10);
    ElemNode* N = m.node(0.3f, 0.1f);
    std::vector<ElemNode*> r;
    for (int i = 0; i < k; ++i)
      r.push_back(m.node(float(std::cos(2 * M_PI * i / k)), float(std::sin(2 * M_PI * i / k)), 1));
    for (int i = 0; i < k; ++i) m.elem(N, r[size_t(i)], r[size_t((i + 1) % k)]);
    int err = 1;
    smooth_paved_mesh_nodes(&m.surf, m.table.data(), m.count, err);
    EXPECT_EQ(err, 0);
    if (k == 300) {
      EXPECT_LT(std::hypot(xyz(N)[0], xyz(N)[1]), 0.05) << k;
    } else {
      EXPECT_FLOAT_EQ(xyz(N)[0], 0.3f) << k;
    }
  }
}

// A 20-degree sliver (base 0.7) between two interior nodes, with a quad
// across its base and a quad and a triangle along each long side.
void embedded_sliver(Mesh& m) {
  const double r = 0.35 / std::sin(10 * M_PI / 180);
  const float cx = float(r * std::cos(10 * M_PI / 180)), cy = 0.35f;
  ElemNode* A = m.node(0, 0, 1);
  ElemNode *p1 = m.node(cx, -cy), *p2 = m.node(cx, cy);
  ElemNode *q1 = m.node(cx + 0.6f, -cy, 1), *q2 = m.node(cx + 0.6f, cy, 1);
  ElemNode *C1 = m.node(cx, -1.2f, 1), *B1 = m.node(cx + 0.6f, -1.2f, 1);
  ElemNode *C2 = m.node(cx, 1.2f, 1), *B2 = m.node(cx + 0.6f, 1.2f, 1);
  m.elem(A, p1, p2);
  m.elem(p1, q1, q2, p2);
  m.elem(p1, C1, B1, q1);
  m.elem(A, C1, p1);
  m.elem(p2, q2, B2, C2);
  m.elem(A, p2, C2);
}
// Moves the nodes of slots from.. by (dx, dy).
void shift(Mesh& m, int from, float dx, float dy) {
  for (int i = from; i < m.count; ++i) move_node(m.table[i].node, xyz(m.table[i].node)[0] + dx, xyz(m.table[i].node)[1] + dy);
}
int reflex_quads(const Mesh& m) {
  int k = 0;
  for (const ElemRec* e = m.list.head; e; e = e->next)
    k += e->count == 4 && !is_quad_convex(xyz(e->nodes[0]), xyz(e->nodes[1]), xyz(e->nodes[2]), xyz(e->nodes[3]));
  return k;
}
mesh_check::Report judge(const Mesh& m, const std::vector<std::pair<int, int>>& segments) {
  std::vector<mesh_check::Elem> elems;
  std::set<int> used;
  for (const ElemRec* e = m.list.head; e; e = e->next) {
    mesh_check::Elem c;
    c.count = e->count;
    for (int k = 0; k < e->count; ++k) used.insert(c.n[size_t(k)] = e->nodes[k]->node);
    elems.push_back(c);
  }
  const Handle(Geom_Surface) plane = new Geom_Plane(gp_Ax3());
  return mesh_check::check(
      elems, segments, used, [](int n) { return std::array<double, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; },
      plane);
}

TEST(PavedCleanSchedule, SliverValence3NodeAndReflexQuadComeOutCleaner) {
  Mesh m;
  m.x = 2.3 / 1.5;
  embedded_sliver(m);
  int from = m.count;
  valence3_140(m);
  const int valence3_slot = from;
  shift(m, from, -8, 0);
  from = m.count;
  reflex_quad_beside_triangle(m);
  for (int i = from; i < m.count; ++i) m.table[i].node->loop_tag = 1;  // all on the outline
  shift(m, from, 6, 0);
  m.check();
  // The boundary: the sides used by one element, and where its nodes stand.
  std::set<std::pair<int, int>> sides;
  for (const ElemRec* e = m.list.head; e; e = e->next)
    for (int k = 0; k < e->count; ++k) sides.insert({e->nodes[k]->node, e->nodes[(k + 1) % e->count]->node});
  std::vector<std::pair<int, int>> segments;
  for (auto [a, b] : sides)
    if (!sides.count({b, a})) segments.push_back({a, b});
  std::map<int, std::array<float, 3>> boundary;
  for (int i = 0; i < m.count; ++i)
    if (m.table[i].node->loop_tag >= 1) {
      const float* p = xyz(m.table[i].node);
      boundary[m.table[i].node->node] = {p[0], p[1], p[2]};
    }
  const mesh_check::Report before = judge(m, segments);
  ASSERT_TRUE(before.conforming()) << before.text();
  ASSERT_EQ(reflex_quads(m), 1);

  int err = 1;
  clean_paved_mesh(m.surf, m.table.data(), m.count, float(m.x), m.list, err);
  ASSERT_EQ(err, 0);
  m.check();
  const mesh_check::Report after = judge(m, segments);
  EXPECT_TRUE(after.conforming()) << after.text();
  EXPECT_EQ(after.normal_sign, before.normal_sign);
  EXPECT_NEAR(after.area, before.area, 1e-4);
  EXPECT_GT(after.min_angle, before.min_angle + 5) << before.text() << "\n" << after.text();
  EXPECT_EQ(reflex_quads(m), 0);
  EXPECT_EQ(m.table[valence3_slot].node, nullptr);  // the three-quad node went
  EXPECT_LT(m.elems(3), 3);
  for (const auto& [n, p] : boundary) {
    EXPECT_EQ(NODXYZ[n][0], p[0]) << n;
    EXPECT_EQ(NODXYZ[n][1], p[1]) << n;
  }
}

TEST(PavedCleanSchedule, CleanMeshOnlySmoothed) {
  // No triangle and no three-quad node: only the smoothing acts.
  Mesh m;
  auto g = quad_grid(m);
  move_node(g[6], 2.2f, 1.1f);
  int err = 1;
  clean_paved_mesh(m.surf, m.table.data(), m.count, 1.0f, m.list, err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(m.elems(4), 9);
  EXPECT_EQ(m.nodes(), 16);
  EXPECT_NEAR(xyz(g[6])[0], 2, 0.01);
  EXPECT_NEAR(xyz(g[6])[1], 1, 0.01);
}

TEST(PavedCleanSchedule, BrokenListStopsTheSchedule) {
  Mesh m;
  auto g = quad_grid(m);
  move_node(g[5], 1.35f, 1.3f);
  m.list.head->count = 5;  // an element the passes cannot read
  int err = 0;
  clean_paved_mesh(m.surf, m.table.data(), m.count, 1.0f, m.list, err);
  EXPECT_EQ(err, 1);
  m.list.head->count = 4;
  EXPECT_FLOAT_EQ(xyz(g[5])[0], 1.35f);  // the smoothing did not run
}

}  // namespace
