#include "mesh/point_helpers.h"

#include <algorithm>
#include <cmath>

#include "base/messages.h"
#include "edit/segment_tools.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "geometry/trim_iso.h"
#include "graphics/view_state.h"
#include "mesh/plane_crossings.h"
#include "model/store.h"

ChainStore CHAINSTORE;
CurveTable CURVETAB;

namespace {

constexpr float FAR = 100000.0f;
constexpr int MSG_STORE_FULL = 109800;

// Distance and foot parameter of p from segment a-b in `dim` coordinates
// with the length tolerance and the low and high parameter limits.
void seg_dist(const float* a, const float* b, const float* p, int dim, float len_tol, float lo, float hi,
              float& distance, float& t) {
  float d[3] = {0, 0, 0}, ap[3] = {0, 0, 0};
  float dd = 0, dot = 0;
  for (int i = 0; i < dim; ++i) {
    d[i] = b[i] - a[i];
    ap[i] = p[i] - a[i];
    dd += d[i] * d[i];
    dot += ap[i] * d[i];
  }
  auto dist_to = [&](const float* q) {
    float s = 0;
    for (int i = 0; i < dim; ++i) s += (p[i] - q[i]) * (p[i] - q[i]);
    return std::sqrt(s);
  };
  if (std::sqrt(dd) < len_tol) {
    distance = dist_to(a), t = 0;
    return;
  }
  t = dot / dd;
  if (t < lo) {
    distance = dist_to(a), t = 0;
  } else if (t > hi) {
    distance = dist_to(b), t = 1;
  } else {
    float f[3] = {0, 0, 0};
    for (int i = 0; i < dim; ++i) f[i] = a[i] + t * d[i];
    distance = dist_to(f);
  }
}

}  // namespace

void DIST2D(const float* a, const float* b, float& distance) { distance = std::hypot(a[0] - b[0], a[1] - b[1]); }

void PTSEGDIST2D(const float* a, const float* b, const float* p, float& distance, float& t) {
  PTSEGDIST2(a, b, p, distance, t);  // the same tolerances
}

void PTSEGDIST(const float* a, const float* b, const float* p, float& distance, float& t) {
  seg_dist(a, b, p, 3, 0.001f, 0.001f, 0.999f, distance, t);
}

void NEARSEG2D(const float (*pts)[2], const int& first, const int& last, const float* p, int& segment, float& t) {
  segment = 1, t = 0;
  if (last - first + 1 <= 1) return;
  float best = FAR;
  for (int i = first + 1; i <= last; ++i) {
    float d, ti;
    PTSEGDIST2D(pts[i - 1], pts[i], p, d, ti);
    if (d < best) best = d, segment = i - 1, t = ti;
  }
}

void NEARSEGVIEW(const float (*pts)[3], const int& first, const int& last, const float& x, const float& y,
                 int& segment, float& t) {
  segment = first, t = 0;
  if (first <= 0 || last < first || first == last) return;
  auto screen = [](const float* q, float* out) {
    out[0] = VIEWAXES[0][0] * q[0] + VIEWAXES[0][1] * q[1] + VIEWAXES[0][2] * q[2];
    out[1] = VIEWAXES[1][0] * q[0] + VIEWAXES[1][1] * q[1] + VIEWAXES[1][2] * q[2];
  };
  const float p[2] = {x, y};
  float best = FAR;
  float a[2], b[2];
  screen(pts[first], a);
  for (int i = first + 1; i <= last; ++i) {
    screen(pts[i], b);
    float d, ti;
    PTSEGDIST2D(a, b, p, d, ti);
    if (d < best) best = d, segment = i - 1, t = ti;
    a[0] = b[0], a[1] = b[1];
  }
}

void PTPOLYNEAREST(const float* p, const float (*pts)[3], const int& first, const int& last, int& vertex,
                   float& distance, float& arc) {
  if (first >= last) {
    seg_dist(pts[first], pts[first], p, 3, 0.001f, 0.001f, 0.999f, distance, arc);
    arc = 0;
    return;
  }
  float best = FAR;
  arc = 0;
  for (int i = first + 1; i <= last; ++i) {
    float d, t;
    PTSEGDIST(pts[i - 1], pts[i], p, d, t);
    if (d < best) {
      best = d;
      arc = float(i - first - 1) + t;
      vertex = t >= 0.5f ? i : i - 1;
    }
  }
  distance = best;
}

void PTPOLYDIST(const float* p, const float (*pts)[3], const int& first, const int& last, float& distance,
                float& arc) {
  int vertex = 0;
  PTPOLYNEAREST(p, pts, first, last, vertex, distance, arc);
}

void INSERTPT2(float (*pairs)[2], int& n, const float* pair, const int& k) {
  if (k >= n) return;
  for (int i = n; i >= k + 1; --i) pairs[i + 1][0] = pairs[i][0], pairs[i + 1][1] = pairs[i][1];
  pairs[k + 1][0] = pair[0], pairs[k + 1][1] = pair[1];
  ++n;
}

void INSERTPT3(float (*pts)[3], int& n, const float* point, const int& k) {
  if (k >= n) return;
  for (int i = n; i >= k + 1; --i)
    for (int c = 0; c < 3; ++c) pts[i + 1][c] = pts[i][c];
  for (int c = 0; c < 3; ++c) pts[k + 1][c] = point[c];
  ++n;
}

void INSIDEINTVL(const float& x, const float* crossings, const int& n, int& result) {
  result = 0;
  if (n <= 0) return;
  int below = 0;
  for (int i = 0; i < n; ++i) {
    if (std::fabs(x - crossings[i]) < 5e-4f) {
      result = 1;
      return;
    }
    if (x >= crossings[i]) ++below;
  }
  result = below % 2;
}

void SAMPLECHAINUV(const int& s, const float* loop_u, const float* loop_v, const int* loop_end, const int& nloop,
                   const int& ends, const int& k, const float (*chain_uv)[2], const int* chain_end, int& status) {
  status = 0;
  if (s < 1) return;
  LOADCURSURF(s);
  const int flag = SURFREC[s][9];
  auto count_of = [](int cp) {
    int n = 4 * cp;
    return n <= 12 ? 15 : n >= 197 ? 199 : n;
  };
  const CurSurf& c = CURSURF;
  const float du = (c.umax - c.umin) / float(count_of(c.n)), dv = (c.vmax - c.vmin) / float(count_of(c.m));
  float h = du * du + dv * dv;
  if (h > 1e-6f) h = std::sqrt(h);
  if (h < 0.001f) h = 0.001f;
  const int kept_pts = CHAINSTORE.npts, kept_chains = CHAINSTORE.nchains;
  const int g = k == 1 ? 1 : chain_end[k - 1] + 1;
  const int e = chain_end[k];
  if (e - g < 1) {
    status = 1;
    return;
  }
  auto refuse = [&](bool full) {
    CHAINSTORE.npts = kept_pts, CHAINSTORE.nchains = kept_chains;
    if (full) print_msg(MSG_STORE_FULL, "");
    status = 1;
  };
  auto append = [&](float u, float v) {
    if (CHAINSTORE.npts >= CHAINSTORE_PTS) return false;
    const int i = ++CHAINSTORE.npts;
    CHAINSTORE.uv[i][0] = u, CHAINSTORE.uv[i][1] = v;
    const int one = 1, colour = -1;
    SURFPTSUV(s, one, u, v, colour, CHAINSTORE.xyz[i]);
    return true;
  };
  for (int j = g; j <= e - 1; ++j) {
    const float* a = chain_uv[j];
    const float* b = chain_uv[j + 1];
    const float len = std::hypot(b[0] - a[0], b[1] - a[1]);
    if (len < h / 10.0f) continue;
    const int w = 2 * std::max(1, int(len / h));
    for (int i = 0; i < w; ++i) {
      const float f = float(i) / float(w);
      const float u = a[0] + f * (b[0] - a[0]), v = a[1] + f * (b[1] - a[1]);
      if (flag > 0 && i >= 1 && i <= w - 2) {
        float x[MAXCROSSINGS + 2];
        int nx = 0, st = 0;
        const int dir = 1;
        ISOLINETRIMX(loop_u, loop_v, c.umin, c.umax, v, ends, loop_end, nloop, x, nx, dir, st);
        int inside = 0;
        const int found = std::min(nx, MAXCROSSINGS);
        INSIDEINTVL(u, x, found, inside);
        if (inside == 0) return refuse(false);
      }
      if (!append(u, v)) return refuse(true);
    }
  }
  if (!append(chain_uv[e][0], chain_uv[e][1]) || CHAINSTORE.nchains >= CHAINSTORE_CHAINS) return refuse(true);
  const int ch = ++CHAINSTORE.nchains;
  CHAINSTORE.surf[ch] = s;
  CHAINSTORE.end[ch] = CHAINSTORE.npts;
}

void CHAINTOUCHES(const int& k, const int& first, const int& last, int& result) {
  result = 0;
  if (k < 1 || k > CURVETAB.ncurves) return;
  const float* ends[2] = {CURVETAB.uv[k == 1 ? 1 : CURVETAB.end[k - 1] + 1], CURVETAB.uv[CURVETAB.end[k]]};
  for (int i = std::max(first, 1); i <= last && i <= CHAINSTORE.nchains; ++i) {
    const int g = i == 1 ? 1 : CHAINSTORE.end[i - 1] + 1;
    for (int j = g; j < CHAINSTORE.end[i]; ++j) {
      const float* a = CHAINSTORE.uv[j];
      const float* b = CHAINSTORE.uv[j + 1];
      for (const float* p : ends) {
        float d = 0, foot[2];
        int flag = 0;
        PROJPTSEG2D(a[0], a[1], b[0], b[1], p[0], p[1], d, foot, flag);
        if (flag == 1 && d <= 0.01f) {
          result = 1;
          return;
        }
      }
    }
  }
}

void SAMEISOCURVES(const int& k, const int& n, int* list, int& count) {
  if (k < 1 || k > CURVETAB.ncurves) return;
  const float* a = CURVETAB.uv[k == 1 ? 1 : CURVETAB.end[k - 1] + 1];
  const float* b = CURVETAB.uv[CURVETAB.end[k]];
  const bool along_u = (b[0] - a[0]) >= (b[1] - a[1]);
  for (int i = 1; i <= n && i <= CURVETAB.ncurves; ++i) {
    if (i == k) continue;
    const float* f = CURVETAB.uv[i == 1 ? 1 : CURVETAB.end[i - 1] + 1];
    const bool same = along_u ? std::fabs(f[1] - a[1]) < 1e-4f && std::fabs(f[1] - b[1]) < 1e-4f
                              : std::fabs(f[0] - a[0]) < 1e-4f && std::fabs(f[0] - b[0]) < 1e-4f;
    if (same) list[count++] = i;
  }
}
