// The index file: a golden of a three-part model (two blanks, one with a
// forming-limit curve and one by the Keeler formula, and a punch), laid
// out by hand from the record formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "analysis/analysis_setup.h"
#include "analysis/curves/load_curve_command.h"
#include "analysis/deck_writer.h"
#include "base/session.h"
#include "kvtest.h"
#include "model/db_tables.h"
#include "model/store.h"
#include "tests/translate/fe_workspace.h"
#include "translate/index_file.h"

namespace {

void part(int p, const char* name, int role, int mat, int prop, float thick) {
  std::string n = name;
  n.resize(8, ' ');
  std::memcpy(PARTNAME[p], n.data(), 8);
  PARTID[p] = 10 * p;
  PARTROLE[p] = role;
  PARTMAT[p] = mat;
  PARTPROP[p] = prop;
  PARTTHICK[p] = thick;
}

void material(int m, int id, int type, const char* name) {
  MATTAB.type[m] = type;
  MATTAB.row1[m] = id;
  std::string n = name;
  n.resize(8, ' ');
  std::memcpy(MATTAB.name[m], n.data(), 8);
}

TEST(IndexFile, ThreePartsWithBothFormingLimitRules) {
  NNODE = 4;
  NELEM = 1;
  NPART = 3;
  ISTROKE = 3;
  UNITDENS = 1.0f;
  DRAWTYPE = 1;
  std::snprintf(DBPATH, sizeof DBPATH, "/models/door.kv");
  part(1, "BLANK1", 1, 1, 1, 1.0f);
  part(2, "BLANK2", 1, 2, 1, 1.0f);
  part(3, "PUNCH", 2, 0, 0, 0.0f);
  NMAT = 2;
  material(1, 101, 1, "ALU");
  MATTAB.parm[1][0] = 2.7e-9f;
  MATTAB.parm[1][1] = 70000;
  MATTAB.parm[1][2] = 0.33f;
  MATTAB.parm[1][98] = 5;  // its FLD curve (W99)
  material(2, 102, 18, "DC04");
  MATTAB.parm[2][4] = 0.2f;  // n
  NPROP = 1;
  PROPTAB.type[1] = 2;
  PROPTAB.row1[1] = 7;
  std::memcpy(PROPTAB.name[1], "SHELL1  ", 8);
  PROPTAB.parm[1][0] = 2;
  PROPTAB.parm[1][5] = 1;
  NCURVE = 1;
  CURVEID[1] = 5;
  std::memcpy(CURVENAME[1], "FLC     ", 8);
  CURVENPT[1] = 3;
  const float ys[3] = {0.30f, 0.25f, 0.28f};
  for (int i = 0; i < 3; ++i) CURVEXY[1][i][0] = float(i) * 0.1f - 0.1f, CURVEXY[1][i][1] = ys[i];
  const std::string path = kvtest::work_dir() + "/door.idx";
  ASSERT_EQ(write_index_file_to(path.c_str()), 1);
  const std::string text = kvtest::read_file(path);
  const std::string ruler = "$---+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----8\n";
  ASSERT_EQ(text.substr(0, 31), "$ qvx/KESTROVA Index File      ");
  const std::string body = text.substr(text.find('\n') + 1);
  const std::string want =
      "$ KEYWORD VERSION 02\n$\n" + ruler + "*DATABASE_FILE\n/models/door.kv\n" + ruler +
      "*DATABASE_STATISTICS\n$     NPRT       NND       NEL       NLN      NSRF\n"
      "         3         4         1         0         0\n" +
      ruler + "*DATABASE_UNIT\n$     NUNT          DESCRIPTIN\n         0          MM, TON, SEC, N \n" + ruler +
      "*DRAW_TYPE\n$     TYPE          DESCRIPTIN\n         1          Double action (3)\n" + ruler +
      "*DRAW_DIRECTION\n$    DIRCT          DESCRIPTIN\n         3          Z \n" + ruler +
      "*PART_KV\n$PARTNAME                               TOOLNAME\n$      PID     SECID       MID     FLDID\n"
      "BLANK1                                  BLANK     \n"
      "        10         7       101         1\n"
      "BLANK2                                  BLANK     \n"
      "        20         7       102         2\n"
      "PUNCH                                   PUNCH     \n"
      "        30         0         0         0\n" +
      ruler + "$Material infomation:\n"
      "*MAT_ELASTIC\n$MATERIAL NAME:       ALU     \n"
      "$      MID        RO         E        PR        DA        DB         K\n"
      "       101 2.70E-009 7.00E+004 3.30E-001\n" +
      ruler +
      "*DEFINE_CURVE\n$CURVENAME  FLC     \n$     LCID      SIDR       SFA       SFO      OFFA      OFFO    DATTYP\n"
      "         5         0\n$                 A1                  O1\n"
      "   -1.000000015E-001    3.000000119E-001\n"
      "    0.000000000E+000    2.500000000E-001\n"
      "    1.000000015E-001    2.800000012E-001\n"
      "*MAT_POWER_LAW_PLASTICITY\n$MATERIAL NAME:       DC04    \n"
      "$      MID        RO         E        PR         K         N       SRC       SRP\n"
      "       102 0.00E+000 0.00E+000 0.00E+000 0.00E+000 2.00E-001 0.00E+000 0.00E+000\n"
      "$     SIGY        VP\n 0.00E+000 0.00E+000\n" +
      ruler + "$Section infomation:\n*SECTION_SHELL\n$PROPERTY NAME:       SHELL1  \n"
      "$      SID    ELFORM      SHRF       NIP     PROPT   QR/IRID     ICOMP\n"
      "         7         2  0.000000  0.000000  0.000000  0.000000\n"
      "$       T1        T2        T3        T4      NLOC\n"
      "  1.000000  0.000000  0.000000  0.000000\n" +
      ruler +
      "*DEFINE_FLD\n$    FLDID      LCID FLD0(E-S) FLD0(T-S)         N         T         R\n"
      "         1         5  0.250000  0.223144  0.230000  1.000000  1.000000\n"
      "*DEFINE_FLD\n$    FLDID      LCID FLD0(E-S) FLD0(T-S)         N         T         R\n"
      "         2         0  0.356513  0.304917  0.200000  1.000000  1.000000\n" +
      ruler + "*END\n";
  EXPECT_EQ(body, want);
}

TEST(IndexFile, EmptyMeshEndsAfterTheDrawDirection) {
  NPART = 1;
  UNITDENS = 100.0f;
  const std::string path = kvtest::work_dir() + "/empty.idx";
  ASSERT_EQ(write_index_file_to(path.c_str()), 1);
  const std::string text = kvtest::read_file(path);
  EXPECT_NE(text.find("        -1          UnKnow \n"), std::string::npos);
  EXPECT_EQ(text.find("*PART_KV"), std::string::npos);
  EXPECT_EQ(text.find("*END"), std::string::npos);
  // The draw-direction record (keyword, header, value) is the last one.
  const std::string tail = text.substr(text.rfind("*DRAW_DIRECTION"));
  EXPECT_EQ(std::count(tail.begin(), tail.end(), '\n'), 3) << tail;
  EXPECT_EQ(write_index_file_to("/nonexistent-folder/x.idx"), -1);
}

}  // namespace
