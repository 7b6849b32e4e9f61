#include "geometry/work_arrays.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/kernel_utils.h"

namespace {

void* block_of(std::int64_t v) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(v)); }
std::int64_t variable_of(void* p) {
  return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(p));
}

void grow_array(const int& count, int& extra, std::int64_t& array, int& status, size_t item) {
  status = -2;
  if (count <= 0 || extra < 0) return;
  int granted = extra;
  if (granted > 0) {
    int g = count / 2;
    if (g < 4) g = 4;
    if (g > 102400) g = 102400;
    if (granted < g) granted = g;
  }
  long long items = static_cast<long long>(count) + granted;
  if (items > 0x7fffffffLL || static_cast<unsigned long long>(items) > SIZE_MAX / item) return;
  size_t bytes = size_t(items) * item;
  void* old = block_of(array);
  void* block = std::malloc(bytes);
  if (!block) return;
  if (old) {
    std::memset(block, 0, bytes);
    std::memcpy(block, old, size_t(count) * item);
    std::free(old);
  }
  array = variable_of(block);
  extra = granted;
  status = 1;
}

void free_array(std::int64_t& array) {
  if (array == 0) return;
  std::free(block_of(array));
  array = 0;
}

float chord(const float* pts, int i, int j) {
  float d = 0.0f;
  DIST3D(pts + 3 * i, pts + 3 * j, d);
  return d;
}

// Deviation of a stretch from a straight line: the relative excess of its
// arc s over its chord c.
float deviation(float c, float s) {
  if (std::fabs(c - s) <= 0.001f) return 0.0f;
  if (c <= 0.001f) return 10000.0f;
  return (s - c) / c;
}

}  // namespace

void grow_pt_array(const int& count, int& extra, std::int64_t& array, int& status) {
  grow_array(count, extra, array, status, 12);
}
void grow_int_array(const int& count, int& extra, std::int64_t& array, int& status) {
  grow_array(count, extra, array, status, 4);
}
void grow_word_array(const int& count, int& extra, std::int64_t& array, int& status) {
  grow_array(count, extra, array, status, 4);
}
void free_int_array(std::int64_t& array) { free_array(array); }
void free_c_array(std::int64_t& array) { free_array(array); }

void get_word_array_addr(const std::int64_t& array, const int& i, std::int64_t& address) {
  address = array == 0 ? 0 : array + std::int64_t(i) * 4;
}

void reserve_line_space(int, int) {}
void reserve_surf_space(int, int, int, int) {}

void filter_matched_points(const float* a, const float* b, const int& n, int* kept, int& count,
                           float* sa, float* sb, const float& tol_a, const float& tol_b,
                           int& error) {
  error = 0;
  if (n < 1) {
    std::fputs("****error in filtering points\n", stdout);
    error = 1;
    return;
  }
  sa[0] = sb[0] = 0.0f;
  for (int i = 1; i < n; ++i) {
    sa[i] = sa[i - 1] + chord(a, i - 1, i);
    sb[i] = sb[i - 1] + chord(b, i - 1, i);
  }
  kept[0] = 0;
  kept[1] = n - 1;
  int m = 2;
  int j = 0;
  while (j < m - 1) {
    int lo = kept[j], hi = kept[j + 1];
    bool straight_a = deviation(chord(a, lo, hi), sa[hi] - sa[lo]) <= tol_a;
    bool straight_b = deviation(chord(b, lo, hi), sb[hi] - sb[lo]) <= tol_b;
    if (straight_a && straight_b) {
      ++j;
      continue;
    }
    // Split at half of a's arc length, also when only b bends.
    float half = (sa[hi] - sa[lo]) / 2.0f;
    int l = hi - 1;
    for (int k = lo + 1; k < hi; ++k)
      if (sa[k] - sa[lo] >= half) {
        l = k;
        break;
      }
    if (l == lo || l == hi) {
      ++j;
      continue;
    }
    // A new index must fit in the n entries of the list.
    if (m >= n) {
      std::fputs("****error in filtering points\n", stdout);
      error = 1;
      return;
    }
    for (int k = m; k > j + 1; --k) kept[k] = kept[k - 1];
    kept[j + 1] = l;
    ++m;
  }
  count = m;
}
