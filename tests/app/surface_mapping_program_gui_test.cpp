// SCP > Surface Mapping in the running program on imported IGES surfaces
// meshed with the surface mesh tool: the dialog refuses an Apply without
// selections, a No to the general-mapping question changes nothing, and a
// general mapping meshes the surface boundaries together, reaches the
// refit, reports the largest deviation and leaves the model's elements and
// nodes as they were, with the part NEWSURFS made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"

using kvtest::count_msg;
using kvtest::first_answer;
using kvtest::has_window;
using kvtest::Program;
using kvtest::shows_msg;
using kvtest::wait_state;

namespace {

void wait_window(Program& p, const std::string& title, bool shown = true) {
  const auto s = wait_state(p, [&](const auto& st) { return has_window(st, title) == shown; });
  ASSERT_EQ(has_window(s, title), shown) << title;
}

void press(Program& p, const std::string& button) { ASSERT_EQ(first_answer(p, "press " + button), "ok") << button; }

// The new mesh: every element of the model.
void select_all_elems(Program& p) {
  press(p, "Morphed Elements");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Select Elements"));
  press(p, "All elements of the model");
  press(p, "OK");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Surface Mapping"));
}


// Imports ship_part1.igs (12 hull patches) into the folder cad and meshes
// its surfaces with the surface mesh tool.
void import_and_mesh(Program& p, const std::string& cad) {
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("replay " + cad + "ship.igs").at(0), "ok");
  ASSERT_EQ(first_answer(p, "menu File/Import..."), "ok");
  // The file is in metres: kept in its own unit (a hull of about 250).
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Kestrova Question"));
  press(p, "No");
  ASSERT_TRUE(shows_msg(p, "THE FILE ship.igs IS READ.", 400)) << ::testing::PrintToString(p.send("fields"));
  ASSERT_EQ(p.send("replay").at(0), "ok");
  ASSERT_EQ(first_answer(p, "menu Preprocess/Mesh Tools/Surface Mesh"), "ok");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Tool Mesh"));
  press(p, "Select");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Select Surfaces"));
  press(p, "Displayed");
  press(p, "OK");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Tool Mesh"));
  ASSERT_EQ(first_answer(p, "input 1 25"), "ok");
  ASSERT_EQ(first_answer(p, "input 2 5"), "ok");
  press(p, "Mesh");
  ASSERT_TRUE(shows_msg(p, "ACCEPT THE NEW MESH? (YES/NO)"));
  press(p, "Yes");
  wait_state(p, [](const auto& st) { return count_msg(st, "SELECT SURFACES") >= 2; });
  press(p, "Exit");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Tool Mesh", false));
}

// Whether every node of the loaded model is used by an element.
bool no_free_node() {
  std::vector<char> used(static_cast<size_t>(NNODE) + 1, 0);
  for (int e = 1; e <= NELEM; ++e)
    for (int k = 0; k < ELNNODE(ELCODE[e]) && k < 8; ++k)
      if (ELEMREC[e][2 + k] >= 1 && ELEMREC[e][2 + k] <= NNODE) used[ELEMREC[e][2 + k]] = 1;
  return std::count(used.begin() + 1, used.end(), 1) == NNODE;
}

}  // namespace

TEST(SurfaceMappingProgram, GeneralMappingReachesTheBoundaryTopologyAndCleansUp) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const std::string cad = kvtest::work_dir() + "/CAD/";
  std::filesystem::create_directories(cad);
  std::filesystem::copy_file(kvtest::shared_data_dir() + "/iges/overture/ship_part1.igs", cad + "ship.igs");
  // The meshed model as it is before any mapping.
  int nodes = 0, elems = 0;
  {
    Program before;
    ASSERT_NO_FATAL_FAILURE(import_and_mesh(before, cad));
    ASSERT_TRUE(kvtest::save_close_and_load(before, cad, "before.kv"));
    nodes = NNODE, elems = NELEM;
    ASSERT_GT(elems, 12);
    ASSERT_TRUE(no_free_node());
  }
  Program p;
  ASSERT_NO_FATAL_FAILURE(import_and_mesh(p, cad));
  std::vector<std::string> s;

  ASSERT_EQ(first_answer(p, "menu SCP/Surface Mapping..."), "ok");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Surface Mapping"));
  EXPECT_EQ(first_answer(p, "press Plot"), "error no such button") << "no mapping yet";

  // Nothing selected: the surfaces are asked for, then the new mesh.
  press(p, "Apply");
  ASSERT_TRUE(shows_msg(p, "SELECT THE OLD SURFACES FIRST."));
  press(p, "Old Surfaces");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Select Surfaces"));
  press(p, "Displayed");
  press(p, "OK");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Surface Mapping"));
  press(p, "Apply");
  ASSERT_TRUE(shows_msg(p, "SELECT THE MORPHED ELEMENTS (THE NEW MESH) FIRST."));

  // No to the general mapping: nothing runs.
  ASSERT_NO_FATAL_FAILURE(select_all_elems(p));
  press(p, "Apply");
  ASSERT_TRUE(shows_msg(p, "NO ORIGINAL ELEMENTS SELECTED. DO GENERAL MAPPING......"));
  wait_state(p, [](const auto& st) { return kvtest::lines_with(st, "button No").size() > 0 || has_window(st, "Question"); });
  press(p, "No");
  s = wait_state(p, [](const auto& st) { return count_msg(st, "READY.") >= 1; });
  EXPECT_EQ(count_msg(s, "MESHING THE SURFACE BOUNDARIES......"), 0);

  // Yes: the general mapping runs to the refit and reports.
  press(p, "Apply");
  wait_state(p, [](const auto& st) { return count_msg(st, "NO ORIGINAL ELEMENTS SELECTED. DO GENERAL MAPPING......") >= 2; });
  press(p, "Yes");
  ASSERT_TRUE(shows_msg(p, "SURFACE MAPPING DONE; LARGEST DEVIATION 0.000000.")) << p.stderr_text();
  s = p.send("state");
  EXPECT_EQ(count_msg(s, "PARAMETERIZING......"), 1);
  EXPECT_EQ(count_msg(s, "MESHING THE SURFACE BOUNDARIES......"), 1);
  EXPECT_EQ(count_msg(s, "PROJECTING SURFACE POINTS ONTO THE MESH......"), 1);
  EXPECT_EQ(count_msg(s, "MAPPING THE SURFACES ONTO THE TARGET MESH......"), 1);
  EXPECT_EQ(count_msg(s, "SURFACE REFIT IS NOT AVAILABLE YET"), 1);
  EXPECT_EQ(count_msg(s, "BAD MESH CONNECTIVITY, CAN NOT MAP"), 0);
  // The general mapping used up the element selection.
  press(p, "Apply");
  ASSERT_TRUE(shows_msg(p, "SELECT THE MORPHED ELEMENTS (THE NEW MESH) FIRST."));
  EXPECT_EQ(first_answer(p, "press Plot"), "ok");
  ASSERT_TRUE(shows_msg(p, "SURFACE MAPPING DEVIATION PLOT IS NOT AVAILABLE YET"));

  // The same elements as original and new mesh are one mesh: the SCP road,
  // through the filtered driver since the original mesh switched it on.
  ASSERT_NO_FATAL_FAILURE(select_all_elems(p));
  press(p, "Original Elements");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Select Elements"));
  press(p, "All elements of the model");
  press(p, "OK");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Surface Mapping"));
  press(p, "Apply");
  ASSERT_TRUE(shows_msg(p, "FILTERED SCP SURFACE MAPPING IS NOT AVAILABLE YET"));
  s = p.send("state");
  EXPECT_EQ(count_msg(s, "ORIGINAL ELEMENTS SELECTED. DO SCP MAPPING......"), 1);
  EXPECT_EQ(count_msg(s, "PARAMETERIZING......"), 2);
  press(p, "Cancel");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Surface Mapping", false));

  ASSERT_TRUE(kvtest::save_close_and_load(p, cad, "ship.kv"));
  int newsurfs = 0;
  for (int k = 1; k <= NPART; ++k) newsurfs += std::strncmp(PARTNAME[k], "NEWSURFS", 8) == 0;
  EXPECT_EQ(newsurfs, 1);
  // The surfaces are kept, the temporary boundary nodes are gone and the
  // mesh is the one meshed before.
  EXPECT_EQ(NSURF, 12);
  EXPECT_EQ(NNODE, nodes);
  EXPECT_EQ(NELEM, elems);
  EXPECT_EQ(MAXNID, NNODE);
  EXPECT_TRUE(no_free_node());
}
