#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "app/startup.h"
#include "kvtest.h"
#include "model/compaction.h"
#include "model/file_manager.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/record_blocks.h"
#include "model/store.h"

namespace {

// Record lengths of a kernel file, in bytes.
std::vector<int> record_lengths(const std::string& path) {
  std::vector<int> out;
  std::string data = kvtest::read_file(path);
  size_t pos = 0;
  while (pos + 4 <= data.size()) {
    std::int32_t len;
    std::memcpy(&len, data.data() + pos, 4);
    out.push_back(len);
    pos += 8 + size_t(len);
  }
  EXPECT_EQ(pos, data.size()) << "framing of " << path;
  return out;
}

class ModelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    INITSURFCAPS();
    DBPATH[0] = 0;
  }
  void TearDown() override { CLOSESCRSET(); }
};

TEST_F(ModelFiles, WriteBlkSplitsIntoFullRecordsAndRest) {
  const std::string path = kvtest::work_dir() + "/blocks.bin";
  ASSERT_EQ(unit_open(LUNAUX, path.c_str()), 0);
  int ints[10];
  for (int i = 0; i < 10; ++i) ints[i] = 100 + i;
  int st = 1;
  const int n = 10, b = 4, mode = BLK_INT;
  WRITEBLK(nullptr, ints, nullptr, LUNAUX, n, b, mode, st);
  EXPECT_EQ(st, 0);
  const int eight = 8;
  WRITEBLK(nullptr, ints, nullptr, LUNAUX, eight, b, mode, st);
  unit_close(LUNAUX, false);
  EXPECT_EQ(record_lengths(path), (std::vector<int>{16, 16, 8, 16, 16}));

  ASSERT_EQ(unit_open(LUNAUX, path.c_str()), 0);
  int back[10] = {};
  const int no_len = 0;
  READBLK(nullptr, back, nullptr, no_len, LUNAUX, n, b, BLK_INT, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(std::memcmp(back, ints, sizeof ints), 0);
  // Asking for a different blocking than was written is a read error.
  const int five = 5;
  READBLK(nullptr, back, nullptr, no_len, LUNAUX, eight, five, BLK_INT, st);
  EXPECT_LT(st, 0);
  unit_close(LUNAUX, true);
}

TEST_F(ModelFiles, ScratchSetNamedAfterDatabase) {
  int status = 1;
  OPENSCRSET(status);
  ASSERT_EQ(status, 0);
  for (const char* ext : {"scr", "fac", "bcn", "lod", "msg", "bit"})
    EXPECT_TRUE(kvtest::file_exists(kvtest::work_dir() + "/Utitled." + ext)) << ext;
  EXPECT_NE(std::string(MSGFILENAME).find("Utitled.msg"), std::string::npos);
  CLOSESCRSET();
  for (const char* ext : {"scr", "fac", "bcn", "lod", "msg", "bit", "nst", "est"})
    EXPECT_FALSE(kvtest::file_exists(kvtest::work_dir() + "/Utitled." + ext)) << ext;

  // A database with two dots keeps everything up to its last extension, and
  // the set lies in the database's folder.
  std::string folder = kvtest::work_dir() + "/models";
  kvtest::write_file(folder + "/a.b.kv", "db");
  std::snprintf(DBPATH, sizeof DBPATH, "%s/a.b.kv", folder.c_str());
  kvtest::write_file(folder + "/a.b.est", "old sets");
  OPENSCRSET(status);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(kvtest::file_exists(folder + "/a.b.scr"));
  EXPECT_TRUE(kvtest::file_exists(folder + "/a.b.bit"));
  CLOSESCRSET();
  EXPECT_FALSE(kvtest::file_exists(folder + "/a.b.scr"));
  EXPECT_FALSE(kvtest::file_exists(folder + "/a.b.est"));
  EXPECT_TRUE(kvtest::file_exists(folder + "/a.b.kv"));
}

TEST_F(ModelFiles, ScratchSetFailureNamesTheFile) {
  std::snprintf(DBPATH, sizeof DBPATH, "%s/missing/door.kv", kvtest::work_dir().c_str());
  int status = 0;
  OPENSCRSET(status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(STOREMSG, 101820);
}

TEST_F(ModelFiles, EndCommandRemovesScratchSet) {
  int status = 1;
  const int new_cmd = FMGR_NEW, end_cmd = FMGR_END, zero = 0;
  FMGRCMD(new_cmd, zero, zero);
  EXPECT_TRUE(kvtest::file_exists(kvtest::work_dir() + "/Utitled.scr"));
  FMGRCMD(end_cmd, zero, zero);
  EXPECT_FALSE(kvtest::file_exists(kvtest::work_dir() + "/Utitled.scr"));
  (void)status;
}

TEST_F(ModelFiles, NewModelOverExistingFileKeepsOldCopy) {
  std::string db = kvtest::work_dir() + "/a_rather_long_database_name_for_a_door.kv";
  kvtest::write_file(db, "the model");
  kvtest::write_file(db + ".old", "older");
  std::snprintf(DBPATH, sizeof DBPATH, "%s", db.c_str());
  NNODE = 5;
  const int new_cmd = FMGR_NEW, zero = 0;
  FMGRCMD(new_cmd, zero, zero);
  EXPECT_EQ(STOREMSG, 101750);
  EXPECT_EQ(kvtest::read_file(db + ".old"), "the model");
  EXPECT_EQ(NNODE, 0);
}

void fill_lines(int nline, int points_per_line) {
  NLINE = 0;
  NLPT = 0;
  for (int l = 1; l <= nline; ++l) {
    for (int p = 0; p < points_per_line; ++p) {
      ++NLPT;
      LINEXYZ[NLPT][0] = float(l);
      LINEXYZ[NLPT][1] = float(p);
      LINEXYZ[NLPT][2] = 0.5f * float(NLPT);
    }
    LINEPK[l] = NLPT * 1000 + 1 + l % 3;
    LINEID[l] = 10 * l;
  }
  NLINE = nline;
}

TEST_F(ModelFiles, ParkedLinesComeBackExactly) {
  fill_lines(3, 7);
  SHOWLN = 1;
  SHOWSF = 1;
  SIPOOL.n = 5;
  for (int i = 1; i <= 5; ++i) SIPOOL.v[i] = i * 3;
  SRPOOL.n = 4;
  for (int i = 1; i <= 4; ++i) SRPOOL.v[i] = 0.25f * float(i);
  SCPXYZ.n = 2;
  SCPXYZ.v[2][1] = 9.5f;
  std::vector<int> pk(LINEPK + 1, LINEPK + 4);
  std::vector<float> xyz(&LINEXYZ[1][0], &LINEXYZ[1][0] + 21 * 3);

  PARKLINES(LUNPTL);
  EXPECT_EQ(PARKSTATUS, 0);
  EXPECT_EQ(NLINE, 0);
  EXPECT_EQ(NLPT, 0);
  EXPECT_EQ(SHOWLN, 0);
  EXPECT_EQ(SHOWSF, 0);
  EXPECT_NE(WORK4M, nullptr);
  std::string ptl = kvtest::work_dir() + "/Utitled.ptl";
  // switches, NLINE, LINEPK, NLPT, points, pool counts, SIPOOL, SRPOOL, SCPXYZ
  EXPECT_EQ(record_lengths(ptl), (std::vector<int>{8, 4, 12, 4, 21 * 12, 24, 20, 16, 24}));

  std::memset(LINEXYZ, 0, sizeof(float) * 3 * 30);
  SCPXYZ.v[2][1] = 0;
  UNPARKLINES(LUNPTL);
  EXPECT_EQ(PARKSTATUS, 0);
  EXPECT_EQ(WORK4M, nullptr);
  EXPECT_EQ(NLINE, 3);
  EXPECT_EQ(NLPT, 21);
  EXPECT_EQ(SHOWLN, 1);
  EXPECT_EQ(SHOWSF, 1);
  EXPECT_EQ(std::vector<int>(LINEPK + 1, LINEPK + 4), pk);
  EXPECT_EQ(std::vector<float>(&LINEXYZ[1][0], &LINEXYZ[1][0] + 63), xyz);
  EXPECT_FLOAT_EQ(SCPXYZ.v[2][1], 9.5f);
  EXPECT_FALSE(kvtest::file_exists(ptl));
}

TEST_F(ModelFiles, ParkingBlocksPointsByTwentyThousand) {
  struct Case {
    int nline, per_line;
    std::vector<int> point_records;
  };
  const Case cases[] = {{0, 0, {}}, {1, 20000, {240000}}, {1, 20001, {240000, 12}}};
  for (const Case& c : cases) {
    fill_lines(c.nline, c.per_line);
    SIPOOL.n = SRPOOL.n = SCPXYZ.n = 0;
    PARKLINES(LUNPTL);
    std::vector<int> rec = record_lengths(kvtest::work_dir() + "/Utitled.ptl");
    std::vector<int> expect = {8, 4};
    if (c.nline > 0) expect.push_back(4 * c.nline);
    expect.push_back(4);
    for (int r : c.point_records) expect.push_back(r);
    expect.push_back(24);
    EXPECT_EQ(rec, expect) << c.per_line << " points";
    UNPARKLINES(LUNPTL);
    EXPECT_EQ(NLPT, c.nline * c.per_line);
  }
}

TEST_F(ModelFiles, DamagedParkingFileIsKept) {
  fill_lines(2, 5);
  PARKLINES(LUNPTL);
  std::string ptl = kvtest::work_dir() + "/Utitled.ptl";
  // Cut the file inside the points.
  ASSERT_EQ(truncate(ptl.c_str(), 40), 0);
  UNPARKLINES(LUNPTL);
  EXPECT_EQ(PARKSTATUS, -1);
  EXPECT_EQ(STOREMSG, 109003);
  EXPECT_EQ(NLINE, 0);
  EXPECT_TRUE(kvtest::file_exists(ptl));
}

TEST_F(ModelFiles, DamagedPoolsLeaveTheSurfacesAsTheyAre) {
  // A parking file cut inside its last pool: the surface pools in memory
  // are not touched by the half-read file, the failure is told.
  fill_lines(2, 5);
  SIPOOL.n = 5;
  for (int i = 1; i <= 5; ++i) SIPOOL.v[i] = i * 3;
  SRPOOL.n = 4;
  for (int i = 1; i <= 4; ++i) SRPOOL.v[i] = 0.25f * float(i);
  SCPXYZ.n = 3;
  PARKLINES(LUNPTL);
  ASSERT_EQ(PARKSTATUS, 0);
  std::string ptl = kvtest::work_dir() + "/Utitled.ptl";
  const std::string whole = kvtest::read_file(ptl);
  ASSERT_EQ(truncate(ptl.c_str(), off_t(whole.size() - 10)), 0);
  for (int i = 1; i <= 5; ++i) SIPOOL.v[i] = -7;
  SRPOOL.v[1] = -8.0f;
  UNPARKLINES(LUNPTL);
  EXPECT_EQ(PARKSTATUS, -1);
  EXPECT_EQ(STOREMSG, 109003);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(SIPOOL.v[i], -7) << i;
  EXPECT_EQ(SRPOOL.v[1], -8.0f);
  EXPECT_EQ(SIPOOL.n, 5);
  EXPECT_EQ(NLINE, 0);
  EXPECT_TRUE(kvtest::file_exists(ptl));
}

TEST_F(ModelFiles, WriteErrorsOfBlocksAreReported) {
  // Files may not grow past 100,000 bytes in this process: the blocks
  // beyond cannot be written, and the writers must say so.
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  struct rlimit small = old_limit;
  small.rlim_cur = 100000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string path = kvtest::work_dir() + "/blocks.tmp";
  ASSERT_EQ(unit_open(LUNTEM, path.c_str()), 0);
  std::vector<float> data(3 * 100000, 1.0f);
  int st = 0;
  const int n = 100000, three = 3, block = 20000;
  WRITEBLK2(data.data(), nullptr, LUNTEM, n, three, block, 1, st);
  EXPECT_EQ(st, -1);
  st = 0;
  const int ints = 300000, int_block = 60000;
  WRITEBLK(nullptr, reinterpret_cast<const int*>(data.data()), nullptr, LUNTEM, ints, int_block,
           BLK_INT, st);
  EXPECT_EQ(st, -1);
  unit_close(LUNTEM, true);
  setrlimit(RLIMIT_FSIZE, &old_limit);
}

}  // namespace

// The session file of a replay is only read: a missing file, a folder, a
// pipe or a second attempt that fails leaves the replay switches and the
// unit as they were, a read-only file is replayed, and the end of the
// program keeps the file.
TEST_F(ModelFiles, SessionFileIsOpenedForReadingOnlyAndKept) {
  const std::string dir = kvtest::work_dir() + "/sessions";
  const std::string missing = dir + "/missing.ses", pipe = dir + "/pipe.ses";
  kvtest::write_file(dir + "/keep.ses", "   0 AB-FIRST PICK\n");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);  // opening it for reading would wait
  SESPLAY = SESSTEP = -1;
  for (const std::string& bad : {missing, dir, pipe}) {
    EXPECT_EQ(OPENSESFILE(bad.c_str(), 1), -1) << bad;
    EXPECT_EQ(SESPLAY, -1);
    EXPECT_EQ(SESSTEP, -1);
    EXPECT_FALSE(unit_is_open(LUNSES));
  }
  EXPECT_FALSE(kvtest::file_exists(missing));

  const std::string file = dir + "/keep.ses";
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  ASSERT_EQ(OPENSESFILE(file.c_str(), 0), 0);
  EXPECT_EQ(SESPLAY, 1);
  EXPECT_EQ(SESSTEP, 0);
  char line[32] = {};
  ASSERT_NE(std::fgets(line, sizeof line, unit_stream(LUNSES)), nullptr);
  EXPECT_STREQ(line, "   0 AB-FIRST PICK\n");
  // A failed open of another file leaves the replay going on the first.
  EXPECT_EQ(OPENSESFILE(missing.c_str(), 1), -1);
  EXPECT_EQ(std::string(unit_path(LUNSES)), file);
  EXPECT_EQ(SESSTEP, 0);

  CLOSESCRSET();
  EXPECT_FALSE(unit_is_open(LUNSES));
  EXPECT_EQ(kvtest::read_file(file), "   0 AB-FIRST PICK\n");
  SESPLAY = SESSTEP = -1;
}
