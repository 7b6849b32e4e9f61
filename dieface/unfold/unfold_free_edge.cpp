#include "dieface/unfold/unfold_free_edge.h"

#include <algorithm>
#include <cmath>

#include "base/messages.h"
#include "dieface/flange_sections.h"
#include "geometry/tmp_surf_mesh.h"
#include "mesh/tessellate/surf_grid.h"
#include "model/db_format.h"
#include "model/db_sections.h"
#include "model/scratch_files.h"
#include "model/store.h"

namespace {

constexpr int MSG_UNFOLD_TEXT = 101415;
constexpr const char* FAIL_TO_UNFOLD = "FAIL TO UNFOLD, ABORT THE FUNCTION";

float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void add_pt(FreeEdge& edge, const UnfoldPt& p, int corner) {
  edge.pts.push_back(p);
  edge.corner.push_back(corner);
}

// The mean distance of the contour points first..last to the unfold line.
float mean_line_dist(const SetContour& c, int first, int last, const std::vector<UnfoldPt>& line) {
  float sum = 0;
  int n = 0;
  for (int k = first; k <= last; ++k, ++n) sum += dist_to_polyline(c.pts[std::size_t(k)].data(), line);
  return n ? sum / float(n) : 0;
}

// Appends the strand to the path, stopping where the end point falls on a
// segment; true when the end was reached.
bool walk_strand(const std::vector<UnfoldPt>& strand, std::size_t from, std::vector<UnfoldPt>& path, const float* end,
                float tol) {
  for (std::size_t k = from; k < strand.size(); ++k) {
    float foot[3], d = 0;
    const int code = calc_pt_seg_foot(end, path.back().data(), strand[k].data(), foot, d);
    if (code == 0 && d < tol) {
      path.push_back({end[0], end[1], end[2]});
      return true;
    }
    if (pt_dist(path.back().data(), strand[k].data()) >= 0.01f || k + 1 == strand.size()) path.push_back(strand[k]);
  }
  return false;
}

}  // namespace

int check_common_edge_ends(const FreeEdge& edge, const std::vector<UnfoldPt>& line) {
  const int n = int(edge.pts.size());
  if (line.size() < 2 || n < 2) return 0;
  int first = -1, last = -1;
  for (int k = 0; k < n; ++k)
    if (edge.corner[std::size_t(k)]) {
      if (first < 0) first = k;
      last = k;
    }
  if (first < 0) return 0;
  // Whether points a..b lie in the plane square to the line at foot `at`.
  auto square = [&](int a, int b, int at) {
    const float* foot = edge.feet[std::size_t(at)].data();
    const float* dir = edge.dirs[std::size_t(at)].data();
    for (int k = a; k <= b; ++k) {
      const float* p = edge.pts[std::size_t(k)].data();
      const float v[3] = {p[0] - foot[0], p[1] - foot[1], p[2] - foot[2]};
      const float len = std::hypot(v[0], v[1], v[2]);
      const float d = std::fabs(dot3(v, dir));
      const float c = len > 0 ? d / len : 0;
      if (d >= 0.015f && (d >= 0.03f || c >= 0.0174524f) && c >= 0.005f) return false;
    }
    return true;
  };
  int result = 0;
  if (square(0, first, first)) {
    std::printf("Edge is perpendicular to the commonEdge \n");
    result = 1;
  }
  if (first < last && square(last, n - 1, last)) {
    std::printf("last Edge is perpendicular to the commonEdge \n");
    result += 2;
  }
  return result;
}

int find_free_edge(const SetContour& contour, const UnfoldLine& line, FreeEdge& edge) {
  edge = FreeEdge();
  const auto& C = contour.pts;
  const int n = int(C.size());
  auto fail = [] {
    print_msg(MSG_UNFOLD_TEXT, FAIL_TO_UNFOLD);
    return 0;
  };
  auto is_corner = [&](int k) {
    return std::find(contour.corners.begin(), contour.corners.end(), k) != contour.corners.end() ? 1 : 0;
  };
  if (line.closed) {
    for (int k = 0; k < n; ++k) add_pt(edge, C[std::size_t(k)], is_corner(k));
    return n > 0 ? 1 : fail();
  }
  if (n < 5 || line.pts.size() < 2) return fail();
  // The corners nearest to the two ends of the unfold line.
  int start = -1, stop = -1;
  float ds = 100000, de = 100000;
  for (std::size_t k = 0; k + 1 < contour.corners.size(); ++k) {
    const int c = contour.corners[k];
    if (c < 0 || c >= n - 1) continue;
    const float a = pt_dist(C[std::size_t(c)].data(), line.pts.front().data());
    const float b = pt_dist(C[std::size_t(c)].data(), line.pts.back().data());
    if (start < 0 || a < ds - 1e-5f) ds = a, start = c;
    if (stop < 0 || b < de - 1e-5f) de = b, stop = c;
  }
  if (start < 0 || stop < 0 || start == stop) return fail();
  int low = std::min(start, stop), high = std::max(start, stop);
  bool inner = false;
  if (high == low + 1) {
    inner = false;
  } else if (high == low + n - 2) {
    inner = true;
  } else {
    if (high - low < 3 && low + (n - 1 - high) < 3) return fail();
    // The arc between the corners is the free edge when it lies farther
    // from the unfold line than the arc around the closing point.
    const float in = mean_line_dist(contour, low + 1, high - 1, line.pts);
    const float out = std::max(mean_line_dist(contour, 0, low - 1, line.pts),
                               mean_line_dist(contour, high + 1, n - 2, line.pts));
    inner = in > out;
    if (inner && high - low < 3) return fail();
  }
  if (inner) {
    for (int k = low + 1; k < high; ++k) add_pt(edge, C[std::size_t(k)], is_corner(k));
  } else {
    for (int k = low - 1; k >= 0; --k) add_pt(edge, C[std::size_t(k)], is_corner(k));
    for (int k = n - 2; k > high; --k) add_pt(edge, C[std::size_t(k)], is_corner(k));
  }
  return edge.pts.empty() ? fail() : 1;
}

int calc_polyline_side_dir(const std::vector<UnfoldPt>& line, const float* p, float* foot, float* dir) {
  float best = 1e30f;
  for (std::size_t k = 1; k < line.size(); ++k) {
    float f[3], d = 0;
    calc_pt_seg_foot(p, line[k - 1].data(), line[k].data(), f, d);
    if (d < best - 1e-6f) {
      best = d;
      std::copy(f, f + 3, foot);
      const float len = pt_dist(line[k - 1].data(), line[k].data());
      for (int c = 0; c < 3; ++c) dir[c] = len > 0 ? (line[k][c] - line[k - 1][c]) / len : 0;
    }
  }
  return best < 0.001f ? -1 : 1;
}

std::vector<std::vector<UnfoldPt>> section_mesh_by_plane(const std::vector<float>& nodes,
                                                        const std::vector<int>& elems, const float* at,
                                                        const float* n) {
  const std::size_t nn = nodes.size() / 3;
  std::vector<std::array<UnfoldPt, 2>> segs;
  for (std::size_t e = 0; e + 3 < elems.size(); e += 4) {
    const int cnt = elems[e + 3] < 0 ? 3 : 4;
    std::vector<UnfoldPt> hits;
    for (int k = 0; k < cnt; ++k) {
      const int a = elems[e + std::size_t(k)], b = elems[e + std::size_t((k + 1) % cnt)];
      if (a < 0 || b < 0 || std::size_t(a) >= nn || std::size_t(b) >= nn) continue;
      UnfoldPt hit;
      int flag = 0;
      const float tol = 1e-6f;
      intersect_segment_with_plane(&nodes[3 * std::size_t(a)], &nodes[3 * std::size_t(b)], at, n, hit.data(), tol, flag);
      if (flag != 1) continue;
      bool again = false;
      for (const UnfoldPt& h : hits) again = again || pt_dist(h.data(), hit.data()) < 1e-6f;
      if (!again) hits.push_back(hit);
    }
    if (hits.size() >= 2) segs.push_back({hits.front(), hits.back()});
  }
  // Segments chained into polylines at ends closer than 0.001.
  return chain_segments_by_joined_ends(segs, 0.001f);
}

int section_chain_length(std::vector<std::vector<UnfoldPt>>& strands, float& length, float tol, const float* end,
                         const float* start) {
  if (strands.empty()) return 0;
  std::vector<bool> used(strands.size(), false);
  // The strand with an end nearest to the start.
  auto nearest = [&](const float* p, std::size_t& which, bool& reversed) {
    float best = 1e30f;
    for (std::size_t k = 0; k < strands.size(); ++k) {
      if (used[k] || strands[k].empty()) continue;
      const float a = pt_dist(p, strands[k].front().data()), b = pt_dist(p, strands[k].back().data());
      if (a < best) best = a, which = k, reversed = false;
      if (b < best) best = b, which = k, reversed = true;
    }
    return best;
  };
  std::size_t k = 0;
  bool reversed = false;
  float c = nearest(start, k, reversed);
  if (c > 1e29f) return 0;
  if (reversed) std::reverse(strands[k].begin(), strands[k].end());
  used[k] = true;
  std::vector<UnfoldPt> path;
  std::size_t from = 0;
  if (c < 0.001f) {
    path.push_back(strands[k][0]);
    from = 1;
  } else {
    path.push_back({start[0], start[1], start[2]});
  }
  bool done = walk_strand(strands[k], from, path, end, 0.1f);
  while (!done) {
    const float u = nearest(path.back().data(), k, reversed);
    if (u > 1e29f || u > tol) break;
    if (reversed) std::reverse(strands[k].begin(), strands[k].end());
    used[k] = true;
    done = walk_strand(strands[k], 0, path, end, std::max(tol, 0.01f));
  }
  if (pt_dist(path.back().data(), end) > 0.001f) path.push_back({end[0], end[1], end[2]});
  length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) length += pt_dist(path[i - 1].data(), path[i].data());
  return 1;
}

int measure_free_edge(UnfoldFlangeState& st) {
  UnfoldLine& line = st.line;
  FreeEdge& edge = st.edge;
  if (!find_free_edge(line.flange_contour, line, edge)) return 0;

  // Orientation: the unfold line runs from the end next to the first
  // free-edge point.
  if (!line.closed && pt_dist(edge.pts[0].data(), line.pts.back().data()) <
                          pt_dist(edge.pts[0].data(), line.pts.front().data())) {
    std::reverse(line.pts.begin(), line.pts.end());
    std::reverse(line.tags.begin(), line.tags.end());
  }
  // Foot points and directions; points on the line leave the free edge.
  FreeEdge kept;
  for (std::size_t k = 0; k < edge.pts.size(); ++k) {
    float foot[3], dir[3];
    if (calc_polyline_side_dir(line.pts, edge.pts[k].data(), foot, dir) < 0) continue;
    kept.pts.push_back(edge.pts[k]);
    kept.corner.push_back(edge.corner[k]);
    kept.feet.push_back({foot[0], foot[1], foot[2]});
    kept.dirs.push_back({dir[0], dir[1], dir[2]});
    kept.lengths.push_back(-1);
  }
  edge = kept;
  if (edge.pts.empty()) {
    print_msg(MSG_UNFOLD_TEXT, FAIL_TO_UNFOLD);
    return 0;
  }

  // Side edges square to the unfold line fold into the first and last
  // corner: the length from the foot along the side edge is theirs.
  if (!line.closed) {
    const int ends = check_common_edge_ends(edge, line.pts);
    auto fold = [&](bool at_start) {
      const int n = int(edge.pts.size());
      int c = -1;
      for (int k = 0; k < n; ++k)
        if (edge.corner[std::size_t(at_start ? k : n - 1 - k)]) {
          c = at_start ? k : n - 1 - k;
          break;
        }
      if (c < 0) return;
      const int from = at_start ? 0 : n - 1, step = at_start ? 1 : -1;
      float len = pt_dist(edge.feet[std::size_t(from)].data(), edge.pts[std::size_t(from)].data());
      for (int k = from; k != c; k += step)
        len += pt_dist(edge.pts[std::size_t(k)].data(), edge.pts[std::size_t(k + step)].data());
      FreeEdge out;
      for (int k = 0; k < n; ++k) {
        if (at_start ? k < c : k > c) continue;
        out.pts.push_back(edge.pts[std::size_t(k)]);
        out.corner.push_back(edge.corner[std::size_t(k)]);
        out.feet.push_back(edge.feet[std::size_t(k)]);
        out.dirs.push_back(edge.dirs[std::size_t(k)]);
        out.lengths.push_back(k == c ? len : edge.lengths[std::size_t(k)]);
      }
      edge = out;
    };
    if (ends & 1) fold(true);
    if (ends & 2) fold(false);
  }

  // The surface section as it stands, for undoing what follows.
  st.backup = open_temp_file();
  if (st.backup) {
    DbFile f;
    f.fp = st.backup;
    if (write_surf_section(f) < 1 || f.write_failed) {
      close_temp_file(st.backup);
      st.backup = nullptr;
    }
  }
  if (!st.backup) print_msg(MSG_UNFOLD_TEXT, "FILE OPERATION FAIL! CAN NOT ABORT OPERATION");

  // Scratch meshes of the flange and base surfaces, with the grid's
  // deviation test; the angle test is the grid's test afterwards.
  grid_refine_by_angle = 0;
  auto mesh = [&](int s, int outer_only) {
    if (st.mesh_index.surfs.size() >= 2000 || !st.mesh_file) return;
    int surf = s, fn = 0, ln = 0, fe = 0, le = 0, done = 0;
    TMPSURFMESH(surf, fn, ln, fe, le, done, outer_only, 0.01f, 0.01f);
    if (!done) {
      std::printf("fail mesh the surface %d \n", s);
      return;
    }
    const long at = std::ftell(st.mesh_file);
    if (write_surf_mesh(st.mesh_file, fn, ln, fe, le)) {
      st.mesh_index.surfs.push_back(s);
      st.mesh_index.offsets.push_back(at);
    }
  };
  for (int s : st.flange) mesh(s, 1);
  for (int s : line.base) mesh(s, line.inner ? 0 : 1);
  std::fflush(st.mesh_file);
  grid_refine_by_angle = 1;

  // Developed lengths: the section of the flange meshes by the plane
  // through the foot point square to the unfold line, walked from the foot
  // to the free-edge point.
  std::vector<std::vector<float>> nodes(st.flange_set.size());
  std::vector<std::vector<int>> elems(st.flange_set.size());
  for (std::size_t r = 0; r < st.flange_set.size(); ++r)
    read_surf_mesh(st.mesh_file, st.mesh_index, st.flange_set[r]->model_surface, nodes[r], elems[r]);
  for (std::size_t k = 0; k < edge.pts.size(); ++k) {
    if (edge.lengths[k] > 0) continue;
    std::vector<std::vector<UnfoldPt>> strands;
    for (std::size_t r = 0; r < st.flange_set.size(); ++r) {
      BoundingBox box = st.flange_set[r]->box;
      // The plane cuts the box when the box corners lie on both sides.
      float lo = 1e30f, hi = -1e30f;
      for (int c = 0; c < 8; ++c) {
        const float p[3] = {box.v[(c & 1) ? 3 : 0] - edge.feet[k][0], box.v[(c & 2) ? 4 : 1] - edge.feet[k][1],
                            box.v[(c & 4) ? 5 : 2] - edge.feet[k][2]};
        const float d = dot3(p, edge.dirs[k].data());
        lo = std::min(lo, d), hi = std::max(hi, d);
      }
      if (lo > 0.001f || hi < -0.001f) continue;
      for (auto& strand : section_mesh_by_plane(nodes[r], elems[r], edge.feet[k].data(), edge.dirs[k].data()))
        strands.push_back(std::move(strand));
    }
    float len = 0;
    if (section_chain_length(strands, len, st.gap, edge.pts[k].data(), edge.feet[k].data())) edge.lengths[k] = len;
  }
  return 1;
}
