#include "mesh/bdy_segments.h"

#include "mesh/regions/bdy_lines.h"

namespace {
// Copies the lines into the caller's arrays (from index 0).
void hand_over(const BdyLines& L, float (*pts)[3], float* u, float* v, int* ends, int& nseg, int* loop_ids) {
  for (int i = 1; i <= L.npts(); ++i) {
    for (int k = 0; k < 3; ++k) pts[i - 1][k] = L.p[i][k];
    u[i - 1] = L.u[i], v[i - 1] = L.v[i];
  }
  for (int k = 1; k <= L.nlines(); ++k) ends[k - 1] = L.end[k], loop_ids[k - 1] = L.loop[k];
  nseg = L.nlines();
}
}  // namespace

void get_trimmed_surf_bdy_segs(const int& s, float (*pts)[3], float* u, float* v, int* ends, int& nseg,
                               int* loop_ids, const float& size, const int& pcap, const int& scap, int& status) {
  BdyLines L;
  trimmed_surf_bdy_lines(s, L, size, pcap, scap, status);
  hand_over(L, pts, u, v, ends, nseg, loop_ids);
}

void fetch_trimmed_surf_bdy_segs(const int& s, float (*pts)[3], float* u, float* v, int* ends, int& nseg,
                                 int* loop_ids, const float& size, const int& pcap, const int& scap, int& status) {
  BdyLines L;
  trimmed_surf_bdy_lines2(s, L, size, pcap, scap, status);
  hand_over(L, pts, u, v, ends, nseg, loop_ids);
}

void get_surf_bdy_pieces(const int& s, float (*pts)[3], float* u, float* v, int* ends, int& nseg, int* loop_ids,
                         const float& min_length, const int& pcap, const int& scap, int& status) {
  get_trimmed_surf_bdy_segs(s, pts, u, v, ends, nseg, loop_ids, min_length, pcap, scap, status);
}

void get_untrimmed_surf_bdy_segs(const int& s, float (*pts)[3], float* u, float* v, int* ends, int& nseg,
                                 int* loop_ids, const int& pcap, const int& scap) {
  BdyLines L;
  int status = 0;
  NATBDYLINES(s, L, pcap, scap, status);
  if (status) L = BdyLines{};
  hand_over(L, pts, u, v, ends, nseg, loop_ids);
}
