#include "geometry/sweep.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void cross3(const float* a, const float* b, float* out) {
  const float x = a[1] * b[2] - a[2] * b[1], y = a[2] * b[0] - a[0] * b[2],
              z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

// Normalises v when it is at least min_len long.
bool unit(float* v, float min_len, float* len = nullptr) {
  const float l = std::sqrt(dot3(v, v));
  if (len) *len = l;
  if (!(l >= min_len)) return false;
  v[0] /= l;
  v[1] /= l;
  v[2] /= l;
  return true;
}

void diff(const float* a, const float* b, float* out) {
  out[0] = a[0] - b[0];
  out[1] = a[1] - b[1];
  out[2] = a[2] - b[2];
}

}  // namespace

void rotate_pts_about_axis(float (*pts)[3], int count, double angle, const float* origin,
                           const float* e1, const float* e2, const float* e3, int axis) {
  const float c = float(std::cos(angle)), s = float(std::sin(angle));
  for (int i = 0; i < count; ++i) {
    float d[3];
    diff(pts[i], origin, d);
    float a = dot3(d, e1), b = dot3(d, e2), g = dot3(d, e3);
    if (axis == 3) {
      const float na = a * c - b * s, nb = b * c + a * s;
      a = na, b = nb;
    } else if (axis == 2) {
      const float na = a * c + g * s, ng = g * c - a * s;
      a = na, g = ng;
    } else {
      const float nb = b * c - g * s, ng = g * c + b * s;
      b = nb, g = ng;
    }
    for (int k = 0; k < 3; ++k) pts[i][k] = origin[k] + a * e1[k] + b * e2[k] + g * e3[k];
  }
}

void sweep_section_net(const float (*S)[3], const int& ns, const float (*T)[3], const int& nt,
                       int& used, float (*pool)[3], int closedU, const int& closedPath,
                       const int& mode, int& err, const int& capacity, const int& pathIsNet) {
  err = 0;
  if (ns < 2 || nt < 2 || ns > SWEEP_MAX_SECTION || used < 0 ||
      static_cast<long long>(used) + static_cast<long long>(ns) * nt > capacity) {
    err = 1;
    return;
  }
  auto section = [&](int slot) { return pool + used + slot * ns; };
  auto put = [&](int slot, const float (*src)[3]) {
    std::memcpy(section(slot), src, sizeof(float) * 3 * std::size_t(ns));
  };
  auto translation = [&]() {
    for (int k = 0; k < nt; ++k) {
      float (*dst)[3] = section(k);
      for (int i = 0; i < ns; ++i)
        for (int c = 0; c < 3; ++c) dst[i][c] = S[i][c] + (T[k][c] - T[0][c]);
    }
    used += ns * nt;
  };

  // The starting frame (the first binormal).
  float prev_b[3] = {0, 0, 0};
  bool have_frame = false;
  if (mode == 2 && nt >= 3) {
    for (int i = 1; i + 1 < nt && !have_frame; ++i) {
      float d1[3], d2[3], b[3], e2[3];
      diff(T[i], T[0], d1);
      if (!unit(d1, 0.001f)) continue;
      diff(T[i + 1], T[i], d2);
      if (!unit(d2, 0.001f)) continue;
      cross3(d1, d2, b);
      if (!unit(b, 0.05f)) continue;
      cross3(d2, b, e2);
      if (!unit(e2, 0.001f)) continue;
      std::copy(b, b + 3, prev_b);
      have_frame = true;
    }
  }
  if (!have_frame) {
    translation();
    return;
  }

  float W[SWEEP_MAX_SECTION][3];
  std::memcpy(W, S, sizeof(float) * 3 * std::size_t(ns));
  const bool net_closed = closedPath && pathIsNet == 1 && nt > 5;
  put(net_closed ? 1 : 0, S);
  for (int j = 1; j < nt; ++j) {
    const bool last = j == nt - 1;
    float din[3], dout[3], b[3], e2[3], L = 0;
    diff(T[j], T[j - 1], din);
    const float move[3] = {din[0], din[1], din[2]};
    if (last)
      diff(T[j], T[j - 2], dout);
    else
      diff(T[j + 1], T[j], dout);
    bool frame = unit(din, 0.001f, &L) && unit(dout, 0.001f);
    double angle = 0;
    if (frame) {
      if (last)
        cross3(dout, din, b);
      else
        cross3(din, dout, b);
      frame = unit(b, 0.05f);
    }
    if (frame) {
      cross3(dout, b, e2);
      frame = unit(e2, 0.001f);
    }
    if (frame) {
      // acos of a rounded cosine: keep it inside [-1, 1].
      angle = std::acos(std::clamp(double(dot3(dout, din)), -1.0, 1.0));
      if (dot3(b, prev_b) < 0) {
        for (int k = 0; k < 3; ++k) b[k] = -b[k], e2[k] = -e2[k];
        angle = -angle;
      }
      std::copy(b, b + 3, prev_b);
    }
    for (int i = 0; i < ns; ++i)
      for (int k = 0; k < 3; ++k) W[i][k] += move[k];
    if (frame) rotate_pts_about_axis(W, ns, angle, T[j], b, e2, dout, 1);

    if (net_closed) {
      if (j <= nt - 4)
        put(j + 1, W);
      else if (j == nt - 3)
        put(nt - 2, S);
      else if (j == nt - 2)
        std::memcpy(section(nt - 1), section(2), sizeof(float) * 3 * std::size_t(ns));
      else
        std::memcpy(section(0), section(nt - 3), sizeof(float) * 3 * std::size_t(ns));
    } else if (last && closedPath) {
      put(j, S);
    } else {
      put(j, W);
    }
  }
  used += ns * nt;
}
