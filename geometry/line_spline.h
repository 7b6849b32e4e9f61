// Lines and interpolating cubic splines through points entered one by one
// with the point dialog (LINE/POINT:CREATE and LINE/POINT:SPLINE), and the
// spline work area with its tridiagonal solver.
#pragma once

// At most this many spline points; a further point is refused (102137).
constexpr int SPLINE_MAX_POINTS = 100;

// The spline work area, shared with the die-face profile routines.
struct SplineWork {
  float p[SPLINE_MAX_POINTS + 1][3];      // points 1..n
  float h[SPLINE_MAX_POINTS + 1];         // chord lengths h(1..n-1)
  float row[SPLINE_MAX_POINTS + 1][5];    // off-diagonal, diagonal, 3 right-hand sides
  float dd[SPLINE_MAX_POINTS + 1];        // solver scratch: diagonal
  float rr[SPLINE_MAX_POINTS + 1];        // solver scratch: right-hand side
  float coef[SPLINE_MAX_POINTS + 1][3][4];  // per span and coordinate a0..a3
};
extern SplineWork SPLWORK;

// flag 1 makes one line and returns; any other value loops line after line.
void CREATELINE(const int& flag);
void SPLINELINE(const int& flag);
// The natural cubic spline through points 1..n of SPLWORK (dimension dim,
// 3), m samples per span, appended behind NLPT (1 + (n - 1) m points).
void SPLINEPTS(const int& n, const int& dim, const int& m, float (*points)[3]);
// Solves, for each column c = 3..ncol of rows 1..n of SPLWORK, the symmetric
// tridiagonal system (off-diagonal column 1, diagonal column 2) in place.
void SPLTRIDIAG(const int& ncol, const int& n);
