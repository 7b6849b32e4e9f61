// One ring of quadrilaterals around each small hole of a planar surface:
// before meshing every small hole is widened by the element size, so the
// mesher leaves a gap one element wide; after meshing the gap is filled
// with one quad per mesh edge round the hole, with nodes on the hole's own
// boundary. A hole is small when its diameter lies between the element size
// and five times it. Both steps run only while BLANKDEVMESH is set.
#pragma once

struct ChainSeg;
struct PolyCurve;
struct SegLoop;

// A free-edge loop of the new mesh matched with the hole it surrounds.
struct HoleLoopMatch {
  SegLoop* loop;
  int hole;   // the hole's model-space loop index
  int edges;  // edges of the loop
};
constexpr int HOLE_MATCH_MAX = 1024;  // matches per surface, listed surfaces

// Widens every small hole of the listed planar surfaces by `size`.
void offset_small_holes(const int* surfs, const int& count, const float& size);
// Fills the gap round every small hole of the listed planar surfaces with
// one ring of quads in the part of the mesh round it.
void fill_hole_rings(const int* surfs, const int& count, const float& size);

// The steps, for the tests.
// The small holes of a surface: their model-space loop indices, then their
// parameter loop indices, into holes (room for two per inner loop); their
// number (0 for a surface with one model-space loop).
int list_small_holes(int surf, float size, int* holes);
// Replaces the listed holes of a planar surface by their offsets.
void offset_surf_holes(int surf, const int* holes, int count, float size);
// Every listed loop (2 n indices) gets the points of its line (same
// order); 0, or -1 when the loops cannot be rebuilt.
int replace_surf_hole_loops(int surf, const int* holes, const int* lines, int n);
// A closed polyline through the lines, joined end to end (null for no line
// or no memory).
PolyCurve* chain_lines_to_polycurve(int count, const int* lines);
// A model line in `part` through the polyline's points (arcs divided), z 0;
// its number, or 0 when fewer than two points or more than 500 result.
int polycurve_to_line(int part, const PolyCurve* pc);
// The frame of the surface's outer loop (origin its first point, x toward
// the point a third of the way along); -1 when the loop gives none.
int get_surf_outer_loop_frame(int surf, float* origin, float* x, float* y, float* z);
// One list per listed surface (linked through `spare`) of the loops after
// the first whose first edge's element was meshed on it.
void group_mesh_loops_by_surf(SegLoop* first, SegLoop** heads, const int* surfs, int count);
// The loops of surface surfs[index] matched with the first hole whose first
// point lies inside them (in the surface's plane); the number of matches.
int match_holes_to_mesh_loops(int surf, SegLoop* const* heads, int index, const int* holes, int nholes,
                              HoleLoopMatch* out);
// The n distinct points of a closed loop rotated to start at the first of
// them nearest p, the first repeated at the end (room for n + 1).
void rotate_loop_pts_to_nearest(const float* p, float* pts, int n);
// m new model nodes along the closed polyline at equal arc lengths from its
// first point; 0, or -1 for a polyline of no length or a full node table.
int resample_loop_to_nodes(const float* pts, int npts, int m, int* nodes);
// -1 when the new nodes run against the walk of the loop from `first`
// (backward along prev when `backward` is 1), else 0.
int check_ring_orientation(const ChainSeg* first, const int* nodes, int m, int backward);
