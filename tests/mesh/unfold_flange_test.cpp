// Flange unfolding kernels: the unfold line between a flat base and a
// flange bent off it, the free edge of the flange and its developed
// lengths measured on the scratch meshes, and the scratch file of meshes
// read back from bytes laid out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/messages.h"
#include "dieface/flange_sections.h"
#include "dieface/unfold/unfold_flange.h"
#include "edit/selection_services.h"
#include "dieface/unfold/unfold_free_edge.h"
#include "dieface/unfold/unfold_line.h"
#include "dieface/unfold/unfold_mesh_file.h"
#include "dieface/unfold/unfold_targets.h"
#include "mesh/tessellate/surf_grid.h"
#include "model/lines.h"
#include "model/parts.h"
#include "model/scratch_files.h"
#include "model/store.h"
#include "support/call_logs.h"
#include "support/kernel_scripts.h"
#include "support/value_answers.h"
#include "tests/geometry/pool_surface.h"

namespace {

using pool_surface::Pt;

std::vector<std::string> texts;
std::vector<std::vector<int>> picks;  // answers of the surface selection, in order

// A flat patch through the four corners (bilinear, one model-space loop).
int put_patch(int part, Pt a, Pt b, Pt c, Pt d) {
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 1, 1};
  s.cps = {a, b, d, c};
  s.loops = {{a, b, c, d, a}};
  s.part = part;
  return pool_surface::put(s);
}

struct UnfoldFixture : ::testing::Test {
  int base = 0, flange = 0;
  void SetUp() override {
    set_model_workspace_values();
    INITSURFCAPS();
    init_temp_files();
    // The base 100 x 100 in z = 0; the flange 30 high, bent up by 90
    // degrees along the base's edge x = 100.
    base = put_patch(add_part("BASE"), {0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0});
    flange = put_patch(add_part("FLANGE"), {100, 0, 0}, {100, 100, 0}, {100, 100, 30}, {100, 0, 30});
    texts.clear();
    MSGSVC.print_msg = [](int n, const char* a) { texts.push_back(std::to_string(n) + " " + (a ? a : "")); };
  }
  void TearDown() override {
    reset_message_service();
    reset_edit_view_services();
    clear_scripts();
    kvtest::clear_value_answers();
  }

  std::vector<LoopSurface*> set_of(std::vector<int> surfs) {
    std::vector<LoopSurface*> set;
    for (int s : surfs) {
      LoopSurface* r = build_loop_surface(s, 0);
      find_loop_corners(r, -0.9063078f, 0.1f);
      rotate_loop_to_corner(r->loops[0]);
      calc_surface_box(r);
      set.push_back(r);
    }
    return set;
  }
  static void free_all(std::vector<LoopSurface*>& set) {
    for (LoopSurface*& r : set) free_loop_surface(r);
  }
};

// The common edge is the base's edge x = 100, tagged with the base; the
// flange outline is its rectangle with four corners.
TEST_F(UnfoldFixture, UnfoldLineIsTheCommonEdge) {
  auto set = set_of({base, flange});
  UnfoldLine line;
  ASSERT_EQ(find_unfold_line(set, {flange}, 0.25f, 0, line), 1);
  ASSERT_EQ(line.pts.size(), 2u);
  for (const Pt& p : line.pts) EXPECT_NEAR(p[0], 100, 1e-4);
  EXPECT_NEAR(std::fabs(line.pts[1][1] - line.pts[0][1]), 100, 1e-4);
  EXPECT_EQ(line.base, std::vector<int>{base});
  EXPECT_EQ(line.tags, (std::vector<int>{base, base}));
  EXPECT_EQ(line.closed, 0);
  EXPECT_EQ(line.inner, 0);
  EXPECT_EQ(line.flange_contour.pts.size(), 5u);
  EXPECT_EQ(line.flange_contour.corners.size(), 5u);
  EXPECT_EQ(line.base_contour.pts.size(), 5u);
  // Without another surface there is no base.
  UnfoldLine none;
  auto alone = set_of({flange});
  EXPECT_EQ(find_unfold_line(alone, {flange}, 0.25f, 0, none), 0);
  free_all(set);
  free_all(alone);
}

// The command's roads through scripted picks, menu answers and values: the
// messages it gives, the building stage reached or not, and in every case
// the model's lines and the scratch files as they were.
TEST_F(UnfoldFixture, CommandRoads) {
  const int wave = put_patch(2, {200, 0, 0}, {300, 0, 0}, {300, 100, 0}, {200, 100, 0});
  struct Case {
    const char* what;
    std::vector<std::vector<int>> picks;
    std::vector<int> menu;
    std::vector<ScriptedValues> values;
    int hide_base;
    int unmeshable;  // the base cannot be meshed: no base direction, no target
    std::vector<std::string> last;  // the last messages
    bool built;
  };
  const std::vector<Case> cases = {
      {"accepted", {{flange}}, {1}, {{1, {0}, {0}}}, 0, 0, {"101443 ", "119001 UNFOLDED SURFACE", "101444 "}, true},
      {"base not meshed",
       {{flange}},
       {1},
       {{1, {0}, {0}}},
       0,
       1,
       {"101443 ", "101415 FAIL TO UNFOLD, ABORT THE FUNCTION"},
       false},
      {"nothing picked", {}, {}, {}, 0, 0, {"101415 SELECT FLANGE SURFACES TO BE UNFOLDED", "101427 "}, false},
      {"two flange groups", {{flange, wave}}, {}, {}, 0, 0, {"104778 ", "101427 "}, false},
      {"menu closed", {{flange}}, {-1}, {}, 0, 0, {"104006 ", "101427 "}, false},
      {"angle cancelled", {{flange}}, {1}, {{3, {0}, {0}}}, 0, 0, {"103711 ", "101427 "}, false},
      {"base hidden, gap cancelled",
       {{flange}},
       {},
       {{3, {0}, {0}}},
       1,
       0,
       {"101415 FAIL TO DETERMINATE THE BASE SURFACES.", "101432 2.500000", "101433 ", "101427 "},
       false},
      {"gap of 0 or less refused",
       {{flange}},
       {},
       {{1, {0}, {-1}}, {3, {0}, {0}}},
       1,
       0,
       {"101432 2.500000", "101433 ", "101427 "},
       false},
      {"base picked among the flange",
       {{flange}, {flange}},
       {4},
       {},
       0,
       0,
       {"101415 ALL SELECTED BASE SURFACES ARE SAME AS FLANGE SURFACES!", "101427 "},
       false},
      {"base picked", {{flange}, {base}}, {4, 1}, {{1, {0}, {0}}}, 0, 0, {"119001 UNFOLDED SURFACE", "101444 "}, true},
  };
  for (const Case& c : cases) {
    texts.clear();
    picks = c.picks;
    clear_standin_command_log();
    EDITVIEW.select_surfs = [](int* list, int) {
      if (picks.empty()) return 0;
      const std::vector<int> p = picks.front();
      picks.erase(picks.begin());
      for (std::size_t k = 0; k < p.size(); ++k) list[k] = p[k];
      return int(p.size());
    };
    script_menu_answers(c.menu);
    kvtest::script_value_answers(c.values);
    PARTON[SURFREC[base][1]] = c.hide_base ? 0 : 1;
    SURFREC[base][2] = c.unmeshable ? 2 : 1;
    const int nline = NLINE, nlpt = NLPT, nsurf = NSURF, files = temp_file_count();
    grid_refine_by_angle = 0;
    unfold_flange_command();
    ASSERT_GE(texts.size(), c.last.size()) << c.what;
    EXPECT_EQ(std::vector<std::string>(texts.end() - std::ptrdiff_t(c.last.size()), texts.end()), c.last)
        << c.what << ::testing::PrintToString(texts);
    const auto& log = standin_command_log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "UNFOLDED SURFACE"), c.built ? 1 : 0)
        << c.what << ::testing::PrintToString(log);
    EXPECT_EQ(grid_refine_by_angle, c.built || c.unmeshable ? 1 : 0) << c.what;
    EXPECT_EQ(NLINE, nline) << c.what;
    EXPECT_EQ(NLPT, nlpt) << c.what;
    EXPECT_EQ(NSURF, nsurf) << c.what;
    EXPECT_EQ(temp_file_count(), files) << c.what << ": scratch files closed";
    clear_scripts();
    kvtest::clear_value_answers();
  }
  grid_refine_by_angle = 0;
  // A model of one surface stops at once.
  NSURF = 1;
  texts.clear();
  unfold_flange_command();
  EXPECT_EQ(texts, std::vector<std::string>{"103705 "});
}

// The developed length of a straight flange is its width at both ends of
// its free edge; the meshes go into the scratch file with the deviation
// test and the grid's test is the angle test afterwards. The model keeps
// its counts.
TEST_F(UnfoldFixture, DevelopedLengthOfAStraightFlangeIsItsWidth) {
  UnfoldFlangeState st;
  auto set = set_of({base, flange});
  ASSERT_EQ(find_unfold_line(set, {flange}, 0.25f, 0, st.line), 1);
  free_all(set);
  st.flange = {flange};
  st.flange_set = set_of({flange});
  st.mesh_file = open_temp_file();
  ASSERT_NE(st.mesh_file, nullptr);
  const int nnode = NNODE, nelem = NELEM, nsurf = NSURF, nline = NLINE;
  const int saved = grid_refine_by_angle;
  grid_refine_by_angle = 0;
  ASSERT_EQ(measure_free_edge(st), 1) << ::testing::PrintToString(texts);
  EXPECT_EQ(grid_refine_by_angle, 1);
  grid_refine_by_angle = saved;
  EXPECT_EQ(st.mesh_index.surfs, (std::vector<int>{flange, base}));
  EXPECT_NE(st.backup, nullptr);
  ASSERT_EQ(st.edge.pts.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_NEAR(st.edge.pts[k][2], 30, 1e-4);
    EXPECT_EQ(st.edge.corner[k], 1);
    EXPECT_NEAR(st.edge.lengths[k], 30, 1e-3) << k;
    EXPECT_NEAR(st.edge.feet[k][2], 0, 1e-4);
  }
  EXPECT_EQ(NNODE, nnode);
  EXPECT_EQ(NELEM, nelem);
  EXPECT_EQ(NSURF, nsurf);
  EXPECT_EQ(NLINE, nline);
  // Laid into the base (bent angle 0) the free edge lies 30 beyond the
  // unfold line in the base's plane; at 45 degrees it turns up towards the
  // flange's side, and at 90 degrees it is the flange's own free edge.
  const float r = 30 * std::sqrt(0.5f);
  for (const auto& [angle, x, z] : std::vector<std::array<float, 3>>{{0, 130, 0}, {45, 100 + r, r}, {90, 100, 30}}) {
    ASSERT_EQ(place_unfold_targets(st, angle), 2) << angle;
    EXPECT_EQ(st.side, 0) << angle;
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_NEAR(st.targets[k][0], x, 1e-3) << angle;
      EXPECT_NEAR(st.targets[k][2], z, 1e-3) << angle;
      EXPECT_NEAR(st.targets[k][1], st.edge.pts[k][1], 1e-3) << angle;
      EXPECT_FLOAT_EQ(st.target_lengths[k], st.edge.lengths[k]);
    }
  }
  // The flange's block reads back as a mesh of the flange.
  std::vector<float> nodes;
  std::vector<int> elems;
  ASSERT_EQ(read_surf_mesh(st.mesh_file, st.mesh_index, flange, nodes, elems), 1);
  EXPECT_GT(elems.size(), 0u);
  for (std::size_t k = 0; k < nodes.size(); k += 3) EXPECT_NEAR(nodes[k], 100, 1e-3);
  for (LoopSurface*& r : st.flange_set) free_loop_surface(r);
  close_temp_file(st.backup);
  close_temp_file(st.mesh_file);
}

// A flange whose side edges hold points between the unfold line and the
// free edge: they fold into the two far corners, whose developed length is
// the length along the side edge; the point amid the free edge is measured
// on the section of the flange's scratch mesh.
TEST_F(UnfoldFixture, SideEdgesFoldAndInnerPointsAreMeasuredOnTheMesh) {
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 1, 1};
  s.cps = {{100, 0, 0}, {100, 100, 0}, {100, 0, 30}, {100, 100, 30}};
  s.loops = {{{100, 0, 0},
              {100, 100, 0},
              {100, 100, 10},
              {100, 100, 20},
              {100, 100, 30},
              {100, 40, 30},
              {100, 0, 30},
              {100, 0, 20},
              {100, 0, 10},
              {100, 0, 0}}};
  s.part = SURFREC[flange][1];
  const int side = pool_surface::put(s);
  SURFREC[flange][1] = 0;  // the plain flange out of the way
  UnfoldFlangeState st;
  auto set = set_of({base, side});
  ASSERT_EQ(find_unfold_line(set, {side}, 0.25f, 0, st.line), 1);
  free_all(set);
  st.flange = {side};
  st.flange_set = set_of({side});
  st.mesh_file = open_temp_file();
  ASSERT_EQ(measure_free_edge(st), 1) << ::testing::PrintToString(texts);
  ASSERT_EQ(st.edge.pts.size(), 3u);
  EXPECT_EQ(st.edge.corner, (std::vector<int>{1, 0, 1}));
  EXPECT_NEAR(st.edge.pts[1][1], 40, 1e-4);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(st.edge.pts[k][2], 30, 1e-4) << k;
    EXPECT_NEAR(st.edge.lengths[k], 30, 1e-3) << k;
  }
  for (LoopSurface*& r : st.flange_set) free_loop_surface(r);
  close_temp_file(st.backup);
  close_temp_file(st.mesh_file);
  grid_refine_by_angle = 0;
}

// The free edge of outlines against the unfold line from (0, 0, 0) to
// (100, 0, 0): a rectangle's far side, the whole outline of a ring, and
// the refusal of outlines that have no free arc.
TEST(UnfoldFreeEdge, ArcsAndRefusals) {
  auto contour = [](std::vector<Pt> p) {
    SetContour c;
    c.pts = p;
    for (std::size_t k = 0; k < p.size(); ++k) c.corners.push_back(int(k));
    return c;
  };
  UnfoldLine line;
  line.pts = {{0, 0, 0}, {100, 0, 0}};
  struct Case {
    const char* what;
    std::vector<Pt> outline;
    int closed;
    int result;
    std::size_t points;
  };
  const std::vector<Case> cases = {
      {"rectangle along the line", {{0, 0, 0}, {100, 0, 0}, {100, 0, 30}, {0, 0, 30}, {0, 0, 0}}, 0, 1, 2},
      {"rectangle starting on its far side",
       {{100, 0, 30}, {0, 0, 30}, {0, 0, 0}, {100, 0, 0}, {100, 0, 30}}, 0, 1, 2},
      {"pentagon with a peak", {{0, 0, 0}, {100, 0, 0}, {100, 0, 30}, {50, 0, 40}, {0, 0, 30}, {0, 0, 0}}, 0, 1, 3},
      {"four points", {{0, 0, 0}, {100, 0, 0}, {50, 0, 30}, {0, 0, 0}}, 0, 0, 0},
      {"ring", {{0, 0, 30}, {100, 0, 30}, {100, 10, 30}, {0, 0, 30}}, 1, 1, 4},
  };
  for (const Case& c : cases) {
    texts.clear();
    MSGSVC.print_msg = [](int n, const char* a) { texts.push_back(std::to_string(n) + " " + (a ? a : "")); };
    line.closed = c.closed;
    FreeEdge edge;
    EXPECT_EQ(find_free_edge(contour(c.outline), line, edge), c.result) << c.what;
    EXPECT_EQ(edge.pts.size(), c.points) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(texts, std::vector<std::string>{"101415 FAIL TO UNFOLD, ABORT THE FUNCTION"}) << c.what;
    }
    for (const Pt& p : edge.pts) {
      if (!c.closed) {
        EXPECT_GT(p[2], 1.0f) << c.what << ": no point of the free edge on the line";
      }
    }
  }
  reset_message_service();
  // A point on the unfold line has no side direction.
  float foot[3], dir[3];
  const float on[3] = {50, 0, 0}, off[3] = {50, 0, 20};
  EXPECT_EQ(calc_polyline_side_dir(line.pts, on, foot, dir), -1);
  EXPECT_EQ(calc_polyline_side_dir(line.pts, off, foot, dir), 1);
  EXPECT_NEAR(foot[0], 50, 1e-5);
  EXPECT_NEAR(dir[0], 1, 1e-6);
}

// The path along the section of a flange with a 90 degree bend: from the
// foot on the unfold line round the bend to the free-edge point, the
// strands joined at their ends whichever way they are stored.
TEST(UnfoldFreeEdge, SectionChainLengthFollowsTheBend) {
  std::vector<std::vector<Pt>> strands = {{{0, 0, 0}, {0, 10, 0}}, {{0, 10, 20}, {0, 10, 10}, {0, 10, 0}}};
  const float start[3] = {0, 0, 0}, end[3] = {0, 10, 15};
  float len = 0;
  ASSERT_EQ(section_chain_length(strands, len, 2.5f, end, start), 1);
  EXPECT_NEAR(len, 25, 1e-4) << "10 along the base side, 15 up to the free-edge point";
  std::vector<std::vector<Pt>> none;
  EXPECT_EQ(section_chain_length(none, len, 2.5f, end, start), 0);

  // A mesh of two quads bent by 90 degrees, cut square to its bend line.
  const std::vector<float> nodes = {0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 10, 0, 0, 10, 20, 10, 10, 20};
  const std::vector<int> elems = {0, 1, 3, 2, 2, 3, 5, 4};
  const float at[3] = {5, 0, 0}, n[3] = {1, 0, 0};
  auto cut = section_mesh_by_plane(nodes, elems, at, n);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].size(), 3u);
  const float foot[3] = {5, 0, 0}, tip[3] = {5, 10, 20};
  ASSERT_EQ(section_chain_length(cut, len, 2.5f, tip, foot), 1);
  EXPECT_NEAR(len, 30, 1e-4);
}

// Crossings with the plane z = 0 (tolerance 0.001): an end within the
// tolerance is the hit, never a point past it; a segment lying in the plane
// has no single crossing.
TEST(UnfoldSections, SegmentCrossesPlaneWithinItsEnds) {
  struct Case {
    Pt a, b;
    int flag;
    Pt hit;
  };
  const Case cases[] = {
      {{0, 0, -1}, {4, 0, 3}, 1, {1, 0, 0}},
      {{2, 1, 0}, {2, 1, 5}, 1, {2, 1, 0}},
      {{0, 0, 0.0005f}, {10, 0, 0.002f}, 1, {0, 0, 0.0005f}},  // nearly parallel, one end within
      {{0, 0, 1}, {3, 0, 2}, 0, {}},
      {{0, 0, -1}, {3, 0, -0.5f}, 0, {}},
      {{0, 0, 0.0005f}, {10, 0, -0.0002f}, -1, {}},
  };
  const float p[3] = {5, 5, 0}, n[3] = {0, 0, 1}, tol = 0.001f;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a[0] << " " << c.a[2] << " " << c.b[0] << " " << c.b[2]);
    float hit[3] = {-9, -9, -9};
    int flag = 7;
    intersect_segment_with_plane(c.a.data(), c.b.data(), p, n, hit, tol, flag);
    EXPECT_EQ(flag, c.flag);
    if (c.flag != 1) continue;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(hit[k], c.hit[k], 1e-5f) << k;
  }
}

// Section segments stored in any order and either way round come back as
// one polyline through every point once; a gap between two runs is bridged
// by their nearest ends.
TEST(UnfoldSections, SegmentsChainIntoOnePolyline) {
  const std::vector<Pt> line = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}, {3.5f, 2, 0}, {5, 2, 0}, {6, 3, 0}};
  for (bool gap : {false, true}) {
    SCOPED_TRACE(gap);
    // Segments k = (line[k], line[k + 1]); with the gap, segment 3 is left out.
    const std::vector<std::pair<int, bool>> order = {{4, true}, {0, false}, {5, false}, {2, true}, {1, false}, {3, true}};
    float pts[16][3];
    int count = 0;
    for (auto [k, flip] : order) {
      if (gap && k == 3) continue;
      const Pt& a = line[std::size_t(flip ? k + 1 : k)];
      const Pt& b = line[std::size_t(flip ? k : k + 1)];
      for (int c = 0; c < 3; ++c) pts[count + 1][c] = a[std::size_t(c)], pts[count + 2][c] = b[std::size_t(c)];
      count += 2;
    }
    chain_segments_by_nearest_ends(pts, count);
    ASSERT_EQ(count, 7);
    const bool backwards = pts[1][0] > 3;
    for (int k = 0; k < 7; ++k)
      for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(pts[k + 1][c], line[std::size_t(backwards ? 6 - k : k)][std::size_t(c)]) << k;
  }
  // Strands stay apart where their ends do not meet.
  const std::vector<std::array<Pt, 2>> segs = {
      {Pt{0, 0, 0}, Pt{1, 0, 0}}, {Pt{5, 0, 0}, Pt{6, 0, 0}}, {Pt{2, 0, 0}, Pt{1, 0, 0}}, {Pt{6, 0, 0}, Pt{7, 0, 0}}};
  const auto strands = chain_segments_by_joined_ends(segs, 0.001f);
  ASSERT_EQ(strands.size(), 2u);
  EXPECT_EQ(strands[0], (std::vector<Pt>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
  EXPECT_EQ(strands[1], (std::vector<Pt>{{5, 0, 0}, {6, 0, 0}, {7, 0, 0}}));
}

// Blocks laid out by hand: two surfaces, the second indexed twice (the
// first entry wins), a triangle with its negative fourth number, and a
// block naming a node it does not hold.
TEST(UnfoldMeshFile, BlocksReadBackThroughTheIndex) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  auto put = [&](std::vector<std::int32_t> head, std::vector<float> xyz, std::vector<std::int32_t> el) {
    const long at = std::ftell(f);
    std::fwrite(head.data(), 4, head.size(), f);
    std::fwrite(xyz.data(), 4, xyz.size(), f);
    std::fwrite(el.data(), 4, el.size(), f);
    return at;
  };
  SurfMeshIndex index;
  index.surfs = {7, 9, 9, 11};
  index.offsets.push_back(put({3, 1}, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2, -5}));
  index.offsets.push_back(put({4, 1}, {0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1}, {0, 1, 2, 3}));
  index.offsets.push_back(index.offsets[0]);
  index.offsets.push_back(put({2, 1}, {0, 0, 0, 1, 1, 1}, {0, 1, 5, -1}));
  std::fflush(f);
  std::vector<float> nodes;
  std::vector<int> elems;
  ASSERT_EQ(read_surf_mesh(f, index, 7, nodes, elems), 1);
  EXPECT_EQ(nodes.size(), 9u);
  EXPECT_EQ(elems, (std::vector<int>{0, 1, 2, -5}));
  ASSERT_EQ(read_surf_mesh(f, index, 9, nodes, elems), 1);
  EXPECT_EQ(nodes.size(), 12u) << "the first entry of surface 9";
  EXPECT_FLOAT_EQ(nodes[2], 1);
  EXPECT_EQ(read_surf_mesh(f, index, 11, nodes, elems), 0) << "node 5 of a block of 2";
  EXPECT_TRUE(nodes.empty() && elems.empty());
  EXPECT_EQ(read_surf_mesh(f, index, 8, nodes, elems), 0) << "no block";
  std::fclose(f);
}

}  // namespace
