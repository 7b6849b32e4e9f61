// The picked-hole fill under Xvfb with the program's own view picks: a
// plate with a square hole and a patch left in its middle, the hole and
// then the patch picked with the left button in the graphics view, the
// choice ended with the middle button. The ring between hole and patch is
// meshed; the patch is left as it was.
#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "base/messages.h"
#include "dieface/addendum_base.h"
#include "dieface/inner_fill.h"
#include "mesh_checker.h"
#include "mesher_fixture.h"
#include "model/nodes_elements.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/view_clicks.h"
#include "tests/mesh/patch_plate.h"

namespace {

std::vector<int> g_said;
void (*g_print)(int, const char*) = nullptr;
void note_msg(int n, const char* a) {
  g_said.push_back(n);
  if (g_print) g_print(n, a);
}
bool said(int n) { return std::find(g_said.begin(), g_said.end(), n) != g_said.end(); }

// The view pixel (y from the top) of a view-plane point of the 0..100 view.
void click_at(int button, float x, float y) {
  const float w = float(WINPIXW[0]), h = float(WINPIXW[1]);
  kvtest::click_view(button, int(std::lround(x * w / 100)), int(std::lround(h - y * w / 100)));
}

TEST(InnerFillPicks, APickedHoleIsFilledAroundThePickedIsland) {
  kvtest::show_frame();
  mesher_fixture::reset_one_part_model("PLATE");
  add_plate_with_patch(1);
  const int elem0 = NELEM;
  kvtest::set_view_window_0_100();
  g_print = MSGSVC.print_msg;
  MSGSVC.print_msg = note_msg;
  // The middle button ends the choice of islands; it is pressed again
  // until the fill returns, so that a press that comes while the island
  // is being drawn is not the last.
  static bool filled = false;
  static std::function<void()> end_choice = [] {
    if (filled) return;
    click_at(FL_MIDDLE_MOUSE, 30, 5);
    kvtest::later(0.2, end_choice);
  };
  kvtest::script({{[] { return said(103815); }, [] { click_at(FL_LEFT_MOUSE, 10.5f, 32.5f); }},
                  {[] { return said(104270); }, [] { click_at(FL_LEFT_MOUSE, 30, 25.5f); }},
                  [] { kvtest::later(0.2, end_choice); }});
  EXPECT_EQ(fill_picked_hole(1, 0, -1, 1), 1);
  filled = true;
  MSGSVC.print_msg = g_print;

  mesher_fixture::MeshRun run;
  run.first_elem = 1, run.last_elem = NELEM;
  // Elements the paver took back again have no nodes.
  std::vector<mesh_check::Elem> all = run.elems();
  all.erase(std::remove_if(all.begin(), all.end(), [](const mesh_check::Elem& e) { return e.count == 0; }), all.end());
  const auto free = mesh_check::free_edges(all);
  EXPECT_EQ(free.size(), 48u) << "only the plate's outline is free";
  for (const auto& [a, b] : free)
    for (int n : {a, b})
      EXPECT_NEAR(std::max(std::fabs(NODXYZ[n][0] - 30), std::fabs(NODXYZ[n][1] - 30)), 30, 1e-4);
  std::set<int> used;
  for (const auto& e : all) used.insert(e.n.begin(), e.n.begin() + e.count);
  const auto xyz = [](int n) { return std::array<double, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; };
  const mesh_check::Report r = mesh_check::check(all, free, used, xyz, Handle(Geom_Surface)());
  EXPECT_TRUE(r.conforming()) << r.text();
  EXPECT_NEAR(r.area, 3600, 1e-3) << "the plate, the ring and the island, once each; " << r.text();
  for (int n = 1; n <= NNODE; ++n) EXPECT_NEAR(NODXYZ[n][2], 0, 1e-4) << "node " << n << " stays in the plate";
  for (int e = elem0 + 1; e <= NELEM; ++e) {
    int n = 0, nodes[8] = {};
    get_elem_nodes(e, n, nodes);
    double cx = 0, cy = 0;
    for (int k = 0; k < n; ++k) cx += NODXYZ[nodes[k]][0] / n, cy += NODXYZ[nodes[k]][1] / n;
    EXPECT_FALSE(cx > 25 && cx < 35 && cy > 25 && cy < 35) << "new element " << e << " on the island";
  }
}

}  // namespace
