#include "mesh/surf_range_bdy.h"

#include <algorithm>
#include <cmath>

#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"

void SURFRANGEBDY(const int& s, std::vector<std::array<float, 3>>& pts, std::vector<float>& u, std::vector<float>& v) {
  pts.clear(), u.clear(), v.clear();
  if (CURSURF.surf != s) LOADCURSURF(s);
  const CurSurf& c = CURSURF;
  if (c.surf != s) return;
  const int nu = std::clamp(4 * (c.n + 1), 26, 199), nv = std::clamp(4 * (c.m + 1), 26, 199);
  struct Side {
    float ua, va, ub, vb;
    int n;
  };
  const Side sides[4] = {{c.u0, c.v0, c.u1, c.v0, nu}, {c.u1, c.v0, c.u1, c.v1, nv},
                         {c.u1, c.v1, c.u0, c.v1, nu}, {c.u0, c.v1, c.u0, c.v0, nv}};
  const int one = 1, none = -1;
  for (const Side& sd : sides) {
    std::vector<std::array<float, 3>> p(std::size_t(sd.n));
    float len = 0;
    for (int i = 0; i < sd.n; ++i) {
      const float t = float(i) / float(sd.n - 1);
      SURFPTSUV(s, one, sd.ua + t * (sd.ub - sd.ua), sd.va + t * (sd.vb - sd.va), none, p[std::size_t(i)].data());
      if (i > 0) {
        const auto& a = p[std::size_t(i - 1)];
        const auto& b = p[std::size_t(i)];
        len += std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
      }
    }
    if (len < 0.01f) continue;
    for (int i = pts.empty() ? 0 : 1; i < sd.n; ++i) {
      const float t = float(i) / float(sd.n - 1);
      pts.push_back(p[std::size_t(i)]);
      u.push_back(sd.ua + t * (sd.ub - sd.ua));
      v.push_back(sd.va + t * (sd.vb - sd.va));
    }
  }
  if (!pts.empty() && (u.front() != u.back() || v.front() != v.back())) {
    pts.push_back(pts.front()), u.push_back(u.front()), v.push_back(v.front());
  }
}
