#include "dieface/unfold/unfold_mesh_file.h"

#include <cstdint>

#include "model/nodes_elements.h"
#include "model/store.h"

int write_surf_mesh(std::FILE* f, int first_node, int last_node, int first_elem, int last_elem) {
  const std::int32_t n = last_node - first_node + 1, m = last_elem - first_elem + 1;
  if (!f || n < 0 || m < 0) return 0;
  bool ok = std::fwrite(&n, 4, 1, f) == 1 && std::fwrite(&m, 4, 1, f) == 1;
  for (int k = first_node; ok && k <= last_node; ++k) ok = std::fwrite(NODXYZ[k], 4, 3, f) == 3;
  for (int e = first_elem; ok && e <= last_elem; ++e) {
    int count = 0, nodes[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    get_elem_nodes(e, count, nodes);
    std::int32_t out[4];
    for (int k = 0; k < 4; ++k) out[k] = k < count && nodes[k] > 0 ? nodes[k] - first_node : -1 - first_node;
    ok = std::fwrite(out, 4, 4, f) == 4;
  }
  return ok ? 1 : 0;
}

int read_surf_mesh(std::FILE* f, const SurfMeshIndex& index, int s, std::vector<float>& nodes,
                   std::vector<int>& elems) {
  nodes.clear();
  elems.clear();
  std::size_t at = 0;
  while (at < index.surfs.size() && index.surfs[at] != s) ++at;
  if (!f || at == index.surfs.size() || at >= index.offsets.size()) {
    std::printf(" !!!!!!!! a fail mesh surface !!!!!\n");
    return 0;
  }
  if (std::fseek(f, index.offsets[at], SEEK_SET) != 0) {
    std::printf(" !!!!!!!! file seek error when read mesh !!!!!\n");
    return 0;
  }
  std::int32_t n = 0, m = 0;
  if (std::fread(&n, 4, 1, f) != 1 || std::fread(&m, 4, 1, f) != 1 || n < 0 || m < 0) return 0;
  nodes.resize(std::size_t(n) * 3);
  elems.resize(std::size_t(m) * 4);
  bool ok = std::fread(nodes.data(), 4, nodes.size(), f) == nodes.size() &&
            std::fread(elems.data(), 4, elems.size(), f) == elems.size();
  for (std::size_t k = 0; ok && k < elems.size(); ++k)
    if (elems[k] >= n || (elems[k] < 0 && k % 4 != 3)) ok = false;
  if (!ok) {
    nodes.clear();
    elems.clear();
    return 0;
  }
  return 1;
}
