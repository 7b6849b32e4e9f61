// Binder part names, the choice of another binder part after one is left
// or deleted, and the deletion of a binder part's shells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dieface/addendum_base.h"
#include "dieface/binder_mesh.h"
#include "dieface/binder_state.h"
#include "dieface/dfe_part_sets.h"
#include "model/part_neighbours.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

class BinderParts : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NPART = NELEM = NNODE = MAXNID = MAXEID = 0;
    NSURF = 0;
    clear_dfe_part_sets();
    clear_binder_part_name();
  }
  void TearDown() override {
    clear_dfe_part_sets();
    clear_binder_part_name();
  }
};

TEST_F(BinderParts, NewBinderNamesCountOnFromTheHighestNumber) {
  struct Case {
    std::vector<const char*> parts;
    const char* name;
  };
  const Case cases[] = {
      {{"DIE"}, "C_BINDER"},
      {{"C_BINDER", "BINDER01", "BINDER07"}, "BINDER08"},
      {{"C_BINDER", "BINDER", "BINDERX"}, "BINDER01"},
      {{"C_BINDER", "BINDER99"}, "BINDER00"},
  };
  for (const Case& c : cases) {
    NPART = 0;
    for (const char* p : c.parts) add_part(p);
    const int parts = NPART;
    propose_binder_part_name();
    EXPECT_STREQ(binder_part_name, c.name);
    EXPECT_EQ(NPART, parts) << "proposing makes no part";
    create_binder_part();
    EXPECT_EQ(NPART, parts + 1) << c.name;
    EXPECT_EQ(find_part_index_by_name(c.name), parts + 1);
  }
}

TEST_F(BinderParts, AnotherBinderPartIsTheHighestBelowElseTheHighestOther) {
  for (const char* name : {"P1", "P2", "P3", "P4", "P5"}) add_part(name);
  set_dfe_binder_part(2);
  set_dfe_binder_part(5);
  EXPECT_EQ(find_other_binder_part(5), 2);
  EXPECT_EQ(find_other_binder_part(2), 5);
  EXPECT_EQ(find_other_binder_part(0), 5);
  EXPECT_EQ(find_other_binder_part(-1), 5);
  unset_dfe_binder_part(2);
  EXPECT_EQ(find_other_binder_part(5), -1);
}

// The die part's outline: a 3 x 2 grid of quads of edge 4 and 2 has the
// mean edge (6 * 4 + 4 * 2) / 10; the inner edges do not count.
TEST_F(BinderParts, TheDieOutlineMeanEdgeAndTheProposedSizes) {
  const int die = add_part("DIE");
  int n[4][3];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) {
      const double p[3] = {4.0 * i, 2.0 * j, 0};
      n[i][j] = append_model_node(p);
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) append_quad_elem(n[i][j], n[i + 1][j], n[i + 1][j + 1], n[i][j + 1], die);
  EXPECT_EQ(die_parts_have_elems(), -1) << "no DIE set yet";
  EXPECT_FLOAT_EQ(die_outline_mean_edge(), 0.0f);
  float max_size = 0, min_size = 0;
  propose_binder_mesh_sizes(true, max_size, min_size);
  EXPECT_EQ(std::vector<float>({max_size, min_size}), (std::vector<float>{25, 5})) << "below 2: 5 and 25";
  set_dfe_die_part(die);
  EXPECT_EQ(die_parts_have_elems(), 1);
  EXPECT_FLOAT_EQ(die_outline_mean_edge(), 3.2f);
  propose_binder_mesh_sizes(true, max_size, min_size);
  EXPECT_EQ(std::vector<float>({max_size, min_size}), (std::vector<float>{5, 1})) << "half of 3.2, truncated";
  propose_binder_mesh_sizes(false, max_size, min_size);
  EXPECT_FLOAT_EQ(min_size, 3.2f);
  EXPECT_FLOAT_EQ(max_size, 16.0f);

  // The binder part's shells go with their nodes; the die keeps its own.
  const int binder = add_part("C_BINDER");
  const double q[4][3] = {{0, 0, 10}, {4, 0, 10}, {4, 4, 10}, {0, 4, 10}};
  int m[4];
  for (int k = 0; k < 4; ++k) m[k] = append_model_node(q[k]);
  append_quad_elem(m[0], m[1], m[2], m[3], binder);
  EXPECT_EQ(part_has_shells(binder), 1);
  delete_part_shells(binder);
  EXPECT_EQ(part_has_shells(binder), 0);
  EXPECT_EQ(NELEM, 6);
  EXPECT_EQ(NNODE, 12);
}

}  // namespace

// Looking up the binder part makes no part; set_current_binder_part takes
// the part's name as the binder part's and makes it current and shown.
TEST_F(BinderParts, FindingTheBinderPartMakesNothingAndSettingItMakesItCurrent) {
  add_part("DIE");
  const int b = add_part("BINDER01");
  set_binder_part_name("C_BINDER");
  EXPECT_EQ(find_binder_part(), 0);
  EXPECT_EQ(NPART, 2) << "only looked up";
  ensure_binder_part();
  EXPECT_EQ(find_binder_part(), 3) << "made when asked for";

  set_part_shown(b, 0);
  CURPART = 1;
  set_current_binder_part(b);
  EXPECT_STREQ(binder_part_name, "BINDER01");
  EXPECT_EQ(find_binder_part(), b);
  EXPECT_EQ(get_current_part(), b);
  EXPECT_EQ(get_part_shown(b), 1);
  set_current_binder_part(9);
  EXPECT_EQ(get_current_part(), b) << "an index out of range changes nothing";
}
