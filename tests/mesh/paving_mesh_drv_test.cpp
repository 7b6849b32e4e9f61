// The paving mesh driver and its entries on flat patches stored as model
// surfaces: the binder mesh of neighbouring surfaces, the silent die-face
// run onto the nodes already on a surface's boundary, the side-count
// boundary, accept and reject, and the quality limits each run takes.
#include <gtest/gtest.h>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "base/menus.h"
#include "base/messages.h"
#include "base/progress.h"
#include "base/questions.h"
#include "geometry/nurbs_eval.h"
#include "geometry/pool_surface.h"
#include "graphics/primitives.h"
#include "graphics/view_state.h"
#include "mesh/binder_mesh.h"
#include "mesh/conn_points.h"
#include "mesh/element_appenders.h"
#include "mesh/pave_driver_records.h"
#include "mesh/paving_mesh_drv.h"
#include "mesh/quality_criteria.h"
#include "mesh/node_elem_helpers.h"
#include "mesh/paver_work.h"
#include "mesh/remesh_entries.h"
#include "mesh/spare_driver_ops.h"
#include "mesh/surf_bdy_pts.h"
#include "mesh/surf_mesh_switches.h"
#include "mesh/surf_side_bdy.h"
#include "geometry/iges_faces.h"
#include "mesher_fixture.h"
#include "support/call_logs.h"
#include "support/kvtest.h"
#include "model/picking.h"
#include "model/store.h"
#include "value_answers.h"

namespace {

using pool_surface::Pt;

// A flat patch x0..x1 by y0..y1 (u along x, v along y) in part 1, trimmed
// by the closed polyline of its model points `loop` (counter-clockwise).
// The corners may be lifted (z at (x0, y0), (x1, y0), (x0, y1), (x1, y1)).
int patch(float x0, float x1, float y0, float y1, std::vector<Pt> loop = {}, std::array<float, 4> z = {0, 0, 0, 0}) {
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 1, 1};
  s.cps = {{x0, y0, z[0]}, {x1, y0, z[1]}, {x0, y1, z[2]}, {x1, y1, z[3]}};
  if (loop.empty()) loop = {{x0, y0, z[0]}, {x1, y0, z[1]}, {x1, y1, z[3]}, {x0, y1, z[2]}, {x0, y0, z[0]}};
  std::vector<Pt> uv;
  for (const Pt& p : loop) uv.push_back({(p[0] - x0) / (x1 - x0), (p[1] - y0) / (y1 - y0), 0});
  s.loops = {loop, uv};
  s.loop_flag = 1;
  s.part = 1;
  return pool_surface::put(s);
}

// A patch curved across y (z = 20 t (1 - t), t = (y - y0) / (y1 - y0)),
// quadratic in v: neighbours along x share their edges exactly.
int curved_patch(float x0, float x1, float y0, float y1) {
  pool_surface::Spec s;
  s.ku = {0, 0, 1, 1};
  s.kv = {0, 0, 0, 1, 1, 1};
  s.nv = 2, s.pv = 2;
  const float ym = (y0 + y1) / 2;
  s.cps = {{x0, y0, 0}, {x1, y0, 0}, {x0, ym, 10}, {x1, ym, 10}, {x0, y1, 0}, {x1, y1, 0}};
  std::vector<Pt> loop, uv;
  const float at[9][2] = {{0, 0}, {1, 0}, {1, 0.25f}, {1, 0.5f}, {1, 0.75f}, {1, 1}, {0, 1}, {0, 0.5f}, {0, 0}};
  for (const auto& q : at) {
    const float t = q[1];
    loop.push_back({x0 + q[0] * (x1 - x0), y0 + t * (y1 - y0), 20 * t * (1 - t)});
    uv.push_back({q[0], t, 0});
  }
  s.loops = {loop, uv};
  s.loop_flag = 1;
  s.part = 1;
  return pool_surface::put(s);
}

int quality_page_answer = 1;
float quality_page_tri_min = -1;
void page(const char*, const char* labels, const int& rows, float* values, int& answer) {
  answer = quality_page_answer;
  if (answer && quality_page_tri_min >= 0) {
    for (int r = 0; r < rows; ++r)
      if (std::strncmp(labels + 36 * r, "MIN INT. ANGLE (TRI)", 20) == 0) values[r] = quality_page_tri_min;
  }
}
int summaries = 0;
void summary(const int*) { ++summaries; }

class PavingMeshDrv : public ::testing::Test {
 protected:
  void SetUp() override {
    mesher_fixture::reset_model();
    NPART = 1, CURPART = 1, PARTON[1] = 1;
    std::memset(PARTNAME[1], ' ', PARTNAME_LEN);
    std::memcpy(PARTNAME[1], "C_BINDER", 8);
    ADAPTSIZE = 0, USECONPTS = 0, ELEMTYPE2D = 0, AUTOPLNORM = 0;
    IDRAW = -1;
    quality_page_answer = 1, quality_page_tri_min = -1, summaries = 0;
    QUESTIONSVC.edit_real_table = page;
    QUESTIONSVC.show_mesh_quality_summary = summary;
  }
  void TearDown() override {
    reset_question_service();
    reset_menu_service();
    reset_message_service();
    kvtest::clear_value_answers();
    ADAPTSIZE = 0, USECONPTS = 0;
  }
};

struct Mesh {
  int quads = 0, tris = 0;
  std::map<std::pair<int, int>, int> uses;  // undirected edge -> elements
  int flips = 0;                            // edges run the same way twice
};

Mesh live_elements() {
  Mesh m;
  std::map<std::pair<int, int>, int> way;
  for (int e = 1; e <= NELEM; ++e) {
    const int nn = ELNNODE(ELCODE[e]);
    if (ELEMREC[e][0] < 1 || nn < 3) continue;
    (nn == 4 ? m.quads : m.tris)++;
    for (int k = 0; k < nn; ++k) {
      const int a = ELEMREC[e][2 + k], b = ELEMREC[e][2 + (k + 1) % nn];
      const auto key = std::minmax(a, b);
      ++m.uses[key];
      way[key] += a < b ? 1 : -1;
    }
  }
  for (const auto& [key, w] : way)
    if (m.uses[key] == 2 && w != 0) ++m.flips;
  return m;
}

// Every edge in one or two elements, the ones in a single element on the
// outline x0..x1 by y0..y1; none run the same way by both of its elements.
void expect_conforming(float x0, float x1, float y0, float y1) {
  const Mesh m = live_elements();
  EXPECT_GT(m.quads, 0);
  EXPECT_EQ(m.flips, 0);
  auto on_outline = [&](int n) {
    const float* p = NODXYZ[n];
    return std::fabs(p[0] - x0) < 1e-3f || std::fabs(p[0] - x1) < 1e-3f || std::fabs(p[1] - y0) < 1e-3f ||
           std::fabs(p[1] - y1) < 1e-3f;
  };
  for (const auto& [edge, count] : m.uses) {
    EXPECT_LE(count, 2);
    if (count == 1) {
      EXPECT_TRUE(on_outline(edge.first) && on_outline(edge.second))
          << edge.first << "-" << edge.second << " at " << NODXYZ[edge.first][0] << "," << NODXYZ[edge.first][1] << ","
          << NODXYZ[edge.first][2] << " / " << NODXYZ[edge.second][0] << "," << NODXYZ[edge.second][1];
    }
  }
}

TEST_F(PavingMeshDrv, TheBinderPartIsPavedWithSharedEdgeNodesAndAccepted) {
  const int a = patch(0, 60, 0, 40), b = patch(60, 120, 0, 40);
  BINDERMESH(10);
  expect_conforming(0, 120, 0, 40);
  const Mesh m = live_elements();
  EXPECT_GE(m.quads, 40) << "a 120 x 40 area at size 10";
  for (int e = 1; e <= NELEM; ++e) {
    if (ELEMREC[e][0] < 1) continue;
    float cx = 0;
    for (int k = 0; k < ELNNODE(ELCODE[e]); ++k) cx += NODXYZ[ELEMREC[e][2 + k]][0];
    EXPECT_EQ(ELEMREC[e][1], cx / float(ELNNODE(ELCODE[e])) < 60 ? a : b) << "word 2 names the element's surface";
  }
  EXPECT_EQ(SURFREC[a][9], 10);
  EXPECT_EQ(SURFREC[b][9], 10);
  // The entry's limits: the uniform defaults, the sizes around 10.
  EXPECT_NEAR(QLIMIT[9], 0.9961947f, 1e-7f);
  EXPECT_FLOAT_EQ(QLIMIT[7], 15);
  EXPECT_FLOAT_EQ(QLIMIT[6], 2);
  EXPECT_EQ(summaries, 0) << "an entry call shows no summary";
}

TEST_F(PavingMeshDrv, BinderEntriesNeedThePartAndItsSurfaces) {
  std::memcpy(PARTNAME[1], "DIE     ", 8);
  BINDERMESH(10);
  std::memcpy(PARTNAME[1], "C_BINDER", 8);
  BINDERMESHAUTO();
  EXPECT_EQ(NELEM, 0);
  const float box[4] = {0, 2000, 0, 1000};
  EXPECT_NEAR(binder_auto_size(box, 0), std::sqrt(3000.0f * 2000.0f / 6000.0f), 1e-4f) << "margin 500 from the box";
  const float small[4] = {0, 20, 0, 10};
  EXPECT_FLOAT_EQ(binder_auto_size(small, 10), 4) << "at least 4";
}

TEST_F(PavingMeshDrv, ARejectTakesTheModelBack) {
  const int a = patch(0, 50, 0, 50);
  float p[3] = {500, 0, 0};
  int node = 0, status = 0;
  ADDNODE(p[0], p[1], p[2], node, status);
  const int nnode = NNODE, nelem = NELEM, maxnid = MAXNID, maxeid = MAXEID;
  SELSURF[0] = a;
  int n = 1, action = 13;
  PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, 10, 10, 0.15f, 1, action);
  EXPECT_EQ(action, 3);
  EXPECT_GT(NELEM, nelem);
  action = 15;
  PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, 10, 10, 0.15f, 1, action);
  EXPECT_EQ(NNODE, nnode);
  EXPECT_EQ(NELEM, nelem);
  EXPECT_EQ(MAXNID, maxnid);
  EXPECT_EQ(MAXEID, maxeid);
  EXPECT_EQ(SURFREC[a][9], 1) << "not marked meshed";
  EXPECT_FLOAT_EQ(NODXYZ[node][0], 500) << "the free node stays";
}

// Scripted screen menus of the picking conversation: each answer with the
// cursor position it comes with (0, 0 none).
struct MenuPick {
  int answer;
  float x = 0, y = 0;
};
std::vector<MenuPick> menu_script;
std::vector<int> messages;
void scripted_menu(const int& number, int& answer) {
  if (number != 20014 || menu_script.empty()) {
    answer = -1;
    return;
  }
  answer = menu_script.front().answer;
  PICKXY[0] = menu_script.front().x, PICKXY[1] = menu_script.front().y;
  menu_script.erase(menu_script.begin());
}
void start_picking(std::vector<MenuPick> script) {
  menu_script = std::move(script);
  messages.clear();
  MENUSVC.draw_menu_f = scripted_menu;
  MSGSVC.print_msg = [](int n, const char*) { messages.push_back(n); };
  const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::memcpy(VIEWAXES, axes, sizeof axes);
  const float win[4] = {-10, 110, -10, 60};
  std::memcpy(VIEWWIN, win, sizeof win);
}
int node_at(float x, float y, float z) {
  int node = 0, status = 0;
  ADDNODE(x, y, z, node, status);
  return node;
}
void add_line(std::vector<Pt> pts) {
  for (const Pt& p : pts) {
    ++NLPT;
    std::copy(p.begin(), p.end(), LINEXYZ[NLPT]);
  }
  ++NLINE;
  LINEPK[NLINE] = NLPT * 1000 + 1;
}

TEST_F(PavingMeshDrv, PickedNodesAndPointsWithTakeBackAndCancel) {
  const int a = patch(0, 100, 0, 50);
  const int n1 = node_at(10, 10, 0), n2 = node_at(20, 20, 0), merged = node_at(90, 40, 0);
  NODEID[merged] = NODEID[merged] / 100 * 100;
  SELSURF[0] = a;
  // Two nodes, both taken back, then nothing left to take back; an edge
  // point and an inside point (one surface: no surface is asked for); a
  // node merged away is refused.
  start_picking({{3, 10, 10}, {3, 20, 20}, {5}, {5}, {5}, {1, 50, 1}, {2, 30, 20}, {3, 90, 40}, {-1}});
  set_draw_capture(true);
  clear_captured_markers();
  int all = -1, cancel = -1;
  PICKCONNPTS(1, all, cancel);
  set_draw_capture(false);
  // Each pick marked, each node taken back marked out again.
  std::vector<std::pair<int, float>> marks;  // colour, x
  for (const CapturedMarker& m : captured_markers()) marks.push_back({m.colour, m.xyz[0]});
  EXPECT_EQ(marks, (std::vector<std::pair<int, float>>{{15, 10}, {15, 20}, {0, 20}, {0, 10}, {15, 50}, {15, 30}, {15, 90}}));
  EXPECT_EQ(all, 0);
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 101685), 2) << n1 << " and " << n2 << " picked";
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 102397), 1);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 102774), 1);
  EXPECT_EQ(NPICKNODE, 0);
  ASSERT_EQ(NPICKPT, 2);
  EXPECT_EQ(PICKPTFLAG[0], -a) << "on the edge";
  EXPECT_NEAR(PICKPTXYZ[0][0], 50, 1e-3f);
  EXPECT_NEAR(PICKPTXYZ[0][1], 0, 1e-3f);
  EXPECT_NEAR(PICKPTU[0], 0.5f, 1e-4f);
  EXPECT_EQ(PICKPTFLAG[1], a) << "inside";
  EXPECT_NEAR(PICKPTXYZ[1][0], 30, 0.5f);
  EXPECT_NEAR(PICKPTXYZ[1][1], 20, 0.5f);
  // Cancel drops every pick; all nodes is only a flag.
  start_picking({{3, 10, 10}, {6}, {-2}});
  PICKCONNPTS(1, all, cancel);
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(all, 1);
  EXPECT_EQ(NPICKNODE + NPICKPT, 0);
}

TEST_F(PavingMeshDrv, WithSeveralSurfacesThePickFindsTheOneUnderTheCursor) {
  const int a = patch(0, 100, 0, 50), b = patch(100, 200, 0, 50);
  PARTON[1] = 1;
  SELSURF[0] = a, SELSURF[1] = b;
  start_picking({{2, 150, 20}, {1, 30, 49}, {-1}});
  int all = 0, cancel = 0;
  PICKCONNPTS(2, all, cancel);
  ASSERT_EQ(NPICKPT, 2);
  EXPECT_EQ(PICKPTFLAG[0], b);
  EXPECT_NEAR(PICKPTXYZ[0][0], 150, 0.5f);
  EXPECT_EQ(PICKPTFLAG[1], -a) << "the edge point of the surface under the cursor";
  EXPECT_NEAR(PICKPTXYZ[1][1], 50, 1e-3f);
}

TEST_F(PavingMeshDrv, ModelPointsAreTakenOntoTheSurfacesWithinTheTolerance) {
  const int a = patch(0, 100, 0, 50);
  SELSURF[0] = a;
  const float box[6] = {0, 100, 0, 50, 0, 0};
  std::copy(box, box + 6, SFBOX[1]);
  add_line({{50, 0.8f, 0}});   // near the edge: an edge point, its own position
  add_line({{50, 1.2f, 0}});   // too far from the edge: inside
  add_line({{30, 25, 0.3f}});  // inside, its own position
  add_line({{70, 25, 0.7f}});  // inside, moved onto the surface
  add_line({{20, 20, 5}});     // beyond the tolerance
  add_line({{40, 25, 0}, {41, 25, 0}});  // a line of two points never counts
  script_value_answers({{1, {}, {3}}});
  start_picking({{4}, {4}, {-1}});
  int all = 0, cancel = 0;
  PICKCONNPTS(1, all, cancel);
  EXPECT_EQ(kvtest::value_dialog_titles(), std::vector<std::string>{"Input tolerance"});
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 102784), 1);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 102780), 1) << "the second search is refused";
  ASSERT_EQ(NPICKPT, 4);
  std::vector<std::pair<int, float>> got;
  for (int k = 0; k < NPICKPT; ++k) got.push_back({PICKPTFLAG[k], PICKPTXYZ[k][2]});
  // The search keeps the order of the points sorted by x.
  EXPECT_FLOAT_EQ(PICKPTXYZ[0][0], 30);
  EXPECT_EQ(got[0], (std::pair<int, float>{a, 0.3f}));
  // The two at x = 50 in either order: the one 0.8 from the edge on it.
  const int edge = PICKPTFLAG[1] < 0 ? 1 : 2;
  EXPECT_EQ(PICKPTFLAG[edge], -a);
  EXPECT_FLOAT_EQ(PICKPTXYZ[edge][1], 0.8f);
  EXPECT_EQ(PICKPTFLAG[3 - edge], a);
  EXPECT_FLOAT_EQ(PICKPTXYZ[3 - edge][1], 1.2f);
  EXPECT_EQ(PICKPTFLAG[3], a);
  EXPECT_NEAR(PICKPTXYZ[3][2], 0, 1e-3f) << "0.7 off the surface: moved onto it";
}

TEST_F(PavingMeshDrv, AFullPickedPointListRefusesMorePoints) {
  const int a = patch(0, 100, 0, 50);
  SELSURF[0] = a;
  const float box[6] = {0, 100, 0, 50, 0, 0};
  std::copy(box, box + 6, SFBOX[1]);
  start_picking({});
  NPICKPT = PICKPT_CAP - 1;
  const float pts[3][3] = {{10, 10, 0}, {20, 10, 0}, {30, 10, 0}};
  int idx[3] = {0, 1, 2}, found = 0;
  PROJPTSSURFS(pts, 1, idx, 3, found, 3);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(NPICKPT, PICKPT_CAP);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 102788), 1);
  NPICKPT = 0;
}

TEST_F(PavingMeshDrv, PickedNodesJoinTheSideCountBoundaryAndInsidePointsPullANode) {
  const int a = patch(0, 100, 0, 50);
  const int near = node_at(30, 0.4f, 0), far = node_at(60, 0.6f, 0);
  USECONPTS = 1;
  SELSURF[0] = a;
  start_picking({{3, 30, 0.4f}, {3, 60, 0.6f}, {2, 47, 23}, {-1}});
  script_value_answers({{1, {10, 5, 0, 0}, {}}});
  int n = 1, action = 3;
  PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, 0, 0, 0, 1, action);
  ASSERT_EQ(action, 3);
  std::set<int> used;
  for (int e = 1; e <= NELEM; ++e)
    for (int k = 0; k < ELNNODE(ELCODE[e]); ++k) used.insert(ELEMREC[e][2 + k]);
  EXPECT_TRUE(used.count(near)) << "0.4 from the side: a boundary node";
  EXPECT_FALSE(used.count(far)) << "0.6 from the side: left out";
  EXPECT_FLOAT_EQ(NODXYZ[near][1], 0.4f) << "a picked node keeps its place";
  int bottom = 0;
  bool pulled = false;
  for (int node : used) {
    bottom += NODXYZ[node][1] < 0.5f;
    pulled = pulled || (std::fabs(NODXYZ[node][0] - 47) < 0.5f && std::fabs(NODXYZ[node][1] - 23) < 0.5f);
  }
  EXPECT_EQ(bottom, 11) << "10 elements on side 1, one of its nodes the picked one";
  EXPECT_TRUE(pulled) << "an interior node moved onto the inside point";
  EXPECT_EQ(PICKPTFLAG[0], 0) << "the inside point is used up";
  // A point farther than the element size from every new node moves none.
  const std::vector<float> before(&NODXYZ[1][0], &NODXYZ[NNODE][0] + 3);
  PICKPTFLAG[0] = a, PICKPTXYZ[0][2] = 30;
  SNAPPICKPTS(a, NBNO1 + 1, 10);
  EXPECT_EQ(PICKPTFLAG[0], a);
  EXPECT_EQ(before, std::vector<float>(&NODXYZ[1][0], &NODXYZ[NNODE][0] + 3));
  action = 4;
  PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, 0, 0, 0, 1, action);
  EXPECT_EQ(SURFREC[a][9], 10);
}

TEST_F(PavingMeshDrv, RefusedRunsMakeNothing) {
  const int a = patch(0, 50, 0, 50), b = patch(50, 100, 0, 50);
  struct Case {
    int adaptive;
    float s1, s2, s3;
    int n;
  } cases[] = {{0, 0, 0, 0, 2}, {1, -1, 0, 0, 1}, {1, 10, -1, 0, 1}, {1, 10, 20, 0, 1}, {1, 10, 5, -1, 1}};
  for (const Case& c : cases) {
    ADAPTSIZE = c.adaptive;
    SELSURF[0] = a, SELSURF[1] = b;
    int n = c.n, action = 13;
    PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, c.s1, c.s2, c.s3, 1, action);
    EXPECT_EQ(action, 1);
    EXPECT_EQ(NELEM, 0);
    EXPECT_EQ(NNODE, 0);
  }
}

TEST_F(PavingMeshDrv, AdaptiveDefaultsAndTheirLimits) {
  ADAPTSIZE = 1;
  SELSURF[0] = patch(0, 50, 0, 50);
  int n = 1, action = 13;
  PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, 0, 0, 0, 1, action);
  EXPECT_EQ(action, 3);
  EXPECT_NEAR(sizemax, 36, 1e-5f);
  EXPECT_NEAR(smin, 2.2f, 1e-5f);
  EXPECT_FLOAT_EQ(CHORDTOL, 0.05f);
  EXPECT_NEAR(QLIMIT[9], 0.9993908f, 1e-7f);
  EXPECT_FLOAT_EQ(QCRIT[9], 2);
  EXPECT_FLOAT_EQ(QLIMIT[7], 52) << "1.3 x 40";
  EXPECT_GT(NELEM, 0);
}

// Nodes along x = x0 of the given mesh, sorted by y.
std::vector<int> nodes_on_x(float x) {
  std::vector<int> out;
  for (int n = 1; n <= NNODE; ++n)
    if (std::fabs(NODXYZ[n][0] - x) < 1e-4f) out.push_back(n);
  std::sort(out.begin(), out.end(), [](int p, int q) { return NODXYZ[p][1] < NODXYZ[q][1]; });
  return out;
}

// Two meshed squares with a gap between them whose top and bottom have
// nodes at 40 and 50; the gap surface trimmed through all those nodes
// (the top node at x = 50 left out when asked).
int gap_surface(bool all_nodes, std::vector<int>& bdy) {
  const int left = patch(0, 30, 0, 30), right = patch(60, 90, 0, 30);
  mesh_binder_surf(left, 10, 10);
  mesh_binder_surf(right, 10, 10);
  const std::vector<int> l = nodes_on_x(30), r = nodes_on_x(60);
  EXPECT_GE(l.size(), 3u);
  std::vector<Pt> loop;
  auto add = [&](int n) {
    loop.push_back({NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]});
    bdy.push_back(n);
  };
  auto fresh = [&](float x, float y, bool keep) {
    int n = 0, st = 0;
    if (keep) {
      ADDNODE(x, y, 0.0f, n, st);
      add(n);
    } else {
      loop.push_back({x, y, 0});
    }
  };
  add(l.front());
  fresh(40, 0, true), fresh(50, 0, true);
  for (int n : r) add(n);
  fresh(50, 30, all_nodes), fresh(40, 30, true);
  for (auto it = l.rbegin(); it != l.rend(); ++it) add(*it);
  SURFREC[left][9] = SURFREC[right][9] = 10;
  return patch(30, 60, 0, 30, loop);
}

TEST_F(PavingMeshDrv, DieFaceRunMeshesAGapOntoItsBoundaryNodes) {
  std::vector<int> bdy;
  const int gap = gap_surface(true, bdy);
  const int nnode = NNODE;
  DFESURFMESH(gap);
  expect_conforming(0, 90, 0, 30);
  EXPECT_EQ(SURFREC[gap][9], 10);
  EXPECT_EQ(USECONPTS, 0) << "restored";
  // Only interior nodes are new: none lies on an old node.
  for (int n = nnode + 1; n <= NNODE; ++n)
    for (int o = 1; o <= nnode; ++o) {
      const float d = std::fabs(NODXYZ[n][0] - NODXYZ[o][0]) + std::fabs(NODXYZ[n][1] - NODXYZ[o][1]);
      EXPECT_GT(d, 1e-6f) << n << " repeats " << o;
    }
  std::set<int> used;
  for (int e = 1; e <= NELEM; ++e)
    if (ELEMREC[e][1] == gap)
      for (int k = 0; k < ELNNODE(ELCODE[e]); ++k) used.insert(ELEMREC[e][2 + k]);
  for (int n : bdy) EXPECT_TRUE(used.count(n)) << "boundary node " << n << " is used";
}

TEST_F(PavingMeshDrv, DieFaceRunWithAPointOffTheNodesMakesNothing) {
  std::vector<int> bdy;
  const int gap = gap_surface(false, bdy);
  const int nnode = NNODE, nelem = NELEM;
  DFESURFMESH(gap);
  EXPECT_EQ(NNODE, nnode);
  EXPECT_EQ(NELEM, nelem);
  EXPECT_EQ(SURFREC[gap][9], 1) << "a surface without a mesh is not marked meshed";
}

TEST(SideCounts, CountsAndSamples) {
  struct Case {
    int sides;
    std::vector<int> given, used;
    bool ok;
  } cases[] = {{4, {5, 3, 0, 0}, {5, 3, 5, 3}, true},
               {4, {5, 3, 0, 2}, {5, 3, 5, 2}, true},
               {4, {0, 3, 4, 4}, {0, 3, 4, 4}, false},
               {3, {5, 0, 2}, {5, 0, 2}, false},
               {2, {1, 1}, {1, 1}, true}};
  for (const Case& c : cases) {
    int counts[7] = {};
    std::copy(c.given.begin(), c.given.end(), counts + 1);
    EXPECT_EQ(complete_side_counts(c.sides, counts), c.ok);
    EXPECT_EQ(std::vector<int>(counts + 1, counts + 1 + c.sides), c.used);
  }
  EXPECT_EQ(side_search_samples(9, 3), 30);
  EXPECT_EQ(side_search_samples(12, 3), 22);
  EXPECT_EQ(side_search_samples(18, 3), 15);
}

TEST_F(PavingMeshDrv, SizeZeroMeshesByTheSideCountsAndThePageLimits) {
  const int a = patch(0, 100, 0, 50);
  script_value_answers({{1, {10, 5, 0, 0}, {}}});
  quality_page_tri_min = 6;
  SELSURF[0] = a;
  int n = 1, action = 3;
  PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, 0, 0, 0, 1, action);
  EXPECT_EQ(action, 3);
  EXPECT_EQ(kvtest::value_dialog_titles(), std::vector<std::string>{"NO. OF ELEMENTS"});
  EXPECT_FLOAT_EQ(CURMSIZE, 10) << "sides 100, 50, 100, 50 with 10, 5, 10, 5";
  // The page's edit reaches the limits: min(6 / 2, 5) = 3 degrees.
  EXPECT_FLOAT_EQ(QCRIT[9], 3);
  EXPECT_NEAR(QLIMIT[9], std::cos(3 * 3.1415927f / 180), 1e-7f);
  EXPECT_EQ(summaries, 1);
  expect_conforming(0, 100, 0, 50);
  int bottom = 0, left = 0;
  for (int node = 1; node <= NNODE; ++node) {
    bottom += std::fabs(NODXYZ[node][1]) < 1e-3f;
    left += std::fabs(NODXYZ[node][0]) < 1e-3f;
  }
  EXPECT_EQ(bottom, 11) << "10 elements on side 1";
  EXPECT_EQ(left, 6) << "N4 0 takes N2 = 5";
  action = 4;
  PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, 0, 0, 0, 1, action);
  EXPECT_EQ(n, 0);
  EXPECT_FLOAT_EQ(CURMSIZE, 0) << "the side-count size is not kept";
  EXPECT_EQ(SURFREC[a][9], 10);
}

TEST_F(PavingMeshDrv, ACancelledPageOrCountDialogMakesNothing) {
  const int a = patch(0, 100, 0, 50);
  SELSURF[0] = a;
  quality_page_answer = 0;
  ADAPTSIZE = 0;
  fill_quality_criteria();
  QCRIT[0] = 77;
  int n = 1, action = 3;
  PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, 10, 0, 0, 1, action);
  EXPECT_EQ(action, 1);
  EXPECT_EQ(NELEM, 0);
  quality_page_answer = 1;
  script_value_answers({{3, {}, {}}});
  action = 3;
  PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, 0, 0, 0, 1, action);
  EXPECT_EQ(action, 1);
  EXPECT_EQ(NELEM, 0);
  EXPECT_EQ(NNODE, 0);
}

TEST_F(PavingMeshDrv, BoundaryPointsOfATrimmedAndAnUntrimmedSurface) {
  static float pts[SURFBDY_PT_CAP][3], u[SURFBDY_PT_CAP], v[SURFBDY_PT_CAP];
  int ends[SURFBDY_LOOP_CAP], nloops = 0, starts[4], untrimmed = -1;
  const int t = patch(0, 100, 0, 50);
  SURFBDYPTS(t, pts, u, v, ends, nloops, starts, untrimmed);
  EXPECT_EQ(nloops, 1);
  EXPECT_EQ(ends[0], 5);
  EXPECT_EQ(untrimmed, 0);
  EXPECT_FLOAT_EQ(pts[2][0], 100);
  EXPECT_FLOAT_EQ(pts[2][1], 50);
  SURFREC[t][9] = 0;  // as untrimmed: 25 segments a side
  SURFBDYPTS(t, pts, u, v, ends, nloops, starts, untrimmed);
  EXPECT_EQ(untrimmed, 1);
  EXPECT_EQ(ends[0], 101);
  EXPECT_EQ(std::vector<int>(starts, starts + 4), (std::vector<int>{0, 25, 50, 75}));
  EXPECT_FLOAT_EQ(pts[100][0], pts[0][0]);
  EXPECT_FLOAT_EQ(pts[25][0], 100);
}

TEST_F(PavingMeshDrv, QuadRemeshAttachesToTheNodesAroundAGap) {
  for (bool all : {true, false}) {
    SCOPED_TRACE(all ? "every boundary point on a node" : "one point off the nodes");
    SetUp();
    std::vector<int> bdy;
    const int gap = gap_surface(all, bdy);
    const int nnode = NNODE, nelem = NELEM;
    SURFQUADREMESH(gap);
    if (!all) {
      EXPECT_EQ(NELEM, nelem);
      EXPECT_EQ(NNODE, nnode);
      EXPECT_EQ(SURFREC[gap][9], 1);
      continue;
    }
    EXPECT_GT(NELEM, nelem);
    expect_conforming(0, 90, 0, 30);
    EXPECT_EQ(SURFREC[gap][9], 10);
    for (int e = nelem + 1; e <= NELEM; ++e) EXPECT_EQ(ELEMREC[e][1], gap);
    EXPECT_GT(CURMSIZE, 9.0f);
    EXPECT_LT(CURMSIZE, 11.0f) << "the mean boundary spacing";
  }
}

TEST(ThinChain, CloseAndCollapsedPoints) {
  // Points along x (node i at x[i]); u = x / 100.
  struct Case {
    std::vector<float> x;
    std::vector<int> kept;
    int error;
  } cases[] = {{{0, 1, 1.01f, 2, 3}, {1, 2, 4, 5}, 0},
               {{0, 1, 2, 0.02f}, {1, 2, 3}, 0},
               {{0, 0.01f, 0.02f}, {1}, 1}};
  for (const Case& c : cases) {
    float xyz[8][3] = {};
    int nodes[8];
    float u[8], v[8];
    const int n = int(c.x.size());
    for (int i = 1; i <= n; ++i) xyz[i][0] = c.x[size_t(i - 1)], nodes[i] = i, u[i] = c.x[size_t(i - 1)] / 100, v[i] = 0;
    int last = n, error = -1;
    THINCHAIN(nodes, 1, last, u, v, xyz, error);
    EXPECT_EQ(error, c.error);
    if (c.error == 0) {
      EXPECT_EQ(std::vector<int>(nodes + 1, nodes + 1 + last), c.kept);
    }
  }
  // Two chains, the first losing a point: the second moves down.
  float xyz[12][3] = {};
  int nodes[12], ends[3] = {0, 5, 10};
  float u[12] = {}, v[12] = {};
  const float xs[11] = {0, 0, 1, 1.01f, 2, 0, 10, 11, 12, 13, 10};
  for (int i = 1; i <= 10; ++i) xyz[i][0] = xs[i], u[i] = xs[i] / 100, nodes[i] = i;
  nodes[5] = 1, nodes[10] = 6;
  int error = -1;
  THINCHAINS(nodes, ends, 2, u, v, xyz, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ends[1], 4);
  EXPECT_EQ(ends[2], 9);
  EXPECT_EQ(std::vector<int>(nodes + 1, nodes + 10), (std::vector<int>{1, 2, 4, 1, 6, 7, 8, 9, 6}));
}

}  // namespace

namespace {

std::vector<float> progress_shown;
void record_fraction(float& f) { progress_shown.push_back(f); }

TEST(NodeElemHelpers, ProgressSteps) {
  PROGRESSSVC.set_progress_fraction = record_fraction;
  struct Case {
    int n, steps;
    std::vector<int> shown;  // the i that showed
  } cases[] = {{1000, 45, {1, 20, 40}}, {100, 4, {1, 2, 3, 4}}};
  for (const Case& c : cases) {
    std::vector<int> shown;
    for (int i = 1; i <= c.steps; ++i) {
      const size_t before = progress_shown.size();
      SHOWPROGRESS(c.n, i);
      if (progress_shown.size() > before) shown.push_back(i);
    }
    EXPECT_EQ(shown, c.shown) << c.n;
  }
  SHOWPROGRESS(10, 30);
  EXPECT_FLOAT_EQ(progress_shown.back(), 1.0f) << "at most 100 %";
  reset_progress_service();
}

TEST_F(PavingMeshDrv, ElementAppendDeleteRewriteAndMarks) {
  const int s = patch(0, 10, 0, 10);
  int nodes[4];
  const float xy[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int k = 0; k < 4; ++k) {
    int st = 0;
    ADDNODE(xy[k][0], xy[k][1], 0.0f, nodes[k], st);
  }
  NUMN0 = NNODE;
  int e = 0, status = -1;
  const int nolist = 1;
  ADDPAVEELEM(NODXYZ, nodes, ELEMREC, 4, 1, 4, e, status, nolist, s);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(e, NELEM);
  EXPECT_EQ(ELEMREC[e][1], s);
  int nn = -1, part = -1, type = -1;
  GETELEMINFO(ELEMREC, e, nn, part, type);
  EXPECT_EQ(std::vector<int>({nn, part, type}), (std::vector<int>{4, 1, 4}));
  const int tri[3] = {nodes[0], nodes[1], nodes[2]};
  SETPAVEELEMNODES(ELEMREC, tri, e, 4, 3, 1, 4, nolist);
  EXPECT_EQ(ELNNODE(ELCODE[e]), 3);
  REPLACENODEINELEMS(0, ELEMREC, nodes[2], nodes[3], 1, NELEM);
  EXPECT_EQ(ELEMREC[e][4], nodes[3]);
  // The surface stays meshed while its element lives; a hidden part's
  // element does not count.
  SURFREC[s][9] = 10;
  RESETMESHEDMARKS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, 0);
  EXPECT_EQ(SURFREC[s][9], 10);
  PARTON[1] = 0;
  RESETMESHEDMARKS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, 0);
  EXPECT_EQ(SURFREC[s][9], 1);
  PARTON[1] = 1;
  DELPAVEELEM(ELEMREC, e, nolist);
  EXPECT_EQ(ELEMREC[e][0], 0);
  type = 77;
  GETELEMINFO(ELEMREC, e, nn, part, type);
  EXPECT_EQ(std::vector<int>({nn, part, type}), (std::vector<int>{0, 0, 77}));
  DELPAVEELEM(ELEMREC, e, nolist);
  EXPECT_EQ(ELEMREC[e][0], 0) << "a second delete changes nothing";
  ELEMCAP = NELEM;
  ADDPAVEELEM(NODXYZ, nodes, ELEMREC, 4, 1, 4, e, status, nolist, s);
  EXPECT_EQ(status, 1);
  ELEMCAP = ELEM_SLOTS;
}

TEST(NodeElemHelpers, HeapsortsCarryTheirCompanions) {
  float kf[6] = {3, 1, 2, 2, 0, 5};
  int ki[6] = {3, 1, 2, 2, 0, 5};
  int p[6] = {30, 10, 20, 21, 0, 50}, q[6] = {3, 1, 2, 2, 0, 5};
  HEAPSORT3F(6, kf, p, q);
  EXPECT_EQ(std::vector<float>(kf, kf + 6), (std::vector<float>{0, 1, 2, 2, 3, 5}));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(int(kf[i]), q[i]);
  int p2[6] = {30, 10, 20, 21, 0, 50}, q2[6] = {};
  HEAPSORT3I(6, ki, p2, q2);
  EXPECT_EQ(std::vector<int>(ki, ki + 6), (std::vector<int>{0, 1, 2, 2, 3, 5}));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p2[i] / 10, ki[i]);
}

TEST_F(PavingMeshDrv, RemeshEntriesShareBoundariesAndMarkOnlyMeshedSurfaces) {
  // Two curved patches sharing the edge x = 60 (the free-form mesher takes
  // them), and a surface of another kind.
  const int a = curved_patch(0, 60, 0, 40), b = curved_patch(60, 120, 0, 40);
  const int other = patch(0, 10, 100, 110);
  SURFREC[other][2] = 2;
  const int list[3] = {a, b, other};
  SURFSETREMESH(list, 3, 1, 10, 5, 0.5f);
  expect_conforming(0, 120, 0, 40);
  EXPECT_EQ(SURFREC[a][9], 10);
  EXPECT_EQ(SURFREC[b][9], 10);
  EXPECT_EQ(SURFREC[other][9], 1) << "a surface without a mesh is not marked";
  EXPECT_EQ(PARTR3[1], 4);
  const int elems = NELEM;
  // The single-surface entry: a third patch beside them.
  const int c = curved_patch(120, 160, 0, 40);
  SURFREMESH(c, 5, 10);
  EXPECT_GT(NELEM, elems);
  EXPECT_EQ(SURFREC[c][9], 10);
  for (int e = elems + 1; e <= NELEM; ++e) EXPECT_EQ(ELEMREC[e][1], c);
  expect_conforming(0, 160, 0, 40);
}

TEST_F(PavingMeshDrv, MeshOnLoopFillsAGapOntoTheCallersNodes) {
  std::vector<int> bdy;
  const int gap = gap_surface(true, bdy);
  std::vector<int> nodes;
  std::vector<float> uv;
  for (size_t i = 0; i + 1 < bdy.size(); ++i) {
    nodes.push_back(bdy[i]);
    uv.push_back((NODXYZ[bdy[i]][0] - 30) / 30), uv.push_back(NODXYZ[bdy[i]][1] / 30);
  }
  const int nnode = NNODE;
  NOELDRAW = 0;
  SURFREC[gap][2] = 2;
  SURFMESHONLOOP(gap, nodes.data(), uv.data(), int(nodes.size()), 1, 10, 10);
  EXPECT_EQ(NNODE, nnode) << "not a NURBS surface: nothing";
  EXPECT_EQ(NOELDRAW, 0);
  SURFREC[gap][2] = 1;
  SURFMESHONLOOP(gap, nodes.data(), uv.data(), int(nodes.size()), 1, 10, 10);
  EXPECT_EQ(NOELDRAW, 0) << "restored";
  EXPECT_EQ(SURFREC[gap][9], 10);
  expect_conforming(0, 90, 0, 30);
}

// Every face of three IGES files paved as one binder part: neighbours share
// their edge nodes (no edge in more than two elements, none run the same
// way twice inside a face), and each face's mesh lies on its surface, or
// the paving of that face said it failed (message 102756 naming it).
TEST_F(PavingMeshDrv, BinderMeshOfTheFacesOfIgesFiles) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  struct Case {
    int file;
    float size;
  };
  static std::vector<int> failed;
  MSGSVC.print_msg = [](int n, const char* text) {
    if (n == 102756) failed.push_back(std::atoi(text));
  };
  for (Case c : {Case{2, 0.2f}, Case{0, 10}, Case{3, 20}}) {
    SetUp();
    failed.clear();
    const auto faces = iges_faces::load_file(data, c.file, 1, 1e-3);
    ASSERT_FALSE(faces.empty());
    for (const auto& f : faces) SURFREC[f.surf][1] = 1;
    BINDERMESH(c.size);
    const Mesh m = live_elements();
    int meshed = 0, over = 0;
    for (const auto& f : faces) meshed += SURFREC[f.surf][9] == 10 ? 1 : 0;
    for (const auto& [edge, count] : m.uses) over += count > 2 ? 1 : 0;
    std::printf("%s at %g: %d of %zu faces paved, %d quads, %d triangles\n", iges_faces::files()[size_t(c.file)].c_str(),
                c.size, meshed, faces.size(), m.quads, m.tris);
    EXPECT_EQ(over, 0);
    EXPECT_GT(m.quads, 10 * m.tris) << "quads first";
    EXPECT_EQ(meshed, int(faces.size()));
    // The capsule's two faces running into a pole once folded there: the
    // node placement at the pole gave up when its later directions left
    // the parameter box, and each pass closed a sliver triangle instead
    // of a row.
    if (c.file == 2) {
      EXPECT_TRUE(failed.empty()) << failed.size() << " capsule faces reported a failure";
    }
    // Per face: consistent orientation and nodes on the exact surface.
    for (const auto& f : faces) {
      if (std::find(failed.begin(), failed.end(), f.surf) != failed.end()) {
        std::printf("surface %d: its paving reported a failure\n", f.surf);
        continue;
      }
      std::vector<mesh_check::Elem> elems;
      std::set<int> nodes;
      for (int e = 1; e <= NELEM; ++e) {
        if (ELEMREC[e][0] < 1 || ELEMREC[e][1] != f.surf) continue;
        mesh_check::Elem x;
        x.count = ELNNODE(ELCODE[e]);
        for (int k = 0; k < x.count; ++k) x.n[size_t(k)] = ELEMREC[e][2 + k], nodes.insert(ELEMREC[e][2 + k]);
        elems.push_back(x);
      }
      if (elems.empty()) continue;
      std::vector<std::pair<int, int>> open;
      std::map<std::pair<int, int>, int> uses;
      for (const auto& x : elems)
        for (int k = 0; k < x.count; ++k) ++uses[std::minmax(x.n[size_t(k)], x.n[size_t((k + 1) % x.count)])];
      for (const auto& x : elems)
        for (int k = 0; k < x.count; ++k) {
          const int a = x.n[size_t(k)], b = x.n[size_t((k + 1) % x.count)];
          if (uses[std::minmax(a, b)] == 1) open.push_back({a, b});
        }
      const mesh_check::Report r = mesh_check::check(
          elems, open, nodes, [](int n) { return std::array<float, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; },
          f.occ);
      EXPECT_EQ(r.orientation_flips, 0) << "surface " << f.surf << ": " << r.text();
      EXPECT_EQ(r.degenerate, 0) << "surface " << f.surf << ": " << r.text();
      // Uniform size without chordal control: flat elements of the size on
      // the curved faces.
      EXPECT_LE(r.max_deviation, 0.15 * c.size) << "surface " << f.surf << ": " << r.text();
      const double exact = mesh_check::face_area(f.face);
      // No face is open inside: its free edges are its boundary. (The half
      // of a quad split by the last quality pass once came out on no
      // surface, which showed here as a triangular hole.)
      double open_len = 0;
      for (auto [a, b] : open)
        open_len += std::sqrt(std::pow(NODXYZ[a][0] - NODXYZ[b][0], 2) + std::pow(NODXYZ[a][1] - NODXYZ[b][1], 2) +
                              std::pow(NODXYZ[a][2] - NODXYZ[b][2], 2));
      GProp_GProps lp;
      BRepGProp::LinearProperties(f.face, lp);
      EXPECT_LE(open_len, 1.01 * lp.Mass()) << "surface " << f.surf << ": free edges longer than the boundary";
      // Coarse elements on the small curved faces of the valve lose up to
      // 2 % of the area to their chords.
      EXPECT_NEAR(r.area, exact, 0.03 * exact) << "surface " << f.surf << ": " << r.text();
    }
  }
}

TEST_F(PavingMeshDrv, OneSurfaceStepOfTheFreeFormDriver) {
  const int s = curved_patch(0, 60, 0, 40);
  // Its boundary: 6 segments along u, 4 along v, counter-clockwise, closed.
  std::vector<int> nodes;
  std::vector<float> u, v;
  auto add = [&](float pu, float pv) {
    float p[3];
    const int mode = 1, colour = -1;
    LOADCURSURF(s);
    SURFPTSUV(s, mode, pu, pv, colour, p);
    int n = 0, st = 0;
    ADDNODE(p[0], p[1], p[2], n, st);
    nodes.push_back(n), u.push_back(pu), v.push_back(pv);
  };
  for (int i = 0; i < 6; ++i) add(i / 6.0f, 0);
  for (int i = 0; i < 4; ++i) add(1, i / 4.0f);
  for (int i = 0; i < 6; ++i) add(1 - i / 6.0f, 1);
  for (int i = 0; i < 4; ++i) add(0, 1 - i / 4.0f);
  nodes.push_back(nodes[0]), u.push_back(0), v.push_back(0);
  // An old shell of the surface goes first.
  int e = 0, st = 0;
  const int quad[4] = {nodes[0], nodes[1], nodes[2], nodes[3]};
  ADDPAVEELEM(NODXYZ, quad, ELEMREC, 4, 1, 4, e, st, 1, s);
  const int lastloop[1] = {0}, loopends[1] = {int(nodes.size())};
  CURTMPRM[0] = 10, CURTMPRM[1] = 5, CURTMPRM[2] = 1, CURTMPRM[3] = 0.8191520f;
  MESHONESURF(s, 1, lastloop, loopends, nodes.data(), u.data(), v.data(), 1);
  EXPECT_EQ(ELEMREC[e][0], 0) << "the old shell is deleted";
  EXPECT_GT(NELEM, e);
  for (int k = e + 1; k <= NELEM; ++k) {
    if (ELEMREC[k][0] > 0) {
      EXPECT_EQ(ELEMREC[k][1], s);
    }
  }
  expect_conforming(0, 60, 0, 40);
}

}  // namespace

TEST_F(PavingMeshDrv, FixedNodesCutASideIntoPiecesThatAddUpToTheCount) {
  const int a = patch(0, 100, 0, 50);
  LOADCURSURF(a);
  // Side y = 0 from x = 0 to 100 in ten segments.
  static float pts[12][3], u[12], v[12];
  for (int i = 1; i <= 11; ++i) pts[i][0] = 10.0f * float(i - 1), pts[i][1] = pts[i][2] = 0, u[i] = 0.1f * float(i - 1), v[i] = 0;
  struct Case {
    std::vector<float> fixed_x;
    int n;
    float h;
    std::vector<float> placed_x;  // the entries' x, the side's end left out
    int used;
    float ending_x;  // -1: none
  } cases[] = {
      {{30}, 10, 10, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}, 10, -1},
      // 25 / 2 is above 10: the first piece gains the missing element.
      {{25}, 10, 10, {0, 25 / 3.f, 50 / 3.f, 25, 25 + 75 / 7.f, 25 + 150 / 7.f, 25 + 225 / 7.f, 25 + 300 / 7.f,
                      25 + 375 / 7.f, 25 + 450 / 7.f}, 10, -1},
      // Four pieces for two elements: the short ones after the first join.
      {{10, 20, 30}, 2, 50, {0, 10}, 2, -1},
      // Near the start (below h / 8) the node starts the side; near the end
      // it ends it and is left to the next side.
      {{1, 99.5f}, 4, 25, {1, 25.75f, 50.5f, 75.25f}, 4, 99.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixed_x.front());
    std::vector<SideFixed> fixed;
    for (float x : c.fixed_x) fixed.push_back({node_at(x, 0, 0), x / 10});
    int entries = 0, carried = 0, ending = 0, used = 0, status = 0;
    SIDEFIXEDNODES(a, pts, u, v, 1, 11, fixed.data(), int(fixed.size()), c.h, c.n, entries, carried, ending, used,
                   status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(used, c.used);
    ASSERT_EQ(entries, int(c.placed_x.size()));
    // Within the step of the parameter search along a segment.
    for (int k = 1; k <= entries; ++k) EXPECT_NEAR(NODXYZ[BNODE[k]][0], c.placed_x[size_t(k - 1)], 0.15f) << k;
    for (const SideFixed& f : fixed) {
      const int* at = std::find(BNODE + 1, BNODE + entries + 1, f.ref);
      if (at != BNODE + entries + 1) {
        EXPECT_NEAR(BNODEU[at - BNODE], f.arc / 10, 1e-3f) << "a fixed node's u";
      }
    }
    EXPECT_EQ(ending > 0 ? NODXYZ[ending][0] : -1.0f, c.ending_x);
  }
}

TEST_F(PavingMeshDrv, PickedNodesAndEdgePointsJoinTheCommonEdgeNodes) {
  const int a = patch(0, 50, 0, 40), b = patch(50, 100, 0, 40);
  const int shared = node_at(50, 22, 0), away = node_at(75, 25, 0);
  USECONPTS = 1;
  SELSURF[0] = a, SELSURF[1] = b;
  // A node by the common edge, one in the middle of b (near no boundary
  // node) and a point on the left edge of a (the nearest tenth of that
  // edge to the cursor: y = 32).
  start_picking({{3, 50, 22}, {3, 75, 25}, {1, 1, 33}, {-1}});
  int n = 2, action = 3;
  PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, 10, 0, 0, 1, action);
  ASSERT_EQ(action, 3);
  expect_conforming(0, 100, 0, 40);
  std::map<int, int> uses;
  for (int e = 1; e <= NELEM; ++e)
    for (int k = 0; k < ELNNODE(ELCODE[e]); ++k) ++uses[ELEMREC[e][2 + k]];
  EXPECT_EQ(uses[shared], 4) << "in the elements of both surfaces";
  EXPECT_EQ(uses.count(away), 0u);
  bool edge_node = false, replaced = false;
  for (const auto& [node, count] : uses) {
    const float* p = NODXYZ[node];
    edge_node = edge_node || (std::fabs(p[0]) < 1e-3f && std::fabs(p[1] - 32) < 1e-3f);
    replaced = replaced || (std::fabs(p[0] - 50) < 1e-3f && std::fabs(p[1] - 20) < 1e-3f);
  }
  EXPECT_TRUE(edge_node) << "the edge point is a boundary node";
  EXPECT_FALSE(replaced) << "the node it replaced is gone";
  EXPECT_EQ(PICKPTFLAG[0], 0) << "the edge point is used up";
}

TEST_F(PavingMeshDrv, AllNodesTakesTheNodesInUseInsideTheSelection) {
  const int a = patch(0, 50, 0, 40), b = patch(50, 100, 0, 40);
  const int used = node_at(50, 22, 0), merged = node_at(50, 12, 0), flagged = node_at(50, 32, 0);
  const int outside = node_at(50, 80, 0);
  NODEID[merged] = NODEID[merged] / 100 * 100;   // status 0
  NODEID[flagged] = NODEID[flagged] / 100 * 100 + 10;  // status above 9
  USECONPTS = 1;
  SELSURF[0] = a, SELSURF[1] = b;
  start_picking({{6}, {-1}});
  int n = 2, action = 3;
  PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, 10, 0, 0, 1, action);
  ASSERT_EQ(action, 3);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 102786), 1);
  std::set<int> nodes;
  for (int e = 1; e <= NELEM; ++e)
    for (int k = 0; k < ELNNODE(ELCODE[e]); ++k) nodes.insert(ELEMREC[e][2 + k]);
  EXPECT_TRUE(nodes.count(used));
  EXPECT_FALSE(nodes.count(merged));
  EXPECT_FALSE(nodes.count(flagged));
  EXPECT_FALSE(nodes.count(outside));
}
