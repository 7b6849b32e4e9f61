// File > Import of the running program reads a line-data file, a VDA-FS
// file, a DXF drawing and an STL mesh into the model, and File > Export
// writes the shells as STL.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/kvtest.h"
#include "support/program.h"

namespace fs = std::filesystem;

namespace {

// Waits until a message line holds `part`; the lines seen.
bool wait_msg_part(kvtest::Program& p, const std::string& part, std::vector<std::string>& seen) {
  for (int i = 0; i < 200; ++i) {
    seen = kvtest::lines_with(p.send("state"), "msg ");
    for (const auto& line : seen)
      if (line.find(part) != std::string::npos) return true;
    kvtest::pump_sleep(0.05);
  }
  return false;
}

TEST(ImportProgram, LineDataAndVdaFilesComeInThroughFileImport) {
  const std::string vda = kvtest::shared_data_dir() + "/vdafs/FC267.vda";
  if (!fs::exists(vda)) GTEST_SKIP() << "no ../shared/data beside the clone";
  const std::string dir = kvtest::work_dir() + "/cad/";
  fs::create_directories(dir);
  kvtest::write_file(dir + "door.lin",
                     "KRYD DATA\nPART DOOR\nLINE       1\n    0.0000    0.0000    0.0000\n"
                     "   10.0000    0.0000    0.0000\n   10.0000   10.0000    0.0000\n");
  fs::copy_file(vda, dir + "face.vda");
  fs::copy_file(kvtest::shared_data_dir() + "/dxf/ezdxf/examples_dxf_Minimal_DXF_AC1006.dxf", dir + "minimal.dxf");
  fs::copy_file(kvtest::shared_data_dir() + "/stl/numpy-stl/binary/Cube.stl", dir + "cube.stl");
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  std::vector<std::string> seen;

  ASSERT_EQ(p.send("replay " + dir + "door.lin").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Import...").at(0), "ok");
  EXPECT_TRUE(wait_msg_part(p, "1 LINES READ", seen));
  EXPECT_TRUE(wait_msg_part(p, "door.lin IS READ", seen)) << "the File menu reports success";

  ASSERT_EQ(p.send("replay " + dir + "face.vda").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Import...").at(0), "ok");
  EXPECT_TRUE(wait_msg_part(p, "1 FACES", seen));
  EXPECT_TRUE(wait_msg_part(p, "THE VDA-FS FILE IS READ", seen));
  EXPECT_TRUE(wait_msg_part(p, "face.vda IS READ", seen));

  ASSERT_EQ(p.send("replay " + dir + "minimal.dxf").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Import...").at(0), "ok");
  EXPECT_TRUE(wait_msg_part(p, "minimal.dxf IS READ", seen));

  ASSERT_EQ(p.send("replay " + dir + "cube.stl").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Import...").at(0), "ok");
  EXPECT_TRUE(wait_msg_part(p, "cube.stl IS READ", seen));

  // The shells (the cube's 12 triangles and the drawing's two faces) go out.
  // The chooser itself, in the folder of the last import: the STL type and
  // the name typed in.
  ASSERT_EQ(p.send("replay").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Export...").at(0), "ok");
  auto s = kvtest::wait_state(p, [](const auto& st) { return kvtest::has_window(st, "Export File"); });
  ASSERT_TRUE(kvtest::has_window(s, "Export File"));
  EXPECT_EQ(kvtest::first_answer(p, "choose File type|STL (*.stl)"), "ok");
  kvtest::pump_sleep(0.3);
  p.send("state");  // the chooser lists the folder again for the new type
  EXPECT_EQ(kvtest::first_answer(p, "input 1 out.stl"), "ok");
  p.send("press Export");
  std::string text;
  for (int i = 0; i < 200 && text.find("endsolid") == std::string::npos; ++i) {
    kvtest::pump_sleep(0.05);
    if (fs::exists(dir + "out.stl")) text = kvtest::read_file(dir + "out.stl");
  }
  size_t facets = 0;
  for (size_t at = text.find("endfacet"); at != std::string::npos; at = text.find("endfacet", at + 1)) ++facets;
  EXPECT_EQ(facets, 12u + 3u) << "12 cube facets, a quad as two and a triangle";

  ASSERT_EQ(p.send("replay").at(0), "ok");
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
}

}  // namespace
