// Least-squares plane of a point set for die-face design.
#pragma once

// Normal (unit, 3 doubles) of the best-fit plane of the n points
// (x[i], y[i], z[i]) about `centre`: the eigenvector of the smallest
// eigenvalue of their 3 x 3 scatter matrix, by Jacobi rotations (at most
// 100 sweeps, until the off-diagonal sum is below 0.01 of the diagonal's
// scale). (0, 0, 1) for n < 1.
void fit_plane_normal(const double* x, const double* y, const double* z, int n, const double* centre,
                      double* normal);
