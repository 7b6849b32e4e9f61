// The region test of a point against the loops and rows of the front.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh/paving/line_check.h"

namespace {

TEST(PavingCheck, PointAgainstLoopsAndRows) {
  // Loops: the outer square [0, 4]^2 (id 1) and a hole [1, 2]^2; rows 1
  // and 2: the square [0, 4]^2 and the square [3, 4]^2.
  const float lu[11] = {0, 0, 4, 4, 0, 0, 1, 2, 2, 1, 1};
  const float lv[11] = {0, 0, 0, 4, 4, 0, 1, 1, 2, 2, 1};
  const int lends[3] = {0, 5, 10}, ids[3] = {0, 1, 2};
  const float ru[11] = {0, 0, 4, 4, 0, 0, 3, 4, 4, 3, 3};
  const float rv[11] = {0, 0, 0, 4, 4, 0, 3, 3, 4, 4, 3};
  const int rends[3] = {0, 5, 10};
  struct Case {
    std::string name;
    float u, v;
    std::vector<int> flags;  // rows 1 and 2
    int result;
  };
  const std::vector<Case> cases = {
      {"in the region", 0.5f, 0.5f, {1, 1}, 0},
      {"outside the outer loop", 5, 0.5f, {1, 1}, 10},
      {"in the hole", 1.5f, 1.5f, {1, 1}, 11},
      {"on the hole's edge", 1, 1.5f, {1, 1}, 11},
      {"inside a later row", 3.5f, 3.5f, {1, 1}, 12},
      {"later row not checked", 3.5f, 3.5f, {1, 0}, 0},
      {"row flag 0: no test", 5, 5, {0, 1}, 0},
      {"negative flag: rows only", 1.5f, 1.5f, {-1, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int flags[3] = {0, c.flags[0], c.flags[1]};
    int result = -1;
    CHKPTREGION(c.u, c.v, 1, ru, rv, rends, 2, lu, lv, lends, 2, flags, ids, 1, result);
    EXPECT_EQ(result, c.result);
  }
}

}  // namespace
