// The double attach engine's own rules: which new key curves are refused,
// the bridge-end key curves cut from the bridge loop, the group split, the
// mirror nodes of the bridge, the polyline subdivision, and the refusals of
// the set-up, saving and reading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "base/questions.h"
#include "dieface/addendum_base.h"
#include "dieface/dfe_part_sets.h"
#include "dieface/double_attach.h"
#include "dieface/sym_def.h"
#include "geometry/geometry_base.h"
#include "geometry/sym_copies.h"
#include "model/compaction.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

class DoubleAttach : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    INITSURFCAPS();
    NNODE = NELEM = MAXNID = MAXEID = 0;
    NSURF = MAXSID = 0;
    NPART = 1;
    PARTON[1] = 1;
    init_double_attach(e);
  }
  void TearDown() override {
    free_double_attach(e);
    clear_dfe_part_sets();
  }
  int node(double x, double y, double z = 0) {
    const double p[3] = {x, y, z};
    return append_model_node(p);
  }
  // A unit quad at (x, y).
  int quad(double x, double y) {
    return append_quad_elem(node(x, y), node(x + 1, y), node(x + 1, y + 1), node(x, y + 1), 1);
  }
  void curve(int dir, float param, int id) {
    auto* k = static_cast<KeyCurve*>(std::calloc(1, sizeof(KeyCurve)));
    k->points = static_cast<float*>(std::calloc(3, sizeof(float)));
    k->count = 1;
    k->param = param;
    k->dir = dir;
    k->id = id;
    e.key_curves.push_back(k);
  }
  DoubleAttachEngine e;
};

TEST_F(DoubleAttach, NewKeyCurvesKeepClearOfTheOthersAndOfTheEdges) {
  curve(1, 0.0f, 0);
  curve(1, 1.0f, 1);
  curve(0, 0.5f, 2);
  curve(1, 0.7f, 3);
  const struct {
    int type, dir;
    float p;
    int accepted;
  } cases[] = {
      {3, 1, 0.005f, 0}, {3, 1, 0.995f, 0}, {3, 1, 0.5f, 1},    // the edges
      {3, 0, 0.5f, 0},   {3, 0, 0.5005f, 0}, {3, 1, 0.7005f, 0},  // a curve of the same direction
      {3, 0, 0.7f, 1},                                          // another direction may share it
      {3, 1, 0.3f, 1},   {1, 1, 0.3f, 0},   {2, 1, 0.3f, 0},    // the mirror of 0.7, symmetric types only
      {1, 0, 0.3f, 1},
  };
  for (const auto& c : cases) {
    e.type = c.type;
    EXPECT_EQ(check_new_key_curve(e, c.dir, c.p), c.accepted) << "type " << c.type << " dir " << c.dir << " p " << c.p;
  }
  EXPECT_EQ(remove_key_curve(e, 7), 0) << "no such id";
  EXPECT_EQ(remove_key_curve(e, 2), 1);
  EXPECT_EQ(e.key_curves.size(), 3u);
  EXPECT_EQ(e.key_curves[2]->id, 3);
}

TEST_F(DoubleAttach, BridgeEndsAreCutFromTheBridgeLoop) {
  // Loop: key 0 = n1, n2, key 1 = n3, end node n4, key 2 = n5, n6, key 3 = n7, end node n8.
  for (int i = 0; i < 8; ++i) node(i, 0);
  e.bridge_loop = {1, 2, 3, 4, 5, 6, 7, 8};
  e.key_nodes[0] = 1, e.key_nodes[1] = 3, e.key_nodes[2] = 5, e.key_nodes[3] = 7;
  build_bdy_key_curves(e);
  ASSERT_EQ(e.key_curves.size(), 2u);
  const KeyCurve* k0 = e.key_curves[0];
  const KeyCurve* k1 = e.key_curves[1];
  EXPECT_EQ(k0->id, 0);
  EXPECT_EQ(k0->param, 0.0f);
  ASSERT_EQ(k0->count, 3) << "key 0, then the loop backwards to key 3";
  EXPECT_EQ(k0->points[0], 0.0f);
  EXPECT_EQ(k0->points[3], 7.0f);
  EXPECT_EQ(k0->points[6], 6.0f);
  ASSERT_EQ(k1->count, 3) << "key 1 to key 2";
  EXPECT_EQ(k1->points[0], 2.0f);
  EXPECT_EQ(k1->points[6], 4.0f);
  EXPECT_EQ(k1->dir, 1);

  // Key node 3 the last entry of the loop: no bridge ends.
  e.key_nodes[3] = 8;
  build_bdy_key_curves(e);
  EXPECT_TRUE(e.key_curves.empty());
}

TEST_F(DoubleAttach, TwentyGroupsAreTooMany) {
  std::vector<int> elems;
  for (int g = 0; g < 20; ++g) elems.push_back(quad(3.0 * g, 0));
  std::vector<std::vector<int>> groups;
  std::vector<int> nineteen(elems.begin(), elems.begin() + 19);
  EXPECT_EQ(split_connected_groups(nineteen, groups, 20), 19);
  EXPECT_EQ(split_connected_groups(std::vector<int>(elems.begin(), elems.begin() + 20), groups, 20), 100);
  // Two quads sharing an edge are one group.
  const int below1 = node(1, -1), below2 = node(0, -1);
  const int joined = append_quad_elem(2, 1, below2, below1, 1);
  EXPECT_EQ(split_connected_groups({1, joined, 2}, groups, 20), 2);
  EXPECT_EQ(groups[0], (std::vector<int>{1, joined}));
  // The engine's analysis needs two groups.
  e.attach_elems = {1, joined};
  EXPECT_EQ(find_attach_groups(e), 0);
}

TEST_F(DoubleAttach, MirrorNodesAreSharedOnTheLineAndFoundOffIt) {
  const int on = node(5, 0.004), off = node(5, 3), partner = node(5, -3), lone = node(7, 2);
  DynArray* pairs = create_dyn_array(DYN_PTR);
  for (int n : {on, off, lone}) find_or_add_node_pair(n, pairs);
  const float point[2] = {0, 0}, dir[2] = {1, 0};  // the line y = 0
  ASSERT_EQ(pair_mirror_nodes(pairs, point, dir), 1);
  std::vector<int> mirror(std::size_t(NNODE) + 1, 0);
  for (int i = 0; i < get_dyn_array_count(pairs); ++i) {
    auto* p = static_cast<NodePair*>(get_dyn_array_ptr(pairs, i));
    mirror[std::size_t(p->node)] = p->mirror;
  }
  EXPECT_EQ(mirror[std::size_t(on)], on) << "within 0.01 of the line: its own mirror";
  EXPECT_EQ(mirror[std::size_t(off)], partner) << "an existing node at the mirror point";
  ASSERT_EQ(mirror[std::size_t(lone)], NNODE) << "a new node";
  EXPECT_FLOAT_EQ(NODXYZ[NNODE][1], -2.0f);
  free_record_list(pairs);
  std::free(pairs);

  const float degenerate[2] = {0, 0};
  DynArray* one = create_dyn_array(DYN_PTR);
  find_or_add_node_pair(off, one);
  EXPECT_EQ(pair_mirror_nodes(one, point, degenerate), 0) << "no line to mirror about";
  free_record_list(one);
  std::free(one);
}

TEST_F(DoubleAttach, LongSegmentsAreSplitAtTheAverageSpacing) {
  std::vector<double> pts = {0, 0, 0, 1, 0, 0, 10, 0, 0};
  resample_polyline_avg(pts);  // average 10 / 3: the long segment in 2
  ASSERT_EQ(pts.size(), 12u);
  EXPECT_DOUBLE_EQ(pts[3], 1.0);
  EXPECT_DOUBLE_EQ(pts[6], 5.5);
  EXPECT_DOUBLE_EQ(pts[9], 10.0);
  std::vector<double> one = {1, 2, 3};
  resample_polyline_avg(one);
  EXPECT_EQ(one.size(), 3u);
}

TEST_F(DoubleAttach, RefusalsOfSetUpSavingAndReading) {
  DynArray* left = create_dyn_array(DYN_INT);
  DynArray* right = create_dyn_array(DYN_INT);
  EXPECT_EQ(set_attach_elem_lists(e, left, right), 0) << "empty lists";
  append_dyn_array_int(left, quad(0, 0));
  append_dyn_array_int(left, quad(2, 0));
  append_dyn_array_int(right, quad(5, 0));
  EXPECT_EQ(set_attach_elem_lists(e, left, right), 0) << "lengths differ";
  append_dyn_array_int(right, quad(7, 0));
  EXPECT_EQ(set_attach_elem_lists(e, left, right), 1);
  EXPECT_EQ(e.attach_elems, (std::vector<int>{1, 2, 3, 4})) << "the left part's elements first";
  for (DynArray* a : {left, right}) clear_dyn_array(a), std::free(a);

  // Nothing generated: nothing stored.
  e.type = 3;
  EXPECT_EQ(save_double_attach(e), 0);
  int value = 0;
  std::vector<int> s, el;
  std::vector<float> d1, d0;
  get_dfe_double_attach(value, s, el, d1, d0);
  EXPECT_LT(value, 5);
  // A stored value of 4 or less is no double attach.
  EXPECT_EQ(set_dfe_double_attach(4, {1}, {1}, {}, {}), 0);
  EXPECT_EQ(read_double_attach(e), 0);
  EXPECT_EQ(e.loaded, 0);
  // A stored double attach whose surface is gone cannot be rebuilt.
  ASSERT_EQ(set_dfe_double_attach(7, {99}, {1}, {}, {}), 1);
  mark_elem(1);
  EXPECT_EQ(read_double_attach(e), 0);
  EXPECT_EQ(e.type, 0);
  EXPECT_TRUE(e.gen_elems.empty());
}

}  // namespace

namespace {

// Plates of n x n unit quads in a row, each `gap` to the right of the one before.
void two_plates(int n, double gap, int count = 2) {
  for (int k = 0; k < count; ++k) {
    const double x0 = k * (n + gap);
    std::vector<int> ids;
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j) {
        const double p[3] = {x0 + i, double(j), 0};
        ids.push_back(append_model_node(p));
      }
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const int a = ids[std::size_t(i * (n + 1) + j)], b = ids[std::size_t((i + 1) * (n + 1) + j)];
        append_quad_elem(a, b, b + 1, a + 1, 1);
      }
  }
}

}  // namespace

TEST_F(DoubleAttach, TypeTwoChecksThatThePartsMirrorEachOther) {
  two_plates(4, 2);
  e.type = 2;
  ASSERT_EQ(analyse_double_attach(e, 1), 1);
  EXPECT_EQ(dfe_symmetry, nullptr) << "the model gets no symmetry definition";
  float point[2], dir[2];
  ASSERT_EQ(attach_sym_line(e, point, dir), 1);
  EXPECT_NEAR(point[0], 5.0f, 1e-4f) << "the line in the middle of the gap";
  EXPECT_NEAR(std::fabs(dir[1]), 1.0f, 1e-4f);
  // The key nodes bound the facing sides x = 4 and x = 6.
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(NODXYZ[e.key_nodes[k]][0], k < 2 ? 4.0f : 6.0f) << k;
  EXPECT_EQ(e.key_curves.size(), 2u);
  EXPECT_EQ(e.preview, 1);

  // A node of the right plate moved by more than the tolerance.
  const int moved = 25 + 1;  // the first node of the second plate: (6, 0)
  NODXYZ[moved][1] += 0.2f;
  EXPECT_EQ(analyse_double_attach(e, 1), 0);
  EXPECT_TRUE(e.chains[0].empty()) << "nothing kept of a failed analysis";
  EXPECT_EQ(dfe_symmetry, nullptr);
}

TEST_F(DoubleAttach, TypeTwoLeavesTheModelsSymmetryDefinitionAsItWas) {
  two_plates(4, 2);
  auto* def = static_cast<SymmetryDef*>(std::calloc(1, sizeof(SymmetryDef)));
  def->sym_type = 2;
  def->x1 = -50.0f, def->y1 = 1.0f, def->x2 = 50.0f, def->y2 = 1.0f;  // a line far from the gap's
  SymmetryDef before;
  std::memcpy(&before, def, sizeof before);
  dfe_symmetry = def;
  e.type = 2;
  EXPECT_EQ(analyse_double_attach(e, 1), 1) << "the gap line, not the model's, is checked";
  ASSERT_EQ(dfe_symmetry, def);
  EXPECT_EQ(std::memcmp(dfe_symmetry, &before, sizeof before), 0);
  dfe_symmetry = nullptr;
  std::free(def);
}

TEST_F(DoubleAttach, TheChosenSidesStandWhenMorePartsAreShown) {
  two_plates(4, 2, 3);
  std::vector<int> left, right;
  for (int el = 1; el <= 16; ++el) left.push_back(el), right.push_back(el + 16);
  set_attach_elems(e, left.data(), 16, right.data(), 16);
  e.type = 1;
  ASSERT_EQ(analyse_double_attach(e, 1), 1);
  ASSERT_EQ(e.attach_elems.size(), 32u) << "the third plate is not taken in";
  for (int el : e.attach_elems) EXPECT_LE(el, 32);
}

TEST_F(DoubleAttach, TheSurfaceMeshDriverMeshesTheBridgeWhenTheFreeFormEntryMakesNothing) {
  INITSURFCAPS();
  two_plates(4, 2);
  e.type = 3;
  ASSERT_EQ(analyse_double_attach(e, 1), 1);
  e.double_part = get_or_add_part("DOUBLE");
  ASSERT_GT(e.double_part, 0);
  const int before = NELEM;
  e.max_seg = 0.0f;  // a size the free-form entry refuses: it makes no element
  ASSERT_EQ(mesh_bridge(e), 1);
  ASSERT_GT(NELEM, before) << "the fallback meshed the bridge";
  EXPECT_EQ(e.generated, 1);
  EXPECT_EQ(int(e.gen_elems.size()), NELEM - before);
  ASSERT_EQ(e.gen_surfaces.size(), 1u);
  std::set<int> used;
  for (int el : e.gen_elems) {
    EXPECT_EQ(ELEMREC[el][1], e.gen_surfaces[0]) << "element " << el << " names the bridge surface";
    for (int k = 0; k < 4; ++k)
      if (ELEMREC[el][2 + k] > 0) used.insert(ELEMREC[el][2 + k]);
  }
  // The bridge rests on the facing sides x = 4 and x = 6 of the plates.
  for (int n = 1; n <= 2 * 25; ++n) {
    const float x = NODXYZ[n][0];
    if (x == 4.0f || x == 6.0f) {
      EXPECT_TRUE(used.count(n)) << "node " << n;
    }
  }
}

TEST_F(DoubleAttach, AMirroredBridgeLeavesNoNodeThatNoElementUses) {
  for (int type : {1, 2}) {
    SCOPED_TRACE(type);
    TearDown();
    SetUp();
    two_plates(4, 2);
    e.type = type;
    ASSERT_EQ(analyse_double_attach(e, 1), 1);
    e.double_part = get_or_add_part("DOUBLE");
    const int nodes_before = NNODE;
    ASSERT_EQ(mesh_bridge(e), 1);
    std::set<int> used;
    for (int el = 1; el <= NELEM; ++el) {
      int count = 0, nodes[8];
      if (ELEMREC[el][0] >= 1 && get_elem_nodes(el, count, nodes) >= 0) used.insert(nodes, nodes + count);
    }
    std::vector<int> free_nodes;
    for (int n = nodes_before + 1; n <= NNODE; ++n)
      if (!used.count(n)) free_nodes.push_back(n);
    EXPECT_TRUE(free_nodes.empty()) << free_nodes.size() << " free nodes, first " << free_nodes.front();
  }
}

std::vector<int> scripted_answers;  // 1 Yes, 2 No; No once they run out
int questions_asked = 0;

TEST_F(DoubleAttach, ThreeGroupsNeedTwoChosenAndAllRefusedEndsTheChoice) {
  for (int g = 0; g < 3; ++g) quad(3.0 * g, 0);
  QuestionService saved = QUESTIONSVC;
  QUESTIONSVC.ask_yes_no_always = [](int& answer, const char*, int) {
    answer = questions_asked < int(scripted_answers.size()) ? scripted_answers[std::size_t(questions_asked)] : 2;
    ++questions_asked;
  };
  // No for the first group, Yes for the second and the third: they are
  // groups A and B.
  scripted_answers = {2, 1, 1};
  questions_asked = 0;
  e.attach_elems = {1, 2, 3};
  EXPECT_EQ(find_attach_groups(e), 1);
  EXPECT_EQ(questions_asked, 3);
  EXPECT_EQ(e.seed_elem, 2) << "group A is the first group confirmed";
  ASSERT_EQ(e.chains[0].size(), 4u);
  EXPECT_EQ(e.chains[0][0].node, 5) << "group A's loop";
  // Every group refused: the choice ends after a round instead of asking
  // for ever.
  scripted_answers.clear();
  questions_asked = 0;
  for (auto& c : e.chains) c.clear();
  EXPECT_EQ(find_attach_groups(e), 0);
  EXPECT_EQ(questions_asked, 3) << "one round";
  QUESTIONSVC = saved;
}
