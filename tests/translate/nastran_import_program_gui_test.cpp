// File Import of a NASTRAN deck in the running program: the nodes, shells,
// constraint set and load set of a real deck come into the model, and the
// saved model holds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "edit/vector_sets.h"
#include "model/set_records.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"

namespace fs = std::filesystem;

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

TEST(NastranImportProgram, FileImportReadsThePlateDeck) {
  const std::string deck = kvtest::shared_data_dir() + "/nastran/pynastran/plate_plate.bdf";
  if (!fs::exists(deck)) GTEST_SKIP() << "no ../shared/data beside the clone";
  const std::string dir = kvtest::work_dir() + "/fe/";
  fs::create_directories(dir);
  fs::copy_file(deck, dir + "plate.dat");
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("replay " + dir + "plate.dat").at(0), "ok");
  ASSERT_EQ(p.send("menu File/Import...").at(0), "ok");
  EXPECT_TRUE(wait_msg_part(p, "36 GRID RECORDS"));
  EXPECT_TRUE(wait_msg_part(p, "THE NASTRAN FILE IS READ"));
  EXPECT_TRUE(wait_msg_part(p, "plate.dat IS READ")) << "the File menu reports success";
  ASSERT_TRUE(kvtest::save_close_and_load(p, dir, "plate.kv"));
  EXPECT_EQ(NNODE, 36);
  int shells = 0;
  for (int e = 1; e <= NELEM; ++e) shells += ELEMREC[e][0] > 0 && ELTYPE(ELCODE[e]) == ELT_SHELL;
  EXPECT_EQ(shells, 25);
  EXPECT_EQ(NSPCSET, 1);
  EXPECT_EQ(NLOADSET, 1);
}
