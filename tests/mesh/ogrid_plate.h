// A plate with a round hole for the whole-program fill tests: part "PLATE",
// an O-grid of quads from a hole of radius 10 to the square of half side
// 30, `ring` quads around and `rings` deep, saved as `name` in the test's
// home folder. Returns the file's path.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dieface/addendum_base.h"
#include "model/db_format.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "tests/mesh/mesher_fixture.h"

namespace ogrid_plate {

inline std::string write(int ring, int rings, const std::string& name = "plate.kv") {
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("PLATE");
  CURPART = part;
  std::vector<std::vector<int>> nodes(size_t(rings) + 1, std::vector<int>(size_t(ring)));
  for (int k = 0; k <= rings; ++k)
    for (int i = 0; i < ring; ++i) {
      const double a = 2 * M_PI * i / ring, c = std::cos(a), s = std::sin(a);
      const double t = double(k) / rings, r = (1 - t) * 10 + t * 30 / std::max(std::fabs(c), std::fabs(s));
      const double p[3] = {r * c, r * s, 0};
      nodes[size_t(k)][size_t(i)] = append_model_node(p);
    }
  for (int k = 0; k < rings; ++k)
    for (int i = 0; i < ring; ++i) {
      const size_t i1 = size_t((i + 1) % ring);
      append_quad_elem(nodes[size_t(k)][size_t(i)], nodes[size_t(k + 1)][size_t(i)], nodes[size_t(k + 1)][i1],
                       nodes[size_t(k)][i1], part);
    }
  const std::string db = kvtest::home_dir() + "/" + name;
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

}  // namespace ogrid_plate
