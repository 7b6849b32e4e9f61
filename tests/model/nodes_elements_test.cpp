#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "geometry/geometry_base.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

class NodesElements : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NNODE = MAXNID = NELEM = MAXEID = 0;
    STOREMSG = 0;
  }
};

TEST_F(NodesElements, AddNodePacksIdAndStatus) {
  MAXNID = 40;
  const float p[3] = {1, 2, 3};
  EXPECT_EQ(add_node(p), 1);
  EXPECT_EQ(NODEID[1], 4101);
  EXPECT_EQ(IDIV100(NODEID[1]), 41);
  EXPECT_EQ(IMOD100(NODEID[1]), 1);
  float back[3];
  EXPECT_EQ(get_node_xyz(1, back), 0);
  EXPECT_EQ(std::memcmp(back, p, sizeof p), 0);
  EXPECT_EQ(get_node_xyz(0, back), -1);
  EXPECT_EQ(back[0], 0.0f);
}

TEST_F(NodesElements, FullTablesRefuseWithMessageAndChangeNothing) {
  const float p[3] = {9, 9, 9};
  NNODE = NODECAP - 1;  // one slot is left, but the table refuses one early
  MAXNID = 5000000;
  NODXYZ[NNODE + 1][0] = -7.0f;
  EXPECT_EQ(add_node(p), -1);
  EXPECT_EQ(STOREMSG, 100333);
  EXPECT_EQ(NNODE, NODECAP - 1);
  EXPECT_EQ(MAXNID, 5000000);
  EXPECT_EQ(NODXYZ[NNODE + 1][0], -7.0f);

  NNODE = NODECAP - 2;
  EXPECT_EQ(add_node(p), NODECAP - 1);

  const int nodes[4] = {1, 2, 3, 4};
  NELEM = ELEMCAP - 1;
  MAXEID = 77;
  STOREMSG = 0;
  EXPECT_EQ(add_elem(1, 4, nodes), -1);
  EXPECT_EQ(STOREMSG, 101924);
  EXPECT_EQ(NELEM, ELEMCAP - 1);
  EXPECT_EQ(MAXEID, 77);
  STOREMSG = 0;
  EXPECT_EQ(add_elem_like(1, 1, 4, nodes), -1);
  EXPECT_EQ(STOREMSG, 101924);
  EXPECT_EQ(NELEM, ELEMCAP - 1);
}

TEST_F(NodesElements, NodeCountChoosesTypeAndUnsupportedCountsAreRefused) {
  const int nodes[8] = {11, 12, 13, 14, 15, 16, 17, 18};
  struct Case {
    int n, type;
  } cases[] = {{1, ELT_MASS}, {2, ELT_BEAM}, {3, ELT_SHELL}, {4, ELT_SHELL},
               {6, ELT_SOLID}, {8, ELT_SOLID}};
  for (const Case& c : cases) {
    int a = add_elem(700, c.n, nodes);
    ASSERT_GT(a, 0);
    EXPECT_EQ(get_elem_type(a), c.type) << c.n;
    EXPECT_EQ(get_elem_part(a), 700);
    EXPECT_EQ(get_elem_node_count(a), c.n);
    EXPECT_EQ(get_elem_id(a), MAXEID);
    int count = 0, got[8] = {};
    EXPECT_EQ(get_elem_nodes(a, count, got), c.type);
    EXPECT_EQ(count, c.n);
    EXPECT_EQ(std::memcmp(got, nodes, sizeof(int) * size_t(c.n)), 0);
  }
  int before = NELEM, max_before = MAXEID;
  for (int bad : {0, 5, 7, 9, -1}) EXPECT_EQ(add_elem(1, bad, nodes), -1);
  EXPECT_EQ(NELEM, before);
  EXPECT_EQ(MAXEID, max_before);
}

TEST_F(NodesElements, CopiedElementKeepsKindBytes) {
  const int nodes[3] = {1, 2, 3};
  int src = add_elem(5, 3, nodes);
  SETELCODE(ELCODE[src], ELT_DRAWBEAD, 5, 3, 0, 42, 7);
  int a = add_elem_like(0, src, 3, nodes);
  EXPECT_EQ(ELTYPE(ELCODE[a]), ELT_DRAWBEAD);
  EXPECT_EQ(ELPART(ELCODE[a]), 5);
  EXPECT_EQ(ELBYTE5(ELCODE[a]), 42);
  EXPECT_EQ(ELBYTE6(ELCODE[a]), 7);
  int count = 9, got[8];
  EXPECT_EQ(get_elem_nodes(a, count, got), -1);  // draw beads have no geometry
  EXPECT_EQ(count, 0);
  set_elem_part(a, 300);
  EXPECT_EQ(ELPART(ELCODE[a]), 300);
  EXPECT_EQ(ELBYTE5(ELCODE[a]), 42) << "moving a draw bead keeps its property";
}

TEST_F(NodesElements, GeometryAndLookups) {
  const float pts[4][3] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  for (const auto& p : pts) add_node(p);
  const int quad[4] = {1, 2, 3, 4};
  int a = add_elem(1, 4, quad);
  ELEMREC[a][8] = 150000000;
  EXPECT_FLOAT_EQ(get_elem_thickness(a), 1.5f);
  float c[3];
  EXPECT_EQ(get_elem_centroid(a, c), 1);
  EXPECT_FLOAT_EQ(c[0], 1.0f);
  EXPECT_FLOAT_EQ(c[1], 1.0f);
  float nrm[3];
  EXPECT_EQ(get_elem_normal(a, nrm), 1);
  EXPECT_FLOAT_EQ(nrm[2], 1.0f);
  EXPECT_EQ(get_elem_normal(0, nrm), 0);
  EXPECT_EQ(get_elem_normal(NELEM + 1, nrm), 0);

  const int hexa[8] = {1, 2, 3, 4, 1, 2, 3, 4};
  int s = add_elem(1, 8, hexa);
  ELEMREC[s][8] = 150000000;
  EXPECT_EQ(get_elem_thickness(s), 0.0f);

  // A slot without nodes has no centroid (and no division by zero).
  std::memset(ELCODE[s], 0, sizeof ELCODE[s]);
  EXPECT_EQ(get_elem_centroid(s, c), 0);

  EXPECT_EQ(find_elem_by_id(ELEMREC[a][0]), a);
  ELEMREC[s][0] = 555;
  EXPECT_EQ(find_elem_by_id(555), s);
  EXPECT_EQ(find_elem_by_id(999), -1);
  EXPECT_EQ(find_elem_by_id(0), -1);

  set_node_count(1000001);
  EXPECT_EQ(NNODE, 4);
  set_node_count(-1);
  EXPECT_EQ(NNODE, 4);
  EXPECT_EQ(set_elem_count(-3), NELEM);
}

TEST_F(NodesElements, DeleteMarksAndDistinctNodes) {
  const int tri1[3] = {1, 2, 3}, tri2[3] = {2, 3, 4};
  for (int i = 0; i < 4; ++i) {
    const float p[3] = {float(i), 0, 0};
    add_node(p);
  }
  int a = add_elem(1, 3, tri1);
  int b = add_elem(1, 3, tri2);
  const int list[2] = {a, b};
  EXPECT_EQ(count_distinct_nodes(2, list), 4);
  EXPECT_EQ(count_part_elems(1), 2);
  EXPECT_EQ(delete_elem(a), 1);
  EXPECT_EQ(ELEMREC[a][0], 0);
  EXPECT_EQ(ELTYPE(ELCODE[a]), 0);
  EXPECT_EQ(delete_elem(99), 0);
  EXPECT_EQ(NELEM, 2);
  EXPECT_EQ(count_part_elems(1), 1);

  DynArray* found = create_dyn_array(1);
  PARTON[1] = 1;
  EXPECT_EQ(find_elems_with_node(3, found), 1);
  EXPECT_EQ(get_dyn_array_int(found, 0), b);
  clear_dyn_array(found);
  free(found);
}

}  // namespace
