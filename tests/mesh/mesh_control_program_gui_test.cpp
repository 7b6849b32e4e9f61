// Option > Mesh Control... in the running program: the switches set in the
// dialog stay for the rest of the run, through the opening of another model
// and through the inner fill, whose surface mesh runs silently (no point
// picking) whatever the connected-points switch says and leaves the switch
// as it found it. The saved model has the hole filled by a conforming mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "dieface/addendum_base.h"
#include "model/db_format.h"
#include "model/file_manager.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/geometry/pool_surface.h"
#include "tests/mesh/mesher_fixture.h"
#include "tests/mesh/ogrid_plate.h"

using kvtest::count_msg;
using kvtest::first_answer;
using kvtest::has_window;
using kvtest::lines_with;
using kvtest::Program;
using kvtest::wait_state;

namespace {

constexpr int RING = 16, RINGS = 3;

// Part "PLATE": an O-grid from a hole of radius 10 to the square of half
// side 30, saved as plate.kv and copied as other.kv.
std::string write_plate() {
  const std::string db = ogrid_plate::write(RING, RINGS);
  std::filesystem::copy_file(db, kvtest::home_dir() + "/other.kv", std::filesystem::copy_options::overwrite_existing);
  return db;
}

// The value ("1" set, "0" clear) and active flag of the dialog control
// labelled `name`: "value|active", "?" when it is not shown.
std::string control(Program& p, const std::string& name) {
  for (const auto& f : lines_with(p.send("fields"), "field " + name + "|")) return f;
  return "?";
}

void open_dialog(Program& p) {
  ASSERT_EQ(first_answer(p, "menu Option/Mesh Control..."), "ok");
  const auto s = wait_state(p, [](const auto& st) { return has_window(st, "Mesh Control"); });
  ASSERT_TRUE(has_window(s, "Mesh Control")) << ::testing::PrintToString(s);
}

void close_dialog(Program& p, const char* button) {
  ASSERT_EQ(first_answer(p, std::string("press ") + button), "ok");
  const auto s = wait_state(p, [](const auto& st) { return !has_window(st, "Mesh Control"); });
  ASSERT_FALSE(has_window(s, "Mesh Control"));
}

bool wait_title(Program& p, const std::string& part) {
  for (int i = 0; i < 400; ++i) {
    const auto t = lines_with(p.send("state"), "title ");
    if (!t.empty() && t[0].find(part) != std::string::npos) return true;
    kvtest::pump_sleep(0.05);
  }
  return false;
}

// Part "DIE" with a flat 100 x 100 patch (parameters = model x, y).
std::string write_patch() {
  reset_model_store();
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("DIE");
  CURPART = part;
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 100, 100};
  s.range[1] = s.range[3] = 100;
  s.cps = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {100, 100, 0}};
  s.loops = {pool_surface::square(0, 100, 0, 100)};
  s.part = part;
  pool_surface::put(s);
  const std::string db = kvtest::home_dir() + "/patch.kv";
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

}  // namespace

TEST(MeshControlProgram, SwitchesOutliveAnotherModelAndTheSilentFillMesh) {
  Program p({write_plate()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();

  // The dialog starts from the default file: plate normal on, the rest off.
  ASSERT_NO_FATAL_FAILURE(open_dialog(p));
  EXPECT_EQ(control(p, "Use Connected Points"), "0|1");
  EXPECT_EQ(control(p, "Auto Plate Normal"), "1|1");
  EXPECT_EQ(control(p, "No Bias Mesh"), "1|1");
  EXPECT_EQ(control(p, "Quadrangle"), "1|1");
  EXPECT_EQ(control(p, "Bias ratio of line meshes"), "|0") << "no bias: the slider is off";
  ASSERT_EQ(first_answer(p, "press Use Connected Points"), "ok");
  ASSERT_EQ(first_answer(p, "press Edge Bias Mesh"), "ok");
  EXPECT_EQ(control(p, "Bias ratio of line meshes"), "|1");
  ASSERT_NO_FATAL_FAILURE(close_dialog(p, "OK"));

  // Another model: the switches are the process's, not the model's.
  ASSERT_EQ(p.send("replay " + kvtest::home_dir() + "/other.kv").at(0), "ok");
  ASSERT_EQ(first_answer(p, "menu File/Open..."), "ok");
  // The question about keeping the current model: No.
  wait_state(p, [](const auto& st) { return has_window(st, "Kestrova Question"); });
  ASSERT_EQ(first_answer(p, "press No"), "ok");
  ASSERT_TRUE(wait_title(p, "other.kv"));
  ASSERT_EQ(p.send("replay").at(0), "ok");
  ASSERT_NO_FATAL_FAILURE(open_dialog(p));
  EXPECT_EQ(control(p, "Use Connected Points"), "1|1");
  EXPECT_EQ(control(p, "Edge Bias Mesh"), "1|1");
  ASSERT_NO_FATAL_FAILURE(close_dialog(p, "Cancel"));

  // The inner fill meshes its surface without asking for points.
  ASSERT_EQ(first_answer(p, "menu Preprocess/Model Check"), "ok");
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Model Check"); });
  ASSERT_TRUE(has_window(s, "Model Check"));
  const int ready = count_msg(s, "READY.");
  ASSERT_EQ(first_answer(p, "press Inner Fill"), "ok");
  s = wait_state(p, [&](const auto& st) { return count_msg(st, "READY.") >= ready + 2; });
  EXPECT_GE(count_msg(s, "READY."), ready + 2) << ::testing::PrintToString(s);
  EXPECT_FALSE(has_window(s, "CONNECT POINTS"));
  EXPECT_EQ(count_msg(s, "PICK POINTS ON SURFACE EDGES"), 0);
  EXPECT_EQ(count_msg(s, "NOT AVAILABLE YET"), 0) << ::testing::PrintToString(s);
  ASSERT_EQ(first_answer(p, "press Close"), "ok");
  wait_state(p, [](const auto& st) { return !has_window(st, "Model Check"); });

  // The fill gave the switch back.
  ASSERT_NO_FATAL_FAILURE(open_dialog(p));
  EXPECT_EQ(control(p, "Use Connected Points"), "1|1");
  ASSERT_NO_FATAL_FAILURE(close_dialog(p, "Cancel"));

  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "filled.kv"));
  mesher_fixture::MeshRun run;
  run.first_elem = 1, run.last_elem = NELEM;
  const auto elems = run.elems();
  EXPECT_GT(int(elems.size()), RING * RINGS) << "the hole got elements";
  const auto free = mesh_check::free_edges(elems);
  EXPECT_EQ(int(free.size()), RING) << "only the outer square is free";
}

// Auto Surface Mesh ticked: the surface mesh command meshes the shown
// surfaces at once, without its dialog; the 2-D element type chosen with it
// decides the shape of the new elements.
TEST(MeshControlProgram, AutoSurfaceMeshAndElementTypeReachTheSurfaceMeshCommand) {
  struct Case {
    const char* shape;
    bool quads;  // quadrilaterals only, else triangles only
  };
  for (const Case& c : {Case{"Quadrangle", true}, Case{"Triangle", false}}) {
    const char* shape = c.shape;
    SCOPED_TRACE(shape);
    Program p({write_patch()});
    ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
    ASSERT_NO_FATAL_FAILURE(open_dialog(p));
    ASSERT_EQ(first_answer(p, "press Auto Surface Mesh"), "ok");
    ASSERT_EQ(first_answer(p, std::string("press ") + shape), "ok");
    ASSERT_NO_FATAL_FAILURE(close_dialog(p, "OK"));
    const int ready = count_msg(p.send("state"), "READY.");
    ASSERT_EQ(first_answer(p, "menu Preprocess/Mesh Tools/Surface Mesh"), "ok");
    const auto s = wait_state(p, [&](const auto& st) { return count_msg(st, "READY.") > ready; });
    ASSERT_GT(count_msg(s, "READY."), ready) << ::testing::PrintToString(lines_with(s, "msg "));
    EXPECT_FALSE(has_window(s, "Tool Mesh"));
    ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "meshed.kv"));
    int quads = 0, tris = 0;
    for (int e = 1; e <= NELEM; ++e) (ELNNODE(ELCODE[e]) == 4 ? quads : tris)++;
    std::printf("[ figures ] %s: %d quads, %d triangles\n", shape, quads, tris);
    EXPECT_GT(c.quads ? quads : tris, 0);
    EXPECT_EQ(c.quads ? tris : quads, 0);
  }
}
