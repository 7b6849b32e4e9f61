// Surfaces of revolution: a profile of model lines turned about an axis
// line, stored as one or two rational NURBS surfaces of the current part
// (one to three circular arcs across u, the profile as a degree-1 curve
// along v), and the index routines of the NURBS surface layout.
#pragma once

// The command: axis, profile kind, profile lines, angles, build.
void REVOLVESURF(const int* linepk, const float (*linexyz)[3], const int* nodeid,
                 const float (*nodxyz)[3], const int (*elemrec)[10]);

// The surface of revolution of profile points i1..i2 (from 1) about the
// axis (two points) from angle a0 to a1 (radians, a0 < a1). surface: the
// new surface, 0 when nothing was stored. draw 1 draws it at once.
void MAKEREVSURF(const float* axis, const float (*profile)[3], const int& i1, const int& i2,
                 int& surface, const float& a0, const float& a1, const int& draw);

// Start, middle and end control points of the arc of radius r from angle s
// to e about centre, in the plane of the first two frame columns; status 1
// when the chord midpoint lies within 1e-5 of the centre (q not set).
void ARCSEGCP(const float* centre, const float& r, const float& s, const float& e,
              const float* frame, float* a, float* q, float* b, int& status);

// X, Y, Z = origin + x a1 + y a2 + z a3 (frame: three columns).
void FRAMETOGLOB(const float& x, const float& y, const float& z, const float* frame,
                 const float* origin, float& X, float& Y, float& Z);

// Reverses points i..j (from 1) in place.
void REVERSEPTS(float (*points)[3], const int& i, const int& j);

// Index in SCPXYZ of control point (i, j) of surface n, and in SRPOOL of
// its weight (0 for a non-rational surface).
int SURFCPIDX(const int& n, const int& i, const int& j);
int SURFWTIDX(const int& n, const int& i, const int& j);

// Appends the points of line l to a profile of count points by the chaining
// rule (the profile may be turned round first).
void chain_line_points(float (*profile)[3], int& count, const int* linepk,
                       const float (*linexyz)[3], int l);
