#include "dieface/unfold/unfold_set.h"

#include <algorithm>
#include <cmath>

#include "geometry/boxes.h"
#include "model/store.h"

float pt_dist(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

int calc_pt_seg_foot(const float* p, const float* a, const float* b, float* foot, float& dist) {
  const float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const float len2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  float t = 0;
  if (len2 > 1e-20f) t = ((p[0] - a[0]) * d[0] + (p[1] - a[1]) * d[1] + (p[2] - a[2]) * d[2]) / len2;
  const int code = t < 0 || t > 1 ? 1 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  for (int k = 0; k < 3; ++k) foot[k] = a[k] + t * d[k];
  dist = pt_dist(p, foot);
  return code;
}

float dist_to_polyline(const float* p, const std::vector<UnfoldPt>& line) {
  float best = 1e8f, foot[3], d = 0;
  if (line.size() == 1) return pt_dist(p, line[0].data());
  for (std::size_t k = 1; k < line.size(); ++k) {
    calc_pt_seg_foot(p, line[k - 1].data(), line[k].data(), foot, d);
    best = std::min(best, d);
  }
  return best;
}

int intersect_boxes(const BoundingBox& a, const BoundingBox& b, float margin) {
  for (int k = 0; k < 3; ++k)
    if (b.v[k] > a.v[k + 3] + margin || a.v[k] > b.v[k + 3] + margin) return 0;
  return 1;
}

LoopSurface* build_loop_surface(int n, int force) {
  if (n < 1 || n > NSURF) return nullptr;
  const int* rec = SURFREC[n];
  const int part = rec[1];
  if (part < 1 || rec[3] < 1 || rec[4] < 1 || rec[5] < 1) return nullptr;
  if (!force && part <= PART_SLOTS && PARTON[part] == 0) return nullptr;
  auto* s = new LoopSurface;
  s->model_surface = n;
  const int entries = rec[6], first = rec[7];
  const int loops = entries % 2 == 0 ? entries / 2 : (entries + 1) / 2;
  for (int l = first; l < first + loops && l <= SLOOP.n; ++l) {
    SurfLoop loop;
    for (int k = (l == 1 ? 1 : SLOOP.v[l - 1] + 1); k <= SLOOP.v[l]; ++k)
      loop.pts.push_back({SLPXYZ.v[k][0], SLPXYZ.v[k][1], SLPXYZ.v[k][2]});
    if (loop.pts.size() >= 2 && pt_dist(loop.pts.front().data(), loop.pts.back().data()) > 1e-6f)
      loop.pts.push_back(loop.pts.front());
    s->loops.push_back(std::move(loop));
  }
  return s;
}

void free_loop_surface(LoopSurface*& s) {
  delete s;
  s = nullptr;
}

int find_loop_corners(LoopSurface* s, float cos_limit, float min_gap) {
  if (!s) return 1;
  for (SurfLoop& loop : s->loops) {
    auto& P = loop.pts;
    std::vector<int> list;
    bool prev_corner = false;
    for (int i = 0; i + 1 < int(P.size());) {
      const int n = int(P.size());
      const int prev = i == 0 ? n - 2 : i - 1, next = i + 1;
      if (n < 3) break;
      float f[3], r[3];
      for (int k = 0; k < 3; ++k) f[k] = P[next][k] - P[i][k], r[k] = P[prev][k] - P[i][k];
      const float lf = std::hypot(f[0], f[1], f[2]), lr = std::hypot(r[0], r[1], r[2]);
      if (lf < 0.005f) {
        if (next == n - 1) {
          // The closing point coincides with point i: point i goes, the
          // closing point stays a copy of point 0.
          if (i == 0) break;
          P.erase(P.begin() + i);
        } else {
          P.erase(P.begin() + next);
        }
        continue;
      }
      if (lr < 0.005f) {
        if (i == 0) {
          P.pop_back();
          P[n - 2] = P[0];
        } else {
          P.erase(P.begin() + i);
        }
        continue;
      }
      const float c = (f[0] * r[0] + f[1] * r[1] + f[2] * r[2]) / (lf * lr);
      if (c > cos_limit && !(prev_corner && lr < min_gap)) {
        list.push_back(i);
        prev_corner = true;
      } else {
        prev_corner = false;
      }
      ++i;
    }
    const int n = int(P.size());
    if (list.empty()) {
      list = {0, std::max(0, n - 1)};
    } else {
      float closing = 0;
      for (int k = list.back(); k + 1 < n; ++k) closing += pt_dist(P[k].data(), P[k + 1].data());
      for (int k = 0; k < list.front(); ++k) closing += pt_dist(P[k].data(), P[k + 1].data());
      if (closing <= min_gap && list.size() > 1)
        list.back() = list.front();
      else
        list.push_back(list.front());
    }
    loop.corners = list;
  }
  return 1;
}

int rotate_loop_to_corner(SurfLoop& loop) {
  if (loop.corners.empty() || loop.pts.size() < 2) return 1;
  const int k = loop.corners[0], m = int(loop.pts.size()) - 1;
  if (k <= 0 || k >= m) return 1;
  std::vector<UnfoldPt> rotated(loop.pts.begin() + k, loop.pts.begin() + m);
  rotated.insert(rotated.end(), loop.pts.begin(), loop.pts.begin() + k);
  rotated.push_back(rotated.front());
  loop.pts = rotated;
  for (int& c : loop.corners) c = (c - k + m) % m;
  // The closing entry stands for the last point.
  if (loop.corners.size() > 1 && loop.corners.back() == 0) loop.corners.back() = m;
  return 1;
}

int calc_surface_box(LoopSurface* s) {
  if (!s) return 0;
  s->box = BoundingBox();
  if (s->loops.empty()) return 1;
  const auto& P = s->loops[0].pts;
  for (std::size_t k = 0; k + 1 < P.size(); ++k) expand_box_by_pt(s->box.v, P[k].data());
  return 1;
}
