// Boundary segments of a surface for the boundary topology until the paving
// mesher that owns them is built: every boundary loop of the surface, cut
// into segments at corners sharper than about 30 degrees.
#include <cmath>
#include <vector>

#include "geometry/line_surface.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "mesh/bdy_segments.h"
#include "model/store.h"

namespace {

struct LoopPt {
  float x[3];
  float u, v;
};

// Appends the loop (closed, first point not repeated) as segments cut at
// its corners; false when a capacity is too small (status set).
bool put_loop(std::vector<LoopPt> pts, int loop_id, float (*out)[3], float* u, float* v, int* ends, int& nseg,
              int* ids, int pcap, int scap, int& np, int& status) {
  // Drop repeated points and the closing repeat.
  std::vector<LoopPt> p;
  for (const LoopPt& q : pts) {
    if (!p.empty()) {
      const LoopPt& b = p.back();
      float d = std::hypot(q.x[0] - b.x[0], q.x[1] - b.x[1], q.x[2] - b.x[2]);
      if (d < 1e-4f) continue;
    }
    p.push_back(q);
  }
  while (p.size() > 1 && std::hypot(p.back().x[0] - p[0].x[0], p.back().x[1] - p[0].x[1], p.back().x[2] - p[0].x[2]) < 1e-4f)
    p.pop_back();
  const int n = static_cast<int>(p.size());
  if (n < 2) return true;
  std::vector<int> corners;
  for (int i = 0; i < n; ++i) {
    const LoopPt& a = p[(i + n - 1) % n];
    const LoopPt& b = p[i];
    const LoopPt& c = p[(i + 1) % n];
    float d1[3], d2[3];
    for (int k = 0; k < 3; ++k) d1[k] = b.x[k] - a.x[k], d2[k] = c.x[k] - b.x[k];
    float l1 = std::hypot(d1[0], d1[1], d1[2]), l2 = std::hypot(d2[0], d2[1], d2[2]);
    if (l1 > 0 && l2 > 0 && (d1[0] * d2[0] + d1[1] * d2[1] + d1[2] * d2[2]) / (l1 * l2) < 0.866f) corners.push_back(i);
  }
  const int start = corners.empty() ? 0 : corners[0];
  auto is_corner = [&](int i) {
    for (int c : corners)
      if (c == i) return true;
    return false;
  };
  // Walk once round from the start, closing on it.
  for (int k = 0; k <= n; ++k) {
    const int i = (start + k) % n;
    const bool cut = k > 0 && (k == n || is_corner(i));
    if (np + 2 > pcap) return status = 2, false;
    const LoopPt& q = p[i];
    for (int c = 0; c < 3; ++c) out[np][c] = q.x[c];
    u[np] = q.u, v[np] = q.v;
    ++np;
    if (cut) {
      if (nseg + 1 > scap) return status = 3, false;
      ends[nseg] = np;
      ids[nseg] = loop_id;
      ++nseg;
      if (k < n) {  // the corner also starts the next segment
        for (int c = 0; c < 3; ++c) out[np][c] = q.x[c];
        u[np] = q.u, v[np] = q.v;
        ++np;
      }
    }
  }
  return true;
}

LoopPt at(int s, float u, float v) {
  LoopPt q{{0, 0, 0}, u, v};
  SURFPTSUV(s, 1, u, v, -1, q.x);
  return q;
}

// The natural boundary: the four sides of the parameter range, 26 points
// a side.
std::vector<LoopPt> range_loop(int s) {
  std::vector<LoopPt> l;
  const float u0 = CURSURF.u0, u1 = CURSURF.u1, v0 = CURSURF.v0, v1 = CURSURF.v1;
  const int m = 25;
  for (int i = 0; i < m; ++i) l.push_back(at(s, u0 + (u1 - u0) * i / m, v0));
  for (int i = 0; i < m; ++i) l.push_back(at(s, u1, v0 + (v1 - v0) * i / m));
  for (int i = 0; i < m; ++i) l.push_back(at(s, u1 - (u1 - u0) * i / m, v1));
  for (int i = 0; i < m; ++i) l.push_back(at(s, u0, v1 - (v1 - v0) * i / m));
  return l;
}

}  // namespace

void get_trimmed_surf_bdy_segs(const int& s, float (*pts)[3], float* u, float* v, int* ends, int& nseg,
                               int* loop_ids, const float&, const int& pcap, const int& scap, int& status) {
  nseg = 0;
  status = 0;
  LOADCURSURF(s);
  if (CURSURF.surf != s) {
    status = 1;
    return;
  }
  const int* rec = SURFREC[s];
  const int nloop = rec[6];
  int np = 0, id = 0;
  if (nloop % 2 == 1) {
    if (!put_loop(range_loop(s), ++id, pts, u, v, ends, nseg, loop_ids, pcap, scap, np, status)) return;
  }
  for (int k = nloop / 2 + (nloop % 2); k < nloop; ++k) {
    int first = 0, last = 0;
    if (!sloop_range(rec[7] + k, first, last)) continue;
    std::vector<LoopPt> l;
    for (int i = first; i <= last; ++i) l.push_back(at(s, SLPXYZ.v[i][0], SLPXYZ.v[i][1]));
    if (!put_loop(l, ++id, pts, u, v, ends, nseg, loop_ids, pcap, scap, np, status)) return;
  }
}

void get_untrimmed_surf_bdy_segs(const int& s, float (*pts)[3], float* u, float* v, int* ends, int& nseg,
                                 int* loop_ids, const int& pcap, const int& scap) {
  nseg = 0;
  LOADCURSURF(s);
  if (CURSURF.surf != s) return;
  int np = 0, status = 0;
  put_loop(range_loop(s), 1, pts, u, v, ends, nseg, loop_ids, pcap, scap, np, status);
  if (status) nseg = 0;
}

void fetch_trimmed_surf_bdy_segs(const int& s, float (*pts)[3], float* u, float* v, int* ends, int& nseg,
                                 int* loop_ids, const float& size, const int& pcap, const int& scap, int& status) {
  get_trimmed_surf_bdy_segs(s, pts, u, v, ends, nseg, loop_ids, size, pcap, scap, status);
}
