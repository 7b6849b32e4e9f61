// The transform kernels of the transformation page: the four matrices and
// the local-system mappings against OpenCASCADE's gp_Trsf, copies and moves
// of elements, lines and surfaces on small hand-built models, the shared
// nodes of the system to system copy (coincident node table), the undo
// kernels and the refusal of a copy that does not fit.
#include <gtest/gtest.h>

#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "../geometry/pool_surface.h"
#include "edit/preprocess/transform_kernels.h"
#include "edit_fixture.h"
#include "edit/local_frames.h"
#include "model/set_records.h"
#include "model/compaction.h"
#include "model/lines.h"
#include "model/model_services.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/surfaces.h"

namespace {

using edit_test::add_test_elem;
using edit_test::add_test_node;

class TransformKernels : public edit_test::EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    NLCS = 0;
    ACTLCS = 0;
    NSURF = 0;
    SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
    INITSURFCAPS();
    part1 = add_part("P1");
    part2 = add_part("P2");
  }
  int part1 = 0, part2 = 0;
};

// System 1: origin (1, 2, 3), z along (0, 1, 1), x along (1, 0, 0).
constexpr float ORG[3] = {1, 2, 3};
gp_Ax3 system_one() { return gp_Ax3(gp_Pnt(1, 2, 3), gp_Dir(0, 1, 1), gp_Dir(1, 0, 0)); }
void add_system_one() {
  const float z[3] = {1, 3, 4}, x[3] = {2, 2, 3};
  ASSERT_EQ(add_lcs(-1, ORG, z, x), 0);
}
// System 2: origin (-5, 0, 2), z along (1, 0, 0), x along (0, 0, -1).
gp_Ax3 system_two() { return gp_Ax3(gp_Pnt(-5, 0, 2), gp_Dir(1, 0, 0), gp_Dir(0, 0, -1)); }
void add_system_two() {
  const float o[3] = {-5, 0, 2}, z[3] = {-4, 0, 2}, x[3] = {-5, 0, 1};
  ASSERT_EQ(add_lcs(-1, o, z, x), 1);
}

void expect_pnt(const float* a, const gp_Pnt& b, double tol = 2e-5) {
  EXPECT_NEAR(a[0], b.X(), tol);
  EXPECT_NEAR(a[1], b.Y(), tol);
  EXPECT_NEAR(a[2], b.Z(), tol);
}

const std::vector<gp_Pnt> SAMPLE = {gp_Pnt(0, 0, 0), gp_Pnt(1, 2, 3), gp_Pnt(-4.5, 0.25, 7),
                                    gp_Pnt(10, -3, -2)};

// Each matrix, in the global system and in system 1, against gp_Trsf (in
// system 1 the OpenCASCADE transform is conjugated by the system's frame).
TEST_F(TransformKernels, MatricesAgreeWithOpenCascade) {
  add_system_one();
  struct Case {
    const char* name;
    TransformMatrix m;
    gp_Trsf t;  // in local coordinates
  };
  std::vector<Case> cases;
  auto add = [&](const char* name, const TransformMatrix& m, const gp_Trsf& t) {
    cases.push_back({name, m, t});
  };
  TransformMatrix m;
  gp_Trsf t;
  const gp_Dir axes[3] = {gp::DZ(), gp::DY(), gp::DX()};
  for (int k = 0; k < 3; ++k) {
    build_rotate_matrix(37.5, k, m);
    t.SetRotation(gp_Ax1(gp::Origin(), axes[k]), 37.5 * M_PI / 180.0);
    add("rotate", m, t);
  }
  const gp_Dir normals[3] = {gp::DZ(), gp::DX(), gp::DY()};
  for (int k = 0; k < 3; ++k) {
    build_mirror_matrix(k, m);
    t.SetMirror(gp_Ax2(gp::Origin(), normals[k]));
    add("mirror", m, t);
  }
  build_translate_matrix(5.0, 3, 4, 0, m);
  t.SetTranslation(gp_Vec(3, 4, 0));
  add("translate", m, t);
  // A direction of 1e-4 or less is taken as entered.
  build_translate_matrix(2.0, 5e-5, 0, 0, m);
  t.SetTranslation(gp_Vec(1e-4, 0, 0));
  add("short direction", m, t);
  const double o[3] = {1, -2, 0.5}, f[3] = {2.5, 2.5, 2.5};
  build_scale_matrix(o, f, m);
  t.SetScale(gp_Pnt(1, -2, 0.5), 2.5);
  add("scale", m, t);

  gp_Trsf to_local;
  to_local.SetTransformation(system_one());
  for (const Case& c : cases)
    for (int lcs : {0, 1}) {
      const gp_Trsf whole = lcs ? to_local.Inverted() * c.t * to_local : c.t;
      for (const gp_Pnt& p : SAMPLE) {
        float q[3] = {float(p.X()), float(p.Y()), float(p.Z())};
        transform_point(lcs, c.m, q);
        SCOPED_TRACE(std::string(c.name) + (lcs ? " in system 1" : " global"));
        expect_pnt(q, p.Transformed(whole));
      }
    }
  // Unequal factors keep the origin point fixed, axis by axis.
  const double f2[3] = {2, 3, -1};
  build_scale_matrix(o, f2, m);
  float q[3] = {2, 0, 1};
  transform_point(-1, m, q);
  EXPECT_FLOAT_EQ(q[0], 1 + 2 * 1);
  EXPECT_FLOAT_EQ(q[1], -2 + 3 * 2);
  EXPECT_FLOAT_EQ(q[2], 0.5f - 0.5f);
}

std::vector<float> all_nodes() {
  std::vector<float> out;
  for (int i = 1; i <= NNODE; ++i) out.insert(out.end(), NODXYZ[i], NODXYZ[i] + 3);
  return out;
}
void expect_nodes_near(const std::vector<float>& want, double tol) {
  const std::vector<float> got = all_nodes();
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << i;
}

// Two quads sharing an edge, part 1, and a third element of part 2 that
// shares one corner with the second quad.
struct Strip {
  int n[7];
  int e[3];
};
Strip make_strip() {
  Strip s;
  s.n[0] = add_test_node(1, 0, 0, 0);
  s.n[1] = add_test_node(2, 1, 0, 0);
  s.n[2] = add_test_node(3, 2, 0, 0);
  s.n[3] = add_test_node(4, 0, 1, 0);
  s.n[4] = add_test_node(5, 1, 1, 0);
  s.n[5] = add_test_node(6, 2, 1, 0);
  s.n[6] = add_test_node(7, 3, 1, 0);
  s.e[0] = add_test_elem(1, 4, 1, {s.n[0], s.n[1], s.n[4], s.n[3]});
  s.e[1] = add_test_elem(2, 4, 1, {s.n[1], s.n[2], s.n[5], s.n[4]});
  s.e[2] = add_test_elem(3, 4, 2, {s.n[2], s.n[6], s.n[5]});
  return s;
}

TEST_F(TransformKernels, ElementCopiesShareTheirNewNodes) {
  const Strip s = make_strip();
  TransformMatrix m;
  build_rotate_matrix(90, 0, m);
  int* copies = nullptr;
  ASSERT_EQ(transform_elems(-1, 0, m, 2, s.e, copies, 0), 2);
  ASSERT_NE(copies, nullptr);
  EXPECT_EQ(NNODE, 7 + 6);
  EXPECT_EQ(NELEM, 5);
  // The copies keep type, node order and part; their IDs are new.
  int count = 0, a[8], b[8];
  get_elem_nodes(copies[0], count, a);
  ASSERT_EQ(count, 4);
  get_elem_nodes(copies[1], count, b);
  EXPECT_EQ(a[1], b[0]);
  EXPECT_EQ(a[2], b[3]);
  for (int k = 0; k < 4; ++k) EXPECT_GT(a[k], 7) << "no copy shares an original node";
  EXPECT_EQ(get_elem_part(copies[1]), 1);
  EXPECT_EQ(get_elem_id(copies[1]), 5);
  float p[3];
  get_node_xyz(b[1], p);  // (2, 0, 0) turned 90 degrees about Z
  EXPECT_NEAR(p[0], 0, 1e-6);
  EXPECT_NEAR(p[1], 2, 1e-6);
  std::free(copies);

  // A copy into a given part; an empty list gives an empty copies list.
  ASSERT_EQ(transform_elems(part2, 0, m, 1, s.e + 2, copies, 0), 1);
  EXPECT_EQ(get_elem_part(copies[0]), part2);
  std::free(copies);
  ASSERT_EQ(transform_elems(-1, 0, m, 0, s.e, copies, 0), 0);
  EXPECT_NE(copies, nullptr);
  std::free(copies);
}

// The coincident node table at work: the system to system copy of two
// quads sharing an edge makes 6 nodes, and two coincident but distinct
// nodes become one, where the matrix copy keeps them apart.
TEST_F(TransformKernels, SystemCopyMergesCoincidentNodes) {
  add_system_one();
  add_system_two();
  const Strip s = make_strip();
  int* copies = nullptr;
  ASSERT_EQ(lcs2lcs_elems(-1, 1, 2, 2, s.e, copies, 0), 2);
  EXPECT_EQ(NNODE, 7 + 6);
  int count = 0, a[8], b[8];
  get_elem_nodes(copies[0], count, a);
  get_elem_nodes(copies[1], count, b);
  EXPECT_EQ(a[1], b[0]);
  EXPECT_EQ(a[2], b[3]);
  // Positions against gp_Trsf: source local coordinates placed in the target.
  gp_Trsf t;
  t.SetDisplacement(system_one(), system_two());
  float p[3];
  get_node_xyz(b[1], p);
  expect_pnt(p, gp_Pnt(2, 0, 0).Transformed(t));
  std::free(copies);

  // Node 8 on top of node 2 (within 0.5e-4), used by a third quad in place
  // of node 2.
  const int twin = add_test_node(8, 1.00005f, 0, 0);
  const int q = add_test_elem(4, 4, 1, {twin, s.n[2], s.n[5], s.n[4]});
  const int pair[2] = {s.e[0], q};
  const int before = NNODE;
  TransformMatrix m;
  build_translate_matrix(10, 0, 0, 1, m);
  ASSERT_EQ(transform_elems(-1, 0, m, 2, pair, copies, 0), 2);
  EXPECT_EQ(NNODE - before, 7) << "matrix copy keeps the twins apart";
  std::free(copies);
  const int mid = NNODE;
  ASSERT_EQ(lcs2lcs_elems(-1, 0, 0, 2, pair, copies, 0), 2);
  EXPECT_EQ(NNODE - mid, 6) << "system copy joins them";
  get_elem_nodes(copies[0], count, a);
  get_elem_nodes(copies[1], count, b);
  EXPECT_EQ(a[1], b[0]);
  get_node_xyz(a[1], p);
  EXPECT_FLOAT_EQ(p[0], 1.0f) << "same source and target: the copy lies on the original";
  std::free(copies);
}

TEST_F(TransformKernels, MovesDragSharedNodesAndUndoRestores) {
  add_system_one();
  const Strip s = make_strip();
  const std::vector<float> start = all_nodes();
  TransformMatrix m;
  build_translate_matrix(2, 0, 0, 1, m);
  int* copies = reinterpret_cast<int*>(1);
  ASSERT_EQ(transform_elems(-1, 0, m, 1, s.e + 1, copies, 1), 1);
  EXPECT_EQ(copies, nullptr);
  EXPECT_EQ(NNODE, 7);
  EXPECT_FLOAT_EQ(NODXYZ[s.n[1]][2], 2) << "listed element's node";
  EXPECT_FLOAT_EQ(NODXYZ[s.n[2]][2], 2) << "corner shared with the unlisted element";
  EXPECT_FLOAT_EQ(NODXYZ[s.n[0]][2], 0);
  EXPECT_FLOAT_EQ(NODXYZ[s.n[6]][2], 0);
  untransform_elems(0, m, 1, s.e + 1);

  // Several kinds of move, each undone, newest first.
  TransformMatrix r, sc;
  build_rotate_matrix(33, 2, r);
  const double o[3] = {1, 1, 1}, f[3] = {0.5, 2, 3};
  build_scale_matrix(o, f, sc);
  transform_elems(-1, 1, r, 3, s.e, copies, 1);
  lcs2lcs_elems(-1, 0, 1, 3, s.e, copies, 1);
  transform_nodes(-1, sc, 7, s.n);
  untransform_nodes(-1, sc, 7, s.n);
  lcs2lcs_back_elems(0, 1, 3, s.e);
  untransform_elems(1, r, 3, s.e);
  expect_nodes_near(start, 2e-5);

  // Four quarter turns come back; the undo of a zero scale leaves the
  // points where the scale put them instead of collapsing them.
  TransformMatrix q;
  build_rotate_matrix(90, 1, q);
  for (int k = 0; k < 4; ++k) transform_nodes(1, q, 7, s.n);
  expect_nodes_near(start, 2e-5);
  const double zero[3] = {0, 1, 1};
  build_scale_matrix(o, zero, sc);
  transform_nodes(-1, sc, 7, s.n);
  const std::vector<float> flat = all_nodes();
  untransform_nodes(-1, sc, 7, s.n);
  expect_nodes_near(flat, 0);
}

TEST_F(TransformKernels, LineCopiesLandInTheirOwnParts) {
  const float a[6] = {0, 0, 0, 1, 0, 0}, b[9] = {0, 1, 0, 1, 1, 0, 2, 1, 0};
  const int lines[2] = {add_line(part1, 2, a, 0), add_line(part2, 3, b, 0)};
  TransformMatrix m;
  build_mirror_matrix(2, m);  // Z-X plane: y -> -y
  int* copies = nullptr;
  ASSERT_EQ(transform_lines(-1, 0, m, 2, lines, copies, 0), 2);
  EXPECT_EQ(NLINE, 4);
  EXPECT_EQ(get_line_part(copies[0]), part1);
  EXPECT_EQ(get_line_part(copies[1]), part2);
  float pts[9];
  copy_line_pts(copies[1], pts);
  EXPECT_FLOAT_EQ(pts[1], -1);
  EXPECT_FLOAT_EQ(pts[6], 2);
  copy_line_pts(lines[1], pts);
  EXPECT_FLOAT_EQ(pts[1], 1) << "the copied line stays";
  std::free(copies);
  // A move into the other system and back.
  // With the global system as source, the coordinates are read as
  // coordinates in the target system.
  add_system_one();
  lcs2lcs_lines(-1, 0, 1, 1, lines, copies, 1);
  EXPECT_EQ(copies, nullptr);
  copy_line_pts(lines[0], pts);
  gp_Trsf to_local;
  to_local.SetTransformation(system_one());
  expect_pnt(pts + 3, gp_Pnt(1, 0, 0).Transformed(to_local.Inverted()));
  lcs2lcs_back_lines(0, 1, 1, lines);
  copy_line_pts(lines[0], pts);
  EXPECT_NEAR(pts[3], 1, 1e-6);
  EXPECT_NEAR(pts[5], 0, 1e-6);
}

TEST_F(TransformKernels, SurfaceMirrorKeepsParameterLoops) {
  pool_surface::Spec s = pool_surface::bilinear();
  s.part = part1;
  s.loops = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, pool_surface::square(0, 1, 0, 1)};
  for (auto& p : s.cps) p[2] = 2 * p[0];
  const int surf = pool_surface::put(s);
  TransformMatrix m;
  build_mirror_matrix(1, m);  // Y-Z plane: x -> -x
  int* copies = nullptr;
  ASSERT_EQ(transform_surfs(-1, 0, m, 1, &surf, copies, 0), 1);
  ASSERT_EQ(NSURF, 2);
  EXPECT_EQ(get_surf_part(copies[0]), part1);
  EXPECT_NE(get_surf_id(copies[0]), get_surf_id(surf));
  SurfSnapshot* a = snapshot_db_surf(surf);
  SurfSnapshot* b = snapshot_db_surf(copies[0]);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->ncp, b->ncp);
  for (int c = 0; c < a->ncp; ++c) {
    EXPECT_FLOAT_EQ(b->cp[c][0], -a->cp[c][0]) << "same control-point order";
    EXPECT_FLOAT_EQ(b->cp[c][2], a->cp[c][2]);
  }
  ASSERT_EQ(b->npts, 9);
  EXPECT_FLOAT_EQ(b->pts[1][0], -1) << "model-space loop mirrored";
  EXPECT_FLOAT_EQ(b->pts[5][0], 1) << "parameter loop (1, 0) untouched";
  for (int r = 0; r < a->nreal; ++r) EXPECT_EQ(a->reals[r], b->reals[r]);
  free_surf_snapshot(a);
  free_surf_snapshot(b);
  std::free(copies);
  // A move in place, undone.
  TransformMatrix r;
  build_rotate_matrix(45, 0, r);
  transform_surfs(-1, 0, r, 1, &surf, copies, 1);
  EXPECT_NEAR(SCPXYZ.v[SURFREC[surf][5] + 1][1], std::sqrt(0.5), 1e-6);
  untransform_surfs(0, r, 1, &surf);
  EXPECT_NEAR(SCPXYZ.v[SURFREC[surf][5] + 1][0], 1, 1e-6);
  EXPECT_NEAR(SCPXYZ.v[SURFREC[surf][5] + 1][1], 0, 1e-6);
}

// A copy the element store cannot hold adds nothing and hands back no list.
TEST_F(TransformKernels, CopyThatDoesNotFitChangesNothing) {
  const Strip s = make_strip();
  const int cap = ELEMCAP;
  ELEMCAP = NELEM + 3;  // room for two more elements, not three
  TransformMatrix m;
  build_translate_matrix(1, 1, 0, 0, m);
  int* copies = reinterpret_cast<int*>(1);
  EXPECT_EQ(transform_elems(-1, 0, m, 3, s.e, copies, 0), -1);
  EXPECT_EQ(copies, nullptr);
  EXPECT_EQ(lcs2lcs_elems(-1, 0, 0, 3, s.e, copies, 0), -1);
  ELEMCAP = cap;
  EXPECT_EQ(NELEM, 3);
  EXPECT_EQ(NNODE, 7);
  EXPECT_EQ(MAXNID, 7);
  EXPECT_EQ(MAXEID, 3);
}

}  // namespace
