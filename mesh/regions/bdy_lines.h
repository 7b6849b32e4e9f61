// The boundary lines of a surface for the triangle meshers: polylines of
// points with their (u, v), each running from one corner of a boundary
// loop to the next and tagged with the loop it belongs to. Trim loops are
// sampled, cut at corners, filtered and refined; surfaces without trim
// loops get their four iso-parameter edges cut at sharp turns. The
// mesh/bdy_segments.h sources hand the lines to the boundary topology.
#pragma once

#include <array>
#include <vector>

// Lines indexed from 1 (entry 0 unused): points with u, v; per line its
// cumulative end (line k holds end[k-1] + 1 .. end[k]) and loop ordinal.
struct BdyLines {
  std::vector<std::array<float, 3>> p{{0, 0, 0}};
  std::vector<float> u{0}, v{0};
  std::vector<int> end{0}, loop{0};
  int npts() const { return int(p.size()) - 1; }
  int nlines() const { return int(end.size()) - 1; }
  void add(const float* x, float pu, float pv) {
    p.push_back({x[0], x[1], x[2]});
    u.push_back(pu), v.push_back(pv);
  }
  void close(int ordinal) { end.push_back(npts()), loop.push_back(ordinal); }
};

// Corners of the closed lines (turns above 30 degrees, 36.87 while
// REMESHCORNERFLAG is 1), thinned to no two within 0.003; the 2 form
// turns at 30 degrees and thins to half the element size. At most cap
// corners are kept (the rest of the search is dropped).
void LINECORNERS(const BdyLines& lines, std::vector<int>& corners, int cap);
void LINECORNERS2(const BdyLines& lines, std::vector<int>& corners, int cap, float size);
// Breaks of the open row pts[1..n] (turns above 30 degrees), at least
// 0.003 from its ends and from each other; reversed: the row read from its
// last point, indices counted from that end.
void ROWBREAKS(const std::array<float, 3>* pts, int n, std::vector<int>& breaks);
void ROWBREAKSREV(const std::array<float, 3>* pts, int n, std::vector<int>& breaks);
// Turns every loop line (but the natural boundary, line 1, when nloop is
// odd) to start and end at its first corner, renumbering the corners.
void ROTATELOOPS(int nloop, BdyLines& lines, std::vector<int>& corners);

// Points of the current surface ns: mode 1 one point at (u, v); n >= 2, n
// points along u from umin to umax at v; -n along v at u. pts, pu, pv
// from index 1.
void NURBSROWUV(const int& ns, const int& mode, const float& u, const float& v, std::array<float, 3>* pts,
                float* pu, float* pv);
// The four iso-parameter edges of surface ns as one closed polyline
// (edges shorter than 0.01 dropped).
void NATBDYLOOP(const int& ns, BdyLines& loop);
// The same edges as lines cut at their breaks, loop ordinal 1; status 2 or
// 3 when more than pcap points or lcap lines would result.
void NATBDYLINES(const int& ns, BdyLines& lines, int pcap, int lcap, int& status);
// result 1 when the current surface ns closes on itself: flagged closed, or
// every row of its control net (or else every column) ends on its first
// point within 0.001; 0 otherwise and for a net above 400 points a side.
// Prints each distance it measures.
void ISCLOSEDNET(const int& ns, int& result);

// The boundary lines of surface ns (natural boundary first when its loop
// entries hold none, then its parameter trim loops), cut at corners,
// filtered with the element size and refined to at least four points a
// line. Status 0; 1 out of memory or a failing filter; 2 beyond pcap
// points; 3 beyond lcap lines (with message 102754 when sampling). The
// 2 form places corners with LINECORNERS2.
void trimmed_surf_bdy_lines(const int& ns, BdyLines& lines, const float& size, int pcap, int lcap, int& status);
void trimmed_surf_bdy_lines2(const int& ns, BdyLines& lines, const float& size, int pcap, int lcap, int& status);

// Progress of the boundary meshing loops: mode 2 the first half of a two
// stage job, 3 the second, else one stage; shown at whole-percent steps.
void BDYPROGRESS(const int& total, const int& done, const int& unused, const int& mode);
