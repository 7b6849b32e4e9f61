// The part mesh driver's turns without a display: the settings it refuses,
// the minimum size it corrects, a mesh of two bent sheets sharing an
// edge that is rejected (the model exactly as before) or accepted, a turn
// that makes nothing, the coinciding-surface check, and the quality count.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "base/messages.h"
#include "base/progress.h"
#include "base/questions.h"
#include "edit/edit_kernel_hooks.h"
#include "geometry/bdy_fixture.h"
#include "mesh/element_appenders.h"
#include "mesh/mesh_cleanup.h"
#include "mesh/part_mesh_drv.h"
#include "mesh/quadpaver/paving_loop.h"
#include "mesh/surf_mesh_drivers.h"
#include "mesh/surf_mesh_switches.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

std::vector<int> g_msgs;
int g_summaries = 0;  // quality summaries shown

bool said(int n) { return std::find(g_msgs.begin(), g_msgs.end(), n) != g_msgs.end(); }

// A sheet bent up in x (quadratic in u, rise h at x0 + 5) over y 0..10.
int bent(float x0, float h) {
  pool_surface::Spec s;
  s.nu = 2, s.pu = 2, s.ku = {0, 0, 0, 1, 1, 1}, s.kv = {0, 0, 1, 1};
  for (float y : {0.0f, 10.0f})
    for (int i = 0; i <= 2; ++i) s.cps.push_back({x0 + 5.0f * float(i), y, i == 1 ? h : 0.0f});
  // Its model-space boundary: the curved sides sampled, the straight ones
  // by their ends (z = h / 2 at the middle: 2 t (1 - t) h).
  std::vector<pool_surface::Pt> loop;
  for (int i = 0; i <= 10; ++i) loop.push_back({x0 + float(i), 0, 2 * h * float(i) / 10 * (1 - float(i) / 10)});
  for (int i = 10; i >= 0; --i) loop.push_back({x0 + float(i), 10, 2 * h * float(i) / 10 * (1 - float(i) / 10)});
  loop.push_back(loop.front());
  s.loops = {loop};
  return pool_surface::put(s);
}

class PartMeshDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    surf_fixture::reset_store();
    NODECAP = NODE_SLOTS;
    ELEMCAP = ELEM_SLOTS;
    reset_progress_service();
    g_msgs.clear();
    MSGSVC.print_msg = [](int n, const char*) { g_msgs.push_back(n); };
    MSGSVC.ring_bell = [] {};
    g_summaries = 0;
    QUESTIONSVC.show_mesh_quality_summary = [](const int* stats) { g_summaries += stats[0] > 0; };
    FIXSIZE = 2.5f, GAPTOL = 0.5f, IGNHOLE = 0, REMESHOLD = 0, BDYCHECKMODE = 0;
    PMMINSIZE = 0.5f, PMDUPCHECK = 1, PMPERPART = 0;
  }
  void TearDown() override {
    reset_message_service();
    reset_question_service();
  }
  // Two bent (non-planar) sheets sharing the edge x = 10.
  void twisted_pair() {
    select({bent(0, 4), bent(10, -4)});
  }
  void select(const std::vector<int>& s) {
    NSELSURF = 0;
    for (int x : s) SELSURF[NSELSURF++] = x;
  }
};

struct Counts {
  int nnode = NNODE, nelem = NELEM, maxnid = MAXNID, maxeid = MAXEID;
  bool operator==(const Counts&) const = default;
};

}  // namespace

TEST_F(PartMeshDriver, SettingsAtTheirLimitsAreRefusedBeforeAnythingChanges) {
  twisted_pair();
  struct Case {
    float size, gap, hole;
    int message;
  } cases[] = {{0.001f, 0.5f, 0, 101091}, {2.5f, 0.001f, 0, 103596}, {2.5f, 0.5f, -1, 103597}};
  for (const Case& c : cases) {
    g_msgs.clear();
    FIXSIZE = c.size, GAPTOL = c.gap, IGNHOLE = c.hole;
    const Counts before;
    int action = 3;
    PARTMESHDRV(action, 1);
    EXPECT_EQ(action, 1);
    EXPECT_TRUE(said(c.message)) << c.message;
    EXPECT_FALSE(said(102933)) << "nothing meshed";
    EXPECT_TRUE(Counts{} == before);
  }
  g_msgs.clear();
  NSELSURF = 0;
  int action = 3;
  PARTMESHDRV(action, 1);
  EXPECT_EQ(g_msgs, std::vector<int>{101662});
  EXPECT_EQ(action, 1);
}

TEST_F(PartMeshDriver, TheMinimumSizeIsCorrectedAndKept) {
  // Planar squares: the turn makes no mesh, the corrected size stays.
  select({bdy_fixture::patch({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0})});
  struct Case {
    float size, min, kept;
    bool warned;
  } cases[] = {{8, 5, 2, true}, {8, 0, 2.4f, false}, {8, 4, 4, false}};
  for (const Case& c : cases) {
    g_msgs.clear();
    FIXSIZE = c.size, PMMINSIZE = c.min;
    int action = 3;
    PARTMESHDRV(action, 1);
    EXPECT_FLOAT_EQ(PMMINSIZE, c.kept);
    EXPECT_EQ(said(102957), c.warned);
    EXPECT_FLOAT_EQ(PMQCRIT[2], c.kept);
    EXPECT_FLOAT_EQ(PMQCRIT[7], c.size);
  }
}

TEST_F(PartMeshDriver, ATurnThatMakesNothingLeavesTheModelAndReturnsOne) {
  int free_node = 0, st = 0;
  ADDNODE(50, 50, 50, free_node, st);
  select({bdy_fixture::patch({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0})});
  ELEMCAP = NELEM;  // no room: the meshers make nothing
  const Counts before;
  int action = 3;
  paver_step_limit = 0;  // the quad paver fails too
  PARTMESHDRV(action, 1);
  paver_step_limit = 150000;
  EXPECT_EQ(action, 1) << "not 3: nothing waits for acceptance";
  EXPECT_TRUE(said(102933)) << "the boundaries were meshed";
  EXPECT_TRUE(Counts{} == before);
  EXPECT_EQ(NODXYZ[free_node][0], 50.0f);
}

TEST_F(PartMeshDriver, RejectRestoresTheModelAndAcceptKeepsTheSharedMesh) {
  int free_node = 0, st = 0;
  ADDNODE(50, 50, 50, free_node, st);
  const int free_id = NODEID[free_node] / 100;  // the status digits follow the display
  twisted_pair();
  const std::vector<int> surfs(SELSURF, SELSURF + 2);
  const Counts before;
  for (int turn = 0; turn < 2; ++turn) {
    int action = 3;
    PARTMESHDRV(action, 1);
    ASSERT_EQ(action, 3) << "the mesh waits" << ::testing::PrintToString(g_msgs);
    ASSERT_GT(NELEM, before.nelem);
    EXPECT_GT(PMQSTATS[0], 0) << "the quality check counted the new elements";
    EXPECT_EQ(PMQSTATS[0], PMQSTATS[1] + PMQSTATS[2]);
    EXPECT_EQ(g_summaries, turn + 1) << "the summary is shown at each mesh turn";
    // Nodes on the common edge x = 10 serve both surfaces.
    std::set<int> edge[2];
    for (int e = before.nelem + 1; e <= NELEM; ++e) {
      const int k = ELEMREC[e][1] == surfs[0] ? 0 : 1;
      ASSERT_TRUE(ELEMREC[e][1] == surfs[k]);
      for (int i = 0; i < ELNNODE(ELCODE[e]); ++i) {
        const int n = ELEMREC[e][2 + i];
        if (std::fabs(NODXYZ[n][0] - 10) < 1e-4f) edge[k].insert(n);
      }
    }
    EXPECT_FALSE(edge[0].empty());
    EXPECT_EQ(edge[0], edge[1]);
    if (turn == 0) {
      action = 5;
      PARTMESHDRV(action, 1);
      EXPECT_EQ(action, 5);
      EXPECT_TRUE(Counts{} == before);
      EXPECT_EQ(NODEID[free_node] / 100, free_id) << "the free node stays";
      for (int s : surfs) EXPECT_LT(std::abs(SURFREC[s][9]), 10);
    } else {
      action = 4;
      PARTMESHDRV(action, 1);
      EXPECT_EQ(action, 4);
      EXPECT_GT(NELEM, before.nelem);
      EXPECT_EQ(NODEID[free_node] / 100, free_id) << "the free node stays after the accept";
      for (int s : surfs) EXPECT_GE(std::abs(SURFREC[s][9]), 10);
      for (int e = before.nelem + 1; e <= NELEM; ++e) EXPECT_EQ(ELEMREC[e][9], 0);
    }
  }
}

TEST_F(PartMeshDriver, OfTwoCoincidingSurfacesOnlyOneIsMeshedWithTheCheckOn) {
  for (int check : {1, 0}) {
    surf_fixture::reset_store();
    const int a = bent(0, 4);
    const int b = bent(0, 4);
    select({a, b});
    PMDUPCHECK = check;
    int action = 3;
    PARTMESHDRV(action, 1);
    ASSERT_EQ(action, 3);
    std::set<int> meshed;
    for (int e = 1; e <= NELEM; ++e) meshed.insert(ELEMREC[e][1]);
    EXPECT_EQ(meshed.size(), check ? 1u : 2u) << check;
    if (check) {
      EXPECT_EQ(*meshed.begin(), b) << "the last of the group is kept";
    }
    action = 5;
    PARTMESHDRV(action, 1);
    EXPECT_EQ(NELEM, 0);
  }
}

TEST(MeshQualityCheck, CountsEachLimit) {
  set_model_workspace_values();
  surf_fixture::reset_store();
  NODECAP = NODE_SLOTS;
  ELEMCAP = ELEM_SLOTS;
  NOELDRAW = 1;
  // criteria: quad 30..150 degrees, edges 1..5, triangle 15..150, aspect 3.
  float crit[18] = {30, 150, 1, 5, 0, 0, 1, 2, 0, 2, 1, 2, 1, 15, 150, 15, 0.5f, 3};
  auto elem = [](std::vector<std::array<float, 3>> pts) {
    int n[4], st = 0;
    for (size_t i = 0; i < pts.size(); ++i) ADDNODE(pts[i][0], pts[i][1], pts[i][2], n[i], st);
    ADDSHELLELEM(n, 4, 1, int(pts.size()), 0, st);
  };
  struct Case {
    std::vector<std::array<float, 3>> pts;
    std::vector<int> words;  // statistics words (0-based) counted once
  } cases[] = {
      {{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {0, 1}},                   // good quad
      {{{0, 0, 0}, {2, 0, 0}, {1, 1.7f, 0}}, {0, 2}},                          // good triangle
      {{{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0.5f, 0}, {0, 0.5f, 0}}, {0, 1, 3, 5}},  // small quad
      {{{0, 0, 0}, {8, 0, 0}, {8, 1.5f, 0}, {0, 1.5f, 0}}, {0, 1, 3, 6, 7}},   // long: size and aspect
      {{{0, 0, 0}, {4, 0, 0}, {2, 0.3f, 0}}, {0, 2, 3, 8, 9}},                 // flat triangle
      {{{0, 0, 0}, {2, 0, 0}, {6, 2, 0}, {4, 2, 0}}, {0, 1, 3, 10}},           // skew quad: 26.6 and 153.4
  };
  for (const Case& c : cases) {
    const int first = NELEM + 1;
    elem(c.pts);
    int stats[20] = {}, status = 9;
    check_mesh_quality(first, NELEM, crit, 2, stats, status);
    EXPECT_EQ(status, 0);
    int expected[20] = {};
    for (int w : c.words) expected[w] = 1;
    if (std::count(c.words.begin(), c.words.end(), 10)) expected[11] = 1;  // its largest angle too
    EXPECT_EQ(std::vector<int>(stats, stats + 20), std::vector<int>(expected, expected + 20)) << first;
  }
  NOELDRAW = 0;
}

TEST_F(PartMeshDriver, PerPartModeAcceptsEachPartAtOnce) {
  // Two parts, one bent sheet each: both meshed and accepted, nothing waits.
  NPART = std::max(NPART, 2);
  PARTON[1] = PARTON[2] = 1;
  const int a = bent(0, 4), b = bent(30, 4);
  SURFREC[b][1] = 2;
  select({a, b});
  PMPERPART = 1;
  int action = 3;
  PARTMESHDRV(action, 1);
  EXPECT_EQ(action, 1);
  EXPECT_TRUE(said(102986));
  EXPECT_TRUE(said(102980)) << "one part left after the first";
  EXPECT_EQ(g_summaries, 0) << "no quality summary in per-part mode";
  std::set<int> parts;
  for (int e = 1; e <= NELEM; ++e) {
    parts.insert(ELPART(ELCODE[e]));
    EXPECT_EQ(ELEMREC[e][9], 0);
  }
  EXPECT_EQ(parts, (std::set<int>{1, 2}));
  for (int s : {a, b}) EXPECT_GE(std::abs(SURFREC[s][9]), 10);
  PMPERPART = 0;
}

TEST_F(PartMeshDriver, HolesMeshedOverComeBackAfterTheTurn) {
  // A sheet with a small hole (span 1.41) in its loops: with IGNHOLE 2 the
  // hole is meshed over (the mesh covers its middle), with 0 or 0.01 it is
  // not; after the turn the surface has its loops again.
  pool_surface::Spec s;
  s.nu = 2, s.pu = 2, s.ku = {0, 0, 0, 1, 1, 1}, s.kv = {0, 0, 1, 1};
  for (float y : {0.0f, 10.0f})
    for (int i = 0; i <= 2; ++i) s.cps.push_back({5.0f * float(i), y, i == 1 ? 4.0f : 0.0f});
  auto z = [](float x) { return 2 * 4.0f * x / 10 * (1 - x / 10); };
  std::vector<pool_surface::Pt> outer, hole, uv_outer, uv_hole;
  for (int i = 0; i <= 10; ++i) outer.push_back({float(i), 0, z(float(i))});
  for (int i = 10; i >= 0; --i) outer.push_back({float(i), 10, z(float(i))});
  outer.push_back(outer.front());
  for (auto [x, y] : {std::pair{4.5f, 4.5f}, {5.5f, 4.5f}, {5.5f, 5.5f}, {4.5f, 5.5f}, {4.5f, 4.5f}})
    hole.push_back({x, y, z(x)}), uv_hole.push_back({x / 10, y / 10, 0});
  uv_outer = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  s.loops = {outer, hole, uv_outer, uv_hole};
  s.loop_flag = 1;
  const int sheet = pool_surface::put(s);
  std::vector<int> loops_before(SLOOP.v + SURFREC[sheet][7], SLOOP.v + SURFREC[sheet][7] + 4);
  select({sheet});
  for (float ignore : {0.0f, 0.01f, 2.0f}) {
    IGNHOLE = ignore;
    int action = 3;
    PARTMESHDRV(action, 1);
    ASSERT_EQ(action, 3);
    bool over_hole = false;  // an element over the hole's middle (5, 5) seen from above
    for (int e = 1; e <= NELEM && !over_hole; ++e) {
      int count = 0, nodes[4] = {0, 0, 0, 0};
      get_elem_nodes(e, count, nodes);
      int pos = 0, neg = 0;
      for (int k = 0; k < count; ++k) {
        const float *a = NODXYZ[nodes[k]], *b = NODXYZ[nodes[(k + 1) % count]];
        const float c = (b[0] - a[0]) * (5 - a[1]) - (b[1] - a[1]) * (5 - a[0]);
        pos += c > 0, neg += c < 0;
      }
      over_hole = count >= 3 && (pos == count || neg == count);
    }
    EXPECT_EQ(over_hole, ignore > 0.01f) << ignore;
    EXPECT_EQ(SURFREC[sheet][6], 4) << "the hole is back";
    EXPECT_EQ(std::vector<int>(SLOOP.v + SURFREC[sheet][7], SLOOP.v + SURFREC[sheet][7] + 4), loops_before);
    action = 5;
    PARTMESHDRV(action, 1);
  }
  IGNHOLE = 0;
}
