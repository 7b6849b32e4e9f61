// Planar polylines of the blank geometry: chains of straight pieces and
// circular arcs in the x-y plane, and their offsets.
#pragma once

// One item of a polyline: the end point of the piece that reaches it from
// the previous item. Kind 0 or 1: a point reached by a straight piece (the
// first item is the start point); 2: an arc in the clockwise sense; 4: an
// arc in the counter-clockwise sense (centre and radius given); a negative
// kind is skipped.
struct PolyCurveItem {
  signed char kind;
  double x, y, z;
  double cx, cy, radius;
  PolyCurveItem* prev;
  PolyCurveItem* next;
};

// A polyline; `offset` carries the result of offset_polycurve until the
// caller takes it off, `more` the further loops of an offset until
// split_polycurve_loops hands them out.
struct PolyCurve {
  PolyCurveItem* first;
  PolyCurve* offset;
  PolyCurve* more;
};

// An empty polyline, a copy of one (items only), and its release (with its
// attached offset and further loops; null accepted). Null when memory is
// short.
PolyCurve* new_polycurve();
PolyCurve* copy_polycurve(const PolyCurve* pc);
void free_polycurve(PolyCurve* pc);
// Appends an item; 0, or -1 when memory is short.
int add_polycurve_item(PolyCurve* pc, int kind, double x, double y, double z, double cx, double cy, double radius);
// Appends the points of model line `line`: mode 0 all in order, 1 all after
// the first, -1 from the second-to-last back to the first. -1 for an
// unknown line or no memory, else 0.
int add_line_to_polycurve(PolyCurve* pc, int line, int mode);
// The number of items.
int count_polycurve_items(const PolyCurve* pc);
// A closed polyline whose last point lies within 1e-4 of its start ends
// exactly on it.
void merge_polycurve_ends(PolyCurve* pc, int flag);
// Twice the signed area of the closed polyline (arcs by their chords),
// positive counter-clockwise.
double polycurve_signed_area(const PolyCurve* pc);
// Reverses the closed polyline when its sense differs from `sense` (1
// counter-clockwise, -1 clockwise).
void set_polycurve_orientation(PolyCurve* pc, int sense);
// The closed polyline offset by `distance`, toward the right of the
// direction of travel when positive (outward for a counter-clockwise
// loop), joined by arcs at convex corners, attached as pc->offset; further
// loops of the result hang on pc->offset->more. Nothing is attached when
// the offset vanishes or fails. `flag` is not read.
void offset_polycurve(PolyCurve* pc, double distance, int flag);
// Removes crossings of an offset with itself. The offsets made here have
// none, so nothing is left to do.
void remove_polycurve_self_cuts(PolyCurve* pc);
// Hands the loops after the first out in *second (null when there are
// none); the caller frees them.
void split_polycurve_loops(PolyCurve* pc, PolyCurve** second);
// atan2(y, x), or +-pi/2 by the sign of y when |x| < 1e-4.
double calc_angle_2d(double y, double x);
