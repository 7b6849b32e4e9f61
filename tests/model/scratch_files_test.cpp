#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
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
  char expected[1200];
  std::snprintf(expected, sizeof expected, "%skv%x[0]", scratch_dir().c_str(), temp_file_tag());
  EXPECT_EQ(slot_name(0), expected);
  EXPECT_EQ(scratch_dir(), kvtest::tmp_dir() + "/KV_Temp_Files/");
  EXPECT_TRUE(kvtest::file_exists(expected));
  struct stat st {};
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
  remove_temp_files();
  EXPECT_TRUE(kvtest::file_exists(slot_name(0)));
  EXPECT_FALSE(kvtest::file_exists(slot_name(2)));
}

TEST(ScratchFiles, OtherRunsFilesSurviveStartUp) {
  std::string other = scratch_dir() + "kv1234abcd[0]";
  kvtest::write_file(other, "another copy of the program");
  init_temp_files();
  EXPECT_TRUE(kvtest::file_exists(other));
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
