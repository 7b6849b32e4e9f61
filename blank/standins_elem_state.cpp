// Stand-ins of the per-element state transforms of the blank trimming
// module until it is built: every tensor becomes Q S Q^T with the rotation
// Q, whatever the element's shape.
#include <cmath>

#include "base/command_standins.h"
#include "blank/elem_state.h"
#include "geometry/ss_state.h"

namespace {

bool handled(int nn, int ns, int np) { return (nn == 3 || nn == 4) && ns <= 100 && np <= 100; }

void apply(const double* q, int ns, float* strain, int np, float* stress) {
  for (int i = 0; i < ns; ++i) rotate_tensor6(q, strain + 6 * i);
  for (int i = 0; i < np; ++i) rotate_tensor6(q, stress + 6 * i);
}

}  // namespace

void rotate_elem_state(const int& nn, const float*, const float* axa, const float* axb, const float& angle,
                       const int& ns, float* strain, const int& np, float* stress) {
  standin_notice("rotate_elem_state");
  if (!handled(nn, ns, np)) return;
  double k[3] = {double(axb[0]) - axa[0], double(axb[1]) - axa[1], double(axb[2]) - axa[2]};
  const double len = std::sqrt(k[0] * k[0] + k[1] * k[1] + k[2] * k[2]);
  if (len <= 0.0) return;
  for (double& c : k) c /= len;
  const double a = double(angle) * M_PI / 180.0, c = std::cos(a), s = std::sin(a), t = 1.0 - c;
  // Rodrigues' rotation about the unit axis k.
  const double q[9] = {t * k[0] * k[0] + c,        t * k[0] * k[1] - s * k[2], t * k[0] * k[2] + s * k[1],
                       t * k[0] * k[1] + s * k[2], t * k[1] * k[1] + c,        t * k[1] * k[2] - s * k[0],
                       t * k[0] * k[2] - s * k[1], t * k[1] * k[2] + s * k[0], t * k[2] * k[2] + c};
  apply(q, ns, strain, np, stress);
}

void transform_elem_state(const int& nn, const float*, const float* xmat, const int& ns, float* strain,
                          const int& np, float* stress) {
  standin_notice("transform_elem_state");
  if (!handled(nn, ns, np)) return;
  double q[9];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) q[3 * r + c] = xmat[4 * r + c];
  apply(q, ns, strain, np, stress);
}
