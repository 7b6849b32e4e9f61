// The line commands of the LINE/POINT page with scripted answers, and their
// geometry against independent judges: the arcs against OpenCASCADE's
// GC_MakeArcOfCircle, the fillets against ChFi2d_FilletAPI, the spline
// solver against LAPACK dptsv.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <ChFi2d_FilletAPI.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_Circle.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Pln.hxx>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "base/defaults.h"
#include "base/questions.h"
#include "edit/edit_kernel.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/line_arcs.h"
#include "geometry/line_commands.h"
#include "geometry/line_fillet.h"
#include "geometry/line_spline.h"
#include "geometry/line_tools.h"
#include "edit/line_list_draw.h"
#include "graphics/graphics.h"
#include "graphics/primitives.h"
#include "graphics/view_commands.h"
#include "graphics/view_state.h"
#include "mesh/plane_crossings.h"
#include "model/lines.h"
#include "model/store.h"
#include "support/lcs_answers.h"
#include "support/kernel_scripts.h"
#include "support/value_answers.h"

extern "C" void dptsv_(int* n, int* nrhs, double* d, double* e, double* b, int* ldb, int* info);

namespace {

using Pts = std::vector<std::array<float, 3>>;


class LineCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NNODE = NELEM = NLINE = NLPT = NSURF = MAXLID = 0;
    NPART = 3;
    for (int p = 1; p <= 3; ++p) PARTON[p] = 1;
    CURPART = 3;
    SHOWLN = 1;
    IDRAW = -1;
    IPICKST[0] = IPICKST[1] = IPICKST[2] = 1;
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    saved_ = QUESTIONSVC;
    QUESTIONSVC.define_lcs = kvtest::accept_global_lcs;
    QUESTIONSVC.ask_accept_lcs = kvtest::accept_lcs;
    clear_kernel_msg_log();
  }
  void TearDown() override {
    QUESTIONSVC = saved_;
    clear_scripts();
  }
  static int line(int part, const Pts& p) { return add_line(part, int(p.size()), p[0].data(), 0); }
  static Pts points_of(int l) {
    Pts out;
    for (int i = line_first(l); i <= line_last(l); ++i) out.push_back({LINEXYZ[i][0], LINEXYZ[i][1], LINEXYZ[i][2]});
    return out;
  }
  QuestionService saved_{};
};

float dist(const float* a, const float* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// ---------------------------------------------------------------------------
// Small 2-D routines.

TEST(PlaneCrossings, LinesSegmentsUnitVectorsAndFeet) {
  float x = 0, y = 0, s = 0, t = 0;
  int st = -5;
  const float p1[2] = {0, 0}, d1[2] = {1, 0}, p2[2] = {2, -1}, d2[2] = {0, 2};
  LINEXLINE2(p1, d1, p2, d2, x, y, s, t, st);
  EXPECT_EQ(st, 0);
  EXPECT_FLOAT_EQ(x, 2); EXPECT_FLOAT_EQ(y, 0); EXPECT_FLOAT_EQ(s, 2); EXPECT_FLOAT_EQ(t, 0.5f);
  const float d3[2] = {2, 0.00004f};
  LINEXLINE2(p1, d1, p2, d3, x, y, s, t, st);
  EXPECT_EQ(st, 1);  // |det| below 1e-4
  // Segments: a crossing, a touch at the end (clamped), one outside.
  const struct {
    float seg[8];
    int status;
    float x, y;
  } cases[] = {{{0, 0, 2, 2, 0, 2, 2, 0}, 0, 1, 1},
               {{0, 0, 1, 0, 1.0000005f, -1, 1.0000005f, 1}, 0, 1, 0},
               {{0, 0, 1, 0, 1.1f, -1, 1.1f, 1}, 1, 0, 0},
               {{0, 0, 1, 0, 0, 1, 1, 1}, 1, 0, 0}};
  for (const auto& c : cases) {
    SEGXSEG2(c.seg, x, y, s, t, st);
    EXPECT_EQ(st, c.status);
    if (st == 0) {
      EXPECT_NEAR(x, c.x, 1e-6); EXPECT_NEAR(y, c.y, 1e-6);
      EXPECT_LE(s, 1.0f); EXPECT_LE(t, 1.0f);
    }
  }
  float v[2] = {3, 4}, len = 0, tol = 0;
  UNITVEC2(v, st, len, tol);
  EXPECT_EQ(st, 1); EXPECT_FLOAT_EQ(len, 5); EXPECT_FLOAT_EQ(v[0], 0.6f); EXPECT_FLOAT_EQ(tol, 1e-6f);
  float w[2] = {0.0005f, 0}, tol2 = 0.001f;
  UNITVEC2(w, st, len, tol2);
  EXPECT_EQ(st, -1); EXPECT_EQ(w[0], 0.0005f);
  const float a[2] = {0, 0}, b[2] = {10, 0};
  const struct {
    float p[2], d, t;
  } feet[] = {{{5, 3}, 3, 0.5f}, {{-2, 0}, 2, 0}, {{10.0005f, 1}, 1, 1}, {{0.0005f, 1}, 1, 0}};
  for (const auto& f : feet) {
    float d = 0, tt = -1;
    PTSEGDIST2(a, b, f.p, d, tt);
    EXPECT_NEAR(d, f.d, 1e-5); EXPECT_FLOAT_EQ(tt, f.t);
  }
}

// ---------------------------------------------------------------------------
// Arcs.

TEST_F(LineCommands, ArcSegmentCounts) {
  const float origin[3] = {1, 2, 3}, axes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const float deg = 3.14159274f / 180.0f;
  const struct {
    float a0, a1, inc;
    int segments;
  } cases[] = {{0, 25, 5, 5}, {0, 10, 5, 6}, {0, 35, 10, 4}, {0, 360, 5, 72}, {90, 0, -1, 18}};
  for (const auto& c : cases) {
    float arc[4] = {2, c.a0 * deg, c.a1 * deg, c.inc};
    const int draw = 0;
    ARCPOINTS(origin, axes, arc, draw);
    const int l = NLINE;
    EXPECT_EQ(line_last(l) - line_first(l), c.segments) << c.a1;
    EXPECT_EQ(line_part_of(l), CURPART);
    EXPECT_EQ(LINEID[l], l);
    const float* p = LINEXYZ[line_first(l)];
    const float* q = LINEXYZ[line_last(l)];
    EXPECT_NEAR(p[0], 1 + 2 * std::cos(c.a0 * deg), 1e-5);
    EXPECT_NEAR(q[1], 2 + 2 * std::sin(c.a1 * deg), 1e-5);
    if (c.inc <= 0) {
      EXPECT_EQ(arc[3], 5.0f);
    }  // the default written back
  }
  // Full circle: closed.
  EXPECT_LT(dist(LINEXYZ[line_first(4)], LINEXYZ[line_last(4)]), 1e-5);
  // A full point table appends nothing.
  const int n = NLINE, np = NLPT;
  LPTCAP = NLPT + 10;
  float arc[4] = {1, 0, 3.14f, 5};
  const int draw = 0;
  ARCPOINTS(origin, axes, arc, draw);
  EXPECT_EQ(NLINE, n); EXPECT_EQ(NLPT, np);
  EXPECT_TRUE(kernel_msg_shown(101985));
}

// The arc through three points against GC_MakeArcOfCircle: every point on
// its circle, the same sweep, P1 first, P3 last and P2 on the way.
TEST_F(LineCommands, ThreePointArcAgreesWithOpenCascade) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-10, 10);
  std::vector<std::array<float, 9>> cases;
  cases.push_back({0, 0, 0, 2, 2, 0, 4, 0, 0});          // a half circle
  cases.push_back({1, 0, 0, -1, 0, 0, 0, 1, 0});         // P2 opposite P1
  cases.push_back({1, 0, 5, -1, 0, 5, 0, -1, 5});        // opposite, other side
  cases.push_back({0, 0, 0, 1, 0.1f, 0, 0.2f, 0.3f, 0}); // a long way round
  for (int i = 0; i < 30; ++i) {
    std::array<float, 9> c;
    for (float& v : c) v = u(rng);
    cases.push_back(c);
  }
  for (const auto& c : cases) {
    const gp_Pnt P1(c[0], c[1], c[2]), P2(c[3], c[4], c[5]), P3(c[6], c[7], c[8]);
    GC_MakeArcOfCircle ref(P1, P2, P3);
    if (!ref.IsDone()) continue;
    Handle(Geom_TrimmedCurve) arc = ref.Value();
    Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(arc->BasisCurve());
    const double R = circle->Radius();
    if (R > 1000) continue;
    const gp_Pnt C = circle->Location();
    const int before = NLINE;
    int status = 0;
    arc_through_points(c.data(), status);
    ASSERT_EQ(status, 1);
    ASSERT_EQ(NLINE, before + 1);
    const Pts pts = points_of(NLINE);
    const float tol = float(1e-4 * std::max(1.0, R));
    for (const auto& p : pts) EXPECT_NEAR(C.Distance(gp_Pnt(p[0], p[1], p[2])), R, tol);
    EXPECT_LT(dist(pts.front().data(), &c[0]), tol);
    EXPECT_LT(dist(pts.back().data(), &c[6]), tol);
    // The polyline's turning equals the sweep: its length is R times it,
    // up to the chord error of 10-degree steps.
    double length = 0;
    for (size_t k = 1; k < pts.size(); ++k) length += dist(pts[k - 1].data(), pts[k].data());
    const double sweep = arc->LastParameter() - arc->FirstParameter();
    EXPECT_NEAR(length / R, sweep, 0.02 * sweep);
    // P2 lies on the polyline within its chord height.
    double near = 1e30;
    for (size_t k = 1; k < pts.size(); ++k) {
      const gp_Pnt A(pts[k - 1][0], pts[k - 1][1], pts[k - 1][2]), B(pts[k][0], pts[k][1], pts[k][2]);
      const gp_Vec ab(A, B), ap(A, P2);
      double t = ab.SquareMagnitude() > 0 ? ap.Dot(ab) / ab.SquareMagnitude() : 0;
      t = std::max(0.0, std::min(1.0, t));
      near = std::min(near, A.Translated(t * ab).Distance(P2));
    }
    EXPECT_LT(near, R * (1 - std::cos(0.0873)) + tol);
  }
  // Points on one line: message 102048, nothing appended.
  const int n = NLINE;
  const float line3[9] = {0, 0, 0, 1, 1, 1, 3, 3, 3};
  int status = 5;
  arc_through_points(line3, status);
  EXPECT_EQ(status, 0); EXPECT_EQ(NLINE, n);
  EXPECT_TRUE(kernel_msg_shown(102048));
}

// The command: picks with a step back and a repeated point, one arc, then
// the dialog is cancelled.
TEST_F(LineCommands, ThreePointArcCommandTakesBackAndRefusesRepeats) {
  script_point_answers({{-2}, {1, 0, 0, 0}, {10, 5, 5, 0}, {10, 5.0005f, 5, 0}, {1, 10, 0, 0}, {-1}});
  ARC3PT();
  ASSERT_EQ(NLINE, 1);
  EXPECT_TRUE(kernel_msg_shown(101153));
  EXPECT_TRUE(kernel_msg_shown(102047));
  const Pts pts = points_of(1);
  EXPECT_NEAR(pts.front()[0], 0, 1e-4);
  EXPECT_NEAR(pts.back()[0], 10, 1e-4);
  EXPECT_EQ(IHILITE, 0);
  // LCSPTS holds the centre (5, 0, 0) afterwards.
  EXPECT_NEAR(LCSPTS[0], 5, 1e-4);
}

TEST_F(LineCommands, ArcByRadiusRefusesBadValuesThenMakesOneArc) {
  script_value_answers({{1, {}, {0, 0, 90, 5}}, {1, {}, {2, 30, 30, 5}}, {1, {}, {2, 0, 90, 0}}});
  ARCBYRADIUS();
  ASSERT_EQ(NLINE, 1);
  EXPECT_TRUE(kernel_msg_shown(101385));
  EXPECT_TRUE(kernel_msg_shown(100525));
  EXPECT_EQ(line_last(1) - line_first(1), 18);
  EXPECT_NEAR(LINEXYZ[line_last(1)][1], 2, 1e-5);
  EXPECT_EQ(kvtest::value_dialog_titles().back(), "ARC PARAMETER");
}

// ---------------------------------------------------------------------------
// Splines.

TEST(SplineSolver, AgreesWithLapackDptsv) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(0.1f, 1.0f);
  for (int n : {1, 2, 7, 100}) {
    std::vector<double> d(n), e(n > 1 ? n - 1 : 1), b(3 * size_t(n));
    for (int j = 1; j <= n; ++j) {
      const float off = u(rng);
      SPLWORK.row[j][0] = off;
      SPLWORK.row[j][1] = 2.5f + u(rng);
      for (int c = 0; c < 3; ++c) SPLWORK.row[j][2 + c] = u(rng) * 10 - 5;
      d[size_t(j - 1)] = SPLWORK.row[j][1];
      if (j < n) e[size_t(j - 1)] = off;
      for (int c = 0; c < 3; ++c) b[size_t(c) * n + size_t(j - 1)] = SPLWORK.row[j][2 + c];
    }
    int nn = n, nrhs = 3, ldb = n, info = 0;
    dptsv_(&nn, &nrhs, d.data(), e.data(), b.data(), &ldb, &info);
    ASSERT_EQ(info, 0);
    SPLTRIDIAG(5, n);
    for (int j = 1; j <= n; ++j)
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(SPLWORK.row[j][2 + c], b[size_t(c) * n + size_t(j - 1)], 1e-4);
  }
}

TEST_F(LineCommands, SplineInterpolatesIsC2AndHasNaturalEnds) {
  const float P[5][3] = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 1, 2}, {6, 0, 2}};
  for (int j = 0; j < 5; ++j) std::memcpy(SPLWORK.p[j + 1], P[j], sizeof P[j]);
  const int n = 5, dim = 3, m = 10;
  SPLINEPTS(n, dim, m, LINEXYZ);
  ASSERT_EQ(NLPT, 1 + 4 * 10);
  for (int j = 0; j < 5; ++j)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(LINEXYZ[1 + 10 * j][c], P[j][c], 1e-5);
  for (int c = 0; c < 3; ++c) {
    // Second derivatives 2 a2 + 6 a3 t: zero at both ends, continuous at
    // the inner points; first derivatives continuous too.
    EXPECT_NEAR(SPLWORK.coef[1][c][2], 0, 1e-4);
    const float* last = SPLWORK.coef[4][c];
    const float h4 = SPLWORK.h[4];
    EXPECT_NEAR(2 * last[2] + 6 * last[3] * h4, 0, 1e-3);
    for (int j = 1; j < 4; ++j) {
      const float* a = SPLWORK.coef[j][c];
      const float* b = SPLWORK.coef[j + 1][c];
      const float h = SPLWORK.h[j];
      EXPECT_NEAR(a[1] + 2 * a[2] * h + 3 * a[3] * h * h, b[1], 1e-3);
      EXPECT_NEAR(2 * a[2] + 6 * a[3] * h, 2 * b[2], 1e-3);
    }
  }
}

TEST_F(LineCommands, SplineCommandPointCountsAndTheHundredAndFirstPoint) {
  for (int n : {4, 25, 100}) {
    std::vector<ScriptedPoint> answers;
    for (int k = 0; k < n; ++k) answers.push_back({1, float(k), float((k * 7) % 5), 0});
    if (n == 100) answers.push_back({1, 500, 500, 0});  // a 101st point
    answers.push_back({2});
    answers.push_back({-1});
    clear_kernel_msg_log();
    script_point_answers(answers);
    const int flag = 0;
    SPLINELINE(flag);
    const int expected = n == 4 ? 31 : n == 25 ? 97 : 100;
    EXPECT_EQ(line_last(NLINE) - line_first(NLINE) + 1, expected) << n;
    EXPECT_EQ(kernel_msg_shown(102137), n == 100);
    EXPECT_EQ(line_part_of(NLINE), CURPART);
  }
  // Repeats within 0.001 refused; fewer than three points asked again.
  clear_kernel_msg_log();
  const int n = NLINE;
  script_point_answers({{1, 0, 0, 0}, {1, 0.0005f, 0.0005f, 0.0005f}, {1, 1, 0, 0}, {2}, {-1}});
  const int flag = 0;
  SPLINELINE(flag);
  EXPECT_TRUE(kernel_msg_shown(101246));
  EXPECT_TRUE(kernel_msg_shown(102111));
  EXPECT_EQ(NLINE, n);
}

TEST_F(LineCommands, PolylinesOpenClosedAndDropped) {
  // Two points 0.0005 apart are both kept; a step back removes one.
  script_point_answers({{1, 0, 0, 0}, {1, 0.0005f, 0, 0}, {1, 5, 5, 0}, {-2}, {1, 2, 0, 0}, {1, 2, 0, 0}, {2},
                        {1, 9, 9, 9}, {2}});
  const int flag = 0;
  CREATELINE(flag);
  ASSERT_EQ(NLINE, 1);  // the one-point line is dropped, the command ends
  EXPECT_EQ(points_of(1).size(), 3u);
  EXPECT_TRUE(kernel_msg_shown(101987));
  EXPECT_EQ(NLPT, 3);
  // The closed-line option: a closed polyline of three points has four.
  DEFAULTSSVC.get_default_str = [](const char*, int, int& state, char* text) {
    state = 0;
    std::strcpy(text, "yes");
  };
  script_yes_no_answers({1});
  script_point_answers({{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, 0}, {2}, {-1}});
  CREATELINE(flag);
  reset_defaults_service();
  ASSERT_EQ(NLINE, 2);
  const Pts p = points_of(2);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p.front(), p.back());
}

// ---------------------------------------------------------------------------
// Fillets.

// Two crossing lines in a tilted plane: the fillet against ChFi2d_FilletAPI
// on the same lines, the pieces in their own parts, the arc in the current
// part.
TEST_F(LineCommands, PlanarFilletAgreesWithOpenCascade) {
  const gp_Ax3 frame(gp_Pnt(1, 2, 3), gp_Dir(0.2, -0.3, 1), gp_Dir(1, 0.5, 0.15));
  auto put = [&](double x, double y) {
    gp_Pnt p(x, y, 0);
    gp_Trsf t;
    t.SetTransformation(frame);
    p.Transform(t.Inverted());
    return std::array<float, 3>{float(p.X()), float(p.Y()), float(p.Z())};
  };
  const Pts a = {put(-10, 0), put(-4, 0), put(10, 0)};
  const Pts b = {put(0, -10), put(0, 10)};
  line(1, a);
  line(2, b);
  const float R = 2.5f;
  script_selections({{1, 2}});
  script_value_answers({{1, {}, {R}}});
  FILLETARC();
  // Four pieces and the arc; the old lines removed by the compaction.
  ASSERT_EQ(NLINE, 5);
  EXPECT_EQ(line_part_of(1), 1); EXPECT_EQ(line_part_of(2), 1);
  EXPECT_EQ(line_part_of(3), 2); EXPECT_EQ(line_part_of(4), 2);
  EXPECT_EQ(line_part_of(5), 3);
  const Pts arc = points_of(5);
  // OpenCASCADE's fillet in the quarter of the crossing that holds ours:
  // the two edges from the crossing into that quarter (edges that share
  // their corner take its analytical fillet).
  const auto& mid = arc[arc.size() / 2];
  gp_Pnt local(mid[0], mid[1], mid[2]);
  gp_Trsf to_local;
  to_local.SetTransformation(frame);
  local.Transform(to_local);
  const double sx = local.X() < 0 ? -10 : 10, sy = local.Y() < 0 ? -10 : 10;
  auto edge = [](const std::array<float, 3>& p, const std::array<float, 3>& q) {
    return BRepBuilderAPI_MakeEdge(gp_Pnt(p[0], p[1], p[2]), gp_Pnt(q[0], q[1], q[2])).Edge();
  };
  TopoDS_Edge e1 = edge(put(sx, 0), put(0, 0)), e2 = edge(put(0, 0), put(0, sy));
  ChFi2d_FilletAPI api(e1, e2, gp_Pln(frame));
  ASSERT_TRUE(api.Perform(R));
  const gp_Pnt near_pt(mid[0], mid[1], mid[2]);
  TopoDS_Edge m1, m2;
  TopoDS_Edge f = api.Result(near_pt, m1, m2);
  ASSERT_FALSE(f.IsNull());
  double f0 = 0, f1 = 0;
  Handle(Geom_Curve) fc = BRep_Tool::Curve(f, f0, f1);
  Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(fc);
  if (circle.IsNull()) circle = Handle(Geom_Circle)::DownCast(Handle(Geom_TrimmedCurve)::DownCast(fc)->BasisCurve());
  ASSERT_FALSE(circle.IsNull());
  const gp_Pnt C = circle->Location();
  const float tol = 1e-4f * R;
  for (const auto& p : arc) EXPECT_NEAR(C.Distance(gp_Pnt(p[0], p[1], p[2])), R, tol);
  const gp_Pnt T[2] = {fc->Value(f0), fc->Value(f1)};
  for (const gp_Pnt& t : T) {
    const double d = std::min(t.Distance(gp_Pnt(arc.front()[0], arc.front()[1], arc.front()[2])),
                              t.Distance(gp_Pnt(arc.back()[0], arc.back()[1], arc.back()[2])));
    EXPECT_LT(d, tol);
  }
  // The pieces meet the arc at the tangent points.
  EXPECT_LT(dist(points_of(1).back().data(), points_of(2).front().data()), 1e-6);
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
}

// End segments that stop short of their corner: the end-segment method
// adds an extension line from each end to its tangent point.
TEST_F(LineCommands, EndSegmentFilletExtendsBothLines) {
  line(1, {{-10, 0, 0}, {-3, 0, 0}});
  line(2, {{0, -10, 0}, {0, -3, 0}});
  script_selections({{1, 2}});
  script_value_answers({{1, {}, {1}}});
  FILLETARC();
  ASSERT_EQ(NLINE, 5);
  // The two lines unchanged, two 2-point lines and the arc in part 3.
  EXPECT_EQ(points_of(1).back()[0], -3.0f);
  for (int l : {3, 4}) {
    EXPECT_EQ(points_of(l).size(), 2u);
    EXPECT_EQ(line_part_of(l), 3);
  }
  const Pts e1 = points_of(3), e2 = points_of(4);
  EXPECT_NEAR(e1.back()[0], -1, 1e-4); EXPECT_NEAR(e1.back()[1], 0, 1e-4);
  EXPECT_NEAR(e2.back()[0], 0, 1e-4); EXPECT_NEAR(e2.back()[1], -1, 1e-4);
  const float C[3] = {-1, -1, 0};
  for (const auto& p : points_of(5)) EXPECT_NEAR(dist(p.data(), C), 1, 1e-4);
}

TEST_F(LineCommands, FilletRefusals) {
  // A radius too large for both methods (the offsets do not cross, the
  // end segments bound it to 10); one line; a line over 2000 points.
  line(1, {{-10, 0, 0}, {10, 0, 0}});
  line(2, {{0, -10, 0}, {0, 10, 0}});
  Pts long_line;
  for (int k = 0; k <= FILLET_MAX_POINTS; ++k) long_line.push_back({float(k) * 0.01f, 5, 0});
  line(1, long_line);
  script_selections({{1, 2}, {1}, {1, 3}});
  script_value_answers({{1, {}, {0}}, {1, {}, {50}}});
  FILLETARC();
  EXPECT_TRUE(kernel_msg_shown(101385));
  EXPECT_TRUE(kernel_msg_shown(102121));
  EXPECT_TRUE(kernel_msg_shown(102115));
  EXPECT_TRUE(kernel_msg_shown(102136));
  EXPECT_EQ(NLINE, 3);
}

TEST(FilletSegment, BisectorPointsAndCrossings) {
  float X[3], M[3], U[3], W[3], T1[3], T2[3], s = 0, e = 0;
  int inA = -1, inB = -1, st = -1;
  // Ends at (4, 0) and (0, 4) of lines from (10, 0) and (0, 10): the corner
  // is the origin; radius 2 puts the tangent points at (2, 0) and (0, 2).
  const float A1[3] = {10, 0, 0}, A0[3] = {4, 0, 0}, B1[3] = {0, 10, 0}, B0[3] = {0, 4, 0};
  FILLETSEG(A1, A0, B1, B0, 2.0f, X, M, U, W, s, e, T1, T2, inA, inB, st);
  ASSERT_EQ(st, 0);
  EXPECT_NEAR(X[0], 0, 1e-5); EXPECT_NEAR(M[0], 2, 1e-5); EXPECT_NEAR(M[1], 2, 1e-5);
  EXPECT_NEAR(T1[0], 2, 1e-5); EXPECT_NEAR(T2[1], 2, 1e-5);
  EXPECT_EQ(inA, 0); EXPECT_EQ(inB, 0);
  EXPECT_NEAR(e - s, 3.14159f / 2, 1e-4);
  // Along the global z axis: filleted like any other.
  const float Z1[3] = {0, 10, 0}, Z0[3] = {0, 4, 0}, Y1[3] = {0, 0, 10}, Y0[3] = {0, 0, 4};
  FILLETSEG(Z1, Z0, Y1, Y0, 2.0f, X, M, U, W, s, e, T1, T2, inA, inB, st);
  EXPECT_EQ(st, 0);
  // Parallel lines have no corner.
  const float P1[3] = {0, 1, 0}, P0[3] = {5, 1, 0};
  FILLETSEG(A1, A0, P1, P0, 2.0f, X, M, U, W, s, e, T1, T2, inA, inB, st);
  EXPECT_EQ(st, 1);
}

// ---------------------------------------------------------------------------
// Split, section, nearest points.

TEST_F(LineCommands, SplitLineAtKinds) {
  const Pts five = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  line(2, five);
  MAXLID = 40;
  // Between points 2 and 3: 1, 2, X / X, 3, 4, 5.
  SPLITLINEAT(LINEPK, LINEXYZ, LINEID, 1, 3, 1, 0, 2, 0, 1.5f, 0);
  ASSERT_EQ(NLINE, 3);
  EXPECT_EQ(line_part_of(1), 0);
  EXPECT_EQ(points_of(2), (Pts{{0, 0, 0}, {1, 0, 0}, {1.5f, 0, 0}}));
  EXPECT_EQ(points_of(3), (Pts{{1.5f, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
  EXPECT_EQ(LINEID[2], 41); EXPECT_EQ(LINEID[3], 42);
  EXPECT_EQ(line_part_of(3), 2);
  // Within 0.01 of point 3 of line 3: at that point, no new point.
  const int k3 = line_first(3) + 2;
  SPLITLINEAT(LINEPK, LINEXYZ, LINEID, 3, k3, 2, 0, 3, 0, 2.995f, 0);
  EXPECT_EQ(points_of(4).size(), 3u); EXPECT_EQ(points_of(5).size(), 2u);
  // At the first or the last point: refused.
  clear_kernel_msg_log();
  const int n = NLINE;
  const int k2 = line_first(2) + 1;
  SPLITLINEAT(LINEPK, LINEXYZ, LINEID, 2, k2, 0, 0, 1, 0, 0.001f, 0);
  SPLITLINEAT(LINEPK, LINEXYZ, LINEID, 2, k2 + 1, 1, 0, 1.5f, 0, 1.5f, 0);
  EXPECT_EQ(NLINE, n);
  EXPECT_EQ(kernel_msg_log().size(), 2u);
  EXPECT_EQ(kernel_msg_log()[0].number, 102067);
  // NEARSCRPT never returns an end point.
  int idx = -1;
  NEARSCRPT(LINEXYZ, line_first(3), line_last(3), idx, 3.1f, 0);
  EXPECT_EQ(idx, line_last(3) - 1);
  const int f = line_first(5);
  NEARSCRPT(LINEXYZ, f, f + 1, idx, 2, 0);
  EXPECT_EQ(idx, 0);
}

TEST_F(LineCommands, SplitCommandAsksAgainOffTheLine) {
  line(1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  script_selections({{1}});
  script_point_answers({{-2}, {10, 9, 9, 0, 3}, {10, 2.5f, 0.2f, 0, 3}, {-1}});
  LPSPLITLN();
  EXPECT_TRUE(kernel_msg_shown(101155));
  EXPECT_TRUE(kernel_msg_shown(101243));
  ASSERT_EQ(NLINE, 3);
  EXPECT_EQ(points_of(2).back()[0], 2.5f);
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
}

TEST(PlaneCrossing, FirstCrossingCases) {
  const float O[3] = {0, 0, 0}, N[3] = {1, 0, 0};
  const struct {
    Pts p;
    int status;
    float x;
  } cases[] = {
      {{{-1, 0, 0}, {1, 0, 0}, {-1, 1, 0}, {1, 1, 0}}, 1, 0},  // first of several
      {{{0, 5, 0}, {1, 0, 0}}, 1, 0},                        // first point on the plane
      {{{-2, 0, 0}, {-1, 0, 0}, {0, 3, 0}, {1, 0, 0}}, 1, 0},  // an inner point
      {{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 0, 0}}, 1, 0},   // a run in the plane
      {{{0, 0, 0}, {0, 1, 0}}, -1, 0},                       // all in the plane
      {{{1, 0, 0}, {2, 0, 0}}, -1, 0},                       // all on one side
  };
  // The routine reads points 1..n: a slot 0 in front.
  auto from_one = [](const Pts& p) {
    Pts q = p;
    q.insert(q.begin(), {0, 0, 0});
    return q;
  };
  for (const auto& c : cases) {
    float X[3] = {9, 9, 9};
    int st = 0;
    const Pts q = from_one(c.p);
    PLANEXPOLY(reinterpret_cast<const float(*)[3]>(q.data()), int(c.p.size()), O, N, st, X);
    EXPECT_EQ(st, c.status);
    if (st == 1) {
      EXPECT_EQ(X[0], c.x);
    }
  }
  // The run in the plane gives the last point of the run.
  const Pts run = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 0, 0}};
  float X[3];
  int st = 0;
  const Pts q = from_one(run);
  PLANEXPOLY(reinterpret_cast<const float(*)[3]>(q.data()), 4, O, N, st, X);
  EXPECT_EQ(X[1], 2.0f);
}

TEST_F(LineCommands, NearestPointCases) {
  const float A[3] = {0, 0, 0}, B[3] = {10, 0, 0};
  const struct {
    float P[3];
    float qx;
    int flag;
  } seg[] = {{{0, 5, 0}, 0, 0},      // foot at the start
             {{10, 5, 0}, 10, 0},    // foot at the end
             {{11, 0.5f, 0}, 10, 1}, // beyond the end along the segment
             {{10.1f, 5, 0}, 10, 0}, // beyond but almost perpendicular
             {{4, -3, 0}, 4, 0}};
  for (const auto& c : seg) {
    float Q[3], d = 0;
    int flag = -1, st = -1;
    NEARPTSEG(c.P, A, B, Q, d, flag, st);
    EXPECT_EQ(Q[0], c.qx); EXPECT_EQ(flag, c.flag); EXPECT_EQ(st, 0);
  }
  // Degenerate segment: its start, flag 0.
  {
    float Q[3], d = 0;
    int flag = -1, st = -1;
    const float P[3] = {3, 4, 0};
    NEARPTSEG(P, A, A, Q, d, flag, st);
    EXPECT_EQ(Q[0], 0); EXPECT_EQ(flag, 0); EXPECT_FLOAT_EQ(d, 5);
  }
  float Q[3];
  int flag = -1, st = 0;
  const float P[3] = {5, 5, 0};
  NEARPTLINE(Q, 1, P, flag, st);  // no lines at all
  EXPECT_EQ(st, -1); EXPECT_TRUE(kernel_msg_shown(100412));
  line(1, {{0, 0, 0}, {5, 0, 0}, {5, -5, 0}});  // vertex (5, 0) nearest twice
  line(1, {{7, 7, 7}});
  const float P2[3] = {6, 1, 0};
  NEARPTLINE(Q, 1, P2, flag, st);
  EXPECT_EQ(st, 0); EXPECT_EQ(Q[0], 5); EXPECT_EQ(flag, 1);  // the earlier segment's flag
  NEARPTLINE(Q, 9, P2, flag, st);
  EXPECT_EQ(st, -1);
  clear_kernel_msg_log();
  const float far[3] = {200000, 0, 0};
  NEARPTLINE(Q, 1, far, flag, st);
  EXPECT_EQ(st, -1); EXPECT_TRUE(kernel_msg_shown(101689));
  // Screen mode: the one-point line gives its point with flag 1; the
  // fraction on the screen maps onto the model segment.
  NEARSCRLINE(100, 100, Q, 2, flag, st);
  EXPECT_EQ(st, 0); EXPECT_EQ(flag, 1); EXPECT_EQ(Q[2], 7);
  const float ignored[3] = {0, 0, 0};
  LINENEARPT(2.5f, 3, 1, Q, ignored, 0, flag, st);
  EXPECT_EQ(st, 0); EXPECT_FLOAT_EQ(Q[0], 2.5f); EXPECT_EQ(Q[1], 0);
  LINENEARPT(99, 99, 1, Q, P2, 1, flag, st);
  EXPECT_EQ(Q[0], 5);
  // A segment that is a point on the screen maps to its first point.
  line(1, {{1, 1, 0}, {1, 1, 9}});
  NEARSCRLINE(1, 1, Q, 3, flag, st);
  EXPECT_EQ(Q[2], 0);
}


// The line store's point array counts from 1 while the polyline pen takes
// its first array entry as point 1: every way a stored line is drawn must
// draw exactly that line's points, not the point before its first one.
TEST_F(LineCommands, StoredLinesAreDrawnWithTheirOwnPoints) {
  const float a[2][3] = {{0, 0, 0}, {1, 0, 0}};
  const float b[3][3] = {{5, 5, 0}, {6, 5, 0}, {7, 6, 0}};
  ASSERT_EQ(add_line(3, 2, &a[0][0], 0), 1);
  ASSERT_EQ(add_line(3, 3, &b[0][0], 0), 2);
  const std::vector<float> want(&b[0][0], &b[0][0] + 9);
  set_draw_capture(true);
  const int list[2] = {0, 2};
  const int one = 1;
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"draw_line_into_part", [] { draw_line_into_part(3, 3, 5); }},
      {"DRAWLINELIST", [&] { DRAWLINELIST(LINEPK, LINEXYZ, list, one); }},
  };
  for (const auto& [name, draw] : ways) {
    clear_captured_lines();
    draw();
    ASSERT_FALSE(captured_lines().empty()) << name;
    EXPECT_EQ(captured_lines().back().xyz, want) << name;
  }
  set_draw_capture(false);
  clear_captured_lines();
}

}  // namespace
