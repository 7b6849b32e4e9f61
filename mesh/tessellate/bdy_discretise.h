// Discretisation of a surface's boundary into boundary nodes: its loops,
// taken as pieces (the curves of each loop), become model nodes spaced by
// the element size along the arc, more where the boundary bends, each with
// its parameters on the surface; every loop comes back closed on its first
// node.
#pragma once

#include <array>
#include <vector>

// The nodes a piece yields, in order, with their parameters; at most
// BDY_RUN_CAP of them.
constexpr int BDY_RUN_CAP = 16000;
struct BdyNodeRun {
  std::vector<int> nodes;
  std::vector<float> u, v;
  // false (nothing added) when the run is full.
  bool add(int node, float pu, float pv);
  int count() const { return int(nodes.size()); }
};

// Loops of surface `surf` (model loops followed by parameter loops; its box
// x0, x1, y0, y1, z0, z1) into nodes[], u[], v[] with exclusive cumulative
// ends per loop (nloops of them); capacity entries at most. s the element
// size, g the minimum length, h the chordal tolerance; the twelfth argument
// is not read. error 0; 1 (a surface number below 1, a tiny box, no
// parameter loops, no boundary, memory, a node that cannot be made, more
// than BDY_RUN_CAP nodes on a loop, no loop written); 2 when the arrays
// are full. Nodes made stay in the model on failure.
void discrete_surf_boundries(const int& surf, const float* box, int* ends, float* u, float* v, int* nodes,
                             const int& capacity, int& nloops, const float& s, const float& g, const float& h,
                             const int& unused, int& error);

// One piece, points first..last of pts/pu/pv with polyline length length:
// equal-arc nodes at size s placed on the surface, each stretch refined by
// resample_boundary_piece. closed 1 when the piece is a whole loop; start
// and end nodes, or -1 for new nodes. status 0, 2 when a node cannot be
// made, 3 when the run is full.
void discrete_boundary_piece(const int& surf, const int& closed, const int& first, const int& last,
                             const double& length, const float (*pts)[3], const float* pu, const float* pv,
                             const int& start_node, const int& end_node, const double& s, const double& g,
                             const double& h, BdyNodeRun& out, int& status);

// The chain (its first point the previous node, its last the next node's
// place) split at mid arc length while it is longer than 1.1 s or bends
// more than the tolerance; a node made at each split point and, unless
// last is 1, at the chain's end. depth counts the calls in progress.
void resample_boundary_piece(const int& surf, const std::vector<std::array<float, 3>>& pts,
                             const std::vector<float>& pu, const std::vector<float>& pv, BdyNodeRun& out,
                             const double& s, const double& g, const double& h2, const double& ta, const int& last,
                             int& depth, int& status);

struct BdyWorkArrays;
// The work arrays cut to the entries of their loop ends, with the given
// parameters and the model points of their nodes.
void set_bdy_work_points(BdyWorkArrays& a, const float* u, const float* v);
