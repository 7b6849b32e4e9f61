// ELEMENT:SURFACE MESH in the running program on an imported IGES part: the
// menu opens the tool mesh dialog, Select takes the displayed surfaces,
// Mesh meshes them, No rejects and Yes accepts the mesh, Exit keeps the
// typed values; the saved model holds the accepted mesh only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "geometry/surf_shape.h"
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
using nozzle_program::copy_nozzle;
using nozzle_program::import_nozzle;

namespace {


std::string last_msg(const std::vector<std::string>& state) {
  const auto m = lines_with(state, "msg ");
  return m.empty() ? "" : m.back();
}

// The value of the shown field named `name`.
std::string field_value(Program& p, const std::string& name) {
  for (const auto& f : lines_with(p.send("fields"), "field " + name + "|")) return f.substr(0, f.find('|'));
  return "?";
}

// Saves and loads the model again: the accepted mesh and, with dense_ids,
// no node or element ID that a rejected turn left behind; the number of
// surfaces marked meshed (-1 when the model did not load).
int reload_meshed(Program& p, const std::string& cad, bool dense_ids = true) {
  if (!kvtest::save_close_and_load(p, cad, "nozzle.kv")) return -1;
  EXPECT_EQ(NSURF, 8);
  EXPECT_GT(NELEM, 0);
  if (dense_ids) {
    EXPECT_EQ(MAXNID, NNODE);
    EXPECT_EQ(MAXEID, NELEM);
  }
  int marked = 0;
  for (int k = 1; k <= NSURF; ++k) marked += std::abs(SURFREC[k][9]) >= 10;
  return marked;
}

}  // namespace

TEST(SurfMeshProgram, ImportedIgesSurfacesReachTheMeshDriverThroughTheDialog) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const std::string cad = copy_nozzle();
  Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_NO_FATAL_FAILURE(import_nozzle(p, cad));
  std::vector<std::string> s;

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

  // A size that is no number is refused and the dialog waits on.
  ASSERT_EQ(first_answer(p, "input 1 40"), "ok");
  ASSERT_EQ(first_answer(p, "input 4 25"), "ok");
  ASSERT_EQ(first_answer(p, "input 2 x"), "ok");
  ASSERT_EQ(first_answer(p, "press Mesh"), "ok");
  ASSERT_TRUE(shows_msg(p, "THE VALUE MUST BE A NUMBER ABOVE 0."));
  EXPECT_TRUE(has_window(p.send("state"), "Tool Mesh"));
  ASSERT_EQ(first_answer(p, "input 2 1"), "ok");

  // Mesh: the new mesh waits for Yes or No. No takes it back; the second
  // mesh is accepted.
  ASSERT_EQ(first_answer(p, "press Mesh"), "ok");
  ASSERT_TRUE(shows_msg(p, "ACCEPT THE NEW MESH? (YES/NO)")) << last_msg(p.send("state"));
  s = wait_state(p, [](const auto& st) { return has_window(st, "Tool Mesh"); });
  EXPECT_EQ(count_msg(s, "MESHING THE SURFACE BOUNDARIES ..."), 1);
  EXPECT_EQ(first_answer(p, "press Mesh"), "error no such button") << "a mesh waits";
  ASSERT_EQ(first_answer(p, "press No"), "ok");
  s = wait_state(p, [](const auto& st) { return count_msg(st, "SELECT SURFACES") >= 2; });
  ASSERT_EQ(first_answer(p, "press Mesh"), "ok");
  s = wait_state(p, [](const auto& st) { return count_msg(st, "ACCEPT THE NEW MESH? (YES/NO)") >= 2; });
  ASSERT_EQ(count_msg(s, "ACCEPT THE NEW MESH? (YES/NO)"), 2) << last_msg(s);
  ASSERT_EQ(first_answer(p, "press Yes"), "ok");
  s = wait_state(p, [](const auto& st) { return count_msg(st, "SELECT SURFACES") >= 3; });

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
  // The saved model holds the accepted mesh only, the meshed surfaces
  // marked.
  EXPECT_EQ(reload_meshed(p, cad), 8);
}

// The part mesh ("mesh type : part mesh" in the working folder's default
// file): bad sizes are refused before anything changes, a mesh turn shows
// the quality summary and waits, No leaves the model exactly as it was (a
// free node of the model stays), Yes keeps the mesh and marks the surfaces.
TEST(SurfMeshProgram, PartMeshOfImportedSurfacesIsRejectedAndAccepted) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const std::string cad = copy_nozzle();
  {
    std::string d = kvtest::read_file(kvtest::source_dir() + "/resources/kestrovadefault");
    const auto at = d.find("mesh type");
    ASSERT_NE(at, std::string::npos);
    d.replace(at, d.find('\n', at) - at, "mesh type  : part mesh");
    std::filesystem::create_directories(kvtest::home_dir() + "/Documents");
    kvtest::write_file(kvtest::home_dir() + "/Documents/kestrovadefault", d);
  }
  Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_NO_FATAL_FAILURE(import_nozzle(p, cad));
  std::vector<std::string> s;

  ASSERT_EQ(first_answer(p, "menu Preprocess/Mesh Tools/Surface Mesh"), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Part Mesh"); });
  for (int i = 0; i < 40 && !has_window(s, "Part Mesh"); ++i) kvtest::pump_sleep(0.1), s = p.send("state");
  ASSERT_TRUE(has_window(s, "Part Mesh")) << ::testing::PrintToString(s) << p.stderr_text();
  // The advanced settings: OK takes a value above 0 only, Cancel nothing.
  struct Visit {
    const char* aspect;  // typed into "Max. Aspect Ratio"
    const char* min;     // typed into "Min. Element Size"
    const char* button;
  };
  for (const Visit& v : {Visit{"0", "2", "OK"}, Visit{"9", "3", "Cancel"}}) {
    ASSERT_EQ(first_answer(p, "press Advanced..."), "ok");
    s = wait_state(p, [](const auto& st) { return has_window(st, "Part Mesh Settings"); });
    ASSERT_TRUE(has_window(s, "Part Mesh Settings"));
    ASSERT_EQ(first_answer(p, std::string("input 3 ") + v.aspect), "ok");
    ASSERT_EQ(first_answer(p, std::string("input 9 ") + v.min), "ok");
    ASSERT_EQ(first_answer(p, std::string("press ") + v.button), "ok");
    wait_state(p, [](const auto& st) { return !has_window(st, "Part Mesh Settings"); });
  }
  ASSERT_EQ(first_answer(p, "press Advanced..."), "ok");
  wait_state(p, [](const auto& st) { return has_window(st, "Part Mesh Settings"); });
  EXPECT_EQ(field_value(p, "Largest aspect ratio"), "8") << "0 is not taken";
  EXPECT_EQ(field_value(p, "Smallest element edge (0: 0.3 of the element size)"), "2") << "OK took 2, Cancel left it";
  ASSERT_EQ(first_answer(p, "press Cancel"), "ok");
  wait_state(p, [](const auto& st) { return !has_window(st, "Part Mesh Settings"); });
  ASSERT_EQ(first_answer(p, "press Select"), "ok");
  wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  ASSERT_EQ(first_answer(p, "press Displayed"), "ok");
  ASSERT_EQ(first_answer(p, "press OK"), "ok");
  wait_state(p, [](const auto& st) { return has_window(st, "Part Mesh"); });

  // Sizes at the limit are refused with their messages; nothing is meshed.
  struct Bad {
    const char *size, *gap, *message;
  };
  for (const Bad& b : {Bad{"0.001", "1", "THE ELEMENT SIZE MUST BE ABOVE 0.001."},
                       Bad{"10", "0.001", "THE SURFACE GAP TOLERANCE MUST BE ABOVE 0.001."}}) {
    ASSERT_EQ(first_answer(p, std::string("input 1 ") + b.size), "ok");
    ASSERT_EQ(first_answer(p, std::string("input 2 ") + b.gap), "ok");
    ASSERT_EQ(first_answer(p, "input 3 0"), "ok");
    ASSERT_EQ(first_answer(p, "press Mesh"), "ok");
    ASSERT_TRUE(shows_msg(p, b.message)) << last_msg(p.send("state"));
    s = wait_state(p, [](const auto& st) { return has_window(st, "Part Mesh"); });
    EXPECT_EQ(count_msg(s, "ACCEPT THE NEW MESH? (YES/NO)"), 0);
  }
  ASSERT_EQ(first_answer(p, "input 1 10"), "ok");
  ASSERT_EQ(first_answer(p, "input 2 1"), "ok");

  // Mesh, the quality summary, No; Mesh again, Yes.
  for (int turn = 1; turn <= 2; ++turn) {
    ASSERT_EQ(first_answer(p, "press Mesh"), "ok");
    s = wait_state(p, [](const auto& st) { return has_window(st, "Mesh Quality"); });
    ASSERT_TRUE(has_window(s, "Mesh Quality")) << last_msg(s) << p.stderr_text();
    ASSERT_EQ(first_answer(p, "press OK"), "ok");
    s = wait_state(p, [&](const auto& st) { return count_msg(st, "ACCEPT THE NEW MESH? (YES/NO)") >= turn; });
    ASSERT_EQ(count_msg(s, "ACCEPT THE NEW MESH? (YES/NO)"), turn) << last_msg(s);
    EXPECT_GE(count_msg(s, "MESHING THE SURFACE BOUNDARIES ..."), turn);
    ASSERT_EQ(first_answer(p, turn == 1 ? "press No" : "press Yes"), "ok");
    s = wait_state(p, [&](const auto& st) { return count_msg(st, "SELECT SURFACES") >= turn + 1; });
  }
  // Part by part: the meshed surfaces again (the question answered yes),
  // each part accepted at once, no quality summary and nothing waiting.
  ASSERT_EQ(first_answer(p, "press Select"), "ok");
  wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  ASSERT_EQ(first_answer(p, "press Displayed"), "ok");
  ASSERT_EQ(first_answer(p, "press OK"), "ok");
  wait_state(p, [](const auto& st) { return has_window(st, "Part Mesh"); });
  ASSERT_EQ(first_answer(p, "press Mesh Part By Part"), "ok");
  ASSERT_EQ(first_answer(p, "press Mesh"), "ok");
  // The question box shows the question as the label of one of its widgets.
  bool asked = false;
  for (int i = 0; i < 400 && !asked; ++i) {
    for (const auto& line : lines_with(p.send("fields"), "field "))
      asked = asked || line.find("RE-MESH THESE SURFACES?") != std::string::npos;
    if (!asked) kvtest::pump_sleep(0.05);
  }
  ASSERT_TRUE(asked) << last_msg(p.send("state"));
  ASSERT_EQ(first_answer(p, "press Yes"), "ok");
  ASSERT_TRUE(shows_msg(p, "PARTS MESHED:")) << last_msg(p.send("state"));
  s = wait_state(p, [](const auto& st) { return has_window(st, "Part Mesh"); });
  EXPECT_FALSE(has_window(s, "Mesh Quality"));
  EXPECT_EQ(count_msg(s, "ACCEPT THE NEW MESH? (YES/NO)"), 2);
  EXPECT_EQ(first_answer(p, "press No"), "error no such button") << "nothing waits";
  ASSERT_EQ(first_answer(p, "press Exit"), "ok");
  wait_state(p, [](const auto& st) { return !has_window(st, "Part Mesh"); });
  // The remesh gave the surfaces new elements with new IDs.
  EXPECT_GT(reload_meshed(p, cad, false), 0);
  // Every element of the mesh is a shell of a meshed surface; the quad
  // paver meshed the surfaces, most elements are quadrilaterals.
  int quads = 0;
  for (int e = 1; e <= NELEM; ++e) {
    const int sf = ELEMREC[e][1];
    ASSERT_TRUE(sf >= 1 && sf <= NSURF) << e;
    EXPECT_GE(std::abs(SURFREC[sf][9]), 10) << e;
    quads += ELNNODE(ELCODE[e]) == 4;
  }
  EXPECT_GT(quads, NELEM * 9 / 10) << NELEM;
}

// The flat faces of QPlate-Geometry.iges go to the planar mesher: each
// comes back meshed.
TEST(SurfMeshProgram, PlanarFacesAreMeshedInTheirPlane) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const std::string cad = kvtest::work_dir() + "/CAD/";
  std::filesystem::create_directories(cad);
  std::filesystem::copy_file(kvtest::shared_data_dir() + "/iges/jfriedlein/QPlate-Geometry.iges", cad + "plate.igs");
  Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("replay " + cad + "plate.igs").at(0), "ok");
  ASSERT_EQ(first_answer(p, "menu File/Import..."), "ok");
  ASSERT_TRUE(shows_msg(p, "THE FILE plate.igs IS READ.")) << ::testing::PrintToString(p.send("state"));
  ASSERT_EQ(p.send("replay").at(0), "ok");
  ASSERT_EQ(first_answer(p, "menu Preprocess/Mesh Tools/Surface Mesh"), "ok");
  wait_state(p, [](const auto& st) { return has_window(st, "Tool Mesh"); });
  ASSERT_EQ(first_answer(p, "press Select"), "ok");
  wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  ASSERT_EQ(first_answer(p, "press Displayed"), "ok");
  ASSERT_EQ(first_answer(p, "press OK"), "ok");
  wait_state(p, [](const auto& st) { return has_window(st, "Tool Mesh"); });
  ASSERT_EQ(first_answer(p, "input 1 5"), "ok");
  ASSERT_EQ(first_answer(p, "input 2 1"), "ok");
  ASSERT_EQ(first_answer(p, "press Mesh"), "ok");
  ASSERT_TRUE(shows_msg(p, "ACCEPT THE NEW MESH? (YES/NO)")) << last_msg(p.send("state"));
  EXPECT_EQ(count_msg(p.send("state"), "mesh_planar_surf IS NOT AVAILABLE YET"), 0);
  ASSERT_EQ(first_answer(p, "press Yes"), "ok");
  wait_state(p, [](const auto& st) { return count_msg(st, "SELECT SURFACES") >= 2; });
  ASSERT_EQ(first_answer(p, "press Exit"), "ok");
  wait_state(p, [](const auto& st) { return !has_window(st, "Tool Mesh"); });
  ASSERT_TRUE(kvtest::save_close_and_load(p, cad, "plate.kv"));
  int planar_surfs = 0;
  for (int k = 1; k <= NSURF; ++k) {
    int planar = 0;
    LOADCURSURF(k);
    check_surf_planar(k, planar);
    if (planar != 1) continue;
    ++planar_surfs;
    int elems = 0;
    for (int e = 1; e <= NELEM; ++e) elems += ELEMREC[e][1] == k;
    EXPECT_GT(elems, 0) << "planar surface " << k;
  }
  EXPECT_GT(planar_surfs, 0);
}

namespace {

// Pixels of the view that are not its background (the most frequent
// colour).
long model_pixels(Program& p) {
  long total = 0, most = 0;
  for (const auto& line : lines_with(p.send("pixels"), "colour ")) {
    int r = 0, g = 0, b = 0;
    long n = 0;
    if (std::sscanf(line.c_str(), "%d %d %d %ld", &r, &g, &b, &n) != 4) continue;
    total += n;
    most = std::max(most, n);
  }
  return total - most;
}

// The pixel count once it stops changing (the view has been painted).
long settled_model_pixels(Program& p) {
  long last = -1;
  for (int i = 0; i < 40; ++i) {
    kvtest::pump_sleep(0.1);
    const long now = model_pixels(p);
    if (now == last) return now;
    last = now;
  }
  return last;
}

}  // namespace

// The SHADE switch of the side panel draws the imported surfaces as lit
// facets (their temporary triangulations) and back as lines; the model
// gains no node or element.
TEST(SurfShadeProgram, ShadeSwitchDrawsImportedSurfacesAsFacets) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const std::string cad = copy_nozzle();
  Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_NO_FATAL_FAILURE(import_nozzle(p, cad));
  ASSERT_EQ(first_answer(p, "press Fill screen"), "ok");
  const long lines = settled_model_pixels(p);
  ASSERT_GT(lines, 0) << "the surfaces are drawn";
  ASSERT_EQ(first_answer(p, "press SHADE"), "ok");
  const long shaded = settled_model_pixels(p);
  EXPECT_GT(shaded, 3 * lines) << "the facets fill the surfaces' area";
  ASSERT_EQ(first_answer(p, "press SHADE"), "ok");
  const long again = settled_model_pixels(p);
  EXPECT_LT(again, shaded / 2) << "back to lines";
  const auto s = p.send("state");
  EXPECT_EQ(count_msg(s, "IS NOT AVAILABLE YET"), 0) << ::testing::PrintToString(lines_with(s, "msg "));
  ASSERT_TRUE(kvtest::save_close_and_load(p, cad, "shaded.kv"));
  EXPECT_EQ(NSURF, 8);
  EXPECT_EQ(NELEM, 0) << "the shaded display keeps nothing in the model";
  EXPECT_EQ(NNODE, 0);
}
