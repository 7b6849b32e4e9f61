// Inner boundary fill: a hole of a shell mesh closed by a patch of new
// shell elements on the hole's own boundary nodes. The kernel fills one
// boundary loop; the commands find the loops of the shown shells and fill
// every inner one.
#pragma once

#include <vector>

struct ChainSeg;
struct SegLoop;
struct NurbsSurface;

// Fills one closed boundary loop (a list of edges whose last edge ends on
// the first edge's start node). elems: the shell elements around the hole
// (the fill surface also fits their nodes near the loop); refpts: points
// (x, y, z triples) in model units the fill should honour, or null. New
// elements go to `part`. create_surf 1 keeps the fill surface as a model
// surface of the part (the new elements on it), otherwise it is dropped.
// ring (islands left open), use_ref, keep_tan and mode (1 automatic, 2
// picked hole, 3 curve fill) are taken as the fill dialog passes them but
// not used yet: the fill has no islands and no tangency sections, and the
// reference points are used whenever given. 1 when elements were made, -1
// otherwise (nothing changed):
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

// Meshes the fill surface over the loop into `part` on the loop's nodes:
// a trimmed copy of it is stored as a model surface of the part and meshed
// by the die-face surface mesher. surf_out: that surface (the caller drops
// it by setting its part to 0 and compacting, or keeps it). 1 when
// elements were made, -1 otherwise; a mesh that does not close the loop
// (a paving pass that stopped part-way) is taken away again with message
// 104243.
int mesh_fill_surf(const NurbsSurface* surf, const SegLoop* loop, int part, int* surf_out);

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

// The fill types of the inner boundary fill dialog, each on the shell
// elements of the shown parts into `part`; 1 when elements were made, -1
// otherwise. auto_fill_holes fills the inner loops the user leaves chosen,
// fill_picked_hole the one loop picked, curve_fill the loop closed by a
// picked model line, poly_fill_part a picked polygon.
int auto_fill_holes(int part, int create_surf, int keep_tan);
int fill_picked_hole(int part, int use_ref, int create_surf, int keep_tan);
int curve_fill(int part, int use_ref, int create_surf, int keep_tan);
int poly_fill_part(int part, int create_surf);
