#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/spline_interp.h"
#include "mesh/polyline_corners.h"
#include "translate/iges_export.h"

namespace {

using P3 = std::array<float, 3>;

float dist(const P3& a, const P3& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

float dist2(const P3& a, const P3& b) {
  return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
         (a[2] - b[2]) * (a[2] - b[2]);
}

// One piece: 1 failed (printed), 2 too many control points, else 0.
int FITSPLINESEG(const std::vector<P3>& q, std::vector<P3>& ctrl, std::vector<float>& knots) {
  const int n = int(q.size());
  std::vector<float> kn(std::size_t(n) + 6 + 2);
  std::vector<P3> cp(std::size_t(n) + 4);
  int status = 1, count = 0, degree = 0;
  if (n >= 2 && n <= SPLINE_MAX_PTS) {
    interpolate_cubic_spline(reinterpret_cast<const float(*)[3]>(q.data()), n, kn.data(),
                             reinterpret_cast<float(*)[3]>(cp.data()), status, 0, count, degree);
  }
  if (status != 0) {
    std::printf("ERROR IN CREATING CUBIC SPLINE CURVE\n");
    return 1;
  }
  if (count > IGES_MAX_PTS) {
    std::printf("NUMBER OF CONTROL POINTS EXCEEDS 1000\n");
    return 2;
  }
  if (degree == 1) {
    // A straight segment as a cubic: control points at thirds.
    const P3 a = cp[0], b = cp[1];
    const float L = dist(a, b);
    ctrl.clear();
    for (int k = 0; k < 4; ++k) {
      const float t = float(k) / 3;
      ctrl.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])});
    }
    knots = {0, 0, 0, 0, L, L, L, L};
    return 0;
  }
  ctrl.assign(cp.begin(), cp.begin() + count);
  knots.assign(kn.begin(), kn.begin() + count + 4);
  return 0;
}

}  // namespace

void SPLITATBREAKS(std::vector<P3>& pts, const std::vector<int>& breaks, std::vector<int>& ends) {
  std::vector<P3> out;
  ends.clear();
  int from = 1;
  const int n = int(pts.size());
  for (int b : breaks) {
    if (b <= from || b >= n) continue;
    for (int i = from; i <= b; ++i) out.push_back(pts[std::size_t(i - 1)]);
    ends.push_back(int(out.size()));
    from = b;
  }
  for (int i = from; i <= n; ++i) out.push_back(pts[std::size_t(i - 1)]);
  ends.push_back(int(out.size()));
  pts.swap(out);
}

bool PREPPOLYLINE(std::vector<P3>& pts, std::vector<int>& ends) {
  if (pts.size() <= 1) return false;
  std::vector<P3> kept;
  for (const P3& p : pts)
    if (kept.empty() || dist(p, kept.back()) >= 0.001f) kept.push_back(p);
  if (kept.size() < 2) return false;
  std::vector<int> corners(kept.size());
  int nc = 0;
  find_polyline_corners(int(kept.size()), reinterpret_cast<const float(*)[3]>(kept.data()),
                        corners.data(), nc);
  corners.resize(std::size_t(nc));
  SPLITATBREAKS(kept, corners, ends);
  if (kept.size() > std::size_t(IGES_MAX_PTS)) return false;
  pts.swap(kept);
  return true;
}

std::vector<int> FINDBREAKS(const std::vector<P3>& p) {
  std::vector<int> breaks;
  const int n = int(p.size());
  const float far2 = 1.0000001e-6f;
  if (n < 3) return breaks;
  // The first backward direction: from the second point to the first
  // distinct one before it.
  int cur = 1;
  while (cur < n && dist2(p[std::size_t(cur)], p[0]) <= far2) ++cur;
  if (cur >= n) return breaks;
  float h = dist(p[std::size_t(cur)], p[0]);
  P3 back;
  for (int a = 0; a < 3; ++a) back[std::size_t(a)] = (p[0][std::size_t(a)] - p[std::size_t(cur)][std::size_t(a)]) / h;
  for (;;) {
    int nx = cur + 1;
    while (nx < n && dist2(p[std::size_t(nx)], p[std::size_t(cur)]) <= far2) ++nx;
    if (nx >= n) break;
    const float m = dist(p[std::size_t(nx)], p[std::size_t(cur)]);
    P3 fwd;
    for (int a = 0; a < 3; ++a) fwd[std::size_t(a)] = (p[std::size_t(nx)][std::size_t(a)] - p[std::size_t(cur)][std::size_t(a)]) / m;
    const float c = back[0] * fwd[0] + back[1] * fwd[1] + back[2] * fwd[2];
    if ((c > -0.9961947f && c > -0.8660254f) || h > 10 * m || m > 10 * h) breaks.push_back(cur + 1);
    for (int a = 0; a < 3; ++a) back[std::size_t(a)] = -fwd[std::size_t(a)];
    h = m;
    cur = nx;
  }
  return breaks;
}

void CLEANPIECES(std::vector<P3>& pts, std::vector<int>& ends, float tol) {
  std::vector<char> mark(pts.size(), 0);
  for (std::size_t i = 1; i < pts.size(); ++i) mark[i] = dist(pts[i], pts[i - 1]) <= tol;
  std::vector<P3> out;
  std::vector<int> out_ends;
  int from = 0;
  for (int e : ends) {
    std::vector<P3> piece;
    for (int i = from; i < e; ++i)
      if (i == from || !mark[std::size_t(i)]) piece.push_back(pts[std::size_t(i)]);
    if (piece.size() >= 2) {
      out.insert(out.end(), piece.begin(), piece.end());
      out_ends.push_back(int(out.size()));
    }
    from = e;
  }
  pts.swap(out);
  ends.swap(out_ends);
}

void MATCHLOOPPAIR(std::vector<P3>& xyz, std::vector<int>& xyz_ends, std::vector<P3>& uv,
                   std::vector<int>& uv_ends) {
  const std::size_t a = std::min(xyz.size(), uv.size());
  xyz_ends = {int(xyz.size())};
  uv_ends = {int(uv.size())};
  if (a < 2) return;
  xyz.resize(a);
  uv.resize(a);
  std::vector<int> b = FINDBREAKS(xyz), c = FINDBREAKS(uv);
  b.insert(b.end(), c.begin(), c.end());
  std::sort(b.begin(), b.end());
  b.erase(std::unique(b.begin(), b.end()), b.end());
  SPLITATBREAKS(xyz, b, xyz_ends);
  SPLITATBREAKS(uv, b, uv_ends);
  CLEANPIECES(xyz, xyz_ends, 0.005f);
  CLEANPIECES(uv, uv_ends, 0.001f);
}

bool FITCOMPSPLINE(const std::vector<P3>& pts, const std::vector<int>& ends, IgesSpline& out) {
  out = IgesSpline{};
  int from = 0;
  float last_knot = 0;
  P3 last_ctrl{};
  bool any = false;
  for (int e : ends) {
    std::vector<P3> piece(pts.begin() + from, pts.begin() + e);
    from = e;
    if (piece.size() < 2) continue;
    std::vector<P3> ctrl;
    std::vector<float> knots;
    if (FITSPLINESEG(piece, ctrl, knots) != 0) return false;
    const float k0 = knots.front();
    const std::size_t nk = knots.size();
    // The first piece gives its knots but the last; a later one those from
    // the fifth to the last but one, after the last knot taken: each joint
    // is a triple knot with one control point.
    const float shift = any ? out.knots.back() : 0.0f;
    for (std::size_t k = any ? 4 : 0; k + 1 < nk; ++k) out.knots.push_back(knots[k] - k0 + shift);
    out.ctrl.insert(out.ctrl.end(), ctrl.begin(), ctrl.end() - 1);
    last_knot = knots[nk - 1] - k0 + shift;
    last_ctrl = ctrl.back();
    any = true;
    if (out.knots.size() + 1 > std::size_t(IGES_MAX_PTS) ||
        out.ctrl.size() + 1 > std::size_t(IGES_MAX_PTS))
      return false;
  }
  if (!any) return false;
  out.knots.push_back(last_knot);
  out.ctrl.push_back(last_ctrl);
  out.K = int(out.ctrl.size()) - 1;
  out.degree = 3;
  out.polynomial = 1;
  out.v0 = out.knots.front();
  out.v1 = out.knots.back();
  out.closed = dist(out.ctrl.front(), out.ctrl.back()) < 0.0001f ? 1 : 0;
  return true;
}
