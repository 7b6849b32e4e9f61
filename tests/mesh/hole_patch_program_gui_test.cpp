// Hole repair by a four-sided patch in the running program: a bent plate
// of two parts with a square hole loaded, the development menu's Hole
// Repair dialog, both parts picked, Hole Repair; the saved model holds a
// new surface in the current part whose mesh closes the hole on the hole's
// own nodes, with the plate's outer square the only free edges, one
// orientation and the new nodes on the bent plate. A plate without a hole
// and a hole too near the plate's edge are refused with the dialog's
// message and the model stays as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dieface/addendum_base.h"
#include "model/compaction.h"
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

constexpr int CELLS = 8;        // quads along each side of the plate
constexpr double SIZE = 10.0;   // their size
constexpr double BEND = 0.004;  // z = BEND (x - 40)^2

double bent_z(double x) { return BEND * (x - 40) * (x - 40); }

// Parts LEFT (x below 40) and RIGHT of a bent 80 x 80 plate without the
// quads that `hole` names, its left edge at x = `left_x`, and the empty
// current part PATCH.
std::string write_plate(const std::function<bool(int, int)>& hole, const std::string& file, double left_x = 0) {
  mesher_fixture::reset_model();
  set_model_workspace_values();
  INITSURFCAPS();
  const int left = add_part("LEFT"), right = add_part("RIGHT");
  std::vector<std::vector<int>> nodes(CELLS + 1, std::vector<int>(CELLS + 1));
  for (int i = 0; i <= CELLS; ++i)
    for (int j = 0; j <= CELLS; ++j) {
      const double x = i == 0 ? left_x : i * SIZE, p[3] = {x, j * SIZE, bent_z(x)};
      nodes[size_t(i)][size_t(j)] = append_model_node(p);
    }
  for (int i = 0; i < CELLS; ++i)
    for (int j = 0; j < CELLS; ++j) {
      if (hole(i, j)) continue;
      append_quad_elem(nodes[size_t(i)][size_t(j)], nodes[size_t(i + 1)][size_t(j)],
                       nodes[size_t(i + 1)][size_t(j + 1)], nodes[size_t(i)][size_t(j + 1)], i < 4 ? left : right);
    }
  CURPART = add_part("PATCH");
  const std::string db = kvtest::home_dir() + "/" + file;
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

void press(Program& p, const std::string& text) { ASSERT_EQ(first_answer(p, "press " + text), "ok") << text; }

void wait_window(Program& p, const std::string& title, bool shown = true) {
  auto s = wait_state(p, [&](const auto& st) { return has_window(st, title) == shown; });
  ASSERT_EQ(has_window(s, title), shown) << title << ::testing::PrintToString(s);
}

// Development menu > Hole Repair, Select Elements with every part picked,
// Hole Repair, then Exit and Back; the state after the repair.
std::vector<std::string> repair_from_the_dialog(Program& p) {
  std::vector<std::string> s;
  EXPECT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  EXPECT_EQ(first_answer(p, "menu Preprocess/Mesh Tools/Morph/Remesh/Fillet Mesh..."), "ok");
  wait_window(p, "DEVELOPMENT");
  press(p, "Hole Repair");
  wait_window(p, "Hole Repair");
  press(p, "Select Elements");
  wait_window(p, "Select Parts");
  press(p, "All parts");
  for (int i = 0; i < 100 && p.send("press Yes").at(0) != "ok"; ++i) kvtest::pump_sleep(0.05);
  bool ok = false;
  for (int i = 0; i < 100 && !ok; ++i) {
    ok = p.send("press OK").at(0) == "ok";
    if (!ok) kvtest::pump_sleep(0.05);
  }
  EXPECT_TRUE(ok);
  wait_window(p, "Select Parts", false);
  const int ready = count_msg(p.send("state"), "READY.");
  press(p, "Hole Repair");
  s = wait_state(p, [&](const auto& st) {
    return count_msg(st, "READY.") > ready || count_msg(st, "THE HOLE COULD NOT BE FILLED") > 0;
  });
  press(p, "Exit");
  wait_window(p, "Hole Repair", false);
  press(p, "Back");
  wait_window(p, "DEVELOPMENT", false);
  return s;
}

std::vector<mesh_check::Elem> loaded_elems(int from = 1) {
  mesher_fixture::MeshRun run;
  run.first_elem = from, run.last_elem = NELEM;
  return run.elems();
}

int find_part(const char* name) {
  for (int p = 1; p <= NPART; ++p)
    if (std::string(PARTNAME[p], 8).rfind(name, 0) == 0) return p;
  return 0;
}

}  // namespace

TEST(HolePatchProgram, TheHoleRepairDialogPatchesTheHole) {
  Program p({write_plate([](int i, int j) { return i >= 2 && i < 6 && j >= 2 && j < 6; }, "holed.kv")});
  const std::vector<std::string> s = repair_from_the_dialog(p);
  EXPECT_EQ(count_msg(s, "THE HOLE COULD NOT BE FILLED"), 0) << ::testing::PrintToString(s);
  EXPECT_GT(count_msg(s, "BUILDING THE PATCH SURFACE"), 0) << ::testing::PrintToString(s);
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "patched.kv"));

  const int patch = find_part("PATCH");
  ASSERT_GT(patch, 0);
  int surfs = 0;
  for (int k = 1; k <= NSURF; ++k)
    if (SURFREC[k][1] == patch) ++surfs;
  EXPECT_EQ(surfs, 1) << "one trimmed patch surface in the current part";

  const int plate = CELLS * CELLS - 16;
  const std::vector<mesh_check::Elem> all = loaded_elems();
  ASSERT_GT(int(all.size()), plate) << "the hole got elements";
  std::set<int> hole_nodes, fresh_nodes;
  for (int e = 1; e <= NELEM; ++e) {
    int n = 0, nodes[8] = {};
    get_elem_nodes(e, n, nodes);
    for (int k = 0; k < n; ++k) {
      const double x = NODXYZ[nodes[k]][0], y = NODXYZ[nodes[k]][1];
      if (get_elem_part(e) == patch)
        fresh_nodes.insert(nodes[k]);
      else if (x > 15 && x < 65 && y > 15 && y < 65)
        hole_nodes.insert(nodes[k]);
    }
  }
  ASSERT_EQ(hole_nodes.size(), 16u);
  for (int n : hole_nodes) EXPECT_TRUE(fresh_nodes.count(n)) << "hole node " << n << " is shared";

  // Free edges: the outer square alone.
  const auto free = mesh_check::free_edges(all);
  EXPECT_EQ(int(free.size()), 4 * CELLS);
  for (const auto& [a, b] : free)
    for (int n : {a, b})
      EXPECT_NEAR(std::max(std::fabs(NODXYZ[n][0] - 40), std::fabs(NODXYZ[n][1] - 40)), 40, 1e-3) << "node " << n;

  // Conforming, one orientation, the new nodes on the bent plate.
  std::set<int> used;
  for (const auto& e : all) used.insert(e.n.begin(), e.n.begin() + e.count);
  const mesh_check::Report r = mesh_check::check(all, free, used, [](int n) {
    return std::array<double, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]};
  }, Handle(Geom_Surface)());
  std::printf("[ figures ] %s\n", r.text().c_str());
  EXPECT_TRUE(r.conforming()) << r.text();
  EXPECT_GT(fresh_nodes.size(), hole_nodes.size()) << "the patch has nodes of its own";
  for (int n : fresh_nodes) EXPECT_NEAR(NODXYZ[n][2], bent_z(NODXYZ[n][0]), 0.05) << "node " << n;
}

// Refused with the dialog's message, the model as it was: a plate without
// a hole, and a hole 3 from the plate's edge, whose rectangle (margin 8)
// reaches past the edge so that one side crosses no shell.
TEST(HolePatchProgram, RefusedRepairsLeaveThePlate) {
  struct Case {
    const char* name;
    std::function<bool(int, int)> hole;
    double left_x;
  };
  const Case cases[] = {
      {"no hole", [](int, int) { return false; }, 0},
      {"hole by the edge", [](int i, int j) { return i == 1 && (j == 3 || j == 4); }, 7},
  };
  for (const Case& c : cases) {
    const int elems = CELLS * CELLS - (c.left_x > 0 ? 2 : 0);
    Program p({write_plate(c.hole, "refused.kv", c.left_x)});
    const std::vector<std::string> s = repair_from_the_dialog(p);
    EXPECT_EQ(count_msg(s, "THE HOLE COULD NOT BE FILLED"), 1) << c.name << ::testing::PrintToString(s);
    ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "unchanged.kv")) << c.name;
    EXPECT_EQ(NELEM, elems) << c.name;
    EXPECT_EQ(NNODE, (CELLS + 1) * (CELLS + 1)) << c.name;
    EXPECT_EQ(NSURF, 0) << c.name;
  }
}
