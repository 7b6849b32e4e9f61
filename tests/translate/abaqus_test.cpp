// The ABAQUS reader and writer: real files read and compared with an
// independent census (tests/translate/abaqus_census.py, with meshio where
// it reads the file), hand fixtures for the reading rules, column goldens
// of the writer, the writer's output read back, and an exported model run
// by CalculiX.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/deck_writer.h"
#include "base/questions.h"
#include "edit/vector_sets.h"
#include "kvtest.h"
#include "tests/translate/fe_workspace.h"
#include "model/dbfile.h"
#include "model/kernel_units.h"
#include "model/set_records.h"
#include "model/store.h"
#include "translate/abaqus_read.h"
#include "translate/abaqus_write.h"
#include "translate/fe_tables.h"

namespace {

std::string name_of(const char* field) { return std::string(field, 8); }

void read_text(const std::string& text, int& status) {
  const std::string path = kvtest::work_dir() + "/fixture.inp";
  kvtest::write_file(path, text);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  read_abaqus_stream(f, status);
  std::fclose(f);
}

void read_path(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr) << path;
  int status = 0;
  read_abaqus_stream(f, status);
  std::fclose(f);
  ASSERT_EQ(status, 1);
}

int part_index(const std::string& name) {
  std::string n8 = name;
  n8.resize(8, ' ');
  for (int p = 1; p <= NPART; ++p)
    if (name_of(PARTNAME[p]) == n8) return p;
  return 0;
}

// Element records of part p with type t.
int count_in_part(int p, int type) {
  int n = 0;
  for (int e = 1; e <= NELEM; ++e)
    if (ELPART(ELCODE[e]) == p && ELTYPE(ELCODE[e]) == type) ++n;
  return n;
}

int node_of_id(int id) {
  for (int k = 1; k <= NNODE; ++k)
    if (NODEID[k] / 100 == id) return k;
  return 0;
}

std::vector<int> constraint_codes() {
  std::vector<int> code(static_cast<std::size_t>(NNODE) + 1, 0);
  if (NSPCSET < 1) return code;
  unit_rewind(LUNBCN);
  int st = 0;
  RDINTREC(code.data(), SPCSETCNT[1], LUNBCN, st);
  EXPECT_EQ(st, 1);
  return code;
}

// The forces of load set s (nodal rows).
std::vector<float> load_forces(int s) {
  std::vector<float> rows(3 * (static_cast<std::size_t>(NNODE) + 1), 0.0f);
  unit_rewind(LUNLOD);
  for (int k = 1; k < s; ++k)
    for (int r = 0; LOADSETCNT[k] > 0 && r <= LOADSETCNT[k]; ++r) unit_skip(LUNLOD);
  if (LOADSETCNT[s] > 0) {
    int kind = 0, st = 0;
    RDVECSET(reinterpret_cast<float(*)[3]>(rows.data()), LOADSETCNT[s], kind, LUNLOD, st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(kind, 1);
  }
  // Entries (degree of freedom, curve, value) as force components.
  std::vector<float> f(rows.size(), 0.0f);
  for (std::size_t k = 1; 3 * k < rows.size(); ++k) {
    const int dof = static_cast<int>(rows[3 * k]);
    if (dof >= 1 && dof <= 3) f[3 * k + static_cast<std::size_t>(dof - 1)] = rows[3 * k + 2];
  }
  return f;
}

int nset_size(const std::string& name) {
  std::string n8 = name;
  n8.resize(8, ' ');
  for (int k = 1; k <= abaqus_nset_count(); ++k)
    if (abaqus_nset_name(k) == n8) return abaqus_nset_size(k);
  return -1;
}

// ---------------------------------------------------------------------------
// Real files against the census.

struct Census {
  std::vector<std::pair<int, std::vector<double>>> nodes;
  struct Block {
    std::string type, elset;
    int count;
  };
  std::vector<Block> blocks;
  std::vector<std::pair<std::string, int>> sets;
  int meshio_points = -1;
};

Census run_census(const std::string& path) {
  const std::string script = kvtest::source_dir() + "/tests/translate/abaqus_census.py";
  const std::string out = kvtest::work_dir() + "/census.txt";
  const int rc = kvtest::run_command({"/usr/bin/python3", script, path}, {}, out);
  EXPECT_EQ(rc, 0);
  Census c;
  std::istringstream in(kvtest::read_file(out));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string tag;
    l >> tag;
    if (tag == "N") {
      int id;
      double x, y, z;
      l >> id >> x >> y >> z;
      c.nodes.push_back({id, {x, y, z}});
    } else if (tag == "B") {
      Census::Block b;
      l >> b.type >> b.elset >> b.count;
      c.blocks.push_back(b);
    } else if (tag == "S") {
      std::string n;
      int k;
      l >> n >> k;
      c.sets.push_back({n, k});
    } else if (tag == "M") {
      l >> c.meshio_points;
    }
  }
  return c;
}

bool accepted_type(const std::string& t) {
  for (const char* p : {"S3R", "STRI3", "CPE3", "S4R", "CPE4", "CPS4", "C3D8", "DC3D8", "C3D6", "DC3D6", "C3D4",
                        "DC3D4", "B21", "B23", "B31", "B33", "B34", "T2D2", "T3D2", "PIPE21", "PIPE31", "SPRING",
                        "MASS"})
    if (t.rfind(p, 0) == 0) return true;
  return false;
}

class AbaqusRealFiles : public ::testing::TestWithParam<const char*> {};

// Nodes (IDs and coordinates, a missing z as 0), elements per element set
// of the accepted types, and node sets as the census counts them; blocks
// of other types (S4, S8, S8R, C3D20, C3D20R) are left out by design.
TEST_P(AbaqusRealFiles, MatchCensus) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "no shared data";
  const std::string path = data + "/abaqus/" + GetParam();
  const Census c = run_census(path);
  ASSERT_FALSE(c.nodes.empty());
  read_path(path);
  ASSERT_EQ(NNODE, static_cast<int>(c.nodes.size()));
  if (c.meshio_points >= 0) {
    EXPECT_EQ(NNODE, c.meshio_points);
  }
  for (std::size_t i = 0; i < c.nodes.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    ASSERT_EQ(NODEID[k], c.nodes[i].first * 100 + 1);
    for (int d = 0; d < 3; ++d) EXPECT_EQ(NODXYZ[k][d], static_cast<float>(c.nodes[i].second[static_cast<std::size_t>(d)]));
  }
  std::map<std::string, int> expected;
  for (const auto& b : c.blocks) {
    if (accepted_type(b.type)) expected[b.elset.substr(0, 8)] += b.count;
  }
  int total = 0;
  for (const auto& [set, n] : expected) {
    const int p = part_index(set);
    ASSERT_GT(p, 0) << set;
    int in_part = 0;
    for (int e = 1; e <= NELEM; ++e)
      if (ELPART(ELCODE[e]) == p) ++in_part;
    EXPECT_EQ(in_part, n) << set;
    total += n;
  }
  int not_rbe = 0;
  for (int e = 1; e <= NELEM; ++e)
    if (ELTYPE(ELCODE[e]) != 2) ++not_rbe;
  EXPECT_EQ(not_rbe, total);
  for (const auto& [name, n] : c.sets) EXPECT_EQ(nset_size(name), std::min(n, 100)) << name;
}

INSTANTIATE_TEST_SUITE_P(Files, AbaqusRealFiles,
                         ::testing::Values("AbaqusReader.jl/plate_with_hole.inp", "AbaqusReader.jl/hypermesh_model.inp",
                                           "AbaqusReader.jl/shell_box.inp", "calculix-ccx-test/edgeload.inp",
                                           "calculix-ccx-test/leifer1.inp", "calculix-ccx-test/solidshell1.inp",
                                           "calculix-ccx-test/concretebeam.inp", "calculix-ccx-test/beamfsh1.inp"));

// What the files mean beyond the census: sections, materials, constraint
// and load sets.
TEST(AbaqusRead, PlateWithHoleSectionsMaterialsSets) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "no shared data";
  read_path(data + "/abaqus/AbaqusReader.jl/plate_with_hole.inp");
  EXPECT_EQ(SRCFMT, 3);
  const int plate = part_index("PLATE");
  ASSERT_GT(plate, 0);
  EXPECT_EQ(count_in_part(plate, 4), 8);
  EXPECT_EQ(PARTR3[plate], 4);
  const int outer = find_fe_section("OUTER_EL", true), inner = find_fe_section("INNER_EL", true);
  ASSERT_GT(outer, 0);
  ASSERT_GT(inner, 0);
  EXPECT_EQ(PROPTAB.type[outer], 13);
  EXPECT_FLOAT_EQ(PROPTAB.parm[outer][0], 2.0f);
  EXPECT_FLOAT_EQ(PROPTAB.parm[inner][0], 1.5f);
  const int steel = find_fe_material("STEEL", false), alu = find_fe_material("ALUMINUM", false);
  ASSERT_GT(steel, 0);
  ASSERT_GT(alu, 0);
  EXPECT_EQ(MATTAB.type[steel], 100);
  EXPECT_FLOAT_EQ(MATTAB.parm[steel][0], 210000.0f);
  EXPECT_NEAR(MATTAB.parm[steel][1], 80769.23f, 0.01f);
  EXPECT_FLOAT_EQ(MATTAB.parm[steel][2], 0.3f);
  EXPECT_FLOAT_EQ(MATTAB.parm[steel][3], 7850.0f);
  EXPECT_EQ(MATTAB.parm[alu][3], 0.0f);  // *PLASTIC stands between
  EXPECT_EQ(abaqus_nset_count(), 5);
  // The loads name sets only: one load set without records.
  ASSERT_EQ(NLOADSET, 1);
  EXPECT_EQ(LOADSETCNT[1], 0);
}

TEST(AbaqusRead, EdgeloadConstraintsLoadsAndSprings) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "no shared data";
  read_path(data + "/abaqus/calculix-ccx-test/edgeload.inp");
  EXPECT_EQ(NNODE, 744);
  for (int k = 1; k <= NNODE; ++k) ASSERT_EQ(NODXYZ[k][2], 0.0f);
  // Constraints: "ALL,3" names a set and is skipped; nodes 10001-10008 get 123.
  ASSERT_EQ(NSPCSET, 1);
  const std::vector<int> code = constraint_codes();
  int constrained = 0;
  for (int k = 1; k <= NNODE; ++k)
    if (code[static_cast<std::size_t>(k)] != 0) {
      ++constrained;
      EXPECT_EQ(code[static_cast<std::size_t>(k)], 123);
      EXPECT_GE(NODEID[k] / 100, 10001);
      EXPECT_LE(NODEID[k] / 100, 10008);
    }
  EXPECT_EQ(constrained, 8);
  EXPECT_EQ(nset_size("BOTTOM"), 31);
  EXPECT_EQ(nset_size("MIDBOT"), 15);
  EXPECT_EQ(nset_size("END_BOT"), 16);
  // The loads by set name are skipped, the numeric lines after them kept.
  ASSERT_EQ(NLOADSET, 1);
  EXPECT_EQ(LOADSETCNT[1], 4);
  const std::vector<float> f = load_forces(1);
  const std::pair<int, float> fy[] = {{1, 0.5f}, {31, 0.5f}, {3031, -0.5f}, {3001, -0.5f}};
  for (const auto& [id, v] : fy) EXPECT_FLOAT_EQ(f[3 * static_cast<std::size_t>(node_of_id(id)) + 1], v) << id;
  // The refused S8 block leaks no section to the spring part.
  const int spring = part_index("SPRING");
  ASSERT_GT(spring, 0);
  EXPECT_EQ(PARTPROP[spring], 0);
  EXPECT_EQ(count_in_part(spring, 6), 8);
  EXPECT_EQ(part_index("PLATE"), 0);
}

TEST(AbaqusRead, MaterialAndSectionOrderRules) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "no shared data";
  read_path(data + "/abaqus/calculix-ccx-test/leifer1.inp");
  int el = find_fe_material("EL", false);
  if (el > 0) {
    EXPECT_EQ(MATTAB.parm[el][0], 0.0f);  // *DENSITY before *ELASTIC
    EXPECT_EQ(MATTAB.parm[el][3], 0.0f);
  }
  read_path(data + "/abaqus/calculix-ccx-test/solidshell1.inp");
  const int solid = find_fe_section("Esolid", true), shell = find_fe_section("Eshell", true);
  ASSERT_GT(solid, 0);
  ASSERT_GT(shell, 0);
  EXPECT_EQ(PROPTAB.type[solid], 11);
  EXPECT_FLOAT_EQ(PROPTAB.parm[solid][0], 1.0f);
  EXPECT_EQ(PROPTAB.type[shell], 13);
  EXPECT_EQ(NELEM, 0);
}

// ---------------------------------------------------------------------------
// Hand fixtures.

const char* kNodes =
    "*NODE\n"
    "1,0.,0.,0.\n2,1.,0.,0.\n3,1.,1.,0.\n4,0.,1.,0.\n5,2.,0.,0.\n7,2.,1.,0.\n9,3.,0.,0.\n"
    "10,3.,1.,0.\n11,4.,0.,0.\n12,4.,1.,0.\n13,5.,0.,0.\n14,5.,1.,0.\n20,6.,0.,0.\n21,6.,1.,0.\n40,7.,0.,0.\n";

TEST(AbaqusRead, ElementBlocksAndTheirValues) {
  int st = 0;
  read_text(std::string("*HEADING\ntitle line\n") + kNodes +
                "*ELEMENT, TYPE=S4R5, ELSET=SHEET\n"
                "101,1,2,3,4\n"
                "  102    2    5    7    3\n"  // fixed columns
                "**\n"
                "103,1,2,3,4\n"  // after a comment: ignored
                "*ELEMENT, TYPE=S4, ELSET=PLAIN\n1,1,2,3,4\n"
                "*ELEMENT, ELSET=FIRST, TYPE=S3R\n104,1,2,3\n"
                "*ELEMENT, TYPE=S4R, ELSET=SHEET\n105,5,9,10,7\n"
                "*ELEMENT, TYPE=SPRING2, ELSET=SPR\n200,1,2\n*SPRING,ELSET=SPR\n    1    3\n1500.25\n"
                "*ELEMENT, TYPE=MASS, ELSET=M1\n301,9\n*MASS,ELSET=M1\n0.5\n"
                "*ELEMENT, TYPE=MASS, ELSET=M2\n302,10\n*MASS,ELSET=M2\n2500.\n"
                "*ELEMENT, TYPE=MASS, ELSET=M3\n303,11\n*MASS,ELSET=M3\n2.5E7\n"
                "*ELEMENT, TYPE=C3D8R, ELSET=BRICK\n400,1,2,3,4,5,7,9,10\n"
                "*ELEMENT, TYPE=B31H, ELSET=BEAMS\n500,12,13\n"
                "*ELEMENT, TYPE=PIPE32, ELSET=PIPES\n600,12,13\n"
                "*ELEMENT, TYPE=S4R, ELSET=SHEET\n700,1,2,3,999\n"  // unknown node
                "*BEAM GENERAL SECTION, ELSET=BEAMS\n1.5,2,3,4,12345\n**\n210000.,80000.,1.,2.\n",
            st);
  ASSERT_EQ(st, 1);
  EXPECT_EQ(NNODE, 15);
  const int sheet = part_index("SHEET");
  ASSERT_GT(sheet, 0);
  EXPECT_EQ(count_in_part(sheet, 4), 3);
  EXPECT_EQ(part_index("PLAIN"), 0);
  EXPECT_EQ(part_index("PIPES"), 0);
  EXPECT_EQ(count_in_part(part_index("NULL"), 4), 1);  // ELSET before TYPE
  EXPECT_EQ(ELEMREC[1][0], 1);
  EXPECT_EQ(ELEMREC[2][0], 2);
  EXPECT_EQ(ELEMREC[2][2], node_of_id(2));
  EXPECT_EQ(ELEMREC[2][3], node_of_id(5));
  EXPECT_EQ(MAXEID, 500);
  int spring = 0, beam = 0;
  std::vector<int> masses;
  for (int e = 1; e <= NELEM; ++e) {
    if (ELTYPE(ELCODE[e]) == 6) spring = e;
    if (ELTYPE(ELCODE[e]) == 9) masses.push_back(e);
    if (ELTYPE(ELCODE[e]) == 1) beam = e;
  }
  ASSERT_GT(spring, 0);
  EXPECT_EQ(ELEMREC[spring][4], 1);
  EXPECT_EQ(ELEMREC[spring][9], 3);
  EXPECT_EQ(ELEMREC[spring][5], 0);
  EXPECT_EQ(ELEMREC[spring][6], 0);
  EXPECT_EQ(ELEMREC[spring][7], 1500);
  EXPECT_EQ(ELEMREC[spring][8], 250);
  EXPECT_EQ(ELNNODE(ELCODE[spring]), 2);
  ASSERT_EQ(masses.size(), 3u);
  const int mass_words[3][2] = {{500000, 2}, {2500, 3}, {25000, 4}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ELEMREC[masses[static_cast<std::size_t>(i)]][3], mass_words[i][0]);
    EXPECT_EQ(ELEMREC[masses[static_cast<std::size_t>(i)]][4], mass_words[i][1]);
  }
  ASSERT_GT(beam, 0);
  const int s = ELEMREC[beam][4];
  ASSERT_GT(s, 0);
  const float want[5] = {1.5f, 4.0f, 2.0f, 3.0f, 1.2345f};
  for (int w = 0; w < 5; ++w) EXPECT_FLOAT_EQ(PROPTAB.parm[s][w], want[w]) << w;
  const int m = find_fe_material("BEAMS", false);
  ASSERT_GT(m, 0);
  EXPECT_FLOAT_EQ(MATTAB.parm[m][0], 210000.0f);
  EXPECT_FLOAT_EQ(MATTAB.parm[m][1], 80000.0f);
  EXPECT_NEAR(MATTAB.parm[m][2], 0.3125f, 1e-6);
  EXPECT_EQ(count_in_part(part_index("BRICK"), 5), 1);
  EXPECT_EQ(PARTR3[part_index("BRICK")], 5);
}

TEST(AbaqusRead, NodeIdsOutsideTheMapAndSecondNodeBlock) {
  int st = 0;
  read_text("*NODE\n1,1.,2.\n2000000,5.,5.,5.\n-3,1.,1.,1.\n4,1.,1.,1.\n*NODE\n5,1.,1.,1.\n", st);
  EXPECT_EQ(NNODE, 2);
  EXPECT_EQ(NODXYZ[1][2], 0.0f);
  EXPECT_EQ(MAXNID, 4);
}

TEST(AbaqusRead, ConstraintsLoadsAndNodeSets) {
  int st = 0;
  std::string sets = "*NSET, NSET=BIG\n";
  for (int i = 1; i <= 150; ++i) sets += std::to_string(i) + (i % 10 ? "," : "\n");
  read_text(std::string(kNodes) +
                "*BOUNDARY\n5,1,3\n5,5\n    7    4\n*BOUNDARY\n9, 6, 2\n"
                "*CLOAD\n9,2,10.0\n9,2,20.0\n10,1,250\nNAMED,1,1.\n11,1,3.\n12,5,1.\n"
                "*NSET, NSET=GEN, GENERATE\n1, 10, 4\n"
                "*NSET, NSET=GEN2, GENERATE\n1, 10\n"
                "*NSET, NSET=B\n3,4\n"
                "*NSET, NSET=REF\n40, B\n" +
                sets + "*NSET, NSET=AFTER\n7\n*NSET, NSET=LONGNAME1\n1\n*NSET, NSET=REF2\nLONGNAME2\n"
                       "*NSET, NSET=GENERATED_AT_END\n5, 9, 2\n",
            st);
  const std::vector<int> code = constraint_codes();
  EXPECT_EQ(code[static_cast<std::size_t>(node_of_id(5))], 1235);
  EXPECT_EQ(code[static_cast<std::size_t>(node_of_id(7))], 4);
  EXPECT_EQ(code[static_cast<std::size_t>(node_of_id(9))], 6);
  ASSERT_EQ(NLOADSET, 1);
  EXPECT_EQ(LOADSETCNT[1], 3);  // nodes 9, 10 and 11; the set name line skipped
  const std::vector<float> f = load_forces(1);
  EXPECT_FLOAT_EQ(f[3 * static_cast<std::size_t>(node_of_id(9)) + 1], 20.0f);
  EXPECT_FLOAT_EQ(f[3 * static_cast<std::size_t>(node_of_id(10))], 0.025f);
  EXPECT_FLOAT_EQ(f[3 * static_cast<std::size_t>(node_of_id(11))], 3.0f);
  auto members = [](const char* name) {
    std::string n8 = name;
    n8.resize(8, ' ');
    std::vector<int> m;
    for (int k = 1; k <= abaqus_nset_count(); ++k)
      if (abaqus_nset_name(k) == n8) {
        for (int i = 1; i <= abaqus_nset_size(k); ++i) m.push_back(abaqus_nset_member(k, i));
        break;
      }
    return m;
  };
  EXPECT_EQ(members("GEN"), (std::vector<int>{1, 5, 9}));
  EXPECT_EQ(members("GEN2").size(), 10u);
  EXPECT_EQ(members("REF"), (std::vector<int>{40, 3, 4}));
  EXPECT_EQ(members("BIG").size(), 100u);
  EXPECT_EQ(members("AFTER"), (std::vector<int>{7}));
  EXPECT_EQ(members("REF2"), (std::vector<int>{1}));
  EXPECT_EQ(members("GENERATE"), (std::vector<int>{5, 7, 9}));  // its name holds the word
}

TEST(AbaqusRead, TieEquationsBecomeRigidBodies) {
  int st = 0;
  read_text(std::string(kNodes) +
                "*NSET, NSET=S\n1,2,3,4,5,7,9,10\n"
                "*EQUATION\n2\nS,1,1.0,20,1,-1.0\n2\nS,2,1.0,20,2,-1.0\n2\nS,3,1.0,20,3,-1.0\n"
                "*EQUATION\n2\n10,1,1.0,21,1,-1.0\n2\n10,2,1.0,21,2,-1.0\n2\n11,3,1.0,14,3,-1.0\n"
                "2\n12,4,1.0,14,4,-1.0\n"
                "2\n12,1,1.0,13,1,-0.5\n3\n1,1,1.,2,1,1.,3,1,-2.\n",
            st);
  const int rbe = part_index("RBE2");
  ASSERT_GT(rbe, 0);
  ASSERT_EQ(count_in_part(rbe, 2), 4);
  // The set body: 8 members in records of 6 and 2.
  EXPECT_EQ(ELEMREC[1][0], ELEMREC[2][0]);
  EXPECT_EQ(ELEMREC[1][1], 1);
  EXPECT_EQ(ELEMREC[2][1], 1);
  EXPECT_EQ(ELEMREC[1][9], 123);
  EXPECT_EQ(ELEMREC[2][9], 123);
  EXPECT_EQ(ELNNODE(ELCODE[1]), 7);
  EXPECT_EQ(ELNNODE(ELCODE[2]), 3);
  EXPECT_EQ(ELBYTE4(ELCODE[1]), 0);
  EXPECT_EQ(ELBYTE4(ELCODE[2]), 1);
  EXPECT_EQ(ELEMREC[1][2], node_of_id(20));
  // Two-term bodies: 21 with 10 (12), 14 with 11 (34; node 12 not recorded).
  EXPECT_EQ(ELEMREC[3][2], node_of_id(21));
  EXPECT_EQ(ELEMREC[3][3], node_of_id(10));
  EXPECT_EQ(ELEMREC[3][9], 12);
  EXPECT_EQ(ELEMREC[4][2], node_of_id(14));
  EXPECT_EQ(ELEMREC[4][3], node_of_id(11));
  EXPECT_EQ(ELEMREC[4][9], 34);
}

TEST(AbaqusRead, EmptyEquationBlockStillMakesThePartAndNoBoundaryNoSet) {
  int st = 0;
  read_text(std::string(kNodes) + "*EQUATION\n2\n1,1,1.0,2,1,-0.5\n", st);
  EXPECT_GT(part_index("RBE2"), 0);
  EXPECT_EQ(NELEM, 0);
  EXPECT_EQ(NSPCSET, 0);
  EXPECT_EQ(NLOADSET, 1);
}

TEST(AbaqusRead, ImportKeepsPartsThatLinesStillName) {
  NPART = 1;
  std::memcpy(PARTNAME[1], "LINES   ", 8);
  NLINE = 1;
  int st = 0;
  read_text(std::string(kNodes) + "*ELEMENT, TYPE=S3R, ELSET=TRI\n1,1,2,3\n", st);
  EXPECT_EQ(NPART, 2);
  EXPECT_EQ(name_of(PARTNAME[1]), "LINES   ");
  EXPECT_EQ(ELPART(ELCODE[1]), 2);
}

TEST(AbaqusRead, MissingFileIsRefused) {
  std::snprintf(FILEPATH, sizeof FILEPATH, "%s/none.inp", kvtest::work_dir().c_str());
  int st = 0;
  RDABAQUS(st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(NNODE, 0);
}

// ---------------------------------------------------------------------------
// Writer.

std::vector<std::string> write_lines(bool active_only) {
  const std::string path = kvtest::work_dir() + "/out.inp";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  write_abaqus_stream(f, active_only, "17-Dec-2026", "10:00:00");
  std::fclose(f);
  const std::string text = kvtest::read_file(path);
  std::vector<std::string> lines;
  std::size_t s = 0;
  for (std::size_t e; (e = text.find("\r\n", s)) != std::string::npos; s = e + 2) lines.push_back(text.substr(s, e - s));
  EXPECT_EQ(s, text.size()) << "every line ends with CR LF";
  return lines;
}

int add_node(int id, float x, float y, float z) {
  const int k = ++NNODE;
  NODEID[k] = id * 100 + 1;
  NODXYZ[k][0] = x;
  NODXYZ[k][1] = y;
  NODXYZ[k][2] = z;
  MAXNID = std::max(MAXNID, id);
  return k;
}

int add_part(const char* name) {
  const int p = ++NPART;
  std::string n = name;
  n.resize(8, ' ');
  std::memcpy(PARTNAME[p], n.data(), 8);
  PARTON[p] = 1;
  return p;
}

int add_elem(int id, int type, int part, std::vector<int> words, int nn) {
  const int e = ++NELEM;
  std::fill(ELEMREC[e], ELEMREC[e] + 10, 0);
  ELEMREC[e][0] = id;
  for (std::size_t i = 0; i < words.size(); ++i) ELEMREC[e][1 + i] = words[i];
  SETELCODE(ELCODE[e], type, part, nn, 0, 0, 0);
  MAXEID = std::max(MAXEID, id);
  return e;
}

bool has_line(const std::vector<std::string>& lines, const std::string& l) {
  return std::find(lines.begin(), lines.end(), l) != lines.end();
}

TEST(AbaqusWrite, HeaderNodesAndRestart) {
  add_node(3, 1.0f, 2.0f, 3.0f);
  add_node(1, 10.0f, -2.5f, 0.0f);
  add_node(2, 0.0f, 0.0f, 1e-4f);
  const auto l = write_lines(false);
  ASSERT_GE(l.size(), 14u);
  EXPECT_EQ(l[0], std::string(54, '*'));
  EXPECT_EQ(l[1], "** ABAQUS INPUT FILE WRITTEN BY: QVX/KESTROVA       **");
  EXPECT_EQ(l[2], "**   17-Dec-2026     10:00:00     VERSION 56        **");
  for (int i = 0; i < 9; ++i) EXPECT_EQ(l[static_cast<std::size_t>(i)].size(), 54u) << i;
  EXPECT_EQ(l[9], "*NODE");
  EXPECT_EQ(l[10], "    1,    10.000,    -2.500,     0.000");
  // A coordinate three decimals would lose keeps its digits.
  EXPECT_EQ(l[11], "    2,     0.000,     0.000,0.100000E-03");
  EXPECT_EQ(l[12], "    3,     1.000,     2.000,     3.000");
  EXPECT_EQ(l.back(), "*RESTART,WRITE,FREQUENCY=  1");
  EXPECT_EQ(l.size(), 14u);
  add_node(100000, 10.0f, 0, 0);
  const auto m = write_lines(false);
  EXPECT_EQ(m[10], "       1,0.100000E+02,-.250000E+01,0.000000E+00");
}

TEST(AbaqusWrite, ElementKindsInTheirBlocks) {
  for (int i = 1; i <= 9; ++i) add_node(i, float(i), 0, 0);
  const int p = add_part("BLANK");
  add_elem(1, 4, p, {0, 1, 2, 3, 4}, 4);
  add_elem(2, 4, p, {0, 1, 2, 3}, 3);
  add_elem(3, 4, p, {0, 1, 2, 3, 4, 5}, 5);  // not written
  add_elem(4, 6, p, {0, 1, 2, 0, 0, 2, 600, 0, 0}, 2);  // axial spring
  add_elem(5, 6, p, {0, 3, 0, 1, 0, 0, 1500, 250, 0}, 1);  // grounded
  add_elem(6, 6, p, {0, 3, 4, 1, 0, 0, 7, 0, 2}, 2);  // two-node
  add_elem(7, 9, p, {0, 5, 500000, 2}, 1);
  add_elem(8, 9, p, {0, 6, 2500, 3}, 1);
  add_elem(9, 8, p, {0, 1, 2, 123}, 2);
  add_elem(10, 2, p, {0, 9, 1, 2, 3, 4, 5, 0, 12}, 6);
  add_elem(1234567, 6, p, {0, 1, 2, 0, 0, 0, 1, 0, 0}, 2);
  add_elem(12, 8, p, {0, 1, 2, 0}, 2);  // code 0: no equation
  const auto l = write_lines(false);
  const std::vector<std::string> want = {
      "*ELEMENT,TYPE=S4R,ELSET=BLANK   ",
      "    1,    1,    2,    3,    4",
      "*ELEMENT,TYPE=MASS,ELSET=MA000007",
      "    7,    5",
      "*MASS,ELSET=MA000007",
      "     0.500",
      "*ELEMENT,TYPE=MASS,ELSET=MA000008",
      "    8,    6",
      "*MASS,ELSET=MA000008",
      "  2500.000",
      "*EQUATION",
      "2",
      "       1,1,-1.0,       2,1,1.0",
      "2",
      "       1,2,-1.0,       2,2,1.0",
      "2",
      "       1,3,-1.0,       2,3,1.0",
      "*NSET,NSET=RBED0001",
      "    1,    2,    3,    4,    5,",
      "*EQUATION",
      "2",
      "RBED0001,1,-1.0,       9,1,1.0",
      "2",
      "RBED0001,2,-1.0,       9,2,1.0",
      "*ELEMENT,TYPE=S3R,ELSET=BLANK   ",
      "    2,    1,    2,    3",
      "*ELEMENT,TYPE=SPRINGA,ELSET=SP000004",
      "       4,       1,       2",
  };
  // The element lines switch to the long form: element 1234567 is above 99999.
  std::vector<std::string> body(l.begin() + 19, l.end());
  ASSERT_GE(body.size(), want.size());
  std::vector<std::string> got(body.begin(), body.begin() + static_cast<long>(want.size()));
  std::vector<std::string> want_long = want;
  want_long[1] = "       1,       1,       2,       3,       4";
  want_long[3] = "       7,       5";
  want_long[7] = "       8,       6";
  want_long[18] = "    1,    2,    3,    4,    5,";
  want_long[25] = "       2,       1,       2,       3";
  EXPECT_EQ(got, want_long);
  EXPECT_TRUE(has_line(l, "0.2001E+07"));
  EXPECT_TRUE(has_line(l, "*ELEMENT,TYPE=SPRING1,ELSET=SP000005"));
  EXPECT_TRUE(has_line(l, "       5,       3,"));
  EXPECT_TRUE(has_line(l, "    1"));
  EXPECT_TRUE(has_line(l, "0.1500E+04"));
  EXPECT_TRUE(has_line(l, "    1    2"));
  EXPECT_TRUE(has_line(l, "*ELEMENT,TYPE=SPRING2,ELSET=SP000006"));
  EXPECT_TRUE(has_line(l, "*ELEMENT,TYPE=SPRINGA,ELSET=SP1234567"));  // unique, not SP******
  for (const auto& s : l) EXPECT_EQ(s.find("*ELEMENT,TYPE=S4R,ELSET=BLANK   \r"), std::string::npos);
}

TEST(AbaqusWrite, ActivePartsOnlyAndCoordinateSystems) {
  for (int i = 1; i <= 6; ++i) add_node(i, float(i), 0, 0);
  NODEID[6] = 6 * 100 + 10;  // unused by shown parts
  const int shown = add_part("SHOWN"), hidden = add_part("HIDDEN");
  PARTON[hidden] = 0;
  add_elem(1, 4, shown, {0, 1, 2, 3}, 3);
  add_elem(2, 4, hidden, {0, 3, 4, 5}, 3);
  add_elem(3, 10, shown, {0, 4, 0, 1000, 0, 0, 0, 1000, 0}, 1);
  const auto a = write_lines(true);
  EXPECT_FALSE(has_line(a, "*ELEMENT,TYPE=S3R,ELSET=HIDDEN  "));
  EXPECT_FALSE(has_line(a, "    6,     6.000,     0.000,     0.000"));
  EXPECT_TRUE(has_line(a, "    5,     5.000,     0.000,     0.000"));
  EXPECT_TRUE(has_line(a, "*SYSTEM"));
  EXPECT_TRUE(has_line(a, "     4.000     0.000     0.000     4.000     1.000     0.000"));
  EXPECT_TRUE(has_line(a, "     4.000     0.000     1.000"));
  EXPECT_TRUE(has_line(a, "    4,     0.000,     0.000,     0.000"));
  const auto b = write_lines(false);
  EXPECT_TRUE(has_line(b, "*ELEMENT,TYPE=S3R,ELSET=HIDDEN  "));
  EXPECT_TRUE(has_line(b, "    6,     6.000,     0.000,     0.000"));
}

// A plate of quads and a brick, written, read back and run by CalculiX.
void plate_and_brick() {
  const int n = 4;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) add_node(j * (n + 1) + i + 1, float(i) * 2.5f, float(j) * 2.5f, 0.0f);
  const int plate = add_part("PLATE");
  int id = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = j * (n + 1) + i + 1;
      add_elem(++id, 4, plate, {0, a, a + 1, a + n + 2, a + n + 1}, 4);
    }
  const int base = NNODE;
  const float cube[8][3] = {{20, 0, 0}, {21, 0, 0}, {21, 1, 0}, {20, 1, 0}, {20, 0, 1}, {21, 0, 1}, {21, 1, 1}, {20, 1, 1}};
  for (int i = 0; i < 8; ++i) add_node(base + i + 1, cube[i][0], cube[i][1], cube[i][2]);
  const int brick = add_part("BRICK");
  std::vector<int> w = {0};
  for (int i = 0; i < 8; ++i) w.push_back(base + i + 1);
  add_elem(++id, 5, brick, w, 8);
}

TEST(AbaqusWrite, ReadBackKeepsNodesAndParts) {
  plate_and_brick();
  const int nodes = NNODE;
  std::vector<std::vector<float>> xyz;
  for (int k = 1; k <= NNODE; ++k) xyz.push_back({NODXYZ[k][0], NODXYZ[k][1], NODXYZ[k][2]});
  write_lines(false);
  read_path(kvtest::work_dir() + "/out.inp");
  ASSERT_EQ(NNODE, nodes);
  for (int k = 1; k <= NNODE; ++k)
    for (int d = 0; d < 3; ++d) EXPECT_EQ(NODXYZ[k][d], xyz[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(d)]);
  EXPECT_EQ(count_in_part(part_index("PLATE"), 4), 16);
  EXPECT_EQ(count_in_part(part_index("BRICK"), 5), 1);
}

TEST(AbaqusWrite, CalculixRunsTheExportedModel) {
  if (!kvtest::file_exists("/usr/bin/ccx")) GTEST_SKIP() << "calculix-ccx is not installed";
  plate_and_brick();
  write_lines(false);
  std::string deck = kvtest::read_file(kvtest::work_dir() + "/out.inp");
  // The model file carries no material, section or step: add them.
  deck +=
      "*MATERIAL,NAME=STEEL\r\n*ELASTIC\r\n210000.,0.3\r\n"
      "*SHELL SECTION,ELSET=PLATE,MATERIAL=STEEL\r\n1.0\r\n"
      "*SOLID SECTION,ELSET=BRICK,MATERIAL=STEEL\r\n"
      "*BOUNDARY\r\n1,1,6\r\n2,1,6\r\n3,1,6\r\n4,1,6\r\n5,1,6\r\n26,1,3\r\n27,1,3\r\n28,1,3\r\n29,1,3\r\n"
      "*STEP\r\n*STATIC\r\n*CLOAD\r\n25,3,1.0\r\n31,3,1.0\r\n*NODE PRINT\r\nU\r\n*END STEP\r\n";
  kvtest::write_file(kvtest::work_dir() + "/job.inp", deck);
  const std::string log = kvtest::work_dir() + "/ccx.log";
  const int rc = kvtest::run_command({"/bin/sh", "-c", "cd '" + kvtest::work_dir() + "' && OMP_NUM_THREADS=1 ccx job"}, {}, log);
  const std::string out = kvtest::read_file(log);
  EXPECT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("Job finished"), std::string::npos) << out;
  EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
}

TEST(AbaqusWrite, EntryRefusesEmptyModelAndKeepsAnExistingFileOnNo) {
  const std::string path = kvtest::work_dir() + "/kept.inp";
  std::snprintf(FILEPATH, sizeof FILEPATH, "%s", path.c_str());
  WRABAQUS();
  EXPECT_FALSE(kvtest::file_exists(path));
  add_node(1, 0, 0, 0);
  kvtest::write_file(path, "old");
  static std::vector<int> answers;
  answers = {2};
  QUESTIONSVC.ask_yes_no_msg_f = [](const int&, int& a, char*, const int&) {
    a = answers.empty() ? 1 : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
  };
  WRABAQUS();
  EXPECT_EQ(kvtest::read_file(path), "old");
  answers = {1, 2};
  WRABAQUS();
  EXPECT_NE(kvtest::read_file(path).find("*RESTART"), std::string::npos);
  reset_question_service();
}

}  // namespace

TEST(SetRecords, PackRealsAndCombineDof) {
  const float v[5] = {1e-7f, 0.5f, 250.0f, 2500.0f, 2.5e7f};
  int packed[5], code = 0;
  PACKREALS(5, v, packed, code);
  EXPECT_EQ(code, 12034);
  const int want[5] = {100000, 500000, 250000, 2500, 25000};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(packed[i], want[i]);
    EXPECT_FLOAT_EQ(UNPACKREAL(packed[i], (code / int(std::pow(10, 4 - i))) % 10), v[i]);
  }
  EXPECT_EQ(COMBINEDOF(123, 5), 1235);
  EXPECT_EQ(COMBINEDOF(35, 123), 1235);
  EXPECT_EQ(COMBINEDOF(2000456, 1), 2001456);
  EXPECT_EQ(COMBINEDOF(0, 0), 0);
}

namespace {

TEST(AbaqusWrite, NodalThicknessWhenResultsExist) {
  for (int i = 1; i <= 7; ++i) add_node(i, float(i), 0, 0);
  const int p = add_part("SHEET");
  add_elem(1, 4, p, {0, 1, 2, 7, 0, 0, 0, 100000000, 0}, 3);
  add_elem(2, 4, p, {0, 3, 4, 7, 0, 0, 0, 80000000, 0}, 3);
  EXPECT_FALSE(has_line(write_lines(false), "*NODAL THICKNESS")) << "no results: no block";
  NSSNREC = 5;
  const auto l = write_lines(false);
  EXPECT_TRUE(has_line(l, "*NODAL THICKNESS"));
  EXPECT_TRUE(has_line(l, "    7,  0.900000"));
  EXPECT_TRUE(has_line(l, "    1,  1.000000"));
  EXPECT_TRUE(has_line(l, "*INITIAL CONDITIONS, TYPE=HARDENING"));
  add_node(100001, 9, 0, 0);
  EXPECT_TRUE(has_line(write_lines(false), "       7,0.900000E+00"));
}

}  // namespace
