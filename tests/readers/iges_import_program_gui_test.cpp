// File Import of an IGES file in the running program: the wireframe of a
// real file comes into the model as its lines, surfaces of revolution,
// tabulated cylinders and offset surfaces as surfaces, subfigure instances
// as their placed members, and the saved model holds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "iges_fixture.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"

namespace {

// Imports FILE (in the CAD folder) with File Import, saves the model as
// NAME.kv and loads it here.
void import_and_load(const std::string& cad, const std::string& file, const std::string& name) {
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("replay " + cad + file).at(0), "ok");
  ASSERT_EQ(p.send("menu File/Import...").at(0), "ok");
  // A unit other than millimetres asks first; the answer keeps the file's numbers.
  for (int i = 0; i < 5; ++i) p.send("press No", 1.0);
  ASSERT_TRUE(kvtest::save_close_and_load(p, cad, name + ".kv"));
}

}  // namespace

// A quarter turn of a line about the z axis, a tabulated cylinder over a
// line, an offset of that cylinder and a subfigure instance of a line:
// three surfaces, each with its boundary, and the placed line.
TEST(IgesImportProgram, FileImportReadsRevolvedAndTabulatedSurfaces) {
  const std::string cad = kvtest::work_dir() + "/CAD/";
  std::filesystem::create_directories(cad);
  using iges_fixture::Entity;
  const std::vector<Entity> ents = {{110, "110,0.,0.,0.,0.,0.,1.;", 0, 0, "00010000"},
                                    {110, "110,1.,0.,0.,1.,0.,1.;", 0, 0, "00010000"},
                                    {120, "120,1,3,0.,1.5707963;"},
                                    {110, "110,5.,0.,0.,7.,0.,0.;", 0, 0, "00010000"},
                                    {122, "122,7,5.,0.,3.;"},
                                    {140, "140,0.,1.,0.,2.,9;"},
                                    {110, "110,0.,0.,0.,1.,0.,0.;", 0, 0, "00010000"},
                                    {308, "308,0,4HPART,1,13;", 0, 0, "00010200"},
                                    {408, "408,15,0.,0.,5.,2.;"}};
  kvtest::write_file(cad + "tool.igs", iges_fixture::text(ents));
  import_and_load(cad, "tool.igs", "tool");
  EXPECT_EQ(NSURF, 3) << "the revolved, the tabulated and the offset surface";
  EXPECT_EQ(NLINE, 1) << "the subfigure's line";
}

TEST(IgesImportProgram, FileImportReadsTheWireframeIntoTheModel) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const std::string cad = kvtest::work_dir() + "/CAD/";
  std::filesystem::create_directories(cad);
  std::filesystem::copy_file(kvtest::shared_data_dir() + "/iges/jfriedlein/tensileSpecimen_SEP1230.iges",
                             cad + "specimen.iges");
  import_and_load(cad, "specimen.iges", "specimen");
  EXPECT_EQ(NLINE, 8) << "the specimen's eight boundary curves";
  EXPECT_GE(NPART, 1);
}
