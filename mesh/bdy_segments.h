// The boundary of a surface as point segments for the boundary topology:
// pieces of its loops in loop order, the segments of one loop sharing a
// loop id, the outer loop first. Segment k holds the points from ends[k-1]
// (0 for the first) up to ends[k] - 1.
#pragma once

// status 0, 1 (skip the surface), 2 (points capacity too small), 3
// (segment capacity too small).
void get_trimmed_surf_bdy_segs(const int& s, float (*pts)[3], float* u, float* v, int* ends, int& nseg,
                               int* loop_ids, const float& size, const int& pcap, const int& scap, int& status);
// The same contract, for a surface's boundary meshed alone.
void fetch_trimmed_surf_bdy_segs(const int& s, float (*pts)[3], float* u, float* v, int* ends, int& nseg,
                                 int* loop_ids, const float& size, const int& pcap, const int& scap, int& status);
// The boundary pieces of a surface for the 3-D front mesher and the
// tessellation (the same contract; min_length is the element size).
void get_surf_bdy_pieces(const int& s, float (*pts)[3], float* u, float* v, int* ends, int& nseg, int* loop_ids,
                         const float& min_length, const int& pcap, const int& scap, int& status);
// The sides of an untrimmed surface; nseg 0 when nothing usable is found.
// The capacities bound what is written.
void get_untrimmed_surf_bdy_segs(const int& s, float (*pts)[3], float* u, float* v, int* ends, int& nseg,
                                 int* loop_ids, const int& pcap, const int& scap);
