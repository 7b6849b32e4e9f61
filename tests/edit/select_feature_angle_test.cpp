// Feature-angle selection on small shell meshes: a box, a bent strip, a
// face of triangles, flipped and hidden elements, the type filter.
#include <algorithm>
#include <cmath>
#include <set>

#include "edit/element_filters.h"
#include "edit/feature_angle.h"
#include "select_fixture.h"

namespace {

using namespace seltest;

class FeatureAngle : public SelectTest {
 protected:
  std::vector<int> list = std::vector<int>(std::size_t(ELEM_SLOTS) + 1);
  int count = 0;

  std::set<int> selected() const { return std::set<int>(list.begin(), list.begin() + count); }
};

std::set<int> as_set(const std::vector<int>& v) { return std::set<int>(v.begin(), v.end()); }

TEST_F(FeatureAngle, BoxFaceAtThirtyDegreesAndEverythingAtZero) {
  add_parts(1);
  auto faces = box_mesh(4);
  const int seed = faces[5][5];  // on the top face
  select_elems_by_angle(seed, 30.0f, list.data(), count);
  ASSERT_EQ(count, 16);
  EXPECT_EQ(list[0], seed);
  EXPECT_EQ(selected(), as_set(faces[5]));
  for (int e = 1; e <= NELEM; ++e) EXPECT_EQ(ELEMMARK[e], selected().count(e) ? 1 : 0) << e;

  // 89 degrees still stops at the 90-degree edges; 0 means no limit.
  select_elems_by_angle(seed, 89.0f, list.data(), count);
  EXPECT_EQ(count, 16);
  select_elems_by_angle(seed, 0.0f, list.data(), count);
  EXPECT_EQ(count, 6 * 16);
  select_elems_by_angle(seed, 91.0f, list.data(), count);
  EXPECT_EQ(count, 6 * 16);
}

TEST_F(FeatureAngle, NodeTablesFollowTheNodeCountNotTheLargestId) {
  // Node IDs need not reach the node count (imported or renumbered
  // models): the node lists must still cover every node index.
  add_parts(1);
  auto faces = box_mesh(3);
  for (int i = 1; i <= NNODE; ++i) NODEID[i] = 100 + (i % 7) * 100 + 1;
  MAXNID = 7;
  select_elems_by_angle(faces[1][4], 30.0f, list.data(), count);
  EXPECT_EQ(selected(), as_set(faces[1]));
}

TEST_F(FeatureAngle, LevelOrderAndTestAgainstTheNeighbourNotTheSeed) {
  // A strip bent by 10 degrees per element over 180 degrees: every step is
  // within 30 degrees, so the whole strip is taken, in order from the seed.
  add_parts(1);
  const int steps = 18;
  std::vector<int> a, b;
  for (int k = 0; k <= steps; ++k) {
    float t = float(k) * 3.14159265f / steps;
    a.push_back(add_node(std::cos(t), std::sin(t), 0));
    b.push_back(add_node(std::cos(t), std::sin(t), 1));
  }
  std::vector<int> strip;
  for (int k = 0; k < steps; ++k) strip.push_back(add_elem(ELT_SHELL, 1, {a[k], a[k + 1], b[k + 1], b[k]}));
  select_elems_by_angle(strip[0], 30.0f, list.data(), count);
  ASSERT_EQ(count, steps);
  for (int k = 0; k < steps; ++k) EXPECT_EQ(list[k], strip[k]);
  // A seed in the middle grows both ways, one level at a time.
  select_elems_by_angle(strip[9], 30.0f, list.data(), count);
  ASSERT_EQ(count, steps);
  EXPECT_EQ(list[0], strip[9]);
  EXPECT_EQ(std::set<int>({list[1], list[2]}), std::set<int>({strip[8], strip[10]}));
  // At 5 degrees nothing is close enough.
  select_elems_by_angle(strip[9], 5.0f, list.data(), count);
  EXPECT_EQ(count, 1);
}

TEST_F(FeatureAngle, TrianglesFlippedElementsAndDegenerateOnes) {
  add_parts(1);
  auto faces = box_mesh(2);
  // Split the top face into triangles, one of each pair reversed.
  std::vector<int> top;
  for (int e : faces[5]) {
    int* n = ELEMREC[e] + 2;
    int q[4] = {n[0], n[1], n[2], n[3]};
    n[0] = q[0], n[1] = q[1], n[2] = q[2], n[3] = 0;
    SETELCODE(ELCODE[e], ELT_SHELL, 1, 3, 0, 0, 0);
    top.push_back(e);
    top.push_back(add_elem(ELT_SHELL, 1, {q[0], q[3], q[2]}));  // flipped
  }
  select_elems_by_angle(top[0], 30.0f, list.data(), count);
  EXPECT_EQ(selected(), as_set(top));

}

TEST_F(FeatureAngle, DegenerateElementPassesTheGrowthOn) {
  // q1 flat; t a collinear triangle on its edge b-c; w a vertical wall on
  // the triangle's edge c-g. At 30 degrees the wall is reached only
  // through the degenerate triangle.
  add_parts(1);
  int a = add_node(0, 0, 0), b = add_node(1, 0, 0), c = add_node(1, 1, 0), d = add_node(0, 1, 0);
  int g = add_node(1, 0.5f, 0);
  int c2 = add_node(1, 1, 1), g2 = add_node(1, 0.5f, 1);
  int q1 = add_elem(ELT_SHELL, 1, {a, b, c, d});
  int t = add_elem(ELT_SHELL, 1, {b, c, g});
  int w = add_elem(ELT_SHELL, 1, {g, c, c2, g2});
  select_elems_by_angle(q1, 30.0f, list.data(), count);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(list[0], q1);
  EXPECT_EQ(list[1], t);
  EXPECT_EQ(list[2], w);
}

TEST_F(FeatureAngle, HiddenPartsTypeFilterAndNonShellSeeds) {
  add_parts(2);
  auto faces = box_mesh(2);
  for (int e : faces[0]) SETELCODE(ELCODE[e], ELT_SHELL, 2, 4, 0, 0, 0);
  PARTON[2] = 0;
  select_elems_by_angle(faces[5][0], 0.0f, list.data(), count);
  EXPECT_EQ(count, 5 * 4);
  EXPECT_EQ(selected().count(faces[0][0]), 0u);
  // A hidden seed is still taken and grown from.
  select_elems_by_angle(faces[0][0], 0.0f, list.data(), count);
  EXPECT_EQ(count, 1 + 5 * 4);

  // A beam seed stays alone.
  int beam = add_elem(ELT_BEAM, 1, {1, 2});
  select_elems_by_angle(beam, 30.0f, list.data(), count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(list[0], beam);

  // The type filter removes shells after the growth went through them.
  rec().filtered_types = {ELT_SHELL};
  select_elems_by_angle(faces[5][0], 0.0f, list.data(), count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(ELEMMARK[faces[5][0]], 0);

  // Seeds outside the table select nothing.
  rec().filtered_types.clear();
  for (int bad : {0, -3, NELEM + 1}) {
    select_elems_by_angle(bad, 30.0f, list.data(), count);
    EXPECT_EQ(count, 0) << bad;
  }
}

TEST_F(FeatureAngle, SpreadPickerDrawsTheGrownSet) {
  add_parts(1);
  auto faces = box_mesh(2);
  static int seed;
  seed = faces[3][1];
  EDITVIEW.pick_elem = [](float, float, int) { return seed; };
  int n = 0;
  SELBYANGLE(1, n, list.data(), 0.5f, 0.5f, 30.0f);
  EXPECT_EQ(std::set<int>(list.begin(), list.begin() + n), as_set(faces[3]));
  EXPECT_EQ(as_set(rec().drawn), as_set(faces[3]));
  EXPECT_EQ(rec().colours, std::vector<int>({PARTCAP}));
  EXPECT_EQ(IDRAW, -1);

  // A picked beam gives nothing.
  seed = add_elem(ELT_BEAM, 1, {1, 2});
  SELBYANGLE(1, n, list.data(), 0.5f, 0.5f, 30.0f);
  EXPECT_EQ(n, 0);
}

TEST_F(FeatureAngle, EdgeNeighbourAndUnitNormal) {
  add_parts(1);
  int a = add_node(0, 0, 0), b = add_node(1, 0, 0), c = add_node(1, 1, 0), d = add_node(0, 1, 0);
  int e = add_node(2, 0, 0), f = add_node(2, 1, 0);
  int q1 = add_elem(ELT_SHELL, 1, {a, b, c, d});
  int q2 = add_elem(ELT_SHELL, 1, {b, e, f, c});
  ShellNodeLists lists;
  int status = -1;
  build_shell_node_lists(lists, 1, NELEM, status);
  ASSERT_EQ(status, 0);
  int nb = 0, part = 0, nn = 0, nodes[4];
  find_edge_neighbour(ELEMREC, q1, lists, b, c, nb, part, nn, nodes);
  EXPECT_EQ(nb, q2);
  EXPECT_EQ(part, 1);
  EXPECT_EQ(nn, 4);
  find_edge_neighbour(ELEMREC, q1, lists, a, b, nb, part, nn, nodes);
  EXPECT_EQ(nb, -1);
  EXPECT_EQ(part, -1);
  ELEMREC[q2][0] = 0;  // deleted
  find_edge_neighbour(ELEMREC, q1, lists, b, c, nb, part, nn, nodes);
  EXPECT_EQ(nb, -1);

  float nrm[3];
  shell_unit_normal(4, ELEMREC[q1] + 2, nrm, status);
  EXPECT_EQ(status, 0);
  EXPECT_FLOAT_EQ(nrm[2], 1.0f);
  int degenerate[3] = {a, a, b};
  shell_unit_normal(3, degenerate, nrm, status);
  EXPECT_EQ(status, 1);
  shell_unit_normal(2, degenerate, nrm, status);
  EXPECT_EQ(status, 1);
}

}  // namespace
