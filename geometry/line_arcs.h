// Circular arcs as model lines: by radius and angles in a local coordinate
// system, through three picked points, and the arc generator they share.
#pragma once

// Appends the arc of `arc` (radius, start and end angle in radians,
// increment in degrees; an increment not above 0 becomes 5 and is written
// back) about origin in the plane of the first two rows of axes as a new
// line of CURPART; drawflag 1 draws it at once into the open structure. A
// full table prints 102046 or 101985 and appends nothing.
void ARCPOINTS(const float* origin, const float* axes, float* arc, const int& drawflag);
// LINE/POINT:ARC by radius: a local system (GETLCS) and the "ARC PARAMETER"
// dialog; one arc.
void ARCBYRADIUS();
// LINE/POINT:ARC through three points picked with the point dialog, arc
// after arc until the dialog is cancelled.
void ARC3PT();

// The arc from P1 through P2 to P3 (three points, 9 floats) appended as a
// new line of CURPART and drawn in the part's colour. status 1 made, 0 the
// points lie on one line (message 102048), -1 a degenerate circle or frame
// (no message), -2 the tables are full.
void arc_through_points(const float* points, int& status);
