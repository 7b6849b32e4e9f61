// A model that fills every section of the database file, with arrays on
// the chunk edges of the file format, and a byte image of everything the
// sections carry to compare two models. Shared by the section round trip
// and the file checker tests.
#pragma once
// The fixture writes short numbered names into fixed-size name fields.
#pragma GCC diagnostic ignored "-Wformat-truncation"


#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "edit/display_switches.h"
#include "edit/vector_sets.h"
#include "geometry/line_surface.h"
#include "app/defaults.h"
#include "graphics/graphics.h"
#include "kvtest.h"
#include "model/compaction.h"
#include "model/db_sections.h"
#include "model/db_sections_addition.h"
#include "model/db_sections_profiles.h"
#include "model/db_sections_util.h"
#include "model/db_tables.h"
#include "model/dbfile.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/set_records.h"
#include "model/store.h"

namespace {


// A byte image of everything the sections carry, to compare two models.
struct Image {
  std::vector<unsigned char> bytes;
  std::vector<std::pair<std::size_t, int>> marks;  // offset, source line
  template <typename T>
  void add(const T* p, std::size_t n, int line = __builtin_LINE()) {
    marks.emplace_back(bytes.size(), line);
    const auto* c = reinterpret_cast<const unsigned char*>(p);
    bytes.insert(bytes.end(), c, c + n * sizeof(T));
  }
  template <typename T>
  void add(const T& v, int line = __builtin_LINE()) {
    add(&v, 1, line);
  }
  // The source line of the capture that holds byte `at`.
  int line_of(std::size_t at) const {
    int line = 0;
    for (const auto& [off, l] : marks)
      if (off <= at) line = l;
    return line;
  }
};

[[maybe_unused]] std::string unit_bytes(int unit) {
  unit_flush(unit);
  return kvtest::read_file(unit_path(unit));
}

// Fails, naming the capture line, for each stretch (up to 8) where actual
// differs from expected; the two must be of the same size.
[[maybe_unused]] void expect_same_image(const Image& expected, const Image& actual) {
  for (std::size_t i = 0, listed = 0; i < expected.bytes.size() && listed < 8; ++i)
    if (actual.bytes[i] != expected.bytes[i]) {
      ADD_FAILURE() << "differs at byte " << i << " captured on line " << expected.line_of(i);
      ++listed;
      while (i + 1 < expected.bytes.size() && expected.line_of(i + 1) == expected.line_of(i)) ++i;
    }
}

[[maybe_unused]] Image capture() {
  Image m;
  m.add(NLPT), m.add(NLINE), m.add(MAXLID);
  m.add(&LINEPK[1], NLINE), m.add(&LINEID[1], NLINE), m.add(LINEXYZ[1], 3u * NLPT);
  m.add(NNODE), m.add(&NODEID[1], NNODE), m.add(NODXYZ[1], 3u * NNODE);
  m.add(SHRINK), m.add(NPART), m.add(CURPART), m.add(MAXPID), m.add(PSERCNT);
  m.add(PARTNAME[1], 8u * NPART), m.add(&PARTON[1], NPART), m.add(&PARTDFEMARK[1], NPART);
  m.add(&GATTR[1], NPART), m.add(&PARTID[1], NPART), m.add(&PARTR3[1], NPART);
  m.add(&PARTSER[1], NPART), m.add(&PARTAUX[1], NPART), m.add(&PARTROLE[1], 1000);
  m.add(NELEM), m.add(ELEMREC[1], 10u * NELEM), m.add(ELCODE[1], 7u * NELEM);
  m.add(NSURF), m.add(MAXSID), m.add(SURFREC[1], 10u * NSURF), m.add(SURFDISPSW);
  m.add(SIPOOL.n), m.add(&SIPOOL.v[1], SIPOOL.n), m.add(SRPOOL.n), m.add(&SRPOOL.v[1], SRPOOL.n);
  m.add(SCPXYZ.n), m.add(SCPXYZ.v[1], 3u * SCPXYZ.n), m.add(SLOOP.n), m.add(&SLOOP.v[1], SLOOP.n);
  m.add(SLPXYZ.n), m.add(SLPXYZ.v[1], 3u * SLPXYZ.n);
  m.add(NVIEW), m.add(VIEWTABX[5], 18), m.add(VIEWTABY[5], 18), m.add(VIEWTABZ[5], 18);
  for (auto& row : VIEWLIM) m.add(&row[1], 10);
  m.add(VIEWNAME[5], 6 * 18);
  m.add(NBCS1), m.add(BCS1ROW), m.add(BCS1WORD), m.add(BCS2WORD), m.add(BCS3WORD);
  m.add(NSPCSET), m.add(SPCSETID), m.add(SPCSETCNT), m.add(NVSET), m.add(VSETTAB[1], 3 * 20);
  m.add(&NODBCC[1], NNODE);
  m.add(NNSET), m.add(NSETID), m.add(NESET), m.add(ESETRENUM[1]);
  m.add(NLCS), m.add(LCSWORD), m.add(LCSROW0), m.add(LCSROWI), m.add(LCSROWV);
  m.add(&NODLCS[1], NNODE), m.add(VELFLAG), m.add(NVELREC);
  m.add(&PARTMAT[1], NPART), m.add(&PARTPROP[1], NPART), m.add(&PARTMAT3[1], NPART);
  m.add(NMAT), m.add(MATTAB), m.add(NPROP), m.add(PROPWORD), m.add(PROPTAB);
  m.add(NINTF), m.add(INTFW), m.add(INTFROW), m.add(INTFNAME), m.add(INTFPAR1), m.add(INTFPAR2);
  m.add(INTFL1), m.add(INTFFLAG2), m.add(INTFL3), m.add(INTFPOS);
  m.add(&INTFPOOL1[1], INTFL1), m.add(&INTFPOOL2[1], INTFL1), m.add(&INTFPOOL3[1], INTFL3);
  m.add(NBEADL), m.add(BEADWORD), m.add(BEADROW1), m.add(BEADCNT), m.add(BEADROW3);
  m.add(BEADPAIR), m.add(BEADNAME);
  m.add(DBSETW), m.add(NBITGRP), m.add(BITWORD), m.add(BITROW), m.add(BITCNT);
  m.add(PROCW), m.add(UNITFACT), m.add(TOOLREC), m.add(TOOLNAMES), m.add(ANALW), m.add(DYNW);
  m.add(SECLW18), m.add(SECLW12), m.add(SECLFLAG), m.add(AUXEXTRA);
  return m;
}

// The sections in file order, as the save writes them.
[[maybe_unused]] void write_all(DbFile& f) {
  EXPECT_EQ(write_line_section(f), 1);
  EXPECT_EQ(write_node_section(f), 1);
  EXPECT_EQ(write_part_section(f), 1);
  EXPECT_EQ(write_elem_section(f), 1);
  EXPECT_EQ(write_view_section(f), 1);
  EXPECT_EQ(write_bc_section(f), 1);
  EXPECT_EQ(write_set_section(f), 1);
  EXPECT_EQ(write_mat_section(f), 1);
  EXPECT_EQ(write_intf_section(f), 1);
  EXPECT_EQ(write_bead_section(f), 1);
  EXPECT_GE(write_surf_section(f), 0);
  EXPECT_EQ(write_lcs_section(f), 1);
  EXPECT_EQ(write_aux_section(f), 1);
  EXPECT_EQ(write_db_addition(f), 1);
  write_profile_section(f);
}

[[maybe_unused]] void read_all(DbFile& f) {
  EXPECT_EQ(read_line_section(f), 1);
  EXPECT_EQ(read_node_section(f), 1);
  EXPECT_EQ(read_part_section(f), 1);
  EXPECT_EQ(read_elem_section(f), 1);
  EXPECT_EQ(read_view_section(f), 1);
  EXPECT_EQ(read_bc_section(f), 1);
  EXPECT_EQ(read_set_section(f), 1);
  EXPECT_EQ(read_mat_section(f), 1);
  EXPECT_EQ(read_intf_section(f), 1);
  EXPECT_EQ(read_bead_section(f), 1);
  EXPECT_GE(read_surf_section(f), 0);
  EXPECT_EQ(read_lcs_section(f), 1);
  EXPECT_EQ(read_aux_section(f), 1);
  EXPECT_EQ(read_db_addition(f), 0);
}

[[maybe_unused]] float fv(int i, int k) { return static_cast<float>(i) * 0.5f + static_cast<float>(k); }

const char* const PROFILE_LINES =
    "0,       7,1,2,    1.2500,    2.0000,    3.0000,    4.0000,    5.0000\n"
    "0,       1,       2,3,4,       5,       6,       7\n"
    "1,1,       2,       3,       4,       5,       6,       7,       8\n"
    "1,    1.0000,    2.0000,    3.0000\n1,    4.0000,    5.0000,    6.0000\n"
    "1,    7.0000,    8.0000,    9.0000\n1,   10.0000,   11.0000,   12.0000\n"
    "1,      13,      14,      15\n1,    1.5000,    2.5000,    3.5000,    4.5000,    5.5000\n"
    "1,       3\n1,      21\n1,      22\n1,      23\n1,      99\n"
    "6,1,       2,       3,       4,       5,       6,       7,       8\n"
    "1,    1.0000,    2.0000,    3.0000\n1,    4.0000,    5.0000,    6.0000\n"
    "1,    7.0000,    8.0000,    9.0000\n1,   10.0000,   11.0000,   12.0000\n"
    "1,      13,      14,      15\n1,    1.5000,    2.5000,    3.5000,    4.5000,    5.5000\n"
    "1,       0\n1,      98\n"
    "3,       1,       2,       3\n3,    1.0000,    2.0000,    3.0000,    4.0000,    5.0000,    6.0000\n"
    "3,       4,       5\n"
    "4,       1,       2,       3,       4,       5,       6,       7\n4,   12.3457,       9\n"
    "5,       4,    1.0000,    2.0000,    3.0000,    4.0000\n5,    5.0000,    6.0000,    7.0000,    8.0000\n"
    "5,    9.0000,   10.0000,   11.0000\n5,   12.0000,   13.0000,   14.0000\n"
    "5,   15.0000,   16.0000,   17.0000,   18.0000\n5,   19.0000,   20.0000,   21.0000,   22.0000\n"
    "5,   23.0000\n"
    "7,       1,       2,       3,       4\n7,    1.0000,    2.0000,    3.0000\n"
    "7,    4.0000,    5.0000,    6.0000\n7,       5\n"
    "-2\n";

class DbSections : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    INITSURFCAPS();
    set_unit_numbers();
    clear_db_tables();
  }
  void TearDown() override {
    for (int u : {LUNBCN, LUNLOD, LUNBIT, LUNNST, LUNEST}) unit_close(u, false);
  }

  static void open_units() {
    const std::pair<int, const char*> units[] = {{LUNBCN, "kestrova.bcn"},
                                                 {LUNLOD, "kestrova.lod"},
                                                 {LUNBIT, "kestrova.bit"},
                                                 {LUNNST, "kestrova.nst"},
                                                 {LUNEST, "kestrova.est"}};
    for (const auto& [u, name] : units) {
      char path[1024];
      kernel_file_name(name, path);
      ASSERT_EQ(unit_open(u, path), 0);
    }
  }

  // Empties the model, its scratch units and files, so that a read or a
  // load must bring everything back.
  static void empty_model() {
    for (int u : {LUNBCN, LUNLOD, LUNBIT, LUNNST, LUNEST}) {
      unit_rewind(u);
      unit_endfile(u);
    }
    std::remove((kvtest::work_dir() + "/Utitled.adp").c_str());
    std::remove((kvtest::work_dir() + "/Utitled.ssn").c_str());
    NLINE = NLPT = NNODE = NELEM = NSURF = NPART = 0;
    clear_db_tables();
    std::memset(LINEID, 0, sizeof LINEID);
    std::memset(PARTSER, 0, sizeof PARTSER);
    NSPCSET = NVSET = NNSET = NESET = NLCS = NINTF = NPROP = 0;
    VELFLAG = 0;
    PROFILE_TEXT.clear();
  }

  // Fills every section; sizes sit on the chunk edges of the format.
  static void fill_model() {
    open_units();
    NLINE = 60000;  // one full int chunk, nothing after it
    NLPT = 20000;   // one full point chunk
    for (int i = 1; i <= NLINE; ++i) LINEPK[i] = (i / 3) * 1000 + 1 + i % 3;
    LINEPK[NLINE] = NLPT * 1000 + 2;
    for (int i = 1; i <= NLINE; ++i) LINEID[i] = 5 + 2 * i;
    MAXLID = LINEID[NLINE];
    for (int i = 1; i <= NLPT; ++i)
      for (int k = 0; k < 3; ++k) LINEXYZ[i][k] = fv(i, k);
    NNODE = 60001;  // two int chunks, four point chunks
    for (int i = 1; i <= NNODE; ++i) {
      NODEID[i] = i * 100 + 1;
      for (int k = 0; k < 3; ++k) NODXYZ[i][k] = fv(i, k + 7);
    }
    SHRINK = 0.2f;
    NPART = 3;
    CURPART = 2;
    const char* names[] = {"BLANK   ", "DIE     ", "PUNCH   "};
    for (int i = 1; i <= 3; ++i) {
      std::memcpy(PARTNAME[i], names[i - 1], 8);
      PARTON[i] = i != 3;
      PARTID[i] = 10 * i;
      PARTSER[i] = 40 + i;
      PARTAUX[i] = 7 * i;
      GATTR[i] = 2 + i;
      PARTR3[i] = 4;
      PARTROLE[i] = i;
      PARTMAT[i] = i, PARTPROP[i] = 3 - i, PARTMAT3[i] = 9;
    }
    PARTDFEMARK[2] = 1;
    PSERCNT = 50;
    MAXPID = 30;
    NELEM = 60001;  // eleven record chunks (the last one record), two code chunks
    for (int e = 1; e <= NELEM; ++e) {
      for (int w = 0; w < 10; ++w) ELEMREC[e][w] = (e + w) % 60001 + 1;
      ELEMREC[e][0] = e;
      SETELCODE(ELCODE[e], ELT_SHELL, 1 + e % 3, 4, 0, e % 7, e % 5);
    }
    // Surfaces: one of 100 x 200 control points (a full point chunk).
    NSURF = 2;
    MAXSID = 3;
    const int nu = 100, nv = 200, d = 3;
    const int header[5] = {nu - 1, nv - 1, d, d, 1};
    SIPOOL.n = 5;
    std::copy(header, header + 5, &SIPOOL.v[1]);
    SRPOOL.n = surf_real_count(nu, nv, d, d, false);
    for (int i = 1; i <= SRPOOL.n; ++i) SRPOOL.v[i] = 0.25f * i;
    SCPXYZ.n = nu * nv;
    for (int i = 1; i <= SCPXYZ.n; ++i)
      for (int k = 0; k < 3; ++k) SCPXYZ.v[i][k] = fv(i, k - 3);
    SLOOP.n = 1;
    SLOOP.v[1] = 4;
    SLPXYZ.n = 4;
    for (int i = 1; i <= 4; ++i)
      for (int k = 0; k < 3; ++k) SLPXYZ.v[i][k] = fv(i, k);
    for (int a = 1; a <= 2; ++a) {
      int* w = SURFREC[a];
      std::fill(w, w + 10, 0);
      w[0] = a, w[1] = a;
      w[3] = a == 1 ? 1 : 0, w[4] = a == 1 ? 1 : 0, w[5] = a == 1 ? 1 : 0;
      w[6] = a == 1 ? 1 : 0, w[7] = 1;
    }
    SURFDISPSW = 1;
    // Views.
    NVIEW = 7;
    for (int v = 1; v <= 10; ++v) {
      for (int k = 0; k < 3; ++k) VIEWTABX[v][k] = fv(v, k), VIEWTABY[v][k] = -fv(v, k),
                                  VIEWTABZ[v][k] = fv(k, v);
      for (int r = 0; r < 4; ++r) VIEWLIM[r][v] = fv(v, r);
      std::snprintf(VIEWNAME[v], 18, "USER VIEW %-7d", v);
    }
    // Boundary conditions.
    NBCS1 = 2;
    for (int r = 0; r < 3; ++r) BCS1ROW[r][1] = r + 1, BCS1ROW[r][2] = r + 11;
    BCS1WORD = 3, BCS2WORD = 4, BCS3WORD = 5;
    NSPCSET = 2;
    SPCSETID[1] = 1, SPCSETID[2] = 2;
    SPCSETCNT[1] = 60000, SPCSETCNT[2] = 3;
    std::vector<int> codes(60001);
    int st = 0;
    for (int s = 1; s <= 2; ++s) {
      for (int i = 1; i <= 60000; ++i) codes[i] = (i * s) % 7;
      WRINTREC(codes.data(), SPCSETCNT[s], LUNBCN, st);
      ASSERT_EQ(st, 1);
    }
    NVSET = 1;
    VSETTAB[1][0] = 3, VSETTAB[1][1] = 8, VSETTAB[1][2] = 1;
    std::memset(LWORK, 0, sizeof(float) * 3 * (NNODE + 1));
    LWORK[5][0] = 1, LWORK[5][1] = 2, LWORK[5][2] = 3;
    LWORK[9][1] = 4;
    LWORK[60001][0] = 7;
    LWORK[10][2] = 5;  // third value only: no entry in a nodal set
    int cnt = 3;
    WRVECSET(LWORK, cnt, 1, LUNLOD, st);
    ASSERT_EQ(cnt, 3);
    for (int i = 1; i <= NNODE; ++i) NODBCC[i] = i % 11;
    // Sets: node set 2 is not in use although its scratch entry has members.
    NNSET = 2;
    NSETID[1] = 5, NSETID[2] = 0;
    const int n1[2] = {5, 3}, m1[3] = {1, 2, 3}, n2[2] = {7, 2}, m2[2] = {4, 5};
    unit_write(LUNNST, n1, 8), unit_write(LUNNST, m1, 12);
    unit_write(LUNNST, n2, 8), unit_write(LUNNST, m2, 8);
    NESET = 1;
    ESETRENUM[1] = 1;
    const int e1[2] = {1, 2}, em[2] = {6, 60001};
    unit_write(LUNEST, e1, 8), unit_write(LUNEST, em, 8);
    // Coordinate systems and initial velocities.
    NLCS = 2;
    LCSWORD[0] = 2, LCSWORD[1] = 1, LCSROW0 = 6;
    for (int s = 1; s <= 2; ++s) {
      for (int r = 0; r < 3; ++r) LCSROWI[r][s] = 10 * r + s;
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) LCSROWV[r][s][k] = fv(s, r + k);
    }
    for (int i = 1; i <= NNODE; ++i) NODLCS[i] = i % 3;
    VELFLAG = 1;
    {
      char path[1024];
      kernel_file_name("kestrova.inv", path);
      ASSERT_EQ(unit_open(4, path), 0);
      std::vector<float> t(3u * (NNODE + 1)), r(t.size());
      auto* tt = reinterpret_cast<float(*)[3]>(t.data());
      auto* rr = reinterpret_cast<float(*)[3]>(r.data());
      tt[3][0] = 1, rr[3][2] = 2, tt[70][1] = 3, rr[60001][0] = 4;
      int nodes = 1, elems = 0;
      float none[1] = {0};
      WRVELSET(tt, rr, nodes, none, elems, 4, st);
      unit_close(4, false);
      NVELREC = nodes;
      ASSERT_EQ(nodes, 3);
    }
    // Materials, properties, interfaces, bead lines.
    NMAT = 2;
    NPROP = 1;
    PROPWORD = 77;
    for (MatTable* t : {&MATTAB, &PROPTAB}) {
      t->head = 1, t->word1 = 2, t->word2 = 3;
      for (int i = 0; i <= 2; ++i) {
        t->row1[i] = i + 1, t->row2[i] = 2 * i, t->row3[i] = 3 * i, t->row4[i] = 4 * i;
        std::snprintf(t->name[i], 8, "MAT%d", i);
        std::snprintf(t->title[i], 80, "title of %d", i);
        t->type[i] = 36 + i;
        for (int k = 0; k < 100; ++k) t->parm[i][k] = fv(i, k);
      }
      t->row2[0] = t->row3[0] = t->row4[0] = 0;
      std::memset(t->name[0], ' ', 8);
      std::memset(t->title[0], ' ', 80);
      t->type[0] = 0;
      std::memset(t->parm[0], 0, sizeof t->parm[0]);
    }
    for (int i = 2; i <= 2; ++i) {  // property table holds one entry
      PROPTAB.row1[i] = PROPTAB.row2[i] = PROPTAB.row3[i] = PROPTAB.row4[i] = PROPTAB.type[i] = 0;
      std::memset(PROPTAB.name[i], ' ', 8);
      std::memset(PROPTAB.title[i], ' ', 80);
      std::memset(PROPTAB.parm[i], 0, sizeof PROPTAB.parm[i]);
    }
    NINTF = 2;
    for (int k = 0; k < 5; ++k) INTFW[k] = 100 + k;
    for (int r = 0; r < 4; ++r) INTFROW[r][1] = r, INTFROW[r][2] = r + 5;
    std::memcpy(INTFNAME[1], "CONTACT1", 8), std::memcpy(INTFNAME[2], "CONTACT2", 8);
    for (int k = 0; k < 100; ++k) INTFPAR1[1][k] = fv(1, k), INTFPAR2[2][k] = fv(2, k);
    INTFL1 = 60001, INTFFLAG2 = 1, INTFL3 = 5;
    for (int i = 1; i <= INTFL1; ++i) INTFPOOL1[i] = i, INTFPOOL2[i] = -i;
    for (int i = 1; i <= INTFL3; ++i) INTFPOOL3[i] = 3 * i;
    INTFPOS[0][1] = 1, INTFPOS[0][2] = 30001, INTFPOS[1][1] = 1, INTFPOS[1][2] = 2;
    INTFPOS[2][1] = 1, INTFPOS[2][2] = 4;
    NBEADL = 2;
    BEADWORD = 9;
    BEADCNT[1] = 500, BEADCNT[2] = 499;
    for (int b = 1; b <= 2; ++b) {
      BEADROW1[b] = b, BEADROW3[b] = 3 * b;
      for (int p = 0; p < 500; ++p) BEADPAIR[b][p][0] = fv(b, p), BEADPAIR[b][p][1] = -fv(b, p);
      std::snprintf(BEADNAME[b], 8, "BEAD%d", b);
    }
    // Addition: settings and one dynain group on LUNBIT.
    for (int k = 0; k < 40; ++k) DBSETW[k] = k * k;
    NBITGRP = 1;
    BITWORD = 4;
    BITROW[0] = 12;
    BITCNT[0] = 3;
    {
      int a[4] = {0, 11, 12, 13}, b[4] = {0, 21, 22, 23};
      WR2INTREC(a, b, 3, LUNBIT, st);
      ASSERT_EQ(st, 1);
    }
    // Process settings with a dynain block and its two scratch files.
    for (int k = 0; k < 10; ++k) PROCW.w10[k] = k + 1;
    for (int k = 0; k < 60; ++k) PROCW.tube60[k] = 60 - k;
    std::memcpy(PROCW.text24, "process text            ", 24);
    PROCW.w5b[4] = 5;
    PROCW.single9[3] = ISTROKE;  // the stroke axis travels in this word
    UNITFACT[0] = 0.001f, UNITFACT[1] = 1000.0f;
    TOOLREC.count = 4, TOOLREC.listcount = 4;
    for (int k = 0; k < 100; ++k) TOOLREC.toolnum[k] = k % 5, TOOLREC.rows[3][k] = k;
    std::memcpy(TOOLNAMES.names[0], "BLANK     ", 10);
    TOOLNAMES.tail[38] = 38;
    ANALW[3] = 100;
    ANALW[8] = 10;
    DYNW[0] = 1, DYNW[3] = 4;
    SECLW18[17] = 1.5f, SECLW12[0] = 2.5f, SECLFLAG[2] = 100;
    AUXEXTRA[999] = 999;
    PROFILE_TEXT = PROFILE_LINES;
  }
};

[[maybe_unused]] char ADP_TEXT[] =
    "adaptive constraint line 1\n"
    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
    "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy\n"
    "last";

// Stress file: one group (NPLANE 1, NTHICK 2, NHISV 9): two strain
// records, the header, then per stress record two history records.
[[maybe_unused]] std::string stress_file(int& records) {
  std::string s;
  auto rec = [&s, &records](std::initializer_list<int> w) {
    int r[8] = {};
    int k = 0;
    for (int v : w) r[k++] = v;
    s.append(reinterpret_cast<const char*>(r), 32);
    ++records;
  };
  records = 0;
  rec({1, 2, 3, 4, 5, 6});
  rec({7, 8, 9, 10, 11, 12});
  rec({33, 1, 2, 9, 1});
  for (int p = 0; p < 2; ++p) {
    rec({p, 1, 2, 3, 4, 5, 6, 7});
    rec({p, 9, 9, 9, 9, 9, 9, 9});
    rec({p, 8, 8, 8, 8, 8, 8, 8});
  }
  return s;
}

// The dynain data of a filled model: the stress file (its record count in
// STRESSRECS and records) and the adaptive file written to the work
// folder; returns the stress file's bytes.
[[maybe_unused]] std::string write_scratch_files(int& records) {
  records = 0;
  const std::string ssn = stress_file(records);
  STRESSRECS = records;
  kvtest::write_file(kvtest::work_dir() + "/Utitled.adp", ADP_TEXT);
  kvtest::write_file(kvtest::work_dir() + "/Utitled.ssn", ssn);
  return ssn;
}

}  // namespace
