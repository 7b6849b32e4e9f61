// Thinning of surface boundary loops: the run filter by arc/chord excess
// and its fallback by turning angle.
#include "readers/igesconv/iges_thin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "readers/iges/iges_loopclean.h"

namespace {

constexpr int LOOP_POINTS = 500;  // the target per loop
constexpr int RUN_POINTS = 2000;  // the filter's run
constexpr int PASSES = 9;
constexpr int MAX_LOOPS = 500;

// The limits of the angle thinning: turning angles (degrees) and the
// shares of the loop length for short and long stretches.
struct AngleRule {
  double a1, a2;
  double small_div, big_div;
  bool params;     // the parameter points count too
  double par_step;  // a counting step: at least this far in parameters
  double step3;     // and this far in model space
};

// Walks the loops and drops points where they turn little over a short
// stretch; P3(i) and PAR(i) give point i in model space and parameters,
// MOVE(from, to) copies a point down. False when neighbouring points lie
// implausibly far apart (the arrays are left as the last pass left them).
template <class P3, class Par, class Move>
void angle_thin(int* ends, int nloops, AngleRule r, P3 p3, Par par, Move move) {
  if (nloops < 1) return;
  std::vector<char> del(std::size_t(std::max(ends[nloops - 1], 0)), 0);
  auto diff = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::array<double, 3>{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  };
  auto len = [](const std::array<double, 3>& d) { return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]); };
  // Angle between the lines of two steps, 0 to 90 degrees.
  auto turn = [&](const std::array<double, 3>& a, const std::array<double, 3>& b) {
    const double la = len(a), lb = len(b);
    if (la <= 0 || lb <= 0) return 0.0;
    const double c = std::min(1.0, std::fabs(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (la * lb));
    return std::acos(c) * 180.0 / std::numbers::pi;
  };
  for (int pass = 1; pass <= PASSES; ++pass) {
    int start = 0;
    for (int e = 0; e < nloops; ++e) {
      const int a = start, b = ends[e], n = b - a;
      start = b;
      std::fill(del.begin() + a, del.begin() + b, 0);
      if (n < 3 || (pass > 1 && n <= LOOP_POINTS)) continue;
      if (pass > 1) r.a1 += 5, r.a2 += 5;
      double length = 0;
      for (int i = a + 1; i < b; ++i) {
        const auto d = diff(p3(i - 1), p3(i));
        const auto q = r.params ? diff(par(i - 1), par(i)) : std::array<double, 3>{};
        for (int k = 0; k < 3; ++k)
          if (std::fabs(d[std::size_t(k)]) > 1e5 || std::fabs(q[std::size_t(k)]) > 1e5) return;
        length += len(d);
      }
      const double small = length / r.small_div, big = length / r.big_div;
      auto counts = [&](int i, int j) {
        return len(diff(p3(i), p3(j))) >= r.step3 && (!r.params || len(diff(par(i), par(j))) >= r.par_step);
      };
      // The first counting step from the loop's start.
      int s = a, c = a + 1;
      for (; c < b && !counts(s, c); ++c) {
        if (len(diff(p3(s), p3(c))) <= small) del[std::size_t(c)] = 1;
        else s = c;
      }
      if (c >= b) continue;
      auto v3 = diff(p3(s), p3(c)), vp = r.params ? diff(par(s), par(c)) : std::array<double, 3>{};
      double d1 = len(v3), run3 = 0, runp = 0;
      for (int d = c + 1;;) {
        for (; d < b && !counts(c, d); ++d)
          if (len(diff(p3(c), p3(d))) < small) del[std::size_t(d)] = 1;
        if (d >= b) break;
        const auto w3 = diff(p3(c), p3(d)), wp = r.params ? diff(par(c), par(d)) : std::array<double, 3>{};
        const double d2 = len(w3);
        run3 += turn(v3, w3);
        if (r.params) runp += turn(vp, wp);
        if ((run3 < r.a1 && runp < r.a1 && d1 + d2 <= small) || (run3 < r.a2 && runp < r.a2 && d1 + d2 <= big)) {
          del[std::size_t(c)] = 1;
        } else {
          run3 = runp = 0;
        }
        v3 = w3, vp = wp, d1 = d2, c = d, ++d;
      }
    }
    // Compact: a loop keeps its first and last point.
    int out = 0;
    bool over = false;
    start = 0;
    for (int e = 0; e < nloops; ++e) {
      const int a = start, b = ends[e], first = out;
      start = b;
      for (int i = a; i < b; ++i)
        if (i == a || i == b - 1 || !del[std::size_t(i)]) move(i, out++);
      ends[e] = out;
      if (out - first > LOOP_POINTS) over = true;
    }
    if (!over) return;
  }
}

// Mode 2 and 3 are stricter; any other value works as mode 1.
AngleRule bdy_rule(int mode) {
  if (mode == 2) return {3, 2, 80, 40, true, 0, 0.01};
  if (mode == 3) return {2, 1, 90, 45, true, 0, 0.01};
  return {4, 3, 40, 20, true, 0, 0.01};
}

AngleRule piece_rule(int level) {
  if (level == 2) return {3, 2, 80, 40, false, 0, 0.00001};
  if (level == 3) return {2, 1, 120, 60, false, 0, 0.00001};
  return {4, 3, 40, 20, false, 0, 0.00001};
}

}  // namespace

int thin_loop_runs(float* u, float* v, float* w, float (*pts)[3], int* ends, int nloops, float t3, float t2,
                   float raise, bool keep_penult) {
  std::vector<Pt3f> rp, rq;
  std::vector<int> sel;
  std::vector<float> s1, s2;
  // Writing goes to the front, never past the point being read.
  int out = 0;
  auto copy = [&](int i) {
    u[out] = u[i], v[out] = v[i], w[out] = w[i];
    for (int k = 0; k < 3; ++k) pts[out][k] = pts[i][k];
    ++out;
  };
  for (int pass = 1; pass <= PASSES; ++pass) {
    bool over = false;
    int start = 0;
    out = 0;
    for (int e = 0; e < nloops; ++e) {
      const int a = start, b = ends[e], n = b - a, first = out;
      start = b;
      if (n < 3 || (pass > 1 && n <= LOOP_POINTS)) {
        for (int i = a; i < b; ++i) copy(i);
        ends[e] = out;
        continue;
      }
      if (pass > 1) t3 += raise, t2 += raise;
      for (int r0 = a; r0 < b; r0 += RUN_POINTS) {
        const int m = std::min(b, r0 + RUN_POINTS) - r0;
        if (m == 1) {
          copy(r0);
          continue;
        }
        rp.resize(std::size_t(m)), rq.resize(std::size_t(m));
        for (int i = 0; i < m; ++i) {
          rp[std::size_t(i)] = {pts[r0 + i][0], pts[r0 + i][1], pts[r0 + i][2]};
          rq[std::size_t(i)] = {u[r0 + i], v[r0 + i], w[r0 + i]};
        }
        int nsel = 0, err = 0;
        filter_point_pairs_by_chord(rp.data(), rq.data(), m, sel, nsel, s1, s2, t3, t2, err);
        if (err != 0) {
          for (int i = r0; i < r0 + m; ++i) copy(i);
          continue;
        }
        sel.resize(std::size_t(nsel));
        // A thinned run ends with its last two points.
        if (keep_penult && nsel < m && nsel >= 2 && sel[std::size_t(nsel - 2)] != m - 2)
          sel.insert(sel.end() - 1, m - 2);
        for (int i : sel) copy(r0 + i);
      }
      ends[e] = out;
      if (out - first > LOOP_POINTS) over = true;
    }
    if (!over) return 0;
  }
  return 1;
}

void THINBDYPTS(float* u, float* v, float* w, float (*pts)[3], int* ends, int& nseg, const float& tol,
                const int& level) {
  if (nseg < 1 || nseg > MAX_LOOPS) return;
  const float t = tol > 0 ? tol : 0.0001f;
  if (thin_loop_runs(u, v, w, pts, ends, nseg, t, t, 0.00002f, true) == 0) return;
  THINBDYANGLE(u, v, w, pts, ends, nseg, t, level);
}

void THINBDYANGLE(float* u, float* v, float* w, float (*pts)[3], int* ends, int& nseg, const float& tol,
                  const int& level) {
  AngleRule r = bdy_rule(level);
  r.par_step = tol > 0 ? tol : 0.0001f;
  angle_thin(
      ends, nseg, r, [&](int i) { return std::array<double, 3>{pts[i][0], pts[i][1], pts[i][2]}; },
      [&](int i) { return std::array<double, 3>{u[i], v[i], w[i]}; },
      [&](int from, int to) {
        u[to] = u[from], v[to] = v[from], w[to] = w[from];
        for (int k = 0; k < 3; ++k) pts[to][k] = pts[from][k];
      });
}

void THINBYANGLE(float (*pts)[3], int* ends, const int& npieces, float& tol, int& level) {
  if (tol <= 0) tol = 0.00001f;
  if (level != 2 && level != 3) level = 1;
  auto p3 = [&](int i) { return std::array<double, 3>{pts[i][0], pts[i][1], pts[i][2]}; };
  angle_thin(ends, npieces, piece_rule(level), p3, p3, [&](int from, int to) {
    for (int k = 0; k < 3; ++k) pts[to][k] = pts[from][k];
  });
}

void THINBYANGLE(std::vector<std::array<double, 3>>& pts, std::vector<int>& ends, float& tol, int& level) {
  if (tol <= 0) tol = 0.00001f;
  if (level != 2 && level != 3) level = 1;
  auto p3 = [&](int i) { return pts[std::size_t(i)]; };
  angle_thin(ends.data(), int(ends.size()), piece_rule(level), p3, p3,
             [&](int from, int to) { pts[std::size_t(to)] = pts[std::size_t(from)]; });
  pts.resize(ends.empty() ? 0 : std::size_t(ends.back()));
}
