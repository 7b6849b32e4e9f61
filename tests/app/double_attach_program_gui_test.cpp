// Double attach in the running program: DFE > Preparation..., the
// Symmetry/Double Attach page, a double attach type, Auto Select and Apply
// join two meshed parts with a bridge mesh in the part "DOUBLE". The model
// is saved and read back; the bridge mesh must use the facing boundary nodes
// of both parts, and for the mirrored type its two halves must be mirror
// images sharing the nodes on the symmetry line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dieface/addendum_base.h"
#include "dieface/dfe_part_sets.h"
#include "dieface/dieface_block.h"
#include "model/compaction.h"
#include "model/db_format.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"

using kvtest::first_answer;
using kvtest::has_window;
using kvtest::Program;
using kvtest::wait_state;

namespace {

constexpr int N = 5;  // quads along each side of a part

// A part of N x N quads over [x0, x0 + side] x [y0, y0 + side] at z = 0.
void add_plate(const char* name, double x0, double y0, double side = 10) {
  const int part = add_part(name);
  CURPART = part;
  std::vector<std::vector<int>> nodes(N + 1, std::vector<int>(N + 1));
  for (int i = 0; i <= N; ++i)
    for (int j = 0; j <= N; ++j) {
      const double p[3] = {x0 + side * i / N, y0 + side * j / N, 0};
      nodes[size_t(i)][size_t(j)] = append_model_node(p);
    }
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j)
      append_quad_elem(nodes[size_t(i)][size_t(j)], nodes[size_t(i + 1)][size_t(j)],
                       nodes[size_t(i + 1)][size_t(j + 1)], nodes[size_t(i)][size_t(j + 1)], part);
}

std::string write_model(const char* file, const std::vector<std::pair<double, double>>& plates, double side = 10) {
  set_model_workspace_values();
  INITSURFCAPS();
  NSURF = MAXSID = 0;
  clear_dfe_part_sets();
  NPART = NNODE = NELEM = MAXNID = MAXEID = MAXPID = 0;
  const char* names[] = {"LEFT", "RIGHT"};
  for (std::size_t k = 0; k < plates.size(); ++k) add_plate(names[k], plates[k].first, plates[k].second, side);
  const std::string db = kvtest::home_dir() + "/" + file;
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

void press(Program& p, const std::string& text) { ASSERT_EQ(first_answer(p, "press " + text), "ok") << text; }

std::string dump(const std::vector<std::string>& s) {
  std::string out;
  for (const std::string& line : s) out += line + "\n";
  return out;
}

void wait_window(Program& p, const std::string& title, bool shown = true) {
  auto s = wait_state(p, [&](const auto& st) { return has_window(st, title) == shown; });
  ASSERT_EQ(has_window(s, title), shown) << title << dump(s);
}

std::string field(Program& p, const std::string& name) {
  for (const auto& f : kvtest::lines_with(p.send("fields"), "field "))
    if (f.rfind(name + "|", 0) == 0) return f.substr(name.size() + 1);
  return "";
}

// Every part picked in the part selection, then OK.
void pick_all_parts(Program& p) {
  wait_window(p, "Select Parts");
  press(p, "All parts");
  for (int i = 0; i < 100 && p.send("press Yes").at(0) != "ok"; ++i) kvtest::pump_sleep(0.05);
  bool ok = false;
  for (int i = 0; i < 100 && !ok; ++i) {
    ok = p.send("press OK").at(0) == "ok";
    if (!ok) kvtest::pump_sleep(0.05);
  }
  ASSERT_TRUE(ok) << dump(p.send("fields"));
  wait_window(p, "Select Parts", false);
}

// The elements of the part named `name` and the set of their nodes.
std::vector<int> elems_of(const char* name, std::set<int>* nodes = nullptr) {
  const int part = find_part_index_by_name(name);
  std::vector<int> out;
  for (int e = 1; e <= NELEM; ++e)
    if (ELEMREC[e][0] >= 1 && get_elem_part(e) == part) {
      out.push_back(e);
      if (nodes)
        for (int k = 0; k < 4; ++k)
          if (ELEMREC[e][2 + k] > 0) nodes->insert(ELEMREC[e][2 + k]);
    }
  return out;
}

// The nodes of the loaded model at (x, y) within 1e-3.
std::vector<int> nodes_at_x(double x) {
  std::vector<int> out;
  for (int n = 1; n <= NNODE; ++n)
    if (std::fabs(NODXYZ[n][0] - x) < 1e-3) out.push_back(n);
  return out;
}

}  // namespace

TEST(DoubleAttachProgram, TwoPartsAreJoinedByAConformingBridgeMesh) {
  // LEFT over x 0..10, RIGHT over x 14..24: a gap of 4 along x = 10..14.
  // Type 2 places the symmetry line x = 12 itself and mirrors the half
  // bridge; type 3 meshes the bridge whole.
  for (const char* type : {"Attach 3", "Attach 2"}) {
    SCOPED_TRACE(type);
    Program p({write_model("gap.kv", {{0, 0}, {14, 0}})});
    ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
    ASSERT_EQ(first_answer(p, "menu DFE/Preparation..."), "ok");
    ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
    press(p, "Symmetry/Double Attach");
    press(p, type);
    EXPECT_EQ(field(p, "Apply"), "0|0") << "nothing to generate before the parts are chosen";
    press(p, "Auto Select");
    EXPECT_EQ(field(p, "Apply"), "0|1") << dump(p.send("state"));
    press(p, "Apply");
    EXPECT_EQ(field(p, "Apply"), "0|0");
    EXPECT_EQ(field(p, "Remove Attach"), "0|1");
    press(p, "Exit");
    ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));

    install_dieface_block();
    ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "joined.kv"));
    std::set<int> bridge_nodes;
    const std::vector<int> bridge = elems_of("DOUBLE", &bridge_nodes);
    ASSERT_FALSE(bridge.empty()) << "the part DOUBLE holds the bridge mesh";
    for (int e : bridge) {
      EXPECT_EQ(ELEMREC[e][7], 11111111) << "element " << e << " carries the double attach mark";
      for (int k = 0; k < 4 && ELEMREC[e][2 + k] > 0; ++k) {
        const float* q = NODXYZ[ELEMREC[e][2 + k]];
        EXPECT_TRUE(q[0] > 10.0f - 1e-3f && q[0] < 14.0f + 1e-3f) << "element " << e << " stays in the gap";
      }
    }
    // Conforming: every node of the two facing sides is a node of the bridge.
    for (double x : {10.0, 14.0}) {
      const std::vector<int> side = nodes_at_x(x);
      EXPECT_EQ(int(side.size()), N + 1) << "x = " << x << ": no second node at a boundary point";
      for (int n : side) {
        EXPECT_TRUE(bridge_nodes.count(n)) << "node " << n << " at x = " << x;
      }
    }
    // The die set holds the two parts and the bridge.
    EXPECT_EQ(count_dfe_die_parts(), 3);
  }
}

// Parts meshed finer than the free-form mesher's smallest size (edges of
// 0.4 against its 0.5) make that mesher refuse the bridge; the surface mesh
// driver then meshes it on the parts' facing nodes.
TEST(DoubleAttachProgram, AFineMeshIsBridgedByTheSurfaceMeshDriver) {
  // LEFT over x 0..2, RIGHT over x 2.8..4.8: a gap of 0.8.
  Program p({write_model("fine.kv", {{0, 0}, {2.8, 0}}, 2.0)});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(first_answer(p, "menu DFE/Preparation..."), "ok");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
  press(p, "Symmetry/Double Attach");
  press(p, "Attach 3");
  press(p, "Auto Select");
  press(p, "Apply");
  const auto s = p.send("state");
  EXPECT_EQ(kvtest::count_msg(s, "CANNOT BE GENERATED"), 0) << dump(kvtest::lines_with(s, "msg "));
  press(p, "Exit");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));
  install_dieface_block();
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "fine_joined.kv"));
  std::set<int> bridge_nodes;
  const std::vector<int> bridge = elems_of("DOUBLE", &bridge_nodes);
  ASSERT_FALSE(bridge.empty()) << "the surface mesh driver meshed the bridge";
  for (double x : {2.0, 2.8}) {
    const std::vector<int> side = nodes_at_x(x);
    EXPECT_EQ(int(side.size()), N + 1) << "x = " << x;
    for (int n : side) EXPECT_TRUE(bridge_nodes.count(n)) << "node " << n << " at x = " << x;
  }
}

TEST(DoubleAttachProgram, AStoredDoubleAttachIsListedAgainAndRemoved) {
  {
    Program p({write_model("first.kv", {{0, 0}, {14, 0}})});
    ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
    ASSERT_EQ(first_answer(p, "menu DFE/Preparation..."), "ok");
    ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
    press(p, "Symmetry/Double Attach");
    press(p, "Attach 3");
    press(p, "Auto Select");
    press(p, "Apply");
    press(p, "Exit");
    ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));
    install_dieface_block();
    ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "stored.kv"));
  }
  const int generated = int(elems_of("DOUBLE").size());
  ASSERT_GT(generated, 0);

  // Reopened: the page lists the bridge ends of the stored double attach.
  Program p({kvtest::home_dir() + "/stored.kv"});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(first_answer(p, "menu DFE/Preparation..."), "ok");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
  press(p, "Symmetry/Double Attach");
  EXPECT_EQ(field(p, "Remove Attach"), "0|1") << dump(p.send("fields"));
  EXPECT_EQ(field(p, "Attach 3"), "1|1") << "the stored type is chosen";
  ASSERT_EQ(first_answer(p, "choose Key curves|Key Curve 1"), "ok");
  ASSERT_EQ(first_answer(p, "choose Key curves|Key Curve 2"), "ok");
  EXPECT_EQ(field(p, "Key curves"), "Key Curve 2|1");
  EXPECT_EQ(field(p, "Edit Curve"), "0|1");
  EXPECT_EQ(field(p, "Delete Curve"), "0|0") << "the bridge ends are not deleted";
  // Picking new key curves is not built yet: the user is told so.
  press(p, "Add Curve");
  EXPECT_TRUE(kvtest::shows_msg(p, "DOUBLE ATTACH IS NOT AVAILABLE YET"));
  press(p, "Remove Attach");
  EXPECT_EQ(field(p, "Remove Attach"), "0|0");
  EXPECT_EQ(field(p, "Auto Select"), "0|1") << "the selection can start again";
  press(p, "Exit");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));
  install_dieface_block();
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "removed.kv"));
  EXPECT_EQ(find_part_index_by_name("DOUBLE"), -1) << "the part is gone";
  EXPECT_EQ(NELEM, 2 * N * N);
  EXPECT_EQ(NNODE, 2 * (N + 1) * (N + 1)) << "the bridge nodes are gone";
  EXPECT_EQ(count_dfe_die_parts(), 2) << "the parts stay in the die set";
  int value = 0;
  std::vector<int> s, el;
  std::vector<float> d1, d0;
  get_dfe_double_attach(value, s, el, d1, d0);
  EXPECT_LT(value, 5) << "no stored double attach";
}

TEST(DoubleAttachProgram, MirroredHalvesGetAMirroredBridgeSharingTheNodesOnTheLine) {
  // LEFT over y 2..12; the symmetry line y = 0 (the XZ plane) makes its
  // mirror over y -12..-2: a gap of 4 across the line.
  Program p({write_model("half.kv", {{0, 2}})});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(first_answer(p, "menu DFE/Preparation..."), "ok");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
  press(p, "Symmetry/Double Attach");
  press(p, "Attach 1");
  press(p, "XZ");
  ASSERT_EQ(first_answer(p, "type 1 0"), "ok");
  EXPECT_EQ(field(p, "Line point 1 y"), "0|1");
  press(p, "Geometry");
  ASSERT_NO_FATAL_FAILURE(pick_all_parts(p));
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
  EXPECT_EQ(field(p, "Apply"), "0|1") << dump(p.send("state"));
  press(p, "Apply");
  EXPECT_EQ(field(p, "Remove Attach"), "0|1");
  press(p, "Exit");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));

  install_dieface_block();
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "mirrored.kv"));
  std::set<int> bridge_nodes;
  const std::vector<int> bridge = elems_of("DOUBLE", &bridge_nodes);
  ASSERT_FALSE(bridge.empty());
  ASSERT_EQ(bridge.size() % 2, 0u) << "the half mesh and its mirror";
  // Every element has a mirror element about y = 0 with reversed nodes.
  auto key = [](int n) { return std::make_pair(std::lround(NODXYZ[n][0] * 100), std::lround(NODXYZ[n][1] * 100)); };
  std::set<std::vector<std::pair<long, long>>> faces;
  for (int e : bridge) {
    std::vector<std::pair<long, long>> f;
    for (int k = 0; k < 4 && ELEMREC[e][2 + k] > 0; ++k) f.push_back(key(ELEMREC[e][2 + k]));
    std::rotate(f.begin(), std::min_element(f.begin(), f.end()), f.end());
    faces.insert(f);
  }
  int on_line = 0;
  for (int e : bridge) {
    std::vector<std::pair<long, long>> m;
    for (int k = 3; k >= 0; --k)
      if (ELEMREC[e][2 + k] > 0) {
        auto q = key(ELEMREC[e][2 + k]);
        m.push_back({q.first, -q.second});
      }
    std::rotate(m.begin(), std::min_element(m.begin(), m.end()), m.end());
    EXPECT_TRUE(faces.count(m)) << "element " << e << " has its mirror";
  }
  // A node on the line is shared: no two nodes at one point of y = 0.
  std::map<long, int> line_nodes;
  for (int n : bridge_nodes)
    if (std::fabs(NODXYZ[n][1]) < 1e-3f) ++line_nodes[std::lround(NODXYZ[n][0] * 100)], ++on_line;
  EXPECT_GT(on_line, 0);
  for (const auto& [x, count] : line_nodes) {
    EXPECT_EQ(count, 1) << "x = " << x / 100.0;
  }
  // The facing sides of both halves are nodes of the bridge.
  for (int n = 1; n <= NNODE; ++n) {
    if (std::fabs(std::fabs(NODXYZ[n][1]) - 2.0f) < 1e-3f) {
      EXPECT_TRUE(bridge_nodes.count(n)) << "node " << n;
    }
  }
}

TEST(DoubleAttachProgram, UndoAfterApplyTakesTheBridgeBack) {
  Program p({write_model("undo.kv", {{0, 0}, {14, 0}})});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(first_answer(p, "menu DFE/Preparation..."), "ok");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
  press(p, "Symmetry/Double Attach");
  press(p, "Attach 3");
  press(p, "Auto Select");
  press(p, "Apply");
  EXPECT_EQ(field(p, "Undo"), "0|1");
  press(p, "Undo what this page made");
  EXPECT_EQ(field(p, "Remove Attach"), "0|0");
  EXPECT_EQ(field(p, "Auto Select"), "0|1");
  press(p, "Exit");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));
  install_dieface_block();
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "undone.kv"));
  EXPECT_EQ(find_part_index_by_name("DOUBLE"), -1);
  EXPECT_EQ(NELEM, 2 * N * N);
  EXPECT_EQ(NNODE, 2 * (N + 1) * (N + 1));
  EXPECT_EQ(count_dfe_die_parts(), 0) << "the parts the apply put into the die set are out again";
}
