// The section mesher on flat plates stored in the surface pools, with the
// boundary nodes placed in the model as the drivers place them.
#include <gtest/gtest.h>

#include "geometry/nurbs_eval.h"

#include <cmath>
#include <set>
#include <vector>

#include "geometry/pool_surface.h"
#include "mesh/front_services.h"
#include "mesh/section_mesher.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

// Room in the node and element tables for the meshes of these cases.
void open_tables() {
  NODECAP = 100000;
  ELEMCAP = 100000;
}

// The plane frame, the appenders and the surface lengths come with the
// advancing-front mesher and the drivers; until they are in the library
// these cases have nothing to run.

struct Loops {
  std::vector<int> nodes;
  std::vector<int> ends;
  std::vector<float> u, v;
  std::vector<std::vector<float>> xy;  // per loop, for distances
};

// Appends a closed loop through the corners (x, y in the 100 x 40 plate),
// nodes every `step` along each side, the first node repeated last.
void add_loop(Loops& l, const std::vector<std::array<float, 2>>& corners, float step) {
  int first = -1;
  std::vector<float> xy;
  for (std::size_t c = 0; c < corners.size(); ++c) {
    auto a = corners[c], b = corners[(c + 1) % corners.size()];
    float len = std::hypot(b[0] - a[0], b[1] - a[1]);
    int n = int(std::lround(len / step));
    for (int i = 0; i < n; ++i) {
      float x = a[0] + (b[0] - a[0]) * float(i) / float(n), y = a[1] + (b[1] - a[1]) * float(i) / float(n);
      const float p[3] = {x, y, 0};
      int node = add_node(p);
      if (first < 0) first = node;
      l.nodes.push_back(node);
      l.u.push_back(x / 100), l.v.push_back(y / 40);
      xy.push_back(x), xy.push_back(y);
    }
  }
  l.nodes.push_back(first);
  l.u.push_back(l.u[l.u.size() - std::size_t(xy.size() / 2)]);
  l.v.push_back(l.v[l.v.size() - std::size_t(xy.size() / 2)]);
  xy.push_back(xy[0]), xy.push_back(xy[1]);
  l.ends.push_back(int(l.nodes.size()));
  l.xy.push_back(xy);
}

pool_surface::Spec plate() {
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 1, 1};
  s.cps = {{0, 0, 0}, {100, 0, 0}, {0, 40, 0}, {100, 40, 0}};
  return s;
}

TEST(SectionMesher, PlateWithNodesOnTheGridLinesBecomesFortyQuads) {
  open_tables();
  pool_surface::Spec s = plate();
  s.loops = {pool_surface::square(0, 100, 0, 40)};
  const int surf = pool_surface::put(s);
  LOADCURSURF(surf);  // the drivers hand over the surface made current
  Loops l;
  add_loop(l, {{{0, 0}}, {{100, 0}}, {{100, 40}}, {{0, 40}}}, 10);
  const int before = get_node_count();
  int es = 0, ns = 0;
  EXPECT_EQ(mesh_section_surf(surf, 1, l.nodes.data(), 1, l.ends.data(), l.u.data(), l.v.data(), 10.0f, 0, es, ns), 1);
  EXPECT_EQ(es, 0);
  EXPECT_EQ(ns, 0);
  EXPECT_EQ(get_node_count() - before, 27);
  ASSERT_EQ(get_elem_count(), 40);
  for (int e = 1; e <= 40; ++e) {
    int count = 0, nd[8];
    get_elem_nodes(e, count, nd);
    EXPECT_EQ(count, 4);
    std::set<int> distinct(nd, nd + 4);
    EXPECT_EQ(distinct.size(), 4u);
  }
}

TEST(SectionMesher, HoledPlateKeepsInteriorNodesAwayFromTheBoundary) {
  open_tables();
  pool_surface::Spec s = plate();
  auto model = [](std::vector<pool_surface::Pt> l) {
    for (auto& p : l) p = {p[0] * 100, p[1] * 40, 0};
    return l;
  };
  auto outer = pool_surface::square(0, 1, 0, 1);
  std::vector<pool_surface::Pt> hole = {{0.4f, 0.25f, 0}, {0.4f, 0.75f, 0}, {0.6f, 0.75f, 0}, {0.6f, 0.25f, 0}, {0.4f, 0.25f, 0}};
  s.loops = {model(outer), model(hole), outer, hole};
  s.loop_flag = 1;
  const int surf = pool_surface::put(s);
  LOADCURSURF(surf);  // the drivers hand over the surface made current
  Loops l;
  add_loop(l, {{{0, 0}}, {{100, 0}}, {{100, 40}}, {{0, 40}}}, 5);
  add_loop(l, {{{40, 10}}, {{40, 30}}, {{60, 30}}, {{60, 10}}}, 5);
  const int boundary_nodes = get_node_count();
  int es = 0, ns = 0;
  const float size = 4;
  EXPECT_EQ(mesh_section_surf(surf, 1, l.nodes.data(), 2, l.ends.data(), l.u.data(), l.v.data(), size, 0, es, ns), 1);
  ASSERT_GT(get_node_count(), boundary_nodes);
  for (int n = boundary_nodes + 1; n <= get_node_count(); ++n) {
    float p[3];
    get_node_xyz(n, p);
    float best = 1e9f;
    for (const auto& xy : l.xy)
      for (std::size_t j = 2; j < xy.size(); j += 2) {
        float ax = xy[j - 2], ay = xy[j - 1], bx = xy[j], by = xy[j + 1];
        float dx = bx - ax, dy = by - ay, t = ((p[0] - ax) * dx + (p[1] - ay) * dy) / (dx * dx + dy * dy);
        t = std::fmax(0, std::fmin(1, t));
        best = std::fmin(best, std::hypot(p[0] - ax - t * dx, p[1] - ay - t * dy));
      }
    EXPECT_GT(best, 0.5f * size) << "node " << n;
    EXPECT_FALSE(p[0] > 40 && p[0] < 60 && p[1] > 10 && p[1] < 30) << "node " << n << " in the hole";
  }
  // Every element lies in the plate and outside the hole, and the element
  // areas add up to the plate's.
  double area = 0;
  for (int e = 1; e <= get_elem_count(); ++e) {
    int count = 0, nd[8];
    get_elem_nodes(e, count, nd);
    float q[4][3];
    for (int k = 0; k < count; ++k) get_node_xyz(nd[k], q[k]);
    double a2 = 0;
    for (int k = 0; k < count; ++k) a2 += q[k][0] * q[(k + 1) % count][1] - q[(k + 1) % count][0] * q[k][1];
    area += std::fabs(a2) / 2;
  }
  EXPECT_NEAR(area, 100 * 40 - 20 * 20, 1e-2);
}

TEST(SectionMesher, NoFrameOrNoLoopIsAFailure) {
  int es = 0, ns = 0;
  const int nodes[1] = {1}, ends[1] = {1};
  const float u[1] = {0}, v[1] = {0};
  EXPECT_EQ(mesh_section_surf(1, 1, nodes, 0, ends, u, v, 10.0f, 0, es, ns), 0);
  EXPECT_EQ(es, 0);
  EXPECT_EQ(ns, 0);
}

}  // namespace
