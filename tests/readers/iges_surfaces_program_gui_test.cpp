// File Import of IGES files with trimmed B-spline surfaces and with a B-rep
// solid in the running program: the surfaces come into the model, and the
// saved model holds them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "iges_fixture.h"
#include "model/db_format.h"
#include "model/file_manager.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"

namespace {

bool wait_state(kvtest::Program& p, const char* kind, const std::string& part, int tries) {
  for (int i = 0; i < tries; ++i) {
    for (const auto& t : kvtest::lines_with(p.send("state"), kind))
      if (t.find(part) != std::string::npos) return true;
    kvtest::pump_sleep(0.05);
  }
  return false;
}
bool wait_title(kvtest::Program& p, const std::string& part) { return wait_state(p, "title ", part, 100); }
// The import runs on while the program answers.
bool wait_message(kvtest::Program& p, const std::string& text) { return wait_state(p, "msg ", text, 1200); }

}  // namespace

namespace {

// Imports CAD/NAME through File Import, saves the model as CAD/STEM.kv
// and loads it back here.
void import_save_and_load(const std::string& cad, const std::string& name, const std::string& stem) {
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("replay " + cad + name).at(0), "ok");
  ASSERT_EQ(p.send("menu File/Import...").at(0), "ok");
  EXPECT_TRUE(wait_message(p, "THE FILE " + name + " IS READ."));
  ASSERT_EQ(p.send("replay " + stem + ".kv").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Save As...").at(0), "ok");
  EXPECT_TRUE(wait_title(p, cad + stem + ".kv"));
  ASSERT_EQ(p.send("replay").at(0), "ok");
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);

  set_model_workspace_values();
  reset_model_store();
  FILE* fp = std::fopen((cad + stem + ".kv").c_str(), "rb");
  ASSERT_TRUE(fp);
  EXPECT_GE(load_db_file(fp), 0);
  std::fclose(fp);
}

}  // namespace

TEST(IgesSurfacesProgram, FileImportReadsTheTrimmedSurfacesIntoTheModel) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const std::string cad = kvtest::work_dir() + "/CAD/";
  std::filesystem::create_directories(cad);
  std::filesystem::copy_file(kvtest::shared_data_dir() + "/iges/overture/marsCapsule.igs", cad + "capsule.igs");
  import_save_and_load(cad, "capsule.igs", "capsule");
  EXPECT_EQ(NSURF, 9) << "the capsule's nine trimmed surfaces";
  EXPECT_GE(NPART, 1);
}

// A B-rep solid of one square face: its face comes in as one surface.
TEST(IgesSurfacesProgram, FileImportReadsTheFacesOfASolid) {
  const std::string cad = kvtest::work_dir() + "/CAD/";
  std::filesystem::create_directories(cad);
  kvtest::write_file(cad + "solid.igs", iges_fixture::text(iges_fixture::square_solid()));
  import_save_and_load(cad, "solid.igs", "solid");
  EXPECT_EQ(NSURF, 1) << "the solid's one face";
}

// Trimmed full turns whose loops the whole turn cannot hold (a patch across
// the seam of a cylinder, a cap round the pole of a hemisphere, a torus
// patch across the seam with a side on the tube's seam): the second attempt
// on half turns brings each in as two surfaces.
TEST(IgesSurfacesProgram, FileImportSplitsLoopsAcrossTheSeamIntoHalfTurns) {
  const std::string cad = kvtest::work_dir() + "/CAD/";
  std::filesystem::create_directories(cad);
  for (const auto& [stem, ents] : {std::pair{"seam", iges_fixture::seam_patch_on_cylinder()},
                                   std::pair{"cap", iges_fixture::cap_round_a_pole()},
                                   std::pair{"torus", iges_fixture::torus_patch_on_equator()}}) {
    SCOPED_TRACE(stem);
    kvtest::write_file(cad + stem + ".igs", iges_fixture::text(ents));
    import_save_and_load(cad, std::string(stem) + ".igs", stem);
    EXPECT_EQ(NSURF, 2) << "the two half turns of the patch";
  }
}

// A trimmed surface whose hole crosses itself still comes in, and the
// message window shows the trimmed surface's parameter-record number
// right-aligned in seven columns.
TEST(IgesSurfacesProgram, FileImportShowsALoopCrossingItself) {
  const std::string cad = kvtest::work_dir() + "/CAD/";
  std::filesystem::create_directories(cad);
  kvtest::write_file(cad + "bowtie.igs", iges_fixture::text(iges_fixture::bow_tie_hole_in_square()));
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("replay " + cad + "bowtie.igs").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Import...").at(0), "ok");
  EXPECT_TRUE(wait_message(p, "THE FILE bowtie.igs IS READ."));
  // The trimmed surface's parameter record is the file's ninth.
  int shown = 0;
  for (const std::string& line : p.send("state")) shown += line == "msg       9";
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(p.send("replay").at(0), "ok");
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
}
