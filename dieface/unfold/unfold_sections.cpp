// Plane sections of the flange unfolding: the crossing of a segment with a
// plane and the chaining of section segments into polylines. The chaining
// looks segment ends up by their position, so it stays near linear.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "dieface/flange_sections.h"

namespace {

using Pt = std::array<float, 3>;

float gap(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// Segment ends in cells of the join distance; a lookup searches the 27
// cells around a point.
class EndIndex {
 public:
  EndIndex(const std::vector<std::array<Pt, 2>>& segs, float tol) : segs_(segs), tol_(std::max(tol, 1e-7f)) {
    for (std::size_t s = 0; s < segs.size(); ++s)
      for (int e = 0; e < 2; ++e) cells_.emplace(key(cell(segs[s][std::size_t(e)].data())), s * 2 + std::size_t(e));
  }
  // An end of an unused segment within the join distance of p: the segment
  // index times two plus the end, or -1.
  long long find(const float* p, const std::vector<char>& used) const {
    const auto c = cell(p);
    long long best = -1;
    float best_gap = tol_;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz) {
          const auto range = cells_.equal_range(key({c[0] + dx, c[1] + dy, c[2] + dz}));
          for (auto it = range.first; it != range.second; ++it) {
            const std::size_t s = it->second / 2;
            if (used[s]) continue;
            const float g = gap(p, segs_[s][it->second % 2].data());
            if (g < best_gap || (best < 0 && g <= tol_)) best_gap = g, best = static_cast<long long>(it->second);
          }
        }
    return best;
  }

 private:
  std::array<std::int64_t, 3> cell(const float* p) const {
    return {std::int64_t(std::floor(p[0] / tol_)), std::int64_t(std::floor(p[1] / tol_)),
            std::int64_t(std::floor(p[2] / tol_))};
  }
  static std::uint64_t key(const std::array<std::int64_t, 3>& c) {
    return std::uint64_t(c[0]) * 73856093u ^ std::uint64_t(c[1]) * 19349663u ^ std::uint64_t(c[2]) * 83492791u;
  }
  const std::vector<std::array<Pt, 2>>& segs_;
  float tol_;
  std::unordered_multimap<std::uint64_t, std::size_t> cells_;
};

}  // namespace

void intersect_segment_with_plane(const float* a, const float* b, const float* p, const float* n, float* hit,
                                  const float& tol, int& flag) {
  double da = 0, db = 0;
  for (int c = 0; c < 3; ++c) da += double(a[c] - p[c]) * n[c], db += double(b[c] - p[c]) * n[c];
  flag = 0;
  if ((da > tol && db > tol) || (da < -tol && db < -tol)) return;
  if (std::fabs(da) <= tol && std::fabs(db) <= tol && gap(a, b) > 0) {
    flag = -1;  // the segment lies in the plane: no single crossing
    return;
  }
  // An end within the tolerance and the other beyond it on the same side:
  // the hit is that end, never a point past it.
  const double t = std::fabs(da - db) > 1e-12 ? std::clamp(da / (da - db), 0.0, 1.0) : 0.0;
  for (int c = 0; c < 3; ++c) hit[c] = float(a[c] + t * (b[c] - a[c]));
  flag = 1;
}

std::vector<std::vector<Pt>> chain_segments_by_joined_ends(const std::vector<std::array<Pt, 2>>& segs, float tol) {
  std::vector<std::vector<Pt>> strands;
  const EndIndex ends(segs, tol);
  std::vector<char> used(segs.size(), 0);
  for (std::size_t s = 0; s < segs.size(); ++s) {
    if (used[s]) continue;
    used[s] = 1;
    std::vector<Pt> back = {segs[s][0], segs[s][1]}, front;  // front grows away from segs[s][0]
    for (long long at; (at = ends.find(back.back().data(), used)) >= 0;) {
      used[std::size_t(at / 2)] = 1;
      back.push_back(segs[std::size_t(at / 2)][std::size_t(1 - at % 2)]);
    }
    for (long long at; (at = ends.find(front.empty() ? back.front().data() : front.back().data(), used)) >= 0;) {
      used[std::size_t(at / 2)] = 1;
      front.push_back(segs[std::size_t(at / 2)][std::size_t(1 - at % 2)]);
    }
    std::reverse(front.begin(), front.end());
    front.insert(front.end(), back.begin(), back.end());
    strands.push_back(std::move(front));
  }
  return strands;
}

void chain_segments_by_nearest_ends(float (*pts)[3], int& count) {
  const int segs = count / 2;
  if (segs < 1) return;
  std::vector<std::array<Pt, 2>> list(static_cast<std::size_t>(segs));
  for (int s = 0; s < segs; ++s)
    for (int e = 0; e < 2; ++e)
      for (int c = 0; c < 3; ++c) list[std::size_t(s)][std::size_t(e)][std::size_t(c)] = pts[2 * s + 1 + e][c];
  // Segments meeting end to end first; the strands then joined end to
  // nearest end, the first strand leading.
  auto strands = chain_segments_by_joined_ends(list, 1e-5f);
  std::vector<Pt> line = std::move(strands[0]);
  std::vector<char> used(strands.size(), 0);
  used[0] = 1;
  for (std::size_t round = 1; round < strands.size(); ++round) {
    std::size_t best = 0;
    bool at_front = false, reversed = false;
    float bd = 1e30f;
    for (std::size_t s = 1; s < strands.size(); ++s) {
      if (used[s]) continue;
      for (int e = 0; e < 2; ++e)
        for (int f = 0; f < 2; ++f) {
          const float d = gap(f == 0 ? line.front().data() : line.back().data(),
                              e == 0 ? strands[s].front().data() : strands[s].back().data());
          if (d < bd) bd = d, best = s, at_front = f == 0, reversed = (e == 0) == (f == 0);
        }
    }
    used[best] = 1;
    auto& add = strands[best];
    if (reversed) std::reverse(add.begin(), add.end());
    if (at_front)
      line.insert(line.begin(), add.begin(), add.end());
    else
      line.insert(line.end(), add.begin(), add.end());
  }
  // Points that meet at the joins are kept once.
  std::vector<Pt> out;
  for (const auto& q : line)
    if (out.empty() || gap(out.back().data(), q.data()) > 1e-6f) out.push_back(q);
  count = int(out.size());
  for (int k = 0; k < count; ++k)
    for (int c = 0; c < 3; ++c) pts[k + 1][c] = out[std::size_t(k)][std::size_t(c)];
}
