// Weighted least-squares spline fit on banded normal equations.
#pragma once

// Arrays are 1-based (entry 0 unused). T(1..N + K) knots, order K; NTAU
// data parameters TAU in increasing order with values GTAU and weights
// WEIGHT. BCOEF(1..N) receives the coefficients; coefficients no data
// point supports come out 0.
void SPLFIT(const double* t, int n, int k, int ntau, const double* tau, const double* gtau, const double* weight,
            double* bcoef);
// BIATX(1..K): the K B-splines of order K nonzero on [T(LEFT), T(LEFT + 1))
// at X.
void BSPLNZ(const double* t, int k, double x, int left, double* biatx);
// The symmetric band matrix Q (K rows per column, column-major, Q(i, j) at
// (j - 1) * K + i - 1) factorised in place / solved with.
void BANDFAC(double* q, int k, int n);
void BANDSLV(const double* q, int k, int n, double* b);
