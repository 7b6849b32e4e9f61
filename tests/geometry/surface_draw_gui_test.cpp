// A holed face of the nozzle model drawn by DRAWSURF into a real OpenGL
// view, seen along the mean normal of its hole: iso-line pixels lie all
// around the hole and none inside it; drawn highlighted, the same lines
// come in colour index 14 and the caller's number turns positive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_draw.h"
#include "graphics/primitives.h"
#include "graphics/scene_gl_fixture.h"
#include "iges_faces.h"
#include "model/store.h"

namespace {

class SurfaceDrawing : public gfxtest::GlTest {};

struct P2 {
  float x, y;
};

bool inside(const std::vector<P2>& poly, float x, float y) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > y) != (poly[j].y > y) &&
        x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  return in;
}

float edge_distance(const std::vector<P2>& poly, float x, float y) {
  float best = 1e30f;
  for (size_t i = 0; i + 1 < poly.size(); ++i) {
    const float ax = poly[i].x, ay = poly[i].y, dx = poly[i + 1].x - ax, dy = poly[i + 1].y - ay;
    const float l2 = dx * dx + dy * dy;
    float t = l2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / l2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
  }
  return best;
}

gfxtest::Rgb rgb_of(int c) {
  return {int(std::lround(COLRGB[0][c] * 255)), int(std::lround(COLRGB[1][c] * 255)),
          int(std::lround(COLRGB[2][c] * 255))};
}

TEST_F(SurfaceDrawing, HoledNozzleFaceHasIsoLinesOnlyOutsideTheHole) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  surf_fixture::reset_store();
  const iges_faces::Set set = iges_faces::load(data);
  const iges_faces::Face* face = nullptr;
  for (const auto& f : set.faces)
    if (f.file == 0 && f.loops.size() >= 2 && f.surf > 0) {
      face = &f;
      break;
    }
  ASSERT_NE(face, nullptr) << "nozzleAndCavity.igs has a face with a hole";
  const int n = face->surf;
  const int* rec = SURFREC[n];
  ASSERT_GE(rec[6], 4);
  // The model-space hole loop: entry 2.
  const int hole = rec[7] + 1;
  const int h0 = SLOOP.v[hole - 1] + 1, h1 = SLOOP.v[hole];
  // View along the hole's mean normal (Newell).
  double nx = 0, ny = 0, nz = 0;
  for (int k = h0; k < h1; ++k) {
    const float* p = SLPXYZ.v[k];
    const float* q = SLPXYZ.v[k + 1];
    nx += (p[1] - q[1]) * (p[2] + q[2]);
    ny += (p[2] - q[2]) * (p[0] + q[0]);
    nz += (p[0] - q[0]) * (p[1] + q[1]);
  }
  const double ln = std::sqrt(nx * nx + ny * ny + nz * nz);
  ASSERT_GT(ln, 0);
  const float Z[3] = {float(nx / ln), float(ny / ln), float(nz / ln)};
  const float helper[3] = {std::fabs(Z[0]) < 0.9f ? 1.0f : 0.0f, std::fabs(Z[0]) < 0.9f ? 0.0f : 1.0f, 0};
  float X[3] = {helper[1] * Z[2] - helper[2] * Z[1], helper[2] * Z[0] - helper[0] * Z[2],
                helper[0] * Z[1] - helper[1] * Z[0]};
  const float lx = std::sqrt(X[0] * X[0] + X[1] * X[1] + X[2] * X[2]);
  for (float& c : X) c /= lx;
  const float Y[3] = {Z[1] * X[2] - Z[2] * X[1], Z[2] * X[0] - Z[0] * X[2], Z[0] * X[1] - Z[1] * X[0]};
  for (int k = 0; k < 3; ++k) VIEWAXES[0][k] = X[k], VIEWAXES[1][k] = Y[k], VIEWAXES[2][k] = Z[k];
  // Window: the outer loop with a margin, at the view's aspect.
  float xmin = 1e30f, xmax = -1e30f, ymin = 1e30f, ymax = -1e30f, dmax = 0;
  for (int k = (rec[7] == 1 ? 1 : SLOOP.v[rec[7] - 1] + 1); k <= SLOOP.v[rec[7]]; ++k) {
    const float* p = SLPXYZ.v[k];
    const float u = X[0] * p[0] + X[1] * p[1] + X[2] * p[2], v = Y[0] * p[0] + Y[1] * p[1] + Y[2] * p[2];
    const float d = Z[0] * p[0] + Z[1] * p[1] + Z[2] * p[2];
    xmin = std::min(xmin, u), xmax = std::max(xmax, u), ymin = std::min(ymin, v), ymax = std::max(ymax, v);
    dmax = std::max(dmax, std::fabs(d));
  }
  float cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
  float half_w = std::max((xmax - xmin) / 2, (ymax - ymin) / 2 * kW / kH) * 1.1f;
  float half_h = half_w * kH / kW;
  VIEWWIN[0] = cx - half_w, VIEWWIN[1] = cx + half_w, VIEWWIN[2] = cy - half_h, VIEWWIN[3] = cy + half_h;
  VIEWZNF[1] = std::max(1000.0f, 4 * dmax + 1000);
  VIEWZNF[0] = -VIEWZNF[1];
  build_view_matrices();
  auto to_px = [&](const float* p) {
    const float u = X[0] * p[0] + X[1] * p[1] + X[2] * p[2], v = Y[0] * p[0] + Y[1] * p[1] + Y[2] * p[2];
    return P2{(u - VIEWWIN[0]) / (VIEWWIN[1] - VIEWWIN[0]) * kW, (v - VIEWWIN[2]) / (VIEWWIN[3] - VIEWWIN[2]) * kH};
  };
  std::vector<P2> hole_px;
  for (int k = h0; k <= h1; ++k) hole_px.push_back(to_px(SLPXYZ.v[k]));

  ISHADE[0] = 0;
  SHOWSNORM = 0;
  PARTCAP = 1000;  // the scratch colour entry, as the program sets it
  const int part = rec[1];
  GATTR[part] = 1;  // red
  auto draw = [&](int number) {
    glOpenStructure(1001);
    glSetStructureSpace(1);
    const int none = 0, mode = -2;
    DRAWSURF(number, none, none, part, mode);
    glCloseStructure();
    glPostStructure(1, 1001);
    paint();
    return number;
  };
  auto count = [&](const gfxtest::Rgb& c, int& in_hole, int& around) {
    in_hole = around = 0;
    for (int x = 0; x < kW; ++x)
      for (int y = 0; y < kH; ++y) {
        if (at(x, y) != c) continue;
        const float px = x + 0.5f, py = y + 0.5f;
        if (inside(hole_px, px, py) && edge_distance(hole_px, px, py) > 2.5f)
          ++in_hole;
        else if (!inside(hole_px, px, py))
          ++around;
      }
  };
  draw(n);
  int in_hole = 0, around = 0;
  count(gfxtest::kRed, in_hole, around);
  EXPECT_EQ(in_hole, 0);
  EXPECT_GT(around, 300);
  EXPECT_EQ(ISOLNON, 0);
  EXPECT_EQ(CURSURF.surf, n);

  glDeleteStructure(1001);
  EXPECT_EQ(draw(-n), n) << "the caller's number turns positive";
  int hl_in = 0, hl_around = 0;
  count(rgb_of(14), hl_in, hl_around);
  EXPECT_EQ(hl_in, 0);
  EXPECT_GT(hl_around, 300);
  count(gfxtest::kRed, in_hole, around);
  EXPECT_EQ(around, 0) << "nothing in the part colour while highlighted";
}

}  // namespace
