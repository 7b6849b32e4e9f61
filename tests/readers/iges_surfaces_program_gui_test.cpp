// File Import of an IGES file with trimmed B-spline surfaces in the running
// program: the surfaces come into the model, and the saved model holds them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "model/db_format.h"
#include "model/file_manager.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"

namespace {

bool wait_title(kvtest::Program& p, const std::string& part) {
  for (int i = 0; i < 100; ++i) {
    for (const auto& t : kvtest::lines_with(p.send("state"), "title "))
      if (t.find(part) != std::string::npos) return true;
    kvtest::pump_sleep(0.05);
  }
  return false;
}

}  // namespace

TEST(IgesSurfacesProgram, FileImportReadsTheTrimmedSurfacesIntoTheModel) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const std::string cad = kvtest::work_dir() + "/CAD/";
  std::filesystem::create_directories(cad);
  std::filesystem::copy_file(kvtest::shared_data_dir() + "/iges/overture/marsCapsule.igs", cad + "capsule.igs");
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("replay " + cad + "capsule.igs").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Import...").at(0), "ok");
  ASSERT_EQ(p.send("replay capsule.kv").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Save As...").at(0), "ok");
  EXPECT_TRUE(wait_title(p, cad + "capsule.kv"));
  ASSERT_EQ(p.send("replay").at(0), "ok");
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);

  set_model_workspace_values();
  reset_model_store();
  FILE* fp = std::fopen((cad + "capsule.kv").c_str(), "rb");
  ASSERT_TRUE(fp);
  EXPECT_GE(load_db_file(fp), 0);
  std::fclose(fp);
  EXPECT_EQ(NSURF, 9) << "the capsule's nine trimmed surfaces";
  EXPECT_GE(NPART, 1);
}
