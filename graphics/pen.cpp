// Polylines, arrows and the pen.
#include "graphics/pen.h"

#include <cmath>
#include <cstring>

#include "edit/active_window.h"
#include "graphics/primitives.h"
#include "graphics/view_state.h"

namespace {

constexpr int LINE_COLOUR = 1522;
constexpr int POINT_COLOUR = 1521;

bool inside_clip(const float* p) {
  int r = -1;
  PTINCLIP(p, 1, r);
  return r == 1;
}

void axpy(const float* p, float a, const float* u, float* out) {
  for (int k = 0; k < 3; ++k) out[k] = p[k] + a * u[k];
}

void put(float* buf, int i, const float* p) { std::memcpy(buf + 3 * i, p, 3 * sizeof(float)); }

// An arrow head's three points from entry i: base + w s, the apex, base - w s.
void put_head(float* buf, int i, const float* base, const float* apex, float w, const float* s) {
  float q[3];
  axpy(base, w, s, q);
  put(buf, i, q);
  put(buf, i + 1, apex);
  axpy(base, -w, s, q);
  put(buf, i + 2, q);
}

// Unit side vector u x n, (1, 0, 0) when that is the zero vector.
void side_vector(const float* u, const float* n, float* s) {
  float c[3];
  VCROSS(u, n, c);
  if (c[0] == 0.0f && c[1] == 0.0f && c[2] == 0.0f) {
    s[0] = 1.0f;
    s[1] = s[2] = 0.0f;
    return;
  }
  VNORM(c, s);
}

}  // namespace

// Point i of the run is points[i - 1]. The whole run is drawn, however long.
void DRAWPOLYLINE(const float (*points)[3], const int& first, const int& last) {
  if (!points) return;
  const int colour = GATTR[LINE_COLOUR];
  set_colour(colour);
  if (ISHADE[0] == 1) set_line_width(2.0f);
  const bool clip = CLIPON == 1;
  if (first < last) {
    if (!clip) {
      polyline(last - first + 1, points[first - 1]);
    } else {
      int start = -1;  // first point of the run of inside points
      for (int i = first; i <= last + 1; ++i) {
        const bool in = i <= last && inside_clip(points[i - 1]);
        if (in && start < 0) start = i;
        if (!in && start >= 0) {
          if (i - start >= 2) polyline(i - start, points[start - 1]);
          start = -1;
        }
      }
    }
  } else if (!clip || inside_clip(points[first - 1])) {
    const int marker = GATTR[POINT_COLOUR];
    DRAWCROSS(points[first - 1], marker, 4.0f);
  }
  set_line_width(1.0f);
}

void DRAWARROW(const float* p, const float* d, float& length, const int& kind) {
  const float h = kind == 2 ? (length > 50.0f ? 5.0f : length / 10.0f) : length / 5.0f;
  if (length < h) length = h;
  const float L = length;
  float u[3];
  VNORM(d, u);
  float s[3];
  side_vector(u, VIEWAXES[2], s);
  const float w = h / 3.0f;
  float buf[10 * 3];
  if (kind == 2) {
    float tip[3], h1[3], h2[3];
    axpy(p, L, u, tip);
    axpy(p, L - h, u, h2);
    axpy(p, h, u, h1);
    put(buf, 0, h1);
    put_head(buf, 1, h1, p, w, s);
    put(buf, 4, h1);
    put(buf, 5, h2);
    put_head(buf, 6, h2, tip, -w, s);
    put(buf, 9, h2);
    polyline(10, buf);
    return;
  }
  float tail[3], tip[3], base[3];
  if (kind == 0) {
    std::memcpy(tip, p, sizeof tip);
    axpy(p, -L, u, tail);
    axpy(p, -h, u, base);
  } else {
    std::memcpy(tail, p, sizeof tail);
    axpy(p, L, u, tip);
    axpy(p, L - h, u, base);
  }
  put(buf, 0, tail);
  put(buf, 1, base);
  put_head(buf, 2, base, tip, w, s);
  put(buf, 5, base);
  polyline(6, buf);
}

void EDGEHEAD(const float* a, const float* b, const float* n, const int& kind) {
  const float e[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const float len = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
  if (len == 0.0f) return;
  const float f = kind == 2 ? float(VIEWPIX[0]) / 50.0f : len / 5.0f;
  float u[3], base[3], s[3], q[3];
  VNORM(e, u);
  axpy(b, -f, u, base);
  side_vector(e, n, s);
  const float w = f / 3.0f;
  float buf[6 * 3];
  int k = 0;
  if (kind == 2) put(buf, k++, a);
  put(buf, k++, base);
  axpy(base, w, s, q);
  put(buf, k++, q);
  put(buf, k++, b);
  if (kind != 0) {
    axpy(base, -w, s, q);
    put(buf, k++, q);
    put(buf, k++, base);
  }
  polyline(k, buf);
}

void MOVEPEN(const float& x, const float& y, const float& z) {
  PENXYZ[0] = x;
  PENXYZ[1] = y;
  PENXYZ[2] = z;
}

void VCROSS(const float* a, const float* b, float* out) {
  const float x = a[1] * b[2] - a[2] * b[1];
  const float y = a[2] * b[0] - a[0] * b[2];
  const float z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

void VNORM(const float* v, float* out) {
  float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (len <= 1e-8f) len = 1.0f;
  for (int k = 0; k < 3; ++k) out[k] = v[k] / len;
}
