// Surface shading into shell elements, judged by OpenCASCADE: the same
// surfaces as faces meshed by BRepMesh (area) and classified by
// BRepClass_FaceClassifier (element centroids), plus the crack check of
// each shaded mesh, the element words, the counters of an outside caller
// and the full node and element tables.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dieface/nurbs_records.h"
#include "graphics/display/shading/shade_kernel.h"
#include "graphics/display/shading/shade_surfaces.h"
#include "model/nodes_elements.h"
#include "model/surfaces.h"
#include "shade_fixture.h"

namespace {

using shadefix::Fixture;

class Shading : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    NODECAP = ELEMCAP = 1000000;
    NNODE = MAXNID = NELEM = MAXEID = 0;
    for (int p = 1; p <= 2; ++p) PARTID[p] = p;
  }

  // Shades surface a; the first and last new element.
  std::pair<int, int> shade(int a) {
    const int before = NELEM;
    ShadeContext c;
    init_shade_ctx(&c);
    tessellate_surfs_to_shells(&c, 1, &a);
    free_shade_ctx(&c);
    return {before + 1, NELEM};
  }
};

Fixture flat_with_hole() {
  return {"flat square with a hole", shadefix::flat(100),
          {shadefix::rect(0, 1, 0, 1), shadefix::circle(0.5, 0.5, 0.22, 0.22, 64)}};
}

Fixture cylinder_patch() {
  return {"trimmed cylinder patch with a hole", shadefix::cylinder90(100, 100),
          {{{0.05, 0.1}, {0.95, 0.05}, {0.9, 0.95}, {0.5, 0.85}, {0.1, 0.9}},
           shadefix::circle(0.45, 0.45, 0.15, 0.2, 64)}};
}

int count_quads(int first, int last) {
  int n = 0;
  for (int e = first; e <= last; ++e) n += ELNNODE(ELCODE[e]) == 4;
  return n;
}

}  // namespace

TEST_F(Shading, FlatUntrimmedSquareGivesTheSixteenQuadsOfTheGrid) {
  const Fixture f{"flat untrimmed square", shadefix::flat(100), {}};
  const int a = shadefix::store(f, 2);
  const auto [first, last] = shade(a);
  ASSERT_EQ(last - first + 1, 16);
  EXPECT_EQ(count_quads(first, last), 16);
  EXPECT_EQ(NNODE, 25);  // corners shared within the surface
  for (int e = first; e <= last; ++e) {
    EXPECT_EQ(ELEMREC[e][0], e);
    EXPECT_EQ(ELEMREC[e][1], a) << "surface index in word 2";
    EXPECT_EQ(ELTYPE(ELCODE[e]), ELT_SHELL);
    EXPECT_EQ(ELPART(ELCODE[e]), 2) << "the surface's own part";
    EXPECT_EQ(ELEMREC[e][8], 0) << "no thickness";
  }
  const TopoDS_Face face = shadefix::make_face(f);
  EXPECT_NEAR(shadefix::shell_area(first, last), shadefix::mesh_area(face), 1e-5 * 1e4);
  EXPECT_EQ(shadefix::centroids_outside(f, face, first, last), 0);
  EXPECT_EQ(shadefix::crack_edges(f, first, last), 0);
}

// Every trimmed fixture: area against BRepMesh, centroids inside the face,
// no cracks.
TEST_F(Shading, TrimmedSurfacesAgreeWithTheReferenceFaces) {
  struct Case {
    Fixture f;
    double rel;  // area tolerance, relative; 0: not compared
    bool hanging_nodes = false;  // a cell split around a hole leaves them on its edges
  };
  const std::vector<Case> cases = {
      {flat_with_hole(), 1e-5},
      // A surface on the parameter range 0..10 x -2..3, not the unit square.
      {{"flat plate on its own parameter range", shadefix::flat(100, 0, 10, -2, 3),
        {shadefix::rect(0.5, 9.5, -1.5, 2.5), shadefix::circle(6, 0.5, 1.5, 1, 64)}},
       1e-5},
      // A hole far smaller than the finest cell: the cell around it is
      // split until the hole crosses cell edges.
      {{"flat square with a tiny hole", shadefix::flat(100),
        {shadefix::rect(0, 1, 0, 1), shadefix::circle(0.3, 0.3, 0.004, 0.004, 16)}},
       1e-5, true},
      // Loop edges along cell lines and loop corners on cell corners.
      {{"flat square with a square hole on the cell lines", shadefix::flat(100),
        {shadefix::rect(0, 1, 0, 1), shadefix::rect(0.25, 0.5, 0.25, 0.5)}},
       1e-5},
      // Three levels leave cells of about 11.25 degrees: a chordal
      // shortfall of about 0.16 per cent.
      {cylinder_patch(), 2.5e-3},
      // Curved, but its first control row collapses: the planar road.
      {{"collapsed first row, trimmed", shadefix::collapsed_row(),
        {shadefix::rect(0.2, 0.9, 0.1, 0.9), shadefix::circle(0.55, 0.5, 0.1, 0.15, 32)}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f.name);
    const int a = shadefix::store(c.f, 1);
    const auto [first, last] = shade(a);
    ASSERT_GT(last, first);
    for (int e = first; e <= last; ++e) ASSERT_EQ(ELEMREC[e][1], a);
    const TopoDS_Face face = shadefix::make_face(c.f);
    if (c.rel > 0) {
      const double want = shadefix::mesh_area(face), got = shadefix::shell_area(first, last);
      EXPECT_NEAR(got / want, 1.0, c.rel) << got << " against " << want;
    }
    EXPECT_EQ(shadefix::centroids_outside(c.f, face, first, last), 0);
    EXPECT_EQ(shadefix::crack_edges(c.f, first, last, c.hanging_nodes), 0);
    EXPECT_GT(last - first + 1 - count_quads(first, last), 0) << "triangles along the loops";
  }
}

TEST_F(Shading, PlanarityChoosesTheRoad) {
  struct Case {
    const char* name;
    surf_fixture::Surf s;
    int want;
  };
  surf_fixture::Surf line = shadefix::flat(10);
  for (size_t k = 0; k < line.y.size(); ++k) line.y[k] = 0, line.x[k] = double(k);  // all on the x axis
  surf_fixture::Surf tilted = surf_fixture::wavy(4, 4, 3, 3, false);
  for (size_t k = 0; k < tilted.z.size(); ++k) tilted.z[k] = 0.3 * tilted.x[k] - 0.2 * tilted.y[k];
  const std::vector<Case> cases = {
      {"flat", shadefix::flat(100), 1},
      {"tilted plane", tilted, 1},
      {"cylinder", shadefix::cylinder90(100, 100), -1},
      {"wavy", surf_fixture::wavy(5, 4, 3, 3, false), -1},
      {"collapsed first row", shadefix::collapsed_row(), 1},
      {"all control points on one line", line, 1},
  };
  for (const Case& c : cases) {
    const int a = shadefix::store({c.name, c.s, {}}, 1);
    NurbsSurface* s = get_db_surf_nurbs(a, 0);
    ASSERT_NE(s, nullptr);
    ShadeContext ctx;
    init_shade_ctx(&ctx);
    EXPECT_EQ(is_planar_control_net(&ctx, s), c.want) << c.name;
    free_nurbs_surf(s);
    std::free(s);
  }
  // Untrimmed, the collapsed patch keeps the 16 quads of the grid that the
  // planar road falls back to; the curved road refines a curved patch.
  const int collapsed = shadefix::store({"", shadefix::collapsed_row(), {}}, 1);
  const auto [f1, l1] = shade(collapsed);
  EXPECT_EQ(l1 - f1 + 1, 16);
  const int wavy = shadefix::store({"", surf_fixture::wavy(5, 4, 3, 3, false), {}}, 1);
  const auto [f2, l2] = shade(wavy);
  EXPECT_GT(l2 - f2 + 1, 16);
  EXPECT_EQ(shadefix::crack_edges({"", surf_fixture::wavy(5, 4, 3, 3, false), {}}, f2, l2), 0);
}

TEST_F(Shading, SurfacesSharingAnEdgeGetSeparateNodes) {
  const Fixture left{"left", shadefix::flat(100), {}};
  const Fixture right{"right", shadefix::flat(100, 0, 1, 0, 1, 100), {}};
  const int surfs[2] = {shadefix::store(left, 1), shadefix::store(right, 2)};
  ShadeContext c;
  init_shade_ctx(&c);
  tessellate_surfs_to_shells(&c, 2, surfs);
  EXPECT_EQ(NELEM, 32);
  EXPECT_EQ(NNODE, 50) << "the five nodes of the shared edge are made twice";
  for (int e = 1; e <= 32; ++e) {
    EXPECT_EQ(ELEMREC[e][1], surfs[e > 16]);
    EXPECT_EQ(ELPART(ELCODE[e]), e > 16 ? 2 : 1);
  }
}

TEST_F(Shading, AnOutsideCallerPutsTheCountersBack) {
  // A model with nodes and an element already in it.
  const float p[4][3] = {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}};
  int nodes[4];
  for (int k = 0; k < 4; ++k) nodes[k] = add_node(p[k]);
  ASSERT_EQ(add_elem(1, 4, nodes), 1);
  MAXNID = 700, MAXEID = 900;
  std::vector<unsigned char> before(sizeof NODXYZ[0] * 5 + sizeof ELEMREC[0] * 2);
  std::memcpy(before.data(), NODXYZ, sizeof NODXYZ[0] * 5);
  std::memcpy(before.data() + sizeof NODXYZ[0] * 5, ELEMREC, sizeof ELEMREC[0] * 2);
  const int surf = shadefix::store(cylinder_patch(), 1);
  const int saved[4] = {NNODE, MAXNID, NELEM, MAXEID};

  ShadeContext c;
  init_shade_ctx(&c);
  tessellate_surfs_to_shells(&c, 1, &surf);
  ASSERT_GT(NELEM, 1);
  EXPECT_EQ(ELEMREC[2][0], 901) << "new IDs follow the largest";
  EXPECT_EQ(NODEID[5] / 100, 701);
  for (int e = 2; e <= NELEM; ++e)
    for (int k = 0; k < ELNNODE(ELCODE[e]); ++k) EXPECT_GT(ELEMREC[e][2 + k], 4) << "new nodes only";
  free_shade_ctx(&c);
  NNODE = saved[0], MAXNID = saved[1], NELEM = saved[2], MAXEID = saved[3];

  EXPECT_EQ(NNODE, 4);
  EXPECT_EQ(NELEM, 1);
  EXPECT_EQ(std::memcmp(before.data(), NODXYZ, sizeof NODXYZ[0] * 5), 0);
  EXPECT_EQ(std::memcmp(before.data() + sizeof NODXYZ[0] * 5, ELEMREC, sizeof ELEMREC[0] * 2), 0);
  EXPECT_EQ(get_surf_count(), 1);
}

// At the capacity of either table the surface stops with the store's
// message; no element refers to a node that was not added.
TEST_F(Shading, FullTablesStopTheSurface) {
  const int surf = shadefix::store(flat_with_hole(), 1);
  struct Case {
    int* cap;
    int value;
    int message;
  } cases[] = {{&NODECAP, 40, 100333}, {&ELEMCAP, 30, 101924}};
  for (const Case& c : cases) {
    NNODE = MAXNID = NELEM = MAXEID = 0;
    NODECAP = ELEMCAP = 1000000;
    *c.cap = c.value;
    STOREMSG = 0;
    ShadeContext ctx;
    init_shade_ctx(&ctx);
    tessellate_surfs_to_shells(&ctx, 1, &surf);
    EXPECT_EQ(STOREMSG, c.message);
    EXPECT_LT(NNODE, NODECAP);
    EXPECT_LT(NELEM, ELEMCAP);
    EXPECT_GT(NELEM, 0);
    for (int e = 1; e <= NELEM; ++e)
      for (int k = 0; k < ELNNODE(ELCODE[e]); ++k) {
        EXPECT_GE(ELEMREC[e][2 + k], 1);
        EXPECT_LE(ELEMREC[e][2 + k], NNODE);
      }
  }
}

// A trimming loop reaching outside the knot range: the cells inside the
// range are too narrow to refine, and the fallback grid over the loop's box
// has points that cannot be evaluated; the surface is left out instead of
// storing what the evaluation left.
TEST_F(Shading, LoopsOutsideTheKnotRangeLeaveTheSurfaceOut) {
  const Fixture bad{"loop beyond the range", shadefix::flat(100), {shadefix::rect(0.95, 1.4, 0.1, 0.9)}};
  const Fixture good = flat_with_hole();
  const int surfs[2] = {shadefix::store(bad, 1), shadefix::store(good, 1)};
  ShadeContext c;
  init_shade_ctx(&c);
  tessellate_surfs_to_shells(&c, 2, surfs);
  ASSERT_GT(NELEM, 0);
  for (int e = 1; e <= NELEM; ++e) EXPECT_EQ(ELEMREC[e][1], surfs[1]);
  // A surface index that is no surface is passed over.
  const int none[2] = {0, 99};
  const int n = NELEM;
  tessellate_surfs_to_shells(&c, 2, none);
  EXPECT_EQ(NELEM, n);
}
