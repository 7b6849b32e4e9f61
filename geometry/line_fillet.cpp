#include "geometry/line_fillet.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/line_surface.h"
#include "geometry/line_surfaces.h"
#include "geometry/line_tools.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "mesh/plane_crossings.h"
#include "model/kernel_utils.h"
#include "model/part_line_selection.h"
#include "model/store.h"

namespace {

constexpr float TWO_PI = 6.2831855f;
constexpr int MSG_SELECT_PAIR = 102113;
constexpr int MSG_ONE_LINE = 102115;
constexpr int MSG_TOO_MANY = 102116;
constexpr int MSG_OFF_PLANE = 102118;
constexpr int MSG_SELECT_AGAIN = 102132;
constexpr int MSG_RADIUS_PROMPT = 100570;
constexpr int MSG_BAD_RADIUS = 101385;
constexpr int MSG_NO_FILLET = 102121;
constexpr int MSG_TOO_LONG = 102136;
constexpr int MSG_READY = 100226;

float len3(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
void sub3(const float* a, const float* b, float* r) {
  for (int k = 0; k < 3; ++k) r[k] = a[k] - b[k];
}
// v / |v| in r; false (r zero) below `tol`.
bool unit3(const float* v, float* r, float tol = 1e-7f) {
  const float l = len3(v);
  if (l < tol) {
    r[0] = r[1] = r[2] = 0.0f;
    return false;
  }
  for (int k = 0; k < 3; ++k) r[k] = v[k] / l;
  return true;
}

// One side of an offset polyline: vertices in the plane and the line point
// each came from.
struct Offset {
  std::vector<float> x, y;
  std::vector<int> map;
  void add(float px, float py, int m) {
    x.push_back(px), y.push_back(py), map.push_back(m);
  }
};

// The + and - offsets of the plane polyline p (p[2c], p[2c+1], c = 1..N).
void offset_polylines(const std::vector<float>& p, int N, float R, Offset& plus, Offset& minus) {
  bool have = false;
  float Ep[2] = {}, Em[2] = {}, prev[2] = {};
  for (int s = 1; s <= N - 1; ++s) {
    float d[2] = {p[2 * (s + 1)] - p[2 * s], p[2 * (s + 1) + 1] - p[2 * s + 1]};
    int st = 0;
    float len = 0, tol = 0.001f;
    UNITVEC2(d, st, len, tol);
    if (st != 1) continue;
    const float q[2] = {-d[1], d[0]};
    for (int side = 0; side < 2; ++side) {
      const float sg = side == 0 ? 1.0f : -1.0f;
      Offset& o = side == 0 ? plus : minus;
      float* E = side == 0 ? Ep : Em;
      const float pt[2] = {p[2 * s] + sg * R * q[0], p[2 * s + 1] + sg * R * q[1]};
      if (!have) {
        o.add(pt[0], pt[1], s);
      } else {
        const float back[2] = {-d[0], -d[1]};
        float x = 0, y = 0, ss = 0, tt = 0;
        int xs = 0;
        LINEXLINE2(pt, back, E, prev, x, y, ss, tt, xs);
        if (xs == 0)
          o.add(x, y, s);
        else
          o.add(0.5f * (pt[0] + E[0]), 0.5f * (pt[1] + E[1]), s);
      }
      E[0] = p[2 * (s + 1)] + sg * R * q[0];
      E[1] = p[2 * (s + 1) + 1] + sg * R * q[1];
    }
    have = true;
    prev[0] = d[0], prev[1] = d[1];
  }
  if (have) {
    plus.add(Ep[0], Ep[1], N);
    minus.add(Em[0], Em[1], N);
  }
}

// A line of the pair: index, range, part, plane points (1-based) and model
// points.
struct PairLine {
  int index = 0, first = 0, last = 0, part = 0, n = 0;
  std::vector<float> plane;  // 2 (n + 1)
  const float* P(int c) const { return LINEXYZ[first + c - 1]; }
};

// The plane of the pair: origin, rows u, v, n.
struct PlaneFrame {
  float o[3], u[3], v[3], n[3];
  void to_local(const float* P, float* l) const {
    float d[3];
    sub3(P, o, d);
    l[0] = DOTPROD(u, d), l[1] = DOTPROD(v, d), l[2] = DOTPROD(n, d);
  }
  void to_model(float x, float y, float* P) const {
    for (int k = 0; k < 3; ++k) P[k] = o[k] + x * u[k] + y * v[k];
  }
};

bool pair_plane(const PairLine& A, const PairLine& B, PlaneFrame& f) {
  std::memcpy(f.o, A.P(1), sizeof f.o);
  int k = 0;
  for (int c = 2; c <= A.n && !k; ++c) {
    float d[3];
    sub3(A.P(1), A.P(c), d);
    int st = 0;
    float l = 0;
    UNITVEC(d, st, l);
    if (st != -1) k = c, std::memcpy(f.u, d, sizeof d);
  }
  if (!k) return false;
  auto try_w = [&](const float* from, const float* to) {
    float w[3];
    sub3(to, from, w);
    if (!unit3(w, w)) return false;
    float c[3];
    CROSSPROD(f.u, w, c);
    return unit3(c, f.n, 1e-6f);
  };
  bool found = false;
  for (int m = k + 1; m <= A.n && !found; ++m) found = try_w(A.P(k), A.P(m));
  for (int m = 2; m <= B.n && !found; ++m) found = try_w(B.P(1), B.P(m));
  if (!found) return false;
  float c[3];
  CROSSPROD(f.n, f.u, c);
  return unit3(c, f.v);
}

int arc_segments(float R, float delta) {
  if (R < 1.0f) return 16;
  const float x = 1.0f - 0.5f / R;
  if (std::fabs(x) >= 1.0f) return 16;
  int n = int(delta / (2.0f * std::acos(x)));
  if (n < 16) n = 16;
  if (n > 250) n = 250;
  return n;
}

// Appends pts (3 n floats) as a new line of part p.
void put_line(const std::vector<float>& pts, int p) {
  append_points(pts.data(), int(pts.size() / 3));
  enter_new_line(p);
}

void push3(std::vector<float>& v, const float* p) { v.insert(v.end(), p, p + 3); }

// Planar fillet; false when the offsets do not cross (or a direction is too
// short), the end-segment method comes next. `room` is false when the
// tables were full (the command ends).
bool planar_fillet(const PairLine& A, const PairLine& B, const PlaneFrame& f, float R, bool& room,
                   std::vector<float>& arc) {
  Offset oa[2], ob[2];
  offset_polylines(A.plane, A.n, R, oa[0], oa[1]);
  offset_polylines(B.plane, B.n, R, ob[0], ob[1]);
  float M[2] = {};
  int sa = -1, sb = -1, ia = 0, ib = 0;
  const int na = int(oa[0].x.size()), nb = int(ob[0].x.size());
  for (int a = 0; a + 1 < na && sa < 0; ++a)
    for (int s1 = 0; s1 < 2 && sa < 0; ++s1)
      for (int b = 0; b + 1 < nb && sa < 0; ++b)
        for (int s2 = 0; s2 < 2 && sa < 0; ++s2) {
          const Offset& p = oa[s1];
          const Offset& q = ob[s2];
          const float seg[8] = {p.x[a], p.y[a], p.x[a + 1], p.y[a + 1], q.x[b], q.y[b], q.x[b + 1], q.y[b + 1]};
          float x = 0, y = 0, s = 0, t = 0;
          int st = 0;
          SEGXSEG2(seg, x, y, s, t, st);
          if (st == 0) M[0] = x, M[1] = y, sa = s1, sb = s2, ia = a, ib = b;
        }
  if (sa < 0) return false;
  struct Tangent {
    int c0, c1;
    float t, w[2], T[3];
  } tg[2];
  const PairLine* L[2] = {&A, &B};
  const Offset* O[2] = {&oa[sa], &ob[sb]};
  const int seg[2] = {ia, ib};
  for (int i = 0; i < 2; ++i) {
    Tangent& g = tg[i];
    g.c0 = O[i]->map[std::size_t(seg[i])];
    g.c1 = O[i]->map[std::size_t(seg[i]) + 1];
    const float* p0 = &L[i]->plane[2 * std::size_t(g.c0)];
    const float* p1 = &L[i]->plane[2 * std::size_t(g.c1)];
    float dist = 0;
    PTSEGDIST2(p0, p1, M, dist, g.t);
    g.w[0] = p0[0] + g.t * (p1[0] - p0[0]) - M[0];
    g.w[1] = p0[1] + g.t * (p1[1] - p0[1]) - M[1];
    int st = 0;
    float len = 0, tol = 0.001f;
    UNITVEC2(g.w, st, len, tol);
    if (st != 1) return false;
    const float* P0 = L[i]->P(g.c0);
    const float* P1 = L[i]->P(g.c1);
    for (int k = 0; k < 3; ++k) g.T[k] = P0[k] + g.t * (P1[k] - P0[k]);
  }
  float Mg[3];
  f.to_model(M[0], M[1], Mg);
  float d1[3], d2[3];
  sub3(tg[0].T, Mg, d1);
  sub3(tg[1].T, Mg, d2);
  const float Ra = 0.5f * (len3(d1) + len3(d2));
  float theta[2], e[2][3];
  bool counts[2];
  for (int i = 0; i < 2; ++i) {
    Tangent& g = tg[i];
    const float Tp[2] = {M[0] + Ra * g.w[0], M[1] + Ra * g.w[1]};
    float Tm[3];
    f.to_model(Tp[0], Tp[1], Tm);
    sub3(g.T, Tm, e[i]);
    counts[i] = len3(e[i]) >= 0.001f;
    float wx = g.w[0] < -1.0f ? -1.0f : g.w[0] > 1.0f ? 1.0f : g.w[0];
    theta[i] = std::acos(wx);
    if (g.w[1] < 0.0f) theta[i] = TWO_PI - theta[i];
  }
  float delta = theta[1] > theta[0] ? theta[1] - theta[0] : theta[1] - theta[0] + TWO_PI;
  int dir = 1;
  float start = theta[0];
  if (delta > 3.1415927f) start = theta[1], delta = TWO_PI - delta, dir = 2;
  const int n = arc_segments(Ra, delta);
  // Room for the four pieces and the arc.
  int pts = n + 1;
  for (int i = 0; i < 2; ++i) pts += L[i]->n + 2;
  if (!line_room(5, pts, true)) {
    room = false;
    return true;
  }
  const float* eS = dir == 1 ? e[0] : e[1];
  const float* eE = dir == 1 ? e[1] : e[0];
  const bool cS = dir == 1 ? counts[0] : counts[1];
  const bool cE = dir == 1 ? counts[1] : counts[0];
  arc.clear();
  for (int k = 1; k <= n + 1; ++k) {
    float P[3];
    if (k == 1 || k == n + 1) {
      const bool first = k == 1;
      const float* T = (dir == 1) == first ? tg[0].T : tg[1].T;
      std::memcpy(P, T, sizeof P);
    } else {
      float a = start + float(k - 1) * delta / float(n);
      if (a > TWO_PI) a -= TWO_PI;
      f.to_model(M[0] + Ra * std::cos(a), M[1] + Ra * std::sin(a), P);
      const float fr = float(k - 1) / float(n);
      for (int c = 0; c < 3; ++c) P[c] += (cS ? (1.0f - fr) * eS[c] : 0.0f) + (cE ? fr * eE[c] : 0.0f);
    }
    push3(arc, P);
  }
  // Split each line at its tangent point.
  for (int i = 0; i < 2; ++i) {
    const PairLine& l = *L[i];
    const Tangent& g = tg[i];
    std::vector<float> one, two;
    for (int c = 1; c <= g.c0; ++c) push3(one, l.P(c));
    if (g.t > 0.001f) push3(one, g.T);
    if (g.t < 0.999f) push3(two, g.T);
    for (int c = g.c1; c <= l.n; ++c) push3(two, l.P(c));
    put_line(one, l.part);
    put_line(two, l.part);
    LINEPK[l.index] = line_last(l.index) * 1000;
  }
  return true;
}

// The first point differing from `from`, walking from i by step.
int differing(int from, int i, int stop, int step) {
  for (; step > 0 ? i <= stop : i >= stop; i += step) {
    const float* a = LINEXYZ[from];
    const float* b = LINEXYZ[i];
    if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) return i;
  }
  return 0;
}

// End-segment fillet: false when no pairing works; `room` false when the
// tables were full.
bool end_segment_fillet(const PairLine& A, const PairLine& B, float R, bool& room, std::vector<float>& arc,
                        std::vector<std::vector<float>>& extra) {
  // (inner, end) of the start and of the end of each line.
  int ends[2][2][2];
  const PairLine* L[2] = {&A, &B};
  for (int i = 0; i < 2; ++i) {
    const int f = L[i]->first, l = L[i]->last;
    const int in0 = differing(f, f + 1, l, 1);
    const int in1 = differing(l, l - 1, f, -1);
    if (!in0 || !in1) return false;
    ends[i][0][0] = in0, ends[i][0][1] = f;
    ends[i][1][0] = in1, ends[i][1][1] = l;
  }
  const int order[4][2] = {{0, 0}, {1, 1}, {0, 1}, {1, 0}};
  for (const auto& o : order) {
    const int* ea = ends[0][o[0]];
    const int* eb = ends[1][o[1]];
    float X[3], M[3], U[3], W[3], T1[3], T2[3], s = 0, e = 0;
    int inA = 0, inB = 0, st = 1;
    FILLETSEG(LINEXYZ[ea[0]], LINEXYZ[ea[1]], LINEXYZ[eb[0]], LINEXYZ[eb[1]], R, X, M, U, W, s, e, T1, T2, inA,
              inB, st);
    if (st != 0) continue;
    float delta = e - s;
    if (delta < 0) delta += TWO_PI;
    const int n = arc_segments(R, delta);
    if (!line_room(3, n + 1 + 4, true)) {
      room = false;
      return true;
    }
    arc.clear();
    for (int k = 0; k <= n; ++k) {
      float a = s + float(k) * delta / float(n);
      if (a > TWO_PI) a -= TWO_PI;
      float P[3];
      for (int c = 0; c < 3; ++c) P[c] = M[c] + R * std::cos(a) * U[c] + R * std::sin(a) * W[c];
      push3(arc, P);
    }
    // Extension or trim at each used end.
    const int* used[2] = {ea, eb};
    const int is_end[2] = {o[0], o[1]};
    const float* T[2] = {T1, T2};
    const int inside[2] = {inA, inB};
    for (int i = 0; i < 2; ++i) {
      float* E = LINEXYZ[used[i][1]];
      std::vector<float> two;
      if (inside[i] == 0) {
        if (is_end[i]) push3(two, E), push3(two, T[i]);
        else push3(two, T[i]), push3(two, E);
      } else {
        float old[3];
        std::memcpy(old, E, sizeof old);
        std::memcpy(E, T[i], sizeof old);
        if (is_end[i]) push3(two, T[i]), push3(two, old);
        else push3(two, old), push3(two, T[i]);
      }
      extra.push_back(two);
    }
      return true;
  }
  return false;
}

}  // namespace

void FOOTONLINE(const float* P, const float* B, float* d, float* F, float& t) {
  const float l = len3(d);
  t = 0.0f;
  if (l >= 1e-9f) {
    for (int k = 0; k < 3; ++k) d[k] /= l;
    float pb[3];
    sub3(P, B, pb);
    t = DOTPROD(pb, d);
  }
  for (int k = 0; k < 3; ++k) F[k] = B[k] + t * d[k];
}

void FOOTONSEG(const float* P, const float* A, const float* B, float* F, float& t, int& inside) {
  float u[3];
  sub3(B, A, u);
  const float l = len3(u);
  t = 0.0f;
  if (l >= 1e-9f) {
    for (float& c : u) c /= l;
    float pa[3];
    sub3(P, A, pa);
    t = DOTPROD(pa, u);
  } else {
    u[0] = u[1] = u[2] = 0.0f;
  }
  for (int k = 0; k < 3; ++k) F[k] = A[k] + t * u[k];
  inside = (t < 0.0f || t > l) ? 0 : 1;
}

void BISECTDIR(const float* a, const float* b, float* s) {
  float ua[3], ub[3];
  unit3(a, ua, 1e-30f);
  unit3(b, ub, 1e-30f);
  float d[3], sum[3];
  sub3(ub, ua, d);
  for (int k = 0; k < 3; ++k) sum[k] = ua[k] + ub[k];
  if (len3(sum) < 1e-7f) {
    s[0] = s[1] = s[2] = 0.0f;
    return;
  }
  const float origin[3] = {0, 0, 0};
  float F[3], t = 0;
  FOOTONLINE(origin, ua, d, F, t);
  if (!unit3(F, s, 1e-12f)) s[0] = s[1] = s[2] = 0.0f;
}

void BISECTPT(const float* s, const float* v, float& h, float& r, int& status) {
  status = 1;
  const float ls = len3(s);
  if (ls <= 1e-7f) {
    if (ls == 0.0f) status = -1;
    return;
  }
  const float lv = len3(v);
  if (lv <= 1e-7f) {
    h = r = 0.0f;
    status = 0;
    return;
  }
  float uv[3];
  unit3(v, uv, 0.0f);
  const float c = DOTPROD(s, uv);
  if (std::fabs(c) < 1e-7f) return;
  h = lv / c;
  const float e = h * h - lv * lv;
  if (e >= 0.0f) {
    r = std::sqrt(e);
    status = 0;
  } else {
    r = e;
    status = 1;
  }
}

void COPLANARLN(const float* P1, float* d1, const float* P2, float* d2, float* N, int& status) {
  float w[3];
  sub3(P2, P1, w);
  const float lw = len3(w), l1 = len3(d1), l2 = len3(d2);
  if (lw > 0) for (float& c : w) c /= lw;
  if (l1 > 0) for (int k = 0; k < 3; ++k) d1[k] /= l1;
  if (l2 > 0) for (int k = 0; k < 3; ++k) d2[k] /= l2;
  if (lw >= 1e-7f) {
    if (l1 < 1e-7f || l2 < 1e-7f) {
      status = -1;
      return;
    }
    float m1[3], m2[3], c1[3], c2[3];
    CROSSPROD(d1, w, c1);
    CROSSPROD(d2, w, c2);
    const bool g1 = unit3(c1, m1), g2 = unit3(c2, m2);
    if (!g1 && !g2) {  // both along w: one line
      status = -1;
      return;
    }
    if (!g1 || !g2) {  // one line runs through the other's point: their plane
      float c[3];
      CROSSPROD(d1, d2, c);
      status = unit3(c, N) ? 1 : -1;
      return;
    }
    if (1.0f - std::fabs(DOTPROD(m1, m2)) < 1e-5f) {
      std::memcpy(N, m1, sizeof m1);
      status = 1;
    } else {
      status = 0;
    }
    return;
  }
  float c[3];
  CROSSPROD(d1, d2, c);
  status = unit3(c, N) ? 1 : -1;
}

void LINEXPLANE(const float* P, float* n, const float* Q, float* d, float* X, int& status) {
  status = 1;
  const float ln = len3(n), ld = len3(d);
  if (ln > 0) for (int k = 0; k < 3; ++k) n[k] /= ln;
  if (ld > 0) for (int k = 0; k < 3; ++k) d[k] /= ld;
  if (ln < 1e-7f || ld < 1e-7f) return;
  const float nd = DOTPROD(n, d);
  if (std::fabs(nd) < 1e-7f) return;
  const float t = -(DOTPROD(n, Q) - DOTPROD(n, P)) / nd;
  for (int k = 0; k < 3; ++k) X[k] = Q[k] + t * d[k];
  status = 0;
}

void LINEXLINE(const float* P1, const float* d1, const float* P2, const float* d2, float* X, int& status) {
  status = 1;
  float a[3], b[3], N[3];
  std::memcpy(a, d1, sizeof a);
  std::memcpy(b, d2, sizeof b);
  int cs = 0;
  COPLANARLN(P1, a, P2, b, N, cs);
  if (cs != 1) return;
  float n[3], d[3];
  CROSSPROD(d1, N, n);
  std::memcpy(d, d2, sizeof d);
  LINEXPLANE(P1, n, P2, d, X, status);
}

void FILLETSEG(const float* A1, const float* A0, const float* B1, const float* B0, const float& R,
               float* X, float* M, float* U, float* W, float& start, float& end, float* T1, float* T2,
               int& insideA, int& insideB, int& status) {
  status = 1;
  float dA[3], dB[3];
  sub3(A0, A1, dA);
  sub3(B0, B1, dB);
  int xs = 1;
  LINEXLINE(A1, dA, B1, dB, X, xs);
  if (xs != 0) return;
  float a1[3], a0[3], b1[3], b0[3];
  sub3(A1, X, a1), sub3(A0, X, a0), sub3(B1, X, b1), sub3(B0, X, b0);
  float s[3];
  BISECTDIR(a1, b1, s);
  if (len3(s) <= 1e-7f) BISECTDIR(a0, b0, s);
  if (len3(s) <= 1e-7f) return;
  const float* v[4] = {a1, a0, b1, b0};
  float h[4], r[4];
  for (int i = 0; i < 4; ++i) {
    int st = 0;
    BISECTPT(s, v[i], h[i], r[i], st);
    if (st != 0) return;
  }
  float q = 0;
  bool have_q = false;
  for (int i = 0; i < 4 && !have_q; ++i)
    if (h[i] >= 1e-5f && r[i] >= 1e-5f) q = h[i] / r[i], have_q = true;
  if (!have_q) return;
  // Allowed range along s of each line, then of both.
  struct Bound {
    float h, r;
  };
  Bound loA{-1e9f, 0.0f}, upA{1e9f, 1e9f}, loB{-1e9f, 0.0f}, upB{1e9f, 1e9f};
  if (h[1] >= h[0]) loA = {h[0], r[0]};
  else upA = {h[0], r[0]};
  if (h[3] >= h[2]) loB = {h[2], r[2]};
  else upB = {h[2], r[2]};
  if (loB.h > upA.h || upB.h < loA.h) return;
  const Bound lo = loB.h > loA.h ? loB : loA;
  const Bound up = upB.h < upA.h ? upB : upA;
  if (lo.h > up.h || R < lo.r || R > up.r) return;
  for (int k = 0; k < 3; ++k) M[k] = X[k] + s[k] * R * q;
  float d[3], F[3];
  float t = 0;
  int inside = 0;
  const float* da = len3(a1) > 1e-7f ? a1 : len3(a0) > 1e-7f ? a0 : nullptr;
  const float* db = len3(b1) > 1e-7f ? b1 : len3(b0) > 1e-7f ? b0 : nullptr;
  if (!da || !db) return;
  std::memcpy(d, da, sizeof d);
  FOOTONLINE(M, X, d, T1, t);
  FOOTONSEG(T1, A1, A0, F, t, inside);
  insideA = inside;
  std::memcpy(d, db, sizeof d);
  FOOTONLINE(M, X, d, T2, t);
  FOOTONSEG(T2, B1, B0, F, t, inside);
  insideB = inside;
  for (int k = 0; k < 3; ++k) U[k] = -s[k];
  float w[3];
  sub3(T1, M, w);
  if (!unit3(w, w)) return;
  float N[3];
  CROSSPROD(U, w, N);
  const float ln = len3(N);
  if (ln < 1e-7f) return;
  const float alpha = std::asin(ln > 1.0f ? 1.0f : ln);
  for (float& c : N) c /= ln;
  CROSSPROD(N, U, W);
  start = -alpha;
  end = alpha;
  status = 0;
}

void FILLETARC() {
  if (!current_part_for_new_geometry()) return;
  const int arc_part = CURPART;
  begin_highlight();
  IHILITE = 1;
  std::vector<int> list;
  auto again = [] {
    reset_highlight();
    redraw_graphics();
    COMPACTLINES(LINEPK, LINEXYZ, LINEID);
  };
  for (;;) {
    kernel_msg(MSG_SELECT_PAIR);
    list.assign(std::size_t(NLINE > 0 ? NLINE : 1) + 1, 0);
    int count = 0;
    SELLINES(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, list.data());
    if (count <= 0) break;
    if (count == 1 || count > 2) {
      kernel_msg(count == 1 ? MSG_ONE_LINE : MSG_TOO_MANY);
      end_highlight();
      begin_highlight();
      kernel_bell();
      continue;
    }
    PairLine L[2];
    bool bad = false;
    for (int i = 0; i < 2 && !bad; ++i) {
      const int l = list[std::size_t(i)];
      if (l < 1 || l > NLINE) {
        bad = true;
        break;
      }
      L[i].index = l, L[i].first = line_first(l), L[i].last = line_last(l), L[i].part = line_part_of(l);
      L[i].n = L[i].last - L[i].first + 1;
      if (L[i].n < 2) bad = true;
    }
    if (bad) break;
    if (L[0].n > FILLET_MAX_POINTS || L[1].n > FILLET_MAX_POINTS) {
      char text[16];
      std::snprintf(text, sizeof text, "%d", FILLET_MAX_POINTS);
      kernel_bell();
      kernel_msg(MSG_TOO_LONG, text);
      again();
      continue;
    }
    PlaneFrame f{};
    if (!pair_plane(L[0], L[1], f)) break;
    bool off = false;
    for (auto& l : L) {
      l.plane.assign(2 * std::size_t(l.n + 1), 0.0f);
      for (int c = 1; c <= l.n && !off; ++c) {
        float q[3];
        f.to_local(l.P(c), q);
        if (std::fabs(q[2]) > 0.1f) off = true;
        l.plane[2 * std::size_t(c)] = q[0], l.plane[2 * std::size_t(c) + 1] = q[1];
      }
    }
    if (off) {
      kernel_msg(MSG_OFF_PLANE);
      kernel_msg(MSG_SELECT_AGAIN);
      again();
      continue;
    }
    kernel_msg(MSG_RADIUS_PROMPT);
    float R = 0.0f;
    int answer = 0;
    for (;;) {
      R = 0.0f;
      answer = ask_one_float("RADIUS OF ARC", "RAD:", R);
      if (answer != 1 || R > 1e-5f) break;
      kernel_bell();
      kernel_msg(MSG_BAD_RADIUS);
    }
    if (answer == 3) break;
    if (answer == 2) {
      reset_highlight();
      redraw_graphics();
      continue;
    }
    bool room = true;
    std::vector<float> arc;
    std::vector<std::vector<float>> extra;
    bool made = planar_fillet(L[0], L[1], f, R, room, arc);
    if (!made) made = end_segment_fillet(L[0], L[1], R, room, arc, extra);
    if (!room) break;
    if (!made) {
      kernel_bell();
      kernel_msg(MSG_NO_FILLET);
      kernel_msg(MSG_SELECT_AGAIN);
      again();
      continue;
    }
    const int first_new = NLINE + 1;
    for (const auto& e : extra) put_line(e, arc_part);
    put_line(arc, arc_part);
    close_highlight();
    open_struct(1000 + arc_part);
    SETPARTCOLOR(arc_part);
    for (int l = first_new; l <= NLINE; ++l) DRAWPOLYLINE(LINEXYZ + 1, line_first(l), line_last(l));
    close_struct();
    const int pa = L[0].part, pb = L[1].part;
    COMPACTLINES(LINEPK, LINEXYZ, LINEID);
    // The cut lines and moved ends are seen in their own parts.
    const int mode = 2;
    DRAWPART(pa, mode);
    if (pb != pa) DRAWPART(pb, mode);
    redraw_graphics();
    open_highlight();
  }
  end_highlight();
  redraw_graphics();
  IHILITE = 0;
  kernel_msg(MSG_READY);
}
