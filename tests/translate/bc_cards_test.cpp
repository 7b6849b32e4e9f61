// Goldens of the boundary-condition card writers: laid out by hand from
// the card formats (tabs, widths, three exponent digits).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "analysis/curves/load_curve_command.h"
#include "analysis/deck_writer.h"
#include "analysis/analysis_setup.h"
#include "edit/vector_sets.h"
#include "kvtest.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/model_services.h"
#include "model/part_ops.h"
#include "model/set_records.h"
#include "model/store.h"
#include "tests/translate/fe_workspace.h"
#include "translate/bc_cards.h"
#include "translate/export_format.h"

namespace {

std::string run(void (*writer)(std::FILE*)) {
  const std::string path = kvtest::work_dir() + "/bc.txt";
  std::FILE* f = std::fopen(path.c_str(), "w");
  writer(f);
  std::fclose(f);
  return kvtest::read_file(path);
}

void nodes(int n) {
  for (int k = 1; k <= n; ++k) NODEID[k] = (100 + k) * 100 + 1;
  NNODE = n;
}

void open_unit(int unit, const char* name) {
  char path[1024];
  kernel_file_name(name, path);
  ASSERT_EQ(unit_open(unit, path), 0);
}

TEST(BcCards, ThreeDigitExponents) {
  EXPECT_EQ(c_e3(1.0, 10, 2, true), " 1.00E+000");
  EXPECT_EQ(c_e3(2.5e8, 16, 9, true), "2.500000000E+008");
  EXPECT_EQ(c_e3(-1.5e-12, 11, 3, false), "-1.500e-012");
}

TEST(BcCards, ConstraintsMergedPerNode) {
  nodes(3);
  open_unit(LUNBCN, "kestrova.bcn");
  const int a[4] = {0, 1, 0, 2000013}, b[4] = {0, 36, 0, 0};
  int st = 0;
  WRINTREC(a, 3, LUNBCN, st);
  WRINTREC(b, 3, LUNBCN, st);
  NSPCSET = 2;
  SPCSETCNT[1] = SPCSETCNT[2] = 3;
  const float o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
  add_lcs(5, o, x, y);
  add_lcs(77, o, x, y);
  EXPECT_EQ(run(write_bc_spcs),
            "*BOUNDARY_SPC_NODE\t\t\t\t\t\t\t\t\n"
            "$ NID/NSID\t       CID\t      DOFX\t      DOFY\t      DOFZ\t     DOFRX\t     DOFRY\t     DOFRZ\t\n"
            "       101\t         0\t         1\t         0\t         1\t         0\t         0\t         1\t\n"
            "       103\t        77\t         1\t         0\t         1\t         0\t         0\t         0\t\n");
}

TEST(BcCards, NodalAndElementLoads) {
  nodes(2);
  NELEM = 1;
  ELEMREC[1][0] = 55;
  open_unit(LUNLOD, "kestrova.lod");
  float n[3][3] = {{0, 0, 0}, {3, 4, 0}, {0, 0, 0}};
  float e[2][3] = {{0, 0, 0}, {9, 0, 0.5f}};
  int c1 = 1, c2 = 1, st = 0;
  WRVECSET(n, c1, 1, LUNLOD, st);
  WRVECSET(e, c2, 2, LUNLOD, st);
  NLOADSET = 2;
  LOADSETCNT[1] = c1;
  LOADSETCNT[2] = c2;
  EXPECT_EQ(run(write_bc_loads),
            "*LOAD_NODE_POINT\t\t\t\t\n"
            "      NODE\t       DOF\t      LCID\t        SF\t\n"
            "       101\t         3\t         4\t     1.000\t\n"
            "*LOAD_SHELL_ELEMENT\t\t\t\t\n"
            "'       EID\t      LCID\t        SF\t        AT\t\n"
            "        55\t         9\t     1.000\t     0.500\t\n");
}

TEST(BcCards, VelocitiesFromTheScratchFile) {
  nodes(2);
  open_unit(4, "kestrova.inv");
  float t[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, r[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 2.0f}};
  int nn = 1, ne = 0, st = 0;
  WRVELSET(t, r, nn, nullptr, ne, 4, st);
  unit_close(4, false);
  NVELNOD = nn;
  EXPECT_EQ(run(write_bc_velocities),
            "*INITIAL_VELOCITY_NODE\t\t\t\t\t\t\t\n"
            "       NID\t        VX\t        VY\t        VZ\t       VXR\t       VYR\t       VZR\t\n"
            "102\t0.000e+000\t 0.00E+000\t 0.00E+000\t 0.00E+000\t 0.00E+000\t 2.00E+000\t\n");
}

TEST(BcCards, StopperCurvesAndVector) {
  NPART = 2;
  PARTID[1] = 11;
  PARTID[2] = 12;
  MAXLCID = 20;
  ENDTIME = 0.05f;
  ISTROKE = 3;
  STOPPERS = {};
  STOPPERS.count = 2;
  STOPPERS.part[0] = 1;
  STOPPERS.part[1] = 2;
  const float p0[5] = {10, 5, 2, 0, 0.04f}, p1[5] = {0, 0, 3, 0.01f, 0};
  for (int i = 0; i < 5; ++i) STOPPERS.param[i][0] = p0[i], STOPPERS.param[i][1] = p1[i];
  STOPPERS.vecflag[1] = 1;
  STOPPERS.vec[1][2] = -1;
  // The curves end at 1.05 x ENDTIME = 0.0525 (ENDTIME 0.05 as a 32-bit real).
  const std::string out = run(write_bc_stoppers);
  const std::string want =
      "*CONSTRAINED_RIGID_BODY_STOPPERS\t\t\t\t\t\t\t\t\n"
      "$  RIGID BODY TRAVEL LIMIT IS:\t  1.000e+001\t  5.000e+000\t  2.000e+000\t\n"
      "$      PID\t     LCMAX\t     LCMIN\t    PSIDMX\t    PSIDMN\t    LCVMNX\t       DIR\t       VID\t\n"
      "        11\t       -31\t       -32\t         0\t         0\t        33\t         3\t         0\t\n"
      "$       TB\t        TD\t\n"
      "0.000000\t0.040000\t\n"
      "*DEFINE_CURVE\t\n        31\t\n"
      "    0.000000000E+000\t    1.000000000E+001\t\n"
      "    5.250000078E-002\t    1.000000000E+001\t\n"
      "*DEFINE_CURVE\t\n        32\t\n"
      "    0.000000000E+000\t    5.000000000E+000\t\n"
      "    5.250000078E-002\t    5.000000000E+000\t\n"
      "*DEFINE_CURVE\t\n        33\t\n"
      "    0.000000000E+000\t    2.000000000E+000\t\n"
      "    5.250000078E-002\t    2.000000000E+000\t\n"
      "$  RIGID BODY TRAVEL LIMIT IS:\t  0.000e+000\t  0.000e+000\t  3.000e+000\t\n"
      "$      PID\t     LCMAX\t     LCMIN\t    PSIDMX\t    PSIDMN\t    LCVMNX\t       DIR\t       VID\t\n"
      "        12\t         0\t         0\t         0\t         0\t        36\t         4\t         2\t\n"
      "$       TB\t        TD\t\n"
      "0.010000\t0.000000\t\n"
      "*DEFINE_CURVE\t\n        36\t\n"
      "    0.000000000E+000\t    3.000000000E+000\t\n"
      "    5.250000078E-002\t    3.000000000E+000\t\n"
      "*DEFINE_VECTOR\t\n"
      "         2\t 0.000e+000\t 0.000e+000\t 0.000e+000\t 0.000e+000\t 0.000e+000\t -1.000e+000\t\n";
  EXPECT_EQ(out, want);
  ENDTIME = 0;
  EXPECT_NE(run(write_bc_stoppers).find("    1.000000000E+005\t"), std::string::npos);
}

}  // namespace
