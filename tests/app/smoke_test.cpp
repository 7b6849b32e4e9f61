#include <gtest/gtest.h>
#include "support/kvtest.h"
#include <cstdlib>

TEST(Harness, EachCaseHasItsOwnFolders) {
  EXPECT_EQ(std::string(std::getenv("HOME")), kvtest::home_dir());
  EXPECT_EQ(std::string(std::getenv("KESTROVA_PATH")), kvtest::install_dir());
}
