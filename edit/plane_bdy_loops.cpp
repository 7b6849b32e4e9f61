#include "edit/plane_bdy_loops.h"

#include <algorithm>
#include <cstddef>

#include "mesh/tmp_mesh_services.h"

namespace {

bool same_point(const BdyWorkArrays& a, std::size_t i, std::size_t j) {
  if (a.nodes[i] > 0 && a.nodes[i] == a.nodes[j]) return true;
  return a.uv[2 * i] == a.uv[2 * j] && a.uv[2 * i + 1] == a.uv[2 * j + 1];
}

}  // namespace

void PLANEBDYLOOPS(BdyWorkArrays& a, const int& count, int& status) {
  status = 1;
  const int nloops = std::min<int>(count, int(a.ends.size()));
  if (nloops < 1) return;
  const std::size_t total = std::size_t(a.ends[std::size_t(nloops - 1)]);
  if (total > a.nodes.size() || 2 * total > a.uv.size() || 3 * total > a.xyz.size()) return;
  BdyWorkArrays packed;
  packed.cap = a.cap;
  std::size_t start = 0;
  for (int l = 0; l < nloops; ++l) {
    const std::size_t end = std::size_t(a.ends[std::size_t(l)]);
    if (end < start || end > total) return;
    std::vector<std::size_t> kept;
    for (std::size_t k = start; k < end; ++k)
      if (kept.empty() || !same_point(a, kept.back(), k)) kept.push_back(k);
    while (kept.size() > 1 && same_point(a, kept.back(), kept.front())) kept.pop_back();
    if (kept.size() < 3) return;
    for (std::size_t k : kept) {
      packed.nodes.push_back(a.nodes[k]);
      packed.uv.insert(packed.uv.end(), {a.uv[2 * k], a.uv[2 * k + 1]});
      packed.xyz.insert(packed.xyz.end(), {a.xyz[3 * k], a.xyz[3 * k + 1], a.xyz[3 * k + 2]});
    }
    packed.ends.push_back(int(packed.nodes.size()));
    start = end;
  }
  a = std::move(packed);
  status = 0;
}
