// Fillet arcs of a typed radius between two model lines (LINE/POINT:ARC,
// fillet): planar offset polylines first, the end segments in space when
// they find no fillet; the lines are cut or extended to the tangent points.
#pragma once

// Lines of more points are refused (message 102136).
constexpr int FILLET_MAX_POINTS = 2000;

// The command: pairs of lines until the selection is cancelled.
void FILLETARC();

// The fillet of radius R between the end segment A1 -> A0 of one line and
// B1 -> B0 of the other: corner X, centre M, arc frame U, W, angles, tangent
// points T1 (line A) and T2 (line B), inside flags (1 when the tangent
// point lies on its segment), status 0 success, 1 none.
void FILLETSEG(const float* A1, const float* A0, const float* B1, const float* B0, const float& R,
               float* X, float* M, float* U, float* W, float& start, float& end, float* T1, float* T2,
               int& insideA, int& insideB, int& status);

// 3-D helpers of the fillet (points and vectors are 3 floats).
// Foot F of P on the line through B along d (d normalised in place).
void FOOTONLINE(const float* P, const float* B, float* d, float* F, float& t);
// Foot F of P on segment A-B, its parameter t along it and inside 1 when
// 0 <= t <= |B - A|.
void FOOTONSEG(const float* P, const float* A, const float* B, float* F, float& t, int& inside);
// The unit bisector of a and b (zero when they point opposite ways).
void BISECTDIR(const float* a, const float* b, float* s);
// Along the unit bisector s: the distance h to the centre of the circle
// tangent to v's line at v's end and its radius r.
void BISECTPT(const float* s, const float* v, float& h, float& r, int& status);
// Whether the lines P1 + d1 and P2 + d2 share a plane (status 1, normal N),
// cross in space (0) or are degenerate (-1); w, d1 and d2 are normalised in
// place as the rule of the fillet asks.
void COPLANARLN(const float* P1, float* d1, const float* P2, float* d2, float* N, int& status);
// The crossing X of the line Q + d with the plane through P of normal n;
// status 0, or 1 when parallel or degenerate.
void LINEXPLANE(const float* P, float* n, const float* Q, float* d, float* X, int& status);
// The crossing of two lines of one plane; status 0, else 1.
void LINEXLINE(const float* P1, const float* d1, const float* P2, const float* d2, float* X, int& status);
