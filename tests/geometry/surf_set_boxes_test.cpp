// Surface-set boxes (also when the loop points overflow the first buffer),
// the box and key sorts, the triples of the work table and the order of
// the boundary steps the drivers run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/command_standins.h"
#include "base/progress.h"
#include "bdy_fixture.h"
#include "edit/edit_kernel_hooks.h"
#include "geometry/surf_set_boxes.h"
#include "geometry/surface_draw.h"
#include "model/store.h"
#include "mesh/surf_mesh_switches.h"
#include "model/work_table.h"
#include "surf_fixture.h"

namespace {

std::vector<std::string> g_calls;

std::vector<float> direct_box(int s) {
  std::vector<float> b = {1e6f, -1e6f, 1e6f, -1e6f, 1e6f, -1e6f};
  for_each_boundary_loop(s, 1, [&](int first, int last) {
    for (int p = first; p <= last; ++p)
      for (int k = 0; k < 3; ++k) {
        b[std::size_t(2 * k)] = std::min(b[std::size_t(2 * k)], SLPXYZ.v[p][k]);
        b[std::size_t(2 * k + 1)] = std::max(b[std::size_t(2 * k + 1)], SLPXYZ.v[p][k]);
      }
  });
  return b;
}

// Wavy surfaces shifted along x and z, stored in a scrambled x order.
std::vector<int> store_surfaces(int n) {
  surf_fixture::reset_store();
  std::vector<int> list;
  for (int i = 0; i < n; ++i) {
    surf_fixture::Surf f = surf_fixture::wavy(8, 7, 3, 3, false);
    const double shift = double((i * 7) % n) * 4.0;
    for (double& x : f.x) x += shift;
    for (double& z : f.z) z += 0.1 * i;
    list.push_back(surf_fixture::store(f));
  }
  return list;
}

TEST(SurfSetBoxes, BoxesOverManyLoopPointsEqualTheDirectOnes) {
  std::vector<int> list = store_surfaces(90);  // about 11,000 loop points
  list.push_back(0);  // no such surface: an empty box, sorted last
  ASSERT_GT(SLPXYZ.n, 5000) << "the box pass must restart";
  std::map<int, std::vector<float>> want;
  for (int s : list) want[s] = direct_box(s);
  const int n = int(list.size());
  std::vector<float> boxes(6 * std::size_t(n));
  float set_box[6];
  calc_surf_boxes(list.data(), n, boxes.data(), set_box);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(std::vector<float>(boxes.begin() + 6 * i, boxes.begin() + 6 * i + 6), want[list[std::size_t(i)]])
        << "surface " << list[std::size_t(i)];
    if (i > 0) {
      EXPECT_LE(boxes[std::size_t(6 * (i - 1))], boxes[std::size_t(6 * i)]) << "sorted by xmin";
    }
  }
  EXPECT_EQ(list.back(), 0);
  EXPECT_EQ(set_box[0], boxes[0]);
  float xmax = -1e9f;
  for (int i = 0; i < n; ++i) xmax = std::max(xmax, boxes[std::size_t(6 * i + 1)]);
  EXPECT_EQ(set_box[1], xmax);
}

TEST(SurfSetBoxes, SortsKeepEveryEntry) {
  // Equal keys on field 2.
  std::vector<float> boxes;
  std::vector<int> ids;
  const float keys[] = {3, 1, 3, 2, 1, 3, 0};
  for (int i = 0; i < 7; ++i) {
    for (int k = 0; k < 6; ++k) boxes.push_back(k == 2 ? keys[i] : float(i));
    ids.push_back(i);
  }
  sort_boxes(boxes.data(), ids.data(), 0, 6, 2);
  std::vector<int> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(boxes[std::size_t(6 * i + 2)], keys[ids[std::size_t(i)]]);
    EXPECT_EQ(boxes[std::size_t(6 * i)], float(ids[std::size_t(i)])) << "the box moved with its id";
    if (i > 0) {
      EXPECT_LE(boxes[std::size_t(6 * (i - 1) + 2)], boxes[std::size_t(6 * i + 2)]);
    }
  }
  double k2[] = {5, -1, 5, 2, 0.5, 2};
  int id2[] = {0, 1, 2, 3, 4, 5};
  sort_keys_with_ids(id2, k2, 0, 5);
  EXPECT_TRUE(std::is_sorted(k2, k2 + 6));
  EXPECT_EQ(id2[0], 1);
  EXPECT_EQ(id2[1], 4);
}

TEST(SurfSetBoxes, WorkTriplesGiveTheirDistinctValues) {
  PWORK[1] = 2;
  const int t[] = {3, 1, 7, 1, 2, 7};
  std::copy(t, t + 6, PWORK + 2);
  int *pairs = nullptr, *thirds = nullptr, np = 0, nt = 0;
  ASSERT_EQ(list_work_triples(&pairs, &np, &thirds, &nt), 0);
  EXPECT_EQ(std::vector<int>(pairs, pairs + np), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(std::vector<int>(thirds, thirds + nt), (std::vector<int>{7}));
  std::free(pairs);
  std::free(thirds);
  PWORK[1] = 0;
  EXPECT_EQ(list_work_triples(&pairs, &np, &thirds, &nt), -1);
  EXPECT_EQ(np + nt, 0);
}

// A unit square from x with its outline as the model-space loop.
int square(float x) {
  pool_surface::Spec p = pool_surface::bilinear();
  p.cps = {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}, {x + 1, 1, 0}};
  p.loops = {{{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}, {x, 1, 0}, {x, 0, 0}}};
  return pool_surface::put(p);
}

TEST(SurfSetBoxes, SetDriverGivesNeighboursTheSameBoundaryNodes) {
  surf_fixture::reset_store();
  int status = 0;
  if (!WORK6M) ALLOCWORK6M(status);
  NODECAP = NODE_SLOTS;
  reset_progress_service();
  std::fill(std::begin(SFPLANAR), std::end(SFPLANAR), 1);
  // Listed right to left: the box pass sorts them by x.
  std::vector<int> list = {square(1), square(0)};
  std::vector<int> ends(2, -1), counts(100, 0), nodes(5000, 0);
  std::vector<float> u(5000), v(5000);
  BdySetOutput out{ends.data(), {nodes.data(), u.data(), v.data(), counts.data(), 5000, 100}, 0.1f, 0.02f};
  const int first_node = NNODE + 1;
  int error = 7;
  mesh_surf_set_boundaries(2, list.data(), &out, 0.1, error);
  ASSERT_EQ(error, 0);
  ASSERT_EQ(ends[1], 1);
  // Nodes on x = 1, per chain: the same model nodes on both sides.
  std::set<int> side[2];
  for (int c = 0, t = 0; c < 2; t = counts[c++])
    for (int k = t; k < counts[c]; ++k)
      if (std::fabs(NODXYZ[nodes[k]][0] - 1) < 1e-5f) side[c].insert(nodes[k]);
  EXPECT_GE(side[0].size(), 2u);
  EXPECT_EQ(side[0], side[1]);
  EXPECT_GT(NNODE, first_node);

  // Without an output the run is refused and nothing is made.
  const int nodes_before = NNODE;
  mesh_surf_set_boundaries(2, list.data(), nullptr, 0.1, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(NNODE, nodes_before);
}

TEST(SurfSetBoxes, CheckKeepsTheTopologyForItsCaller) {
  surf_fixture::reset_store();
  NODECAP = NODE_SLOTS;
  reset_progress_service();
  std::fill(std::begin(SFPLANAR), std::end(SFPLANAR), 1);
  std::vector<int> list = {square(0), square(1)};
  int error = 7, result = -1;
  EXPECT_EQ(check_surf_set_boundaries(2, list.data(), nullptr, 0.1, error, result), 2);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(result, 2);
  free_surf_set_boundaries();
  // A surface too small in two directions is dropped: nothing is left.
  std::vector<int> tiny = {bdy_fixture::patch({0, 0, 0}, {1e-4f, 0, 0}, {0, 1e-4f, 0}, {1e-4f, 1e-4f, 0})};
  result = -1;
  EXPECT_EQ(check_surf_set_boundaries(1, tiny.data(), nullptr, 0.1, error, result), 0);
  EXPECT_NE(error, 0);
  EXPECT_EQ(result, -1);
}

}  // namespace
