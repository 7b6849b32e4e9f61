// File > Import of the running program reads a line-data file and a
// VDA-FS file into the model.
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

  ASSERT_EQ(p.send("replay").at(0), "ok");
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
}

}  // namespace
