// Picks on the free-edge loops of a shell mesh (the nearest edge to a
// click in the view), their highlight, and the small point-list and chain
// services of the fills that close them: the points of model lines, their
// resampling, nodes made at points, chains through nodes.
#pragma once

#include <vector>

struct ChainSeg;
struct SegLoop;

// Draws the loops into the highlight (emptied first), each as a closed
// polyline in `colour`, and repaints.
void highlight_bdy_loops(const std::vector<const SegLoop*>& loops, int colour);
// Adds the polyline through the edges' start points to the open highlight
// in the current colour: back to the first point when `closed`, else on to
// the last edge's end. Nothing for fewer than two points.
void draw_edges_polyline(const std::vector<ChainSeg*>& edges, bool closed);
// Distance in a plane from (x, y) to the segment a-b.
double seg_dist_2d(double ax, double ay, double bx, double by, double x, double y);
// The edges of a loop in order (a list, or a ring back to its first
// edge).
std::vector<ChainSeg*> loop_edge_list(const SegLoop* loop);
// Every loop of the ring (a list through next).
std::vector<const SegLoop*> ring_loops(const SegLoop* ring);

// Waits for a click in the view and finds the loop edge nearest to it in
// the view plane among the ring's first loop (mode 1), the loops after the
// first (mode 2) or all loops (mode 3). A left click gives the 1-based
// position of the edge's loop in the ring, with the edge and the loop; the
// middle button gives -2, the right button or a typed key -3 (both after
// message 100963); 0 when the loops to choose from have no edge.
int pick_bdy_loop(SegLoop* ring, int mode, ChainSeg** edge, SegLoop** loop);
// The same pick among a list of loops (positions are 1-based in the list).
int pick_bdy_loop(const std::vector<const SegLoop*>& loops, int mode, ChainSeg** edge, const SegLoop** loop);

// The model lines the user picks (the line selection); their indices.
std::vector<int> pick_lines();
// Appends the points of model line `line` (x, y, z triples).
void get_line_pt_list(std::vector<double>& out, int line);
// Redistributes the polyline's points evenly along its length at about
// `spacing` apart (at least one step), both ends kept.
void resample_ptlist(std::vector<double>& pts, double spacing);
// A new model node at every point; their numbers.
std::vector<int> make_nodes_at_pts(const std::vector<double>& pts);
// An open chain of edges between consecutive nodes (element -1), null for
// fewer than two nodes; free with free_seg_chain.
ChainSeg* make_chain_from_nodes(const std::vector<int>& nodes);
// The loop edge whose start point is nearest to p (the walk stops at the
// first within 0.05); its distance in `dist`. Null for an empty loop.
const ChainSeg* find_chain_pt_near(const SegLoop* loop, const double* p, double* dist);
