// Star-shaped holes that the paving once left open, filled in the running
// program: a ring of quads around each hole saved as the model, Preprocess >
// Model Check and its Inner Fill button; the saved model has no free edge
// but the ring's outer one and no element turned against the ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dieface/addendum_base.h"
#include "model/compaction.h"
#include "model/db_format.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/mesh/mesher_fixture.h"

namespace {

using Corners = std::vector<std::array<double, 2>>;

// Part "PLATE": the hole's corners with nodes about `step` apart along each
// side, in a ring of quads whose outer nodes are the hole's scaled by 2
// about its centroid. Returns the database and the ring's outer points.
std::string write_ring(const Corners& corners, double step, Corners& outer) {
  Corners hole;
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto& a = corners[i];
    const auto& b = corners[(i + 1) % corners.size()];
    const int n = std::max(1, int(std::lround(std::hypot(b[0] - a[0], b[1] - a[1]) / step)));
    for (int k = 0; k < n; ++k) hole.push_back({a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n});
  }
  mesher_fixture::reset_model();
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("PLATE");
  CURPART = part;
  double cx = 0, cy = 0;
  for (const auto& p : hole) cx += p[0] / double(hole.size()), cy += p[1] / double(hole.size());
  std::vector<int> in, out;
  for (const auto& p : hole) {
    const double a[3] = {p[0], p[1], 0}, b[3] = {2 * p[0] - cx, 2 * p[1] - cy, 0};
    in.push_back(append_model_node(a));
    out.push_back(append_model_node(b));
  }
  for (size_t i = 0; i < hole.size(); ++i) {
    const size_t j = (i + 1) % hole.size();
    append_quad_elem(in[i], out[i], out[j], in[j], part);
  }
  outer.clear();
  for (const auto& p : hole) outer.push_back({2 * p[0] - cx, 2 * p[1] - cy});
  const std::string db = kvtest::home_dir() + "/ring.kv";
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

}  // namespace

TEST(PavingOpenHolesProgram, StarShapedHolesAreFilledFromTheModelCheckPage) {
  const struct {
    Corners corners;
    double step;
  } holes[] = {
      {{{90.5, 52.3}, {53.7, 80.4}, {22.3, 66.8}, {34.4, 36.3}, {74.0, 18.8}}, 4.159213},
      {{{68.4, 51.0}, {73.4, 75.8}, {50.2, 58.5}, {33.1, 71.3}, {12.4, 61.1}, {22.9, 39.1}, {44.5, 37.7},
        {63.4, 13.2}, {60.0, 44.1}},
       3.978897},
  };
  for (const auto& h : holes) {
    Corners outer;
    kvtest::Program p({write_ring(h.corners, h.step, outer)});
    ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
    const int ring = NELEM;
    ASSERT_EQ(kvtest::first_answer(p, "menu Preprocess/Model Check"), "ok");
    auto page = kvtest::wait_state(p, [](const auto& st) { return kvtest::has_window(st, "Model Check"); });
    const int before = kvtest::count_msg(page, "READY.");
    ASSERT_EQ(kvtest::first_answer(p, "press Inner Fill"), "ok");
    page = kvtest::wait_state(p, [&](const auto& st) { return kvtest::count_msg(st, "READY.") >= before + 2; });
    EXPECT_EQ(kvtest::count_msg(page, "NOT AVAILABLE YET"), 0) << ::testing::PrintToString(page);
    ASSERT_EQ(kvtest::first_answer(p, "press Close"), "ok");
    ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "filled.kv"));
    mesher_fixture::MeshRun run;
    run.first_elem = 1, run.last_elem = NELEM;
    const std::vector<mesh_check::Elem> elems = run.elems();
    EXPECT_GT(int(elems.size()), ring) << "the hole got elements";
    const auto free = mesh_check::free_edges(elems);
    EXPECT_EQ(free.size(), outer.size()) << "only the ring's outer edge is free";
    auto on_ring = [&](int n) {
      for (const auto& q : outer)
        if (std::hypot(NODXYZ[n][0] - q[0], NODXYZ[n][1] - q[1]) < 1e-3) return true;
      return false;
    };
    for (const auto& [a, b] : free) EXPECT_TRUE(on_ring(a) && on_ring(b)) << "free edge " << a << "-" << b;
    // Every element runs the way the ring's quads do (counter-clockwise
    // seen from +z).
    for (const auto& e : elems) {
      double area = 0;
      for (int k = 0; k < e.count; ++k) {
        const float* q = NODXYZ[e.n[size_t(k)]];
        const float* r = NODXYZ[e.n[size_t((k + 1) % e.count)]];
        area += double(q[0]) * r[1] - double(r[0]) * q[1];
      }
      EXPECT_GT(area, 0) << "an element turned over";
    }
  }
}
