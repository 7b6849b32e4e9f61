// The fill surface over a hole of a shell mesh: a biquadratic patch over
// the hole's rectangle in its fill frame, its height above the loop's
// plane fitted to the loop, the mesh around it and its normals, the islands
// left open inside it and the guide points.
#pragma once

#include <vector>

struct NurbsSurface;

// A frame of the fill: origin and three unit axes; x along the short side
// of the loop's rectangle, z along its long side, y the loop's normal.
struct FillFrame {
  double o[3], x[3], y[3], z[3];
};

// The mesh data around one loop: the loop's points and the unit normals of
// the mesh at its nodes, and the nodes of the elements around it (not on
// the loop) with their normals; x, y, z triples. A normal list may be
// empty.
struct LoopRingData {
  std::vector<double> loop, loop_normals, ring, ring_normals;
};

// Builds the fill surface into `surf` (released first; free it with
// free_nurbs_surf). outer: the data of the loop to fill (its ring: the
// nodes around it that lie outside it); islands: the data of the loops
// left open inside it (their rings: the nodes inside them); guide: points
// the surface should pass near. The height above the frame's x-z plane is
// the least-squares quadratic in (x, z) through all these points (a plane
// when they are too few or fall on a line); every normal that leans away
// from the frame's y axis adds the slope it gives as a condition on the
// height's gradient at its point, weighed by tan_factor (a normal along y
// says nothing beyond the points). The patch spans the outer loop's extent
// in x and z with a margin of 5% on each side (u along z, v along x). 1, or
// -1 for a loop of fewer than three points or a null surface.
int build_fill_surf(const LoopRingData& outer, const std::vector<LoopRingData>& islands,
                    const std::vector<double>& guide, const FillFrame& frame, double tan_factor,
                    NurbsSurface* surf);

// Raises a single-span (Bezier) polynomial surface of degree below 3 to
// degree 3 in u and v; the shape stays. -1 for a null or rational surface
// or one of several spans, else 1.
int raise_fill_surf_to_cubic(NurbsSurface* surf);
