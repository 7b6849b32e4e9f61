// Chunked array records: the readers of the list and array layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <vector>

#include "edit_fixture.h"
#include "model/kernel_units.h"
#include "model/record_blocks.h"

namespace {

using namespace edit_test;

class ChunkedRecords : public EditTest {
 protected:
  std::string path;
  void SetUp() override {
    EditTest::SetUp();
    path = kvtest::work_dir() + "/chunks.bin";
    ASSERT_EQ(unit_open(LUNAUX, path.c_str()), 0);
  }
  void TearDown() override {
    unit_close(LUNAUX, true);
    EditTest::TearDown();
  }
  // Cuts the file behind the unit's back and opens it again.
  void cut_file(long size) {
    unit_close(LUNAUX, false);
    std::filesystem::resize_file(path, std::uintmax_t(size));
    ASSERT_EQ(unit_open(LUNAUX, path.c_str()), 0);
  }
  std::vector<int> record_lengths() {
    unit_rewind(LUNAUX);
    std::vector<int> out;
    std::size_t got = 0;
    char buf[4096];
    while (unit_read(LUNAUX, buf, 0, &got) == 0) out.push_back(int(got));
    (void)buf;
    return out;
  }
};

TEST_F(ChunkedRecords, RecordCountsAndRoundTrips) {
  const int k = 5;
  const struct {
    int n;
    std::vector<int> lengths;  // bytes per record for int32 items
  } cases[] = {{0, {}}, {3, {12}}, {5, {20}}, {6, {20, 4}}, {11, {20, 20, 4}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    unit_rewind(LUNAUX);
    unit_truncate_at(LUNAUX, 0);
    std::vector<int> v(std::size_t(c.n) + 1);
    std::iota(v.begin(), v.end(), 100);
    int st = 1;
    WRITEBLK(nullptr, &v[1], nullptr, LUNAUX, c.n, k, BLK_INT, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(record_lengths(), c.lengths);
    unit_rewind(LUNAUX);
    std::vector<int> back(std::size_t(c.n) + 1, -7);
    RDLISTREC(&back[1], nullptr, nullptr, LUNAUX, c.n, k, 0, st);
    EXPECT_EQ(st, BLK_READ_OK);
    for (int i = 1; i <= c.n; ++i) EXPECT_EQ(back[std::size_t(i)], v[std::size_t(i)]);
  }

  // Arrays of w values per entry, reals and 7-byte codes.
  unit_rewind(LUNAUX);
  unit_truncate_at(LUNAUX, 0);
  float xyz[7][3];
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 3; ++j) xyz[i][j] = float(10 * i + j);
  unsigned char codes[4][7];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 7; ++j) codes[i][j] = static_cast<unsigned char>(i * 7 + j);
  int st = 1;
  WRITEBLK2(&xyz[0][0], nullptr, LUNAUX, 7, 3, 2, 1, st);
  WRITEBLK(nullptr, nullptr, &codes[0][0], LUNAUX, 4, 3, BLK_CODE, st);
  unit_rewind(LUNAUX);
  float xyz_back[7][3] = {};
  unsigned char codes_back[4][7] = {};
  RDARRAYREC(&xyz_back[0][0], nullptr, LUNAUX, 7, 3, 2, 1, st);
  EXPECT_EQ(st, BLK_READ_OK);
  RDLISTREC(nullptr, nullptr, &codes_back[0][0], LUNAUX, 4, 3, 2, st);
  EXPECT_EQ(st, BLK_READ_OK);
  EXPECT_EQ(std::memcmp(xyz, xyz_back, sizeof xyz), 0);
  EXPECT_EQ(std::memcmp(codes, codes_back, sizeof codes), 0);
}

TEST_F(ChunkedRecords, EndOfFileAndWrongLengthsAreTold) {
  std::vector<int> v(13);
  std::iota(v.begin(), v.end(), 1);
  int st = 1;
  WRITEBLK(nullptr, &v[1], nullptr, LUNAUX, 7, 5, BLK_INT, st);  // 5 + 2
  std::vector<int> back(13, 0);

  // The file ends before the second chunk: -2 with the first chunk stored.
  const long end = 28;  // after the first record
  cut_file(end);
  RDLISTREC(&back[1], nullptr, nullptr, LUNAUX, 12, 5, 0, st);
  EXPECT_EQ(st, BLK_READ_EOF);
  EXPECT_EQ(back[5], v[5]);
  // ... or inside a record.
  cut_file(end - 6);
  RDLISTREC(&back[1], nullptr, nullptr, LUNAUX, 5, 5, 0, st);
  EXPECT_EQ(st, BLK_READ_EOF);

  unit_rewind(LUNAUX);
  unit_truncate_at(LUNAUX, 0);
  WRITEBLK(nullptr, &v[1], nullptr, LUNAUX, 7, 5, BLK_INT, st);
  // A last record shorter than the rest asked for is a read error.
  unit_rewind(LUNAUX);
  RDLISTREC(&back[1], nullptr, nullptr, LUNAUX, 12, 5, 0, st);
  EXPECT_EQ(st, BLK_READ_ERROR);

  // Another blocking than was written: a record of the wrong length.
  unit_rewind(LUNAUX);
  RDLISTREC(&back[1], nullptr, nullptr, LUNAUX, 7, 4, 0, st);
  EXPECT_EQ(st, BLK_READ_ERROR);
  unit_rewind(LUNAUX);
  RDLISTREC(&back[1], nullptr, nullptr, LUNAUX, 7, 6, 0, st);
  EXPECT_EQ(st, BLK_READ_ERROR);

  // A count or chunk that makes no sense is refused without reading.
  unit_rewind(LUNAUX);
  RDLISTREC(&back[1], nullptr, nullptr, LUNAUX, -1, 5, 0, st);
  EXPECT_EQ(st, BLK_READ_ERROR);
  RDARRAYREC(nullptr, &back[1], LUNAUX, 2, 0, 5, 0, st);
  EXPECT_EQ(st, BLK_READ_ERROR);
  RDLISTREC(&back[1], nullptr, nullptr, LUNAUX, 0, 5, 0, st);
  EXPECT_EQ(st, BLK_READ_OK);
}

}  // namespace
