// Small vector steps shared by the 3-D front mesher's routines: the unit
// vector at a length tolerance, the difference of two points and their
// distance, in single precision.
#pragma once

#include "geometry/nurbs_eval.h"
#include "model/kernel_utils.h"

namespace front_vec {

// v made unit when longer than tol; false (v unchanged) otherwise.
inline bool unit(float* v, double tol) {
  float t = float(tol), len = 0;
  int flag = 0;
  UNITVECTOL(v, flag, len, t);
  return flag == 1;
}

inline void sub(const float* a, const float* b, float* out) {
  for (int k = 0; k < 3; ++k) out[k] = a[k] - b[k];
}

// unit(b - a) into out, with the length; false when too short.
inline bool unit_from(const float* a, const float* b, float* out, double tol, float* length = nullptr) {
  sub(b, a, out);
  float t = float(tol), len = 0;
  int flag = 0;
  UNITVECTOL(out, flag, len, t);
  if (length) *length = len;
  return flag == 1;
}

inline float dist(const float* a, const float* b) {
  float d = 0;
  DIST3D(a, b, d);
  return d;
}

}  // namespace front_vec
