// The NASTRAN writer: fixed columns laid out by hand, and real decks
// written and read back by the system's reader and by Gmsh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "base/questions.h"
#include "model/parts.h"
#include "tests/translate/nastran_fixture.h"
#include "translate/nastran_read.h"
#include "translate/nastran_write.h"

using namespace nastest;

namespace {

int g_active = 2;
int g_state = 1;
void options(int& active, float&, char* text, const int& length, int& state) {
  active = g_active;
  state = g_state;
  const char* t = "PLATE TEST";
  for (int i = 0; i < length; ++i) text[i] = i < int(std::strlen(t)) ? t[i] : ' ';
}

std::vector<std::string> write_lines(const std::string& name) {
  const std::string path = kvtest::work_dir() + "/" + name;
  set_path(path);
  QUESTIONSVC.ask_export_options_f = options;
  NASWRITE();
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}
std::vector<std::string> cards(const std::vector<std::string>& lines, const std::string& name) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.compare(0, name.size(), name) == 0) out.push_back(l);
  return out;
}
std::string padded(std::string s) {
  s.resize(80, ' ');
  return s;
}

int add_node(int id, float x, float y, float z) {
  const int i = ++NNODE;
  NODEID[i] = id * 100 + 1;
  NODXYZ[i][0] = x, NODXYZ[i][1] = y, NODXYZ[i][2] = z;
  MAXNID = std::max(MAXNID, id);
  return i;
}
int add_elem(int id, int type, int part, std::initializer_list<int> nodes) {
  const int e = ++NELEM;
  std::memset(ELEMREC[e], 0, sizeof ELEMREC[e]);
  ELEMREC[e][0] = id;
  int k = 2;
  for (int n : nodes) ELEMREC[e][k++] = n;
  SETELCODE(ELCODE[e], type, part, int(nodes.size()), 0, 0, 0);
  return e;
}
int add_part_id(const char* name, int id) {
  const int p = add_part(name);
  PARTID[p] = id;
  return p;
}

}  // namespace

TEST(NastranWrite, GridColumnsAndOrder) {
  reset_model();
  add_node(12, 1.5f, -2.25f, 0.0f);
  add_node(16777218, 1.0f, 0.0f, 0.0f);  // above 2^24: a 32-bit real key
  add_node(16777217, 2.0f, 0.0f, 0.0f);  // would make these two collide
  add_node(20, 10000.0f, 0.0f, 0.0f);
  add_node(21, -999.0f, 0.0f, 0.0f);
  add_node(22, -999.5f, 0.0f, 0.0f);
  add_node(23, 1.0f, 2.0f, 1e-4f);  // F8.3 would write 0.000
  add_elem(1, ELT_SHELL, add_part_id("P1", 1), {1, 2, 3});  // nodes go with elements only
  const auto lines = write_lines("grid.bdf");
  const auto g = cards(lines, "GRID");
  ASSERT_EQ(g.size(), 7u);
  EXPECT_EQ(padded(g[0]), padded("GRID          12           1.500  -2.250   0.000       0               0"));
  EXPECT_EQ(g[1].substr(0, 8), "GRID*   ");  // 20: x = 10000
  EXPECT_EQ(g[1].substr(72, 8), "*G000001");
  EXPECT_EQ(g[2].substr(24, 8), "-999.000");
  EXPECT_EQ(g[3].substr(0, 5), "GRID*");
  EXPECT_EQ(g[3].substr(72, 8), "*G000002");
  EXPECT_EQ(g[4].substr(0, 5), "GRID*");  // 23: z = 1e-4 keeps its value
  EXPECT_EQ(g[5].substr(8, 8), "16777217");
  EXPECT_EQ(g[6].substr(8, 8), "16777218");
  // The second line of node 23 holds z.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find("*G000003") == 0) {
      EXPECT_EQ(float(std::atof(lines[i].substr(8, 16).c_str())), 1e-4f);
    }
  EXPECT_EQ(lines.front().substr(0, 16), "TITLE=PLATE TEST");
  EXPECT_EQ(lines.back(), "ENDDATA");
}

TEST(NastranWrite, ElementCardsAndSigns) {
  reset_model();
  const int p3 = add_part_id("SHELLS", 3);
  const int pr = add_part_id("RIGID", 4);
  const int pm = add_part_id("MASS", 5);
  int n[20];
  for (int i = 0; i < 20; ++i) n[i] = add_node(10 + i, float(i), 0.0f, 0.0f);
  add_elem(101, ELT_SHELL, p3, {n[2], n[3], n[4], n[5]});
  add_elem(102, ELT_SHELL, p3, {n[0], n[0], n[1], n[2]});  // repeated node: CTRIA3
  add_elem(103, ELT_SHELL, p3, {n[0], n[1], n[1], n[0]});  // collapses: left out
  // RBE2 of 13 dependents in three records.
  const int r1 = add_elem(201, ELT_NODALRB, pr, {n[0], n[1], n[2], n[3], n[4], n[5], n[6]});
  const int r2 = add_elem(201, ELT_NODALRB, pr, {n[0], n[7], n[8], n[9], n[10], n[11], n[12]});
  const int r3 = add_elem(201, ELT_NODALRB, pr, {n[0], n[13]});
  for (int r : {r1, r2, r3}) ELEMREC[r][1] = 2, ELEMREC[r][9] = 123456;
  SETELCODE(ELCODE[r2], ELT_NODALRB, pr, 7, 1, 0, 0);
  SETELCODE(ELCODE[r3], ELT_NODALRB, pr, 2, 2, 0, 0);
  // A mass with negative offsets.
  const int m = add_elem(301, ELT_MASS, pm, {n[14]});
  ELEMREC[m][3] = 2500, ELEMREC[m][4] = 0, ELEMREC[m][5] = 1;
  ELEMREC[m][6] = -1500, ELEMREC[m][7] = 0, ELEMREC[m][8] = 250;
  // Springs with stiffness 1500, 0.005 and -2.
  const int s1 = add_elem(401, ELT_SPRING, pm, {n[15], n[16]});
  ELEMREC[s1][4] = 1, ELEMREC[s1][7] = 1500, ELEMREC[s1][9] = 1;
  const int s2 = add_elem(402, ELT_SPRING, pm, {n[15], n[16]});
  ELEMREC[s2][8] = 5000;
  const int s3 = add_elem(403, ELT_SPRING, pm, {n[15], n[16]});
  ELEMREC[s3][7] = -2;
  const auto lines = write_lines("elems.bdf");
  const auto quads = cards(lines, "CQUAD4");
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0], "CQUAD4       101       3      12      13      14      15");
  const auto tris = cards(lines, "CTRIA3");
  ASSERT_EQ(tris.size(), 1u);
  EXPECT_EQ(tris[0], "CTRIA3       102       3      10      11      12");
  EXPECT_EQ(count_msg(102803), 2);
  EXPECT_EQ(count_msg(102805), 1);
  // RBE2: five dependents and a marker, then eight and the part name.
  std::size_t at = 0;
  while (at < lines.size() && lines[at].compare(0, 4, "RBE2") != 0) ++at;
  ASSERT_LT(at + 1, lines.size());
  EXPECT_EQ(lines[at], "RBE2         201      10  123456      11      12      13      14      15+RB00001");
  EXPECT_EQ(lines[at + 1], "+RB00001      16      17      18      19      20      21      22      23RIGID   ");
  // No field of asterisks anywhere.
  for (const auto& l : lines) EXPECT_EQ(l.find("****"), std::string::npos) << l;
  const auto conm = cards(lines, "CONM2");
  ASSERT_EQ(conm.size(), 1u);
  EXPECT_EQ(conm[0].substr(32, 8), ".250E+01");
  EXPECT_EQ(conm[0].substr(40, 8), "-.15E+01");
  const auto celas = cards(lines, "CELAS2");
  ASSERT_EQ(celas.size(), 3u);
  EXPECT_EQ(celas[0].substr(16, 8), " 1500.00");
  EXPECT_EQ(celas[1].substr(16, 8), ".500E-02");
  EXPECT_EQ(celas[2].substr(16, 8), "-.20E+01");
  // The part property cards come first.
  const auto pshell = cards(lines, "PSHELL");
  ASSERT_EQ(pshell.size(), 3u);
  EXPECT_EQ(pshell[0].substr(24, 8), "   1.000");
}

TEST(NastranWrite, CancelAndRefusedOverwriteKeepTheFile) {
  reset_model();
  add_node(1, 0, 0, 0);
  const std::string path = kvtest::work_dir() + "/keep.bdf";
  std::ofstream(path) << "OLD\n";
  set_path(path);
  QUESTIONSVC.ask_export_options_f = options;
  g_yes_no = 2;  // do not overwrite
  NASWRITE();
  g_yes_no = 1;
  g_state = -1;  // cancel the options
  NASWRITE();
  g_state = 1;
  std::ifstream in(path);
  std::string l;
  std::getline(in, l);
  EXPECT_EQ(l, "OLD");
  EXPECT_EQ(g_asked, (std::vector<int>{104159, 104159}));
}

TEST(NastranWrite, RealDecksRoundTrip) {
  if (data_file("x").empty()) GTEST_SKIP() << "no shared data";
  for (const char* file : {"plate_plate.bdf", "wingbox_wingbox_stitched_together-000.bdf",
                           "bend_bend_A1_105.bdf", "patran_fmt_0012_20.bdf"}) {
    SCOPED_TRACE(file);
    reset_model();
    set_path(data_file(file));
    int st = 0;
    NASREAD(0, st);
    ASSERT_EQ(st, 1);
    const int nodes = NNODE;
    std::map<int, std::array<float, 3>> xyz;
    for (int i = 1; i <= NNODE; ++i) xyz[IDIV100(NODEID[i])] = {NODXYZ[i][0], NODXYZ[i][1], NODXYZ[i][2]};
    std::map<int, int> shells_by_pid;
    for (const auto& [p, n] : shells_per_part()) shells_by_pid[PARTID[p]] = n;
    const int spc = NSPCSET;
    const std::string out = kvtest::work_dir() + "/out.bdf";
    g_yes_no = 1;  // overwrite the file of the deck before
    write_lines("out.bdf");

    // Read back by the system's own reader into an empty model.
    reset_model();
    set_path(out);
    st = 0;
    NASREAD(0, st);
    ASSERT_EQ(st, 2);  // the file carries the view
    EXPECT_EQ(NNODE, nodes);
    EXPECT_EQ(NSPCSET, spc);
    double worst = 0;
    for (int i = 1; i <= NNODE; ++i) {
      const auto& p = xyz.at(IDIV100(NODEID[i]));
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, double(std::fabs(p[std::size_t(c)] - NODXYZ[i][c])) /
                                    std::max(1.0, double(std::fabs(p[std::size_t(c)]))));
    }
    EXPECT_LT(worst, 2e-5);
    std::map<int, int> back;
    for (const auto& [p, n] : shells_per_part()) back[PARTID[p]] = n;
    EXPECT_EQ(back, shells_by_pid);

    // And by Gmsh: the same nodes and the shells under the same PIDs.
    const GmshMesh g = gmsh_read(out);
    ASSERT_TRUE(g.ok);
    for (const auto& [tag, x] : g.nodes) {
      const auto& p = xyz.at(tag);
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(x[std::size_t(c)], p[std::size_t(c)], 2e-5 * std::max(1.0f, std::fabs(p[std::size_t(c)])));
    }
    for (const auto& [pid, n] : shells_by_pid) EXPECT_EQ(g.count(pid, 2) + g.count(pid, 3), n) << pid;
  }
}
