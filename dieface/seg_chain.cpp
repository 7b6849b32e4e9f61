#include "dieface/seg_chain.h"

#include <cmath>
#include <new>

#include "geometry/bspline_curve.h"

double SEGCHAINLEN = 1.0;

namespace {

bool eval_float(const NurbsCurve* c, double t, float* out) {
  double p[3];
  if (eval_bspl_curve_pt(c, t, p) != 0) return false;
  for (int d = 0; d < 3; ++d) out[d] = float(p[d]);
  return true;
}

double dist(const float* p, const float* q) {
  return std::sqrt(double(q[0] - p[0]) * (q[0] - p[0]) + double(q[1] - p[1]) * (q[1] - p[1]) +
                   double(q[2] - p[2]) * (q[2] - p[2]));
}

}  // namespace

ChainSeg* curve_to_seg_chain(const NurbsCurve* curve, int n) {
  if (!curve || !curve->knots || curve->n_knots < 2 || curve->degree < 0) return nullptr;
  if (n < 1) n = 1;
  const double* K = curve->knots;
  const int first = curve->degree, last = curve->n_knots - curve->degree - 1;
  ChainSeg* head = nullptr;
  ChainSeg** tail = &head;
  float prev[3];
  if (first >= last || !eval_float(curve, K[first], prev)) return nullptr;
  for (int s = first; s < last; ++s) {
    const double a = K[s], b = K[s + 1];
    if (!(b > a)) continue;
    float end[3];
    if (!eval_float(curve, b, end)) {
      free_seg_chain(head);
      return nullptr;
    }
    int steps = n;
    if (SEGCHAINLEN > 1e-6) {
      // The chord of the span, taken at its middle too, rounds up the steps.
      float mid[3];
      if (!eval_float(curve, 0.5 * (a + b), mid)) mid[0] = prev[0], mid[1] = prev[1], mid[2] = prev[2];
      const double len = dist(prev, mid) + dist(mid, end);
      const double need = std::ceil(len / SEGCHAINLEN);
      if (need > steps) steps = need > 1e6 ? 1000000 : int(need);
    }
    for (int k = 1; k <= steps; ++k) {
      ChainSeg* seg = new (std::nothrow) ChainSeg;
      if (!seg) {
        free_seg_chain(head);
        return nullptr;
      }
      seg->next = nullptr;
      for (int d = 0; d < 3; ++d) seg->p0[d] = prev[d];
      if (k == steps) {
        for (int d = 0; d < 3; ++d) seg->p1[d] = end[d];
      } else if (!eval_float(curve, a + (b - a) * k / steps, seg->p1)) {
        delete seg;
        free_seg_chain(head);
        return nullptr;
      }
      for (int d = 0; d < 3; ++d) prev[d] = seg->p1[d];
      *tail = seg;
      tail = &seg->next;
    }
  }
  return head;
}

void free_seg_chain(ChainSeg* first) {
  ChainSeg* s = first;
  while (s) {
    ChainSeg* next = s->next;
    delete s;
    s = next == first ? nullptr : next;
  }
}
