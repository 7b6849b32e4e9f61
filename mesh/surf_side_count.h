// The number of segments a side of a surface's parameter range is sampled
// with, from its control index k (control points minus one): 5 k up to 20,
// 100 for 21 to 25, 4 k for 26 to 49, 199 from 50, at least 25.
#pragma once

#include <algorithm>

inline int surf_side_segments(int k) {
  return std::max(k <= 20 ? 5 * k : k <= 25 ? 100 : k <= 49 ? 4 * k : 199, 25);
}
