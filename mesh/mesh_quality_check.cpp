// The quality count of new shell elements against the limits of a
// criteria record, and the grouping of selected surfaces that lie on top of
// each other (only one of each group is meshed).
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/messages.h"
#include "geometry/line_surface.h"
#include "mesh/mesh_cleanup.h"
#include "mesh/mesh_turns.h"
#include "model/store.h"

namespace {

constexpr double DEG = 180.0 / 3.14159265358979323846;

double dist(const float* a, const float* b) {
  double s = 0;
  for (int c = 0; c < 3; ++c) s += double(a[c] - b[c]) * double(a[c] - b[c]);
  return std::sqrt(s);
}

// The interior angle at b of the corner a-b-c in degrees; -1 without one.
double corner_angle(const float* a, const float* b, const float* c) {
  double u[3], v[3], lu = 0, lv = 0, d = 0;
  for (int k = 0; k < 3; ++k) u[k] = a[k] - b[k], v[k] = c[k] - b[k], lu += u[k] * u[k], lv += v[k] * v[k];
  if (lu <= 0 || lv <= 0) return -1;
  for (int k = 0; k < 3; ++k) d += u[k] * v[k];
  return std::acos(std::clamp(d / std::sqrt(lu * lv), -1.0, 1.0)) * DEG;
}

// The points of the first model-space loop of surface s.
std::vector<const float*> first_loop(int s) {
  std::vector<const float*> pts;
  int f = 0, l = 0;
  if (SURFREC[s][6] >= 1 && sloop_range(SURFREC[s][7], f, l))
    for (int k = f; k <= l; ++k) pts.push_back(SLPXYZ.v[k]);
  return pts;
}

// Every point of a within tol of some point of b.
bool covered(const std::vector<const float*>& a, const std::vector<const float*>& b, float tol) {
  for (const float* p : a) {
    bool near = false;
    for (const float* q : b)
      if (dist(p, q) <= tol) {
        near = true;
        break;
      }
    if (!near) return false;
  }
  return true;
}

}  // namespace

void check_mesh_quality(const int& first, const int& last, const float* crit, const float&, int* stats,
                        int& status) {
  status = 0;
  for (int e = std::max(first, 1); e <= last && e <= NELEM; ++e) {
    if (ELEMREC[e][0] < 1 || ELTYPE(ELCODE[e]) != ELT_SHELL) continue;
    const int nn = ELNNODE(ELCODE[e]);
    if (nn != 3 && nn != 4) continue;
    const float* p[4];
    for (int k = 0; k < nn; ++k) p[k] = NODXYZ[ELEMREC[e][2 + k]];
    double emin = 1e300, emax = 0, amin = 360, amax = 0;
    bool distorted = false;
    for (int k = 0; k < nn; ++k) {
      const double len = dist(p[k], p[(k + 1) % nn]);
      emin = std::min(emin, len), emax = std::max(emax, len);
      const double a = corner_angle(p[(k + nn - 1) % nn], p[k], p[(k + 1) % nn]);
      if (a < 0 || a < 1e-6 || a > 180 - 1e-6) distorted = true;
      if (a >= 0) amin = std::min(amin, a), amax = std::max(amax, a);
    }
    if (nn == 4) {
      // A quad whose corners do not add up to a full turn is folded.
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += std::max(0.0, corner_angle(p[(k + 3) % 4], p[k], p[(k + 1) % 4]));
      if (std::fabs(sum - 360.0) > 1.0) distorted = true;
    }
    ++stats[0];
    ++stats[nn == 4 ? 1 : 2];
    const bool small = emin < crit[2], large = emax > crit[3];
    const bool aspect = emin <= 0 || emax / emin > crit[17];
    const bool low = amin < (nn == 3 ? crit[13] : crit[0]), high = amax > (nn == 3 ? crit[14] : crit[1]);
    stats[5] += small, stats[6] += large, stats[7] += aspect;
    stats[nn == 3 ? 8 : 10] += low, stats[nn == 3 ? 9 : 11] += high;
    stats[12] += distorted;
    stats[3] += small || large || aspect || low || high || distorted;
  }
}

void group_coincident_surfs(int* list, const int& count, int* gends, int& ngroups, const float& tol,
                            const float& factor, int& status, float& seconds) {
  status = 0;
  ngroups = 0;
  seconds = 0;
  print_msg(100334, "");
  std::vector<ModelBox> boxes(size_t(std::max(count, 0)));
  for (int i = 0; i < count; ++i) model_loop_box(list[i], boxes[size_t(i)].v);
  print_msg(100335, "");
  std::vector<int> group(size_t(std::max(count, 0)), -1), order;
  std::vector<int> ends;
  bool found = false;
  for (int i = 0; i < count; ++i) {
    if (group[size_t(i)] >= 0) continue;
    group[size_t(i)] = int(ends.size());
    order.push_back(list[i]);
    const auto li = first_loop(list[i]);
    for (int j = i + 1; j < count; ++j) {
      if (group[size_t(j)] >= 0) continue;
      bool same = true;
      for (int k = 0; k < 6 && same; ++k) same = std::fabs(boxes[size_t(i)].v[k] - boxes[size_t(j)].v[k]) <= tol;
      if (!same) continue;
      const auto lj = first_loop(list[j]);
      if (li.empty() || lj.empty() || !covered(li, lj, tol * factor) || !covered(lj, li, tol * factor)) continue;
      group[size_t(j)] = group[size_t(i)];
      order.push_back(list[j]);
      found = true;
    }
    ends.push_back(int(order.size()) - 1);
  }
  if (!found) return;
  std::copy(order.begin(), order.end(), list);
  std::copy(ends.begin(), ends.end(), gends);
  ngroups = int(ends.size());
  status = 1;
}
