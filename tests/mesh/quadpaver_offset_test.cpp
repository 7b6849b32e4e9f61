// Offset points of the paver's rows on a skewed plane, a cylinder, a
// sphere band and a twisted patch: at the asked distance and angle from
// the segment end, on the unmeshed side, from both ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "geometry/surf_fixture.h"
#include "geometry/surface_points.h"
#include "mesh/paver_services.h"
#include "mesh/quadpaver/offset_point.h"
#include "model/nodes_elements.h"
#include "model/store.h"
#include "quadpaver_fixture.h"

namespace {

using surf_fixture::Surf;
using quadpaver_fixture::bilinear;
using quadpaver_fixture::cylinder;
using quadpaver_fixture::sphere_band;

struct Case {
  const char* name;
  Surf s;
};

TEST(PaverOffsetPoint, DistanceAngleAndSideOnFourSurfaces) {
  surf_fixture::reset_store();
  NODECAP = 1000;
  NNODE = MAXNID = 0;
  const Case cases[] = {
      {"skewed plane", bilinear({{0, 0, 0}, {3, 8, 2}, {10, 0, 0}, {13, 8, 2}})},
      {"cylinder", cylinder()},
      {"sphere", sphere_band()},
      {"twisted", bilinear({{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {10, 10, 5}})},
  };
  for (const Case& c : cases) {
    const int s = surf_fixture::store(c.s);
    LOADCURSURF(s);
    ASSERT_EQ(CURSURF.surf, s) << c.name;
    PaveSurface* ps = creat_paver_surface(s, nullptr, 0, nullptr, nullptr, nullptr);
    ASSERT_NE(ps, nullptr);
    auto node = [&](float u, float v) {
      ElemNode n;
      float p[3];
      SURFPTSUV(s, 1, u, v, -1, p);
      n.node = add_node(p), n.u = u, n.v = v;
      return n;
    };
    const ElemNode st = node(0.4f, 0.45f), en = node(0.55f, 0.47f);
    const float* A = NODXYZ[st.node];
    const float* B = NODXYZ[en.node];
    for (const double theta : {M_PI / 2, M_PI / 3, 2 * M_PI / 3}) {
      for (const int side : {1, -1}) {
        const double D = 1.0;
        float u = -1, v = -1, P[3];
        int ok = 0;
        if (side > 0) find_left_offset_point(*ps, &st, &en, D, theta, u, v, P, ok);
        else find_right_offset_point(*ps, &st, &en, D, theta, u, v, P, ok);
        ASSERT_EQ(ok, 1) << c.name << " theta " << theta << " side " << side;
        const ElemNode& base = side > 0 ? st : en;
        const float* PB = NODXYZ[base.node];
        const float* PO = side > 0 ? B : A;
        // The point is on the surface.
        float S[3];
        SURFPTSUV(s, 1, u, v, -1, S);
        EXPECT_NEAR(std::hypot(S[0] - P[0], S[1] - P[1], S[2] - P[2]), 0, 1e-4) << c.name;
        // Distance within 1% of D.
        const double e = std::hypot(P[0] - PB[0], P[1] - PB[1], P[2] - PB[2]);
        EXPECT_NEAR(e, D, 0.01 * D) << c.name << " theta " << theta << " side " << side;
        // Angle in the tangent plane within a degree, on the side of N x d.
        float N[3];
        int err = 0;
        calc_nurbs_surface_normal(s, ps->net, ps->weights, ps->bin, base.u, base.v, N, err, 0.002);
        ASSERT_EQ(err, 0);
        auto tangent = [&](const float* q) {
          double w[3] = {q[0] - PB[0], q[1] - PB[1], q[2] - PB[2]};
          const double dn = w[0] * N[0] + w[1] * N[1] + w[2] * N[2];
          for (int k = 0; k < 3; ++k) w[k] -= dn * N[k];
          const double l = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
          for (double& x : w) x /= l;
          return std::array<double, 3>{w[0], w[1], w[2]};
        };
        const auto to_other = tangent(PO), to_point = tangent(P);
        const double cosb = to_other[0] * to_point[0] + to_other[1] * to_point[1] + to_other[2] * to_point[2];
        EXPECT_NEAR(std::acos(std::clamp(cosb, -1.0, 1.0)), theta, M_PI / 180) << c.name << " side " << side;
        const double d[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
        const double t[3] = {N[1] * d[2] - N[2] * d[1], N[2] * d[0] - N[0] * d[2], N[0] * d[1] - N[1] * d[0]};
        EXPECT_GT((P[0] - PB[0]) * t[0] + (P[1] - PB[1]) * t[1] + (P[2] - PB[2]) * t[2], 0) << c.name;
      }
    }
    free_paver_surface(&ps);
  }
}

}  // namespace
