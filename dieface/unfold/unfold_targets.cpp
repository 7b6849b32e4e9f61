#include "dieface/unfold/unfold_targets.h"

#include <cmath>

namespace {

float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void cross3(const float* a, const float* b, float* c) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

bool unit3(float* v) {
  const float len = std::hypot(v[0], v[1], v[2]);
  if (len < 1e-6f) return false;
  for (int k = 0; k < 3; ++k) v[k] /= len;
  return true;
}

}  // namespace

int place_unfold_targets(UnfoldFlangeState& st, float bent_angle) {
  st.targets.clear();
  st.target_lengths.clear();
  st.side = -1;
  const FreeEdge& e = st.edge;
  // The base meshes, read once.
  std::vector<std::vector<float>> nodes(st.line.base.size());
  std::vector<std::vector<int>> elems(st.line.base.size());
  for (std::size_t b = 0; b < st.line.base.size(); ++b)
    read_surf_mesh(st.mesh_file, st.mesh_index, st.line.base[b], nodes[b], elems[b]);
  const double a = double(bent_angle) * M_PI / 180.0;
  const float ca = float(std::cos(a)), sa = float(std::sin(a));
  for (std::size_t i = 0; i < e.pts.size(); ++i) {
    if (e.lengths[i] < 0.005f) continue;
    const float* P = e.feet[i].data();
    const float* u = e.dirs[i].data();
    // The base section through the foot, square to the unfold line: its
    // segment nearest to the foot, and the strand's far end.
    float best = 1e30f, t[3] = {0, 0, 0};
    for (std::size_t b = 0; b < nodes.size(); ++b)
      for (const auto& strand : section_mesh_by_plane(nodes[b], elems[b], P, u))
        for (std::size_t k = 1; k < strand.size(); ++k) {
          float foot[3], d = 0;
          calc_pt_seg_foot(P, strand[k - 1].data(), strand[k].data(), foot, d);
          if (d >= best) continue;
          // Away from the base: from the strand's end farther from P to P.
          const UnfoldPt& far =
              pt_dist(P, strand.front().data()) > pt_dist(P, strand.back().data()) ? strand.front() : strand.back();
          float dir[3] = {strand[k][0] - strand[k - 1][0], strand[k][1] - strand[k - 1][1],
                          strand[k][2] - strand[k - 1][2]};
          const float away[3] = {P[0] - far[0], P[1] - far[1], P[2] - far[2]};
          if (!unit3(dir)) continue;
          if (dot3(dir, away) < 0)
            for (float& x : dir) x = -x;
          best = d;
          std::copy(dir, dir + 3, t);
        }
    if (best > std::min(3 * st.gap, 2.0f)) continue;
    // The tilt towards the flange's side, decided by the first target.
    float w[3];
    cross3(t, u, w);
    if (!unit3(w)) continue;
    if (st.side < 0) {
      float s[3] = {e.pts[i][0] - P[0], e.pts[i][1] - P[1], e.pts[i][2] - P[2]};
      unit3(s);
      st.side = dot3(s, w) < 0 ? 1 : 0;
    }
    if (st.side == 1)
      for (float& x : w) x = -x;
    float dir[3];
    for (int k = 0; k < 3; ++k) dir[k] = ca * t[k] + sa * w[k];
    unit3(dir);
    st.targets.push_back({P[0] + e.lengths[i] * dir[0], P[1] + e.lengths[i] * dir[1], P[2] + e.lengths[i] * dir[2]});
    st.target_lengths.push_back(e.lengths[i]);
  }
  return int(st.targets.size());
}
