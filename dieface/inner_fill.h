// Inner boundary fill: a hole of a shell mesh closed by a patch of new
// shell elements on the hole's own boundary nodes. The kernel fills one
// boundary loop; the commands find the loops of the shown shells and fill
// every inner one.
#pragma once

#include <vector>

struct ChainSeg;
struct SegLoop;
struct NurbsSurface;
struct FillFrame;
struct LoopRingData;

// Fills one closed boundary loop (a list of edges whose last edge ends on
// the first edge's start node). elems: the shell elements around the hole
// (the fill surface also fits their nodes near the loop and, for the
// tangent build, their normals); refpts: points (x, y, z triples) in model
// units the fill should honour, or null: those inside the loop and outside
// every island are guide points. ring: the free-edge loops of the mesh
// (or null): the user may pick those inside the loop as islands, left
// open. New elements go to `part`. create_surf 1 keeps the fill surface as
// a model surface of the part (the new elements on it), otherwise it is
// dropped. keep_tan 1 builds the tangent surface and, without guide points
// and islands, takes guide points from sections of the mesh across the
// hole; mode (1 automatic, 2 picked hole, 3 curve fill) with use_ref
// decides the build otherwise (tangent for modes 2 and 3 with something to
// honour, plain for mode 1). 1 when elements were made, -1 otherwise
// (nothing changed):
// a null loop, a part below 1, a loop that is not closed or has three
// edges or fewer, a loop through a node twice (its edges marked, message
// 104268), or a surface or mesh that could not be made.
int fill_bdy_loop(SegLoop* loop, SegLoop* ring, const std::vector<int>& elems, const std::vector<double>* refpts,
                  int part, int create_surf, int use_ref, int keep_tan, int mode);

// Centre (mean of the loop's points) and unit normal of the loop's plane:
// the best-fit normal, or the in-plane axis of that fit along which the
// loop's projected area is larger than along both other axes. end: the
// last edge to take, or null for the whole loop. -1 when the loop has three
// points or fewer or the normal cannot be found (outputs written all the
// same), else 1.
int calc_loop_plane(const SegLoop* loop, const ChainSeg* end, double* centre, double* normal);

// Smallest enclosing rectangle of the points (s, t pairs) among 720
// directions 0.125 degrees apart: the unit direction (ds, dt) of its first
// side and its extents along that side and across it (w1, w2) and the
// minimum corner (c1, c2) in those side coordinates.
void calc_min_rect(const std::vector<double>& st, double* dir, double* extent, double* corner);

// Meshes the fill surface over the loop into `part` on the loop's nodes,
// each island a further trimming loop (clockwise in (u, v)) whose nodes
// stay as they are: a trimmed copy of the surface is stored as a model
// surface of the part and meshed by the die-face surface mesher. surf_out:
// that surface (the caller drops it by setting its part to 0 and
// compacting, or keeps it). 1 when elements were made, -1 otherwise; a mesh
// that does not close the loop or leaves an island's edge unused (a paving
// pass that stopped part-way) is taken away again with message 104243.
int mesh_fill_surf(const NurbsSurface* surf, const SegLoop* loop, const std::vector<const SegLoop*>& islands,
                   int part, int* surf_out);

// The islands: the loops of the ring (other than `loop`) whose every node
// lies inside the loop's outline (its (z, x) pairs in the fill frame;
// farther than 0.05 from it) are
// offered (messages 104270 and 104035, drawn highlighted); each left click
// takes the one nearest to it in the view, the middle or right button ends
// the choice. Islands keep their outline as (z, x) pairs of the frame. 1,
// or -1 for a null argument.
int pick_fill_islands(std::vector<const SegLoop*>* islands, std::vector<std::vector<double>>* outlines,
                      const SegLoop* ring, const SegLoop* loop, const std::vector<double>& outline,
                      const FillFrame& f);
// The mesh data around one loop: its points and node normals, and the
// other nodes of the listed elements that use a loop node, with their
// normals (each the normalised sum of the unit normals at that node of
// those elements). -1 for a null argument, else 1.
int collect_loop_rings(LoopRingData* out, const SegLoop* loop, const std::vector<int>& elems);
// What a fill works out once about its loop: its edges in order, the
// listed elements that use one of its nodes, its outline as (z, x) pairs
// of the fill frame, and the islands chosen inside it with their outlines.
struct FillLoop {
  std::vector<const ChainSeg*> edges;
  std::vector<int> ring_elems;
  std::vector<double> outline;
  std::vector<const SegLoop*> islands;
  std::vector<std::vector<double>> island_outlines;
};
// The fill surfaces over the loop and its islands. The tangent one fits
// the loop, the nodes around it outside it, each island's nodes inside it,
// the guide points and the slopes of all their normals; the plain one the
// loop, the nodes around it and the islands' loops, all with the frame's
// normal (no slope). The builder's result; -1 for a null surface.
int build_tangent_fill_surf(const FillLoop& loop, const std::vector<double>& guide, const std::vector<int>& elems,
                            const FillFrame& f, NurbsSurface* surf);
int build_plain_fill_surf(const FillLoop& loop, const std::vector<int>& elems, const FillFrame& f,
                          NurbsSurface* surf);

// Makes the normals of the listed elements agree with the seed element,
// walking from element to element across shared sides; the seed is never
// turned. Returns the number of elements turned.
int orient_elems_from_seed(const std::vector<int>& elems, int seed);

// 1 when every node of the loop starts one edge only; otherwise the
// edges that start at a repeated node are appended to `out` and 0 is
// returned.
int find_repeated_loop_nodes(const SegLoop* loop, std::vector<const ChainSeg*>* out);

// True when the loop bounds its mesh from outside: the elements along it
// lie, seen along the loop's normal, mostly inside it (the outer boundary
// of a piece of mesh, not a hole in it).
bool is_outer_loop(const SegLoop* loop);

// The 3- and 4-node shells of the shown parts; message 102505 when there
// is none.
std::vector<int> collect_active_shell_elems();

// Longest, mean and shortest edge of the loop (10, 5 and 1 without one),
// and the mesh size limits taken from them.
void calc_chain_edge_lens(const SegLoop* loop, double& longest, double& mean, double& shortest);
void adjust_mesh_size_limits(double& longest, double& shortest, double mean);

// The commands. auto_fill_all_holes fills every inner loop of the shown
// shells into `part` (create_surf as for fill_bdy_loop): 1 when elements
// were made, -1 otherwise (message 100996 when there is no inner loop).
int auto_fill_all_holes(int part, int create_surf);
// The body of "MESH REPAIR:INNER FILL": fills the current part (message
// 100413 without one; a hidden part is shown when question 104257 is
// answered yes, else message 100288); message 100226 when filled.
void run_auto_inner_fill();
// The preprocess page's entry: run_auto_inner_fill.
void inner_fill_part();
// The fill's progress: for two loops or more the progress display opens
// under `title` at step 1 of count (IABORT -1: it cannot be broken off).
void start_fill_progress(int count, const char* title);
extern int FILLPROGRESS;
// The free-edge loops of the part's shells, the longest first; free with
// free_seg_loop_chains.
SegLoop* part_loops(int part);
// The number of loops in the ring.
int loop_count(const SegLoop* ring);
// Fills every loop of the list after the first (the outer boundaries of
// other pieces of mesh left out) as the automatic fill does, under the
// fill's progress; the result as finish_fill gives it.
int fill_ring_loops(SegLoop* loops, const std::vector<int>& elems, int part, int create_surf, int keep_tan);
// The end of a fill command: the nodes made since node0 that no element
// from elem0 + 1 on uses are taken out again (the user's own free nodes
// stay); 1 when elements were made, their normals then made to agree with
// the seed element, else -1.
int finish_fill(int elem0, int node0, int seed);
void drop_unused_new_nodes(int node0, int elem0);

// The interactions of the curve fill. confirm_loop_part: on a closed loop,
// the stretch from *first to *second is highlighted and question 104093
// asked; no takes the other stretch (the edges swapped) and asks again; a
// second no clears both edges, message 103619, -1. An open loop is not
// asked about. 1 otherwise.
int confirm_loop_part(const SegLoop* loop, ChainSeg** first, ChainSeg** second);
// Message 100990 and the line selection: the first chosen line's points,
// resampled at `spacing`, become new model nodes; index: the node nearest,
// in the view plane, to the last pick in the view. flag 1 when a line was
// chosen. The number of new nodes (0 without a line).
int pick_fill_curve_nodes(std::vector<int>* nodes, int* flag, double spacing, int* index);
// The closed loop made of the open loop part (its edges copied) with its
// last edge replaced by the path's nodes from that edge's start node to
// the first edge's start node; null when the path has two nodes or fewer,
// the part is closed, or either node is missing from the path or both are
// at the same place in it. Free with free_seg_loop_chains.
SegLoop* join_curve_to_loop(const SegLoop* part, const std::vector<int>& path);

// The fill types of the inner boundary fill dialog, each on the shell
// elements of the shown parts into `part`; 1 when elements were made, -1
// otherwise. auto_fill_holes fills the inner loops the user leaves chosen,
// fill_picked_hole the one loop picked, curve_fill the loop closed by a
// picked model line, poly_fill_part a picked polygon.
int auto_fill_holes(int part, int create_surf, int keep_tan);
int fill_picked_hole(int part, int use_ref, int create_surf, int keep_tan);
int curve_fill(int part, int use_ref, int create_surf, int keep_tan);
int poly_fill_part(int part, int create_surf);
