// The database file: framing, chunk runs, header, save and load of whole
// files in both byte orders, and the refusal of bad files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <string>

#include "analysis/curves/load_curve_store.h"
#include "app/messages.h"
#include "app/resources.h"
#include "db_format_fixture.h"
#include "graphics/graphics.h"
#include "kvtest.h"
#include "model/db_format.h"
#include "model/undo.h"
#include "model/scratch_files.h"
#include "model/store.h"

namespace {

using dbtest::model_digest;

class DbFormat : public dbtest::DbFileTest {
 protected:
  std::string path(const char* name) { return kvtest::work_dir() + "/" + name; }

  int load(const std::string& file) {
    FILE* fp = std::fopen(file.c_str(), "rb");
    if (!fp) return -99;
    int r = load_db_file(fp);
    std::fclose(fp);
    return r;
  }
};

int word_at(const std::string& s, std::size_t pos) {
  int v;
  std::memcpy(&v, s.data() + pos, 4);
  return v;
}

void put_word(std::string& s, std::size_t pos, int v) { std::memcpy(s.data() + pos, &v, 4); }

// ---------------------------------------------------------------------------

TEST_F(DbFormat, ChunkRunsSplitOnTheirEdges) {
  struct Case {
    int items, per_item, per_chunk;
    std::vector<int> counts;  // count fields of the chunks in order
  } cases[] = {
      {60000, 1, DB_CHUNK_INTS, {240000}},
      {60001, 1, DB_CHUNK_INTS, {240000, 4}},
      {20001, 3, DB_CHUNK_POINTS, {240000, 12}},
      {12000, 10, DB_CHUNK_ELEMS, {240000, 240000}},
      {0, 1, DB_CHUNK_INTS, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> data(static_cast<std::size_t>(c.items * c.per_item) + 1);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<int>(i * 7 + 1);
    std::string file = path("chunks.bin");
    FILE* fp = std::fopen(file.c_str(), "wb");
    DbFile f = db_writer(fp);
    ASSERT_EQ(write_db_chunks(f, data.data(), c.items, c.per_item, c.per_chunk, 0), 1);
    std::fclose(fp);
    std::string bytes = dbtest::read_bytes(file);
    EXPECT_EQ(static_cast<long long>(bytes.size()), db_chunks_size(c.items, c.per_item, c.per_chunk, 0))
        << c.items;
    std::size_t pos = 0;
    for (int count : c.counts) {
      ASSERT_LT(pos + 4, bytes.size());
      EXPECT_EQ(word_at(bytes, pos), count) << c.items;
      EXPECT_EQ(word_at(bytes, pos + 4 + static_cast<std::size_t>(count)), count) << c.items;
      pos += static_cast<std::size_t>(count) + 8;
    }
    EXPECT_EQ(pos, bytes.size()) << "nothing after the last chunk of " << c.items;

    std::vector<int> back(data.size(), 0);
    fp = std::fopen(file.c_str(), "rb");
    DbFile r = db_reader(fp);
    EXPECT_EQ(read_db_chunks(r, back.data(), c.items, c.per_item, c.per_chunk, 0), 1);
    std::fclose(fp);
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + c.items * c.per_item, data.begin()));
  }
}

TEST_F(DbFormat, ChunkReaderStopsAtAShortFileAndSwapsWords) {
  int data[5] = {1, 2, 3, 0x01020304, 5};
  std::string file = path("short.bin");
  FILE* fp = std::fopen(file.c_str(), "wb");
  DbFile f = db_writer(fp);
  write_db_chunks(f, data, 5, 1, 2, 0);
  std::fclose(fp);
  std::string bytes = dbtest::read_bytes(file);

  int back[5] = {};
  fp = std::fopen(file.c_str(), "rb");
  DbFile r = db_reader(fp);
  r.swap = 1;
  ASSERT_EQ(read_db_chunks(r, back, 5, 1, 2, 0), 1);
  std::fclose(fp);
  EXPECT_EQ(back[3], 0x04030201);

  dbtest::write_bytes(file, bytes.substr(0, bytes.size() - 6));
  fp = std::fopen(file.c_str(), "rb");
  DbFile t = db_reader(fp);
  EXPECT_EQ(read_db_chunks(t, back, 5, 1, 2, 0), -1);
  std::fclose(fp);
}

TEST_F(DbFormat, SaveDateIsBlankPadded) {
  struct tm when = {};
  when.tm_year = 126;
  when.tm_mon = 0;
  when.tm_mday = 5;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 3;
  char text[32];
  format_db_date_at(when, text);
  EXPECT_STREQ(text, "Jan  5, 2026 at  9: 5: 3");
  when.tm_year = 111, when.tm_mon = 9, when.tm_mday = 21, when.tm_hour = 14, when.tm_min = 17,
  when.tm_sec = 39;
  format_db_date_at(when, text);
  EXPECT_STREQ(text, "Oct 21, 2011 at 14:17:39");
}

TEST_F(DbFormat, SavedModelLoadsBackTheSame) {
  dbtest::build_model();
  const auto before = model_digest();
  float window[4];
  std::memcpy(window, VIEWWIN, sizeof window);
  std::string file = path("door.kv");
  ASSERT_EQ(save_db_file(file.c_str()), 1);
  EXPECT_TRUE(dbtest::msg_shown(100098));

  std::string bytes = dbtest::read_bytes(file);
  ASSERT_GT(bytes.size(), 100u);
  EXPECT_EQ(bytes.substr(0, 18), std::string("\x0a\0\0\0VERSION 56\x0a\0\0\0", 18));
  EXPECT_EQ(word_at(bytes, 18), 24);

  set_model_workspace_values();
  dbtest::build_model(3.0f);
  ASSERT_NE(model_digest(), before);
  EXPECT_EQ(load(file), 1);
  EXPECT_EQ(model_digest(), before);
  EXPECT_EQ(0, std::memcmp(window, VIEWWIN, sizeof window));
}

TEST_F(DbFormat, SaveKeepsTheLastGoodCopyWhenItFails) {
  dbtest::build_model();
  std::string folder = path("ro");
  mkdir(folder.c_str(), 0755);
  std::string file = folder + "/door.kv";
  dbtest::write_bytes(file, "last good copy");
  chmod(folder.c_str(), 0555);
  if (access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights over every folder";
  EXPECT_EQ(save_db_file(file.c_str()), -1);
  EXPECT_TRUE(dbtest::msg_shown(100097));
  EXPECT_FALSE(dbtest::msg_shown(100098));
  EXPECT_EQ(dbtest::read_bytes(file), "last good copy");
  chmod(folder.c_str(), 0755);
}

TEST_F(DbFormat, FailedWriteIsNeverReportedAsSaved) {
  // A file size limit makes the writes fail part way, like a full disk.
  dbtest::build_model();
  std::string file = path("door.kv");
  dbtest::write_bytes(file, "last good copy");
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 20000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int result = save_db_file(file.c_str());
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(dbtest::msg_shown(100097));
  EXPECT_FALSE(dbtest::msg_shown(100098));
  EXPECT_EQ(dbtest::read_bytes(file), "last good copy");
  // No temporary file is left beside it.
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(kvtest::work_dir())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);
}

// A file of the other byte order: every record of the saved file is
// walked and every number in it reversed, the texts left as they are. The
// walker knows the layouts only as the file format states them: texts in
// the header, the part names, the element codes, the version tag and the
// text of the process record, the tool names, tags; the tool-table record
// whose count is 4 more than its payload; the profile marker records of
// count -1000; the marker blocks of other components without count fields.
std::string swapped_copy(const std::string& in, int nparts) {
  std::string out = in;
  auto swap_word = [&](std::size_t pos) {
    std::swap(out[pos], out[pos + 3]);
    std::swap(out[pos + 1], out[pos + 2]);
  };
  auto swap_words = [&](std::size_t from, std::size_t to) {
    for (std::size_t w = from; w + 4 <= to; w += 4) swap_word(w);
  };
  auto printable = [&](std::size_t pos, std::size_t n) {
    if (n < 8) return false;
    for (std::size_t i = 0; i < n; ++i) {
      unsigned char c = static_cast<unsigned char>(in[pos + i]);
      if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
  };
  std::size_t pos = 0;
  int record = 0;
  while (pos + 4 <= in.size()) {
    const int count = word_at(in, pos);
    const bool framed = count >= 0 && pos + 8 + static_cast<std::size_t>(count) <= in.size() &&
                        word_at(in, pos + 4 + static_cast<std::size_t>(count)) == count;
    std::size_t n = static_cast<std::size_t>(count);
    if (!framed) {
      if (count == -1000) {
        n = 4;  // profile marker record: one word
        swap_words(pos, pos + 12);
      } else if (count == 12416) {
        n = 12412;  // tool table: all words
        swap_words(pos, pos + 4 + n + 4);
      } else if (count == 60000) {
        n = 420000;  // a full chunk of element codes: bytes
        swap_word(pos);
        swap_word(pos + 4 + n);
      } else if (count >= 66 && count <= 68) {
        // Tag word and length; the die-face body's words after its title.
        std::size_t len = static_cast<std::size_t>(word_at(in, pos + 4));
        swap_word(pos);
        swap_word(pos + 4);
        if (count == 68) swap_words(pos + 8 + 18, pos + 8 + len);
        pos += 8 + len;
        continue;
      } else {
        ADD_FAILURE() << "unknown data at " << pos;
        return out;
      }
      pos += n + 8;
      ++record;
      continue;
    }
    swap_word(pos);
    swap_word(pos + 4 + n);
    const std::size_t body = pos + 4;
    if (n == 4502 && in.compare(body, 15, "KV_AUX_VERSION_") == 0) {
      swap_words(body + 18, body + 4458);
      swap_words(body + 4482, body + 4502);
    } else if (n == 1800) {
      swap_words(body + 1000, body + 1800);
    } else if (n == static_cast<std::size_t>(24 * nparts + 12) && word_at(in, body + 4) == nparts &&
               printable(body + 12, 8 * static_cast<std::size_t>(nparts))) {
      swap_words(body, body + 12);
      swap_words(body + 12 + 8 * static_cast<std::size_t>(nparts), body + n);
    } else if (!(record < 2 || n % 4 != 0 || printable(body, n))) {
      swap_words(body, body + n);
    }
    pos += n + 8;
    ++record;
  }
  return out;
}

TEST_F(DbFormat, FileOfTheOtherByteOrderReadsToTheSameModel) {
  dbtest::build_model();
  const auto before = model_digest();
  const auto lines = dbtest::lines_digest(), nodes = dbtest::nodes_digest(),
             parts = dbtest::parts_digest(), elems = dbtest::elems_digest();
  float window[4];
  std::memcpy(window, VIEWWIN, sizeof window);
  std::string file = path("little.kv");
  ASSERT_EQ(save_db_file(file.c_str()), 1);
  std::string big = swapped_copy(dbtest::read_bytes(file), NPART);
  ASSERT_EQ(big[0], 0);
  ASSERT_EQ(big[3], 0x0a);
  std::string other = path("big.kv");
  dbtest::write_bytes(other, big);

  dbtest::fresh_model();
  EXPECT_EQ(load(other), 1);
  EXPECT_EQ(dbtest::lines_digest(), lines);
  EXPECT_EQ(dbtest::nodes_digest(), nodes);
  EXPECT_EQ(dbtest::parts_digest(), parts);
  EXPECT_EQ(dbtest::elems_digest(), elems);
  EXPECT_EQ(0, std::memcmp(window, VIEWWIN, sizeof window));

  // And the host-order file after it: the byte order is not carried over.
  dbtest::fresh_model();
  EXPECT_EQ(load(file), 1);
  EXPECT_EQ(model_digest(), before);
}

TEST_F(DbFormat, EmptyViewWindowIsWidened) {
  dbtest::build_model();
  VIEWWIN[0] = VIEWWIN[1] = 7.0f;
  VIEWWIN[2] = VIEWWIN[3] = -2.0f;
  std::string file = path("flat.kv");
  ASSERT_EQ(save_db_file(file.c_str()), 1);
  VIEWWIN[1] = 0.0f;
  WINPIXW[0] = WINPIXW[1] = 0;  // no window: the aspect is left alone
  ASSERT_EQ(load(file), 1);
  EXPECT_FLOAT_EQ(VIEWWIN[1], 107.0f);
  EXPECT_FLOAT_EQ(VIEWWIN[3], 88.0f);
}

// ---------------------------------------------------------------------------
// Bad files: each refused one leaves the model as it was.

struct BadFile {
  const char* what;
  int expected;      // result of load_db_file
  int message;       // message shown (0 none checked)
  bool unchanged;    // the model in memory stays as it was
};

class DbFormatBadFiles : public DbFormat {
 protected:
  std::string good;
  std::size_t model_end = 0;  // offset just after the element section

  void SetUp() override {
    DbFormat::SetUp();
    dbtest::build_model();
    std::string file = path("good.kv");
    ASSERT_EQ(save_db_file(file.c_str()), 1);
    good = dbtest::read_bytes(file);
    // A different model in memory, to see whether a load changes it.
    dbtest::fresh_model();
    dbtest::build_model(5.0f);
  }
};

TEST_F(DbFormatBadFiles, RefusedOrCutFilesTable) {
  // Offsets in the good file: the header takes 4 records.
  const std::size_t header = (10 + 8) + (24 + 8) + (16 + 8) + (36 + 8);
  // The line section's first record (counts) starts right after the header.
  auto with = [&](auto edit) {
    std::string s = good;
    edit(s);
    return s;
  };
  // The node section follows the line section; find the node count record
  // (count 4, then NNODE = 9) after the header.
  std::size_t node_count_at = 0;
  for (std::size_t p = header; p + 12 <= good.size(); ++p)
    if (word_at(good, p) == 4 && word_at(good, p + 4) == 9 && word_at(good, p + 8) == 4) {
      node_count_at = p;
      break;
    }
  ASSERT_GT(node_count_at, 0u);

  struct Case {
    BadFile expect;
    std::string data;
  } cases[] = {
      {{"not a database", -1, 100004, true}, std::string("hello world, this is text\n")},
      {{"wrong version text", -1, 100004, true}, with([](std::string& s) { s.replace(4, 7, "RELEASE"); })},
      {{"count of the version record", -1, 100004, true}, with([](std::string& s) { put_word(s, 14, 11); })},
      {{"version 25", -1, 100005, true}, with([](std::string& s) { s.replace(12, 2, "25"); })},
      {{"date record too long", -1, 100004, true}, with([](std::string& s) { put_word(s, 18, 4000); })},
      {{"empty file", -1, 100004, true}, std::string()},
      {{"node count above capacity", -1, 0, true},
       with([&](std::string& s) { put_word(s, node_count_at + 4, NODE_SLOTS + 5); })},
      {{"cut inside the node section", -1, 0, true}, good.substr(0, node_count_at + 40)},
      {{"version 26", 1, 0, false}, with([](std::string& s) { s.replace(12, 2, "26"); })},
      {{"version 57", 1, 104521, false}, with([](std::string& s) { s.replace(12, 2, "57"); })},
      {{"cut inside the last block", 0, 0, false}, good.substr(0, good.size() - 3)},
      {{"cut inside the one-step tag", 0, 0, false},
       good.substr(0, good.rfind("KESTROVA_TORMI_V01") + 10)},
      {{"cut inside the springback tag", 0, 0, false},
       good.substr(0, good.rfind("KESTROVA_SCP_V03") + 5)},
  };
  const auto before = model_digest();
  for (const Case& c : cases) {
    dbtest::fresh_model();
    dbtest::build_model(5.0f);
    ASSERT_EQ(model_digest(), before);
    float window[4];
    std::memcpy(window, VIEWWIN, sizeof window);
    while (MSGQUEUE) {
      MsgQueueItem* q = MSGQUEUE;
      MSGQUEUE = q->next;
      delete q;
    }
    std::string file = path("bad.kv");
    dbtest::write_bytes(file, c.data);
    EXPECT_EQ(load(file), c.expect.expected) << c.expect.what;
    if (c.expect.message) {
      EXPECT_TRUE(dbtest::msg_shown(c.expect.message)) << c.expect.what;
    }
    if (c.expect.unchanged) {
      EXPECT_EQ(model_digest(), before) << c.expect.what;
      EXPECT_EQ(0, std::memcmp(window, VIEWWIN, sizeof window)) << c.expect.what;
    } else {
      EXPECT_NE(model_digest(), before) << c.expect.what << ": the model sections were read";
    }
  }
}

// Words laid out by hand, in the host's order.
std::string words(std::initializer_list<int> w) {
  return std::string(reinterpret_cast<const char*>(std::data(w)), 4 * w.size());
}
int real(float v) {
  int w;
  std::memcpy(&w, &v, 4);
  return w;
}

// The die-face block of a model without die-face data, from the block's
// layout: tag 68, length, the title, version 8, section 6000 of the
// initial sets, frame and die-preparation state, empty addendum data, the
// two section-line settings, the eight store sections with nothing to save.
std::string empty_dieface_block() {
  std::string body = "DFE MANUAL PROFILE" + words({8});
  body += words({6000, 120, 5, 0, 0, 0, 0, 0, 0, 52, 1});
  body += words({real(0), real(0), real(0), real(1), real(0), real(0), real(0), real(1), real(0),
                 real(0), real(0), real(1)});
  body += words({28, 2, 1, 0, 0, 0, 0, -1, 0});
  body += words({0, 0, 0, 0, real(0), 0});
  body += words({70, 0, 69, 0, 75, 0, 1000, 0, 2000, 0, 3000, 0, 4000, 0, 5000, 0});
  return words({68, int(body.size())}) + body;
}

TEST_F(DbFormatBadFiles, BlocksOfOtherComponentsEndTheFileInTheirEmptyForm) {
  // The tail of every file while no component has data: the die-face block
  // of the initial state, quick setup 66/0, auto setup 67/0, no draw-bead
  // stream, the one-step tag with its nine default words, the compensation
  // tag with a version-3 payload of defaults. The components' own readers
  // read this form.
  std::string onestep = words({18}) + "KESTROVA_TORMI_V01" + words({18, 36, 0, 0, 200, 0, 0}) +
                        words({real(0.0f), real(0.0f), real(0.001f), real(0.125f), 36});
  std::vector<int> scp(17 + 8000, 0);
  scp[4] = 7, scp[5] = 6, scp[6] = real(0.75f), scp[7] = 1, scp[9] = 1, scp[10] = 1;
  scp[14] = real(1.0f), scp[15] = real(0.1f);
  std::string comp = words({16}) + "KESTROVA_SCP_V03" + words({16, 32068}) +
                     std::string(reinterpret_cast<const char*>(scp.data()), 4 * scp.size()) +
                     words({32068});
  // Last, the load curves: none, no number given out, the d3plot output
  // setting of a new model.
  std::string curves = words({19}) + "KESTROVA_LCURVES_01" + words({19, 12, 0, 0, real(20.0f), 12});
  std::string tail = empty_dieface_block() + words({66, 0, 67, 0}) + onestep + comp + curves;
  ASSERT_GT(good.size(), tail.size());
  EXPECT_EQ(good.substr(good.size() - tail.size()), tail);
  // Between the profile section's end record and the die-face tag there
  // is nothing else.
  std::string before = good.substr(good.size() - tail.size() - 12, 12);
  EXPECT_EQ(word_at(before, 0), -1000);
  EXPECT_EQ(word_at(before, 8), -1000);
}

TEST_F(DbFormatBadFiles, BlocksWithDataOfComponentsNotBuiltYet) {
  const std::string dieface = empty_dieface_block();
  const std::size_t at = good.find(dieface);
  ASSERT_NE(at, std::string::npos);
  const std::size_t onestep = good.rfind(words({18}) + "KESTROVA_TORMI_V01");
  ASSERT_NE(onestep, std::string::npos);
  // A die-face block with an addendum counter set: passed over by its
  // length, the rest of the file read, the user told.
  std::string with_data = dieface;
  put_word(with_data, 8 + 18 + 4 + 8 + 120, 3);
  // A block of another title: passed over silently.
  std::string other = words({68, 26}) + "SOMETHING ELSE    " + words({1, 2});
  // A draw-bead stream (version 4, one bead ...): it has no frame, so the
  // load stops there with the model sections read.
  const std::string bead = words({69, 4, 1, 0, 0, 0, real(0), 0});
  struct Case {
    const char* what;
    std::string data;
    int expected;
    bool told;
  } cases[] = {
      {"die-face data", good.substr(0, at) + with_data + good.substr(at + dieface.size()), 1, true},
      {"die-face block of another title", good.substr(0, at) + other + good.substr(at + dieface.size()),
       1, false},
      {"no die-face block", good.substr(0, at) + good.substr(at + dieface.size()), 1, false},
      {"draw-bead stream", good.substr(0, onestep) + bead + good.substr(onestep), 0, true},
      {"cut inside the die-face block", good.substr(0, at + 20), 0, false},
  };
  for (const Case& c : cases) {
    while (MSGQUEUE) {
      MsgQueueItem* q = MSGQUEUE;
      MSGQUEUE = q->next;
      delete q;
    }
    dbtest::fresh_model();
    std::string file = path("blocks.kv");
    dbtest::write_bytes(file, c.data);
    EXPECT_EQ(load(file), c.expected) << c.what;
    EXPECT_EQ(NNODE, 9) << c.what;
    bool told = false;
    for (const std::string& line : dbtest::shown_lines())
      told = told || line.find("IS NOT AVAILABLE YET") != std::string::npos;
    EXPECT_EQ(told, c.told) << c.what;
  }
}

TEST_F(DbFormatBadFiles, AutoSetupBlockIsAlwaysWrittenSoFilesLoad) {
  // The auto-setup reader needs its block: kind 67 and length 0 stand
  // after the quick-setup marker 66 in every file.
  std::size_t at = good.rfind(words({66, 0, 67, 0, 18}) + "KESTROVA_TORMI_V01");
  EXPECT_NE(at, std::string::npos);
  // A component that cannot read its block fails the later rows only.
  DBBLOCKS[DBB_BEAD].read = [](DbFile&) { return -1; };
  std::string file = path("good.kv");
  EXPECT_EQ(load(file), 0);
  EXPECT_EQ(NNODE, 9);
  reset_db_block_hooks();
}

// The load curves travel with the file, after every other block, and with
// the undo snapshots of the settings; the section is laid out here by hand.
TEST_F(DbFormat, LoadCurvesTravelWithTheFileAndTheSnapshots) {
  dbtest::build_model();
  reset_load_curve_store();
  const float punch[3][2] = {{0, 0}, {0.01f, 40}, {0.02f, 0}};
  const float flc[2][2] = {{-0.2f, 0.4f}, {0.3f, 0.5f}};
  ASSERT_EQ(append_load_curve(7, CURVEKIND_TRAVEL, "PUNCH   ", 3, punch), 1);
  ASSERT_EQ(append_load_curve(12, CURVEKIND_FLC, "FLC12   ", 2, flc), 2);
  CURVEXY[1][CURVEPT_MAX - 1][0] = 0.02f, CURVEXY[1][CURVEPT_MAX - 1][1] = 1;
  D3PCURVE = -7;
  static LoadCurveStore kept;
  kept = LCURVES;
  const std::string file = path("curves.kv");
  ASSERT_EQ(save_db_file(file.c_str()), 1);

  const std::string bytes = dbtest::read_bytes(file);
  const int len = word_at(bytes, bytes.size() - 4);
  ASSERT_EQ(len, 12 + (28 + 3 * 8) + (28 + 2 * 8));
  const std::size_t content = bytes.size() - 4 - std::size_t(len);
  EXPECT_EQ(word_at(bytes, content - 4), len);
  EXPECT_EQ(bytes.substr(content - 4 - 27, 27), words({19}) + "KESTROVA_LCURVES_01" + words({19}));
  const std::string expected = words({2, 12, real(-7)}) + words({7, 3, 10}) + "PUNCH   " +
                               words({real(0), real(0), real(0.01f), real(40), real(0.02f), real(0)}) +
                               words({real(0.02f), real(1)}) + words({12, 2, 13}) + "FLC12   " +
                               words({real(-0.2f), real(0.4f), real(0.3f), real(0.5f), real(0), real(0)});
  EXPECT_EQ(bytes.substr(content, std::size_t(len)), expected);

  // Another model's curve is replaced by the file's.
  reset_load_curve_store();
  append_load_curve(3, 0, "OTHER   ", 2, flc);
  ASSERT_EQ(load(file), 1);
  EXPECT_EQ(0, std::memcmp(&LCURVES, &kept, sizeof kept));
  EXPECT_EQ(D3PCURVE, -7);

  // A file without the section holds no curves; a section cut short ends
  // the load after the model sections.
  const std::string bare = bytes.substr(0, content - 4 - 27);
  struct Case {
    const char* what;
    std::string data;
    int expected;
  } cases[] = {{"no load-curve section", bare, 1},
               {"cut inside the curves", bytes.substr(0, bytes.size() - 20), 0},
               {"count over the store", bare + words({19}) + "KESTROVA_LCURVES_01" + words({19, 12, 301, 0, 0, 12}), 0}};
  for (const Case& c : cases) {
    std::memcpy(&LCURVES, &kept, sizeof kept);
    const std::string cut = path("cut.kv");
    dbtest::write_bytes(cut, c.data);
    EXPECT_EQ(load(cut), c.expected) << c.what;
    EXPECT_EQ(NCURVE, 0) << c.what;
  }

  // Undo: a snapshot of the settings keeps the curves.
  std::memcpy(&LCURVES, &kept, sizeof kept);
  D3PCURVE = -7;
  FILE* snap = std::tmpfile();
  ASSERT_NE(snap, nullptr);
  ASSERT_EQ(write_db_sections(snap, 0xFFFF), 1);
  remove_load_curve(1);
  D3PCURVE = 20;
  ASSERT_EQ(NCURVE, 1);
  ASSERT_EQ(read_db_sections(snap, 0xFFFF), 1);
  std::fclose(snap);
  EXPECT_EQ(0, std::memcmp(&LCURVES, &kept, sizeof kept));
  EXPECT_EQ(D3PCURVE, -7);
  reset_load_curve_store();
}

}  // namespace
