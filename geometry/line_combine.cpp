#include "geometry/line_combine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

namespace {

constexpr float TOL = 0.001f;
constexpr int MAX_OUT_POINTS = 100000;
constexpr int MAX_OUT_LINES = 10000;

float dist(const float* a, const float* b) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

struct Pt {
  float x[3];
  float a[2];
  float b[2];
};

}  // namespace

void COMBINELINE(float (*xyz)[3], int* le, const int& first, int& last, const int& dest,
                 float (*uv1)[2], float (*uv2)[2], int& status) {
  status = 0;
  const std::vector<int> saved(le + first, le + last + 1);
  auto start = [&](int l) { return l == 1 ? 1 : std::abs(le[l - 1]) + 1; };
  auto end = [&](int l) { return std::abs(le[l]); };
  auto pt = [&](int i) {
    Pt p{};
    for (int c = 0; c < 3; ++c) p.x[c] = xyz[i][c];
    for (int c = 0; c < 2; ++c) p.a[c] = uv1[i][c], p.b[c] = uv2[i][c];
    return p;
  };
  // Repeated lines.
  for (int u = first; u < last; ++u) {
    if (le[u] < 0) continue;
    const int su = start(u), eu = end(u);
    const float lu = dist(xyz[su], xyz[eu]);
    for (int v = u + 1; v <= last; ++v) {
      const int sv = start(v), ev = end(v);
      if (std::fabs(dist(xyz[sv], xyz[ev]) - lu) > TOL || ev - sv != eu - su) continue;
      bool reverse = false;
      if (dist(xyz[su], xyz[sv]) < TOL)
        reverse = false;
      else if (dist(xyz[su], xyz[ev]) < TOL)
        reverse = true;
      else
        continue;
      bool same = true;
      for (int k = 0; k <= eu - su && same; ++k)
        same = dist(xyz[su + k], xyz[reverse ? ev - k : sv + k]) < TOL;
      if (same && le[v] > 0) le[v] = -le[v];
    }
  }
  if (first == last) return;
  std::vector<Pt> out;
  std::vector<int> ends;
  auto fail = [&](const char* text) {
    std::puts(text);
    // Every end negated on the way is put back.
    std::copy(saved.begin(), saved.end(), le + first);
    status = -1;
  };
  for (int u = first; u <= last; ++u) {
    if (le[u] < 0) continue;
    // The chain grows at both ends; sized by what it takes.
    std::deque<Pt> chain;
    for (int i = start(u); i <= end(u); ++i) chain.push_back(pt(i));
    le[u] = -le[u];
    bool found = u < last;
    while (found) {
      found = false;
      for (int v = u + 1; v <= last && !found; ++v) {
        if (le[v] < 0) continue;
        const int sv = start(v), ev = end(v);
        const float* S = chain.front().x;
        const float* E = chain.back().x;
        if (dist(E, xyz[sv]) < TOL) {
          for (int i = sv + 1; i <= ev; ++i) chain.push_back(pt(i));
        } else if (dist(E, xyz[ev]) < TOL) {
          for (int i = ev - 1; i >= sv; --i) chain.push_back(pt(i));
        } else if (dist(S, xyz[ev]) < TOL) {
          for (int i = ev - 1; i >= sv; --i) chain.push_front(pt(i));
        } else if (dist(S, xyz[sv]) < TOL) {
          for (int i = sv + 1; i <= ev; ++i) chain.push_front(pt(i));
        } else {
          continue;
        }
        le[v] = -le[v];
        found = true;
      }
    }
    if (int(ends.size()) + 1 > MAX_OUT_LINES) return fail("TOO MANY LNS. CALLING COMBINELINE FAILS");
    if (int(out.size() + chain.size()) > MAX_OUT_POINTS) return fail("TOO MANY PTS. CALLING COMBINELINE FAILS");
    out.insert(out.end(), chain.begin(), chain.end());
    ends.push_back(int(out.size()));
  }
  for (std::size_t k = 0; k < out.size(); ++k) {
    const int i = dest + int(k);
    for (int c = 0; c < 3; ++c) xyz[i][c] = out[k].x[c];
    for (int c = 0; c < 2; ++c) uv1[i][c] = out[k].a[c], uv2[i][c] = out[k].b[c];
  }
  for (std::size_t k = 0; k < ends.size(); ++k) le[first + int(k)] = dest - 1 + ends[k];
  last = first + int(ends.size()) - 1;
}

void THINLINES(float (*xyz)[3], int* le, const int& last, const int& first, float (*uv1)[2],
               float (*uv2)[2]) {
  if (last < first) return;
  const int lo = std::max(first, 1), hi = std::max(last, 1);
  const int npts = le[hi];
  std::vector<char> mark(std::size_t(std::max(npts, 0)) + 2, 0);
  const float c5 = std::cos(5.0f / 57.29578f);
  for (int i = lo; i <= hi; ++i) {
    const int a0 = i == 1 ? 1 : le[i - 1] + 1, z = le[i];
    for (int k = a0; k <= z; ++k) mark[std::size_t(k)] = 0;
    if (z - a0 + 1 < 3) continue;
    float L = 0.0f;
    for (int k = a0 + 1; k <= z; ++k) {
      for (int c = 0; c < 3; ++c)
        if (std::fabs(xyz[k][c] - xyz[k - 1][c]) > 200000.0f) return;
      L += dist(xyz[k - 1], xyz[k]);
    }
    const float dmin = std::max(L / 300.0f, 0.001f), gap = L / 15.0f;
    int a = a0, k = a0 + 1;
    float e = 0.0f, v = 0.0f;
    bool done = false;
    bool step_a = true;
    while (!done) {
      if (step_a) {
        v = dist(xyz[k], xyz[a]);
        e += v;
        if (k == z) break;
        if (v < dmin) {
          if (e > gap)
            a = k, e = 0.0f;
          else
            mark[std::size_t(k)] = 1;
          ++k;
          continue;
        }
      }
      // Step B: look ahead from k.
      float total = 0.0f;
      step_a = true;
      for (int l = k + 1;; ++l) {
        const float w = dist(xyz[l], xyz[k]);
        total += w;
        if (w < dmin) {
          if (l == z) {
            done = true;
            break;
          }
          if (total > gap) {
            a = k, e = 0.0f, k = l;
            break;
          }
          mark[std::size_t(l)] = 1;
          continue;
        }
        float d1[3], d2[3];
        for (int c = 0; c < 3; ++c) d1[c] = xyz[a][c] - xyz[k][c], d2[c] = xyz[l][c] - xyz[k][c];
        const float cosv = std::fabs(d1[0] * d2[0] + d1[1] * d2[1] + d1[2] * d2[2]) / (v * w);
        if (cosv > c5 && e <= gap) {
          mark[std::size_t(k)] = 1;
          k = l, e = 0.0f;
          break;
        }
        a = k, e = total, v = w, k = l;
        if (k == z) {
          done = true;
          break;
        }
        step_a = false;
        break;
      }
    }
  }
  int w = lo == 1 ? 0 : le[lo - 1];
  int prev = w;
  for (int i = lo; i <= hi; ++i) {
    const int a0 = prev + 1, z = le[i];
    prev = z;
    for (int k = a0; k <= z; ++k) {
      if (k != a0 && k != z && mark[std::size_t(k)]) continue;
      ++w;
      if (w != k) {
        for (int c = 0; c < 3; ++c) xyz[w][c] = xyz[k][c];
        for (int c = 0; c < 2; ++c) uv1[w][c] = uv1[k][c], uv2[w][c] = uv2[k][c];
      }
    }
    le[i] = w;
  }
}
