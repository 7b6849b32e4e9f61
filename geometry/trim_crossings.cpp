#include "geometry/trim_crossings.h"

#include <algorithm>
#include <cmath>

#include "geometry/line_surface.h"
#include "geometry/sort_box_frame.h"
#include "model/store.h"

namespace {

constexpr float CLEARANCE = 2e-5f;

// a u + b v + c = 0 through p and q.
void line_of(const float* p, const float* q, float& a, float& b, float& c) {
  if (std::fabs(q[0] - p[0]) < 1e-4f) {
    a = 1, b = 0, c = -p[0];
  } else if (std::fabs(q[1] - p[1]) < 1e-4f) {
    a = 0, b = 1, c = -p[1];
  } else {
    a = (q[1] - p[1]) / (q[0] - p[0]);
    b = -1;
    c = p[1] - p[0] * a;
  }
}

bool within(float x, float a, float b) { return x >= std::min(a, b) && x <= std::max(a, b); }

void segment_box(const float* A, const float* B, float* box) {
  const float pts[6] = {A[0], A[1], 0, B[0], B[1], 0};
  BOXOFPTS(pts, 2, box);
}

bool loop_entries(int n, int& count) {
  count = 0;
  if (!surface_is_trimmed(n)) return false;
  count = SURFREC[n][6];
  return count >= 1;
}

// Crossings of segment A -> B with loops [first, last] of surface n, loop
// by loop and edge by edge; stop_first returns after the first. box_test
// skips a loop whose box misses the segment's.
void crossings(int n, int first, int last, const float* A, const float* B, bool box_test, bool stop_first,
               std::vector<float>& list) {
  ParamLoops loops;
  if (!copy_param_loops(n, first, last, loops)) return;
  float sbox[6];
  segment_box(A, B, sbox);
  for (std::size_t l = 0; l < loops.ends.size(); ++l) {
    if (box_test && !BOXOVERLAP(sbox, &loops.box[6 * l])) continue;
    loop_crossings(loops, int(l), A, B, CLEARANCE, list);
    if (stop_first && list.size() > 2) list.resize(2);
    if (stop_first && !list.empty()) return;
  }
}

// Side of p from the line A -> B: 1 left, -1 right, 0 on it.
int side(const float* A, const float* B, float pu, float pv) {
  const double c = double(B[0] - A[0]) * (pv - A[1]) - double(B[1] - A[1]) * (pu - A[0]);
  return c > 0 ? 1 : c < 0 ? -1 : 0;
}

}  // namespace

float trim_tolerance(float u0, float u1) { return std::min((u1 - u0) / 10000.0f, 0.1f); }

void loop_crossings(const ParamLoops& loops, int l, const float* A, const float* B, float clearance,
                    std::vector<float>& out) {
  const int start = l == 0 ? 0 : loops.ends[std::size_t(l - 1)], end = loops.ends[std::size_t(l)];
  const float* u = loops.u.data();
  const float* v = loops.v.data();
  const bool closed = end - start > 2 && u[start] == u[end - 1] && v[start] == v[end - 1];
  for (int k = start + 1; k < end; ++k) {
    const float e1[2] = {u[k - 1], v[k - 1]}, e2[2] = {u[k], v[k]};
    float U = 0, V = 0;
    if (!segment_edge_crossing(A, B, e1, e2, clearance, U, V)) continue;
    const float tol = 1e-6f * std::max({1.0f, std::fabs(U), std::fabs(V)});
    const bool at_start = std::hypot(U - e1[0], V - e1[1]) <= tol, at_end = std::hypot(U - e2[0], V - e2[1]) <= tol;
    if (at_start) U = e1[0], V = e1[1];
    if (at_end) U = e2[0], V = e2[1];
    if (at_start && (k > start + 1 || closed)) continue;  // the edge before has it
    if (at_end && (k < end - 1 || closed)) {
      // Through the vertex or touching it: the neighbours' sides tell.
      const int next = k < end - 1 ? k + 1 : start + 1;
      const int s1 = side(A, B, u[k - 1], v[k - 1]), s2 = side(A, B, u[next], v[next]);
      if (s1 != 0 && s1 == s2) continue;
    }
    out.push_back(U);
    out.push_back(V);
  }
}

bool surface_is_trimmed(int n) { return n >= 1 && n <= NSURF && SURFREC[n][9] >= 1; }

void hole_entries(int N, int& first, int& last) {
  first = N % 2 == 0 ? N / 2 + 2 : (N + 1) / 2 + 1;
  last = N;
}

bool copy_param_loops(int n, int first, int last, ParamLoops& loops) {
  loops = ParamLoops{};
  if (n < 1 || n > NSURF) return false;
  const int base = SURFREC[n][7];
  for (int e = first; e <= last; ++e) {
    int f = 0, l = 0;
    if (!sloop_range(base + e - 1, f, l)) return false;
    float box[6] = {1e6f, 1e6f, 0, -1e6f, -1e6f, 0};
    for (int k = f; k <= l; ++k) {
      const float u = SLPXYZ.v[k][0], v = SLPXYZ.v[k][1];
      loops.u.push_back(u);
      loops.v.push_back(v);
      box[0] = std::min(box[0], u), box[1] = std::min(box[1], v);
      box[3] = std::max(box[3], u), box[4] = std::max(box[4], v);
    }
    loops.ends.push_back(int(loops.u.size()));
    loops.box.insert(loops.box.end(), box, box + 6);
  }
  return true;
}

bool segment_edge_crossing(const float* A, const float* B, const float* E1, const float* E2, float clearance,
                           float& U, float& V) {
  float sbox[6], ebox[6];
  segment_box(A, B, sbox);
  segment_box(E1, E2, ebox);
  if (!BOXOVERLAP(sbox, ebox)) return false;
  float a1, b1, c1, a2, b2, c2;
  line_of(A, B, a1, b1, c1);
  line_of(E1, E2, a2, b2, c2);
  const float det = a1 * b2 - a2 * b1;
  if (std::fabs(det) <= 1e-4f) return false;
  U = (-c1 * b2 + c2 * b1) / det;
  V = (-a1 * c2 + a2 * c1) / det;
  // A vertical or horizontal line fixes its coordinate exactly.
  if (b1 == 0) U = -c1;
  if (a1 == 0) V = -c1;
  if (b2 == 0) U = -c2;
  if (a2 == 0) V = -c2;
  const float tol = 1e-6f * std::max({1.0f, std::fabs(U), std::fabs(V)});
  auto in = [tol](float x, float p, float q) { return x >= std::min(p, q) - tol && x <= std::max(p, q) + tol; };
  if (!in(U, A[0], B[0]) || !in(V, A[1], B[1]) || !in(U, E1[0], E2[0]) || !in(V, E1[1], E2[1])) return false;
  const float da = std::hypot(U - A[0], V - A[1]), db = std::hypot(U - B[0], V - B[1]);
  return da >= clearance && db >= clearance;
}

void LOOPXLEVEL(const float* u, const float* v, const float& r0, const float& r1, const float& level,
                const int& parity, const int* ends, const int& nloop, float* list, int& count,
                const int& mode, int& overflow, const float& other, int& onedge) {
  overflow = 0;
  onedge = 0;
  count = 0;
  auto put = [&](float x) {
    if (count == LOOPX_MAX) {
      overflow = 1;
      return false;
    }
    list[count++] = x;
    return true;
  };
  if (parity == 0) put(r0);
  const float* lev = mode == 1 ? v : u;  // compared with the level
  const float* oth = mode == 1 ? u : v;  // reported
  const float tol = (r1 - r0) * 1e-5f;
  int start = 0;
  for (int l = 0; l < nloop; ++l) {
    const int end = ends[l];
    int p = 0;
    for (int k = start; k < end; ++k) {
      int c = 0;
      TOLSIGN(level, lev[k], tol, c);
      if (k > start) {
        bool ok = true;
        if (p == 2 && c == 2) {
          if (within(other, oth[k - 1], oth[k])) {
            onedge = 1;
            return;
          }
        } else if (p == 2 && c == 1) {
          ok = put(oth[k - 1]);
        } else if (p == 1 && c == 2) {
          ok = put(oth[k]);
        } else if (p != 2 && c != 2 && p != c) {
          const float x = oth[k] + (level - lev[k]) * (oth[k] - oth[k - 1]) / (lev[k] - lev[k - 1]);
          ok = put(std::clamp(x, r0, r1));
        }
        if (!ok) return;
      }
      p = c;
    }
    start = end;
  }
  if (parity == 0 && !put(r1)) return;
  for (int k = 0; k < count; ++k) list[k] = std::clamp(list[k], r0, r1);
}

void PTSINTRIM(const int& n, const float (*uv)[2], const int& count, int* flags, const float& u0,
               const float& u1, const float& v0, const float& v1) {
  int N = 0;
  if (!loop_entries(n, N)) return;
  ParamLoops loops;
  if (!copy_param_loops(n, (N + 1) / 2 + 1, N, loops)) return;
  const int nloop = int(loops.ends.size());
  const float f = trim_tolerance(u0, u1);
  const int parity = N % 2 == 0 ? 1 : 0;
  float list[LOOPX_MAX];
  // Inside by the crossings of one ray: odd at or below x, or one near x.
  auto inside_by = [&](int cnt, float x) {
    int below = 0;
    bool near = false;
    for (int k = 0; k < cnt; ++k) {
      below += list[k] <= x;
      near = near || std::fabs(list[k] - x) <= f;
    }
    return below % 2 == 1 || near;
  };
  for (int j = 1; j <= count; ++j) {
    if (flags[j - 1] != 1) continue;
    const float u = uv[j][0], v = uv[j][1];
    int cnt = 0, overflow = 0, onedge = 0;
    LOOPXLEVEL(loops.u.data(), loops.v.data(), u0, u1, v, parity, loops.ends.data(), nloop, list, cnt, 1,
               overflow, u, onedge);
    if (onedge || overflow) continue;
    if (inside_by(cnt, u)) continue;
    LOOPXLEVEL(loops.u.data(), loops.v.data(), v0, v1, u, parity, loops.ends.data(), nloop, list, cnt, 2,
               overflow, v, onedge);
    if (onedge || overflow) continue;
    if (cnt == 0 || !inside_by(cnt, v)) flags[j - 1] = 0;
  }
}

void LOOPXFIRST(const int& n, const float& ua, const float& ub, const float& va, const float& vb,
                float& cu, float& cv, int& flag) {
  flag = 1;
  int N = 0;
  if (!loop_entries(n, N)) return;
  const float A[2] = {ua, va}, B[2] = {ub, vb};
  std::vector<float> list;
  crossings(n, (N + 1) / 2 + 1, N, A, B, true, true, list);
  if (list.empty()) return;
  cu = list[0], cv = list[1];
  flag = 0;
}

void LOOPXNEAREST(const int& n, const float& ua, const float& ub, const float& va, const float& vb,
                  const int& near, const float& skip, float& cu, float& cv, int& flag) {
  flag = 1;
  int N = 0;
  if (!loop_entries(n, N)) return;
  const float A[2] = {ua, va}, B[2] = {ub, vb};
  std::vector<float> list;
  crossings(n, (N + 1) / 2 + 1, N, A, B, true, false, list);
  const float* end = near == 1 ? A : B;
  float best = 0;
  for (std::size_t k = 0; k < list.size(); k += 2) {
    const float d = std::hypot(list[k] - end[0], list[k + 1] - end[1]);
    if (d <= skip || (flag == 0 && d >= best)) continue;
    best = d, cu = list[k], cv = list[k + 1], flag = 0;
  }
}

void OUTERXALL(const int& n, const float& ua, const float& ub, const float& va, const float& vb,
               std::vector<float>& list, int& count, int& flag) {
  flag = -1;
  count = 0;
  list.clear();
  int N = 0;
  if (!loop_entries(n, N) || N % 2 != 0) return;
  const float A[2] = {ua, va}, B[2] = {ub, vb};
  crossings(n, N / 2 + 1, N / 2 + 1, A, B, false, false, list);
  count = int(list.size() / 2);
  if (count > 0) flag = 0;
  if (count % 2 == 1) {
    if (count == 1) {
      flag = 1;
    } else {
      flag = -1;
      count = 0;
      list.clear();
    }
  }
}

void HOLEXALL(const int& n, const float& ua, const float& ub, const float& va, const float& vb,
              std::vector<float>& list, int& count, int& flag) {
  flag = 1;
  count = 0;
  list.clear();
  int N = 0;
  if (!loop_entries(n, N)) return;
  int first = 0, last = 0;
  hole_entries(N, first, last);
  const float A[2] = {ua, va}, B[2] = {ub, vb};
  crossings(n, first, last, A, B, true, false, list);
  count = int(list.size() / 2);
  if (count > 0) flag = 0;
}

void UVINTERPSEG(const float (*P)[2], const float (*Q)[2], const int& j, const float* X, float* out) {
  const float* a = P[j];
  const float* b = P[j + 1];
  if (!within(X[0], a[0], b[0]) || !within(X[1], a[1], b[1])) return;
  const float d = std::hypot(a[0] - b[0], a[1] - b[1]);
  if (d > 0.001f) {
    const float t = std::hypot(X[0] - a[0], X[1] - a[1]) / d;
    for (int k = 0; k < 2; ++k) out[k] = (1 - t) * Q[j][k] + t * Q[j + 1][k];
  } else {
    out[0] = Q[j][0], out[1] = Q[j][1];
  }
}
