#include "geometry/loop_orient.h"

#include <cmath>

void LOOPORIENTUV(const int&, const float* u, const float* v, const int& n, int& orient) {
  orient = 1;
  int m = n;
  if (m >= 2 && u[m - 1] == u[0] && v[m - 1] == v[0]) --m;
  if (m < 3) return;
  int best = 0;
  double longest = -1;
  for (int i = 0; i < m; ++i) {
    const int j = (i + 1) % m;
    const double d = std::hypot(double(u[j]) - u[i], double(v[j]) - v[i]);
    if (d > longest) longest = d, best = i;
  }
  if (!(longest > 0)) return;
  const int b2 = (best + 1) % m;
  const double du = (double(u[b2]) - u[best]) / longest, dv = (double(v[b2]) - v[best]) / longest;
  const double mu = 0.5 * (double(u[best]) + u[b2]), mv = 0.5 * (double(v[best]) + v[b2]);
  const double ru = -dv, rv = du;  // left of the edge
  int crossings = 0;
  for (int i = 0; i < m; ++i) {
    if (i == best) continue;
    const int j = (i + 1) % m;
    const double eu = double(u[j]) - u[i], ev = double(v[j]) - v[i];
    const double det = ru * (-ev) - rv * (-eu);
    if (std::fabs(det) < 1e-300) continue;
    const double wu = double(u[i]) - mu, wv = double(v[i]) - mv;
    const double t = (wu * (-ev) - wv * (-eu)) / det;  // along the ray
    const double s = (ru * wv - rv * wu) / det;        // along the edge
    if (t > 1e-12 && s >= 0 && s < 1) ++crossings;
  }
  orient = crossings % 2 == 1 ? 1 : 2;
}
