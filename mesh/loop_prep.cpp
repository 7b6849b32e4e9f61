#include "mesh/loop_prep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#include "edit/axis_frames.h"
#include "mesh/paving/front_classify.h"
#include "mesh/plane_crossings.h"
#include "model/kernel_utils.h"
#include "model/selection_neighbours.h"

void FILTER_AND_CALCULATE_DISTANCES(const int& planar, int* nodes, const int& first, int& last, float* u, float* v,
                                    const float (*nodxyz)[3], float* distances, int& count) {
  if (last <= first) {
    std::printf("FILTER_AND_CALCULATE_DISTANCES: N2 <= N1\n");
    return;
  }
  int kept = first;
  for (int j = first + 1; j <= last; ++j) {
    const float* a = nodxyz[nodes[kept]];
    const float* b = nodxyz[nodes[j]];
    const float d = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    if (d < 0.0025f) continue;
    if (planar != 1 && std::hypot(u[j] - u[kept], v[j] - v[kept]) < 0.0003f) continue;
    ++kept;
    nodes[kept] = nodes[j], u[kept] = u[j], v[kept] = v[j];
    distances[++count] = d;
  }
  last = kept;
}

void FILTERLOOPS(const int& planar, int* nodes, int* ends, const int& nloop, float* u, float* v,
                 const float (*nodxyz)[3], float* distances, int* dcounts) {
  int count = 0;
  int start = 1;
  for (int k = 1; k <= nloop; ++k) {
    const int old_end = ends[k];
    int last = old_end;
    FILTER_AND_CALCULATE_DISTANCES(planar, nodes, start, last, u, v, nodxyz, distances, count);
    const int gap = old_end - std::max(last, start);
    if (gap > 0) {
      // The following loops move down behind this one.
      const int total = ends[nloop];
      for (int j = old_end + 1; j <= total; ++j) nodes[j - gap] = nodes[j], u[j - gap] = u[j], v[j - gap] = v[j];
      for (int m = k + 1; m <= nloop; ++m) ends[m] -= gap;
    }
    ends[k] = old_end - gap;
    dcounts[k] = count;
    start = ends[k] + 1;
  }
}

void PTSBBOX(const float (*pts)[3], const int& n, float* box) {
  for (int c = 0; c < 3; ++c) box[2 * c] = 1000000.0f, box[2 * c + 1] = -1000000.0f;
  for (int i = 1; i <= n; ++i)
    for (int c = 0; c < 3; ++c) {
      box[2 * c] = std::min(box[2 * c], pts[i][c]);
      box[2 * c + 1] = std::max(box[2 * c + 1], pts[i][c]);
    }
}

void SORTBOXES(float (*boxes)[6], int* tags, const int& n, const int& k) {
  if (n < 2 || k < 1 || k > 6) return;
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return boxes[a][k - 1] < boxes[b][k - 1]; });
  std::vector<float> b(6 * n);
  std::vector<int> t(n);
  for (int i = 0; i < n; ++i) {
    std::copy(boxes[order[i]], boxes[order[i]] + 6, &b[6 * i]);
    t[i] = tags[order[i]];
  }
  for (int i = 0; i < n; ++i) {
    std::copy(&b[6 * i], &b[6 * i] + 6, boxes[i + 1]);
    tags[i + 1] = t[i];
  }
}

// ---- PREPLOOP ---------------------------------------------------------------

namespace {

constexpr float COS40 = 0.7660443f, COS145 = -0.8191519f, COS150 = -0.8660253f, COS3 = 0.9986295f;

int point_code(float t, float side) {
  if (side >= 0) {
    if (t >= COS40) return 1;
    if (t >= 0.5f) return 2;
    if (t > -0.5f) return 3;
    if (t > COS145) return 4;
    return 5;
  }
  if (t <= COS145) return 5;
  if (t <= -0.5f) return 6;
  if (t <= 0.5f) return 7;
  if (t <= COS40) return 8;
  return 9;
}

// The loop as a degenerate one of one or two points: the last point
// repeated after the second.
void short_loop(int* nodes, const int& first, int& last, float* u, float* v) {
  if (last - first + 1 >= 2) {
    last = first + 2;
    nodes[last] = nodes[first + 1], u[last] = u[first + 1], v[last] = v[first + 1];
  }
}

float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

void PREPLOOP(int* nodes, const int& first, int& last, float* u, float* v, int& corner, const float (*xyz)[3],
              const float& maxsize, const float& minsize, const int& loop_flag, const int& s, const int& spikes,
              float& longest, float& perimeter) {
  corner = 0;
  longest = -100.0f;
  if (last < first) return;
  // Points that run out and back, and repeated nodes.
  {
    const int n = last - first + 1;
    std::vector<char> gone(size_t(n), 0);
    auto step = [&](int j, int d) {
      for (int k = 1; k < n; ++k) {
        const int i = ((j + d * k) % n + n) % n;
        if (!gone[size_t(i)]) return i;
      }
      return j;
    };
    int left = n;
    for (int j = 0; j < n && left > 2; ++j) {
      if (gone[size_t(j)]) continue;
      const int prev = step(j, -1), next = step(j, 1);
      if (prev == j) break;
      const int nj = nodes[first + j];
      if (nodes[first + prev] == nodes[first + next] && prev != next) {
        gone[size_t(j)] = gone[size_t(prev)] = 1;
        left -= 2;
      } else if (nj == nodes[first + prev] || nj == nodes[first + next]) {
        gone[size_t(j)] = 1;
        --left;
      }
    }
    int to = first;
    for (int j = 0; j < n; ++j)
      if (!gone[size_t(j)]) nodes[to] = nodes[first + j], u[to] = u[first + j], v[to] = v[first + j], ++to;
    last = to - 1;
    if (last - first + 1 <= 2) return short_loop(nodes, first, last, u, v);
  }
  const float perimeter_in = perimeter;
  std::vector<int> code(size_t(last) + 2, 0);
  std::vector<float> cosl(size_t(last) + 2, 1.0f), seguv(size_t(last) + 2, 0.0f), seg3(size_t(last) + 2, 0.0f);
  std::vector<char> bad_edge(size_t(last) + 2, 0);
  for (bool again = true; again;) {
    again = false;
    if (last - first + 1 <= 2) return short_loop(nodes, first, last, u, v);
    perimeter = perimeter_in;
    corner = 0;
    longest = -100.0f;
    const int n = last - first + 1;
    auto at = [&](int j, int d) { return first + ((j - first + d) % n + n) % n; };
    for (int j = first; j <= last; ++j) {
      const int p = at(j, -1), q = at(j, 1);
      float duv[2] = {u[q] - u[j], v[q] - v[j]}, puv[2] = {u[p] - u[j], v[p] - v[j]};
      int st = 0;
      float len = 0, tol = 1e-6f;
      UNITVEC2(duv, st, len, tol);
      seguv[size_t(j)] = st == 1 ? len : 0.0f;
      const float* pj = xyz[nodes[j]];
      float e1[3], e2[3];
      for (int c = 0; c < 3; ++c) e1[c] = xyz[nodes[p]][c] - pj[c], e2[c] = xyz[nodes[q]][c] - pj[c];
      int s1 = 0, s2 = 0;
      float l1 = 0, l2 = 0;
      UNITVEC(e1, s1, l1);
      UNITVEC(e2, s2, l2);
      seg3[size_t(j)] = s2 == 1 ? l2 : 0.0f;
      bad_edge[size_t(j)] = s1 != 1 || s2 != 1;
      longest = std::max(longest, seg3[size_t(j)]);
      perimeter += seg3[size_t(j)];
      float nrm[3] = {0, 0, 0};
      int ns = 0;
      SURFNORMUV(s, u[j], v[j], pj, nrm, ns, 0);
      float t = dot3(e1, e2), side = 0;
      if (ns != 0) {
        // Next x previous in the parameter plane.
        side = (u[q] - u[j]) * puv[1] - (v[q] - v[j]) * puv[0];
      } else {
        float m[3] = {e2[1] * e1[2] - e2[2] * e1[1], e2[2] * e1[0] - e2[0] * e1[2], e2[0] * e1[1] - e2[1] * e1[0]};
        int sm = 0;
        float lm = 0;
        UNITVEC(m, sm, lm);
        side = sm == 1 ? dot3(m, nrm) : 0.0f;
        if (std::fabs(side) < 0.9f && t > COS150) {
          float a[3], b[3];
          const float da = dot3(e1, nrm), db = dot3(e2, nrm);
          for (int c = 0; c < 3; ++c) a[c] = e1[c] - da * nrm[c], b[c] = e2[c] - db * nrm[c];
          int sa = 0, sb = 0;
          float la = 0, lb = 0;
          UNITVEC(a, sa, la);
          UNITVEC(b, sb, lb);
          if (sa == 1 && sb == 1) t = dot3(a, b);
        }
      }
      t = std::clamp(t, -1.0f, 1.0f);
      cosl[size_t(j)] = t;
      code[size_t(j)] = point_code(t, side);
      // Corrections with the points before.
      auto c = [&](int k) -> int& { return code[size_t(k)]; };
      if (j > first) {
        const int i = j - 1;
        if (c(i) == 5 && c(j) == 5 && cosl[size_t(i)] > COS150 && t > COS150) c(cosl[size_t(i)] > t ? i : j) = 4;
      }
      if (c(j) == 4) {
        if (bad_edge[size_t(j)]) {
          if (j == last && c(first) == 4) c(j) = 5;
          else if (j > first && c(j - 1) == 4)
            c(std::fabs(cosl[size_t(j - 1)]) > std::fabs(t) ? j - 1 : j) = 5;
        } else if (j > first && seg3[size_t(j - 1)] + seg3[size_t(j)] > maxsize) {
          c(j) = 5;
        }
      }
      auto is34 = [&](int k) { return c(k) == 3 || c(k) == 4; };
      if (j >= first + 2 && is34(j - 2) && c(j - 1) == 4 && is34(j)) c(j - 1) = 5;
      if (j == last && n >= 3) {
        if (c(last) == 4 && is34(last - 1) && is34(first)) c(last) = 5;
        else if (c(first) == 4 && is34(last) && is34(first + 1)) c(first) = 5;
      }
      // Thin spikes.
      if (spikes == 1 && c(j) == 1 && t > COS3) {
        const float h = std::min(point_segment_distance(xyz[nodes[p]], pj, xyz[nodes[q]]),
                                 point_segment_distance(xyz[nodes[q]], pj, xyz[nodes[p]]));
        int drop = 0;
        if (h < std::min(minsize, 0.008f)) drop = 2;
        else if (h < std::min(minsize, 0.08f)) drop = 1;
        if (drop > 0) {
          // j and, for two, the point after it (cyclically) go.
          std::vector<char> gone(size_t(n), 0);
          gone[size_t(j - first)] = 1;
          if (drop == 2) gone[size_t(at(j, 1) - first)] = 1;
          int to = first;
          for (int k = first; k <= last; ++k)
            if (!gone[size_t(k - first)]) nodes[to] = nodes[k], u[to] = u[k], v[to] = v[k], ++to;
          last = to - 1;
          again = true;
          break;
        }
      }
      if (c(j) < 3 || c(j) == 9) corner = 1;
    }
  }
  // Pairing of a 4 with the 5 before it.
  if (loop_flag > 0) {
    const int n = last - first + 1;
    int count = 0;
    for (int j = first; j <= last; ++j) {
      const int cj = code[size_t(j)];
      if (cj == 5) {
        ++count;
      } else if (cj == 4) {
        if (count == 1) {
          const int i = first + ((j - first - 2) % n + n) % n;
          if (code[size_t(i)] != 3) code[size_t(cosl[size_t(j)] < cosl[size_t(i)] ? j : i)] = 5;
        } else if (count > 1) {
          count = 0;
        }
      } else {
        count = 0;
      }
    }
  }
  ROTATELINE(nodes, first, last, u, v, code.data(), cosl.data(), seguv.data());
}
