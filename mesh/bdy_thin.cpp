#include "mesh/bdy_thin.h"

#include <cmath>

namespace {

constexpr int MOST_POINTS = 500;

float dist_to_chord(const float* p, const float* a, const float* b) {
  float ab[3], ap[3];
  for (int k = 0; k < 3; ++k) ab[k] = b[k] - a[k], ap[k] = p[k] - a[k];
  const float len2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
  float t = len2 > 0 ? (ap[0] * ab[0] + ap[1] * ab[1] + ap[2] * ab[2]) / len2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  float d2 = 0;
  for (int k = 0; k < 3; ++k) d2 += (ap[k] - t * ab[k]) * (ap[k] - t * ab[k]);
  return std::sqrt(d2);
}

}  // namespace

void THINREGPTS(float* u, float* v, float*, float (*pts)[3], int* ends, int& nseg, const float& tol) {
  float t = tol > 0 ? tol : 0.0001f;
  for (int pass = 0;; ++pass) {
    bool over = false;
    int out = 0, from = 0;
    for (int k = 0; k < nseg; ++k) {
      const int a = from, b = ends[k];
      from = b;
      const int first_out = out;
      for (int m = a; m < b; ++m) {
        const bool inner = m > a && m < b - 1;
        // An inner point goes when it lies within t of the chord from the
        // last kept point to the next one, while the segment is too long.
        if (inner && b - a > MOST_POINTS && dist_to_chord(pts[m], pts[out - 1], pts[m + 1]) <= t) continue;
        for (int c = 0; c < 3; ++c) pts[out][c] = pts[m][c];
        u[out] = u[m], v[out] = v[m];
        ++out;
      }
      ends[k] = out;
      over = over || out - first_out > MOST_POINTS;
    }
    if (!over) return;
    // The growth is slow by design; past many passes it speeds up so that
    // a long curved segment cannot keep the loop going for ever.
    t = pass < 1000 ? t + 0.00001f : t * 1.5f;
  }
}
