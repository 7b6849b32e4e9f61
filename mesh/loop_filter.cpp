#include "mesh/loop_filter.h"

#include <cstddef>

#include "mesh/loop_prep.h"
#include "model/store.h"

void FILTERLOOPS(const int& planar, int* nodes, int* ends, const int& nloop, float* u, float* v,
                 std::vector<float>& seglen, std::vector<int>& lends) {
  seglen.clear();
  lends.assign(std::size_t(nloop > 0 ? nloop : 0), 0);
  if (nloop < 1) return;
  // The filter works on 1-based lists.
  const std::size_t np = std::size_t(ends[nloop - 1]), nl = std::size_t(nloop);
  std::vector<int> fn(np + 1), fe(nl + 1), dc(nl + 1);
  std::vector<float> fu(np + 1), fv(np + 1), fd(np + 1);
  for (std::size_t i = 0; i < np; ++i) fn[i + 1] = nodes[i], fu[i + 1] = u[i], fv[i + 1] = v[i];
  for (std::size_t l = 0; l < nl; ++l) fe[l + 1] = ends[l];
  FILTERLOOPS(planar, fn.data(), fe.data(), nloop, fu.data(), fv.data(), NODXYZ, fd.data(), dc.data());
  const std::size_t kept = std::size_t(fe[nl]);
  for (std::size_t i = 0; i < kept; ++i) nodes[i] = fn[i + 1], u[i] = fu[i + 1], v[i] = fv[i + 1];
  for (std::size_t l = 0; l < nl; ++l) ends[l] = fe[l + 1], lends[l] = dc[l + 1];
  seglen.assign(fd.begin() + 1, fd.begin() + 1 + dc[nl]);
}
