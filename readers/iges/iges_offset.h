// Offset surfaces: the record of the 140 read last, the offset conversion
// and the evaluation services of the surface work record BSSURF.
#pragma once

#include <vector>

struct BsplineSurfaceRec;

struct OffsetRec {
  int busy = 0;  // 1 while an offset surface is in hand
  double nx = 0, ny = 0, nz = 0, d = 0;
  int surf = 0;  // DE of the base surface
};
extern OffsetRec OFFSREC;
// Collapsed edges: u = U0, u = U1, v = V0, v = V1, any.
extern int SINGEDGE[5];

// Basis functions N[0..K] of order M + 1 at X over knots T[0..K + M + 1];
// the span.
int BASISTAB(int k, int m, double x, const std::vector<double>& t, std::vector<double>& n);
// Point of B at (U, V) (clamped, a closed direction wrapping to its start);
// 0, or 2 when B cannot be evaluated.
int SURFPT(const BsplineSurfaceRec& b, double u, double v, double* p);
// Unit normal by central differences, U and V clamped in place; 0 or 1.
int SURFNORM(const BsplineSurfaceRec& b, double& u, double& v, double* n);
// The mean normal of neighbouring parameters; 0 or 1 (with its message).
int APPNORM(const BsplineSurfaceRec& b, double& u, double& v, double* n, int de);
void CROSS3(const double* a, const double* b, double* r);
// V normalised when its length is above the null length (in millimetres).
void UNITIZE(double* v, int& status, double& len);
// The distinct values of T; 1 beyond 500 of them.
int BRKPTS(const std::vector<double>& t, std::vector<double>& brk);
// SINGEDGE of B; 1 when B cannot be evaluated.
int CHECK_SINGULAR(const BsplineSurfaceRec& b, int de);

// Replaces BSSURF by its offset (OFFSREC) and, unless NOWRITE is 1, writes
// its SURF record; STYPE the kind of the result; IERR 0 or 1.
void OFFSET_SURF128(int idrec, int recno, int itran, int ntrim, int nowrite, int& stype, int bde, int& ierr);
