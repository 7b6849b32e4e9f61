#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/defaults.h"
#include "base/picks.h"
#include "dieface/standins_frame.h"
#include "edit/standins_frame.h"
#include "graphics/view_state.h"
#include "model/compaction.h"
#include "model/db_tables.h"
#include "model/model_services.h"
#include "model/nodes_elements.h"
#include "model/set_records.h"
#include "model/store.h"

// The point input answers from a script: each entry a closing code, and
// the point it gives with code 1; the mode it was asked with is kept.
namespace {
std::vector<int> g_status;
int g_asked = 0;
int g_mode = 0;
}  // namespace

void scripted_workplane_point(int& node, float* point, int& code, int& how, int& mode) {
  code = g_asked < int(g_status.size()) ? g_status[size_t(g_asked)] : -1;
  ++g_asked;
  g_mode = mode;
  node = how = 0;
  if (code == 1) point[0] = 42.0f;
}

namespace {

TEST(ModelServices, PointInputAsksAgainWhileInvalid) {
  PICKSVC.pick_workplane_point = scripted_workplane_point;
  g_status = {-2, -2, 1};
  g_asked = 0;
  float p[3] = {1, 2, 3};
  int status = 0;
  EXPECT_EQ(input_point(p, 1, &status), 1);
  EXPECT_EQ(g_asked, 3);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(p[0], 42.0f);
  g_status = {-1};
  g_asked = 0;
  EXPECT_EQ(g_mode, 5);
  EXPECT_EQ(input_point(p, 0), 0);
  EXPECT_EQ(g_asked, 1);
  // OK (the middle button) gives the shown point and reports code 2.
  g_status = {2};
  g_asked = 0;
  EXPECT_EQ(input_point(p, 0, &status), 1);
  EXPECT_EQ(status, 2);
  reset_pick_service();
}

TEST(ModelServices, StrokeDirectionFollowsAxisAndSense) {
  const struct {
    int axis, sense;
    float v[3];
  } cases[] = {{2, 2, {0, 1, 0}}, {2, 1, {0, -1, 0}}, {1, 2, {1, 0, 0}},
               {0, 2, {0, 0, 1}}, {0, 0, {0, 0, -1}}, {3, 1, {0, 0, -1}}};
  for (const auto& c : cases) {
    ISTROKE = c.axis;
    STROKESGN = c.sense;
    float v[3];
    get_stroke_dir(v);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(v[k], c.v[k]) << c.axis << "/" << c.sense;
  }
}

TEST(ModelServices, CoordinateSystemsTakeNextIdAndGuardTheirRows) {
  NLCS = 0;
  LCSWORD[0] = 7;
  const float o[3] = {1, 2, 3}, a[3] = {2, 2, 3}, b[3] = {1, 3, 3};
  EXPECT_EQ(add_lcs(-1, o, a, b), 0);
  EXPECT_EQ(LCSWORD[0], 8);
  EXPECT_EQ(LCSWORD[1], 1) << "the new system is the current one";
  int id = 0;
  float ro[3], ra[3], rb[3];
  ASSERT_EQ(get_lcs(0, id, ro, ra, rb), 1);
  EXPECT_EQ(id, 8);
  EXPECT_EQ(ro[2], 3.0f);
  EXPECT_EQ(rb[1], 3.0f);
  EXPECT_EQ(get_lcs(-1, id, ro, ra, rb), -1);
  EXPECT_EQ(get_lcs(get_lcs_count(), id, ro, ra, rb), -1);
  EXPECT_EQ(add_lcs(3, o, a, b), 1);
  EXPECT_EQ(LCSWORD[0], 8) << "a smaller ID keeps the largest";
  while (get_lcs_count() < LCS_MAX) add_lcs(-1, o, a, b);
  EXPECT_EQ(add_lcs(-1, o, a, b), -1) << "the 501st system is refused";
  EXPECT_EQ(get_lcs_count(), LCS_MAX);

  // Local coordinates: a point one unit along axis point 1 is local (1, 0, 0).
  NLCS = 0;
  float p[3] = {2, 2, 3};
  pt_global_to_local(p, o, a, b);
  EXPECT_NEAR(p[0], 1.0f, 1e-6);
  EXPECT_NEAR(p[1], 0.0f, 1e-6);
  pt_local_to_global(p, o, a, b);
  EXPECT_NEAR(p[0], 2.0f, 1e-6);
  EXPECT_NEAR(p[2], 3.0f, 1e-6);
}

TEST(ModelServices, ExtentOfNodesAndLinesStartsAtTenThousand) {
  set_model_workspace_values();
  INITSURFCAPS();
  NNODE = NLPT = NSURF = 0;
  update_model_extent();
  float lo[3], hi[3];
  get_model_extent(lo, hi);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(lo[k], 0.0f);
    EXPECT_EQ(hi[k], 0.0f);
  }

  const float a[3] = {20000, 1, -5}, b[3] = {30000, 2, 5};
  add_node(a);
  add_node(b);
  NLPT = 1;
  LINEXYZ[1][0] = 25000, LINEXYZ[1][1] = -3, LINEXYZ[1][2] = 0;
  update_model_extent();
  get_model_extent(lo, hi);
  EXPECT_EQ(lo[0], 10000.0f);
  EXPECT_EQ(hi[0], 30000.0f);
  EXPECT_EQ(lo[1], -3.0f);
  EXPECT_EQ(hi[1], 2.0f);
  EXPECT_EQ(lo[2], -5.0f);
  EXPECT_EQ(hi[2], 5.0f);
}

TEST(ModelServices, BeadNamesById) {
  BEADNAMES.count = 2;
  BEADNAMES.id[0] = 4, BEADNAMES.id[1] = 9;
  std::memcpy(BEADNAMES.name[0], "DB_UPPER  ", 10);
  std::memcpy(BEADNAMES.name[1], "DB_LOWER  ", 10);
  EXPECT_STREQ(get_bead_name(9), "DB_LOWER  ");
  EXPECT_STREQ(get_bead_name(5), "");
}

// What the routines behind the wrappers were last handed: the routine
// (1..3, 4 the line-mesh routine), the arrays, the words (null beyond the
// routine's count) and the view-plane points.
struct WrappedCall {
  int kernel;
  int* linepk;
  float (*linexyz)[3];
  int* nodeid;
  float (*nodxyz)[3];
  int (*elemrec)[ELEMREC_WORDS];
  int* word[5];
  float view1[2], view2[2];
  int* list;
};
WrappedCall DFEKERNCALL;

void seen(int kernel, int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
          int (*elemrec)[ELEMREC_WORDS], std::initializer_list<int*> words) {
  DFEKERNCALL = WrappedCall{};
  DFEKERNCALL.kernel = kernel;
  DFEKERNCALL.linepk = linepk;
  DFEKERNCALL.linexyz = linexyz;
  DFEKERNCALL.nodeid = nodeid;
  DFEKERNCALL.nodxyz = nodxyz;
  DFEKERNCALL.elemrec = elemrec;
  int k = 0;
  for (int* w : words) DFEKERNCALL.word[k++] = w;
}

void record_wrapped_calls() {
  KERNELWRAPTARGETS.kern1 = [](int* lp, float (*lx)[3], int* ni, float (*nx)[3], int (*er)[ELEMREC_WORDS],
                               int& a1, int& a2, int& a3, int& a4, int& a5) {
    seen(1, lp, lx, ni, nx, er, {&a1, &a2, &a3, &a4, &a5});
  };
  KERNELWRAPTARGETS.kern2 = [](int* lp, float (*lx)[3], int* ni, float (*nx)[3], int (*er)[ELEMREC_WORDS],
                               int& a1) { seen(2, lp, lx, ni, nx, er, {&a1}); };
  KERNELWRAPTARGETS.kern3 = [](int* lp, float (*lx)[3], int* ni, float (*nx)[3], int (*er)[ELEMREC_WORDS],
                               int& a1, const float* v1, const float* v2) {
    seen(3, lp, lx, ni, nx, er, {&a1});
    for (int c = 0; c < 2; ++c) DFEKERNCALL.view1[c] = v1[c], DFEKERNCALL.view2[c] = v2[c];
  };
  KERNELWRAPTARGETS.line_mesh_aux = [](int* list, int& value) {
    DFEKERNCALL = WrappedCall{};
    DFEKERNCALL.kernel = 4;
    DFEKERNCALL.list = list;
    DFEKERNCALL.word[0] = &value;
  };
}

// The die-face wrappers hand over the model arrays themselves and the
// caller's own words, in order, so that the kernel can write back.
TEST(ModelServices, DieFaceWrappersHandOverModelArraysAndCallersWords) {
  record_wrapped_calls();
  int w[5] = {11, 12, 13, 14, 15};
  mesh_kernel_wrap1(w[0], w[1], w[2], w[3], w[4]);
  EXPECT_EQ(DFEKERNCALL.kernel, 1);
  EXPECT_EQ(DFEKERNCALL.linepk, LINEPK);
  EXPECT_EQ(DFEKERNCALL.linexyz, LINEXYZ);
  EXPECT_EQ(DFEKERNCALL.nodeid, NODEID);
  EXPECT_EQ(DFEKERNCALL.nodxyz, NODXYZ);
  EXPECT_EQ(DFEKERNCALL.elemrec, ELEMREC);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(DFEKERNCALL.word[k], &w[k]) << k;

  int one = 7;
  mesh_kernel_wrap2(one);
  EXPECT_EQ(DFEKERNCALL.kernel, 2);
  EXPECT_EQ(DFEKERNCALL.word[0], &one);
  EXPECT_EQ(DFEKERNCALL.word[1], nullptr);
  EXPECT_EQ(DFEKERNCALL.nodxyz, NODXYZ);
  EXPECT_EQ(DFEKERNCALL.elemrec, ELEMREC);
}

// The third kernel sees the two model points as their coordinates along
// the screen X and Y axes of the current view.
TEST(ModelServices, ThirdDieFaceWrapperPassesPointsProjectedOnTheView) {
  const float axes[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  std::memcpy(VIEWAXES, axes, sizeof axes);
  const float p1[3] = {1, 2, 3}, p2[3] = {-4, 5, -6};
  int word = 3;
  record_wrapped_calls();
  mesh_kernel_wrap3(word, p1, p2);
  EXPECT_EQ(DFEKERNCALL.kernel, 3);
  EXPECT_EQ(DFEKERNCALL.word[0], &word);
  EXPECT_EQ(DFEKERNCALL.linexyz, LINEXYZ);
  EXPECT_EQ(DFEKERNCALL.view1[0], 2.0f);
  EXPECT_EQ(DFEKERNCALL.view1[1], 3.0f);
  EXPECT_EQ(DFEKERNCALL.view2[0], 5.0f);
  EXPECT_EQ(DFEKERNCALL.view2[1], -6.0f);
}

TEST(ModelServices, LineMeshWrapperForwardsListAndValueByReference) {
  int list[4] = {3, 1, 2, 5};
  int value = 9;
  record_wrapped_calls();
  line_mesh_wrap(list, value);
  EXPECT_EQ(DFEKERNCALL.kernel, 4);
  EXPECT_EQ(DFEKERNCALL.list, list);
  EXPECT_EQ(DFEKERNCALL.word[0], &value);
}

}  // namespace
