#include "edit/axis_matrices.h"

#include <cmath>

namespace {

// P = P x Q, both column by column.
void mul_into(double* P, const double* Q) {
  double r[16];
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += P[k * 4 + row] * Q[c * 4 + k];
      r[c * 4 + row] = s;
    }
  for (int i = 0; i < 16; ++i) P[i] = r[i];
}

// The row-vector matrices of the translation by (x, y, z) and of the two
// rotations that take a onto z (as column-vector rotations Rx, Ry; the
// row-vector form is their transpose, `inverse` gives the transposes back).
void translation(double x, double y, double z, double* T) {
  identity_matrix44(T);
  T[3] = x, T[7] = y, T[11] = z;  // row 4
}

void rotations(const float* a, bool inverse, double* X, double* Y) {
  const double ax = a[0], ay = a[1], az = a[2];
  const double d = std::sqrt(ay * ay + az * az);
  const double c = d > 1e-12 ? az / d : 1.0, s = d > 1e-12 ? ay / d : 0.0;
  // Column-vector Rx rows: (1 0 0), (0 c -s), (0 s c); Ry rows: (d 0 -ax),
  // (0 1 0), (ax 0 d). Row-vector form M(r, k) = R(k, r), stored at k*4+r
  // when transposed, i.e. the column-vector matrix stored row by row.
  const double rx[9] = {1, 0, 0, 0, c, -s, 0, s, c};
  const double ry[9] = {d, 0, -ax, 0, 1, 0, ax, 0, d};
  identity_matrix44(X);
  identity_matrix44(Y);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) {
      // forward: M(r, k) = R(k, r) -> stored X[k * 4 + r] = R(k, r)
      // inverse: M(r, k) = R(r, k) -> stored X[k * 4 + r] = R(r, k)
      X[k * 4 + r] = inverse ? rx[r * 3 + k] : rx[k * 3 + r];
      Y[k * 4 + r] = inverse ? ry[r * 3 + k] : ry[k * 3 + r];
    }
}

}  // namespace

void identity_matrix44(double* M) {
  for (int i = 0; i < 16; ++i) M[i] = i % 5 == 0 ? 1.0 : 0.0;
}

void MATTOZAXIS(const float* a, const float* b, double* M) {
  double T[16], X[16], Y[16];
  translation(-b[0], -b[1], -b[2], T);
  rotations(a, false, X, Y);
  mul_into(M, T);
  mul_into(M, X);
  mul_into(M, Y);
}

void MATFROMZAXIS(const float* a, const float* b, double* M) {
  double T[16], X[16], Y[16];
  translation(b[0], b[1], b[2], T);
  rotations(a, true, X, Y);
  mul_into(M, Y);
  mul_into(M, X);
  mul_into(M, T);
}

void apply_matrix44(const double* M, const float* p, float* q) {
  double r[3];
  for (int c = 0; c < 3; ++c)
    r[c] = p[0] * M[c * 4] + p[1] * M[c * 4 + 1] + p[2] * M[c * 4 + 2] + M[c * 4 + 3];
  for (int c = 0; c < 3; ++c) q[c] = float(r[c]);
}
