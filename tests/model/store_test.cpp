#include <gtest/gtest.h>

#include <cstring>

#include "model/kernel_units.h"
#include "model/lines.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

struct PageCase {
  int part;
  int byte1;
  int byte2;
};

TEST(ElementCode, PartPageEncodingRoundTrips) {
  const PageCase cases[] = {
      {0, 0, 0},      {1, 0, 1},     {127, 0, 127},  {128, 1, 127},  {254, 127, 127},
      {255, 1, 'F'},  {381, 127, 'F'}, {382, 1, 'G'}, {508, 127, 'G'}, {509, 1, 'H'},
      {636, 1, 'I'},  {763, 1, 'J'}, {889, 127, 'J'}, {890, 1, 'K'},  {1000, 111, 'K'},
      {1016, 127, 'K'},
  };
  for (const PageCase& c : cases) {
    unsigned char code[7];
    SETELCODE(code, 4, c.part, 3, 2, 200, 9);
    EXPECT_EQ(code[1], c.byte1) << "part " << c.part;
    EXPECT_EQ(code[2], c.byte2) << "part " << c.part;
    EXPECT_EQ(ELPART(code), c.part);
    EXPECT_EQ(ELTYPE(code), 4);
    EXPECT_EQ(ELNNODE(code), 3);
    EXPECT_EQ(ELBYTE4(code), 2);
    EXPECT_EQ(ELBYTE5(code), 200);
    EXPECT_EQ(ELBYTE6(code), 9);
  }
}

TEST(ElementCode, UnknownPageByteDecodesToPartZero) {
  for (int tag : {2, 0x45, 0x4C, 126, 128, 255}) {
    unsigned char code[7] = {4, 5, static_cast<unsigned char>(tag), 4, 0, 0, 0};
    EXPECT_EQ(ELPART(code), 0) << "byte 2 = " << tag;
  }
}

TEST(PackedIntegers, TruncatingDivisionAndPacking) {
  int v = 17;
  EXPECT_EQ(IPACK1000(v, 3), 17003);
  EXPECT_EQ(v, 17003);
  EXPECT_EQ(IDIV1000(v), 17);
  EXPECT_EQ(IMOD1000(v), 3);
  // A deleted line keeps its last point and has part 0.
  int deleted = 42000;
  EXPECT_EQ(IMOD1000(deleted), 0);
  EXPECT_EQ(IDIV1000(deleted), 42);

  int n = 123;
  EXPECT_EQ(IPACK100(n, 1), 12301);
  EXPECT_EQ(IDIV100(n), 123);
  EXPECT_EQ(IMOD100(n), 1);

  const int minus1 = -1;
  EXPECT_EQ(IMOD100(minus1), -1);
  EXPECT_EQ(IDIV100(minus1), 0);
  const int neg = -1234;
  EXPECT_EQ(IMOD1000(neg), -234);
  EXPECT_EQ(IDIV1000(neg), -1);
}

TEST(PackedIntegers, OutOfRangeIdsDoNotWrap) {
  int id = 30000000;  // ID * 100 exceeds the int32 range
  IPACK100(id, 1);
  EXPECT_GT(id, 0);
  int low = -30000000;
  IPACK100(low, 1);
  EXPECT_LT(low, 0);
}

// The packed words of the store have limits that the appenders keep: a
// value past them is refused with its message and nothing changes, where
// packing it would have wrapped or clamped into another value.
TEST(PackedIntegers, AppendersRefuseWhatTheirPackingCannotHold) {
  set_model_workspace_values();
  NNODE = NELEM = NLINE = NLPT = NPART = 0;
  const float xyz[3] = {1, 2, 3};

  // Node IDs: ID x 100 + status must stay an int32.
  MAXNID = NODE_ID_LIMIT - 1;
  ASSERT_EQ(add_node(xyz), 1);
  EXPECT_EQ(IDIV100(NODEID[1]), NODE_ID_LIMIT);
  EXPECT_EQ(IMOD100(NODEID[1]), 1);
  STOREMSG = 0;
  EXPECT_EQ(add_node(xyz), -1);
  EXPECT_EQ(STOREMSG, 109005);
  EXPECT_EQ(NNODE, 1);
  EXPECT_EQ(MAXNID, NODE_ID_LIMIT);

  // Shell thickness: x 1e8 in an int32 (up to 21.47).
  int quad[4] = {1, 1, 1, 1};
  const int shell = add_elem(1, 4, quad);
  ASSERT_GT(shell, 0);
  ASSERT_EQ(set_elem_thickness(shell, 1.5f), 1);
  EXPECT_EQ(ELEMREC[shell][8], 150000000);
  EXPECT_FLOAT_EQ(get_elem_thickness(shell), 1.5f);
  for (float bad : {21.5f, 1e30f, -0.5f}) {
    STOREMSG = 0;
    EXPECT_EQ(set_elem_thickness(shell, bad), -1) << bad;
    EXPECT_EQ(STOREMSG, 109006) << bad;
    EXPECT_EQ(ELEMREC[shell][8], 150000000) << bad;
  }
  int beam[2] = {1, 1};
  const int bar = add_elem(1, 2, beam);
  EXPECT_EQ(set_elem_thickness(bar, 1.0f), -1) << "not a shell";

  // Lines: last point x 1000 + part, so part 1000 would read as part 0
  // (deleted) of the next point.
  NPART = 1000;
  const float pts[6] = {0, 0, 0, 1, 0, 0};
  ASSERT_EQ(add_line(999, 2, pts, 0), 1);
  EXPECT_EQ(get_line_part(1), 999);
  STOREMSG = 0;
  EXPECT_EQ(add_line(1000, 2, pts, 0), -1);
  EXPECT_EQ(STOREMSG, 109007);
  EXPECT_EQ(NLINE, 1);
  EXPECT_EQ(NLPT, 2);
  STOREMSG = 0;
  set_line_part(1, 1000);
  EXPECT_EQ(STOREMSG, 109007);
  EXPECT_EQ(get_line_part(1), 999);
  EXPECT_EQ(IDIV1000(LINEPK[1]), 2);
}

TEST(Workspace, InitialiserSetsCapacitiesAndUnits) {
  MAXNID = 77;
  set_model_workspace_values();
  EXPECT_EQ(NODECAP, 1000000);
  EXPECT_EQ(ELEMCAP, 1000000);
  EXPECT_EQ(DECKELCAP, 1000000);
  EXPECT_EQ(LINECAP, 150000);
  EXPECT_EQ(LPTCAP, 900000);
  EXPECT_EQ(PARTCAP, 1000);
  EXPECT_EQ(PROPCAP, 1000);
  EXPECT_EQ(FILEFACT, 0);
  EXPECT_EQ(MAXNID, 0);
  EXPECT_EQ(SURFISO[0], 0);
  EXPECT_EQ(SURFISO[1], -1);
  EXPECT_EQ(SURFISO[SURF_SLOTS], -1);
  EXPECT_EQ(ISOU, 5);
  EXPECT_EQ(ISOV, 5);
  EXPECT_FLOAT_EQ(VIEWPXW, 1700.0f);
  EXPECT_FLOAT_EQ(VIEWPXH, 700.0f);
  EXPECT_EQ(PLNORM, -1);
  EXPECT_EQ(SESPLAY, -1);
  EXPECT_EQ(SESSTEP, -1);
  EXPECT_EQ(POSTSW1, 1);
  EXPECT_EQ(POSTSW2, -1);
  EXPECT_EQ(SHADEMODE, 0);
  EXPECT_FLOAT_EQ(VIEWZNF[0], -1000.0f);
  EXPECT_FLOAT_EQ(VIEWZNF[1], 1000.0f);
  EXPECT_NEAR(PIVAL, 3.14159265f, 1e-6);
  EXPECT_EQ(WORK4M, nullptr);
  EXPECT_EQ(WORK6M, nullptr);

  const int units[] = {LUNIN, LUNOUT, LUNSES, LUNDB,  LUNSCR, LUNWRK, LUNTEM,
                       LUNSTR, LUNPTL, LUNBCN, LUNLOD, LUNMSG, LUNTMP, LUNFAC,
                       LUNAUX, LUNINE, LUNINN, LUNBIT, LUNNST, LUNEST, LUNAUX2};
  const int expected[] = {5, 6, 9, 11, 12, 13, 14, 15, 16, 17, 18,
                          19, 20, 21, 22, 23, 24, 25, 33, 34, 42};
  for (size_t i = 0; i < sizeof units / sizeof units[0]; ++i) EXPECT_EQ(units[i], expected[i]);
}

}  // namespace
