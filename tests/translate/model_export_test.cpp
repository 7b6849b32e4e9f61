// The binary model file, parsed by a Python script that knows only the
// record layout (tests/translate/binmodel_parse.py, struct alone).
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "base/questions.h"
#include "edit/vector_sets.h"
#include "kvtest.h"
#include "tests/translate/script_lines.h"
#include "tests/translate/fe_workspace.h"
#include "model/dbfile.h"
#include "model/kernel_units.h"
#include "model/set_records.h"
#include "model/store.h"
#include "translate/model_export.h"

namespace {

std::vector<std::string> parse(const std::string& path) { return script_lines("binmodel_parse.py", path); }

bool has(const std::vector<std::string>& l, const std::string& s) { return has_line(l, s); }

void node(int id, float x, int status = 1) {
  const int k = ++NNODE;
  NODEID[k] = id * 100 + status;
  NODXYZ[k][0] = x;
  NODXYZ[k][1] = 0;
  NODXYZ[k][2] = 0;
}

int part(const char* name, int id, int on) {
  const int p = ++NPART;
  std::string n = name;
  n.resize(8, ' ');
  std::memcpy(PARTNAME[p], n.data(), 8);
  PARTID[p] = id;
  PARTON[p] = on;
  return p;
}

void elem(int id, int type, int p, std::vector<int> w, int nn) {
  const int e = ++NELEM;
  std::fill(ELEMREC[e], ELEMREC[e] + 10, 0);
  ELEMREC[e][0] = id;
  for (std::size_t i = 0; i < w.size(); ++i) ELEMREC[e][2 + i] = w[i];
  SETELCODE(ELCODE[e], type, p, nn, 0, 0, 0);
}

// Nodes 10, 20, 30 (30 unused by shown parts), parts A (shown) and B
// (hidden), a shell and a beam by vector in A, a shell in B, a deleted
// element, one constraint set and one nodal load set.
void model() {
  node(10, 1.0f);
  node(20, 2.0f);
  node(30, 3.0f, 10);
  const int a = part("A", 7, 1), b = part("B", 8, 0);
  elem(1, 4, a, {1, 2, 2, 0, 0, 0, 0, 150000000}, 3);
  elem(2, 1, a, {1, 2, 5, 0, 0, 1000, 0, 0}, 2);
  elem(0, 4, a, {1, 2, 3}, 3);
  elem(3, 4, b, {2, 3, 3}, 3);
  char path[1024];
  kernel_file_name("kestrova.bcn", path);
  unit_open(LUNBCN, path);
  NSPCSET = 1;
  SPCSETID[1] = 4;
  SPCSETCNT[1] = 3;
  const int codes[4] = {0, 123, 0, 6};
  int st = 0;
  WRINTREC(codes, 3, LUNBCN, st);
  ASSERT_EQ(st, 1);
  kernel_file_name("kestrova.lod", path);
  unit_open(LUNLOD, path);
  float rows[4][3] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 1.5f}, {3, 0, 2.5f}};
  int count = 1;
  WRVECSET(rows, count, 1, LUNLOD, st);
  ASSERT_EQ(st, 1);
  NLOADSET = 1;
  LOADSETID[1] = 9;
  LOADSETCNT[1] = count;
  LOADSETAUX[1] = 1;
}

TEST(BinaryModel, AllPartsParsedByStruct) {
  model();
  const std::string path = kvtest::work_dir() + "/model.bin";
  ASSERT_EQ(unit_open(LUNTEM, path.c_str()), 0);
  ASSERT_EQ(write_bin_model(LUNTEM, false), 1);
  unit_close(LUNTEM, false);
  const auto l = parse(path);
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "version VERSION 56");
  EXPECT_TRUE(has(l, "parts 2 3"));
  EXPECT_TRUE(has(l, "part A 7"));
  EXPECT_TRUE(has(l, "part B 8"));
  EXPECT_TRUE(has(l, "node 30 3.0 0.0 0.0 0"));
  EXPECT_TRUE(has(l, "elem 1 4 1 3 1 2 2 0 0 0 0 150000000 0.0 0.0 0.0"));
  EXPECT_TRUE(has(l, "elem 2 1 1 2 1 2 5 0 0 1000 0 0 1.0 0.0 0.0"));
  EXPECT_TRUE(has(l, "elem 3 4 2 3 2 3 3 0 0 0 0 0 0.0 0.0 0.0"));
  for (const auto& s : l) EXPECT_NE(s.rfind("elem 0 ", 0), 0u) << "deleted element written";
  EXPECT_TRUE(has(l, "cases 0"));
  EXPECT_TRUE(has(l, "spc 1 3"));
  EXPECT_TRUE(has(l, "spcset 4 1:123 3:6"));
  EXPECT_TRUE(has(l, "loadset 9 2 0"));
  EXPECT_TRUE(has(l, "  node 2 1.5 0.0 0.0 0.0 0.0 0.0"));
  EXPECT_TRUE(has(l, "  node 3 0.0 0.0 2.5 0.0 0.0 0.0"));
  EXPECT_EQ(l.back().substr(0, 4), "end ");
}

TEST(BinaryModel, ShownOnlyRenumbersDensely) {
  model();
  // A hidden first part moves the shown part to number 1 of the file.
  std::swap(PARTNAME[1], PARTNAME[2]);
  std::swap(PARTID[1], PARTID[2]);
  std::swap(PARTON[1], PARTON[2]);
  for (int e = 1; e <= NELEM; ++e) {
    const int p = ELPART(ELCODE[e]) == 1 ? 2 : 1;
    SETELCODE(ELCODE[e], ELTYPE(ELCODE[e]), p, ELNNODE(ELCODE[e]), 0, 0, 0);
  }
  const std::string path = kvtest::work_dir() + "/shown.bin";
  std::snprintf(FILEPATH, sizeof FILEPATH, "%s", path.c_str());
  QUESTIONSVC.ask_yes_no_msg_f = [](const int&, int& a, char*, const int&) { a = 1; };
  WRITEBINMODEL();
  reset_question_service();
  const auto l = parse(path);
  EXPECT_TRUE(has(l, "parts 1 2"));
  EXPECT_TRUE(has(l, "part A 7"));
  EXPECT_FALSE(has(l, "node 30 3.0 0.0 0.0 0"));
  EXPECT_TRUE(has(l, "elem 1 4 1 3 1 2 2 0 0 0 0 150000000 0.0 0.0 0.0"));
  for (const auto& s : l) EXPECT_NE(s.rfind("elem 3 ", 0), 0u) << "hidden element written";
  EXPECT_TRUE(has(l, "spc 1 2"));
  EXPECT_TRUE(has(l, "spcset 4 1:123"));
  EXPECT_TRUE(has(l, "loadset 9 1 0"));
}

TEST(BinaryModel, ShownOnlyWithoutNodesWritesNothing) {
  node(1, 0.0f, 10);
  const std::string path = kvtest::work_dir() + "/empty.bin";
  std::snprintf(FILEPATH, sizeof FILEPATH, "%s", path.c_str());
  QUESTIONSVC.ask_yes_no_msg_f = [](const int&, int& a, char*, const int&) { a = 1; };
  WRITEBINMODEL();
  reset_question_service();
  EXPECT_EQ(kvtest::read_file(path), "");
}

}  // namespace
