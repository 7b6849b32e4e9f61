#include "readers/igesconv/iges_chord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_surface.h"

namespace {

double dist3(const Pt& a, const Pt& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}
double dist2(const UV& a, const UV& b) { return std::hypot(a[0] - b[0], a[1] - b[1]); }

// The distance of Q from the chord A-B as the refinement measures it.
double sag(const Pt& a, const Pt& b, const Pt& q) {
  const double ab = dist3(a, b);
  if (ab < 0.001) return dist3(q, a);
  double t = 0;
  for (int c = 0; c < 3; ++c) t += (q[c] - a[c]) * (b[c] - a[c]);
  t /= ab * ab;
  if (t < 0.001) return dist3(q, a);
  if (t > 0.999) return dist3(q, b);
  const Pt f{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
  return dist3(q, f);
}

}  // namespace

double BDYTOL(const std::vector<std::vector<Pt>>& loops) {
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  bool any = false;
  for (const auto& l : loops)
    for (const Pt& p : l) {
      any = true;
      for (int c = 0; c < 3; ++c) lo[c] = std::min(lo[c], p[c]), hi[c] = std::max(hi[c], p[c]);
    }
  double extent = 0;
  if (any)
    for (int c = 0; c < 3; ++c) extent = std::max(extent, hi[c] - lo[c]);
  double tol = extent >= 10 ? 0.2 : 0.01;
  if (UNITSCALE > 50) tol /= UNITSCALE;
  return tol;
}

void SAGREFINELOOPS(const CurSurface& s, std::vector<std::vector<UV>>& uv, std::vector<std::vector<Pt>>& p,
                    double tol, int rec, int& err) {
  err = 0;
  if (s.m1 >= 50 || s.m2 >= 50) {
    iges_msg("THE DEG OF B-SPLINE>MAX ON P RECORD" + inum(rec));
    err = 2;
    return;
  }
  if (double(s.k1 + 1) * double(s.k2 + 1) > 1e6 || s.k1 + s.m1 > 2000 || s.k2 + s.m2 > 2000) {
    iges_msg(std::string(s.k1 + s.m1 > 2000   ? "NSEGS+NDEGS > 2000"
                         : s.k2 + s.m2 > 2000 ? "NSEGT+NDEGT > 2000"
                                              : "TOO MANY CONTROL POINTS") +
             " ON P RECORD" + inum(rec));
    err = 1;
    return;
  }
  std::size_t total = 0;
  for (std::size_t k = 0; k < uv.size() && k < p.size(); ++k) total += std::min(uv[k].size(), p[k].size());
  if (uv.empty() || total > 50000) return;
  struct Stretch {
    UV a, b;
    Pt pa, pb;
    bool emit;  // a marker: emit point a (the midpoint of the stretch that made it)
  };
  bool inserted = false;
  std::vector<std::vector<UV>> nuv(uv.size());
  std::vector<std::vector<Pt>> np(uv.size());
  for (std::size_t k = 0; k < uv.size(); ++k) {
    const std::size_t n = std::min(uv[k].size(), k < p.size() ? p[k].size() : 0);
    if (n == 0) continue;
    nuv[k].push_back(uv[k][0]), np[k].push_back(p[k][0]);
    std::size_t in_loop = n;  // the loop's points with those inserted so far
    for (std::size_t l = 1; l < n; ++l) {
      std::vector<Stretch> stack{{uv[k][l - 1], uv[k][l], p[k][l - 1], p[k][l], false}};
      while (!stack.empty() && in_loop < 500 && total < 50000) {
        if (stack.size() > 300) break;
        const Stretch st = stack.back();
        stack.pop_back();
        if (st.emit) {
          nuv[k].push_back(st.a), np[k].push_back(st.pa);
          ++total, ++in_loop;
          inserted = true;
          continue;
        }
        const UV m{0.5 * (st.a[0] + st.b[0]), 0.5 * (st.a[1] + st.b[1])};
        Pt q;
        EVALSRF(s, m[0], m[1], q.data());
        if (sag(st.pa, st.pb, q) < tol) continue;
        // In parameter order: the first half, the midpoint, the second half.
        stack.push_back({m, st.b, q, st.pb, false});
        stack.push_back({m, m, q, q, true});
        stack.push_back({st.a, m, st.pa, q, false});
      }
      nuv[k].push_back(uv[k][l]), np[k].push_back(p[k][l]);
    }
  }
  if (!inserted) return;
  uv.swap(nuv);
  p.swap(np);
}

void THINBYCHORD(std::vector<std::vector<UV>>& uv, std::vector<std::vector<Pt>>& p) {
  for (std::size_t k = 0; k < uv.size() && k < p.size(); ++k) {
    auto& u = uv[k];
    auto& x = p[k];
    if (x.size() != u.size()) continue;
    double tol = 0.0001;
    while (u.size() > 500) {
      std::vector<UV> ku{u.front()};
      std::vector<Pt> kx{x.front()};
      for (std::size_t i = 1; i + 1 < u.size(); ++i) {
        const UV& a = ku.back();
        const Pt& ax = kx.back();
        const double du = dist2(a, u[i]) + dist2(u[i], u[i + 1]) - dist2(a, u[i + 1]);
        const double dx = dist3(ax, x[i]) + dist3(x[i], x[i + 1]) - dist3(ax, x[i + 1]);
        if (du > tol || dx > tol) ku.push_back(u[i]), kx.push_back(x[i]);
      }
      ku.push_back(u.back()), kx.push_back(x.back());
      u.swap(ku);
      x.swap(kx);
      tol *= 2;
    }
  }
}
