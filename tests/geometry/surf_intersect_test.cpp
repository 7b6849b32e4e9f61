// Surface-surface intersection against OpenCASCADE (GeomAPI_IntSS on the
// same B-spline surfaces, BRepAlgoAPI_Section on the trimmed faces of the
// shared IGES files) by the distance both ways; the cell-pair pieces, the
// subdivision helpers, the model-mode output and its refusals.
#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>

#include <cstdio>
#include <cstring>

#include "edit/edit_kernel.h"
#include "edit/kernel_messages.h"
#include "geometry/cell_pairs.h"
#include "geometry/circle_trim.h"
#include "geometry/iso_grid.h"
#include "geometry/line_surface.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "geometry/surf_intersect.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "kernel_scripts.h"
#include "surf_fixture.h"
#include "surf_intersect_fixture.h"

using namespace ssi_fixture;

namespace {

class SurfIntersect : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_line_store();
    clear_kernel_msg_log();
  }
};

// A cylinder about the z axis through the origin of radius r from z = -h
// to h, built by FULLREVSURF.
int cylinder_z(float r, float h, const float* origin = nullptr, int axis = 2) {
  float o[3] = {0, 0, 0};
  if (origin) o[0] = origin[0], o[1] = origin[1], o[2] = origin[2];
  float ax[6] = {o[0], o[1], o[2], o[0], o[1], o[2]};
  ax[3 + axis] += 1;
  float prof[3][3] = {};
  const int side = (axis + 1) % 3;
  for (int k = 1; k <= 2; ++k) {
    for (int c = 0; c < 3; ++c) prof[k][c] = o[c];
    prof[k][side] += r;
    prof[k][axis] += k == 1 ? -h : h;
  }
  int s = 0;
  const int i1 = 1, i2 = 2, draw = 0;
  FULLREVSURF(ax, prof, i1, i2, s, draw);
  return s;
}

TEST(CellPairs, QuadrilateralsCrossingTouchingAndCoplanar) {
  // Two unit squares crossing like an X: a two-point segment.
  const float a[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const float b[4][3] = {{0.5f, -0.5f, -0.5f}, {0.5f, 1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, {0.5f, -0.5f, 0.5f}};
  float xyz[QUADX_MAX][3], sta[QUADX_MAX][2], stb[QUADX_MAX][2];
  int n = 0;
  QUADXQUAD(a, b, n, xyz, sta, stb);
  ASSERT_EQ(n, 2);
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(xyz[k][0], 0.5f, 1e-6f);
    EXPECT_NEAR(xyz[k][2], 0.0f, 1e-6f);
    EXPECT_NEAR(sta[k][0], 0.5f, 1e-6f);  // the cell coordinates on a follow the point
    EXPECT_NEAR(sta[k][1], xyz[k][1], 1e-6f);
  }
  EXPECT_NEAR(std::fabs(xyz[0][1] - xyz[1][1]), 1.0f, 1e-6f);
  // Touching at a corner only: one point.
  const float c[4][3] = {{1, 1, 0}, {2, 1, 1}, {2, 2, 1}, {1, 2, 0.5f}};
  QUADXQUAD(a, c, n, xyz, sta, stb);
  EXPECT_EQ(n, 1);
  // Coplanar overlap: the clipped outline closed by its first point.
  const float d[4][3] = {{0.5f, 0.5f, 0}, {1.5f, 0.5f, 0}, {1.5f, 1.5f, 0}, {0.5f, 1.5f, 0}};
  QUADXQUAD(a, d, n, xyz, sta, stb);
  ASSERT_EQ(n, 5);
  EXPECT_FLOAT_EQ(xyz[0][0], xyz[4][0]);
  EXPECT_FLOAT_EQ(xyz[0][1], xyz[4][1]);
  for (int k = 0; k < 4; ++k) {
    EXPECT_GE(xyz[k][0], 0.5f - 1e-5f);
    EXPECT_LE(xyz[k][0], 1.0f + 1e-5f);
  }
  // An edge of b in a's plane, the rest of b off it: the clipped edge, with
  // edge coordinates on b.
  const float e[4][3] = {{0.25f, 0.5f, 0}, {1.5f, 0.5f, 0}, {1.5f, 0.5f, 1}, {0.25f, 0.5f, 1}};
  QUADXQUAD(a, e, n, xyz, sta, stb);
  ASSERT_EQ(n, 2);
  EXPECT_NEAR(std::min(xyz[0][0], xyz[1][0]), 0.25f, 1e-5f);
  EXPECT_NEAR(std::max(xyz[0][0], xyz[1][0]), 1.0f, 1e-5f);
  for (int k = 0; k < 2; ++k) EXPECT_FLOAT_EQ(stb[k][1], 0.0f);
}

TEST(CellPairs, InverseBilinearAndDuplicateSegments) {
  // A general quadrilateral: the forward map and back.
  const float p[4][2] = {{0, 0}, {2, 0.2f}, {2.5f, 1.8f}, {-0.3f, 1}};
  for (const auto& st : {std::array<float, 2>{0.3f, 0.6f}, {0.9f, 0.1f}, {0.5f, 0.5f}}) {
    const float s = st[0], t = st[1];
    float x[2];
    for (int k = 0; k < 2; ++k)
      x[k] = p[0][k] + s * (p[1][k] - p[0][k]) + t * (p[3][k] - p[0][k]) +
             s * t * (p[0][k] - p[1][k] + p[2][k] - p[3][k]);
    float ss = -1, tt = -1;
    int fail = 1;
    INVBILINEAR(p, x, ss, tt, fail);
    EXPECT_EQ(fail, 0);
    EXPECT_NEAR(ss, s, 1e-4f);
    EXPECT_NEAR(tt, t, 1e-4f);
  }
  // TRIMDUPSEG: a segment repeating line 1 backwards is dropped; one that
  // starts where line 1 ends stays whole.
  float xyz[4][3] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
  const int le[2] = {0, 2};
  float seg[2][3] = {{1, 0, 0}, {0, 0, 0}}, sa[2][2] = {}, sb[2][2] = {};
  int np = 2;
  const int first = 1, last = 1;
  TRIMDUPSEG(xyz, le, first, last, seg, sa, sb, np);
  EXPECT_EQ(np, 0);
  float seg2[2][3] = {{1, 0, 0}, {2, 0, 0}};
  np = 2;
  TRIMDUPSEG(xyz, le, first, last, seg2, sa, sb, np);
  EXPECT_EQ(np, 2);
}

TEST(SurfIntersectSubdivision, PowersBlockSizesAndQuadrantPairs) {
  const int cases[][3] = {{0, 6, 0}, {-3, 6, 0}, {5, 0, 0}, {1, 6, 1}, {4, 6, 4}, {5, 6, 8}, {16, 6, 16},
                          {36, 6, 32}, {200, 6, 32}, {3, 2, 2}};
  for (const auto& c : cases) {
    int n = c[0];
    POW2CAP(n, c[1]);
    EXPECT_EQ(n, c[2]) << c[0] << " " << c[1];
  }
  const int lev[4] = {1, 2, 3, 6};
  int s[4];
  SSIBLOCKSIZE(32, 32, 4, 8, lev, s);
  EXPECT_EQ(s[0], 32);
  EXPECT_EQ(s[1], 16);
  EXPECT_EQ(s[2], 1);
  EXPECT_EQ(s[3], 8);  // fewer cells than the divisor: the whole count
  // The next level halves every block but a one-cell one.
  SsiLevel l{};
  for (int k = 0; k < 4; ++k) l.lev[k] = 2, l.blk[k] = 2;
  l.flg[0] = -1;
  SsiLevel next{};
  SSINEXTLEVEL(l, 4, 1, next);
  EXPECT_EQ(next.lev[0], 2);
  EXPECT_EQ(next.blk[0], 2);
  EXPECT_EQ(next.blk[1], 4);  // quadrant 4: upper v
  EXPECT_EQ(next.blk[2], 3);  // quadrant 1: lower u
  EXPECT_EQ(next.blk[3], 3);
}

// Sampling: 2 control points a direction give 4 cells, 5 give 16 and 9 or
// more give 32 (read back from the parameters of the result points of a
// plane cut through the grid lines).
TEST_F(SurfIntersect, PlaneByPlaneIsExactToFloatAndAgreesWithIntSS) {
  const auto p1 = plane_patch(gp_Pnt(0, 0, 0), gp_Vec(10, 0, 0), gp_Vec(0, 10, 0));
  const auto p2 = plane_patch(gp_Pnt(6.5, -1, -5), gp_Vec(0, 12, 0), gp_Vec(-5, 0, 10));  // x + z/2 = 4
  const int a = store(p1), b = store(p2);
  const Result r = intersect(a, b);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.status, 1);
  for (const P3& q : r.lines[0]) {
    EXPECT_NEAR(q[0], 4.0, 2e-6);
    EXPECT_NEAR(q[2], 0.0, 2e-6);
  }
  const double h = hausdorff(r.lines, intss(p1, p2), [](const P3& q) { return q[1] >= 0 && q[1] <= 10; });
  std::printf("plane x plane: %.3g\n", h);
  EXPECT_LT(h, 1e-5);
  EXPECT_EQ(SSIGRID.counts1[0], 1);
  EXPECT_FLOAT_EQ(SSIGRID.box2[1], 1.0f);
  EXPECT_EQ(CURSURF.surf, a);
  // The published result holds the same line with its parameters.
  ASSERT_EQ(SSIRESULT.nl, 1);
  EXPECT_NEAR(SSIRESULT.uv1[1][0], 0.4f, 1e-6f);
}

TEST_F(SurfIntersect, PlaneByCylinderWithinTheChordSag) {
  const int cyl = cylinder_z(5, 8);
  ASSERT_EQ(cyl, 1);
  const auto plane = axis_plane(gp_Pnt(0, 0, 1.3), 2, 10);
  const int pl = store(plane);
  const Result r = intersect(pl, cyl);
  ASSERT_FALSE(r.lines.empty());
  // The sag of the widest sampling cell around (32 cells over three arcs).
  LOADCURSURF(cyl);
  double widest = 0, prev = 0;
  for (int k = 0; k <= 32; ++k) {
    float q[3];
    SURFPTSUV(cyl, 1, grid_value(k + 1, 32, 6, 2, 0, 3), 0.5f, -1, q);
    const double ang = std::atan2(q[1], q[0]);
    if (k > 0) widest = std::max(widest, std::fabs(std::remainder(ang - prev, 2 * M_PI)));
    prev = ang;
  }
  const double sag = 5 * (1 - std::cos(widest / 2));
  Handle(Geom_Surface) ref_cyl = new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 5);
  const double h = hausdorff(r.lines, intss(plane, ref_cyl));
  std::printf("plane x cylinder: %.4g, chord sag %.4g\n", h, sag);
  EXPECT_LT(h, sag * 1.05);
  EXPECT_GT(h, sag * 0.3);  // the chords of the cells, not a finer curve
}

TEST_F(SurfIntersect, CylinderByCylinder) {
  const int c1 = cylinder_z(5, 8);
  const int c2 = cylinder_z(3, 8, nullptr, 0);
  const Result r = intersect(c1, c2);
  ASSERT_FALSE(r.lines.empty());
  Handle(Geom_Surface) a = new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 5);
  Handle(Geom_Surface) b = new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)), 3);
  const double h = hausdorff(r.lines, intss(a, b));
  std::printf("cylinder x cylinder: %.4g in %zu lines\n", h, r.lines.size());
  EXPECT_LT(h, 0.05);
}

// A flat plate with a circular hole: the cut through the hole's centre is
// split at the hole.
TEST_F(SurfIntersect, AHoleSplitsTheLine) {
  const auto plate = plane_patch(gp_Pnt(0, 0, 0), gp_Vec(10, 0, 0), gp_Vec(0, 10, 0));
  std::vector<gp_Pnt2d> outer = {gp_Pnt2d(0, 0), gp_Pnt2d(1, 0), gp_Pnt2d(1, 1), gp_Pnt2d(0, 1), gp_Pnt2d(0, 0)};
  std::vector<gp_Pnt2d> hole;
  for (int k = 0; k <= 64; ++k) {
    const double t = -2 * M_PI * k / 64;  // clockwise
    hole.push_back(gp_Pnt2d(0.5 + 0.2 * std::cos(t), 0.5 + 0.2 * std::sin(t)));
  }
  const int a = store(plate, {outer, hole});
  const int b = store(plane_patch(gp_Pnt(5, -1, -1), gp_Vec(0, 12, 0), gp_Vec(0, 0, 2)));
  const Result r = intersect(a, b);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.status, 0);
  std::vector<std::array<double, 2>> spans;
  for (const Polyline& l : r.lines)
    spans.push_back({std::min(l.front()[1], l.back()[1]), std::max(l.front()[1], l.back()[1])});
  std::sort(spans.begin(), spans.end());
  EXPECT_NEAR(spans[0][0], 0, 1e-4);
  EXPECT_NEAR(spans[0][1], 3, 1e-4);
  EXPECT_NEAR(spans[1][0], 7, 1e-4);
  EXPECT_NEAR(spans[1][1], 10, 1e-4);
  // The other order of the surfaces gives the same pieces.
  EXPECT_EQ(intersect(b, a).lines.size(), 2u);
}

TEST_F(SurfIntersect, WindowApartSurfacesAndRefusals) {
  const auto p1 = plane_patch(gp_Pnt(0, 0, 0), gp_Vec(10, 0, 0), gp_Vec(0, 10, 0));
  const auto p2 = plane_patch(gp_Pnt(4, -1, -5), gp_Vec(0, 12, 0), gp_Vec(0, 0, 10));
  const int a = store(p1), b = store(p2);
  // A window on surface 1 away from the cut: nothing, and SSIRESULT keeps
  // the last result.
  ASSERT_EQ(intersect(a, b).lines.size(), 1u);
  const int before = SSIRESULT.le[1];
  clear_kernel_msg_log();
  EXPECT_TRUE(intersect(a, b, 1, 0.6f, 1, 0, 1).lines.empty());
  EXPECT_TRUE(kernel_msg_shown(100529));
  EXPECT_EQ(SSIRESULT.le[1], before);
  EXPECT_EQ(CURSURF.surf, a);
  EXPECT_FLOAT_EQ(CURSURF.u1, 1.0f);  // the full range again
  // The window over the cut: the line within it.
  const Result w = intersect(a, b, 1, 0.2f, 0.6f, 0.25f, 0.75f);
  ASSERT_EQ(w.lines.size(), 1u);
  for (const P3& q : w.lines[0]) EXPECT_NEAR(q[0], 4, 1e-5);
  EXPECT_NEAR(std::min(w.lines[0].front()[1], w.lines[0].back()[1]), 2.5, 1e-4);
  // Surfaces apart.
  const int c = store(plane_patch(gp_Pnt(0, 0, 5), gp_Vec(10, 0, 0), gp_Vec(0, 10, 0)));
  clear_kernel_msg_log();
  EXPECT_TRUE(intersect(a, c).lines.empty());
  EXPECT_TRUE(kernel_msg_shown(100529));
  // Refusals.
  clear_kernel_msg_log();
  EXPECT_TRUE(intersect(a, 9).lines.empty());
  EXPECT_TRUE(kernel_msg_shown(102480));
  EXPECT_TRUE(intersect(a, a).lines.empty());
  EXPECT_TRUE(kernel_msg_shown(102478));
}

// Model mode: the new lines are packed with the current part, counted in
// NLINE and NLPT and numbered from MAXLID + 1; a table that cannot take
// them is left as it was.
TEST_F(SurfIntersect, ModelModeAppendsNumberedLinesOrRefusesAFullTable) {
  const int a = store(plane_patch(gp_Pnt(0, 0, 0), gp_Vec(10, 0, 0), gp_Vec(0, 10, 0)));
  const int b = store(plane_patch(gp_Pnt(4, -1, -5), gp_Vec(0, 12, 0), gp_Vec(0, 0, 10)));
  CURPART = 2;
  const float line[6] = {0, 0, 0, 1, 1, 1};
  NLINE = 1, NLPT = 2, MAXLID = 7;
  std::memcpy(LINEXYZ[1], line, sizeof line);
  LINEPK[1] = 2 * 1000 + 1;
  static float uv1[SSI_MAXPTS + 1][2], uv2[SSI_MAXPTS + 1][2];
  int nl = NLINE, np = NLPT, status = 0;
  const int mode = 0, draw = 0, window = 0, highlight = 0;
  const float z = 0;
  SURFINTERSECT(a, b, LINEXYZ, LINEPK, uv1, uv2, nl, np, mode, draw, z, z, z, z, window, highlight, status);
  ASSERT_EQ(NLINE, 2);
  EXPECT_EQ(LINEPK[2] % 1000, 2);
  EXPECT_EQ(LINEPK[2] / 1000, NLPT);
  EXPECT_GT(NLPT, 3);
  EXPECT_EQ(LINEID[2], 8);
  EXPECT_EQ(MAXLID, 8);
  EXPECT_FLOAT_EQ(LINEXYZ[3][0], 4.0f);
  // A full line table: message 102046 and nothing appended.
  LINECAP = 2;
  nl = NLINE, np = NLPT;
  const int npt = NLPT;
  SURFINTERSECT(a, b, LINEXYZ, LINEPK, uv1, uv2, nl, np, mode, draw, z, z, z, z, window, highlight, status);
  EXPECT_TRUE(kernel_msg_shown(102046));
  EXPECT_EQ(NLINE, 2);
  EXPECT_EQ(NLPT, npt);
  LINECAP = 150000;
  LPTCAP = npt + 1;
  SURFINTERSECT(a, b, LINEXYZ, LINEPK, uv1, uv2, nl, np, mode, draw, z, z, z, z, window, highlight, status);
  EXPECT_TRUE(kernel_msg_shown(101985));
  EXPECT_EQ(NLINE, 2);
  EXPECT_EQ(MAXLID, 8);
}

// The command through its entry routine with scripted runs of the surface
// dialog: an invalid pick and the same surface are asked again, a step back
// returns to the first surface, the lines go into the current part with new
// IDs; a cancel changes nothing.
TEST_F(SurfIntersect, CommandAsksAgainStepsBackAndCancels) {
  const int a = store(plane_patch(gp_Pnt(0, 0, 0), gp_Vec(10, 0, 0), gp_Vec(0, 10, 0)));
  const int b = store(plane_patch(gp_Pnt(4, -1, -5), gp_Vec(0, 12, 0), gp_Vec(0, 0, 10)));
  CURPART = 2;
  MAXLID = 40;
  script_surface_dialog({{10, 0}, {10, b}, {10, b}, {-2, 0}, {10, a}, {10, b}});
  SFINTERSECT();
  clear_scripts();
  std::vector<int> shown;
  for (const auto& m : kernel_msg_log()) shown.push_back(m.number);
  const std::vector<int> expected = {102470, 101662, 102474, 102478, 102474, 102470, 102474, 100226};
  EXPECT_EQ(shown, expected);
  ASSERT_EQ(NLINE, 1);
  EXPECT_EQ(LINEPK[1] % 1000, 2);
  EXPECT_EQ(LINEID[1], 41);
  EXPECT_EQ(IHILITE, 0);
  // Cancels at either surface leave the model as it is.
  for (const auto& runs : {std::vector<std::pair<int, int>>{{-1, 0}}, {{10, a}, {-1, 0}}}) {
    clear_kernel_msg_log();
    script_surface_dialog(runs);
    SFINTERSECT();
    clear_scripts();
    EXPECT_EQ(NLINE, 1);
    EXPECT_EQ(NLPT, LINEPK[1] / 1000);
    EXPECT_EQ(kernel_msg_log().back().number, 100226);
  }
  // A pick past the surfaces in use: refused by the intersection, the
  // highlight ended all the same.
  clear_kernel_msg_log();
  script_surface_dialog({{10, a}, {10, 7}});
  SFINTERSECT();
  clear_scripts();
  EXPECT_TRUE(kernel_msg_shown(102480));
  EXPECT_EQ(HLOPEN, 0);
  EXPECT_EQ(NLINE, 1);
  // No surfaces, no current part.
  CURPART = 9;
  clear_kernel_msg_log();
  SFINTERSECT();
  EXPECT_TRUE(kernel_msg_shown(100413));
  NSURF = 0;
  SFINTERSECT();
  EXPECT_TRUE(kernel_msg_shown(100161));
}

TEST_F(SurfIntersect, FullRevolutionIsTheCylinder) {
  const int s = cylinder_z(5, 4);
  ASSERT_EQ(s, 1);
  EXPECT_EQ(SURFREC[s][8], 6024);
  const int* h = &SIPOOL.v[SURFREC[s][3]];
  EXPECT_EQ(h[0], 6);
  EXPECT_EQ(h[1], 1);
  EXPECT_EQ(h[4], 12);
  // The weight-0.5 points lie twice the radius from the axis; every
  // surface point on the cylinder of radius 5.
  for (int k : {1, 3, 5}) {
    const float* q = SCPXYZ.v[SURFREC[s][5] + k];
    EXPECT_NEAR(std::hypot(q[0], q[1]), 10.0f, 1e-5f);
  }
  Handle(Geom_Surface) ref = new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 5);
  LOADCURSURF(s);
  double worst = 0;
  for (int i = 0; i <= 30; ++i)
    for (int j = 0; j <= 4; ++j) {
      float q[3];
      SURFPTSUV(s, 1, 3.0f * float(i) / 30, CURSURF.v1 * float(j) / 4, -1, q);
      GeomAPI_ProjectPointOnSurf proj(gp_Pnt(q[0], q[1], q[2]), ref);
      worst = std::max(worst, proj.LowerDistance());
    }
  EXPECT_LT(worst, 1e-5 * 10);
  // A profile of 4 points: 9 v lines and an outline of 115 points; a
  // point on the axis gives seven equal control points.
  float ax[6] = {0, 0, 0, 0, 0, 2};
  float prof[5][3] = {{}, {0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {2, 0, 3}};
  int t = 0;
  FULLREVSURF(ax, prof, 1, 4, t, 0);
  ASSERT_EQ(t, 2);
  EXPECT_EQ(SURFREC[t][8], 9024);
  int f = 0, l = 0;
  sloop_range(SURFREC[t][7], f, l);
  EXPECT_EQ(l - f + 1, 115);
  for (int k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(SCPXYZ.v[SURFREC[t][5] + k][2], 0.0f);
  // A zero axis is refused.
  float zero[6] = {1, 1, 1, 1, 1, 1};
  FULLREVSURF(zero, prof, 1, 2, t, 0);
  EXPECT_EQ(t, 0);
  EXPECT_TRUE(kernel_msg_shown(102461));
  EXPECT_EQ(NSURF, 2);
}

TEST_F(SurfIntersect, CircleWindowAndNearestParameters) {
  // A flat plate normal to the axis: the reach is +15 and -12.
  const int plate = store(plane_patch(gp_Pnt(0, 0, 0), gp_Vec(100, 0, 0), gp_Vec(0, 100, 0)));
  LOADCURSURF(plate);
  const float circle[6] = {50, 50, 0, 55, 50, 0}, cuv[2] = {0.5f, 0.5f}, puv[2] = {0.55f, 0.5f};
  const float axis[3] = {0, 0, 1};
  float up = 0, low = 0, ulo, uhi, vlo, vhi, radius = 0;
  CIRCLEWINDOW(plate, circle, cuv, puv, axis, up, low, ulo, uhi, vlo, vhi, radius);
  EXPECT_FLOAT_EQ(up, 15.0f);
  EXPECT_FLOAT_EQ(low, -12.0f);
  EXPECT_NEAR(radius, 5.0f, 1e-5f);
  EXPECT_LE(ulo, 0.45f);
  EXPECT_GE(uhi, 0.55f);
  EXPECT_LE(vlo, 0.45f);
  EXPECT_EQ(CURSURF.umax, 1.0f);  // the window restored
  // Coincident parameter points are refused instead of looping.
  CIRCLEWINDOW(plate, circle, cuv, cuv, axis, up, low, ulo, uhi, vlo, vhi, radius);
  EXPECT_TRUE(kernel_msg_shown(102483));
  EXPECT_EQ(radius, 0.0f);

  // NEAREST: points on a wavy surface against OpenCASCADE's projection.
  const surf_fixture::Surf w = surf_fixture::wavy(7, 6, 3, 3, false);
  const int s = surf_fixture::store(w);
  const Handle(Geom_BSplineSurface) ref = surf_fixture::occ(w);
  LOADCURSURF(s);
  for (const auto& t : {std::array<double, 2>{0.31, 0.72}, {0.05, 0.5}, {0.93, 0.11}}) {
    const gp_Pnt q = ref->Value(t[0], t[1]);
    const float target[3] = {float(q.X()), float(q.Y()), float(q.Z())};
    for (int coarse : {0, 1}) {
      float u = -1, v = -1;
      NEARESTUV(s, target, 0, 1, 0, 1, u, v, coarse);
      EXPECT_LT(ref->Value(u, v).Distance(q), 0.06) << t[0] << " " << t[1] << " coarse " << coarse;
    }
  }
  // Far from the surface there is still an answer: the nearest grid point.
  const float far[3] = {2e5f, 4, 0};
  float u = -1, v = -1;
  NEARESTUV(s, far, 0, 1, 0, 1, u, v, 0);
  EXPECT_NEAR(u, 1.0f, 0.01f);
  EXPECT_GE(v, 0.0f);
}

// The 90 faces of the shared IGES files, each cut by three planes through
// its box centre: the trimmed lines agree with BRepAlgoAPI_Section wherever
// the face meets the plane at more than 10 degrees.
TEST_F(SurfIntersect, IgesFacesAgreeWithTheSections) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  // Loops sampled finely enough that their chords stay well inside the
  // tolerance where a cut meets a trim arc at a low angle.
  const iges_faces::Set set = iges_faces::load(data, 96);
  ASSERT_EQ(set.faces.size(), 90u);
  double worst = 0;
  int pairs = 0, met = 0;
  for (const iges_faces::Face& f : set.faces) {
    Bnd_Box box;
    BRepBndLib::Add(f.face, box);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    const gp_Pnt c((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
    const double diag = std::hypot(x1 - x0, y1 - y0, z1 - z0);
    for (int k = 0; k < 3; ++k) {
      const int saved = NSURF;
      const int pl = store(axis_plane(c, k, diag));
      const Result r = intersect(f.surf, pl);
      NSURF = saved;
      ++pairs;
      gp_Dir n(k == 0, k == 1, k == 2);
      BRepAlgoAPI_Section sec(f.face, gp_Pln(c, n));
      std::vector<Polyline> ref;
      for (TopExp_Explorer e(sec.Shape(), TopAbs_EDGE); e.More(); e.Next()) {
        BRepAdaptor_Curve bc(TopoDS::Edge(e.Current()));
        Polyline l;
        for (int s = 0; s <= 100; ++s) {
          const gp_Pnt q = bc.Value(bc.FirstParameter() + (bc.LastParameter() - bc.FirstParameter()) * s / 100);
          l.push_back({q.X(), q.Y(), q.Z()});
        }
        ref.push_back(l);
      }
      if (ref.empty() && r.lines.empty()) continue;
      ++met;
      // Points where the face meets the plane at 10 degrees or less are left out.
      auto steep = [&](const P3& p) {
        GeomAPI_ProjectPointOnSurf proj(gp_Pnt(p[0], p[1], p[2]), f.occ);
        if (proj.NbPoints() == 0) return false;
        double u, v;
        proj.LowerDistanceParameters(u, v);
        GeomLProp_SLProps props(f.occ, u, v, 1, 1e-9);
        if (!props.IsNormalDefined()) return false;
        return std::fabs(props.Normal().Dot(n)) < std::cos(10 * M_PI / 180);
      };
      const double h = hausdorff(r.lines, ref, steep) / diag;
      worst = std::max(worst, h);
      EXPECT_LT(h, 0.01) << "face " << f.surf << " plane " << k;
    }
  }
  std::printf("%d pairs, %d meet; worst distance %.3g of the face's box diagonal\n", pairs, met, worst);
}

}  // namespace
