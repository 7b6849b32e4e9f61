// Hole repair by a four-sided patch: the hole chosen among the boundary
// loops of the picked parts' shells, a rectangle around it in the view
// plane, the sections of the mesh along the rectangle's four sides, the
// patch surface through them, trimmed by the hole and meshed onto the
// hole's own boundary nodes. The entry, repair_hole_with_patch, is
// declared in dieface/dieface_data.h.
#pragma once

#include <vector>

struct ChainSeg;
struct NurbsSurface;

// The patch frame: screen right, screen up and the viewing direction as
// x, y and z, about an origin (global coordinates).
struct PatchFrame {
  float x[3], y[3], z[3], o[3];
};
// The patch rectangle [-w, u] x [-q, v] in the frame's x-y plane.
struct PatchRect {
  float u, v, w, q;
};

// The live 3- and 4-node shells (type 4, ID above 0) of the listed parts
// (1-based indices), in ascending order; their count.
int find_part_shell_elems(const int* parts, int n, std::vector<int>* out);

// The chain of the hole to repair among the boundary loops of the listed
// parts' shells, the longest loop taken as the outer boundary: with one
// hole that hole; with more, message 104242 and the user clicks an edge
// of one (the holes highlighted meanwhile). Its edges run node1 -> node2
// as a list (free with free_seg_chain); null without a hole, on a cancelled
// or missed click or a null argument.
ChainSeg* pick_hole_chain(const int* parts, int count);

// The midpoint of the n points' box (x, y, z triples) into mid: 1, or -1
// for a null argument or n < 1.
int calc_pts_box_mid(const float* pts, int n, float* mid);

// The margin of the patch rectangle around a hole: 0.8 x the mean length
// of the chain's segments; 10 for a null chain.
double calc_hole_margin(const ChainSeg* chain);

// Draws the rectangle about the frame's origin, and the cross through the
// local points' box midpoint with a marker on each of its four handles,
// into the highlight (emptied first). 1, or -1 for a null argument or
// fewer than 3 points.
int draw_patch_preview(const float* local, int n, const PatchFrame& f, const PatchRect& r);

// The sections of the listed parts' shells along the rectangle's four
// sides in global points (x, y, z triples): side 0 along x = u and side 2
// along x = -w, both running up in y; side 1 along y = v and side 3 along
// y = -q, both running towards -x. Each side is cut or extended to the two
// sides it meets, and the meeting ends share their midpoint. 4, or -1
// (every side cleared) when the parts have no shell or a side crosses no
// shell.
int build_patch_side_curves(const PatchFrame& f, const PatchRect& r, const int* parts, int count,
                            std::vector<float> sides[4]);

// The section of the elements with the plane through `origin` normal to
// `normal`: the crossing points, ordered along `along` and without points
// closer than 0.05 to the one before, appended to pts. 1, or -1 when none.
int cut_elems_to_ptlist(const std::vector<int>& elems, const float* origin, const float* normal,
                        const float* along, std::vector<float>* pts);

// Keeps about every (n / spans + 1)-th point, skipping points within tol
// of the last one kept; both end points always stay (the last replaces a
// kept point other than the first within tol of it). 1, or -1 for fewer
// than 2 points.
int thin_ptlist(std::vector<float>* pts, int spans, float tol);

// The Coons patch bounded by cubic curves through the four sides (as
// build_patch_side_curves gives them, the corners shared): u along the
// bottom side 3, v along the left side 2. Free with free_nurbs_surf and
// delete. Null when a curve or the surface cannot be made, or n is not 4.
NurbsSurface* build_patch_surface(std::vector<float> sides[4], int n);
