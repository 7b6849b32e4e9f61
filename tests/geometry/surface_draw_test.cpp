// Surface output as PostScript: a bilinear patch written by SURFTOPS
// compared with text laid out by hand, the loop choice of the modes, and
// the dashed iso-line pieces of a trimmed patch kept out of its hole.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "base/messages.h"
#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/trim_iso.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_polylines.h"
#include "graphics/primitives.h"
#include "graphics/ps_paths.h"
#include "graphics/view_state.h"
#include "call_logs.h"
#include "pool_surface.h"

namespace {

// Runs SURFTOPS into a scratch file and returns what it wrote.
std::string surftops(int n, int colour, int mode) {
  PSOUT = std::tmpfile();
  const int none = 0;
  SURFTOPS(n, none, none, colour, mode);
  std::string text;
  std::rewind(PSOUT);
  for (int c; (c = std::fgetc(PSOUT)) != EOF;) text += char(c);
  std::fclose(PSOUT);
  PSOUT = nullptr;
  return text;
}

class SurfacePs : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    build_colour_table();
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::copy(&axes[0][0], &axes[0][0] + 9, &VIEWAXES[0][0]);
    GATTR[1] = 1;  // part colour entry 1: red
  }
};

TEST_F(SurfacePs, BilinearPatchBoundaryMatchesTheHandText) {
  pool_surface::Spec s = pool_surface::bilinear();
  s.cps = {{20, 20, 0}, {180, 20, 0}, {20, 130, 0}, {180, 130, 0}};
  s.loops = {{{20, 20, 0}, {180, 20, 0}, {180, 130, 0}, {20, 130, 0}, {20, 20, 0}}};
  s.grid = -1;  // no iso lines in mode 2
  const int a = pool_surface::put(s);
  const std::string golden =
      "gs 1.000 0.000 0.000 c\n"
      "ssolid\n"
      "np 20.000 20.000 m\n"
      "180.000 20.000 l\n"
      "180.000 130.000 l\n"
      "20.000 130.000 l\n"
      "20.000 20.000 l\n"
      "s\n"
      "gr\n";
  for (int mode : {1, 2, -2, 4}) {
    int n = a;
    EXPECT_EQ(surftops(n, 1, mode), golden) << mode;
  }
  int n = a;
  EXPECT_EQ(surftops(n, 1, 5), "") << "a second loop does not exist";
  // Colour 0 writes colour index 0 through the scratch entry, which goes
  // back to 15 afterwards.
  const std::string black = surftops(n, 0, 1);
  EXPECT_EQ(black.substr(0, black.find('\n')),
            "gs " + [] {
              char b[64];
              std::snprintf(b, sizeof b, "%.3f %.3f %.3f c", COLRGB[0][0], COLRGB[1][0], COLRGB[2][0]);
              return std::string(b);
            }());
  EXPECT_EQ(GATTR[PARTCAP], 15);
  // Without an open output nothing is written and nothing fails.
  SURFTOPS(n, 0, 0, 1, 1);
}

TEST_F(SurfacePs, TrimmedPatchWritesDashedPiecesAroundTheHole) {
  pool_surface::Spec s = pool_surface::bilinear();
  s.cps = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {100, 100, 0}};
  const auto hole = pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f);
  std::vector<pool_surface::Pt> model_hole;
  for (const auto& p : hole) model_hole.push_back({100 * p[0], 100 * p[1], 0});
  s.loop_flag = 1;
  s.loops = {{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0}},
             model_hole,
             pool_surface::square(0, 1, 0, 1),
             hole};
  s.grid = 10 + 1000 * 10;
  const int a = pool_surface::put(s);
  int n = a;
  // Mode 1: the two model-space loops, not the parameter loops.
  const std::string loops = surftops(n, 1, 1);
  size_t paths = 0;
  for (size_t at = 0; (at = loops.find("ssolid", at)) != std::string::npos; ++at) ++paths;
  EXPECT_EQ(paths, 2u);
  const std::string second = surftops(n, 1, 5);
  EXPECT_EQ(second.find("np 40.000 40.000 m"), 30u) << second;
  EXPECT_EQ(second.find("np 0.000"), std::string::npos) << "mode 5 writes the hole loop alone";
  // Mode 3: dashed iso-line pieces only.
  const std::string iso = surftops(n, 1, 3);
  ASSERT_NE(iso.find("gs\nsdash\n1.000 0.000 0.000 c\nnp "), std::string::npos) << iso.substr(0, 200);
  EXPECT_EQ(iso.find("ssolid"), std::string::npos);
  // No written point lies strictly inside the hole (40..60 square).
  std::istringstream in(iso);
  std::string line;
  int points = 0;
  while (std::getline(in, line)) {
    float x = 0, y = 0;
    char op[4] = {0};
    if (std::sscanf(line.c_str(), "%f %f %3s", &x, &y, op) == 3 ||
        std::sscanf(line.c_str(), "np %f %f %3s", &x, &y, op) == 3) {
      ++points;
      EXPECT_FALSE(x > 40.01f && x < 59.99f && y > 40.01f && y < 59.99f) << line;
    }
  }
  EXPECT_GT(points, 20);
}

}  // namespace

namespace {

// A unit bilinear patch with a square hole over [0.4, 0.6]^2, its two
// model-space loops before its two parameter loops.
int holed_unit_patch() {
  pool_surface::Spec s = pool_surface::bilinear();
  const auto hole = pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f);
  s.loop_flag = 1;
  s.loops = {pool_surface::square(0, 1, 0, 1), hole, pool_surface::square(0, 1, 0, 1), hole};
  s.grid = 10 + 1000 * 10;
  return pool_surface::put(s);
}

std::vector<std::vector<std::array<float, 3>>> polylines() {
  std::vector<std::vector<std::array<float, 3>>> out;
  for (int l = 1; l <= POLYBUF.nlines; ++l) {
    out.emplace_back();
    for (int k = POLYBUF.ends[l - 1] + 1; k <= POLYBUF.ends[l]; ++k) {
      const float* p = POLYBUF.pts + 3 * (k - 1);
      out.back().push_back({p[0], p[1], p[2]});
    }
  }
  return out;
}

class SurfacePolylines : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    ISOU = ISOV = 5;
    ISOLNON = 0;
  }
};

TEST_F(SurfacePolylines, LoopsByMode) {
  const int a = holed_unit_patch();
  SURFTOPOLY(a, 1);
  EXPECT_EQ(POLYBUF.nlines, 2);
  EXPECT_EQ(POLYBUF.npts, 10);
  SURFTOPOLY(a, 5);
  const auto only = polylines();
  ASSERT_EQ(only.size(), 1u) << "the second loop alone, no iso lines";
  EXPECT_FLOAT_EQ(only[0][0][0], 0.4f);
  EXPECT_FLOAT_EQ(only[0][2][1], 0.6f);
  SURFTOPOLY(a, 6);
  EXPECT_EQ(POLYBUF.nlines, 0);
  EXPECT_EQ(ISOLNON, 0);
}

TEST_F(SurfacePolylines, GridRoundedToTheLineCounts) {
  // Word 9 = 12 + 1000 x 7 with 5 x 5 lines: a 10 x 5 grid, every second
  // line of constant u (5) and every line of constant v (4).
  pool_surface::Spec s = pool_surface::bilinear();
  s.loops = {pool_surface::square(0, 1, 0, 1)};
  s.grid = 12 + 1000 * 7;
  const int a = pool_surface::put(s);
  SURFTOPOLY(a, 3);
  const auto lines = polylines();
  ASSERT_EQ(lines.size(), 9u);
  for (int k = 0; k < 5; ++k) {
    ASSERT_EQ(lines[k].size(), 6u);
    EXPECT_NEAR(lines[k][0][0], 0.1f + 0.2f * k, 1e-6) << k;
  }
  for (int k = 5; k < 9; ++k) {
    ASSERT_EQ(lines[k].size(), 11u);
    EXPECT_NEAR(lines[k][0][1], 0.2f * (k - 4), 1e-6) << k;
  }
  EXPECT_EQ(ISOU, 5) << "the counts stay as they stood";
  // Word 9 = -1: mode 2 gives the loop alone.
  SURFREC[a][8] = -1;
  SURFTOPOLY(a, 2);
  EXPECT_EQ(POLYBUF.nlines, 1);
}

TEST_F(SurfacePolylines, TrimmedIsoPiecesStayOutOfTheHole) {
  const int a = holed_unit_patch();
  SURFTOPOLY(a, 3);
  ASSERT_GT(POLYBUF.nlines, 10);
  for (const auto& line : polylines())
    for (const auto& p : line) EXPECT_FALSE(p[0] > 0.401f && p[0] < 0.599f && p[1] > 0.401f && p[1] < 0.599f);
}

std::vector<int> g_poly_msgs;
void record_poly_msg(int number, const char*) { g_poly_msgs.push_back(number); }

// A full buffer takes nothing of a polyline and says so once a fill.
TEST_F(SurfacePolylines, AFullBufferTakesNothingOfAPolylineAndSaysSo) {
  g_poly_msgs.clear();
  MSGSVC.print_msg = record_poly_msg;
  POLYBUFRESET();
  std::vector<float> big(3 * 600000, 1.0f);
  POLYBUFADD(big.data(), 1, 600000);
  POLYBUFADD(big.data(), 1, 400000);
  EXPECT_EQ(POLYBUF.npts, 1000000);
  POLYBUFADD(big.data(), 1, 1);
  POLYBUFADD(big.data(), 1, 2);
  reset_message_service();
  EXPECT_EQ(POLYBUF.npts, 1000000);
  EXPECT_EQ(POLYBUF.nlines, 2);
  EXPECT_EQ(POLYBUF.dropped, 2);
  EXPECT_EQ(g_poly_msgs, std::vector<int>{102590});
  POLYBUFRESET();
  EXPECT_EQ(POLYBUF.dropped, 0);
}

}  // namespace

namespace {

// What DRAWSURF draws and hands to the routines of other areas (their
// stand-ins are traced): the shaded drawing for modes 1 and 2 of a shaded
// view, the boundary unless mode 3, the normal only with the iso lines.
TEST(SurfaceDrawCalls, ShadedBoundaryAndNormalByMode) {
  surf_fixture::reset_store();
  pool_surface::Spec s = pool_surface::bilinear();
  s.loops = {pool_surface::square(0, 1, 0, 1)};
  s.grid = 4 + 1000 * 4;
  const int a = pool_surface::put(s);
  SHOWSNORM = 1;
  struct Case {
    int shaded, mode, grid;
    std::vector<std::string> calls;
    bool boundary;
  };
  const std::vector<Case> cases = {
      {1, 1, 4004, {}, false},  // shaded: facets, no lines
      {1, -2, 4004, {}, false},
      {1, 3, 4004, {"DRAWSURFNORMAL"}, false},
      {0, 1, 4004, {}, true},
      {0, 4, 4004, {}, true},
      {0, 2, -1, {}, true},
      {0, 2, 4004, {"DRAWSURFNORMAL"}, true},
      {0, -3, -1, {"DRAWSURFNORMAL"}, false},
  };
  set_draw_capture(true);
  for (const Case& c : cases) {
    ISHADE[0] = c.shaded;
    SURFREC[a][8] = c.grid;
    clear_standin_command_log();
    clear_captured_lines();
    int n = -a;
    DRAWSURF(n, 0, 0, 1, c.mode);
    EXPECT_EQ(standin_command_log(), c.calls) << c.shaded << " " << c.mode << " " << c.grid;
    EXPECT_EQ(ISOLNON, 0);
    // The boundary: the four sides of the unit patch, 26 points each,
    // the first from the corner (0, 0) along u.
    int sides = 0;
    for (const auto& l : captured_lines())
      if (l.xyz.size() == 3 * 26 && l.xyz[0] == 0 && l.xyz[1] == 0 && l.xyz[3 * 25] == 1 && l.xyz[3 * 25 + 1] == 0)
        ++sides;
    EXPECT_EQ(sides, c.boundary ? 1 : 0) << c.shaded << " " << c.mode << " " << c.grid;
  }
  set_draw_capture(false);
  clear_captured_lines();
  int n = -a;
  ISHADE[0] = 0;
  DRAWSURF(n, 0, 0, 1, 1);
  EXPECT_EQ(n, a) << "a highlighted drawing leaves the number positive";
  SHOWSNORM = 0;
}

}  // namespace

namespace {

struct Pieces {
  int longest = 0;
  std::set<float> u_levels;  // u of the pieces of constant u
};

Pieces pieces_of(int n, int variant) {
  Pieces p;
  int status = 0;
  trim_iso_pieces(n, variant, [&p](const float* pts, int count) {
    p.longest = std::max(p.longest, count);
    if (count >= 2 && pts[0] == pts[3 * (count - 1)]) p.u_levels.insert(pts[0]);
  }, status);
  EXPECT_EQ(status, 0);
  return p;
}

// The output twins of the clipped iso lines on a unit patch with a hole and
// an automatic resolution (word 9 = 0).
TEST_F(SurfacePolylines, TwinsOfTheClippedIsoLines) {
  const int a = holed_unit_patch();
  SURFREC[a][8] = 0;
  LOADCURSURF(a);
  // The hardcopy samples a line at the control index (1: its ends), the
  // drawing at least 5 intervals.
  EXPECT_EQ(pieces_of(a, TRIMISO_PS).longest, 2);
  EXPECT_EQ(pieces_of(a, TRIMISO_DRAW).longest, 6);
  // With the counts on (5 lines of u, 2 of v) the buffer's twin divides
  // both passes by the v count: levels u = 0, 0.4, 0.8 against every 0.2
  // of the drawing (the level on the far edge u = 1 has no crossing pair).
  ISOLNON = 1;
  ISOU = 5, ISOV = 2;
  EXPECT_EQ(pieces_of(a, TRIMISO_POLY).u_levels.size(), 3u);
  EXPECT_EQ(pieces_of(a, TRIMISO_DRAW).u_levels.size(), 5u);
  ISOLNON = 0;
}

}  // namespace
