// ELEMENT:SURFACE MESH in the running program on an imported IGES part: the
// menu opens the tool mesh dialog, Select takes the displayed surfaces,
// Mesh hands them to the mesh driver, Exit keeps the typed values.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"

using kvtest::count_msg;
using kvtest::first_answer;
using kvtest::has_window;
using kvtest::lines_with;
using kvtest::Program;
using kvtest::wait_state;

namespace {

bool shows_msg(Program& p, const std::string& text, int tries = 1200) {
  for (int i = 0; i < tries; ++i) {
    if (count_msg(p.send("state"), text) > 0) return true;
    kvtest::pump_sleep(0.05);
  }
  return false;
}

std::string last_msg(const std::vector<std::string>& state) {
  const auto m = lines_with(state, "msg ");
  return m.empty() ? "" : m.back();
}

// The value of the shown field named `name`.
std::string field_value(Program& p, const std::string& name) {
  for (const auto& f : lines_with(p.send("fields"), "field " + name + "|")) return f.substr(0, f.find('|'));
  return "?";
}

}  // namespace

TEST(SurfMeshProgram, ImportedIgesSurfacesReachTheMeshDriverThroughTheDialog) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const std::string cad = kvtest::work_dir() + "/CAD/";
  std::filesystem::create_directories(cad);
  std::filesystem::copy_file(kvtest::shared_data_dir() + "/iges/overture/nozzleAndCavity.igs", cad + "nozzle.igs");
  Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("replay " + cad + "nozzle.igs").at(0), "ok");
  ASSERT_EQ(first_answer(p, "menu File/Import..."), "ok");
  // The file is in metres: take it in millimetres.
  auto s = wait_state(p, [](const auto& st) { return count_msg(st, "CONVERT TO MILLIMETRES?") > 0; });
  ASSERT_EQ(first_answer(p, "press Yes"), "ok");
  ASSERT_TRUE(shows_msg(p, "THE FILE nozzle.igs IS READ.")) << ::testing::PrintToString(p.send("state")) << p.stderr_text();
  ASSERT_EQ(p.send("replay").at(0), "ok");

  ASSERT_EQ(first_answer(p, "menu Preprocess/Mesh Tools/Surface Mesh"), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Tool Mesh"); });
  ASSERT_TRUE(has_window(s, "Tool Mesh"));
  EXPECT_EQ(last_msg(s), "SELECT SURFACES");
  EXPECT_EQ(first_answer(p, "press Mesh"), "error no such button") << "nothing selected yet";
  EXPECT_EQ(first_answer(p, "press Yes"), "error no such button") << "no mesh to accept";

  // Select: the dialog steps aside for the surface selection.
  ASSERT_EQ(first_answer(p, "press Select"), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  ASSERT_TRUE(has_window(s, "Select Surfaces"));
  EXPECT_FALSE(has_window(s, "Tool Mesh"));
  ASSERT_EQ(first_answer(p, "press Displayed"), "ok");
  ASSERT_EQ(first_answer(p, "press OK"), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Tool Mesh"); });
  ASSERT_TRUE(has_window(s, "Tool Mesh"));

  // Mesh: the free-form driver meshes the boundaries; until the surface
  // meshers are there the turn makes no mesh, comes back with Mesh usable
  // again and nothing to accept, and takes its boundary nodes back.
  ASSERT_EQ(first_answer(p, "input 1 40"), "ok");
  ASSERT_EQ(first_answer(p, "input 4 25"), "ok");
  ASSERT_EQ(first_answer(p, "press Mesh"), "ok");
  ASSERT_TRUE(shows_msg(p, "NO NEW MESH."));
  s = wait_state(p, [](const auto& st) { return has_window(st, "Tool Mesh"); });
  EXPECT_EQ(count_msg(s, "MESHING THE SURFACE BOUNDARIES ..."), 1);
  EXPECT_EQ(count_msg(s, "MESHING THE SURFACES ..."), 1);
  EXPECT_GE(count_msg(s, "IS NOT AVAILABLE YET"), 1) << "a surface mesher";
  const int said = count_msg(s, "IS NOT AVAILABLE YET");
  EXPECT_EQ(first_answer(p, "press Yes"), "error no such button");
  // A size that is no number is refused and the dialog waits on.
  ASSERT_EQ(first_answer(p, "input 2 x"), "ok");
  ASSERT_EQ(first_answer(p, "press Mesh"), "ok");
  ASSERT_TRUE(shows_msg(p, "THE VALUE MUST BE A NUMBER ABOVE 0."));
  s = p.send("state");
  EXPECT_TRUE(has_window(s, "Tool Mesh"));
  EXPECT_EQ(count_msg(s, "IS NOT AVAILABLE YET"), said) << "no mesh turn";
  ASSERT_EQ(first_answer(p, "input 2 1"), "ok");

  // Exit keeps the typed values: the next run of the command shows them.
  ASSERT_EQ(first_answer(p, "press Exit"), "ok");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Tool Mesh"); });
  EXPECT_FALSE(has_window(s, "Tool Mesh"));
  EXPECT_EQ(last_msg(s), "READY.");
  ASSERT_EQ(first_answer(p, "menu Preprocess/Mesh Tools/Surface Mesh"), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Tool Mesh"); });
  EXPECT_EQ(field_value(p, "Maximum element size"), "40");
  EXPECT_EQ(field_value(p, "Minimum element size"), "1");
  EXPECT_EQ(field_value(p, "Angle limit in degrees"), "25");
  ASSERT_EQ(first_answer(p, "press Exit"), "ok");
  wait_state(p, [](const auto& st) { return !has_window(st, "Tool Mesh"); });
  // The saved model holds the surfaces and no node or element.
  ASSERT_TRUE(kvtest::save_close_and_load(p, cad, "nozzle.kv"));
  EXPECT_EQ(NSURF, 8);
  EXPECT_EQ(NNODE, 0);
  EXPECT_EQ(MAXNID, 0);
  EXPECT_EQ(NELEM, 0);
}
