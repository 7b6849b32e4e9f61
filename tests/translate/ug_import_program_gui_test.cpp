// File Import of a UG part in the running program: the installed
// translator first writes the part's categories, the category dialog lets
// the user tick them, and the second run's line data comes into the model.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/kvtest.h"
#include "support/program.h"

namespace {

bool wait_msg_part(kvtest::Program& p, const std::string& part) {
  for (int i = 0; i < 200; ++i) {
    for (const auto& line : kvtest::lines_with(p.send("state"), "msg "))
      if (line.find(part) != std::string::npos) return true;
    kvtest::pump_sleep(0.05);
  }
  return false;
}

}  // namespace

TEST(UgImportProgram, CategoriesAreChosenBeforeThePartIsTranslated) {
  const std::string trans = kvtest::work_dir() + "/ug";
  const std::string temp = kvtest::work_dir() + "/tmp";
  const std::string cad = kvtest::work_dir() + "/cad/";
  kvtest::run_command("/bin/mkdir -p " + trans + " " + temp + " " + cad);
  kvtest::write_file(cad + "door.prt", "UG");
  kvtest::write_file(cad + "fix.lin",
                     "KRYD DATA (LARGE FORMAT)\nPART DOOR\nLINE       1\n"
                     "    0.0000000000E+00    0.0000000000E+00    0.0000000000E+00\n"
                     "    1.0000000000E+00    0.0000000000E+00    0.0000000000E+00\n");
  // The fake translator: "-c part cfg" lists two categories; "-r part lin
  // -c cfg" writes the line data.
  const std::string ug = trans + "/ugtrans";
  kvtest::write_file(ug,
                     "#!/bin/sh\n"
                     "if [ \"$1\" = -c ]; then\n"
                     "  printf '<CATEGORY INFORMATION OF PART>\\nNUMBER OF CATEGORIES= 2\\n"
                     "INCLUDE INVISIBLE LAYERS= 0\\nTIP JACK CONVERT= 1\\nOFFSET DIRECTION CONVERT= 1\\n"
                     "SELECT ALL LAYERS= 0\\nCATEGORIES:\\nSURFACES\\n1 text of SURFACES\\nCURVES\\n"
                     "0 text of CURVES\\n' > \"$3\"\n"
                     "else\n"
                     "  cp '" + cad + "fix.lin' \"$3\"\n"
                     "fi\n");
  chmod(ug.c_str(), 0755);

  kvtest::Program p({}, {"TRANS_PATH_UG=" + trans, "TEMP=" + temp});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("replay " + cad + "door.prt").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Import...").at(0), "ok");
  auto s = kvtest::wait_state(p, [](const auto& st) { return kvtest::has_window(st, "Select Category"); });
  ASSERT_TRUE(kvtest::has_window(s, "Select Category")) << p.stderr_text();
  p.send("press OK");
  EXPECT_TRUE(wait_msg_part(p, "door.prt IS READ"));

  ASSERT_EQ(p.send("replay").at(0), "ok");
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
}
