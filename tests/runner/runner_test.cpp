// The test main under planted faults: a program whose cases pass, are
// skipped, fail, crash and hang runs each in a child of its own, ends the
// hanging one at the time limit, names every bad case with its output and
// exits non-zero; shards split the cases; a single case runs in the
// program itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/kvtest.h"

namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

// Runs the planted program with `args` and `env` added; its output in out.
Outcome planted(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  std::vector<std::string> argv = {kvtest::binary_dir() + "/tests/kvtest_planted"};
  argv.insert(argv.end(), args.begin(), args.end());
  const std::string log = kvtest::case_dir() + "/planted.out";
  Outcome r;
  r.status = kvtest::run_command(argv, env, log);
  r.out = kvtest::read_file(log);
  return r;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Runner, BadCasesAreNamedWithTheirOutputAndFailTheRun) {
  const Outcome r = planted({}, {"KV_TEST_CASE_SECONDS=2"});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_TRUE(has(r.out, "6 cases, 3 failed, 1 skipped")) << r.out;
  EXPECT_TRUE(has(r.out, "FAILED:  Planted.Fails")) << r.out;
  EXPECT_TRUE(has(r.out, "FAILED:  Planted.Crashes")) << r.out;
  EXPECT_TRUE(has(r.out, "FAILED:  Planted.NeverEnds")) << r.out;
  EXPECT_TRUE(has(r.out, "skipped: Planted.IsSkipped")) << r.out;
  EXPECT_TRUE(has(r.out, "planted failure")) << "the failing case's own output";
  EXPECT_TRUE(has(r.out, "Planted.Crashes (signal 6")) << r.out;
  EXPECT_TRUE(has(r.out, "Planted.NeverEnds (killed after 2 s)")) << r.out;
  EXPECT_FALSE(has(r.out, "left by another case")) << r.out;
  EXPECT_FALSE(has(r.out, "FAILED:  Planted.Passes")) << r.out;
  EXPECT_FALSE(has(r.out, "FAILED:  Planted.PassesAfterTheOthers")) << r.out;
}

TEST(Runner, ShardsSplitTheCasesAndAFilterSelects) {
  const std::string filter = "--gtest_filter=Planted.Pass*:Planted.IsSkipped";
  const Outcome a = planted({filter}, {"GTEST_TOTAL_SHARDS=2", "GTEST_SHARD_INDEX=0"});
  EXPECT_EQ(a.status, 0) << a.out;
  EXPECT_TRUE(has(a.out, "2 cases, 0 failed, 0 skipped")) << a.out;
  EXPECT_TRUE(has(a.out, "Planted.Passes\n")) << a.out;
  EXPECT_TRUE(has(a.out, "Planted.PassesAfterTheOthers\n")) << a.out;

  // The other shard holds one case: it runs in the program itself, with
  // gtest's own report.
  const Outcome b = planted({filter}, {"GTEST_TOTAL_SHARDS=2", "GTEST_SHARD_INDEX=1"});
  EXPECT_EQ(b.status, 0) << b.out;
  EXPECT_TRUE(has(b.out, "[  SKIPPED ] Planted.IsSkipped")) << b.out;
  EXPECT_FALSE(has(b.out, "Planted.Passes")) << b.out;

  const Outcome one = planted({"--gtest_filter=Planted.Fails"});
  EXPECT_EQ(one.status, 1);
  EXPECT_TRUE(has(one.out, "[  FAILED  ] Planted.Fails")) << one.out;
}

}  // namespace
