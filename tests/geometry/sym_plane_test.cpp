// The symmetry plane record (both byte orders), mirroring, clipping to the
// outline, and the snapping of nodes onto the plane(s).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "geometry/geometry_base.h"
#include "geometry/sym_plane.h"
#include "model/db_format.h"
#include "model/store.h"
#include "base/questions.h"

namespace {

int g_answer = 0;
int g_asked = 0;

SymPlane sample() {
  SymPlane r{};
  r.side = 1, r.applied = 0, r.z = 12.5f;
  r.p1[0] = 10, r.p1[1] = 20, r.p2[0] = 10, r.p2[1] = 120;  // the line x = 10
  r.defined = 1, r.kind = 3;
  const float o[8] = {-50, -50, 150, -50, 150, 150, -50, 150};
  std::memcpy(r.outline, o, sizeof o);
  return r;
}

class SymPlaneCase : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NNODE = NELEM = MAXNID = MAXEID = 0;
    NPART = 1;
    PARTON[1] = 1;
    free_sym_plane();
  }
  void TearDown() override {
    free_sym_plane();
    reset_question_service();
  }
};

TEST_F(SymPlaneCase, TheRecordRoundTripsInBothByteOrders) {
  int kind = 0;
  get_sym_plane_kind(kind);
  EXPECT_EQ(kind, -2);
  void* block = reinterpret_cast<void*>(1);
  int length = -1;
  pack_sym_plane(&block, length);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(length, 0);

  const SymPlane r = sample();
  // As written on this machine, and as written in the other byte order.
  unsigned char same[68], other[68];
  std::memcpy(same, &r, 68);
  for (int w = 0; w < 17; ++w)
    for (int b = 0; b < 4; ++b) other[4 * w + b] = same[4 * w + 3 - b];
  for (int swap : {0, 1}) {
    DbFile f;
    f.swap = swap;
    unpack_sym_plane(f, swap ? other : same, 68);
    ASSERT_NE(SYMPLANE, nullptr);
    EXPECT_EQ(std::memcmp(SYMPLANE, &r, 68), 0) << "swap " << swap;
    EXPECT_EQ(std::memcmp(SYMPLANEBACKUP, &r, 68), 0);
    pack_sym_plane(&block, length);
    ASSERT_EQ(length, 68);
    EXPECT_EQ(std::memcmp(block, &r, 68), 0);
    std::free(block);
  }
  // Other lengths are ignored.
  DbFile f;
  SymPlane changed = r;
  changed.kind = 2;
  unpack_sym_plane(f, &changed, 80);
  get_sym_plane_kind(kind);
  EXPECT_EQ(kind, 3);
  set_sym_plane_applied();
  EXPECT_EQ(is_sym_plane_applied(), 1);
  EXPECT_EQ(SYMPLANEBACKUP->applied, 1);
  SYMPLANE->z = 99;
  restore_sym_plane();
  EXPECT_EQ(SYMPLANE->z, 12.5f);
}

TEST_F(SymPlaneCase, MirrorsNormalsAndClipping) {
  const SymPlane r = sample();
  float p[3], n[3];
  ASSERT_EQ(get_sym_plane_normal(&r, p, n), 1);
  EXPECT_EQ(n[0], -1.0f);  // (0, 0, 1) x (0, 1, 0)
  ASSERT_EQ(get_sym_cross_plane_normal(&r, p, n), 1);
  EXPECT_EQ(n[1], -1.0f);
  const float pt[2] = {10, 20}, dir[2] = {0, 1}, zero[2] = {0, 0};
  const float src[3] = {13, 7, 4}, on[3] = {10, 55, 1};
  float dst[3];
  ASSERT_EQ(mirror_pt_2d(src, dst, pt, dir), 1);
  EXPECT_FLOAT_EQ(dst[0], 7);
  EXPECT_FLOAT_EQ(dst[1], 7);
  EXPECT_EQ(dst[2], 4);
  ASSERT_EQ(mirror_pt_2d(on, dst, pt, dir), 1);
  EXPECT_FLOAT_EQ(dst[0], 10);
  EXPECT_FLOAT_EQ(dst[1], 55);
  EXPECT_EQ(mirror_pt_2d(src, dst, pt, zero), 0);

  // A line through a corner: the corner counts once.
  const float a[2] = {-60, -60}, b[2] = {160, 160};
  float o1[2], o2[2];
  ASSERT_EQ(clip_line_to_quad(r.outline, a, b, o1, o2), 1);
  EXPECT_FLOAT_EQ(o1[0], -50);
  EXPECT_FLOAT_EQ(o2[0], 150);
  const float ba[2] = {160, 160}, ab[2] = {-60, -60};
  ASSERT_EQ(clip_line_to_quad(r.outline, ba, ab, o1, o2), 1);
  EXPECT_FLOAT_EQ(o1[0], 150) << "in the direction of the line";
  const float far1[2] = {500, 0}, far2[2] = {500, 10};
  EXPECT_EQ(clip_line_to_quad_ext(r.outline, far1, far2, o1, o2), 0);
  EXPECT_EQ(o1[0], 500);
}

TEST_F(SymPlaneCase, SnappingToOneOrTwoPlanes) {
  SymPlane r = sample();
  auto node = [](float x, float y) {
    const int i = ++NNODE;
    NODXYZ[i][0] = x, NODXYZ[i][1] = y, NODXYZ[i][2] = 3;
    NODEID[i] = i * 100 + 1;
    return i;
  };
  const int corner = node(10.3f, 20.2f), side = node(10.4f, 70), cross = node(60, 19.8f);
  float out[3] = {0, 0, 3};
  snap_node_to_sym_plane(corner, &r, out, 0.5);
  EXPECT_EQ(out[0], 10.0f);
  EXPECT_EQ(out[1], 20.0f) << "near both planes: P1";
  snap_node_to_sym_plane(side, &r, out, 0.5);
  EXPECT_FLOAT_EQ(out[0], 10.0f);
  EXPECT_FLOAT_EQ(out[1], 70.0f);
  snap_node_to_sym_plane(cross, &r, out, 0.5);
  EXPECT_FLOAT_EQ(out[0], 60.0f);
  EXPECT_FLOAT_EQ(out[1], 20.0f);
  r.kind = 2;
  snap_node_to_sym_plane(cross, &r, out, 0.5);
  EXPECT_FLOAT_EQ(out[0], 10.0f) << "one plane: no tolerance test";
}

TEST_F(SymPlaneCase, BoundaryNodesSnapAndCancelPutsThemBack) {
  const SymPlane r = sample();
  // A 2 x 1 strip of quads in the quadrant x >= 10, y >= 20, its left and
  // lower edges 0.2 off the planes.
  std::vector<int> n;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) {
      const int k = ++NNODE;
      NODXYZ[k][0] = 10.2f + 5 * i, NODXYZ[k][1] = 20.2f + 5 * j, NODXYZ[k][2] = 0;
      NODEID[k] = k * 100 + 1;
      n.push_back(k);
    }
  DynArray* elems = create_dyn_array(DYN_INT);
  for (int i = 0; i < 2; ++i) {
    const int e = ++NELEM;
    ELEMREC[e][0] = ++MAXEID;
    const int q[4] = {n[std::size_t(i)], n[std::size_t(i + 1)], n[std::size_t(i + 4)], n[std::size_t(i + 3)]};
    for (int k = 0; k < 4; ++k) ELEMREC[e][2 + k] = q[k];
    SETELCODE(ELCODE[e], ELT_SHELL, 1, 4, 0, 0, 0);
    append_dyn_array_int(elems, e);
  }
  std::vector<float> before(&NODXYZ[1][0], &NODXYZ[NNODE][0] + 3);
  QUESTIONSVC.ask_yes_no_abort_msg = [](int number, const char*) {
    g_asked = number;
    return g_answer;
  };
  g_answer = 3;  // cancel
  snap_bdy_nodes_to_sym_plane(0.5, elems, &r, 1);
  EXPECT_EQ(g_asked, 104106);
  EXPECT_EQ(std::vector<float>(&NODXYZ[1][0], &NODXYZ[NNODE][0] + 3), before) << "cancel leaves every node";

  g_answer = 1;
  snap_bdy_nodes_to_sym_plane(0.5, elems, &r, 1);
  EXPECT_EQ(NODXYZ[n[0]][0], 10.0f);
  EXPECT_EQ(NODXYZ[n[0]][1], 20.0f) << "the corner node on P1";
  EXPECT_FLOAT_EQ(NODXYZ[n[1]][1], 20.0f) << "on the second plane";
  EXPECT_FLOAT_EQ(NODXYZ[n[3]][0], 10.0f) << "on the first plane";
  EXPECT_FLOAT_EQ(NODXYZ[n[5]][0], 20.2f) << "far from both";
  clear_dyn_array(elems);
  std::free(elems);
}

TEST_F(SymPlaneCase, PrincipalAxesAndTheChosenAxis) {
  // An ellipse-like cloud along the direction (1, 1), symmetric about it.
  std::vector<double> x, y;
  for (int i = 0; i < 36; ++i) {
    const double t = i * M_PI / 18, a = 20 * std::cos(t), b = 5 * std::sin(t);
    x.push_back(3 + (a - b) / std::sqrt(2.0));
    y.push_back(4 + (a + b) / std::sqrt(2.0));
  }
  const double c[2] = {3, 4};
  double f[2], s[2];
  ASSERT_EQ(fit_principal_axes(x.data(), y.data(), 36, c, f, s), 0);
  EXPECT_NEAR(std::fabs(f[0] * s[0] + f[1] * s[1]), 0.0, 1e-9);
  const double* major = std::fabs(f[0] * 1 + f[1] * 1) > std::fabs(s[0] + s[1]) ? f : s;
  EXPECT_NEAR(std::fabs(major[0] + major[1]) / std::sqrt(2.0), 1.0, 1e-6);
  const int pick = choose_sym_axis(x.data(), y.data(), 36, c, f, s);
  EXPECT_TRUE(pick == 1 || pick == 2);
  EXPECT_EQ(choose_sym_axis(x.data(), y.data(), 0, c, f, s), 2);
  EXPECT_EQ(fit_principal_axes(nullptr, y.data(), 36, c, f, s), -1);
  // No die parts yet: no boundary nodes, no line.
  float outline[8], z = -1, p1[2] = {7, 7}, p2[2] = {8, 8};
  EXPECT_EQ(fit_sym_line_to_die(outline, z, p1, p2), 0);
  EXPECT_EQ(p1[0], 7.0f);
}

}  // namespace
