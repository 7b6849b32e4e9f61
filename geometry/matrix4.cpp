#include "geometry/matrix4.h"

#include <cstring>

void set_identity_matrix4(float* m) {
  for (int k = 0; k < 16; ++k) m[k] = (k % 5 == 0) ? 1.0f : 0.0f;
}

void mult_matrix4(const float* a, const float* b, float* r) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a[4 * i + k] * b[4 * k + j];
      r[4 * i + j] = s;
    }
}

void transpose_matrix4(float* m) {
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) {
      const float t = m[4 * i + j];
      m[4 * i + j] = m[4 * j + i];
      m[4 * j + i] = t;
    }
}

namespace {

// The six 2 x 2 minors of rows r1 and r2: columns (0,1) (0,2) (0,3) (1,2)
// (1,3) (2,3).
void minors2(const float* m, int r1, int r2, float* s) {
  const float* a = m + 4 * r1;
  const float* b = m + 4 * r2;
  s[0] = a[0] * b[1] - a[1] * b[0];
  s[1] = a[0] * b[2] - a[2] * b[0];
  s[2] = a[0] * b[3] - a[3] * b[0];
  s[3] = a[1] * b[2] - a[2] * b[1];
  s[4] = a[1] * b[3] - a[3] * b[1];
  s[5] = a[2] * b[3] - a[3] * b[2];
}

// Index into the minors of the column pair (c1 < c2).
int pair(int c1, int c2) {
  static const int idx[4][4] = {{-1, 0, 1, 2}, {0, -1, 3, 4}, {1, 3, -1, 5}, {2, 4, 5, -1}};
  return idx[c1][c2];
}

// Cofactor (r, c): the signed 3 x 3 minor without row r and column c.
float cofactor(const float* m, int r, int c) {
  int rows[3], cols[3];
  for (int k = 0, n = 0; k < 4; ++k)
    if (k != r) rows[n++] = k;
  for (int k = 0, n = 0; k < 4; ++k)
    if (k != c) cols[n++] = k;
  // Expansion along the first remaining row with the 2 x 2 minors of the
  // other two.
  float s[6];
  minors2(m, rows[1], rows[2], s);
  const float* a = m + 4 * rows[0];
  const float d = a[cols[0]] * s[pair(cols[1], cols[2])] - a[cols[1]] * s[pair(cols[0], cols[2])] +
                  a[cols[2]] * s[pair(cols[0], cols[1])];
  return ((r + c) % 2 == 0) ? d : -d;
}

}  // namespace

float det_matrix4(const float* m) {
  float s[6];
  minors2(m, 2, 3, s);
  // Minors of rows 1, 2, 3 without column c, each from the six 2 x 2 minors.
  const float* b = m + 4;
  const float m0 = b[1] * s[5] - b[2] * s[4] + b[3] * s[3];
  const float m1 = b[0] * s[5] - b[2] * s[2] + b[3] * s[1];
  const float m2 = b[0] * s[4] - b[1] * s[2] + b[3] * s[0];
  const float m3 = b[0] * s[3] - b[1] * s[1] + b[2] * s[0];
  return m[0] * m0 - m[1] * m1 + m[2] * m2 - m[3] * m3;
}

void adjoint_matrix4(const float* m, float* j) {
  float c[16];
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) c[4 * r + k] = cofactor(m, r, k);
  std::memcpy(j, c, sizeof c);
  transpose_matrix4(j);
}

void invert_matrix4(const float* m, float* inv, int& ok) {
  const float det = det_matrix4(m);
  if (det == 0.0f) {
    ok = 0;
    return;
  }
  float j[16];
  adjoint_matrix4(m, j);
  for (int k = 0; k < 16; ++k) inv[k] = j[k] / det;
  ok = 1;
}

void invert_matrix4d(const double* m, double* inv) {
  for (int k = 0; k < 16; ++k) inv[k] = 0;
  float f[16], r[16];
  for (int k = 0; k < 16; ++k) f[k] = float(m[k]);
  int ok = 0;
  invert_matrix4(f, r, ok);
  if (!ok) return;
  for (int k = 0; k < 16; ++k) inv[k] = r[k];
}
