#include "geometry/line_respace.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "geometry/point_utils.h"
#include "model/lines.h"
#include "model/store.h"

double CORNERANGLE = 15.0;

namespace {

constexpr double NONE = 1e10;
constexpr int THIN_LIMIT = 499;

const float* at(const float* p, int i) { return p + 3 * i; }

// Turn angle at point i of the polyline (degrees, 0 straight on).
double turn_angle(const float* p, int i) {
  double a[3], b[3];
  for (int c = 0; c < 3; ++c) {
    a[c] = double(p[3 * i + c]) - double(p[3 * (i - 1) + c]);
    b[c] = double(p[3 * (i + 1) + c]) - double(p[3 * i + c]);
  }
  return calc_dvec_angle_deg(a, b);
}

float deviation(const float* p, int i) {
  return calc_pt_line_distance(at(p, i), at(p, i - 1), at(p, i + 1));
}

float* new_points(std::size_t n) { return static_cast<float*>(std::malloc((n ? n : 1) * 3 * sizeof(float))); }

int fill_out(const std::vector<float>& v, float** out) {
  const int n = int(v.size() / 3);
  *out = new_points(std::size_t(n));
  if (!*out) return 0;
  std::memcpy(*out, v.data(), v.size() * sizeof(float));
  return n;
}

void push(std::vector<float>& v, const float* p) { v.insert(v.end(), p, p + 3); }

int by_length(int n, const float* p, float** out, double L) {
  if (L <= 1e-4 || n < 2) return 0;
  std::vector<float> r;
  push(r, at(p, 0));
  int i = 1;
  while (i <= n - 1) {
    // One piece: segments i .. j, ending at a corner or at the last point.
    int j = i;
    while (j < n - 1 && !(turn_angle(p, j) > CORNERANGLE)) ++j;
    float len = 0.0f;
    for (int s = i; s <= j; ++s) len += calc_pt_distance(at(p, s - 1), at(p, s));
    int k = int(std::floor(double(len) / L + 0.5));
    if (k > 0) {
      const float step = len / float(k);
      float acc = 0.0f;
      for (int s = i; s <= j; ++s) {
        const float seg = calc_pt_distance(at(p, s - 1), at(p, s));
        acc += seg;
        if (step < acc) {
          float t = step - acc + seg;
          while (t < seg && k > 1) {
            float q[3];
            for (int c = 0; c < 3; ++c) q[c] = p[3 * (s - 1) + c] + (p[3 * s + c] - p[3 * (s - 1) + c]) * t / seg;
            push(r, q);
            --k;
            t += step;
            acc -= step;
          }
        }
      }
    }
    push(r, at(p, j));
    i = j + 1;
  }
  return fill_out(r, out);
}

int by_count(int n, const float* p, float** out, int N, int refLine) {
  if (N == n || N < count_line_feature_pts(refLine)) return 0;
  std::vector<float> r(p, p + 3 * n);
  if (N > n) {
    for (int rep = 0; rep < N - n; ++rep) {
      const int c = int(r.size() / 3);
      int best = 1;
      float bl = -1.0f;
      for (int s = 1; s < c; ++s) {
        const float l = calc_pt_distance(&r[std::size_t(3 * (s - 1))], &r[std::size_t(3 * s)]);
        if (l > bl) bl = l, best = s;
      }
      float m[3];
      for (int d = 0; d < 3; ++d) m[d] = 0.5f * (r[std::size_t(3 * (best - 1) + d)] + r[std::size_t(3 * best + d)]);
      r.insert(r.begin() + 3 * best, m, m + 3);
    }
  } else {
    for (int rep = 0; rep < n - N; ++rep) {
      const int c = int(r.size() / 3);
      if (c <= 2) break;
      int best = -1;
      double bd = NONE;
      for (int s = 1; s <= c - 2; ++s) {
        if (!(turn_angle(r.data(), s) < CORNERANGLE)) continue;
        const double d = deviation(r.data(), s);
        if (d < bd) bd = d, best = s;
      }
      if (best < 0) continue;
      r.erase(r.begin() + 3 * best, r.begin() + 3 * best + 3);
    }
  }
  return fill_out(r, out);
}

bool chord_ok(const float* p, int s, int e, double d) {
  double a[3], b[3];
  for (int c = 0; c < 3; ++c) a[c] = p[3 * s + c], b[c] = p[3 * e + c];
  for (int m = s + 1; m < e; ++m) {
    const double q[3] = {p[3 * m], p[3 * m + 1], p[3 * m + 2]};
    if (calc_dpt_line_distance(q, a, b) > d) return false;
  }
  return true;
}

int by_chord(int n, const float* p, float** out, double d) {
  if (n <= 2) return 0;
  std::vector<float> r;
  push(r, at(p, 0));
  int s = 0;
  while (s < n - 2) {
    int kept;
    if (!(turn_angle(p, s + 1) < CORNERANGLE)) {
      kept = s + 1;
    } else {
      kept = n - 1;
      for (int e = s + 1; e <= n - 1; ++e)
        if (!chord_ok(p, s, e, d)) {
          kept = e - 1;
          break;
        }
    }
    push(r, at(p, kept));
    s = kept;
  }
  if (s < n - 1) push(r, at(p, n - 1));
  return fill_out(r, out);
}

// Points of a line of the store; none for an index outside it.
int line_pt_count(int line) { return line >= 1 && line <= NLINE ? get_line_pt_count(line) : 0; }

std::vector<float> line_points(int line) {
  const int n = line_pt_count(line);
  std::vector<float> p(std::size_t(n > 0 ? n : 0) * 3);
  if (n > 0) copy_line_pts(line, p.data());
  return p;
}

// Stores the result as a new line of the old line's part.
int replace_line(int line, int m, float* pts, int del) {
  if (m <= 0 || !pts) {
    std::free(pts);
    return line;
  }
  const int added = add_line(get_line_part(line), m, pts, 0);
  std::free(pts);
  if (added > 0 && del) delete_line(line, 0);
  return added;
}

// Draw-bead mode 2: divided long segments are fixed, and runs stay within
// the spacing and the tolerance.
int bead_chord(std::vector<float> p, float** out, double d, float c) {
  int n = int(p.size() / 3);
  std::vector<char> fixed(std::size_t(n), 0);
  if (c > 0.0f) {
    std::vector<float> q;
    std::vector<char> f;
    bool divided = false;
    q.insert(q.end(), p.begin(), p.begin() + 3);
    f.push_back(0);
    for (int s = 1; s < n; ++s) {
      const float len = calc_pt_distance(at(p.data(), s - 1), at(p.data(), s));
      const int k = int(std::floor(double(len) / c + 0.5)) - 1;
      if (k > 0) {
        divided = true;
        f.back() = 1;
        for (int g = 1; g <= k; ++g) {
          const float fr = float(g) / float(k + 1);
          float m[3];
          for (int a = 0; a < 3; ++a) m[a] = (1 - fr) * p[std::size_t(3 * (s - 1) + a)] + fr * p[std::size_t(3 * s + a)];
          push(q, m);
          f.push_back(1);
        }
      }
      push(q, at(p.data(), s));
      f.push_back(k > 0 ? 1 : 0);
    }
    if (divided) {
      p.swap(q);
      fixed.swap(f);
      n = int(p.size() / 3);
    }
  }
  if (n < 3) return 0;
  const float* P = p.data();
  std::vector<float> r;
  push(r, at(P, 0));
  int s = 0;
  while (s < n - 2) {
    int kept = -1;
    for (int e = s + 2; e <= n - 1; ++e) {
      bool ok = true;
      if (c > 0.0f) {
        float run = 0.0f;
        for (int m = s + 1; m <= e - 1; ++m) run += calc_pt_distance(at(P, m - 1), at(P, m));
        ok = run <= c;
      }
      for (int m = s + 1; ok && m < e; ++m)
        ok = !(calc_pt_line_distance(at(P, m), at(P, s), at(P, e)) > d) && !fixed[std::size_t(m)];
      if (!ok) {
        kept = e - 1;
        break;
      }
    }
    if (kept < 0) break;  // every run up to the end is acceptable
    push(r, at(P, kept));
    s = kept;
  }
  if (s < n - 1) push(r, at(P, n - 1));
  return fill_out(r, out);
}

}  // namespace

int redistribute_polyline(int n, const float* pts, float** out, int refLine, int mode, double value) {
  *out = nullptr;
  int m = 0;
  switch (mode) {
    case 0:
      m = by_length(n, pts, out, value);
      break;
    case 1:
      if (value > 1e-4) m = by_count(n, pts, out, int(value), refLine);
      break;
    case 2:
      m = by_chord(n, pts, out, value);
      break;
    default:
      break;
  }
  if (m <= 0) {
    std::free(*out);
    *out = nullptr;
    return 0;
  }
  return m;
}

int redistribute_line(int line, int mode, double value, int del) {
  const int n = line_pt_count(line);
  if (n <= 1) return line;
  std::vector<float> p = line_points(line);
  float* out = nullptr;
  const int m = redistribute_polyline(n, p.data(), &out, line, mode, value);
  return replace_line(line, m, out, del);
}

int redistribute_bead_line(int line, int mode, double value, float maxSpacing, int del) {
  CORNERANGLE = 30.0;
  int result = line;
  const int n = line_pt_count(line);
  if (n > 1) {
    std::vector<float> p = line_points(line);
    float* out = nullptr;
    int m = 0;
    if (mode == 2) {
      m = bead_chord(p, &out, value, maxSpacing);
      if (m <= 0) std::free(out), out = nullptr, m = 0;
    } else {
      m = redistribute_polyline(n, p.data(), &out, line, mode, value);
    }
    result = replace_line(line, m, out, del);
  }
  CORNERANGLE = 15.0;
  return result;
}

int count_line_feature_pts(int line) {
  const int n = line_pt_count(line);
  if (n <= 2) return 0;
  std::vector<float> p = line_points(line);
  int count = 2;
  for (int i = 1; i < n - 1; ++i)
    if (turn_angle(p.data(), i) > CORNERANGLE) ++count;
  return count;
}

int line_pt_removal_costs(const float* pts, int n, double** out) {
  *out = static_cast<double*>(std::malloc(std::size_t(n > 0 ? n : 1) * sizeof(double)));
  if (!*out) return -1;
  for (int i = 0; i < n; ++i) {
    if (i == 0 || i == n - 1 || turn_angle(pts, i) > CORNERANGLE)
      (*out)[i] = NONE;
    else
      (*out)[i] = deviation(pts, i);
  }
  return 1;
}

int thin_polyline(float* pts, int n) {
  if (n - THIN_LIMIT <= 0) return n;
  double* cost = nullptr;
  if (line_pt_removal_costs(pts, n, &cost) != 1) return n;
  int c = n;
  for (int rep = 0; rep < n - THIN_LIMIT; ++rep) {
    int best = -1;
    double bc = NONE;
    for (int i = 0; i < c; ++i)
      if (cost[i] < bc) bc = cost[i], best = i;
    // Only ends and corners remain: take the interior point of the
    // smallest deviation, never an end point.
    if (best < 0) {
      for (int i = 1; i < c - 1; ++i) {
        const double dv = deviation(pts, i);
        if (best < 0 || dv < bc) bc = dv, best = i;
      }
      if (best < 0) break;
    }
    std::memmove(pts + 3 * best, pts + 3 * (best + 1), std::size_t(c - best - 1) * 3 * sizeof(float));
    std::memmove(cost + best, cost + best + 1, std::size_t(c - best - 1) * sizeof(double));
    --c;
  }
  std::free(cost);
  return c;
}
