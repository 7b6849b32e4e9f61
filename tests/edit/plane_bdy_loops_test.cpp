// The boundary loops of a planar surface packed for its mesher: repeated
// points and the closing repeat dropped, loops too small refused with the
// arrays left as they came.
#include <gtest/gtest.h>

#include <vector>

#include "edit/plane_bdy_loops.h"
#include "mesh/tmp_mesh_services.h"

namespace {

struct P {
  int node;
  float u, v;
};

BdyWorkArrays arrays(const std::vector<std::vector<P>>& loops) {
  BdyWorkArrays a;
  for (const auto& l : loops) {
    for (const P& p : l) {
      a.nodes.push_back(p.node);
      a.uv.insert(a.uv.end(), {p.u, p.v});
      a.xyz.insert(a.xyz.end(), {p.u, p.v, 0});
    }
    a.ends.push_back(int(a.nodes.size()));
  }
  a.cap = 100;
  return a;
}

}  // namespace

TEST(PlaneBdyLoops, PacksOrRefusesTheLoops) {
  const P a{1, 0, 0}, b{2, 1, 0}, c{3, 1, 1}, d{4, 0, 1}, h1{5, .4f, .4f}, h2{6, .6f, .4f}, h3{7, .5f, .6f};
  struct Case {
    const char* what;
    std::vector<std::vector<P>> loops;
    int count, status;
    std::vector<int> nodes, ends;
  };
  const std::vector<Case> cases = {
      {"closed square and a hole", {{a, b, c, d, a}, {h1, h2, h3, h1}}, 2, 0, {1, 2, 3, 4, 5, 6, 7}, {4, 7}},
      {"a node twice in a row", {{a, b, b, c, d}}, 1, 0, {1, 2, 3, 4}, {4}},
      {"the same parameter point under two nodes", {{a, b, {9, 1, 0}, c, d}}, 1, 0, {1, 2, 3, 4}, {4}},
      {"count below the loops given", {{a, b, c, d}, {h1, h2, h3}}, 1, 0, {1, 2, 3, 4}, {4}},
      {"two distinct points", {{a, b, b, a}}, 1, 1, {1, 2, 2, 1}, {4}},
      {"a good outer loop and a hole too small", {{a, b, c, d}, {h1, h2, h1}}, 2, 1, {1, 2, 3, 4, 5, 6, 5}, {4, 7}},
      {"no loop", {}, 0, 1, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BdyWorkArrays w = arrays(k.loops);
    int status = -1;
    PLANEBDYLOOPS(w, k.count, status);
    EXPECT_EQ(status, k.status);
    EXPECT_EQ(w.nodes, k.nodes);
    EXPECT_EQ(w.ends, k.ends);
    EXPECT_EQ(w.uv.size(), 2 * w.nodes.size());
    EXPECT_EQ(w.xyz.size(), 3 * w.nodes.size());
  }
}
