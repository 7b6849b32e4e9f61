// Knot-level operations on the polynomial NurbsCurve records of die-face
// design (geometry/bspline_curve.h): re-parameterisation, reversal, single
// knot insertion and the two ways of giving curves common knot vectors.
// Knot values within 1e-6 count as the same knot.
#pragma once

struct DynArray;
struct NurbsCurve;

// Maps the valid range knots[degree] .. knots[n] linearly onto [a, b];
// nothing when either range is shorter than 1e-6 or the curve has no knots.
void reparam_curve(NurbsCurve* c, double a, double b);
// Reverses the direction of travel in place: control points (and weights)
// in reverse order, interior knots mirrored in the valid range.
void reverse_curve(NurbsCurve* c);
// Inserts t once (Boehm). Nothing changes when t already has more than
// degree copies, lies outside the valid range by more than 1e-6, or memory
// runs out. The value stored is t itself.
void insert_curve_knot(NurbsCurve* c, double t);
// Gives two curves of one degree and range the same knots: every distinct
// knot value goes into the curve that holds it fewer times, as often as the
// difference. The shapes stay.
void make_curves_compatible(NurbsCurve* a, NurbsCurve* b);
// Gives every curve of the list (NurbsCurve pointers) the common range
// [smallest start, largest end], snaps knots onto the merged interior
// values and inserts into each curve every merged value it lacks among its
// interior knots. Prints " nurbc common knot: " and the values. Curves of
// one degree then share one knot vector. Fewer than two curves: nothing.
void unify_curve_knots(const DynArray* curves);
