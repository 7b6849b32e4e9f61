// Support of the circular trim of a surface: the cylinder through the
// circle as a full-turn surface of revolution (FULLREVSURF), the parameter
// window and axial reach of the surface around the circle (CIRCLEWINDOW),
// and the parameters of the surface point nearest to a point (NEARESTUV).
// Every argument by reference.
#pragma once

// The full-turn rational surface of revolution of profile points i1..i2
// (from 1) about the axis (first point, second point): three 120-degree
// arcs around (u 0..3), the profile along v. surface: the new surface, 0
// when nothing was stored. draw 1 draws it.
void FULLREVSURF(const float* axis, const float (*profile)[3], const int& i1, const int& i2, int& surface,
                 const int& draw);

// For the current surface n: circle = centre M, circle point P; cuv and
// puv their parameters; axis the unit axis direction. Gives the radius, a
// window ulo..uhi x vlo..vhi that covers the circle, and the reach of the
// surface in that window along the axis from P (upper above 0, lower below
// 0, with margins). Coincident parameter points are refused (bell, message
// 102483, radius 0, the window the whole evaluation window).
void CIRCLEWINDOW(const int& n, const float* circle, const float* cuv, const float* puv, const float* axis,
                  float& upper, float& lower, float& ulo, float& uhi, float& vlo, float& vhi, float& radius);

// The parameters of the grid point of the current surface n nearest to
// target within the window, refined around the best point until it is
// within 0.06 or after six passes. coarse 1 uses smaller grids.
void NEARESTUV(const int& n, const float* target, const float& ulo, const float& uhi, const float& vlo,
               const float& vhi, float& u, float& v, const int& coarse);
