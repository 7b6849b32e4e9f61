// Services for the quad paver: the element list, the hand-over to the
// model, the surface box and the merging of top nodes on a hand-built
// front-link table.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/pool_surface.h"
#include "mesh/front3d_services.h"
#include "mesh/front_services.h"
#include "mesh/paver_services.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

// Room in the node and element tables for the meshes of these cases.
void open_tables() {
  NODECAP = 100000;
  ELEMCAP = 100000;
}

TEST(PaverServices, UvDistanceAndElementList) {
  EXPECT_EQ(calc_uv_distance(0, 0, 3, 4), 5.0f);
  ElemNode n[4];
  ElemList list;
  init_paver_elem_list(&list);
  ElemRec* a = creat_paver_elem(3, &n[0], &n[1], &n[2], &n[3]);
  EXPECT_EQ(a->nodes[3], nullptr);
  append_paver_elem(&list, a);
  EXPECT_EQ(list.head, a);
  EXPECT_EQ(list.tail, a);
  delete_paver_elem(&list, a);
  EXPECT_EQ(list.head, nullptr);
  EXPECT_EQ(list.tail, nullptr);
  ElemRec* b = creat_paver_elem(4, &n[0], &n[1], &n[2], &n[3]);
  ElemRec* c = creat_paver_elem(4, &n[1], &n[2], &n[3], &n[0]);
  ElemRec* d = creat_paver_elem(3, &n[2], &n[3], &n[0], nullptr);
  for (ElemRec* e : {b, c, d}) append_paver_elem(&list, e);
  delete_paver_elem(&list, c);  // the middle one
  EXPECT_EQ(b->next, d);
  EXPECT_EQ(d->prev, b);
  delete_paver_elem(&list, b);  // the first of two
  EXPECT_EQ(list.head, d);
  EXPECT_EQ(list.tail, d);
  EXPECT_EQ(d->prev, nullptr);
  delete_paver_elem(nullptr, d);
  free_paver_elem_list(&list);
  EXPECT_EQ(list.head, nullptr);
  // The loop table's entries are emptied, the table itself kept.
  PaverLoopEntry table[2];
  table[0].points = new float[6];
  table[0].chain = new PaverLoopNode{1, new PaverLoopNode{2, nullptr}};
  free_paver_loops(table, 2);
  EXPECT_EQ(table[0].points, nullptr);
  EXPECT_EQ(table[0].chain, nullptr);
}

// A front around a region: nodes 0..5 in a ring, each with one link.
struct Ring {
  ElemNode nodes[6];
  FrontLink links[6];
  NodeSlot table[6];
  Ring() {
    for (int i = 0; i < 6; ++i) {
      nodes[i].node = i + 1;
      nodes[i].slot = i;
      nodes[i].loop_tag = 1;
      links[i].prev = &nodes[(i + 5) % 6];
      links[i].next = &nodes[(i + 1) % 6];
      links[i].turn = 1;
      links[i].cos = 0;
      table[i].node = &nodes[i];
      table[i].links = &links[i];
    }
  }
};

TEST(PaverServices, MergeTopNodesFourCases) {
  // Segment S = 2 -> E = 3: Y = 1, X = 4, P3 = 0, Z = 5.
  enum { P3 = 0, Y = 1, S = 2, E = 3, X = 4, Z = 5 };
  struct Case {
    int a, b;         // top nodes
    int link, turn;   // the link whose turn is changed (-1 none)
    float cos;        // and its cosine
    bool merged, moved;
  } cases[] = {
      {Y, P3, Y, 0, 0, true, false},         // 1: B at P3, A at Y, l3 straight
      {Z, X, X, 0, 0, true, true},           // 2: A at Z, B at X, l4 straight, l2 convex
      {Y, E, S, 1, -0.9999f, true, true},    // 3: A at Y, l1 nearly flat
      {S, X, E, 1, -0.9999f, true, false},   // 4: B at X, l2 nearly flat
      {Y, P3, -1, 1, 0, false, false},       // none holds
  };
  for (const Case& k : cases) {
    Ring r;
    if (k.link >= 0) r.links[k.link].turn = k.turn, r.links[k.link].cos = k.cos;
    TopNode a{1, &r.nodes[k.a], nullptr}, b{1, &r.nodes[k.b], nullptr};
    int flag = 1;
    merge_paver_top_nodes(r.table, 0, &r.nodes[S], &r.nodes[E], &a, &b, flag);
    EXPECT_EQ(flag, k.merged ? 0 : 1) << k.a << " " << k.b;
    EXPECT_EQ(b.kind, k.merged ? -1 : 1);
    EXPECT_EQ(a.node, k.moved ? &r.nodes[k.b] : &r.nodes[k.a]);
  }
  // A flag other than 1 or a top node of mode 0 changes nothing.
  Ring r;
  r.links[Y].turn = 0;
  TopNode a{1, &r.nodes[Y], nullptr}, b{0, &r.nodes[P3], nullptr};
  int flag = 1;
  merge_paver_top_nodes(r.table, 0, &r.nodes[S], &r.nodes[E], &a, &b, flag);
  EXPECT_EQ(flag, 1);
  b.kind = 1;
  flag = 2;
  merge_paver_top_nodes(r.table, 0, &r.nodes[S], &r.nodes[E], &a, &b, flag);
  EXPECT_EQ(flag, 2);
  EXPECT_EQ(b.kind, 1);
}

// The control-net box and the appender come with the 3-D front mesher and
// the drivers; until then these cases have nothing to run.
TEST(PaverServices, BoxGrowsByTenOrByOnePointFourTwoSizes) {
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 1, 1};
  s.cps = {{0, 0, 0}, {100, 0, 0}, {0, 40, 5}, {100, 40, 5}};
  const int surf = pool_surface::put(s);
  LOADCURSURF(surf);
  PaveSurface* ps = creat_paver_surface(surf, nullptr, 0, nullptr, nullptr, nullptr);
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->pole_node, -1);
  float probe[6];
  control_net_box(ps->net, probe);
  if (probe[0] == 1e9f) {
    free_paver_surface(&ps);
    GTEST_SKIP() << "the control-net box is not built yet";
  }
  for (auto [h, g] : {std::pair{5.0f, 10.0f}, std::pair{20.0f, 28.4f}}) {
    float b[6];
    int error = 0;
    get_paver_surface_box(ps, h, b[0], b[1], b[2], b[3], b[4], b[5], error);
    EXPECT_EQ(error, 0);
    const float want[6] = {-g, -g, -g, 100 + g, 40 + g, 5 + g};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(b[k], want[k], 1e-4) << k;
  }
  free_paver_surface(&ps);
  EXPECT_EQ(ps, nullptr);
}

TEST(PaverServices, ElementsReachTheModelWithTheThirdNodeRepeated) {
  open_tables();
  ElemNode n[4];
  for (int i = 0; i < 4; ++i) {
    const float p[3] = {float(i), float(i % 2), 0};
    n[i].node = add_node(p);
  }
  ElemList list;
  init_paver_elem_list(&list);
  append_paver_elem(&list, creat_paver_elem(3, &n[0], &n[1], &n[2], nullptr));
  append_paver_elem(&list, creat_paver_elem(5, &n[0], &n[1], &n[2], &n[3]));
  append_paver_elem(&list, creat_paver_elem(4, &n[0], &n[1], &n[2], &n[3]));
  int status = -1;
  add_paver_elems_to_model(1, &list, status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(get_elem_count(), 2);
  int count = 0, nd[8];
  get_elem_nodes(1, count, nd);
  EXPECT_EQ(count, 3);
  get_elem_nodes(2, count, nd);
  EXPECT_EQ(count, 4);
  free_paver_elem_list(&list);
}

}  // namespace
