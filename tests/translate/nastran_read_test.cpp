// The NASTRAN reader on real decks, judged by Gmsh, and on small decks laid
// out by hand in fixed columns.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "geometry/lcs_table.h"
#include "geometry/offset_override.h"
#include "model/parts.h"
#include "tests/translate/nastran_fixture.h"
#include "translate/nastran_read.h"

using namespace nastest;

namespace {

int read_file(const std::string& path, int status_in = 0) {
  set_path(path);
  int st = status_in;
  NASREAD(0, st);
  return st;
}

// A small-field line: the name in columns 1-8, then 8-column fields.
std::string row(std::initializer_list<std::string> f) {
  std::string s;
  int k = 0;
  for (const auto& x : f) {
    std::string v = x;
    if (k > 0 && v.size() < 8) v = std::string(8 - v.size(), ' ') + v;
    if (k == 0) v.resize(8, ' ');
    s += v;
    ++k;
  }
  return s + "\n";
}
// A large-field line: the name in columns 1-8, then 16-column fields.
std::string row16(const std::string& name, std::initializer_list<std::string> f) {
  std::string s = name;
  s.resize(8, ' ');
  for (const auto& x : f) s += std::string(16 - x.size(), ' ') + x;
  return s + "\n";
}

std::string write_deck(const std::string& name, const std::string& text) {
  const std::string p = kvtest::work_dir() + "/" + name;
  std::ofstream(p) << text;
  return p;
}

// Codes of constraint set s read back from the boundary-condition unit.
std::vector<int> spc_codes(int s) {
  std::vector<int> codes(std::size_t(NNODE) + 1);
  unit_rewind(LUNBCN);
  int st = 0;
  for (int k = 1; k <= s; ++k) RDINTREC(codes.data(), SPCSETCNT[k], LUNBCN, st);
  EXPECT_EQ(st, 1);
  return codes;
}

// The vector set of load set s read back from the load unit.
int load_set_rows(int s, int& kind) {
  unit_rewind(LUNLOD);
  int st = 0;
  for (int k = 1; k <= s; ++k) RDVECSET(LWORK, LOADSETCNT[k], kind, LUNLOD, st);
  EXPECT_EQ(st, 1);
  return LOADSETCNT[s];
}

struct RealDeck {
  const char* file;
  int nodes;
  int gmsh_nodes;  // Gmsh leaves out nodes that no element it reads uses
  std::vector<std::pair<int, int>> shells;  // (PID, shells)
  bool bend;  // nodes given in CORD2R* 1 (turned in 32-bit reals: 1e-4)
};

// Gmsh keeps the nodes of bend in the local system (it ignores CP): put
// them into global coordinates with the card's three points.
std::array<double, 3> bend_global(const std::array<double, 3>& p) {
  const double a[3] = {1.13687e-13, 1200., 0.}, b[3] = {291.048, 2364.17, -2.93915e-13},
               c[3] = {1164.17, 908.952, -4.7991e-18};
  double z[3], ac[3], y[3], x[3];
  for (int i = 0; i < 3; ++i) z[i] = b[i] - a[i], ac[i] = c[i] - a[i];
  auto norm = [](double* v) {
    const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int i = 0; i < 3; ++i) v[i] /= l;
  };
  auto cross = [](const double* u, const double* v, double* o) {
    o[0] = u[1] * v[2] - u[2] * v[1], o[1] = u[2] * v[0] - u[0] * v[2], o[2] = u[0] * v[1] - u[1] * v[0];
  };
  norm(z);
  cross(z, ac, y);
  norm(y);
  cross(y, z, x);
  std::array<double, 3> g{};
  for (int i = 0; i < 3; ++i) g[std::size_t(i)] = a[i] + p[0] * x[i] + p[1] * y[i] + p[2] * z[i];
  return g;
}

}  // namespace

TEST(NastranRead, RealDecksMatchGmsh) {
  const RealDeck decks[] = {
      {"plate_plate.bdf", 36, 36, {{1, 25}}, false},
      {"plate_py_plate_py.dat", 231, 231, {{1, 200}}, false},
      {"wingbox_wingbox_stitched_together-000.bdf", 2675, 2673, {{2, 1632}, {3, 320}, {4, 512}}, false},
      {"bend_bend_A1_105.bdf", 3655, 3655, {{1, 2880}, {2, 660}}, true},
      {"patran_fmt_0012_20.bdf", 2112, 2112, {{2, 2112}}, false},
  };
  if (data_file("x").empty()) GTEST_SKIP() << "no shared data";
  for (const RealDeck& d : decks) {
    SCOPED_TRACE(d.file);
    reset_model();
    ASSERT_EQ(read_file(data_file(d.file)), 1);
    EXPECT_EQ(NNODE, d.nodes);
    const GmshMesh g = gmsh_read(data_file(d.file));
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(int(g.nodes.size()), d.gmsh_nodes);
    double worst = 0;
    for (const auto& [tag, xyz] : g.nodes) {
      const int i = node_of_id(tag);
      ASSERT_GT(i, 0) << tag;
      const auto p = d.bend ? bend_global(xyz) : xyz;
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::fabs(p[std::size_t(c)] - NODXYZ[i][c]) /
                                    std::max(1.0, std::fabs(p[std::size_t(c)])));
    }
    EXPECT_LT(worst, d.bend ? 1e-4 : 1e-5);
    const auto per_part = shells_per_part();
    int total = 0;
    for (const auto& [pid, n] : d.shells) {
      const int p = part_with_id(pid);
      ASSERT_GT(p, 0) << pid;
      EXPECT_EQ(per_part.count(p) ? per_part.at(p) : 0, n) << pid;
      EXPECT_EQ(g.count(pid, 2) + g.count(pid, 3), n) << pid;
      total += n;
    }
    int live = 0;
    for (const auto& [p, n] : per_part) live += n;
    EXPECT_EQ(live, total);
  }
}

TEST(NastranRead, PlateSetsAndFemapSystems) {
  if (data_file("x").empty()) GTEST_SKIP() << "no shared data";
  reset_model();
  ASSERT_EQ(read_file(data_file("plate_plate.bdf")), 1);
  EXPECT_EQ(part_name(part_with_id(1)), "P1");
  ASSERT_EQ(NSPCSET, 1);
  EXPECT_EQ(SPCSETID[1], 1);
  const auto codes = spc_codes(1);
  int fixed = 0;
  for (int i = 1; i <= NNODE; ++i)
    if (codes[std::size_t(i)] != 0) {
      ++fixed;
      EXPECT_EQ(codes[std::size_t(i)], 123456);
    }
  EXPECT_EQ(fixed, 6);
  ASSERT_EQ(NLOADSET, 1);
  EXPECT_EQ(LOADSETID[1], 1);
  int kind = 0;
  ASSERT_EQ(load_set_rows(1, kind), 6);
  EXPECT_EQ(kind, 1);
  int loaded = 0;
  for (int i = 1; i <= NNODE; ++i)
    if (LWORK[i][0] != 0) {
      ++loaded;
      EXPECT_EQ(LWORK[i][0], 1.0f);  // x direction
      EXPECT_EQ(LWORK[i][2], 100.0f);
    }
  EXPECT_EQ(loaded, 6);

  // Femap's CORD2C / CORD2S with "+FEMAPC" continuations: two new systems
  // with IDs raised by the model's largest.
  reset_model();
  LCSMAXID = 7;
  ASSERT_EQ(read_file(data_file("plate_py_plate_py.dat")), 1);
  EXPECT_EQ(NLCS, 2);
  EXPECT_GT(LCSID[1], 7);
  EXPECT_GT(LCSID[2], 7);
  EXPECT_EQ(LCSKIND[1] + LCSKIND[2], 3);  // one cylindrical, one spherical
}

TEST(NastranRead, WingboxRigidPartAndPressures) {
  if (data_file("x").empty()) GTEST_SKIP() << "no shared data";
  reset_model();
  ASSERT_EQ(read_file(data_file("wingbox_wingbox_stitched_together-000.bdf")), 1);
  int rbe = 0;
  for (int p = 1; p <= NPART; ++p)
    if (part_name(p) == "RBE") rbe = p;
  ASSERT_GT(rbe, 0);
  // The RBE2 whose dependents run over lines marked "+" only keeps all 14.
  int deps = 0, chains = 0;
  for (int e = 1; e <= NELEM; ++e)
    if (ELEMREC[e][0] > 0 && ELTYPE(ELCODE[e]) == ELT_NODALRB) {
      EXPECT_EQ(ELPART(ELCODE[e]), rbe);
      deps += ELNNODE(ELCODE[e]) - 1;
      chains += ELBYTE4(ELCODE[e]) == 0;
    }
  EXPECT_EQ(chains, 1);
  EXPECT_EQ(deps, 14);
  ASSERT_EQ(NASLOADCOUNT, 1);
  EXPECT_EQ(NASLOADS[0].elements, 1632);
  int kind = 0;
  EXPECT_EQ(load_set_rows(1, kind), 1632);
  EXPECT_EQ(kind, 2);
}

TEST(NastranRead, BendLargeFieldSystemSpcAndSummedForces) {
  if (data_file("x").empty()) GTEST_SKIP() << "no shared data";
  reset_model();
  ASSERT_EQ(read_file(data_file("bend_bend_A1_105.bdf")), 1);
  EXPECT_EQ(count_msg(103325), 0);  // "CORD2R*  1" finds system 1
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (int i = 1; i <= NNODE; ++i)
    for (int c = 0; c < 3; ++c) lo[c] = std::min(lo[c], NODXYZ[i][c]), hi[c] = std::max(hi[c], NODXYZ[i][c]);
  const float want_lo[3] = {0, 1000, -50}, want_hi[3] = {800, 1800, 0};
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(lo[c], want_lo[c], 0.05) << c;
    EXPECT_NEAR(hi[c], want_hi[c], 0.05) << c;
  }
  // SPC1 continuation lines with a blank first field: 65 nodes, plus the
  // THRU range 16237..16249.
  ASSERT_EQ(NSPCSET, 1);
  const auto codes = spc_codes(1);
  int fixed = 0;
  for (int i = 1; i <= NNODE; ++i) fixed += codes[std::size_t(i)] != 0;
  const int first = node_of_id(16237), last = node_of_id(16249);
  ASSERT_GT(first, 0);
  EXPECT_GT(last, first);
  EXPECT_EQ(fixed, 65);
  // 104 FORCE cards on 53 nodes add up.
  ASSERT_EQ(NASLOADCOUNT, 1);
  EXPECT_EQ(NASLOADS[0].nodes, 53);
  EXPECT_NEAR(NASLOADS[0].force[2], 6981.5, 0.5);
}

TEST(NastranRead, PatranBarsLeaveWithTheirPartAndSmallCoordinatesStay) {
  if (data_file("x").empty()) GTEST_SKIP() << "no shared data";
  reset_model();
  ASSERT_EQ(read_file(data_file("patran_fmt_0012_20.bdf")), 1);
  EXPECT_EQ(NPART, 1);
  EXPECT_EQ(PARTID[1], 2);
  for (int e = 1; e <= NELEM; ++e)
    if (ELEMREC[e][0] > 0) {
      EXPECT_EQ(ELTYPE(ELCODE[e]), ELT_SHELL);
    }
  int tiny = 0;
  for (int i = 1; i <= NNODE; ++i) tiny += std::fabs(NODXYZ[i][2] - 1e-4f) < 1e-9f;
  EXPECT_GT(tiny, 0);
}

TEST(NastranRead, HandDeckFieldsAndContinuations) {
  reset_model();
  // Columns:  1-8    9-16    17-24   25-32   33-40   41-48   49-56   57-64   65-72   73-80
  // Cards laid out field by field: small field 8 columns, large 16.
  const std::string deck =
      std::string("$ a comment\n") + "GRID,99,,1.,2.,3.\n" +  // free field: ignored
      row({"GRID", "10", "", "0.", "0.", "0.", "", "", "7"}) +
      row16("GRID*", {"11", "", "1.-4", "2.+1"}) + row16("*", {"3."}) +
      row16("GRID   *", {"12", "", "5.", "6."}) + row16("*", {"7."}) +
      row({"GRID", "99999999", "", "1.", "1.", "1."}) +
      row({"GRID", "13", "", "1.", "0.", "1."}) + row({"GRID", "14", "", "2.", "0.", "1."}) +
      row({"GRID", "15", "", "2.", "1.", "1."}) + row({"GRID", "16", "", "1.", "1.", "1."}) +
      row({"PSHELL", "5", "1", "1."}) + row({"CQUAD4", "99999999", "5", "10", "11", "12", "13"}) +
      row({"CTRIA6", "102", "5", "10", "11", "12", "13", "14", "15"}) +
      row({"SPC1", "3", "123", "10", "THRU", "12"}) + row({"SPC", "3", "10", "4"}) +
      row({"FORCE", "7", "13", "0", "2.0", "1.", "0.", "0."}) +
      row({"FORCE", "7", "13", "0", "3.0", "1.", "0.", "0."}) +
      row({"MOMENT", "7", "14", "0", "1.0", "0.", "0.", "1."}) +
      row({"RBE3", "201", "", "10", "123", "1.0", "123", "11", "12"}) +
      row({"+", "2.5", "123", "13", "14"}) + row({"CONM2", "301", "15", "0", "2.5"}) + "ENDDATA\n";
  ASSERT_EQ(read_file(write_deck("hand.bdf", deck)), 1);
  ASSERT_EQ(NNODE, 7);
  EXPECT_EQ(NODEAUX[node_of_id(10)], 7);
  const int n11 = node_of_id(11), n12 = node_of_id(12);
  EXPECT_FLOAT_EQ(NODXYZ[n11][0], 1e-4f);  // sign-only exponents
  EXPECT_FLOAT_EQ(NODXYZ[n11][1], 20.0f);
  EXPECT_FLOAT_EQ(NODXYZ[n11][2], 3.0f);
  EXPECT_FLOAT_EQ(NODXYZ[n12][2], 7.0f);  // star in column 8 reads the same
  EXPECT_EQ(count_msg(103384), 1);        // a node ID the model cannot hold
  EXPECT_EQ(MAXNID, 16);
  // Elements: the quad, the six-node triangle with corners and mid-sides
  // alternating, the RBE3 (a first record and one per group), the mass.
  int quad = 0, tri6 = 0, rbe3 = 0, mass = 0;
  for (int e = 1; e <= NELEM; ++e) {
    const int t = ELTYPE(ELCODE[e]);
    if (t == ELT_SHELL) quad = e;  // its ID of 99,999,999 costs no file record
    if (t == ELT_QSHELL) tri6 = e;
    if (t == ELT_RBE3) ++rbe3;
    if (t == ELT_MASS) mass = e;
  }
  ASSERT_GT(tri6, 0);
  EXPECT_EQ(ELEMREC[quad][0], 99999999);
  const int want6[6] = {10, 13, 11, 14, 12, 15};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(IDIV100(NODEID[ELEMREC[tri6][2 + i]]), want6[i]);
  EXPECT_EQ(ELNNODE(ELCODE[quad]), 4);
  EXPECT_EQ(rbe3, 3);
  int first = 0;
  for (int e = 1; e <= NELEM; ++e)
    if (ELTYPE(ELCODE[e]) == ELT_RBE3 && ELBYTE4(ELCODE[e]) == 0) first = e;
  EXPECT_EQ(ELEMREC[first][1], 2);
  EXPECT_EQ(ELEMREC[first][3], 1000);
  EXPECT_EQ(ELEMREC[first][4], 2500);
  ASSERT_GT(mass, 0);
  EXPECT_EQ(ELEMREC[mass][1], 0);
  EXPECT_EQ(ELEMREC[mass][3], 2500);  // 2.5 packed as 2500 with scale digit 0
  EXPECT_EQ(ELEMREC[mass][4], 0);
  // Constraints: THRU covers 10..12; node 10 also gets 4 from the SPC card.
  const auto codes = spc_codes(1);
  EXPECT_EQ(codes[std::size_t(node_of_id(10))], 1234);
  EXPECT_EQ(codes[std::size_t(node_of_id(11))], 123);
  EXPECT_EQ(codes[std::size_t(node_of_id(12))], 123);
  EXPECT_EQ(codes[std::size_t(node_of_id(13))], 0);
  // Two FORCE cards of one set on one node add up.
  ASSERT_EQ(NASLOADCOUNT, 1);
  EXPECT_DOUBLE_EQ(NASLOADS[0].force[0], 5.0);
  EXPECT_DOUBLE_EQ(NASLOADS[0].moment[2], 1.0);
}

TEST(NastranRead, SecondImportAndOffsetting) {
  const std::string deck =
      "GRID           1              0.      0.      0.\n"
      "GRID           2              1.      0.      0.\n"
      "GRID           3              1.      1.      0.\n"
      "PSHELL         1       1      1.\n"
      "CTRIA3        10       1       1       2       3\n";
  const std::string path = write_deck("tri.bdf", deck);
  reset_model();
  ASSERT_EQ(read_file(path), 1);
  EXPECT_TRUE(g_asked.empty());  // an empty model asks nothing
  // Second import, answered "no": every GRID is a duplicate, the element
  // gets a new ID.
  g_yes_no = 2;
  ASSERT_EQ(read_file(path), 1);
  EXPECT_EQ(g_asked, (std::vector<int>{104146}));
  EXPECT_EQ(NNODE, 3);
  EXPECT_EQ(count_msg(103289), 1);
  EXPECT_EQ(NELEM, 2);
  EXPECT_EQ(ELEMREC[2][0], 11);
  // Offsetting by the override: IDs follow the model's.
  OFFSETQANSWER = 1;
  ASSERT_EQ(read_file(path), 1);
  OFFSETQANSWER = 0;
  EXPECT_EQ(NNODE, 6);
  EXPECT_EQ(IDIV100(NODEID[4]), 4);
  EXPECT_EQ(ELEMREC[3][0], 12);
  // A missing file.
  EXPECT_EQ(read_file(kvtest::work_dir() + "/none.bdf"), -1);
  EXPECT_EQ(count_msg(103195), 1);
}
