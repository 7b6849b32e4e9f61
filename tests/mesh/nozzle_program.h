// The nozzle of the shared IGES files in the running program: copied into
// a folder of the test and imported through File > Import in millimetres.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/kvtest.h"
#include "support/program.h"

namespace nozzle_program {

// Copies nozzleAndCavity.igs as nozzle.igs into a fresh folder CAD/ of the
// test's work folder; the folder's path with its slash.
inline std::string copy_nozzle() {
  const std::string cad = kvtest::work_dir() + "/CAD/";
  std::filesystem::create_directories(cad);
  std::filesystem::copy_file(kvtest::shared_data_dir() + "/iges/overture/nozzleAndCavity.igs", cad + "nozzle.igs",
                             std::filesystem::copy_options::overwrite_existing);
  return cad;
}

// Imports nozzle.igs from the folder cad (the file is in metres: taken in
// millimetres).
inline void import_nozzle(kvtest::Program& p, const std::string& cad) {
  ASSERT_EQ(p.send("replay " + cad + "nozzle.igs").at(0), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "menu File/Import..."), "ok");
  kvtest::wait_state(p, [](const auto& st) { return kvtest::count_msg(st, "CONVERT TO MILLIMETRES?") > 0; });
  ASSERT_EQ(kvtest::first_answer(p, "press Yes"), "ok");
  ASSERT_TRUE(kvtest::shows_msg(p, "THE FILE nozzle.igs IS READ.")) << p.stderr_text();
  ASSERT_EQ(p.send("replay").at(0), "ok");
}

}  // namespace nozzle_program
