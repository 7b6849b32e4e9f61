// The removal of small holes before meshing and the consistent orientation
// of a new shell mesh.
#include "edit/new_mesh_repair.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/surf_holes.h"
#include "model/store.h"

void REMOVESMALLHOLES(const int* flags, const float& size, int& count) { count = remove_small_holes(flags, size); }

namespace {

bool shell_of_range(int e, int first, int last) {
  if (e < first || e > last || e < 1 || e > NELEM || ELEMREC[e][0] < 1 || ELTYPE(ELCODE[e]) != ELT_SHELL) return false;
  const int nn = ELNNODE(ELCODE[e]);
  return nn == 3 || nn == 4;
}

std::uint64_t edge_key(int a, int b) {
  if (a > b) std::swap(a, b);
  return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
}

// Reverses the node order of element e (its first node stays first).
void reverse_elem(int e) {
  const int nn = ELNNODE(ELCODE[e]);
  std::reverse(ELEMREC[e] + 3, ELEMREC[e] + 2 + nn);
}

// Whether e runs along edge a -> b in its node order.
bool runs_along(int e, int a, int b) {
  const int nn = ELNNODE(ELCODE[e]);
  for (int k = 0; k < nn; ++k)
    if (ELEMREC[e][2 + k] == a && ELEMREC[e][2 + (k + 1) % nn] == b) return true;
  return false;
}

}  // namespace

void ORIENTNEWELEMS(const int& seed, int& part, const int& first, const int& last) {
  part = 0;
  if (last - first + 1 < 2 || !shell_of_range(seed, first, last)) return;
  part = ELPART(ELCODE[seed]);
  std::unordered_map<std::uint64_t, std::vector<int>> edges;
  for (int e = first; e <= last; ++e) {
    if (!shell_of_range(e, first, last)) continue;
    const int nn = ELNNODE(ELCODE[e]);
    for (int k = 0; k < nn; ++k) edges[edge_key(ELEMREC[e][2 + k], ELEMREC[e][2 + (k + 1) % nn])].push_back(e);
  }
  std::vector<char> done(size_t(last - first + 1), 0);
  std::vector<int> queue{seed};
  done[size_t(seed - first)] = 1;
  for (size_t i = 0; i < queue.size(); ++i) {
    const int e = queue[i];
    const int nn = ELNNODE(ELCODE[e]);
    for (int k = 0; k < nn; ++k) {
      const int a = ELEMREC[e][2 + k], b = ELEMREC[e][2 + (k + 1) % nn];
      for (int f : edges[edge_key(a, b)]) {
        if (f == e || done[size_t(f - first)]) continue;
        // A neighbour of the same orientation runs the shared edge the
        // other way.
        if (runs_along(f, a, b)) reverse_elem(f);
        done[size_t(f - first)] = 1;
        queue.push_back(f);
      }
    }
  }
}
