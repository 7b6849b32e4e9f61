// Writes every model section into a database file and reads it back: every
// store array and settings table must come back identical, with arrays on
// the chunk edges of the file format.

#include <gtest/gtest.h>

#include "db_sections_fixture.h"

namespace {

TEST_F(DbSections, RoundTripLeavesEveryArrayIdentical) {
  fill_model();
  int records = 0;
  const std::string ssn = write_scratch_files(records);
  const std::string bcn = unit_bytes(LUNBCN), lod = unit_bytes(LUNLOD), bit = unit_bytes(LUNBIT);

  const Image before = capture();
  const std::string path = kvtest::work_dir() + "/model.kv";
  FILE* fp = std::fopen(path.c_str(), "w+b");
  ASSERT_NE(fp, nullptr);
  DbFile w = db_writer(fp);
  write_all(w);
  EXPECT_EQ(w.write_failed, 0);
  std::fflush(fp);

  // Empty the model, its scratch units and files, then read.
  empty_model();

  std::rewind(fp);
  DbFile r = db_reader(fp);
  r.version = 56;
  read_all(r);
  EXPECT_EQ(read_profile_section(r), 1);
  int extra = 0;
  EXPECT_LT(db_read_count(r, extra), 0) << "everything written was read";
  std::fclose(fp);

  const Image after = capture();
  ASSERT_EQ(after.bytes.size(), before.bytes.size());
  expect_same_image(before, after);
  // The standard views are put back; the user views stay.
  EXPECT_EQ(std::string(VIEWNAME[4], 14), "ISOMETRIC VIEW");
  EXPECT_FLOAT_EQ(VIEWTABZ[2][1], -1.0f);
  // Scratch data recreated.
  EXPECT_EQ(unit_bytes(LUNBCN), bcn);
  EXPECT_EQ(unit_bytes(LUNLOD), lod);
  EXPECT_EQ(unit_bytes(LUNBIT), bit);
  EXPECT_EQ(kvtest::read_file(kvtest::work_dir() + "/Utitled.adp"), ADP_TEXT);
  // Stress records come back padded: the group's records in place.
  EXPECT_EQ(STRESSRECS, records);
  EXPECT_EQ(kvtest::read_file(kvtest::work_dir() + "/Utitled.ssn"), ssn);
  // The set not in use is stored empty.
  unit_rewind(LUNNST);
  int head[2] = {}, members[3] = {};
  ASSERT_EQ(unit_read(LUNNST, head, 8), 0);
  EXPECT_EQ(head[0], 5);
  EXPECT_EQ(head[1], 3);
  ASSERT_EQ(unit_read(LUNNST, members, 12), 0);
  EXPECT_EQ(members[2], 3);
  ASSERT_EQ(unit_read(LUNNST, head, 8), 0);
  EXPECT_EQ(head[0], 0);
  EXPECT_EQ(head[1], 0);
  // Profile text: the same lines.
  EXPECT_EQ(PROFILE_TEXT, PROFILE_LINES);
  EXPECT_FALSE(kvtest::file_exists(kvtest::work_dir() + "/profile_in.tmp"));
}

TEST_F(DbSections, ChunkRunsSitOnTheEdges) {
  // 60,000 element codes make one chunk whose count fields hold 60000; the
  // 60,001st goes alone in a chunk of 7 bytes.
  NNODE = 0;
  NELEM = 60001;
  for (int e = 1; e <= NELEM; ++e) SETELCODE(ELCODE[e], ELT_SHELL, 1, 4, 0, 0, 0);
  const std::string path = kvtest::work_dir() + "/elems.kv";
  FILE* fp = std::fopen(path.c_str(), "w+b");
  DbFile w = db_writer(fp);
  ASSERT_EQ(write_elem_section(w), 1);
  std::fclose(fp);
  const std::string data = kvtest::read_file(path);
  std::vector<int> counts;
  for (std::size_t at = 0; at + 4 <= data.size();) {
    int c;
    std::memcpy(&c, data.data() + at, 4);
    counts.push_back(c);
    const std::size_t payload = c == 60000 ? 420000u : static_cast<std::size_t>(c);
    at += 8 + payload;
  }
  ASSERT_EQ(counts.size(), 1u + 11u + 2u);
  EXPECT_EQ(counts[0], 4);
  EXPECT_EQ(counts[1], 240000);
  EXPECT_EQ(counts[11], 40);
  EXPECT_EQ(counts[12], 60000);
  EXPECT_EQ(counts[13], 7);
}

TEST_F(DbSections, LineIdsOfVersion56FilesAreFoundByTheirRun) {
  // A version-56 line section that carries the IDs between the pointers and
  // the points; and one without them whose first point chunk has the same
  // size as a full ID chunk.
  for (bool with_ids : {true, false}) {
    NLINE = 60000;
    NLPT = 20000;
    for (int i = 1; i <= NLINE; ++i) LINEPK[i] = 1001, LINEID[i] = 3 * i;
    for (int i = 1; i <= NLPT; ++i) LINEXYZ[i][0] = static_cast<float>(i);
    const std::string path = kvtest::work_dir() + "/lines.kv";
    FILE* fp = std::fopen(path.c_str(), "w+b");
    DbFile w = db_writer(fp);
    dbsec::wr_ints(w, {NLPT, NLINE});
    dbsec::wr_int_chunks(w, &LINEPK[1], NLINE);
    if (with_ids) dbsec::wr_int_chunks(w, &LINEID[1], NLINE);
    dbsec::wr_pt_chunks(w, LINEXYZ[1], NLPT);
    dbsec::wr_ints(w, {0});  // the node section's count follows
    std::rewind(fp);
    DbFile r = db_reader(fp);
    r.version = 56;
    ASSERT_EQ(read_line_section(r), 1);
    EXPECT_EQ(MAXLID, with_ids ? 180000 : 60000);
    EXPECT_EQ(LINEID[2], with_ids ? 6 : 2);
    EXPECT_FLOAT_EQ(LINEXYZ[20000][0], 20000.0f);
    std::fclose(fp);
  }
}

TEST_F(DbSections, OtherByteOrderReadsToTheSameModel) {
  // Sections made only of words: reversing every word of the file gives
  // the big-endian twin, which must read to the same arrays.
  fill_model();
  const Image before = capture();
  const std::string path = kvtest::work_dir() + "/words.kv";
  FILE* fp = std::fopen(path.c_str(), "w+b");
  DbFile w = db_writer(fp);
  write_line_section(w);
  write_node_section(w);
  write_surf_section(w);
  NLCS = 2;
  VELFLAG = 0;
  write_lcs_section(w);
  std::fclose(fp);
  std::string data = kvtest::read_file(path);
  ASSERT_EQ(data.size() % 4, 0u);
  for (std::size_t i = 0; i < data.size(); i += 4) {
    std::swap(data[i], data[i + 3]);
    std::swap(data[i + 1], data[i + 2]);
  }
  kvtest::write_file(path, data);
  NLINE = NLPT = NNODE = NSURF = NLCS = 0;
  std::memset(SURFREC, 0, sizeof(int) * 30);
  fp = std::fopen(path.c_str(), "rb");
  DbFile r = db_reader(fp);
  r.swap = 1;
  r.version = 55;
  EXPECT_EQ(read_line_section(r), 1);
  EXPECT_EQ(read_node_section(r), 1);
  EXPECT_EQ(read_surf_section(r), 1);
  EXPECT_EQ(read_lcs_section(r), 1);
  std::fclose(fp);
  for (int i = 1; i <= NLINE; ++i) LINEID[i] = 5 + 2 * i;  // carried by the addition
  MAXLID = LINEID[NLINE];
  VELFLAG = 1;
  const Image after = capture();
  EXPECT_TRUE(after.bytes == before.bytes);
}

}  // namespace
