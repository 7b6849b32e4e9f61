// Symmetric copies: a quarter model from one quadrant gets three copies of
// every shell, conforming across the symmetry lines (nodes there shared)
// and facing the same way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "geometry/geometry_base.h"
#include "geometry/sym_copies.h"
#include "geometry/sym_plane.h"
#include "model/store.h"

namespace {

class SymCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NNODE = NELEM = MAXNID = MAXEID = 0;
    NPART = 2;
    PARTON[1] = PARTON[2] = 1;
    free_sym_plane();
    SYMPLANE = static_cast<SymPlane*>(std::calloc(1, sizeof(SymPlane)));
    SYMPLANE->p2[1] = 100;  // the line x = 0; the second line y = 0
    SYMPLANE->defined = 1;
    SYMPLANE->kind = 3;
  }
  void TearDown() override { free_sym_plane(); }
  // side x side quads in the quadrant x, y >= 0.
  static DynArray* quadrant(int nx, int ny) {
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) {
        const int k = ++NNODE;
        NODXYZ[k][0] = float(i), NODXYZ[k][1] = float(j), NODXYZ[k][2] = 0.1f * float(i * j);
        NODEID[k] = (++MAXNID) * 100 + 1;
      }
    DynArray* list = create_dyn_array(DYN_INT);
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const int a = j * (nx + 1) + i + 1, e = ++NELEM;
        ELEMREC[e][0] = ++MAXEID;
        ELEMREC[e][1] = 7;  // the surface it was meshed on
        const int q[4] = {a, a + 1, a + nx + 2, a + nx + 1};
        for (int k = 0; k < 4; ++k) ELEMREC[e][2 + k] = q[k];
        SETELCODE(ELCODE[e], ELT_SHELL, 2, 4, 0, 0, 0);
        append_dyn_array_int(list, e);
      }
    return list;
  }
};

TEST_F(SymCopies, AQuarterModelBecomesWhole) {
  DynArray* list = quadrant(3, 2);
  ASSERT_EQ(mirror_elems_sym(list, 2), 1);
  EXPECT_EQ(NELEM, 24) << "three copies of every shell";
  EXPECT_EQ(NNODE, 7 * 5) << "nodes on the symmetry lines shared";
  std::map<std::pair<int, int>, int> directed;
  for (int e = 1; e <= NELEM; ++e) {
    EXPECT_EQ(ELPART(ELCODE[e]), 2);
    EXPECT_EQ(ELEMREC[e][1], 7);
    const int* n = &ELEMREC[e][2];
    // Signed area in x-y: the same sense as the sources.
    double a = 0;
    for (int k = 0; k < 4; ++k) {
      const float* p = NODXYZ[n[k]];
      const float* q = NODXYZ[n[(k + 1) % 4]];
      a += double(p[0]) * q[1] - double(q[0]) * p[1];
      ++directed[{n[k], n[(k + 1) % 4]}];
    }
    EXPECT_GT(a, 0.0) << "element " << e;
  }
  for (const auto& [edge, count] : directed) EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
  // Every node appears mirrored: the whole grid -3..3 x -2..2.
  std::map<std::pair<int, int>, int> at;
  for (int k = 1; k <= NNODE; ++k) ++at[{int(NODXYZ[k][0]), int(NODXYZ[k][1])}];
  EXPECT_EQ(at.size(), 35u);
  clear_dyn_array(list);
  std::free(list);
}

TEST_F(SymCopies, NodePairsStaySortedAndLinesFlatten) {
  DynArray* pairs = create_dyn_array(DYN_PTR);
  for (int node : {5, 2, 9, 2, 7}) ASSERT_NE(find_or_add_node_pair(node, pairs), nullptr);
  ASSERT_EQ(get_dyn_array_count(pairs), 4);
  for (int i = 1; i < 4; ++i)
    EXPECT_LT(static_cast<NodePair*>(get_dyn_array_ptr(pairs, i - 1))->node,
              static_cast<NodePair*>(get_dyn_array_ptr(pairs, i))->node);
  free_record_list(pairs);
  std::free(pairs);

  float three[9] = {0, 0, 1, 1, 0, 2, 2, 0, 3};
  ASSERT_EQ(flatten_ptlist_start(three, 3, 4), 1);
  EXPECT_EQ(three[5], 1.0f);
  EXPECT_EQ(three[8], 1.0f);
  float six[18];
  for (int i = 0; i < 6; ++i) six[3 * i] = float(i), six[3 * i + 1] = 0, six[3 * i + 2] = float(i);
  ASSERT_EQ(flatten_ptlist_start(six, 6, 4), 1);
  EXPECT_EQ(six[3 * 3 + 2], 0.0f);
  EXPECT_FLOAT_EQ(six[3 * 4 + 2], 4.0f + (0.0f - 3.0f) * 1.0f / 2.0f);
  EXPECT_FLOAT_EQ(six[3 * 5 + 2], 5.0f);
  EXPECT_EQ(flatten_ptlist_start(six, 1, 4), 0);
}

}  // namespace
