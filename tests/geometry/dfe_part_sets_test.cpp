// The part-role sets of die-face design (one set per part, entries by
// serial so that they follow the parts when one is deleted), the elements
// of the DIE parts, and the outer boundary loop that the default symmetry
// line of the die preparation is fitted to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "dieface/addendum_base.h"
#include "dieface/dfe_part_sets.h"
#include "dieface/section_control.h"
#include "geometry/geometry_base.h"
#include "geometry/sym_plane.h"
#include "model/part_neighbours.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

class DfePartSets : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NPART = NELEM = NNODE = MAXNID = MAXEID = 0;
    clear_dfe_part_sets();
    for (const char* name : {"P1", "P2", "P3", "P4"}) add_part(name);
  }
  void TearDown() override { clear_dfe_part_sets(); }
};

std::vector<int> listed(int (*get)(int*)) {
  int out[PART_SLOTS + 1];
  const int n = get(out);
  return std::vector<int>(out, out + n);
}

std::vector<int> ints(DynArray* a) {
  std::vector<int> v;
  for (int i = 0; i < get_dyn_array_count(a); ++i) v.push_back(get_dyn_array_int(a, i));
  return v;
}

TEST_F(DfePartSets, APartStandsInOneSetAndTheSetsFollowDeletedParts) {
  set_dfe_binder_part(3);
  set_dfe_die_part(3);
  EXPECT_EQ(is_dfe_binder_part(3), -1) << "adding to DIE takes it out of BINDER";
  EXPECT_EQ(is_dfe_die_part(3), 1);
  set_dfe_die_part(3);
  EXPECT_EQ(count_dfe_die_parts(), 1) << "once only";
  set_dfe_die_part(1);
  set_dfe_flange_part(4);
  set_dfe_binder_part(2);
  EXPECT_EQ(listed(get_dfe_die_parts), (std::vector<int>{1, 3})) << "in part order, not set order";
  EXPECT_EQ(get_dfe_die_part_at(0), 3);
  EXPECT_EQ(get_dfe_die_part_at(2), -1);
  EXPECT_EQ(get_dfe_flange_part_at(0), 4);

  // The first part goes: the others move down a row and the sets follow.
  delete_part_data(1, 8);
  ASSERT_EQ(NPART, 3);
  EXPECT_EQ(get_dfe_die_part_at(0), 2) << "P3 is now part 2";
  EXPECT_EQ(get_dfe_die_part_at(1), -1) << "the deleted part's entry until the purge";
  EXPECT_EQ(get_dfe_binder_part_at(0), 1);
  EXPECT_EQ(get_dfe_flange_part_at(0), 3);
  purge_dfe_part_sets();
  EXPECT_EQ(count_dfe_die_parts(), 1);
  unset_dfe_die_part(2);
  unset_dfe_binder_part(1);
  EXPECT_EQ(count_dfe_die_parts() + count_dfe_binder_parts(), 0);
  EXPECT_EQ(count_dfe_flange_parts(), 1);
  remove_part_from_dfe_sets(3);
  EXPECT_EQ(count_dfe_flange_parts(), 0);
}

// A plate of 6 x 6 unit quads with the middle 2 x 2 left out, in part 2;
// one quad of part 1 far away.
TEST_F(DfePartSets, TheDieOutlineIsTheLongestLoopOfTheDieElements) {
  int nodes[7][7];
  for (int i = 0; i <= 6; ++i)
    for (int j = 0; j <= 6; ++j) {
      const double p[3] = {double(i), double(j), 2.0};
      nodes[i][j] = append_model_node(p);
    }
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      if (i < 2 || i > 3 || j < 2 || j > 3)
        append_quad_elem(nodes[i][j], nodes[i + 1][j], nodes[i + 1][j + 1], nodes[i][j + 1], 2);
  const double far[4][3] = {{50, 50, 0}, {51, 50, 0}, {51, 51, 0}, {50, 51, 0}};
  int f[4];
  for (int k = 0; k < 4; ++k) f[k] = append_model_node(far[k]);
  append_quad_elem(f[0], f[1], f[2], f[3], 1);

  float outline[8], z = -1, p1[2], p2[2];
  EXPECT_EQ(fit_sym_line_to_die(outline, z, p1, p2), 0) << "no DIE part";
  set_dfe_die_part(2);
  DynArray* elems = create_dyn_array(DYN_INT);
  collect_die_part_elems(elems);
  const std::vector<int> e = ints(elems);
  EXPECT_EQ(e.size(), 32u);
  EXPECT_EQ(std::count(e.begin(), e.end(), NELEM), 0) << "part 1's quad is not a die element";

  DynArray* ring = create_dyn_array(DYN_INT);
  collect_outer_bdy_nodes(e.data(), int(e.size()), ring);
  const std::vector<int> r = ints(ring);
  EXPECT_EQ(r.size(), 24u) << "the outer square, not the hole's 8 nodes";
  for (int n : r) {
    const float x = NODXYZ[n][0], y = NODXYZ[n][1];
    EXPECT_TRUE(x == 0 || x == 6 || y == 0 || y == 6) << "node " << n;
  }
  EXPECT_EQ(std::set<int>(r.begin(), r.end()).size(), r.size());

  // The default symmetry line through the centre of the outline, at its
  // height, in a box a tenth wider on every side.
  ASSERT_EQ(fit_sym_line_to_die(outline, z, p1, p2), 1);
  EXPECT_FLOAT_EQ(z, 2.0f);
  EXPECT_NEAR(p1[0], 3.0f, 1e-5);
  EXPECT_NEAR(p1[1], 3.0f, 1e-5);
  EXPECT_NEAR(std::hypot(p2[0] - p1[0], p2[1] - p1[1]), 100.0, 1e-3);
  const float box[8] = {-0.6f, -0.6f, 6.6f, -0.6f, 6.6f, 6.6f, -0.6f, 6.6f};
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(outline[k], box[k], 1e-5) << k;
  for (DynArray* a : {elems, ring}) {
    clear_dyn_array(a);
    std::free(a);
  }
}

}  // namespace
