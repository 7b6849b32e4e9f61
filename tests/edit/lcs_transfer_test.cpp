// Carrying the shown entities from one coordinate system to another: the
// refused system pairs, the separation of a moved element from its
// neighbours (answered yes and no), no question when every element moves,
// element copies with shared new nodes, and the collection of what is shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "base/questions.h"
#include "edit/local_frames.h"
#include "edit/preprocess/lcs_transfer.h"
#include "edit_fixture.h"
#include "model/model_services.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/set_records.h"

namespace {

using edit_test::add_test_elem;
using edit_test::add_test_node;

int g_asked = 0;
int g_answer = 2;
void answer_question(int& answer, const char*, int) {
  ++g_asked;
  answer = g_answer;
}

class LcsTransfer : public edit_test::EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    NLCS = 0;
    ACTLCS = 0;
    add_part("A");
    add_part("B");
    // System 1: the global axes shifted by (0, 0, 5).
    const float o[3] = {0, 0, 5}, z[3] = {0, 0, 6}, x[3] = {1, 0, 5};
    ASSERT_EQ(add_lcs(-1, o, z, x), 0);
    g_asked = 0;
    QUESTIONSVC.ask_yes_no_always = answer_question;
  }
  void TearDown() override {
    reset_question_service();
    EditTest::TearDown();
  }
};

// A strip of four quads along x (nodes 1-5 at y 0, 6-10 at y 1), part 1.
std::vector<int> strip_of_four() {
  for (int i = 0; i < 5; ++i) add_test_node(i + 1, float(i), 0, 0);
  for (int i = 0; i < 5; ++i) add_test_node(i + 6, float(i), 1, 0);
  std::vector<int> e;
  for (int i = 1; i <= 4; ++i) e.push_back(add_test_elem(i, 4, 1, {i, i + 1, i + 6, i + 5}));
  return e;
}

TEST_F(LcsTransfer, RefusesEqualOrMissingSystems) {
  const std::vector<int> e = strip_of_four();
  EXPECT_EQ(transform_entities(0, 1, 1, e.data(), 4, XFER_ELEMS, nullptr, nullptr), 0);
  EXPECT_EQ(transform_entities(0, -1, 1, e.data(), 4, XFER_ELEMS, nullptr, nullptr), 0);
  EXPECT_EQ(transform_entities(0, 1, 1, e.data(), 0, XFER_ELEMS, nullptr, nullptr), 1) << "empty list";
  EXPECT_FLOAT_EQ(NODXYZ[1][2], 0);
  EXPECT_EQ(g_asked, 0);
}

TEST_F(LcsTransfer, MovingOneElementSeparatesItOnYes) {
  const std::vector<int> e = strip_of_four();
  g_answer = 1;
  ASSERT_EQ(transform_entities(0, 0, 1, e.data(), 1, XFER_ELEMS, nullptr, nullptr), 1);
  EXPECT_EQ(g_asked, 1);
  ASSERT_EQ(NNODE, 12) << "nodes 2 and 7 duplicated for the neighbour";
  EXPECT_FLOAT_EQ(NODXYZ[2][2], 5) << "the moved element takes its own nodes along";
  int count = 0, nodes[8];
  get_elem_nodes(e[1], count, nodes);
  EXPECT_EQ(nodes[0], 11);
  EXPECT_EQ(nodes[3], 12);
  EXPECT_FLOAT_EQ(NODXYZ[11][0], 1);
  EXPECT_FLOAT_EQ(NODXYZ[11][2], 0) << "the neighbour stays";
  EXPECT_FLOAT_EQ(NODXYZ[12][1], 1);
}

TEST_F(LcsTransfer, NoSeparationOnNoOrWhenEverythingMoves) {
  const std::vector<int> e = strip_of_four();
  g_answer = 2;
  transform_entities(0, 0, 1, e.data(), 1, XFER_ELEMS, nullptr, nullptr);
  EXPECT_EQ(g_asked, 1);
  EXPECT_EQ(NNODE, 10);
  EXPECT_FLOAT_EQ(NODXYZ[2][2], 5) << "the shared corner moves, the neighbour follows";
  transform_entities(0, 0, 1, e.data(), 4, XFER_ELEMS, nullptr, nullptr);
  EXPECT_EQ(g_asked, 1) << "all elements: nothing is shared";
  EXPECT_FLOAT_EQ(NODXYZ[5][2], 5);
  EXPECT_FLOAT_EQ(NODXYZ[2][2], 10);
}

TEST_F(LcsTransfer, CopiesShareNewNodesAndStayInTheirParts) {
  const std::vector<int> e = strip_of_four();
  add_test_elem(5, 4, 2, {5, 4, 9, 10});  // part 2, on the last quad's nodes
  const int list[3] = {e[0], e[1], 5};
  int copies[3] = {0, 0, 0}, results[1] = {0};
  ASSERT_EQ(transform_entities(1, 1, 0, list, 3, XFER_ELEMS, copies, results), 1);
  EXPECT_EQ(results[0], 3);
  EXPECT_EQ(NELEM, 8);
  EXPECT_EQ(NNODE, 10 + 6 + 4);
  int count = 0, a[8], b[8];
  get_elem_nodes(copies[0], count, a);
  get_elem_nodes(copies[1], count, b);
  EXPECT_EQ(a[1], b[0]);
  EXPECT_FLOAT_EQ(NODXYZ[a[0]][2], -5);
  EXPECT_EQ(get_elem_part(copies[2]), 2);
  EXPECT_EQ(g_asked, 0);
}

TEST_F(LcsTransfer, CollectsWhatIsShown) {
  strip_of_four();
  add_test_elem(5, 4, 2, {1, 2, 7, 6});
  const int free_node = add_test_node(11, 9, 9, 9);
  NODEID[free_node] = 11 * 100;  // status 0: used by no shown element
  SHOWEL = 1;
  PARTON[1] = 1;
  PARTON[2] = 0;
  int* list = nullptr;
  int count = 0;
  ASSERT_EQ(collect_transform_list(list, count, XFER_ELEMS), 1);
  EXPECT_EQ(count, 4) << "part 2 is hidden";
  std::free(list);
  ASSERT_EQ(collect_transform_list(list, count, XFER_FREE_NODES), 1);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(list[0], free_node);
  std::free(list);
  ASSERT_EQ(collect_transform_list(list, count, XFER_NODES), 1);
  EXPECT_EQ(count, 11);
  std::free(list);
  SHOWEL = 0;
  EXPECT_EQ(collect_transform_list(list, count, XFER_ELEMS), 0);
  EXPECT_EQ(list, nullptr);
}

TEST_F(LcsTransfer, NodeCopiesAreNewNodes) {
  add_test_node(1, 1, 2, 3);
  const int one = 1;
  ASSERT_EQ(transform_entities(1, 0, 1, &one, 1, XFER_NODES, nullptr, nullptr), 1);
  ASSERT_EQ(NNODE, 2);
  EXPECT_FLOAT_EQ(NODXYZ[1][2], 3);
  EXPECT_FLOAT_EQ(NODXYZ[2][2], 8);
}

}  // namespace
