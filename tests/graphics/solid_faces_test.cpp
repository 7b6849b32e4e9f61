// The solid face list: outer faces of hexahedra, wedges and tetrahedra,
// the pairing tolerance, the kept elements of modes 2 and 3, the clipping
// box, the limits, and the real element table behind a save or an undo
// snapshot while the face table stands in for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "edit/active_window.h"
#include "graphics/solid_faces.h"
#include "kvtest.h"
#include "model/compaction.h"
#include "model/db_format_fixture.h"
#include "model/kernel_units.h"
#include "model/scratch_files.h"
#include "model/undo.h"

namespace {

class SolidFaces : public dbtest::DbFileTest {
 protected:
  void SetUp() override {
    DbFileTest::SetUp();
    reset();
    ASSERT_EQ(unit_open(LUNSCR, (kvtest::work_dir() + "/kestrova.scr").c_str()), 0);
    ASSERT_EQ(unit_open(LUNFAC, (kvtest::work_dir() + "/kestrova.fac").c_str()), 0);
    CLIPON = 0;
  }
  void TearDown() override {
    unit_close(LUNSCR, true);
    unit_close(LUNFAC, true);
    FREEWORK();
    FACETABLE = 0;
    DbFileTest::TearDown();
  }
  void reset() {
    dbtest::fresh_model();
    ALLOCWORK();
    ASSERT_NE(WORK6M, nullptr);
    part = add_part("SOLID");
  }
  int node(float x, float y, float z) {
    const float p[3] = {x, y, z};
    return add_node(p);
  }
  int elem(int type, int p, std::vector<int> nodes) {
    const int e = add_elem(p, int(nodes.size()), nodes.data());
    SETELCODE(ELCODE[e], type, p, int(nodes.size()), 0, 0, 0);
    return e;
  }
  // A hexahedron with its lower corner at (x, y, z) and edge a.
  int hex(float x, float y, float z, float a = 1, int p = 0) {
    std::vector<int> n;
    const float c[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                           {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (const auto& q : c) n.push_back(node(x + a * q[0], y + a * q[1], z + a * q[2]));
    return elem(ELT_SOLID, p ? p : part, n);
  }
  int run(int mode) {
    int status = 99;
    SOLFACELIST(status, mode);
    return status;
  }
  int part = 0;
};

}  // namespace

TEST_F(SolidFaces, OneHexahedronGivesItsSixFaces) {
  const int h = hex(0, 0, 0);
  ELEMREC[h][0] = 4711;
  const int corner4 = ELEMREC[h][5], corner1 = ELEMREC[h][2];
  ASSERT_EQ(run(1), 1);
  ASSERT_EQ(NELEM, 6);
  for (int e = 1; e <= 6; ++e) {
    EXPECT_EQ(ELTYPE(ELCODE[e]), ELT_SHELL);
    EXPECT_EQ(ELNNODE(ELCODE[e]), 4);
    EXPECT_EQ(ELPART(ELCODE[e]), part);
    EXPECT_EQ(ELEMREC[e][0], 4711);
    EXPECT_EQ(ELEMREC[e][1], e) << "the face number";
  }
  EXPECT_EQ(ELEMREC[1][2], corner4);
  EXPECT_EQ(ELEMREC[1][5], corner1);
  EXPECT_TRUE(dbtest::msg_shown(102713));
  EXPECT_TRUE(dbtest::msg_shown(102717));
  EXPECT_EQ(FACETABLE, 1);
  ASSERT_TRUE(restore_element_table());
  EXPECT_EQ(NELEM, 1);
  EXPECT_EQ(ELTYPE(ELCODE[1]), ELT_SOLID);
  EXPECT_EQ(FACETABLE, 0);
}

TEST_F(SolidFaces, SharedFacesGoAndTheTolerancePairsOnlyNearCentroids) {
  struct Case {
    const char* name;
    float dx, dy;
    int faces;
  };
  // The second hexahedron sits on the first; its bottom face's centroid is
  // moved by (dx, dy) from the first one's top face.
  const Case cases[] = {{"shared", 0, 0, 10},
                        {"0.0009 in x", 0.0009f, 0, 10},
                        {"0.0009 in x and y", 0.0009f, 0.0009f, 12},
                        {"0.002 in y", 0, 0.002f, 12}};
  for (const Case& c : cases) {
    reset();
    hex(0, 0, 0);
    hex(c.dx, c.dy, 1);
    ASSERT_EQ(run(2), 1) << c.name;
    EXPECT_EQ(NELEM, c.faces) << c.name;
  }
}

TEST_F(SolidFaces, TetrahedronWedgeAndThreeFacesAtOneCentroid) {
  const int a = node(0, 0, 0), b = node(1, 0, 0), c = node(0, 1, 0);
  elem(ELT_SOLID, part, {a, b, c, node(0, 0, 1)});
  elem(ELT_SOLID, part, {node(5, 0, 0), node(6, 0, 0), node(5, 1, 0), node(5, 0, 1), node(6, 0, 1), node(5, 1, 1)});
  ASSERT_EQ(run(1), 1);
  ASSERT_EQ(NELEM, 9);
  int triangles = 0;
  for (int e = 1; e <= NELEM; ++e) triangles += ELNNODE(ELCODE[e]) == 3;
  EXPECT_EQ(triangles, 6);
  ASSERT_TRUE(restore_element_table());

  // Three tetrahedra on one base triangle: one pair of base faces goes,
  // the third base face stays.
  reset();
  const int p = node(0, 0, 0), q = node(1, 0, 0), r = node(0, 1, 0);
  elem(ELT_SOLID, part, {p, q, r, node(0.2f, 0.2f, 1)});
  elem(ELT_SOLID, part, {p, q, r, node(0.2f, 0.2f, -1)});
  elem(ELT_SOLID, part, {p, q, r, node(0.3f, 0.1f, 2)});
  ASSERT_EQ(run(2), 1);
  EXPECT_EQ(NELEM, 10);
}

TEST_F(SolidFaces, KeptElementsFollowTheFaces) {
  const int shell_part = add_part("SHEET");
  hex(0, 0, 0);
  const int s = elem(ELT_SHELL, shell_part, {node(5, 0, 0), node(6, 0, 0), node(6, 1, 0), node(5, 1, 0)});
  ELEMREC[s][1] = 1;  // a shell with word 2 at 1
  int record[ELEMREC_WORDS];
  unsigned char code[ELCODE_BYTES];
  std::memcpy(record, ELEMREC[s], sizeof record);
  std::memcpy(code, ELCODE[s], sizeof code);
  ASSERT_EQ(run(2), 1);
  ASSERT_EQ(NELEM, 7);
  EXPECT_EQ(std::memcmp(ELEMREC[7], record, sizeof record), 0);
  EXPECT_EQ(std::memcmp(ELCODE[7], code, sizeof code), 0);
  ASSERT_TRUE(restore_element_table());

  // Mode 3 leaves out the elements whose word 2 is 1 and rebuilds the
  // table without any solid.
  ASSERT_EQ(run(3), 1);
  EXPECT_EQ(NELEM, 6);
  ASSERT_TRUE(restore_element_table());
  ELEMREC[1][0] = 0;
  SETELCODE(ELCODE[1], ELT_BEAM, shell_part, 2, 0, 0, 0);
  EXPECT_EQ(run(2), -1) << "mode 2 without solid faces changes nothing";
  EXPECT_EQ(NELEM, 2);
  ASSERT_EQ(run(3), 1);
  EXPECT_EQ(NELEM, 1);
  EXPECT_EQ(ELTYPE(ELCODE[1]), ELT_BEAM);
}

TEST_F(SolidFaces, ClippingBoxAndHiddenParts) {
  const int shell_part = add_part("SHEET");
  hex(0, 0, 0);
  hex(5, 0, 0);
  const int hidden = add_part("HIDDEN");
  PARTON[hidden] = 0;
  hex(10, 0, 0, 1, hidden);
  elem(ELT_SHELL, shell_part, {node(0, 0, 3), node(1, 0, 3), node(1, 1, 3), node(0, 1, 3)});
  elem(ELT_SHELL, shell_part, {node(5, 0, 3), node(9, 0, 3), node(9, 1, 3), node(5, 1, 3)});
  const float box[6] = {-1, -1, -1, 5.5f, 5, 5};
  std::memcpy(CLIPBOX, box, sizeof box);
  CLIPON = 1;
  ASSERT_EQ(run(2), 1);
  // The first solid's faces and the first shell: the second solid and the
  // second shell reach out of the box, the hidden part's solid is not shown.
  EXPECT_EQ(NELEM, 7);
  EXPECT_EQ(ELTYPE(ELCODE[7]), ELT_SHELL);
  EXPECT_EQ(ELPART(ELCODE[7]), shell_part);
}

TEST_F(SolidFaces, LimitsLeaveTheTableAsItWas) {
  // 499,998 hexahedra, a wedge and two tetrahedra: 3,000,001 faces.
  const int n[8] = {node(0, 0, 0), node(1, 0, 0), node(1, 1, 0), node(0, 1, 0),
                    node(0, 0, 1), node(1, 0, 1), node(1, 1, 1), node(0, 1, 1)};
  for (int k = 0; k < 499998; ++k) elem(ELT_SOLID, part, {n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]});
  elem(ELT_SOLID, part, {n[0], n[1], n[2], n[4], n[5], n[6]});
  elem(ELT_SOLID, part, {n[0], n[1], n[2], n[4]});
  elem(ELT_SOLID, part, {n[0], n[1], n[2], n[5]});
  NODEID[n[0]] = NODEID[n[0]] / 100 * 100 + 7;
  const auto before = dbtest::elems_digest();
  EXPECT_EQ(run(2), -2);
  EXPECT_TRUE(dbtest::msg_shown(102712));
  EXPECT_EQ(dbtest::elems_digest(), before);
  EXPECT_EQ(NODEID[n[0]] % 100, 7) << "node codes unchanged";
  EXPECT_EQ(FACETABLE, 0);

  // Faces and kept elements beyond the element table's capacity.
  reset();
  hex(0, 0, 0);
  hex(3, 0, 0);
  elem(ELT_BEAM, part, {1, 2});
  ELEMCAP = 12;
  const auto small = dbtest::elems_digest();
  EXPECT_EQ(run(2), -2);
  EXPECT_EQ(dbtest::elems_digest(), small);
  ELEMCAP = 13;
  EXPECT_EQ(run(2), 1);
  EXPECT_EQ(NELEM, 13);
}

TEST_F(SolidFaces, StructuredBlockGivesItsSurface) {
  const int n = 6;
  std::vector<int> id((n + 1) * (n + 1) * (n + 1));
  auto at = [&](int i, int j, int k) { return id[(k * (n + 1) + j) * (n + 1) + i]; };
  for (int k = 0; k <= n; ++k)
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) id[(k * (n + 1) + j) * (n + 1) + i] = node(0.1f * i, 0.1f * j, 0.1f * k);
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        elem(ELT_SOLID, part,
             {at(i, j, k), at(i + 1, j, k), at(i + 1, j + 1, k), at(i, j + 1, k), at(i, j, k + 1),
              at(i + 1, j, k + 1), at(i + 1, j + 1, k + 1), at(i, j + 1, k + 1)});
  ASSERT_EQ(run(2), 1);
  EXPECT_EQ(NELEM, 6 * n * n);
}

TEST_F(SolidFaces, SaveWhileTheFaceTableStandsWritesTheModel) {
  hex(0, 0, 0);
  hex(0, 0, 1);
  elem(ELT_BEAM, part, {1, 2});
  const auto model = dbtest::elems_digest();
  ASSERT_EQ(run(2), 1);
  ASSERT_EQ(NELEM, 11);
  const std::string file = kvtest::work_dir() + "/faces.kv";
  ASSERT_EQ(save_db_file(file.c_str()), 1);
  ASSERT_TRUE(restore_element_table());
  ASSERT_EQ(dbtest::elems_digest(), model);

  dbtest::fresh_model();
  FILE* fp = std::fopen(file.c_str(), "rb");
  ASSERT_NE(fp, nullptr);
  const int loaded = load_db_file(fp);
  std::fclose(fp);
  ASSERT_GE(loaded, 0);
  EXPECT_EQ(NELEM, 3);
  EXPECT_EQ(dbtest::elems_digest(), model);
}

TEST_F(SolidFaces, UndoSnapshotWhileTheFaceTableStandsHoldsTheModel) {
  init_temp_files();
  ASSERT_EQ(init_undo(), 0);
  hex(0, 0, 0);
  hex(0, 0, 1);
  const auto model = dbtest::elems_digest();
  ASSERT_EQ(run(1), 1);
  ASSERT_EQ(NELEM, 10);
  // A command begun over the face table: its snapshot is the model's.
  ASSERT_EQ(push_undo(DBM_ELEMS, "over the faces"), 1);
  end_command();
  ASSERT_TRUE(restore_element_table());
  hex(5, 5, 5);
  undo_last();
  EXPECT_EQ(NELEM, 2) << "10 would be the faces";
  EXPECT_EQ(dbtest::elems_digest(), model);
  close_undo();
  remove_temp_files();
}
