// Stand-ins of the flange unfolding's section helpers until it is built:
// the plain geometry (a crossing of a segment with a plane, every segment
// kept, segments chained end to nearest end).
#include <array>
#include <cmath>
#include <deque>
#include <utility>
#include <vector>

#include "base/command_standins.h"
#include "dieface/flange_sections.h"

void intersect_segment_with_plane(const float* a, const float* b, const float* p, const float* n, float* hit,
                                  const float& tol, int& flag) {
  standin_notice("intersect_segment_with_plane");
  double da = 0, db = 0;
  for (int c = 0; c < 3; ++c) da += (a[c] - p[c]) * n[c], db += (b[c] - p[c]) * n[c];
  flag = 0;
  if ((da > tol && db > tol) || (da < -tol && db < -tol)) return;
  const double t = std::fabs(da - db) > 1e-12 ? da / (da - db) : 0.0;
  for (int c = 0; c < 3; ++c) hit[c] = float(a[c] + t * (b[c] - a[c]));
  flag = 1;
}

void test_section_segment(const float*, const float*, const float&, const float&, int& result) {
  standin_notice("test_section_segment");
  result = 1;
}

void chain_segments_by_nearest_ends(float (*pts)[3], int& count) {
  standin_notice("chain_segments_by_nearest_ends");
  const int segs = count / 2;
  if (segs < 1) return;
  auto d = [](const float* x, const float* y) { return std::hypot(x[0] - y[0], x[1] - y[1], x[2] - y[2]); };
  using P = std::array<float, 3>;
  auto at = [&](int k) { return P{pts[k][0], pts[k][1], pts[k][2]}; };
  std::deque<P> line;
  line.push_back(at(1));
  line.push_back(at(2));
  std::vector<char> used(std::size_t(segs) + 1, 0);
  used[1] = 1;
  for (int round = 1; round < segs; ++round) {
    int best = 0, end = 0;
    bool at_front = false;
    double bd = 1e30;
    for (int s = 2; s <= segs; ++s) {
      if (used[std::size_t(s)]) continue;
      for (int e = 0; e < 2; ++e)
        for (int f = 0; f < 2; ++f) {
          const float* q = pts[2 * s - 1 + e];
          const double dist = d(f == 0 ? line.front().data() : line.back().data(), q);
          if (dist < bd) bd = dist, best = s, end = e, at_front = f == 0;
        }
    }
    used[std::size_t(best)] = 1;
    const P near = at(2 * best - 1 + end), far = at(2 * best - end);
    if (at_front) {
      line.push_front(near);
      line.push_front(far);
    } else {
      line.push_back(near);
      line.push_back(far);
    }
  }
  // Points that meet at the joins are kept once.
  std::vector<P> out;
  for (const auto& q : line)
    if (out.empty() || d(out.back().data(), q.data()) > 1e-6) out.push_back(q);
  count = int(out.size());
  for (int k = 0; k < count; ++k)
    for (int c = 0; c < 3; ++c) pts[k + 1][c] = out[std::size_t(k)][std::size_t(c)];
}
