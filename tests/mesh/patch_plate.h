// A plate with a square hole and a patch of mesh left in the middle of the
// hole, for the island fills: 12 x 12 quads of side 5 in part `part`
// without the cells of [2, 10) x [2, 10) but those of [5, 7) x [5, 7).
#pragma once

#include <map>
#include <utility>

#include "dieface/addendum_base.h"

inline void add_plate_with_patch(int part) {
  std::map<std::pair<int, int>, int> at;
  auto node = [&](int i, int j) {
    auto it = at.find({i, j});
    if (it != at.end()) return it->second;
    const double p[3] = {5.0 * i, 5.0 * j, 0};
    return at[{i, j}] = append_model_node(p);
  };
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      const bool hole = i >= 2 && i < 10 && j >= 2 && j < 10 && !(i >= 5 && i < 7 && j >= 5 && j < 7);
      if (!hole) append_quad_elem(node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1), part);
    }
}
