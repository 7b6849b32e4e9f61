// The small-hole removal before meshing and the orientation of a new shell
// mesh after it.
#include <gtest/gtest.h>

#include <vector>

#include "edit/edit_kernel_hooks.h"
#include "edit/new_mesh_repair.h"
#include "geometry/pool_surface.h"
#include "mesh/element_appenders.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"

namespace {

using pool_surface::Pt;

std::vector<Pt> square(float x0, float y0, float a, bool uv) {
  const float k = uv ? 0.01f : 1.0f;
  return {{x0 * k, y0 * k, 0}, {(x0 + a) * k, y0 * k, 0}, {(x0 + a) * k, (y0 + a) * k, 0}, {x0 * k, (y0 + a) * k, 0},
          {x0 * k, y0 * k, 0}};
}

// A 100 x 100 plate with two square holes of sides 2 and 6 (spans 2.83
// and 8.49): model loops first, then their parameter twins.
int holed_plate() {
  pool_surface::Spec s = pool_surface::bilinear();
  s.cps = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {100, 100, 0}};
  s.loops = {square(0, 0, 100, false), square(10, 10, 2, false), square(50, 50, 6, false),
             square(0, 0, 100, true),  square(10, 10, 2, true),  square(50, 50, 6, true)};
  s.loop_flag = 1;
  return pool_surface::put(s);
}

}  // namespace

TEST(NewMeshRepair, HolesUpToTheSizeAreRemovedFromFlaggedSurfacesOnly) {
  struct Case {
    float size;
    bool flagged;
    int removed, entries;
  } cases[] = {{2.8f, true, 0, 6}, {3, true, 1, 4}, {9, true, 2, 2}, {9, false, 0, 6}};
  for (const Case& c : cases) {
    set_model_workspace_values();
    surf_fixture::reset_store();
    const int other = holed_plate(), s = holed_plate();
    std::vector<int> flags(size_t(NSURF) + 1, 0);
    flags[size_t(s)] = c.flagged;
    int count = -1;
    REMOVESMALLHOLES(flags.data(), c.size, count);
    EXPECT_EQ(count, c.removed) << c.size;
    EXPECT_EQ(SURFREC[s][6], c.entries) << c.size;
    EXPECT_EQ(SURFREC[other][6], 6) << "an unflagged surface keeps its holes";
  }
}

TEST(NewMeshRepair, NewShellsTurnToTheSeed) {
  set_model_workspace_values();
  surf_fixture::reset_store();
  NODECAP = NODE_SLOTS;
  ELEMCAP = ELEM_SLOTS;
  NOELDRAW = 1;
  // A 2 x 2 grid of quads, the second wound the other way.
  int n[9], st = 0;
  for (int i = 0; i < 9; ++i) ADDNODE(float(i % 3), float(i / 3), 0, n[i], st);
  const int q[4][4] = {{n[0], n[1], n[4], n[3]}, {n[1], n[4], n[5], n[2]}, {n[3], n[4], n[7], n[6]},
                       {n[4], n[5], n[8], n[7]}};
  for (const auto& e : q) ADDSHELLELEM(e, 4, 1, 4, 0, st);
  auto normal_z = [](int e) {
    const float* a = NODXYZ[ELEMREC[e][2]];
    const float* b = NODXYZ[ELEMREC[e][3]];
    const float* c = NODXYZ[ELEMREC[e][4]];
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
  };
  ASSERT_GT(normal_z(1), 0);
  ASSERT_LT(normal_z(2), 0);
  int part = -1;
  const int one = 1, four = 4, nine = 9;
  ORIENTNEWELEMS(one, part, one, one);
  EXPECT_EQ(part, 0) << "one element: nothing to do";
  ORIENTNEWELEMS(nine, part, one, four);
  EXPECT_EQ(part, 0) << "a seed outside the range";
  EXPECT_LT(normal_z(2), 0);
  ORIENTNEWELEMS(one, part, one, four);
  EXPECT_EQ(part, 1);
  for (int e = 1; e <= 4; ++e) EXPECT_GT(normal_z(e), 0) << e;
  NOELDRAW = 0;
}
