// File Import of an IGES file in the running program: the wireframe of a
// real file comes into the model as its lines, and the saved model holds
// them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"

TEST(IgesImportProgram, FileImportReadsTheWireframeIntoTheModel) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const std::string cad = kvtest::work_dir() + "/CAD/";
  std::filesystem::create_directories(cad);
  std::filesystem::copy_file(kvtest::shared_data_dir() + "/iges/jfriedlein/tensileSpecimen_SEP1230.iges",
                             cad + "specimen.iges");
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("replay " + cad + "specimen.iges").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Import...").at(0), "ok");
  // A unit other than millimetres asks first; the answer keeps the file's numbers.
  for (int i = 0; i < 5; ++i) p.send("press No", 1.0);
  ASSERT_TRUE(kvtest::save_close_and_load(p, cad, "specimen.kv"));
  EXPECT_EQ(NLINE, 8) << "the specimen's eight boundary curves";
  EXPECT_GE(NPART, 1);
}
