// The one-side row mesher of the seam tool: one polygon of the paving
// front, given as a row of nodes whose closing edge (last back to first)
// is new, filled with a fan of triangles or a fan that holds one quad.
#pragma once

// Fills the polygon row(1..n) with elements of part: quad switch 0 a fan
// of triangles from row(1), otherwise a fan with one quad; orientation 1
// writes a triangle over row(i), row(i+1) as (apex, row(i), row(i+1)), 2
// the other way round. With merge switch 1 and the two ends closer than
// 0.2 size the ends are merged first (merge kind 1: the last node into the
// first, 2: the first into the last, 0: none), and with the quad switch
// off the element on the first row edge is remeshed with the polygon.
// status above 0 when meshing that element failed or the element table
// refused an element.
void meshonesn(const int& ns, const int* row, const int& n, const float& size, const int& part, const int& nquad,
               const int& orient, int& mkind, const int& mswitch, int& status);

// The element E (with Q nodes) that stands on the edge first-second:
// rec(0..3) its nodes in its cycle from first, second (the fourth 0 for a
// triangle) and flag 1 when its own order runs from second to first.
// E = 0 when none, or when the shared element has neither 3 nor 4 nodes.
void FINDEDGEEL(const int& first, const int& second, int& E, int& Q, int* rec, int& flag);
