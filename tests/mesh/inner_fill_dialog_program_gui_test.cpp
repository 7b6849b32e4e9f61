// The inner boundary fill in the running program: DFE > Preparation...,
// the Inner boundary fill tool, Hole Fill, Apply; the hole and the patch
// left in it are picked in the view and the choice ended with the middle
// button. The saved model has the ring between hole and patch meshed, the
// patch as it was and only the plate's outline free.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dieface/addendum_base.h"
#include "model/compaction.h"
#include "model/db_format.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/mesh/mesher_fixture.h"
#include "tests/mesh/islands_plate.h"
#include "tests/mesh/patch_plate.h"

using kvtest::count_msg;
using kvtest::first_answer;
using kvtest::has_window;
using kvtest::lines_with;
using kvtest::Program;
using kvtest::wait_state;

namespace {

// Part "PLATE" with a square hole and a patch left in it.
std::string write_plate_with_patch() {
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("PLATE");
  CURPART = part;
  add_plate_with_patch(part);
  const std::string db = kvtest::home_dir() + "/patch.kv";
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

void press(Program& p, const std::string& text) { ASSERT_EQ(first_answer(p, "press " + text), "ok") << text; }

bool wait_window(Program& p, const std::string& title, bool shown = true) {
  const auto s = wait_state(p, [&](const auto& st) { return has_window(st, title) == shown; });
  return has_window(s, title) == shown;
}

bool wait_msg(Program& p, const std::string& text, int count = 1) {
  const auto s = wait_state(p, [&](const auto& st) { return count_msg(st, text) >= count; });
  return count_msg(s, text) >= count;
}

// The view pixel of plate point (x, y), 0 .. 60 each way, from the box of
// the plate's colour once the plate fills the view: of the colours that do
// not fill the whole view, the one of most pixels.
struct Mapper {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::string at(double x, double y, int button = 1) const {
    const long px = x0 + std::lround((x1 - x0) * x / 60), py = y1 - std::lround((y1 - y0) * y / 60);
    return "click " + std::to_string(px) + " " + std::to_string(py) + " " + std::to_string(button);
  }
};
Mapper mapper(Program& p) {
  Mapper m;
  int w = 0, h = 0;
  long best = 0;
  for (const auto& l : p.send("pixels")) {
    if (std::sscanf(l.c_str(), "size %d %d", &w, &h) == 2) continue;
    int r = 0, g = 0, b = 0, a0 = 0, b0 = 0, a1 = 0, b1 = 0;
    long n = 0;
    if (std::sscanf(l.c_str(), "colour %d %d %d %ld %d %d %d %d", &r, &g, &b, &n, &a0, &b0, &a1, &b1) != 8) continue;
    if (a1 - a0 >= w - 2 || b1 - b0 >= h - 2 || n <= best) continue;
    best = n, m = {a0, b0, a1, b1};
  }
  return m;
}

// Part "PLATE" with the hole of three islands of islands_plate.h.
std::string write_plate_with_islands(islands_plate::Plate& plate) {
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("PLATE");
  CURPART = part;
  plate = islands_plate::add(part);
  const std::string db = kvtest::home_dir() + "/islands.kv";
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

}  // namespace

TEST(InnerFillDialogProgram, AHolePickedWithItsPatchIsFilledAroundThePatch) {
  Program p({write_plate_with_patch()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  press(p, "Fill screen");
  ASSERT_EQ(first_answer(p, "menu DFE/Preparation..."), "ok");
  ASSERT_TRUE(wait_window(p, "Die Preparation"));
  press(p, "Inner boundary fill");
  ASSERT_TRUE(wait_window(p, "Inner Boundary Fill"));
  const Mapper m = mapper(p);
  ASSERT_GT(m.x1 - m.x0, 100) << "the plate is drawn";
  ASSERT_NEAR(double(m.x1 - m.x0), double(m.y1 - m.y0), 3) << "the square plate is square on the screen";

  press(p, "Hole Fill");
  press(p, "Apply");
  ASSERT_TRUE(wait_msg(p, "PICK THE INNER BOUNDARY TO FILL."));
  // The hole's left side, then the patch's lower side.
  ASSERT_EQ(first_answer(p, m.at(10.4, 32.5)), "ok");
  ASSERT_TRUE(wait_msg(p, "PICK THE ISLANDS TO LEAVE OPEN INSIDE THE HOLE."));
  ASSERT_EQ(first_answer(p, m.at(30, 25.4)), "ok");
  const int ready = count_msg(p.send("state"), "READY.");
  // The middle button ends the choice; pressed again until the fill says
  // it is done, in case a press comes while the island is drawn.
  bool done = false;
  for (int i = 0; i < 40 && !done; ++i) {
    p.send(m.at(30, 3, 2));
    done = wait_msg(p, "READY.", ready + 1);
  }
  ASSERT_TRUE(done);
  const auto s = p.send("state");
  EXPECT_EQ(count_msg(s, "NOT AVAILABLE YET"), 0) << ::testing::PrintToString(s);
  press(p, "Close");
  ASSERT_TRUE(wait_window(p, "Inner Boundary Fill", false));
  ASSERT_TRUE(wait_window(p, "Die Preparation"));
  press(p, "Exit");
  ASSERT_TRUE(wait_window(p, "Die Preparation", false));
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "filled.kv"));

  mesher_fixture::MeshRun run;
  run.first_elem = 1, run.last_elem = NELEM;
  std::vector<mesh_check::Elem> all = run.elems();
  all.erase(std::remove_if(all.begin(), all.end(), [](const mesh_check::Elem& e) { return e.count == 0; }),
            all.end());
  EXPECT_GT(all.size(), 12u * 12u - 64u + 4u) << "the ring is meshed";
  const auto free = mesh_check::free_edges(all);
  EXPECT_EQ(free.size(), 48u) << "only the plate's outline is free";
  for (const auto& [a, b] : free)
    for (int n : {a, b}) EXPECT_NEAR(std::max(std::fabs(NODXYZ[n][0] - 30), std::fabs(NODXYZ[n][1] - 30)), 30, 1e-4);
  const auto xyz = [](int n) { return std::array<double, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; };
  std::set<int> nodes;
  for (const auto& e : all) nodes.insert(e.n.begin(), e.n.begin() + e.count);
  const mesh_check::Report r = mesh_check::check(all, free, nodes, xyz, Handle(Geom_Surface)());
  EXPECT_TRUE(r.conforming()) << r.text();
  EXPECT_NEAR(r.area, 3600, 1e-2) << "the plate, the ring and the patch, once each; " << r.text();
}

// The hole with three islands through the dialog: its paving joins the
// hole's front with the thin island's where a short side's closing row
// would cross it (the kernel test of the same shape counts the join). The
// saved model has the hole meshed around the islands on all their nodes,
// the islands as they were, and only the plate's outline free.
TEST(InnerFillDialogProgram, AHoleWithThreeIslandsIsFilledAroundThem) {
  islands_plate::Plate plate;
  Program p({write_plate_with_islands(plate)});
  const double plate_area = (plate.box[1] - plate.box[0]) * (plate.box[3] - plate.box[2]);
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  press(p, "Fill screen");
  ASSERT_EQ(first_answer(p, "menu DFE/Preparation..."), "ok");
  ASSERT_TRUE(wait_window(p, "Die Preparation"));
  press(p, "Inner boundary fill");
  ASSERT_TRUE(wait_window(p, "Inner Boundary Fill"));
  const Mapper m = mapper(p);
  ASSERT_GT(m.x1 - m.x0, 100) << "the plate is drawn";
  // The plate's point (x, y) in the 0 .. 60 frame of the mapper.
  auto at = [&](const islands_plate::Pt& q, int button = 1) {
    return m.at(60 * (q[0] - plate.box[0]) / (plate.box[1] - plate.box[0]),
                60 * (q[1] - plate.box[2]) / (plate.box[3] - plate.box[2]), button);
  };

  press(p, "Hole Fill");
  press(p, "Apply");
  ASSERT_TRUE(wait_msg(p, "PICK THE INNER BOUNDARY TO FILL."));
  ASSERT_EQ(first_answer(p, at(plate.hole_pick)), "ok");
  ASSERT_TRUE(wait_msg(p, "PICK THE ISLANDS TO LEAVE OPEN INSIDE THE HOLE."));
  for (const auto& q : plate.island_picks) ASSERT_EQ(first_answer(p, at(q)), "ok");
  const int ready = count_msg(p.send("state"), "READY.");
  bool done = false;
  for (int i = 0; i < 40 && !done; ++i) {
    p.send(at({plate.box[0] + 2, plate.box[2] + 2}, 2));
    done = wait_msg(p, "READY.", ready + 1);
  }
  ASSERT_TRUE(done);
  const auto s = p.send("state");
  EXPECT_EQ(count_msg(s, "NOT AVAILABLE YET"), 0) << ::testing::PrintToString(s);
  press(p, "Close");
  ASSERT_TRUE(wait_window(p, "Inner Boundary Fill", false));
  ASSERT_TRUE(wait_window(p, "Die Preparation"));
  press(p, "Exit");
  ASSERT_TRUE(wait_window(p, "Die Preparation", false));
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "filled_islands.kv"));

  mesher_fixture::MeshRun run;
  run.first_elem = 1, run.last_elem = NELEM;
  std::vector<mesh_check::Elem> all = run.elems();
  all.erase(std::remove_if(all.begin(), all.end(), [](const mesh_check::Elem& e) { return e.count == 0; }),
            all.end());
  const auto free = mesh_check::free_edges(all);
  std::set<int> on_outline;
  for (const auto& [a, b] : free) on_outline.insert(a), on_outline.insert(b);
  for (int n : plate.hole) EXPECT_EQ(on_outline.count(n), 0u) << "hole node " << n << " is closed";
  for (int n : plate.islands) EXPECT_EQ(on_outline.count(n), 0u) << "island node " << n << " is closed";
  for (const auto& [a, b] : free)
    for (int n : {a, b}) {
      const double x = NODXYZ[n][0], y = NODXYZ[n][1];
      EXPECT_NEAR(std::min({x - plate.box[0], plate.box[1] - x, y - plate.box[2], plate.box[3] - y}), 0, 1e-3)
          << "free node " << n << " lies on the plate's outline";
    }
  const auto xyz = [](int n) { return std::array<double, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; };
  std::set<int> nodes;
  for (const auto& e : all) nodes.insert(e.n.begin(), e.n.begin() + e.count);
  const mesh_check::Report r = mesh_check::check(all, free, nodes, xyz, Handle(Geom_Surface)());
  EXPECT_TRUE(r.conforming()) << r.text();
  EXPECT_NEAR(r.area, plate_area, 1e-4 * plate_area) << "plate, fill and islands, once each; " << r.text();
}
