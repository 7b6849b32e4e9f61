// Services of the surface service kernel that the line and surface kernel
// calls: the projection of a point or of a view-plane position onto a model
// surface, and the number label of a line. Every argument by reference.
#pragma once

// Makes surface n current and finds its point nearest to the 3-float point
// p, or with mode 2 the point whose view-plane position (dot products with
// the screen axes of VIEWAXES) lies nearest to (x, y): a grid search over
// the evaluation window (3 points per control point in each direction,
// 10..50) refined from the best grid point. point receives the surface
// point, params its (u, v); status 0, or 1 when the surface cannot be
// evaluated.
void PROJPTONSURF(const float& x, const float& y, const int& n, float* point, float* params, int& status,
                  const float* p, const int& mode);
// Draws the number at the arc-length midpoint of line n of the tables.
void LABELLINE(const int* linepk, const float (*linexyz)[3], const int& n, const int& number);

// The SURFACE page's commands of the surface service kernel: trim a surface
// and remove a hole (each locks the menus itself).
void SFTRIM();
void SFREMHOLE();
