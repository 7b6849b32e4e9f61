// A three-cornered hole closed by MESH REPAIR:INNER FILL in the running
// program after the surface mesh dialog was left in its free-form (maximum
// and minimum size) setting: the fill meshes the hole as three quad patches
// and no stand-in is met.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dieface/addendum_base.h"
#include "model/db_format.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/mesh/mesher_fixture.h"

using kvtest::count_msg;
using kvtest::first_answer;
using kvtest::has_window;
using kvtest::Program;
using kvtest::wait_state;

namespace {

constexpr int SIDE = 8;  // segments on each side of the hole

// Part "PLATE": a ring of quads around an equilateral hole of side 40 out to
// the triangle twice its size about the same centroid; outer: the outer
// nodes' (x, y) in hundredths. And a plane surface of 10 x 10.
std::string write_plate(std::set<std::array<long, 2>>& outer) {
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("PLATE");
  CURPART = part;
  const double corner[3][2] = {{0, 0}, {40, 0}, {20, 20 * std::sqrt(3.0)}};
  const double cx = 20, cy = 20 / std::sqrt(3.0);
  std::vector<int> in, out;
  for (int s = 0; s < 3; ++s)
    for (int k = 0; k < SIDE; ++k) {
      const double* a = corner[s];
      const double* b = corner[(s + 1) % 3];
      const double x = a[0] + (b[0] - a[0]) * k / SIDE, y = a[1] + (b[1] - a[1]) * k / SIDE;
      const double p[3] = {x, y, 0}, q[3] = {2 * x - cx, 2 * y - cy, 0};
      in.push_back(append_model_node(p)), out.push_back(append_model_node(q));
    }
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    append_quad_elem(in[i], out[i], out[(i + 1) % n], in[(i + 1) % n], part);
    outer.insert({std::lround(NODXYZ[out[i]][0] * 100), std::lround(NODXYZ[out[i]][1] * 100)});
  }
  // A surface (it has no elements), so that the surface mesh dialog opens.
  surf_fixture::store_square_plane(10);
  const std::string db = kvtest::home_dir() + "/triangle_hole.kv";
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

}  // namespace

TEST(TriangleFilletProgram, TheInnerFillClosesAThreeCorneredHoleWithQuadPatches) {
  std::set<std::array<long, 2>> outer;
  Program p({write_plate(outer)});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  // The surface mesh dialog left with Max. Size chosen: free-form sizing.
  ASSERT_EQ(first_answer(p, "menu Preprocess/Mesh Tools/Surface Mesh"), "ok");
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Tool Mesh"); });
  ASSERT_TRUE(has_window(s, "Tool Mesh")) << ::testing::PrintToString(s);
  ASSERT_EQ(first_answer(p, "press Exit"), "ok");
  ASSERT_EQ(first_answer(p, "menu Preprocess/Model Check"), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Model Check"); });
  ASSERT_TRUE(has_window(s, "Model Check")) << ::testing::PrintToString(s);
  const int ready = count_msg(s, "READY.");
  ASSERT_EQ(first_answer(p, "press Inner Fill"), "ok");
  s = wait_state(p, [&](const auto& st) { return count_msg(st, "READY.") >= ready + 2; });
  EXPECT_EQ(count_msg(s, "NOT AVAILABLE YET"), 0) << ::testing::PrintToString(s);
  ASSERT_EQ(first_answer(p, "press Close"), "ok");
  wait_state(p, [](const auto& st) { return !has_window(st, "Model Check"); });
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "filled.kv"));

  mesher_fixture::MeshRun run;
  run.first_elem = 1, run.last_elem = NELEM;
  const std::vector<mesh_check::Elem> elems = run.elems();
  // The ring, and three patches of SIDE / 2 x SIDE / 2 quads.
  const int ring = 3 * SIDE, patches = 3 * (SIDE / 2) * (SIDE / 2);
  ASSERT_EQ(int(elems.size()), ring + patches);
  for (const auto& e : elems) EXPECT_EQ(e.count, 4);
  const auto free = mesh_check::free_edges(elems);
  EXPECT_EQ(int(free.size()), 3 * SIDE) << "only the ring's outer side is free";
  for (const auto& [a, b] : free)
    for (int k : {a, b})
      EXPECT_TRUE(outer.count({std::lround(NODXYZ[k][0] * 100), std::lround(NODXYZ[k][1] * 100)})) << "node " << k;
}
