// Least-squares replacement of a NURBS surface by a non-rational B-spline
// surface on the same knots and degrees (de Boor's weighted least-squares
// spline approximation, along u and then along v).
#pragma once

// Arguments as the sampling grids (translate/nurbs_grids.h); X, Y and Z
// receive the fitted control points. err 1 after a message.
void NURBSLSQFIT(const int& n, const int& m, const int& p, const int& q, const double* U,
                 const double* V, const double& u0, const double& u1, const double& v0,
                 const double& v1, const int& nonrational, double* X, double* Y, double* Z,
                 const double* W, int& err);
// The least-squares spline of order k on the knots t (ncoef + k values)
// through ntau data (tau, gtau) with the data weights: bcoef[0..ncoef-1].
void L2SPLAPPR(const double* t, const int& ncoef, const int& k, const int& ntau, const double* tau,
               const double* gtau, const double* weight, double* bcoef);
// The k non-zero basis values of order k at x in the interval t[left - 1]
// <= x < t[left] (1-based left, k <= left): values[0..k-1].
void BSPLVALUES(const double* t, const int& k, const double& x, const int& left, double* values);
// Band Cholesky factorisation of the symmetric banded matrix w (nbands
// rows by nrow columns, column-major: w[j + i * nbands] = A(i, i + j)) and
// the solution of A x = b in place. A pivot that adds nothing to its
// original diagonal zeroes its row.
void BANDCHOLFAC(double* w, const int& nbands, const int& nrow, double* diag);
void BANDCHOLSOLVE(const double* w, const int& nbands, const int& nrow, double* b);
