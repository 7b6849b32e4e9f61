// What the deck writer and the setup dialogs read off a curve and do to
// it: values, inverses and integrals, shifts, joins, derivative, running
// integral and cuts. A curve is the polyline through its points in array
// order; nothing here sorts them, and searches take the first segment that
// fits. t is the tolerance within which two values count as equal.
#pragma once

#include "autosetup/curves/curve_data.h"

// 1 when the curve has two points or more and its x extent exceeds 1e-16.
int crv_x_extent_positive(const CsDtCrv& c);
// 1 found, 0 not (the out value is then the nearest end's).
int crv_y_at_x(const CsDtCrv& c, double x, double t, double& y);
int crv_x_at_y(const CsDtCrv& c, double y, double t, double& x);
double crv_integral_to_x(const CsDtCrv& c, double x, double t);
double crv_total_integral(const CsDtCrv& c);
int crv_x_at_integral(const CsDtCrv& c, double target, double t, double& x);
void crv_shift_x(CsDtCrv& c, double dx);
void crv_make_constant(CsDtCrv& c, double x0, double x1, double y);
// Appends the points moved in x to start where the curve ends; a first
// point at the curve's last y is not doubled.
void crv_append_points(CsDtCrv& c, const CePoint2d* points, int n);
void crv_append_curve(CsDtCrv& c, const CsDtCrv& other);
// The slope as a step function (2n - 2 points).
void crv_derivative(CsDtCrv& c, double t);
// The running integral from initial value v, densified and thinned.
void crv_integrate(CsDtCrv& c, double v, double t);
void crv_cut_before(CsDtCrv& c, double x, double t);
void crv_cut_after(CsDtCrv& c, double x, double t);

// FLD0 in percent of the Keeler forming-limit curve for hardening exponent
// n and sheet thickness in millimetres.
double keeler_fld0(double n, double thickness);
