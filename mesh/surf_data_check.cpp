#include "mesh/surf_data_check.h"

#include <cmath>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "mesh/tmp_mesh_services.h"
#include "model/store.h"

namespace {

bool knots_in_order(const float* k, int count) {
  for (int i = 1; i < count; ++i)
    if (k[i] < k[i - 1] - 1e-7f) return false;
  return true;
}

bool surf_data_sound(int s) {
  if (s < 1 || s > NSURF) return false;
  LOADCURSURF(s);
  const CurSurf& c = CURSURF;
  if (c.surf != s) return false;
  // The stored knots: the loaded copy has near-equal and falling
  // neighbours merged.
  const int nku = c.n + c.p + 2, nkv = c.m + c.q + 2;
  const float* k = &SRPOOL.v[SURFREC[s][4]];
  if (!knots_in_order(k, nku) || !knots_in_order(k + nku, nkv)) return false;
  const int first = SURFREC[s][5], count = (c.n + 1) * (c.m + 1);
  if (first < 1 || first + count - 1 > SCPXYZ.n) return false;
  for (int k = first; k < first + count; ++k)
    for (int x = 0; x < 3; ++x)
      if (!std::isfinite(SCPXYZ.v[k][x])) return false;
  return true;
}

}  // namespace

void check_surf_list(const int* list, const int& n, int* faults, int& overall) {
  overall = 0;
  const int current = CURSURF.surf;
  for (int i = 0; i < n; ++i) {
    faults[i] = surf_data_sound(list[i]) ? 0 : 1;
    if (faults[i]) overall = 1;
  }
  if (current >= 1 && current != CURSURF.surf) LOADCURSURF(current);
}

void check_surf_list(const int* list, const int& count, int& status) {
  std::vector<int> faults(count > 0 ? std::size_t(count) : 0);
  status = 0;
  if (count > 0) check_surf_list(list, count, faults.data(), status);
}
