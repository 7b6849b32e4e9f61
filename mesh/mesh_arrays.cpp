#include "mesh/mesh_arrays.h"

#include <cstdint>
#include <cstdlib>

namespace {

void* allocate(int n, std::size_t item, int& err) {
  err = 1;
  if (n < 0 || std::size_t(n) > SIZE_MAX / item - 1) return nullptr;
  void* p = std::malloc(item * std::size_t(n > 0 ? n : 1));
  if (p) err = 0;
  return p;
}

}  // namespace

void allocate_int_array(int*& ptr, const int& n, int& err) { ptr = static_cast<int*>(allocate(n, sizeof(int), err)); }

void allocate_pt2_array(float*& ptr, const int& n, int& err) { ptr = static_cast<float*>(allocate(n, 2 * sizeof(float), err)); }

void allocate_pt3_array(float*& ptr, const int& n, int& err) { ptr = static_cast<float*>(allocate(n, 3 * sizeof(float), err)); }

void free_mesh_array(int*& ptr) {
  std::free(ptr);
  ptr = nullptr;
}

void free_mesh_array(float*& ptr) {
  std::free(ptr);
  ptr = nullptr;
}
