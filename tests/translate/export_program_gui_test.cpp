// File > Export of the running program: a trimmed VDA-FS face written and
// imported again; a NASTRAN deck written and read by Gmsh; an ABAQUS model
// written and read by meshio (tests/translate/abaqus_census.py).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "nastran_fixture.h"
#include "support/kvtest.h"
#include "support/program.h"

namespace fs = std::filesystem;

namespace {

bool wait_msg_part(kvtest::Program& p, const std::string& part) {
  const auto has = [&](const std::vector<std::string>& st) { return kvtest::count_msg(st, part) > 0; };
  return has(kvtest::wait_state(p, has));
}

bool wait_window(kvtest::Program& p, const std::string& title) {
  const auto s = kvtest::wait_state(p, [&](const auto& st) { return kvtest::has_window(st, title); });
  return kvtest::has_window(s, title);
}

// File > Import of dir + name.
void import(kvtest::Program& p, const std::string& path, const std::string& done) {
  ASSERT_EQ(p.send("replay " + path).at(0), "ok");
  ASSERT_EQ(p.send("menu File/Import...").at(0), "ok");
  EXPECT_TRUE(wait_msg_part(p, done)) << path;
  ASSERT_EQ(p.send("replay").at(0), "ok");
}

// File > Export: the chooser driven to the file type and name.
void export_as(kvtest::Program& p, const std::string& type, const std::string& name) {
  ASSERT_EQ(p.send("menu File/Export...").at(0), "ok");
  ASSERT_TRUE(wait_window(p, "Export File"));
  EXPECT_EQ(kvtest::first_answer(p, "choose File type|" + type), "ok");
  kvtest::pump_sleep(0.3);
  p.send("state");  // the chooser lists the folder again for the new type
  EXPECT_EQ(kvtest::first_answer(p, "input 1 " + name), "ok");
  p.send("press Export");
}

// Waits until the file holds `end` (`count` times); its text.
std::string wait_file(const std::string& path, const std::string& end, int count = 1) {
  std::string text;
  auto found = [&] {
    int n = 0;
    for (std::size_t at = text.find(end); at != std::string::npos; at = text.find(end, at + 1)) ++n;
    return n >= count;
  };
  for (int i = 0; i < 200 && !found(); ++i) {
    kvtest::pump_sleep(0.05);
    if (fs::exists(path)) text = kvtest::read_file(path);
  }
  return text;
}

// Answers No to the question box once it is shown.
void press_no(kvtest::Program& p) {
  for (int i = 0; i < 100 && kvtest::first_answer(p, "press No") != "ok"; ++i) kvtest::pump_sleep(0.05);
}

void close(kvtest::Program& p) {
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
}

std::string copy_in(const std::string& data, const std::string& name) {
  const std::string dir = kvtest::work_dir() + "/x/";
  fs::create_directories(dir);
  fs::copy_file(kvtest::shared_data_dir() + "/" + data, dir + name);
  return dir;
}

// A running program with a file of the shared data imported.
class ExportProgram : public ::testing::Test {
 protected:
  kvtest::Program p;
  std::string dir;
  // Copies `src` in as `name` and imports it; false when the data are
  // missing.
  bool start(const std::string& src, const std::string& name) {
    if (!fs::exists(kvtest::shared_data_dir() + "/" + src)) return false;
    dir = copy_in(src, name);
    EXPECT_FALSE(p.wait_ready().empty()) << p.stderr_text();
    import(p, dir + name, name + " IS READ");
    return true;
  }
};

}  // namespace

TEST_F(ExportProgram, VdaFileOfATrimmedFaceComesBackIn) {
  if (!start("vdafs/FC267.vda", "face.vda")) GTEST_SKIP() << "no ../shared/data";
  export_as(p, "VDA (*.vda)", "out.vda");
  press_no(p);  // every part, not the shown ones only
  const std::string text = wait_file(dir + "out.vda", "VDA00001 = END");
  EXPECT_TRUE(wait_msg_part(p, "THE VDA-FS FILE IS WRITTEN"));
  EXPECT_TRUE(wait_msg_part(p, "1 SURFACES WRITTEN"));
  EXPECT_TRUE(wait_msg_part(p, "1 FACES WRITTEN"));
  EXPECT_NE(text.find("SUR1       = SURF /"), std::string::npos);
  EXPECT_NE(text.find("FAC1       = FACE/SUR1"), std::string::npos);
  import(p, dir + "out.vda", "out.vda IS READ");
  close(p);
}

// The rational faces of an IGES part go out as bicubic surfaces, their
// loops carried over by inversion onto them.
TEST_F(ExportProgram, VdaFileOfRationalIgesFaces) {
  if (!start("iges/jfriedlein/QPlate-Geometry.iges", "plate.igs")) GTEST_SKIP() << "no ../shared/data";
  export_as(p, "VDA (*.vda)", "plate.vda");
  press_no(p);
  const std::string text = wait_file(dir + "plate.vda", "VDA00001 = END");
  EXPECT_NE(text.find("VDA00001 = END"), std::string::npos);
  EXPECT_TRUE(wait_msg_part(p, "7 SURFACES WRITTEN"));
  EXPECT_TRUE(wait_msg_part(p, "1 RATIONAL SURFACES CONVERTED"));
  EXPECT_TRUE(wait_msg_part(p, "7 FACES WRITTEN"));
  import(p, dir + "plate.vda", "plate.vda IS READ");
  close(p);
}

TEST_F(ExportProgram, NastranDeckIsReadByGmsh) {
  if (!start("nastran/pynastran/plate_plate.bdf", "plate.dat")) GTEST_SKIP() << "no ../shared/data";
  export_as(p, "NASTRAN (*.dat)", "out.dat");
  ASSERT_TRUE(wait_window(p, "Write Nastran File"));
  p.send("press OK");
  const std::string text = wait_file(dir + "out.dat", "ENDDATA");
  ASSERT_NE(text.find("ENDDATA"), std::string::npos);
  close(p);
  const nastest::GmshMesh g = nastest::gmsh_read(dir + "out.dat");
  ASSERT_TRUE(g.ok);
  EXPECT_EQ(g.nodes.size(), 36u);
  int quads = 0;
  for (const auto& [key, count] : g.elements)
    if (key.second == 3) quads += count;
  EXPECT_EQ(quads, 25);
  // The same coordinates as Gmsh reads from the deck imported.
  const nastest::GmshMesh src = nastest::gmsh_read(dir + "plate.dat");
  ASSERT_EQ(src.nodes.size(), g.nodes.size());
  auto a = src.nodes.begin();
  for (auto b = g.nodes.begin(); b != g.nodes.end(); ++a, ++b)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a->second[std::size_t(k)], b->second[std::size_t(k)], 1e-3) << b->first;
}

// The plate deck (36 nodes, 25 quads) goes out as ABAQUS input; meshio
// cannot read MASS elements, so the model comes from NASTRAN.
TEST_F(ExportProgram, AbaqusInputIsReadByMeshio) {
  if (!start("nastran/pynastran/plate_plate.bdf", "plate.dat")) GTEST_SKIP() << "no ../shared/data";
  export_as(p, "ABAQUS (*.inp)", "out.inp");
  press_no(p);  // not the active part only
  const std::string text = wait_file(dir + "out.inp", "*RESTART");
  ASSERT_NE(text.find("*RESTART"), std::string::npos);
  close(p);
  const std::string out = kvtest::work_dir() + "/census.txt";
  const int rc = kvtest::run_command(
      {"/usr/bin/python3", kvtest::source_dir() + "/tests/translate/abaqus_census.py", dir + "out.inp"}, {}, out);
  ASSERT_EQ(rc, 0);
  std::istringstream in(kvtest::read_file(out));
  std::string line;
  int nodes = 0, meshio = -2, shells = 0;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string tag, type, set;
    l >> tag;
    if (tag == "N") ++nodes;
    if (tag == "M") l >> meshio;
    int count = 0;
    if (tag == "B" && (l >> type >> set >> count) && type.rfind("S", 0) == 0) shells += count;
  }
  EXPECT_EQ(nodes, 36);
  EXPECT_EQ(meshio, 36) << "meshio reads the written file";
  EXPECT_EQ(shells, 25);
}

// Preprocess > Boundary Condition > Export: the constraint set of the
// plate deck goes out as keyword cards; a kind the model lacks is refused.
TEST_F(ExportProgram, BoundaryConditionsGoOutFromTheBoundaryPage) {
  if (!start("nastran/pynastran/plate_plate.bdf", "plate.dat")) GTEST_SKIP() << "no ../shared/data";
  ASSERT_EQ(kvtest::first_answer(p, "menu Preprocess/Boundary Condition"), "ok");
  ASSERT_TRUE(wait_window(p, "BOUNDARY CONDITION"));
  ASSERT_EQ(kvtest::first_answer(p, "press Export"), "ok");
  EXPECT_TRUE(wait_msg_part(p, "PLEASE SELECT THE TYPE OF BOUNDARY CONDITIONS WHICH WILL BE EXPORTED."));
  ASSERT_TRUE(wait_window(p, "SHOW"));
  ASSERT_EQ(kvtest::first_answer(p, "press Rigid-Body Stoppers"), "ok");
  EXPECT_TRUE(wait_msg_part(p, "NO RIGID-BODY STOPPER IN THE MODEL."));

  ASSERT_TRUE(wait_window(p, "BOUNDARY CONDITION"));
  ASSERT_EQ(kvtest::first_answer(p, "press Export"), "ok");
  ASSERT_TRUE(wait_window(p, "SHOW"));
  ASSERT_EQ(kvtest::first_answer(p, "press Constraint Sets"), "ok");
  ASSERT_TRUE(wait_window(p, "Output File"));
  // The folder typed first, then the name in it.
  EXPECT_EQ(kvtest::first_answer(p, "input 1 " + dir), "ok");
  p.send("press Export");
  EXPECT_EQ(kvtest::first_answer(p, "input 1 spc.txt"), "ok");
  p.send("press Export");
  const std::string text = wait_file(dir + "spc.txt", "\t\n", 6 + 2);
  EXPECT_EQ(text.rfind("*BOUNDARY_SPC_NODE", 0), 0u) << text;
  // Six nodes fixed in all six directions.
  std::size_t rows = 0;
  for (std::size_t at = text.find("\t         1\t         1\t         1\t         1\t         1\t         1\t");
       at != std::string::npos; at = text.find("\t         1\t         1\t         1\t         1\t         1\t         1\t", at + 1))
    ++rows;
  EXPECT_EQ(rows, 6u) << text;
  ASSERT_EQ(kvtest::first_answer(p, "press Back"), "ok");
  EXPECT_TRUE(wait_msg_part(p, "READY."));
  close(p);
}
