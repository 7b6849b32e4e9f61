// Cases with planted faults, run by the runner test through the test main:
// one passes, one is skipped, one fails, one crashes and one never ends.
// Each also checks that it starts in folders of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/kvtest.h"

namespace {

void expect_fresh_folders() {
  EXPECT_TRUE(kvtest::file_exists(kvtest::home_dir() + "/Documents"));
  EXPECT_FALSE(kvtest::file_exists(kvtest::home_dir() + "/left.txt")) << "left by another case";
  kvtest::write_file(kvtest::home_dir() + "/left.txt", "x");
  EXPECT_EQ(std::string(std::getenv("HOME")), kvtest::home_dir());
}

TEST(Planted, Passes) { expect_fresh_folders(); }
TEST(Planted, IsSkipped) {
  expect_fresh_folders();
  GTEST_SKIP() << "planted skip";
}
TEST(Planted, Fails) {
  expect_fresh_folders();
  ADD_FAILURE() << "planted failure";
}
TEST(Planted, Crashes) {
  expect_fresh_folders();
  std::abort();
}
TEST(Planted, NeverEnds) {
  expect_fresh_folders();
  for (;;) pause();
}
TEST(Planted, PassesAfterTheOthers) { expect_fresh_folders(); }

}  // namespace
