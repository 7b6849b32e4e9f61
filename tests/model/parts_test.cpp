#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/startup.h"
#include "dieface/nurbs_records.h"
#include "graphics/graphics.h"
#include "model/kernel_units.h"
#include "model/lines.h"
#include "model/model_files.h"
#include "model/parts.h"
#include "model/compaction.h"
#include "model/store.h"
#include "model/surfaces.h"
#include "bilinear_surface.h"

namespace {

std::string name_of(int a) { return std::string(PARTNAME[a], PARTNAME_LEN); }

class Parts : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    DBPATH[0] = 0;
    NPART = CURPART = MAXPID = MAXPRID = PSERCNT = 0;
    NNODE = MAXNID = NELEM = MAXEID = 0;
    NLINE = NLPT = MAXLID = 0;
    NSURF = MAXSID = 0;
    SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
    INITSURFCAPS();
    std::memset(GATTR, 0, sizeof GATTR);
    std::memset(TOOLTAB, 0, sizeof TOOLTAB);
    STOREMSG = 0;
    int st = 0;
    OPENSCRSET(st);
    ASSERT_EQ(st, 0);
  }
  void TearDown() override { CLOSESCRSET(); }
};

TEST_F(Parts, NewPartsGetPaddedNamesIdsAndSerials) {
  EXPECT_EQ(add_part("BLANK"), 1);
  EXPECT_EQ(name_of(1), "BLANK   ");
  EXPECT_EQ(add_part("ABCDEFGHIJ"), 2);
  EXPECT_EQ(name_of(2), "ABCDEFGH");
  EXPECT_EQ(PARTR3[2], 4);
  EXPECT_EQ(PARTON[2], 1);
  EXPECT_EQ(PARTSER[2], 2);

  // The ID rule: the larger of MAXPID + 1 and MAXPRID, which both take.
  struct Case {
    int maxpid, maxprid, id;
  } cases[] = {{5, 9, 9}, {9, 5, 10}, {0, 0, 1}};
  for (auto c : cases) {
    MAXPID = c.maxpid;
    MAXPRID = c.maxprid;
    const int a = add_part("P");
    EXPECT_EQ(PARTID[a], c.id) << c.maxpid << "," << c.maxprid;
    EXPECT_EQ(MAXPID, c.id);
    EXPECT_EQ(MAXPRID, c.id);
  }

  char out[9];
  EXPECT_EQ(get_part_name(2, out), 1);
  EXPECT_STREQ(out, "ABCDEFGH");
  EXPECT_EQ(get_part_name(9, out), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(find_part_index_by_name("BLANK   "), 1);
  EXPECT_EQ(find_part_index_by_name("BLANK"), 1);
  EXPECT_EQ(find_part_index_by_name("blank"), -1);
  EXPECT_EQ(find_part_index_by_name(nullptr), -1);
  EXPECT_EQ(find_part_by_id(10), 4);
  EXPECT_EQ(find_part_by_serial(5), 5);
  EXPECT_EQ(find_part_by_serial(6), -1);
  EXPECT_EQ(get_part_id(0), -1);
}

TEST_F(Parts, RenamedPartIsStillFoundByTheKernel) {
  add_part("OLD");
  ASSERT_EQ(set_part_name(1, "NEW"), 1);
  EXPECT_EQ(name_of(1), "NEW     ");
  int index = 0, flag = 1;
  FINDADDPART("NEW     ", index, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(get_or_add_part("NEW"), 1);
  EXPECT_EQ(NPART, 1);
  EXPECT_EQ(set_part_name(2, "X"), 0);

  // A lookup-only call that finds nothing leaves index and flag alone.
  index = 7;
  flag = -1;
  FINDADDPART("NONE    ", index, flag);
  EXPECT_EQ(index, 7);
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(NPART, 1);
  // GETPART adds a missing part, shown, shell kind, coloured.
  GETPART(index, "SECOND  ");
  EXPECT_EQ(index, 2);
  EXPECT_EQ(PARTR3[2], 4);
  EXPECT_GT(GATTR[2], 0);
}

TEST_F(Parts, FullTableIsReportedOnceWithItsOwnMessage) {
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(add_part(("P" + std::to_string(i)).c_str()), i + 1);
  EXPECT_EQ(add_part("MORE"), -1);
  EXPECT_EQ(STOREMSG, 0);  // the callers report it

  int index = 0, flag = 1;
  FINDADDPART("P5      ", index, flag);  // the lookup comes first
  EXPECT_EQ(flag, 1);
  FINDADDPART("MORE    ", index, flag);
  EXPECT_EQ(flag, -2);
  EXPECT_EQ(STOREMSG, 101265);

  CURPART = 17;
  GETPART(index, "MORE    ");
  EXPECT_EQ(index, 17);

  STOREMSG = 0;
  int status = 0;
  ADDNAMEDPART2("MORE    ", 0, 3, status);
  EXPECT_EQ(status, PART_TABLE_FULL);
  EXPECT_NE(status, -2);  // not "ID in use"
  EXPECT_EQ(STOREMSG, 101265);
  EXPECT_EQ(NPART, 1000);
  EXPECT_EQ(add_temp_part(), 0);
}

TEST_F(Parts, NamedPartStatusAndAutomaticIds) {
  int status = 0;
  ADDNAMEDPART2("A       ", 5, 2, status);
  ASSERT_EQ(status, 1);
  ADDNAMEDPART2("B       ", 6, 2, status);
  ASSERT_EQ(status, 1);
  EXPECT_EQ(CURPART, 2);
  EXPECT_EQ(PARTR3[2], 0);
  EXPECT_EQ(GATTR[2], 2);

  struct Case {
    const char* name;
    int id, status;
  } cases[] = {{"A       ", 9, -1}, {"C       ", 5, -2}, {"B       ", 6, -3}};
  for (auto c : cases) {
    ADDNAMEDPART2(c.name, c.id, 1, status);
    EXPECT_EQ(status, c.status) << c.name;
  }
  EXPECT_EQ(NPART, 2);

  // Automatic ID: the next ID that no part has.
  MAXPID = MAXPRID = 4;
  ADDNAMEDPART("C       ", 0, 1, status);
  ASSERT_EQ(status, 1);
  EXPECT_EQ(PARTID[3], 7);
  EXPECT_EQ(CURPART, 2);  // unchanged by the plain form
  // A given ID above the maxima raises them: later automatic IDs pass it.
  ADDNAMEDPART("D       ", 40, 1, status);
  EXPECT_EQ(add_part("E"), 5);
  EXPECT_EQ(PARTID[5], 41);

  // Scratch parts: first free TPT name, an ID above every other.
  EXPECT_EQ(add_temp_part(), 42);
  EXPECT_EQ(name_of(6), "TPT00000");
  EXPECT_EQ(add_temp_part2(), 43);
  EXPECT_EQ(name_of(7), "TPT00001");
  EXPECT_EQ(CURPART, 7);
}

TEST_F(Parts, UniqueNames) {
  for (const char* n : {"BLANK", "BLANK1", "ABCDEFGH"}) add_part(n);
  char out[9];
  EXPECT_EQ(make_unique_part_name("BLANK", out), 1);
  EXPECT_STREQ(out, "BLANK2");
  EXPECT_EQ(make_unique_part_name("ABCDEFGHXYZ", out), 1);
  EXPECT_STREQ(out, "ABCDEFG1");
  for (int i = 1; i <= 9; ++i) add_part(("ABCDEFG" + std::to_string(i)).c_str());
  EXPECT_EQ(make_unique_part_name("ABCDEFGH", out), 1);
  EXPECT_STREQ(out, "ABCDEF10");
  EXPECT_EQ(make_unique_part_name("FREE    ", out), 1);
  EXPECT_STREQ(out, "FREE");
}

TEST_F(Parts, NewPartColourCycle) {
  int c = 0;
  NEWPARTCOL(c, -1);
  EXPECT_EQ(c, 1);
  NEWPARTCOL(c, 0);
  EXPECT_EQ(c, 1);
  // Fewer than 13 parts: the preferred colour, else the first unused one.
  add_part("A");  // takes 1
  EXPECT_EQ(GATTR[1], 1);
  GATTR[1] = 5;  // the colour of position 2
  NEWPARTCOL(c, 1);
  EXPECT_EQ(c, 1);  // position 2 is taken: the first free position
  GATTR[1] = 9;
  NEWPARTCOL(c, 1);
  EXPECT_EQ(c, 5);
  // 13 parts and more: position (n mod 13) + 1 unless the last part has it.
  while (NPART < 14) add_part("P");
  GATTR[14] = 3;
  NEWPARTCOL(c, 14);
  EXPECT_EQ(c, 5);
  GATTR[14] = 5;
  NEWPARTCOL(c, 14);
  EXPECT_EQ(c, 9);
  GATTR[14] = 10;
  NEWPARTCOL(c, 25);  // position 13 (colour 10) wraps to position 1
  EXPECT_EQ(c, 1);
}

TEST_F(Parts, ShownFlagsAndColours) {
  for (int i = 0; i < 3; ++i) add_part("P");
  GATTR[2] = 8;
  PARTON[2] = 0;
  EXPECT_EQ(get_part_color(2), 15);
  PARTON[2] = 1;
  EXPECT_EQ(get_part_color(2), 8);
  EXPECT_EQ(get_part_color(4), -1);
  show_all_parts(0);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(PARTON[i], 0);
  CURPART = 2;
  show_all_parts(0);
  EXPECT_EQ(PARTON[2], 1);
  const int flags[3] = {1, 0, 1};
  set_parts_shown_flags(3, flags, 1);
  int got[3];
  get_part_shown_flags(3, got);
  EXPECT_EQ(std::vector<int>(got, got + 3), std::vector<int>(flags, flags + 3));
  const int idx[3] = {3, 9, 1};
  set_parts_shown(idx, 3, 0, 0);
  get_parts_shown_list(idx, 3, got);
  EXPECT_EQ(got[0] + got[1] + got[2], 0);
}

TEST_F(Parts, KindAndRoleChecks) {
  add_part("P");
  add_part("Q");
  NELEM = 2;
  SETELCODE(ELCODE[1], ELT_SHELL, 2, 4, 0, 0, 0);
  SETELCODE(ELCODE[2], ELT_BEAM, 2, 2, 0, 0, 0);
  CURPART = 1;
  struct Case {
    int kind, source, result, kind_after, msg;
  } cases[] = {{0, 1, 0, 5, 0},        {0, 2, 0, 4, 0},        {4, 1, -1, 4, 101872},
               {5, 1, -1, 5, 101802}, {31, 1, 0, 31, 0},      {4, 2, 0, 4, 0}};
  for (auto c : cases) {
    PARTR3[1] = c.kind;
    STOREMSG = 0;
    EXPECT_EQ(check_current_part_kind(c.source), c.result);
    EXPECT_EQ(PARTR3[1], c.kind_after);
    EXPECT_EQ(STOREMSG, c.msg);
  }
  PARTROLE[2] = 3;
  EXPECT_EQ(part_role_has_entities(3, 2), 0);
  EXPECT_EQ(part_role_has_entities(3, 1), -1);
  EXPECT_EQ(part_role_has_entities(0, 2), -1);
}

// Five parts, each with one line, one surface, four nodes, a 4-node shell
// on its surface; part 2 also a beam, part 3 a two-slot rigid body.
class PartDeletion : public Parts {
 protected:
  void SetUp() override {
    Parts::SetUp();
    for (int p = 1; p <= 5; ++p) {
      add_part(("PART" + std::to_string(p)).c_str());
      PARTROLE[p] = 10 + p;
      PARTMAT[p] = 20 + p;
      PARTPROP[p] = 30 + p;
      const std::vector<float> pts = {float(p), 0, 0, float(p), 1, 0};
      ASSERT_EQ(add_line(p, 2, pts.data(), 0), p);
      add_surf(p);
      int nodes[4];
      for (int k = 0; k < 4; ++k) {
        nodes[k] = ++NNODE;
        NODEID[NNODE] = (100 * p + k) * 100 + 1;
        NODXYZ[NNODE][0] = float(p);
        NODXYZ[NNODE][1] = float(k);
        NODXYZ[NNODE][2] = 0;
      }
      MAXNID = 504;
      elem(ELT_SHELL, p, 4, nodes, p, 0, 0);
      if (p == 2) elem(ELT_BEAM, p, 2, nodes, 0, 0, 0);
      if (p == 3) {
        elem(ELT_NODALRB, p, 4, nodes, 1, 0, 7);
        elem(ELT_NODALRB, p, 4, nodes, 0, 1, 7);
      }
    }
    for (int i = 6; i <= 999; ++i) GATTR[i] = i % 13 + 1;
  }
  void add_surf(int p) {
    double xyz[4][3];
    for (int k = 0; k < 4; ++k) xyz[k][0] = p, xyz[k][1] = k / 2, xyz[k][2] = k % 2;
    ASSERT_EQ(add_bilinear_surf(p, xyz), p);
  }
  void elem(int type, int p, int n, const int* nodes, int surf, int seq, int b5) {
    const int e = ++NELEM;
    std::memset(ELEMREC[e], 0, sizeof ELEMREC[0]);
    ELEMREC[e][0] = MAXEID = e;
    ELEMREC[e][1] = surf;
    for (int k = 0; k < n; ++k) ELEMREC[e][2 + k] = nodes[k];
    SETELCODE(ELCODE[e], type, p, n, seq, b5, 9);
  }
};

TEST_F(PartDeletion, RemovingAPartRenumbersEveryReference) {
  CURPART = 4;
  TOOLTAB[0] = 2;
  TOOLTAB[1] = 4;
  TOOLTAB[2] = 2;
  TOOLTAB[11] = 41;  // second row follows the first
  TOOLTAB[12] = 21;
  DYNAINCNT = 5;
  DYNAINPID = PARTID[2];
  const int serial3 = PARTSER[3], id5 = PARTID[5];
  const int colour999 = GATTR[999];

  delete_part_data(2, 8);

  ASSERT_EQ(NPART, 4);
  // Rows moved down with their serial, ID, name, role, material, property.
  EXPECT_EQ(name_of(2), "PART3   ");
  EXPECT_EQ(PARTSER[2], serial3);
  EXPECT_EQ(PARTID[4], id5);
  EXPECT_EQ(PARTROLE[2], 13);
  EXPECT_EQ(PARTMAT[2], 23);
  EXPECT_EQ(PARTPROP[4], 35);
  EXPECT_EQ(PARTROLE[5], 0);
  EXPECT_EQ(MAXPID, 5);
  EXPECT_EQ(CURPART, 3);
  // Colour slots: the tail moved down, slot 999 by the +4 rule.
  EXPECT_EQ(GATTR[998], colour999);
  EXPECT_EQ(GATTR[999], colour999 + 4 > 13 ? 1 : colour999 + 4);
  EXPECT_EQ(GATTR[5], 6 % 13 + 1);
  // Tool table: the entry of part 2 gone, part 4 is now 3.
  EXPECT_EQ(TOOLTAB[0], 1);
  EXPECT_EQ(TOOLTAB[1], 3);
  EXPECT_EQ(TOOLTAB[2], 0);
  EXPECT_EQ(TOOLTAB[11], 41);
  EXPECT_EQ(DYNAINCNT, 0);
  EXPECT_EQ(DYNAINPID, 0);

  // Lines, elements and surfaces of part 2 are gone; later ones renumbered.
  ASSERT_EQ(NLINE, 4);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(get_line_part(i), i) << "line " << i;
    EXPECT_EQ(LINEXYZ[2 * i][0], float(i < 2 ? i : i + 1));
  }
  ASSERT_EQ(NSURF, 4);
  for (int s = 1; s <= 4; ++s) {
    EXPECT_EQ(get_surf_part(s), s);
    EXPECT_EQ(SURFREC[s][0], s < 2 ? s : s + 1);  // IDs kept
  }
  ASSERT_EQ(NELEM, 6);
  const int parts[6] = {1, 2, 2, 2, 3, 4};
  const int surfs[6] = {1, 2, 0, 0, 3, 4};
  for (int e = 1; e <= 6; ++e) {
    EXPECT_EQ(ELPART(ELCODE[e]), parts[e - 1]) << "element " << e;
    if (ELTYPE(ELCODE[e]) != ELT_SHELL) continue;
    EXPECT_EQ(ELEMREC[e][1], surfs[e - 1]) << e;
  }
  EXPECT_EQ(ELBYTE4(ELCODE[4]), 1);  // slot sequence kept
  EXPECT_EQ(ELBYTE5(ELCODE[4]), 7);  // draw-bead property byte kept
  EXPECT_EQ(ELBYTE6(ELCODE[4]), 9);  // and the second kind-specific byte
  // The nodes of part 2 are no longer used: removed, the others renumbered.
  EXPECT_EQ(NNODE, 16);
  EXPECT_EQ(NODEID[ELEMREC[2][2]] / 100, 300);
  EXPECT_EQ(NODXYZ[ELEMREC[6][5]][1], 3.0f);

  // IDs never go down and serials are never reused.
  const int a = add_part("NEW");
  EXPECT_EQ(PARTID[a], 6);
  EXPECT_EQ(PARTSER[a], 6);
}

TEST_F(PartDeletion, CurrentPartAndLastPart) {
  CURPART = 5;
  const int serial = PARTSER[4];
  delete_part_data(5, 8);
  EXPECT_EQ(CURPART, 0);
  EXPECT_EQ(NPART, 4);
  EXPECT_EQ(MAXPID, 5);
  delete_part_data(1, 8);
  EXPECT_EQ(PARTSER[3], serial);
  EXPECT_EQ(get_line_part(1), 1);
  EXPECT_EQ(get_surf_part(3), 3);
  EXPECT_EQ(add_part("X"), 4);
  EXPECT_EQ(PARTID[4], 6);
}

TEST_F(PartDeletion, PartialFlagsKeepThePart) {
  const int before_elems = NELEM;
  delete_part_data(2, 0);
  delete_part_data(9, 7);
  EXPECT_EQ(NELEM, before_elems);
  EXPECT_EQ(NLINE, 5);
  EXPECT_EQ(NSURF, 5);

  delete_part_data(2, 1);  // lines only
  EXPECT_EQ(NLINE, 4);
  EXPECT_EQ(get_line_part(2), 3);
  EXPECT_EQ(NSURF, 5);

  delete_part_data(2, 2);  // the shell, not the beam; its unused nodes go
  EXPECT_EQ(NELEM, before_elems - 1);
  EXPECT_EQ(ELTYPE(ELCODE[2]), ELT_BEAM);
  EXPECT_EQ(NNODE, 18);

  delete_part_data(3, 4);  // surfaces: shells of part 3 lose theirs
  EXPECT_EQ(NSURF, 4);
  EXPECT_EQ(NPART, 5);
  EXPECT_EQ(ELEMREC[3][1], 0);
  EXPECT_EQ(ELEMREC[6][1], 3);  // part 4's shell follows its surface
}

}  // namespace
