// The integer list routines, the shell centroid list and the fixed fields
// of the NASTRAN cards.
#include <gtest/gtest.h>

#include <cstring>

#include "edit/edit_kernel_hooks.h"
#include "tests/translate/nastran_fixture.h"
#include "translate/centroid_list.h"
#include "translate/int_lists.h"
#include "translate/nastran_fields.h"

TEST(IntLists, FindAddAndBinarySearch) {
  const int a[3] = {3, -5, 5};
  EXPECT_EQ(IFINDABS(a, 5, 3), 2);
  EXPECT_EQ(IFINDABS(a, -5, 3), -1);
  EXPECT_EQ(IFINDABS(a, 5, 0), -1);

  int list[4] = {}, count = 0, flag = 0;
  ADDUNIQUE(7, list, count, flag);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(flag, 1);
  ADDUNIQUE(7, list, count, flag);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(flag, -1);
  ADDUNIQUE(9, list, count, flag);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(list[1], 9);

  const int s[4] = {1, -2, 4, -9};
  EXPECT_EQ(IBSRCHABS(s, 4, 4), 3);
  EXPECT_EQ(IBSRCHABS(s, 2, 4), 2);
  EXPECT_EQ(IBSRCHABS(s, 9, 4), 4);
  EXPECT_EQ(IBSRCHABS(s, 5, 4), -1);
  const int one[1] = {3};
  EXPECT_EQ(IBSRCHABS(one, 4, 1), -1);
}

TEST(ShellCentroids, LiveShellsOnly) {
  nastest::reset_model();
  for (int i = 1; i <= 4; ++i) {
    NODEID[i] = i * 100 + 1;
    NODXYZ[i][0] = float(i % 2), NODXYZ[i][1] = float(i / 3), NODXYZ[i][2] = 0;
  }
  NNODE = 4;
  auto add = [](int id, int type, int part) {
    const int e = ++NELEM;
    ELEMREC[e][0] = id;
    ELEMREC[e][2] = 1, ELEMREC[e][3] = 2, ELEMREC[e][4] = 3, ELEMREC[e][5] = 4;
    SETELCODE(ELCODE[e], type, part, 4, 0, 0, 0);
  };
  add(1, ELT_SHELL, 1);
  add(0, ELT_SHELL, 1);   // deleted
  add(3, ELT_SHELL, 0);   // no part
  add(4, ELT_SHELL2, 1);  // the second shell kind
  add(5, ELT_SOLID, 1);
  add(6, ELT_SHELL, 1);
  int count = -7;
  SHELLCENTROIDS(nullptr, NODXYZ, ELEMREC, count);
  EXPECT_EQ(count, -7);  // no work buffer: nothing changes
  int st = 0;
  ALLOCWORK6M(st);
  SHELLCENTROIDS(nullptr, NODXYZ, ELEMREC, count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(IWORK[1], 1);
  EXPECT_EQ(IWORK[2], 6);
  const float* c = reinterpret_cast<const float*>(WORK6MH[0]);
  EXPECT_FLOAT_EQ(c[0], 0.5f);
  EXPECT_FLOAT_EQ(c[1], 0.5f);
  FREEWORK6M();
}

TEST(NastranFields, ReadAndWrite) {
  struct Real {
    const char* text;
    int implied;
    double value;
  };
  const Real reals[] = {{"1.-4", 0, 1e-4},     {"7.+7", 0, 7e7},       {"-6.22-15", 0, -6.22e-15},
                        {"1.5D3", 0, 1500.0},  {" 2.5E+01", 0, 25.0},  {"250", 3, 0.25},
                        {"        ", 0, 0.0},  {"-.35", 0, -0.35},     {"12", 0, 12.0}};
  for (const Real& r : reals) {
    double v = -1;
    EXPECT_TRUE(nas_real_text(r.text, int(std::strlen(r.text)), r.implied, v)) << r.text;
    EXPECT_DOUBLE_EQ(v, r.value) << r.text;
  }
  double v = 0;
  for (const char* bad : {"1.2.3", "E5", "1.-", "THRU", "1-4-"})
    EXPECT_FALSE(nas_real_text(bad, int(std::strlen(bad)), 0, v)) << bad;
  NasLine l;
  const char* text = "CORD2R*  1              ";
  nas_set_line(l, text, int(std::strlen(text)));
  int i = 0;
  EXPECT_TRUE(nas_int(l, 9, 24, i));
  EXPECT_EQ(i, 1);  // a left-justified large-field integer

  EXPECT_EQ(fmt_e(8, 3, 1.5), ".150E+01");
  EXPECT_EQ(fmt_e(8, 2, 1.5), "0.15E+01");
  EXPECT_EQ(fmt_e(10, 4, -1.234), "-.1234E+01");
  EXPECT_EQ(fmt_e(8, 3, 0.0), ".000E+00");
  EXPECT_EQ(fmt_e(8, 3, -1.5), "********");
  EXPECT_EQ(fmt_1pe(16, 9, -1.5), "-1.500000000E+00");
  EXPECT_EQ(fmt_f(8, 3, -0.5), "  -0.500");
  EXPECT_EQ(fmt_f(8, 3, 123456.0), "********");
  EXPECT_EQ(fmt_i0(6, 6, 12), "000012");
  EXPECT_EQ(fmt_i(8, 123456789), "********");
}
