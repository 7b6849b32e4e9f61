// Surface output as PostScript: a bilinear patch written by SURFTOPS
// compared with text laid out by hand, the loop choice of the modes, and
// the dashed iso-line pieces of a trimmed patch kept out of its hole.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "geometry/surface_draw.h"
#include "graphics/primitives.h"
#include "graphics/ps_paths.h"
#include "graphics/view_state.h"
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
