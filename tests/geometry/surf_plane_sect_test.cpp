// The duplicate-segment test, new and deleted lines, and the plane section
// leaving the model as it was (the untrimmed-surface mesher is not built
// yet, so no section comes back).
#include <gtest/gtest.h>

#include "geometry/mesh_sect_pt.h"
#include "geometry/surf_plane_sect.h"
#include "geometry/tmp_surf_mesh.h"
#include "graphics/model_display_fixture.h"
#include "pool_surface.h"
#include "surf_fixture.h"

TEST(SurfPlaneSect, DuplicateSegmentsEitherWay) {
  const float list[5][3] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}};
  struct Case {
    float a[3], b[3];
    int dup;
  };
  const Case cases[] = {{{0, 0, 0}, {1, 0, 0}, 1},
                        {{1, 0.001f, 0}, {0, 0, 0.001f}, 1},  // reversed, within 0.002
                        {{0, 0, 0}, {1, 0.003f, 0}, 0},
                        {{1, 1, 0}, {2, 1, 0}, 1},
                        {{0, 0, 0}, {1, 1, 0}, 0}};
  for (const Case& c : cases) {
    const float seg[2][3] = {{c.a[0], c.a[1], c.a[2]}, {c.b[0], c.b[1], c.b[2]}};
    int dup = -1;
    DUPSEGMENT(4, list, seg, dup);
    EXPECT_EQ(dup, c.dup) << c.b[1];
  }
}

TEST(SurfPlaneSect, LinesFromPointsAndDeletedLines) {
  surf_fixture::reset_line_store();
  dispfix::clear_model();
  NPART = 2;
  CURPART = 2;
  const float pts[4][3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  const int index[4] = {1, 3, 3, 2};
  POLYTOLINE(pts, 4, index);
  ASSERT_EQ(NLINE, 1);
  EXPECT_EQ(LINEPK[1], 4002);
  EXPECT_EQ(LINEXYZ[2][0], 3.0f);
  EXPECT_EQ(LINEXYZ[3][0], 3.0f);  // the repeated point twice
  dispfix::line(1, {{5, 5, 5}, {6, 6, 6}});
  POLYTOLINE(pts, 2, index);
  ASSERT_EQ(NLINE, 3);
  DELLINES(nullptr, 0);
  EXPECT_EQ(NLINE, 3);
  const int gone[2] = {1, 3};
  DELLINES(gone, 2);
  ASSERT_EQ(NLINE, 1);
  EXPECT_EQ(LINEXYZ[1][0], 5.0f);
  EXPECT_EQ(IMOD1000(LINEPK[1]), 1);
  LINECAP = 1;
  POLYTOLINE(pts, 2, index);  // no room: nothing added
  EXPECT_EQ(NLINE, 1);
}

TEST(SurfPlaneSect, SectionLeavesTheModel) {
  surf_fixture::reset_line_store();
  NNODE = MAXNID = 3;
  NELEM = MAXEID = 2;
  pool_surface::Spec s = pool_surface::bilinear();
  s.loops = {pool_surface::square(0, 1, 0, 1)};
  const int a = pool_surface::put(s);
  static float pts[64][3];
  int count = -1;
  const float p[3] = {0.5f, 0, 0}, n[3] = {1, 0, 0}, in = 0;
  SURFPLANESECT(a, p, n, in, in, pts, count);
  EXPECT_EQ(count, -1) << "no mesh: the count is left";
  EXPECT_EQ(NNODE, 3);
  EXPECT_EQ(NELEM, 2);
  EXPECT_EQ(MAXNID, 3);
  EXPECT_EQ(MAXEID, 2);
  EXPECT_EQ(NODRAWSHELL, 0);
}

TEST(MeshSectPt, NoSectionLeavesTheModel) {
  surf_fixture::reset_line_store();
  NNODE = MAXNID = 3;
  NELEM = MAXEID = 2;
  PARTON[1] = 1;
  pool_surface::Spec s = pool_surface::bilinear();
  s.loops = {pool_surface::square(0, 1, 0, 1)};
  s.loop_flag = 10;  // a marked loop flag comes back as it was
  const int a = pool_surface::put(s);
  float ref[3] = {0.5f, 0.5f, 0}, result[3] = {-1, -1, -1};
  const float n[3] = {1, 0, 0};
  for (int hidden : {0, 1}) {
    PARTON[1] = hidden ? 0 : 1;
    int found = -1;
    MESHSECTPT(&a, ref, n, result, found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(NNODE, 3);
    EXPECT_EQ(NELEM, 2);
    EXPECT_EQ(MAXNID, 3);
    EXPECT_EQ(MAXEID, 2);
    EXPECT_EQ(SURFREC[a][9], 10);
    EXPECT_EQ(result[0], -1.0f);
    EXPECT_EQ(NODRAWSHELL, 0);
  }
}
