#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "kvtest.h"
#include "model/scratch_files.h"

namespace {

std::string scratch_dir() {
  char dir[1024];
  get_scratch_dir(dir);
  return dir;
}

std::string slot_name(int slot) {
  char name[1024];
  temp_file_name(slot, name);
  return name;
}

TEST(ScratchFiles, NamesFollowFolderTagAndSlot) {
  init_temp_files();
  FILE* f = open_temp_file();
  ASSERT_NE(f, nullptr);
  // The run's own folder in the shared scratch folder: "kvrun.<pid>.<tag>",
  // open to its owner alone.
  const std::string run = temp_run_folder();
  EXPECT_EQ(scratch_dir(), kvtest::tmp_dir() + "/KV_Temp_Files/");
  ASSERT_EQ(run.compare(0, scratch_dir().size(), scratch_dir()), 0) << run;
  const std::string prefix = "kvrun." + std::to_string(getpid()) + ".";
  EXPECT_EQ(run.compare(scratch_dir().size(), prefix.size(), prefix), 0) << run;
  EXPECT_EQ(run.back(), '/');
  struct stat st {};
  ASSERT_EQ(lstat(run.substr(0, run.size() - 1).c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "the run's folder is its owner's alone";
  char expected[1200];
  std::snprintf(expected, sizeof expected, "%skv%x[0]", run.c_str(), temp_file_tag());
  EXPECT_EQ(slot_name(0), expected);
  EXPECT_TRUE(kvtest::file_exists(expected));
  ASSERT_EQ(stat(expected, &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u) << "scratch files are private to their owner";

  // Written data can be read back through the same handle.
  std::fputs("abc", f);
  std::rewind(f);
  char buf[4] = {};
  EXPECT_EQ(std::fread(buf, 1, 3, f), 3u);
  EXPECT_STREQ(buf, "abc");

  close_temp_file(f);
  EXPECT_FALSE(kvtest::file_exists(expected));
  EXPECT_EQ(temp_file_count(), 0);
}

TEST(ScratchFiles, StrayFileOrLinkPushesToNextSlot) {
  init_temp_files();
  kvtest::write_file(slot_name(0), "someone else's");
  // A symbolic link at slot 1's name must not be followed.
  std::string victim = kvtest::work_dir() + "/victim";
  kvtest::write_file(victim, "keep");
  ASSERT_EQ(symlink(victim.c_str(), slot_name(1).c_str()), 0);

  FILE* f = open_temp_file();
  ASSERT_NE(f, nullptr);
  std::fputs("mine", f);
  std::fflush(f);
  EXPECT_EQ(kvtest::read_file(slot_name(0)), "someone else's");
  EXPECT_EQ(kvtest::read_file(victim), "keep");
  EXPECT_EQ(kvtest::read_file(slot_name(2)), "mine");
  const std::string stray = slot_name(0), mine = slot_name(2);
  // The run's folder goes whole at exit; a link in it goes without its
  // target.
  remove_temp_files();
  EXPECT_FALSE(kvtest::file_exists(stray));
  EXPECT_FALSE(kvtest::file_exists(mine));
  EXPECT_EQ(kvtest::read_file(victim), "keep");
}

TEST(ScratchFiles, OtherRunsFilesSurviveStartUp) {
  std::string other = scratch_dir() + "kv1234abcd[0]";
  kvtest::write_file(other, "another copy of the program");
  init_temp_files();
  EXPECT_TRUE(kvtest::file_exists(other));
}

TEST(ScratchFiles, FoldersOfEndedRunsGoAtStartUpAndOursAtExit) {
  // A run that is still going (a live child process) and one that ended
  // without removing its folder (a child that has exited).
  const pid_t live = fork();
  ASSERT_GE(live, 0);
  if (live == 0) {
    pause();
    _exit(0);
  }
  const pid_t dead = fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) _exit(0);
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
  auto folder = [](pid_t pid) { return scratch_dir() + "kvrun." + std::to_string(pid) + ".0badf00d"; };
  for (pid_t pid : {live, dead}) {
    ASSERT_EQ(mkdir(folder(pid).c_str(), 0700), 0);
    kvtest::write_file(folder(pid) + "/kv0badf00d[0]", "left behind");
  }
  // Not run folders: a plain file and a folder of another name.
  kvtest::write_file(scratch_dir() + "kvrun.notapid", "x");
  ASSERT_EQ(mkdir((scratch_dir() + "keep").c_str(), 0700), 0);

  init_temp_files();
  EXPECT_TRUE(kvtest::file_exists(folder(live) + "/kv0badf00d[0]")) << "a running copy's folder stays";
  EXPECT_FALSE(std::filesystem::exists(folder(dead))) << "an ended run's folder goes";
  EXPECT_TRUE(kvtest::file_exists(scratch_dir() + "kvrun.notapid"));
  EXPECT_TRUE(std::filesystem::exists(scratch_dir() + "keep"));

  const std::string run = temp_run_folder();
  ASSERT_FALSE(run.empty());
  ASSERT_NE(open_temp_file(), nullptr);
  ASSERT_NE(open_temp_file(), nullptr);
  remove_temp_files();
  EXPECT_FALSE(std::filesystem::exists(run)) << "the run's folder goes at exit";
  EXPECT_STREQ(temp_run_folder(), "");
  EXPECT_TRUE(std::filesystem::exists(folder(live)));

  kill(live, SIGTERM);
  waitpid(live, nullptr, 0);
}

TEST(ScratchFiles, FullTableRefusesAndReusesFreedSlot) {
  rlimit lim{};
  getrlimit(RLIMIT_NOFILE, &lim);
  if (lim.rlim_cur < 1100 && lim.rlim_max >= 1100) {
    lim.rlim_cur = lim.rlim_max;
    setrlimit(RLIMIT_NOFILE, &lim);
  }
  init_temp_files();
  std::vector<FILE*> files;
  for (int i = 0; i < TEMPFILE_SLOTS; ++i) {
    FILE* f = open_temp_file();
    ASSERT_NE(f, nullptr) << "open " << i;
    files.push_back(f);
  }
  EXPECT_EQ(temp_file_count(), TEMPFILE_SLOTS);
  EXPECT_EQ(open_temp_file(), nullptr);

  close_temp_file(files[417]);
  EXPECT_FALSE(kvtest::file_exists(slot_name(417)));
  FILE* again = open_temp_file();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(kvtest::file_exists(slot_name(417)));
  EXPECT_EQ(temp_file_count(), TEMPFILE_SLOTS);

  remove_temp_files();
  EXPECT_EQ(temp_file_count(), 0);
  EXPECT_FALSE(kvtest::file_exists(slot_name(0)));
  EXPECT_FALSE(kvtest::file_exists(slot_name(999)));
}

TEST(ScratchFiles, ForeignFileOnlyClosedAndEmptyRemoveIsHarmless) {
  init_temp_files();
  remove_temp_files();  // nothing open: nothing happens
  EXPECT_EQ(temp_file_count(), 0);

  FILE* mine = open_temp_file();
  ASSERT_NE(mine, nullptr);
  std::string path = kvtest::work_dir() + "/own.bin";
  FILE* foreign = std::fopen(path.c_str(), "wb");
  ASSERT_NE(foreign, nullptr);
  close_temp_file(foreign);
  EXPECT_TRUE(kvtest::file_exists(path));
  EXPECT_EQ(temp_file_count(), 1);
  EXPECT_TRUE(kvtest::file_exists(slot_name(0)));
  close_temp_file(nullptr);
  remove_temp_files();
  EXPECT_FALSE(kvtest::file_exists(slot_name(0)));
}

}  // namespace
