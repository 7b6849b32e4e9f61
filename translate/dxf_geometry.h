// Geometry of the DXF import, free of file handling: the object coordinate
// system of an entity, points through INSERT references, arcs and
// ellipses as rows of points, bulge segments as arcs and B-splines sampled
// by de Boor's algorithm. Double precision throughout.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct DxfPoint {
  double x = 0, y = 0, z = 0;
};

// Circles, arcs, ellipses and bulge segments: centre, the ends of the two
// half-axes (absolute), minor/major ratio and the angles in radians.
struct DxfArc {
  DxfPoint centre, major_end, minor_end;
  double ratio = 1, start = 0, end = 0;
};

struct DxfSpline {
  int flags = 0;
  int degree = 0;
  std::vector<double> knots;
  std::vector<DxfPoint> ctrl;
  std::vector<double> weights;  // one per control point (1 when none given)
  std::vector<DxfPoint> fit;    // replaced by the samples when sampled
  double tol[3] = {1e-7, 1e-7, 1e-10};
  DxfPoint normal{0, 0, 1};
};

// One INSERT reference (one cell of an INSERT array).
struct DxfInsertRec {
  std::string layer;
  int paper = 0;
  std::string block;
  DxfPoint at;  // insertion point, in the insert's object coordinates
  double sx = 1, sy = 1, sz = 1;
  double rotation = 0;  // degrees
  int columns = 1, rows = 1;
  double column_spacing = 0, row_spacing = 0;
  DxfPoint extrusion{0, 0, 1};
  DxfPoint base;  // base point of the block, filled when the insert is written
};

// The insert references around what is being written, innermost first.
using DxfInsertChain = std::vector<const DxfInsertRec*>;

// Degrees to radians with the factor the drawings were made with.
constexpr double DXF_DEG = 0.017453292519444445;
constexpr double DXF_TURN = 6.283185307;

void ocs_axes(const DxfPoint& n, DxfPoint& ax, DxfPoint& ay);
// x·Ax + y·Ay + z·N.
DxfPoint ocs_to_world(const DxfPoint& p, const DxfPoint& n);
DxfPoint transform_by_insert(const DxfPoint& p, const DxfInsertRec& ins);
void apply_insert_chain(DxfPoint& p, const DxfInsertChain& chain);
void apply_insert_chain(DxfArc& a, const DxfInsertChain& chain);

// Arc geometry of a CIRCLE or ARC (angles in degrees, centre in object
// coordinates) and of an ELLIPSE (centre in world coordinates, major axis
// vector, parameters in radians; an end below its start runs on through
// the full turn).
DxfArc circle_arc(const DxfPoint& centre, double radius, double start_deg, double end_deg,
                  const DxfPoint& extrusion);
DxfArc ellipse_arc(const DxfPoint& centre, const DxfPoint& major, double ratio, double start,
                   double end, const DxfPoint& extrusion);
// The 37 points of the arc.
std::vector<DxfPoint> arc_points(const DxfArc& a);
void write_arc_points(std::FILE* f, const DxfArc& a);
void write_dxf_point(std::FILE* f, const DxfPoint& p);

DxfArc bulge_to_arc(double bulge, const DxfPoint& p1, const DxfPoint& p2, const DxfPoint& ax,
                    const DxfPoint& ay, const DxfPoint& n);

// Point of the B-spline of degree p at u on the span whose first knot is
// knots[0] and first control point ctrl[0] (with the weights, or null).
DxfPoint de_boor_point(int p, const double* knots, const DxfPoint* ctrl, const double* w,
                       double u);
// 101 samples into s.fit; 0, or -1 when the spline's counts do not hold
// together (the knots are not n + p + 1, or p is not 1 to 25).
int sample_spline(DxfSpline& s);
// Spline frame of a spline-fit polyline: curve type 5 quadratic, 6 cubic
// (else degree 0), clamped uniform integer knots.
DxfSpline polyline_to_spline(const std::vector<DxfPoint>& frame,
                             const std::vector<DxfPoint>& others, int curve_type, int flags);
