// The triangle mesh of ELEMENT:SURFACE MESH in the running program: with
// the mesh type "triangle" the command opens the Triangle Mesh dialog, and
// Mesh fills every surface of an imported IGES part by the 3-D advancing
// front; the accepted triangles are saved with the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "model/nodes_elements.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/mesh/nozzle_program.h"

using kvtest::count_msg;
using kvtest::first_answer;
using kvtest::has_window;
using kvtest::lines_with;
using kvtest::Program;
using kvtest::wait_state;
using kvtest::shows_msg;


TEST(Front3dProgram, TriangleMeshOfAnImportedPartComesFromTheThreeDFront) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const std::string cad = nozzle_program::copy_nozzle();
  std::filesystem::create_directories(kvtest::home_dir() + "/Documents");
  kvtest::write_file(kvtest::home_dir() + "/Documents/kestrovadefault", "mesh type : triangle\n");
  Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_NO_FATAL_FAILURE(nozzle_program::import_nozzle(p, cad));

  ASSERT_EQ(first_answer(p, "menu Preprocess/Mesh Tools/Surface Mesh"), "ok");
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Triangle Mesh"); });
  ASSERT_TRUE(has_window(s, "Triangle Mesh")) << ::testing::PrintToString(s);
  ASSERT_EQ(first_answer(p, "press Select"), "ok");
  wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  ASSERT_EQ(first_answer(p, "press Displayed"), "ok");
  ASSERT_EQ(first_answer(p, "press OK"), "ok");
  wait_state(p, [](const auto& st) { return has_window(st, "Triangle Mesh"); });
  ASSERT_EQ(first_answer(p, "input 1 10"), "ok");
  ASSERT_EQ(first_answer(p, "press Mesh"), "ok");
  ASSERT_TRUE(shows_msg(p, "ACCEPT THE NEW MESH? (YES/NO)")) << ::testing::PrintToString(p.send("state"));
  s = wait_state(p, [](const auto& st) { return has_window(st, "Triangle Mesh"); });
  // The real mesher ran, not a stand-in.
  for (const auto& m : lines_with(s, "msg ")) {
    std::string upper = m;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(upper.find("3D_FRONT IS NOT AVAILABLE"), std::string::npos) << m;
  }
  ASSERT_EQ(first_answer(p, "press Yes"), "ok");
  wait_state(p, [](const auto& st) { return count_msg(st, "SELECT SURFACES") >= 2; });
  ASSERT_EQ(first_answer(p, "press Exit"), "ok");
  wait_state(p, [](const auto& st) { return !has_window(st, "Triangle Mesh"); });

  ASSERT_TRUE(kvtest::save_close_and_load(p, cad, "nozzle.kv"));
  ASSERT_GT(NELEM, 100);
  // Only triangles, and near-equilateral ones as the advancing front makes
  // them: the domain triangulation's split quads have right angles.
  int triangles = 0, sharp = 0;
  for (int e = 1; e <= NELEM; ++e) {
    int nodes[8] = {0}, count = 0;
    get_elem_nodes(e, count, nodes);
    if (!(count == 3 || (count == 4 && nodes[2] == nodes[3]))) continue;
    ++triangles;
    double largest = 0;
    for (int k = 0; k < 3; ++k) {
      const float *a = NODXYZ[nodes[k]], *b = NODXYZ[nodes[(k + 1) % 3]], *c = NODXYZ[nodes[(k + 2) % 3]];
      double u[3], w[3], uu = 0, ww = 0, uw = 0;
      for (int i = 0; i < 3; ++i) u[i] = b[i] - a[i], w[i] = c[i] - a[i];
      for (int i = 0; i < 3; ++i) uu += u[i] * u[i], ww += w[i] * w[i], uw += u[i] * w[i];
      largest = std::max(largest, std::acos(std::clamp(uw / std::sqrt(uu * ww), -1.0, 1.0)) * 180 / M_PI);
    }
    sharp += largest < 80;
  }
  EXPECT_EQ(triangles, NELEM);
  EXPECT_GT(sharp, 0.9 * NELEM) << sharp << " of " << NELEM << " triangles have no angle of 80 degrees or more";
}
