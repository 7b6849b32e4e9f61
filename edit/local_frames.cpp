#include "edit/local_frames.h"

#include <cmath>

float LCSTOLOC[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
float LCSTOGLB[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

namespace {

// Element (i, j), 1-based, of a column-major 4 x 4 matrix.
inline float& at(float* m, int i, int j) { return m[(j - 1) * 4 + (i - 1)]; }
inline float at(const float* m, int i, int j) { return m[(j - 1) * 4 + (i - 1)]; }

void identity(float* m) {
  for (int k = 0; k < 16; ++k) m[k] = (k % 5 == 0) ? 1.0f : 0.0f;
}

// c = a * b.
void multiply(const float* a, const float* b, float* c) {
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      float s = 0.0f;
      for (int k = 1; k <= 4; ++k) s += at(a, i, k) * at(b, k, j);
      at(c, i, j) = s;
    }
}

// Row vector (p, 1) times the matrix, in place.
void apply(const float* m, float* p) {
  const float row[4] = {p[0], p[1], p[2], 1.0f};
  for (int j = 1; j <= 3; ++j) {
    float s = 0.0f;
    for (int i = 1; i <= 4; ++i) s += at(m, i, j) * row[i - 1];
    p[j - 1] = s;
  }
}

}  // namespace

void LCSMATRIX(float* matrix, const float* xdir, const float*, const float* zdir,
               const float* origin) {
  const float zx = zdir[0], zy = zdir[1], zz = zdir[2];
  float A[16];
  identity(A);
  const float c = std::sqrt(zy * zy + zz * zz);
  if (c > 0.0001f) {
    at(A, 1, 1) = c;
    at(A, 2, 1) = -zx * zy / c;
    at(A, 3, 1) = -zx * zz / c;
    at(A, 2, 2) = zz / c;
    at(A, 3, 2) = -zy / c;
    at(A, 2, 3) = zy;
    at(A, 3, 3) = zz;
  } else {
    // z along the global x axis.
    at(A, 1, 1) = 0.0f;
    at(A, 3, 3) = 0.0f;
    at(A, 3, 1) = -zx;
  }
  at(A, 1, 3) = zx;

  float q[2];
  for (int j = 1; j <= 2; ++j) {
    float s = 0.0f;
    for (int i = 1; i <= 3; ++i) s += at(A, i, j) * xdir[i - 1];
    q[j - 1] = s;
  }
  float B[16];
  identity(B);
  const float s = std::sqrt(q[0] * q[0] + q[1] * q[1]);
  if (s >= 0.0001f) {
    at(B, 1, 1) = q[0] / s;
    at(B, 2, 1) = q[1] / s;
    at(B, 1, 2) = -q[1] / s;
    at(B, 2, 2) = q[0] / s;
  }
  float R[16];
  multiply(A, B, R);
  float T[16];
  identity(T);
  at(T, 4, 1) = -origin[0];
  at(T, 4, 2) = -origin[1];
  at(T, 4, 3) = -origin[2];
  multiply(T, R, matrix);
}

void TRANSLCS(const int& mode, float* point, const float* xdir, const float* ydir,
              const float* zdir, const float* origin) {
  if (mode != 1 && mode != 2) return;
  float m[16];
  LCSMATRIX(m, xdir, ydir, zdir, origin);
  if (mode == 1) {
    apply(m, point);
    return;
  }
  float inv[16];
  if (invert_matrix4(m, inv)) apply(inv, point);
}

void TRANSCURLCS(const int& mode, float* point) {
  if (ACTLCS <= 0) return;
  if (mode == 1)
    apply(LCSTOLOC, point);
  else if (mode == 2)
    apply(LCSTOGLB, point);
}

float P2PDIST(const float* a, const float* b) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool invert_matrix4(const float* m, float* out) {
  // Cofactor expansion (the classic closed form of the adjugate).
  float inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
           m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
           m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
           m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
            m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
           m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
           m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
           m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
            m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] +
           m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
           m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
            m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
            m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
           m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] +
           m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] -
            m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] +
            m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  if (det == 0.0f || !std::isfinite(det)) return false;
  for (int k = 0; k < 16; ++k) out[k] = inv[k] / det;
  return true;
}
