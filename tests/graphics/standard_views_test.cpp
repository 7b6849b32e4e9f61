// Standard views, the fit of the view to the visible model and the node
// status pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "edit/active_window.h"
#include "graphics/standard_views.h"
#include "graphics/view_state.h"
#include "model/db_tables.h"
#include "model_display_fixture.h"

namespace {

void expect_vec(const float* got, std::initializer_list<float> want, const char* what) {
  int k = 0;
  for (float w : want) EXPECT_FLOAT_EQ(got[k++], w) << what << " component " << k - 1;
}

int select_view(int n) {
  SELECTVIEW(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n);
  return n;
}

}  // namespace

TEST(StandardViews, TheTwelveRowsForEachVerticalAxis) {
  const float p = 0.707107f, q = 0.353553f, r = 0.866025f, t = 0.612372f;
  struct Row {
    int axis, view;
    std::initializer_list<float> x, y, z;
  };
  const Row rows[] = {
      {3, 1, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {3, 2, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {3, 3, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {3, 4, {-p, p, 0}, {-q, -q, r}, {t, t, 0.5f}},
      {1, 1, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {1, 2, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {1, 3, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {1, 4, {0, -p, p}, {r, -q, -q}, {0.5f, t, t}},
      {2, 1, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {2, 2, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
      {2, 3, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {2, 4, {p, 0, -p}, {-q, r, -q}, {t, 0.5f, t}},
  };
  for (const Row& row : rows) {
    const int off = 0;
    SETSTDVIEWS(row.axis, off);
    expect_vec(VIEWTABX[row.view], row.x, "screen X");
    expect_vec(VIEWTABY[row.view], row.y, "screen Y");
    expect_vec(VIEWTABZ[row.view], row.z, "viewing axis");
    // Right-handed: viewing axis = X x Y (to the precision of the constants).
    const float* x = VIEWTABX[row.view];
    const float* y = VIEWTABY[row.view];
    const float* z = VIEWTABZ[row.view];
    const float c[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[k], z[k], 2e-6) << "axis " << row.axis << " view " << row.view;
  }
  for (int axis : {0, 7}) {
    const int on = 1;
    SETSTDVIEWS(axis, on);
    expect_vec(VIEWTABX[2], {1, 0, 0}, "any other axis builds the z-up table");
    expect_vec(&VIEWAXES[0][0], {-p, p, 0}, "switch 1 shows the isometric view");
    EXPECT_EQ(std::memcmp(VIEWNAME[4], "ISOMETRIC VIEW    ", VIEWNAME_LEN), 0);
    EXPECT_EQ(std::memcmp(VIEWNAME[1], "TOP VIEW          ", VIEWNAME_LEN), 0);
  }
}

TEST(StandardViews, FitOfTheWindowAndTheDepth) {
  dispfix::clear_model();
  dispfix::top_view(0, 1, 0, 1, 1000, 500);
  ZOOMRATIO = 3.0f;
  FITMODELVIEW();
  expect_vec(VIEWWIN, {-20, 1000, -20, 1000}, "empty model");
  expect_vec(VIEWZNF, {-1000, 1000}, "empty model depth");
  EXPECT_EQ(ZOOMRATIO, 3.0f) << "the empty model keeps the zoom ratio";
  FITDEPTH(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  expect_vec(VIEWWIN, {0, 1000, 0, 1000}, "depth fit of the empty model");

  // Only the origin: s = 1.05 with the window 1.05 W by 1.05 H.
  dispfix::node(0, 0, 0);
  FITMODELVIEW();
  expect_vec(VIEWWIN, {-525, 525, -262.5f, 262.5f}, "one point");
  expect_vec(VIEWZNF, {-1510, 1510}, "the 1000 floor before the factor");
  EXPECT_EQ(ZOOMRATIO, 1.0f);

  // 2000 wide and 500 high in 1000 x 500 pixels: s = 2.1.
  dispfix::clear_model();
  dispfix::node(0, 0, 300);
  dispfix::node(2000, 500, 0);
  FITMODELVIEW();
  EXPECT_FLOAT_EQ(VIEWWIN[1] - VIEWWIN[0], 2100.0f);
  EXPECT_FLOAT_EQ(VIEWWIN[3] - VIEWWIN[2], 1050.0f);
  EXPECT_FLOAT_EQ((VIEWWIN[0] + VIEWWIN[1]) / 2, 1000.0f);
  EXPECT_FLOAT_EQ((VIEWWIN[2] + VIEWWIN[3]) / 2, 250.0f);
  expect_vec(VIEWZNF, {-1.51f * 2000, 1.51f * 2000}, "largest view coordinate");
}

TEST(StandardViews, SelectingAViewFitsItOrRestoresTheQuadSave) {
  dispfix::clear_model();
  dispfix::top_view(0, 1, 0, 1, 800, 800);
  const int z_up = 3, off = 0;
  SETSTDVIEWS(z_up, off);
  dispfix::node(0, 0, 0);
  dispfix::node(100, 0, 50);
  EXPECT_EQ(select_view(5), 4) << "the caller's 5 becomes 4";
  expect_vec(&VIEWAXES[2][0], {0.612372f, 0.612372f, 0.5f}, "isometric");
  EXPECT_LT(VIEWWIN[0], VIEWWIN[1]);

  EXPECT_EQ(select_view(2), 2);
  expect_vec(&VIEWAXES[1][0], {0, 0, 1}, "left view: z up on the screen");
  EXPECT_NEAR((VIEWWIN[2] + VIEWWIN[3]) / 2, 25.0f, 1e-3) << "fitted in the new orientation";

  const float saved[13] = {1, 2, 3, 4, 0, 1, 0, 0, 0, 1, 1, 0, 0};
  std::memcpy(QUADSAVE, saved, sizeof saved);
  EXPECT_EQ(select_view(4), 4);
  expect_vec(VIEWWIN, {1, 2, 3, 4}, "the window of the save, not fitted");
  expect_vec(&VIEWAXES[0][0], {0, 1, 0}, "its axes");
}

TEST(StandardViews, NodeStatusOfTheUsedNodes) {
  dispfix::clear_model();
  const int shown = dispfix::add_part(1), hidden = dispfix::add_part(2, false);
  int n[12];
  for (int k = 0; k < 12; ++k) n[k] = dispfix::node(float(k), 0, 0);
  dispfix::elem(2, shown, {n[0], n[1], n[2]});         // rigid body first: dependents 2 and 3
  dispfix::elem(4, shown, {n[1], n[3], n[4], n[5]});   // shell over a dependent node
  dispfix::elem(4, hidden, {n[5], n[6], n[7], n[8]});  // shares n[5] with the shown shell
  const int beam = dispfix::elem(1, shown, {n[9], n[3]});
  ELEMREC[beam][5] = n[10];  // orientation node
  USEDONLY = 0;
  FLAGUSEDNODE(NODEID, ELEMREC);
  const int want[12] = {1, 2, 2, 1, 1, 1, 10, 10, 10, 1, 3, 0};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(dispfix::status(n[k]), want[k]) << "node " << k;
  EXPECT_EQ(IDIV100(NODEID[n[4]]), n[4]) << "the ID is kept";

  USEDONLY = 1;
  FLAGUSEDNODE(NODEID, ELEMREC);
  EXPECT_EQ(dispfix::status(n[11]), 10) << "a free node is hidden while only used nodes count";
  EXPECT_EQ(dispfix::status(n[6]), 10);
  EXPECT_EQ(dispfix::status(n[3]), 1);
  USEDONLY = 0;

  // Nodes that only hidden parts use are left out of the fit; free nodes
  // are fitted.
  dispfix::top_view(0, 1, 0, 1, 1000, 1000);
  NODXYZ[n[7]][0] = 5000;
  FITMODELVIEW();
  EXPECT_LT(VIEWWIN[1], 100.0f);
}

TEST(StandardViews, FitOfAModelWithNothingVisibleKeepsAnUprightWindow) {
  dispfix::clear_model();
  const int hidden = dispfix::add_part(3, false);
  const int a = dispfix::node(0, 0, 0), b = dispfix::node(10, 0, 0);
  dispfix::elem(1, hidden, {a, b});
  dispfix::top_view(0, 1, 0, 1, 500, 500);
  FITMODELVIEW();
  EXPECT_LT(VIEWWIN[0], VIEWWIN[1]);
  EXPECT_LT(VIEWWIN[2], VIEWWIN[3]);
  EXPECT_LE(VIEWZNF[1], 1510.0f);
}

TEST(StandardViews, ClippedSurfacesStillContributeTheirInsidePoints) {
  dispfix::clear_model();
  SHOWNOD = SHOWEL = 0;
  const int p = dispfix::add_part(4);
  NSURF = 1;
  std::memset(SURFREC[1], 0, sizeof SURFREC[1]);
  SURFREC[1][1] = p;
  SURFREC[1][3] = 1;  // integer header at SIPOOL 1: 2 x 2 control points
  SIPOOL.v[1] = 2;
  SIPOOL.v[2] = 2;
  SURFREC[1][5] = 1;  // control points from SCPXYZ 1
  const float cps[4][3] = {{-500, 0, 0}, {10, 0, 0}, {10, 20, 0}, {30, 20, 0}};
  std::memcpy(SCPXYZ.v[1], cps, sizeof cps);
  const float box[6] = {0, -1, -1, 100, 100, 1};
  std::memcpy(CLIPBOX, box, sizeof box);
  CLIPON = 1;
  dispfix::top_view(0, 1, 0, 1, 1000, 1000);
  FITMODELVIEW();
  CLIPON = 0;
  EXPECT_FLOAT_EQ((VIEWWIN[0] + VIEWWIN[1]) / 2, 20.0f) << "x from 10 to 30 without the first point";
}

TEST(StandardViews, SmallRoutines) {
  const float a[3] = {1, 2, 3}, b[3] = {4, 6, 3};
  float d = 0;
  PTDIST(a, b, d);
  EXPECT_FLOAT_EQ(d, 5.0f);
  float m[16];
  std::memset(m, 0x7f, sizeof m);
  ident_matrix4(m);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f);
}
