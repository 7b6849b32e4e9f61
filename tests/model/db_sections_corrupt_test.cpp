// Counts, indices and pool places read from a database file are checked
// before they are used: each bad value makes its section fail with the
// section's message, and nothing is stored past a table's capacity.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "kvtest.h"
#include "model/compaction.h"
#include "model/db_sections.h"
#include "model/db_sections_materials.h"
#include "model/db_sections_util.h"
#include "model/db_tables.h"
#include "model/kernel_units.h"
#include "model/set_records.h"
#include "model/store.h"

namespace {

using dbsec::wr_ints;

struct Case {
  const char* name;
  std::function<void(DbFile&)> write;  // the file's content
  std::function<int(DbFile&)> read;
  int result;   // expected result of the reader
  int message;  // expected last message (0: none looked at)
};

void zeros(DbFile& f, int n) {
  std::string z(4u * static_cast<std::size_t>(n), '\0');
  db_write_rec(f, z.data(), z.size());
}

class DbSectionsCorrupt : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    INITSURFCAPS();
    set_unit_numbers();
    clear_db_tables();
    dbsec::LASTMSG = 0;
  }
};

const Case CASES[] = {
    {"node count above capacity", [](DbFile& f) { wr_ints(f, {NODE_SLOTS + 1}); },
     read_node_section, -1, 100333},
    {"part count 1001",
     [](DbFile& f) { wr_ints(f, {0, 1001, 0}); }, read_part_section, -1, 100010},
    {"element count above capacity", [](DbFile& f) { wr_ints(f, {ELEM_SLOTS + 1}); },
     read_elem_section, -1, 102948},
    {"line points above capacity", [](DbFile& f) { wr_ints(f, {LPT_SLOTS + 1, 1}); },
     read_line_section, -1, 101985},
    {"line pointer past the points",
     [](DbFile& f) {
       wr_ints(f, {2, 1});
       wr_ints(f, {3 * 1000 + 1});
       zeros(f, 6);
     },
     read_line_section, -1, 102949},
    {"surface first count not 8", [](DbFile& f) { wr_ints(f, {1, 1, 0}); }, read_surf_section,
     -1, 0},
    {"surface count above capacity", [](DbFile& f) { wr_ints(f, {SURF_SLOTS + 1, 1}); },
     read_surf_section, -1, 100027},
    {"surface pool start past the pool",
     [](DbFile& f) {
       wr_ints(f, {1, 1});
       wr_ints(f, {1, 1, 1, 999, 1, 1, 0, 0, 0, 0});
       wr_ints(f, {5, 0, 0});
       wr_ints(f, {99, 99, 3, 3, 1});
       wr_ints(f, {0, 0, 0});
     },
     read_surf_section, -1, 102949},
    {"surface loops past the loop pool",
     [](DbFile& f) {
       wr_ints(f, {1, 1});
       wr_ints(f, {1, 1, 1, 0, 0, 0, 3, 1, 0, 0});
       wr_ints(f, {0, 0, 0});
       wr_ints(f, {0, 1, 4});
       wr_ints(f, {4});
       zeros(f, 12);
     },
     read_surf_section, -1, 102949},
    {"load-set entry past the nodes",
     [](DbFile& f) {
       wr_ints(f, {0, 0, 1});
       wr_ints(f, {1, 1, 0, 0});
       wr_ints(f, {1});
       wr_ints(f, {NNODE + 5, 0, 0, 0});
     },
     read_bc_section, -1, 102949},
    {"constraint set of more members than nodes can hold",
     [](DbFile& f) {
       wr_ints(f, {0, 1, 0});
       wr_ints(f, {1, NODE_SLOTS + 1, 0});
     },
     read_bc_section, -1, 102949},
    {"too many boundary-condition sets", [](DbFile& f) { wr_ints(f, {21, 0, 0}); },
     read_bc_section, -1, 100014},
    {"node set member past the nodes",
     [](DbFile& f) {
       wr_ints(f, {1});
       wr_ints(f, {1, 2});
       wr_ints(f, {1, NNODE + 1});
     },
     read_set_section, -1, 102949},
    {"node set member count beyond the buffer",
     [](DbFile& f) {
       wr_ints(f, {1});
       wr_ints(f, {1, 2000000000});
     },
     read_set_section, -1, 102949},
    {"31 node sets", [](DbFile& f) { wr_ints(f, {31}); }, read_set_section, -1, 100015},
    {"velocity record of a node that does not exist",
     [](DbFile& f) {
       wr_ints(f, {0, 0, 0, 0});
       wr_ints(f, {1});
       wr_ints(f, {1});
       wr_ints(f, {NNODE + 1, 0, 0, 0, 0, 0, 0});
     },
     read_lcs_section, -1, 102949},
    {"velocity count above the nodes",
     [](DbFile& f) {
       wr_ints(f, {0, 0, 0, 0});
       wr_ints(f, {1});
       wr_ints(f, {NNODE + 1});
     },
     read_lcs_section, -1, 102949},
    {"501 coordinate systems", [](DbFile& f) { wr_ints(f, {501, 0, 0, 0}); }, read_lcs_section,
     -1, 100028},
    {"1001 materials", [](DbFile& f) { wr_ints(f, {1001}); }, read_mat_section, -1, 100020},
    {"1001 properties", [](DbFile& f) { wr_ints(f, {1001, 0}); }, read_prop_section, -1, 100022},
    {"interface place past its pool",
     [](DbFile& f) {
       wr_ints(f, {1});
       zeros(f, 9);
       db_write_rec(f, "CONTACT1", 8);
       zeros(f, 100);
       zeros(f, 100);
       wr_ints(f, {2, 7});
     },
     read_intf_section, -1, 102949},
    {"interface pool longer than its table",
     [](DbFile& f) {
       wr_ints(f, {1});
       zeros(f, 9);
       db_write_rec(f, "CONTACT1", 8);
       zeros(f, 100);
       zeros(f, 100);
       wr_ints(f, {INTFPOOL_SLOTS + 1, 1});
     },
     read_intf_section, -1, 102949},
    {"bead line of 501 pairs",
     [](DbFile& f) {
       wr_ints(f, {1, 0});
       wr_ints(f, {0});
       wr_ints(f, {501});
       wr_ints(f, {0});
     },
     read_bead_section, -1, 0},
    {"bead record of a wrong length",
     [](DbFile& f) {
       wr_ints(f, {1, 0});
       wr_ints(f, {0});
       wr_ints(f, {2});
       wr_ints(f, {0});
       zeros(f, 3);
     },
     read_bead_section, -1, 0},
    {"process record of another length", [](DbFile& f) { zeros(f, 1125); }, read_aux_section,
     -1, 102949},
    {"addition of more parts than the table holds",
     [](DbFile& f) {
       db_write_rec(f, "KESTROVA_ADDITION_004", 21);
       std::string c(4 * 40, '\0');
       int w[] = {0, 1001, 0};
       c.append(reinterpret_cast<const char*>(w), sizeof w);
       const int len = static_cast<int>(c.size());
       db_write_int(f, len);
       db_write_bytes(f, c.data(), c.size());
       db_write_int(f, len);
     },
     read_db_addition, -1, 102949},
};

TEST_P(DbSectionsCorrupt, BadValueFailsTheSection) {
  const Case& c = CASES[GetParam()];
  SCOPED_TRACE(c.name);
  NNODE = 10;
  NELEM = 4;
  const std::string path = kvtest::work_dir() + "/bad.kv";
  FILE* fp = std::fopen(path.c_str(), "w+b");
  ASSERT_NE(fp, nullptr);
  DbFile w = db_writer(fp);
  c.write(w);
  std::fflush(fp);
  std::rewind(fp);
  DbFile r = db_reader(fp);
  r.version = 56;
  EXPECT_EQ(c.read(r), c.result);
  if (c.message != 0) {
    EXPECT_EQ(dbsec::LASTMSG, c.message);
  }
  std::fclose(fp);
  for (int u : {LUNBCN, LUNLOD, LUNNST, LUNEST}) unit_close(u, false);
}

INSTANTIATE_TEST_SUITE_P(Cases, DbSectionsCorrupt,
                         ::testing::Range(0, static_cast<int>(std::size(CASES))));

TEST_F(DbSectionsCorrupt, PartTableRefusedBeforeAnyRowIsStored) {
  NPART = 2;
  PARTID[1] = 7;
  const std::string path = kvtest::work_dir() + "/parts.kv";
  FILE* fp = std::fopen(path.c_str(), "w+b");
  DbFile w = db_writer(fp);
  // A record claiming 1001 parts with all their rows.
  std::string payload(24 * 1001 + 12, '\0');
  const int n = 1001;
  std::memcpy(&payload[4], &n, 4);
  db_write_rec(w, payload.data(), payload.size());
  std::rewind(fp);
  DbFile r = db_reader(fp);
  EXPECT_EQ(read_part_section(r), -1);
  EXPECT_EQ(dbsec::LASTMSG, 100010);
  EXPECT_STREQ(dbsec::LASTMSGARGS, "(1000) ");
  EXPECT_EQ(PARTID[1], 7);
  EXPECT_EQ(NPART, 0);
  std::fclose(fp);
}

TEST_F(DbSectionsCorrupt, WritersStoreZeroForCountsAboveTheirLimits) {
  NMAT = 1001;
  NBEADL = 301;
  const std::string path = kvtest::work_dir() + "/limits.kv";
  FILE* fp = std::fopen(path.c_str(), "w+b");
  DbFile w = db_writer(fp);
  NPART = 0;
  NPROP = 0;
  write_mat_section(w);
  EXPECT_EQ(dbsec::LASTMSG, 100020);
  write_bead_section(w);
  EXPECT_EQ(dbsec::LASTMSG, 100026);
  std::rewind(fp);
  DbFile r = db_reader(fp);
  EXPECT_EQ(read_mat_section(r), 1);
  EXPECT_EQ(NMAT, 0);
  EXPECT_EQ(read_bead_section(r), 1);
  EXPECT_EQ(NBEADL, 0);
  std::fclose(fp);
}

}  // namespace
