#include "geometry/outline_plane.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "dieface/plane_fit.h"
#include "geometry/point_utils.h"
#include "model/lines.h"
#include "model/model_services.h"
#include "model/store.h"

namespace {

constexpr float DUPLICATE = 1e-4f;

void append_line(int line, bool forward, float* pts, int& npts, int capacity) {
  const int n = get_line_pt_count(line);
  if (n < 1) return;
  std::vector<float> p(std::size_t(n) * 3);
  copy_line_pts(line, p.data());
  for (int k = 0; k < n; ++k) {
    if (npts >= capacity) return;
    const float* q = &p[std::size_t(forward ? k : n - 1 - k) * 3];
    if (npts > 0 && calc_pt_distance(q, pts + 3 * (npts - 1)) <= DUPLICATE) continue;
    std::memcpy(pts + 3 * npts, q, 3 * sizeof(float));
    ++npts;
  }
}

void plane_box(const float* pts, int n, const float* xaxis, const float* yaxis, float* corners,
               float* origin) {
  float o[3], a1[3], a2[3];
  std::memcpy(o, pts, sizeof o);
  for (int c = 0; c < 3; ++c) a1[c] = o[c] + xaxis[c], a2[c] = o[c] + yaxis[c];
  float lo[2] = {0, 0}, hi[2] = {0, 0};
  for (int i = 0; i < n; ++i) {
    float p[3];
    std::memcpy(p, pts + 3 * i, sizeof p);
    pt_global_to_local(p, o, a1, a2);
    for (int c = 0; c < 2; ++c) {
      if (i == 0 || p[c] < lo[c]) lo[c] = p[c];
      if (i == 0 || p[c] > hi[c]) hi[c] = p[c];
    }
  }
  const float local[4][2] = {{lo[0] - 10, lo[1] - 10},
                             {lo[0] - 10, hi[1] + 20},
                             {hi[0] + 10, lo[1] - 10},
                             {hi[0] + 10, hi[1] + 20}};
  for (int k = 0; k < 4; ++k) {
    float p[3] = {local[k][0], local[k][1], 0.0f};
    pt_local_to_global(p, o, a1, a2);
    std::memcpy(corners + 3 * k, p, sizeof p);
  }
  std::memcpy(origin, corners, 3 * sizeof(float));
}

}  // namespace

void chain_lines_to_polygon(const int* lines, const int& nlines, float* pts, int& npts,
                            const int& capacity, int& status) {
  if (nlines < 1) return;
  for (int i = 0; i < nlines; ++i)
    if (lines[i] < 1 || lines[i] > NLINE) return;  // not a line of the store
  std::vector<float> ends(std::size_t(nlines) * 6);
  for (int i = 0; i < nlines; ++i) get_line_end_pts(lines[i], &ends[6 * i], &ends[6 * i + 3]);
  auto end_pt = [&](int i, int e) { return &ends[std::size_t(6 * i + 3 * e)]; };
  auto finite = [&](int i, int e) {
    const float* p = end_pt(i, e);
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
  };
  int start = 0, start_end = 0;
  if (nlines >= 2) {
    float most = -1.0f;
    for (int i = 0; i < nlines; ++i)
      for (int e = 0; e < 2; ++e) {
        if (!finite(i, e)) continue;  // such a line never starts the polygon
        float nearest = 1e30f;
        for (int j = 0; j < nlines; ++j)
          if (j != i)
            for (int f = 0; f < 2; ++f) {
              const float d = calc_pt_distance(end_pt(i, e), end_pt(j, f));
              if (d < nearest) nearest = d;
            }
        if (nearest > most) most = nearest, start = i, start_end = e;
      }
  }
  std::vector<char> used(std::size_t(nlines), 0);
  used[std::size_t(start)] = 1;
  append_line(lines[start], start_end == 0, pts, npts, capacity);
  status = 1;
  const float* tail = end_pt(start, 1 - start_end);
  for (;;) {
    int best = -1, best_end = 0;
    float bd = std::numeric_limits<float>::infinity();  // no distance limit
    for (int i = 0; i < nlines; ++i) {
      if (used[std::size_t(i)]) continue;
      for (int e = 0; e < 2; ++e) {
        const float d = calc_pt_distance(tail, end_pt(i, e));
        if (d < bd) bd = d, best = i, best_end = e;
      }
    }
    // No unused line has an end at a finite distance: the rest stay out.
    if (best < 0) break;
    used[std::size_t(best)] = 1;
    append_line(lines[best], best_end == 0, pts, npts, capacity);
    tail = end_pt(best, 1 - best_end);
  }
}

void fit_plane_box(const float* pts, const int& n, float* corners, float* origin, float* xaxis,
                   float* yaxis, float* normal, int& status) {
  status = 0;
  if (n < 3) return;
  const std::size_t count = static_cast<std::size_t>(n);
  std::vector<double> x(count), y(count), z(count);
  double centre[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i) {
    x[std::size_t(i)] = pts[3 * i], y[std::size_t(i)] = pts[3 * i + 1], z[std::size_t(i)] = pts[3 * i + 2];
    centre[0] += x[std::size_t(i)], centre[1] += y[std::size_t(i)], centre[2] += z[std::size_t(i)];
  }
  for (double& c : centre) c /= n;
  double dn[3];
  fit_plane_normal(x.data(), y.data(), z.data(), n, centre, dn);
  for (int c = 0; c < 3; ++c) normal[c] = float(dn[c]);
  normalize_vec(normal);
  const float gx[3] = {1, 0, 0};
  calc_cross_product(normal, gx, yaxis);
  calc_cross_product(yaxis, normal, xaxis);
  plane_box(pts, n, xaxis, yaxis, corners, origin);
  status = 1;
}

void xy_plane_box(const float* pts, const int& n, float* corners, float* origin, float* xaxis,
                  float* yaxis, float* normal, int& status) {
  status = 0;
  if (n < 3) return;
  const float fx[3] = {1, 0, 0}, fy[3] = {0, 1, 0}, fz[3] = {0, 0, 1};
  std::memcpy(xaxis, fx, sizeof fx);
  std::memcpy(yaxis, fy, sizeof fy);
  std::memcpy(normal, fz, sizeof fz);
  plane_box(pts, n, xaxis, yaxis, corners, origin);
  status = 1;
}
