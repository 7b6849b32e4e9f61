// The binder dialogs in the running program: a die part meshed with quads
// (the DIE set) and a binder part of two curved surfaces sharing an edge
// (the BINDER set). DFE > Binder > Binder, Binder Design... and Multiple
// Binders... mesh the binder through the mesh-size dialog; the saved model
// read back has shells on the binder surfaces, a meshed binder is asked
// about before it is meshed again, and Delete takes the binder part away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "dieface/addendum_base.h"
#include "dieface/dfe_part_sets.h"
#include "dieface/dieface_block.h"
#include "model/db_format.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/geometry/pool_surface.h"

using kvtest::count_msg;
using kvtest::first_answer;
using kvtest::has_window;
using kvtest::Program;
using kvtest::wait_state;

namespace {

using pool_surface::Pt;

constexpr const char* SIZE_DLG = "Binder Mesh Size";

// A patch over [x0, x1] x [0, 40] curved across y (z = 20 t (1 - t) at
// t = y / 40), quadratic in v: neighbours along x share their edge exactly.
int curved_patch(float x0, float x1, int part) {
  pool_surface::Spec s;
  s.ku = {0, 0, 1, 1};
  s.kv = {0, 0, 0, 1, 1, 1};
  s.nv = 2, s.pv = 2;
  s.cps = {{x0, 0, 0}, {x1, 0, 0}, {x0, 20, 10}, {x1, 20, 10}, {x0, 40, 0}, {x1, 40, 0}};
  std::vector<Pt> loop, uv;
  const float at[9][2] = {{0, 0}, {1, 0}, {1, 0.25f}, {1, 0.5f}, {1, 0.75f}, {1, 1}, {0, 1}, {0, 0.5f}, {0, 0}};
  for (const auto& q : at) {
    loop.push_back({x0 + q[0] * (x1 - x0), 40 * q[1], 20 * q[1] * (1 - q[1])});
    uv.push_back({q[0], q[1], 0});
  }
  s.loops = {loop, uv};
  s.loop_flag = 1;
  s.part = part;
  return pool_surface::put(s);
}

// Part "DIE": 10 x 10 quads of edge 10 over [0, 100]^2 at z = -30 (mean
// outline edge 10). Part "C_BINDER": `patches` curved patches side by side
// from x = 0, 60 long each.
// die_set 0 leaves the DIE set empty; 2 puts the binder part (no
// elements) in it in place of the die.
// free_node: one node no element uses, the user's own.
std::string write_model(const char* file, int patches, int die_set = 1, bool split = false, bool free_node = false) {
  set_model_workspace_values();
  INITSURFCAPS();
  NSURF = MAXSID = 0;
  install_dieface_block();
  clear_dfe_part_sets();
  const int die = add_part("DIE");
  const int binder = add_part("C_BINDER");
  std::vector<std::vector<int>> nodes(11, std::vector<int>(11));
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) {
      const double p[3] = {10.0 * i, 10.0 * j, -30};
      nodes[size_t(i)][size_t(j)] = append_model_node(p);
    }
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      append_quad_elem(nodes[size_t(i)][size_t(j)], nodes[size_t(i + 1)][size_t(j)],
                       nodes[size_t(i + 1)][size_t(j + 1)], nodes[size_t(i)][size_t(j + 1)], die);
  // split: the second patch is the binder part "BINDER01" of its own.
  const int second = split ? add_part("BINDER01") : binder;
  for (int k = 0; k < patches; ++k) curved_patch(60.0f * float(k), 60.0f * float(k + 1), k ? second : binder);
  if (split) set_dfe_binder_part(second);
  if (die_set == 1) set_dfe_die_part(die);
  if (die_set == 2) set_dfe_die_part(binder);
  if (die_set != 2) set_dfe_binder_part(binder);
  if (free_node) {
    const double p[3] = {-50, -50, 0};
    append_model_node(p);
  }
  CURPART = die;
  const std::string db = kvtest::home_dir() + "/" + file;
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

void press(Program& p, const std::string& text) { ASSERT_EQ(first_answer(p, "press " + text), "ok") << text; }

// Presses Yes or No of a question, once it shows.
void answer(Program& p, const std::string& button) {
  bool ok = false;
  for (int i = 0; i < 200 && !ok; ++i) {
    ok = p.send("press " + button, 1.0).at(0) == "ok";
    if (!ok) kvtest::pump_sleep(0.05);
  }
  ASSERT_TRUE(ok) << button;
}

void wait_window(Program& p, const std::string& title, bool shown = true) {
  auto s = wait_state(p, [&](const auto& st) { return has_window(st, title) == shown; });
  ASSERT_EQ(has_window(s, title), shown) << title << ::testing::PrintToString(s);
}

// The value of the shown field labelled `label` ("" when none).
std::string field(Program& p, const std::string& label) {
  for (const std::string& line : kvtest::lines_with(p.send("fields"), "field " + label + "|")) {
    const auto bar = line.find('|');
    return line.substr(0, bar);
  }
  return "";
}

// Whether the newest shown field with this label is active.
bool active(Program& p, const std::string& label) {
  for (const std::string& line : kvtest::lines_with(p.send("fields"), "field " + label + "|"))
    return line.size() > 1 && line.back() == '1';
  return false;
}

// Mesh pressed; the size dialog shows the proposed sizes, takes these and
// is accepted.
void mesh_with(Program& p, const std::string& max, const std::string& min) {
  ASSERT_NO_FATAL_FAILURE(wait_window(p, SIZE_DLG));
  ASSERT_EQ(first_answer(p, "input 1 " + max), "ok");
  ASSERT_EQ(first_answer(p, "input 2 " + min), "ok");
  press(p, "Mesh with these sizes");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, SIZE_DLG, false));
}

struct BinderMesh {
  int part = 0;
  std::vector<std::array<int, 4>> shells;  // nodes (the fourth 0 for a triangle)
  std::map<int, int> per_surf;             // shells by surface
  double longest_edge = 0;
};

// The binder part's shells of the loaded model.
BinderMesh binder_mesh(const char* name = "C_BINDER") {
  BinderMesh m;
  m.part = find_part_index_by_name(name);
  if (m.part < 1) return m;
  for (int e = 1; e <= NELEM; ++e) {
    const int nn = ELNNODE(ELCODE[e]);
    if (ELPART(ELCODE[e]) != m.part || (nn != 3 && nn != 4)) continue;
    std::array<int, 4> n{};
    for (int k = 0; k < nn; ++k) n[size_t(k)] = ELEMREC[e][2 + k];
    m.shells.push_back(n);
    ++m.per_surf[ELEMREC[e][1]];
    for (int k = 0; k < nn; ++k) {
      const float* a = NODXYZ[n[size_t(k)]];
      const float* b = NODXYZ[n[size_t((k + 1) % nn)]];
      m.longest_edge =
          std::max(m.longest_edge, std::hypot(double(a[0] - b[0]), double(a[1] - b[1]), double(a[2] - b[2])));
    }
  }
  return m;
}

// The edges used by one shell only.
std::vector<std::pair<int, int>> free_edges(const BinderMesh& m) {
  std::map<std::pair<int, int>, int> use;
  for (const auto& n : m.shells) {
    const int c = n[3] ? 4 : 3;
    for (int k = 0; k < c; ++k) {
      const int a = n[size_t(k)], b = n[size_t((k + 1) % c)];
      ++use[{std::min(a, b), std::max(a, b)}];
    }
  }
  std::vector<std::pair<int, int>> out;
  for (const auto& [e, k] : use)
    if (k == 1) out.push_back(e);
  return out;
}

bool on_outline(int node, float x_end) {
  const float* p = NODXYZ[node];
  return std::fabs(p[0]) < 1e-3f || std::fabs(p[0] - x_end) < 1e-3f || std::fabs(p[1]) < 1e-3f ||
         std::fabs(p[1] - 40) < 1e-3f;
}

void open_dialog(Program& p, const std::string& entry, const std::string& button) {
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(first_answer(p, "menu DFE/Binder/" + entry), "ok");
  auto s = wait_state(p, [&](const auto&) { return active(p, button); });
  ASSERT_TRUE(active(p, button)) << ::testing::PrintToString(p.send("fields"));
}

}  // namespace

// DFE > Binder > Binder: the size dialog proposes max 5 e and min e from the
// die outline's mean edge e = 10, refuses a size of 0 or less (putting back
// the value it opened with) and cancels without meshing; the second Mesh
// meshes the surface, a third is asked about and "No" keeps the mesh.
TEST(BinderMeshProgram, TheTypeDialogMeshesTheBinderSurfaceThroughTheSizeDialog) {
  Program p({write_model("type.kv", 1)});
  ASSERT_NO_FATAL_FAILURE(open_dialog(p, "Binder", "Mesh"));
  press(p, "Mesh the binder");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, SIZE_DLG));
  EXPECT_EQ(field(p, "Max size"), "50.00");
  EXPECT_EQ(field(p, "Min size"), "10.00");
  ASSERT_EQ(first_answer(p, "type 1 33"), "ok");
  ASSERT_EQ(first_answer(p, "type 1 -1"), "ok");
  EXPECT_TRUE(kvtest::shows_msg(p, "THE ELEMENT SIZE MUST BE GREATER THAN 0"));
  EXPECT_EQ(field(p, "Max size"), "50.00") << "the value the dialog opened with, not the one typed before";
  ASSERT_EQ(first_answer(p, "type 2 0"), "ok");
  EXPECT_EQ(field(p, "Min size"), "10.00");
  press(p, "Do not mesh");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, SIZE_DLG, false));

  // Nothing meshed, so no question: the sizes given in the wrong order.
  press(p, "Mesh the binder");
  ASSERT_NO_FATAL_FAILURE(mesh_with(p, "5", "10"));
  auto s = wait_state(p, [&](const auto&) { return active(p, "Mesh"); });
  EXPECT_EQ(count_msg(s, "IS NOT AVAILABLE YET"), 0) << ::testing::PrintToString(s);

  // Meshed: the question comes first; No keeps the mesh.
  press(p, "Mesh the binder");
  ASSERT_NO_FATAL_FAILURE(answer(p, "No"));
  EXPECT_FALSE(has_window(p.send("state"), SIZE_DLG));
  press(p, "Close the dialog");
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "type_meshed.kv"));
  const BinderMesh m = binder_mesh();
  ASSERT_GE(m.part, 1);
  std::printf("[ figures ] %d binder shells, longest edge %.2f\n", int(m.shells.size()), m.longest_edge);
  ASSERT_EQ(m.per_surf.size(), 1u);
  EXPECT_EQ(m.per_surf.begin()->first, 1) << "on the binder surface";
  EXPECT_GT(m.shells.size(), 10u);
  EXPECT_LE(m.longest_edge, 15.0) << "the sizes were taken as max 10, min 5";
  for (const auto& [a, b] : free_edges(m)) EXPECT_TRUE(on_outline(a, 60) && on_outline(b, 60));
}

// DFE > Binder > Binder Design...: Mesh meshes the binder surfaces; meshing
// again, answered Yes, replaces the coarse mesh with a fine one, and a
// size dialog cancelled after the Yes keeps the coarse one.
TEST(BinderMeshProgram, TheDesignDialogReplacesAMeshWhenAskedYes) {
  Program p({write_model("design.kv", 1)});
  ASSERT_NO_FATAL_FAILURE(open_dialog(p, "Binder Design...", "Mesh"));
  press(p, "Mesh the binder");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, SIZE_DLG));
  EXPECT_EQ(field(p, "Max size"), "25.00") << "min: half the mean edge 10, max 5 min";
  EXPECT_EQ(field(p, "Min size"), "5.00");
  ASSERT_NO_FATAL_FAILURE(mesh_with(p, "40", "30"));
  wait_state(p, [&](const auto&) { return active(p, "Mesh"); });
  // Yes, then Cancel in the size dialog: the old mesh is still there, so
  // the next Mesh asks again.
  press(p, "Mesh the binder");
  ASSERT_NO_FATAL_FAILURE(answer(p, "Yes"));
  ASSERT_NO_FATAL_FAILURE(wait_window(p, SIZE_DLG));
  press(p, "Do not mesh");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, SIZE_DLG, false));
  wait_state(p, [&](const auto&) { return active(p, "Mesh"); });
  press(p, "Mesh the binder");
  ASSERT_NO_FATAL_FAILURE(answer(p, "Yes"));
  ASSERT_NO_FATAL_FAILURE(mesh_with(p, "6", "4"));
  wait_state(p, [&](const auto&) { return active(p, "Mesh"); });
  press(p, "Close binder design");
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "design_meshed.kv"));
  const BinderMesh m = binder_mesh();
  std::printf("[ figures ] %d binder shells, longest edge %.2f\n", int(m.shells.size()), m.longest_edge);
  ASSERT_EQ(m.per_surf.size(), 1u);
  EXPECT_LE(m.longest_edge, 9.0) << "only the fine mesh is left";
  EXPECT_GT(m.shells.size(), 60u);
  for (const auto& [a, b] : free_edges(m)) EXPECT_TRUE(on_outline(a, 60) && on_outline(b, 60));
}

// DFE > Binder > Multiple Binders...: the two surfaces are meshed together,
// sharing their nodes along the common edge x = 60.
TEST(BinderMeshProgram, TheMultipleBinderDialogMeshesTheSurfacesConforming) {
  Program p({write_model("multi.kv", 2)});
  ASSERT_NO_FATAL_FAILURE(open_dialog(p, "Multiple Binders...", "Mesh"));
  press(p, "Mesh the binder");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, SIZE_DLG));
  EXPECT_EQ(field(p, "Max size"), "50.00");
  EXPECT_EQ(field(p, "Min size"), "10.00");
  ASSERT_NO_FATAL_FAILURE(mesh_with(p, "10", "5"));
  wait_state(p, [&](const auto&) { return active(p, "Mesh"); });
  press(p, "Close the dialog");
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "multi_meshed.kv"));
  const BinderMesh m = binder_mesh();
  std::printf("[ figures ] %d binder shells, longest edge %.2f\n", int(m.shells.size()), m.longest_edge);
  EXPECT_EQ(m.per_surf.size(), 2u) << "both surfaces meshed";
  const auto free = free_edges(m);
  EXPECT_FALSE(free.empty());
  for (const auto& [a, b] : free)
    EXPECT_TRUE(on_outline(a, 120) && on_outline(b, 120))
        << "free edge " << NODXYZ[a][0] << "," << NODXYZ[a][1] << " - " << NODXYZ[b][0] << "," << NODXYZ[b][1];
}

// Delete, answered Yes, takes the binder part with its surfaces away; the
// die stays.
TEST(BinderMeshProgram, DeleteTakesTheBinderPartAway) {
  Program p({write_model("delete.kv", 1)});
  ASSERT_NO_FATAL_FAILURE(open_dialog(p, "Binder Design...", "Delete"));
  press(p, "Delete the binder part");
  ASSERT_NO_FATAL_FAILURE(answer(p, "Yes"));
  wait_state(p, [&](const auto&) { return !active(p, "Delete"); });
  EXPECT_FALSE(active(p, "Mesh"));
  press(p, "Close binder design");
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "deleted.kv"));
  EXPECT_EQ(find_part_index_by_name("C_BINDER"), -1);
  EXPECT_EQ(NSURF, 0);
  EXPECT_EQ(NELEM, 100) << "the die is kept";
}

// The three entries refuse a model whose DIE set is empty or holds no
// element, and open nothing.
TEST(BinderMeshProgram, TheEntriesNeedAMeshedDie) {
  struct Case {
    int die_set;
    const char* message;
  };
  for (const Case& c : {Case{0, "NO PART IS IN THE DIE SET."}, Case{2, "THE DIE PARTS HAVE NO ELEMENTS."}}) {
    Program p({write_model("unmeshed.kv", 1, c.die_set)});
    ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
    int shown = 0;
    for (const char* entry : {"Binder", "Binder Design...", "Multiple Binders..."}) {
      ASSERT_EQ(first_answer(p, std::string("menu DFE/Binder/") + entry), "ok");
      auto s = wait_state(p, [&](const auto& st) { return count_msg(st, c.message) > shown; });
      EXPECT_EQ(count_msg(s, c.message), ++shown) << entry;
      EXPECT_EQ(field(p, "Mesh"), "") << entry << ": no dialog";
    }
  }
}

// Two binder parts: the dialog opens on the higher one, BINDER01; Delete
// answered No keeps it and switches to C_BINDER, which Mesh then meshes.
TEST(BinderMeshProgram, DeleteAnsweredNoSwitchesToTheOtherBinderPart) {
  Program p({write_model("two.kv", 2, 1, true)});
  ASSERT_NO_FATAL_FAILURE(open_dialog(p, "Binder", "Mesh"));
  press(p, "Delete the binder part");
  ASSERT_NO_FATAL_FAILURE(answer(p, "No"));
  wait_state(p, [&](const auto&) { return active(p, "Mesh"); });
  press(p, "Mesh the binder");
  ASSERT_NO_FATAL_FAILURE(mesh_with(p, "10", "5"));
  wait_state(p, [&](const auto&) { return active(p, "Mesh"); });
  press(p, "Close the dialog");
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "two_meshed.kv"));
  EXPECT_GT(binder_mesh("C_BINDER").shells.size(), 10u);
  const BinderMesh other = binder_mesh("BINDER01");
  EXPECT_GE(other.part, 1) << "not deleted";
  EXPECT_TRUE(other.shells.empty());
}

// Multiple binders: after the last binder part is deleted, Delete answered
// No finds no other binder part and makes no part of the proposed name.
TEST(BinderMeshProgram, DeleteAnsweredNoAfterTheLastBinderMakesNoPart) {
  Program p({write_model("multi_del.kv", 1)});
  ASSERT_NO_FATAL_FAILURE(open_dialog(p, "Multiple Binders...", "Delete"));
  press(p, "Delete the binder part");
  ASSERT_NO_FATAL_FAILURE(answer(p, "Yes"));
  wait_state(p, [&](const auto&) { return active(p, "Delete"); });
  press(p, "Delete the binder part");
  ASSERT_NO_FATAL_FAILURE(answer(p, "No"));
  wait_state(p, [&](const auto&) { return active(p, "Delete"); });
  press(p, "Close the dialog");
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "multi_deleted.kv"));
  EXPECT_EQ(find_part_index_by_name("C_BINDER"), -1);
  EXPECT_EQ(NPART, 1) << "the die only";
}

// The binder dialog keeps a node no element uses: opening it, and deleting
// a meshed binder part while the part-deletion setting keeps unused nodes.
TEST(BinderMeshProgram, TheBinderDialogKeepsTheUsersFreeNode) {
  Program p({write_model("free_node.kv", 1, 1, false, true)});
  ASSERT_NO_FATAL_FAILURE(open_dialog(p, "Binder", "Mesh"));
  press(p, "Close the dialog");
  ASSERT_NO_FATAL_FAILURE(open_dialog(p, "Binder", "Mesh"));
  press(p, "Mesh the binder");
  ASSERT_NO_FATAL_FAILURE(mesh_with(p, "10", "5"));
  wait_state(p, [&](const auto&) { return active(p, "Mesh"); });
  press(p, "Delete the binder part");
  ASSERT_NO_FATAL_FAILURE(answer(p, "Yes"));
  wait_state(p, [&](const auto&) { return !active(p, "Delete"); });
  press(p, "Close the dialog");
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "free_node_deleted.kv"));
  EXPECT_EQ(find_part_index_by_name("C_BINDER"), -1);
  EXPECT_EQ(NELEM, 100);
  EXPECT_GE(NNODE, 122) << "the free node and the binder's nodes stay";
  bool free_node = false;
  for (int n = 1; n <= NNODE; ++n) free_node |= NODXYZ[n][0] == -50 && NODXYZ[n][1] == -50;
  EXPECT_TRUE(free_node);
}
