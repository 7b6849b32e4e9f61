// MESH REPAIR:INNER FILL in the running program: a plate with a round hole
// loaded, Preprocess > Model Check, the Inner Fill button; the saved model
// has more elements and no free edge but the plate's outer square.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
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
#include "tests/mesh/ogrid_plate.h"

using kvtest::count_msg;
using kvtest::first_answer;
using kvtest::has_window;
using kvtest::Program;
using kvtest::wait_state;

namespace {

constexpr int RING = 24, RINGS = 4;

std::string write_plate() { return ogrid_plate::write(RING, RINGS); }

}  // namespace

// Preprocess > Model Check, Inner Fill, Close: the fill and the boundary
// display after it end ready, and no stand-in is met.
void fill_from_the_page(Program& p) {
  ASSERT_EQ(first_answer(p, "menu Preprocess/Model Check"), "ok");
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Model Check"); });
  ASSERT_TRUE(has_window(s, "Model Check")) << ::testing::PrintToString(s);
  const int ready = count_msg(s, "READY.");
  ASSERT_EQ(first_answer(p, "press Inner Fill"), "ok");
  s = wait_state(p, [&](const auto& st) { return count_msg(st, "READY.") >= ready + 2; });
  EXPECT_GE(count_msg(s, "READY."), ready + 2) << ::testing::PrintToString(s);
  EXPECT_EQ(count_msg(s, "NOT AVAILABLE YET"), 0) << ::testing::PrintToString(s);
  ASSERT_EQ(first_answer(p, "press Close"), "ok");
  wait_state(p, [](const auto& st) { return !has_window(st, "Model Check"); });
}

// The elements of the loaded model and their free edges.
std::vector<mesh_check::Elem> loaded_elems() {
  mesher_fixture::MeshRun run;
  run.first_elem = 1, run.last_elem = NELEM;
  return run.elems();
}

TEST(InnerFillProgram, TheModelCheckPageFillsTheHole) {
  Program p({write_plate()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_NO_FATAL_FAILURE(fill_from_the_page(p));
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "filled.kv"));
  const std::vector<mesh_check::Elem> elems = loaded_elems();
  std::printf("[ figures ] plate of %d quads, %d elements after the fill\n", RING * RINGS, int(elems.size()));
  EXPECT_GT(int(elems.size()), RING * RINGS) << "the hole got elements";
  const auto free = mesh_check::free_edges(elems);
  EXPECT_EQ(int(free.size()), RING) << "only the outer square is free";
  for (const auto& [a, b] : free)
    for (int n : {a, b})
      EXPECT_NEAR(std::max(std::fabs(NODXYZ[n][0]), std::fabs(NODXYZ[n][1])), 30, 1e-3) << "node " << n;
}

TEST(InnerFillProgram, UndoTakesTheFillBack) {
  Program p({write_plate()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  const int nnode = NNODE;
  ASSERT_NO_FATAL_FAILURE(fill_from_the_page(p));
  ASSERT_EQ(p.send("press Undo last").at(0), "ok");
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "undone.kv"));
  EXPECT_EQ(int(loaded_elems().size()), RING * RINGS);
  EXPECT_EQ(NNODE, nnode);
  EXPECT_EQ(int(mesh_check::free_edges(loaded_elems()).size()), 2 * RING) << "the hole is open again";
}
