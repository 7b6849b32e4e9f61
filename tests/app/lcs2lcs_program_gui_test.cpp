// The LCS-to-LCS dialog in the running program: the coordinate-system
// panel's Transform button opens it, the global system is picked as source
// and system 1 (by ID) as target; a move is taken back with Undo, then a
// copy is made, and the saved model holds the line where it was and its
// copy 5 higher, in system 1; two shells sharing an edge are copied onto
// six new nodes (the shared edge stays shared).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/db_format.h"
#include "model/lines.h"
#include "model/model_services.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"

using kvtest::has_window;
using kvtest::Program;
using kvtest::wait_state;

namespace {

// Part "DIE" with one line along x and two quads sharing an edge, and
// system 1 at (0, 0, 5) with the global axes.
std::string write_model() {
  set_model_workspace_values();
  const int part = add_part("DIE");
  const float pts[6] = {0, 0, 0, 10, 0, 0};
  EXPECT_EQ(add_line(part, 2, pts, 0), 1);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) {
      const float xyz[3] = {float(i), float(j), 0};
      add_node(xyz);
    }
  const int q1[4] = {1, 2, 5, 4}, q2[4] = {2, 3, 6, 5};
  EXPECT_EQ(add_elem(part, 4, q1), 1);
  EXPECT_EQ(add_elem(part, 4, q2), 2);
  const float o[3] = {0, 0, 5}, z[3] = {0, 0, 6}, x[3] = {1, 0, 5};
  EXPECT_EQ(add_lcs(1, o, z, x), 0);
  const std::string db = kvtest::home_dir() + "/lcs2lcs.kv";
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

void press_in(Program& p, const std::string& window, const std::string& button) {
  const auto s = wait_state(p, [&](const auto& st) { return has_window(st, window); });
  ASSERT_TRUE(has_window(s, window)) << window;
  ASSERT_EQ(kvtest::first_answer(p, "press " + button), "ok") << window << ": " << button;
}

// Ends the system selection once its pick is in.
void close_selection(Program& p) {
  auto s = wait_state(p, [](const auto& st) { return !has_window(st, "Select Coordinate System"); });
  if (has_window(s, "Select Coordinate System")) {
    ASSERT_EQ(kvtest::first_answer(p, "press OK"), "ok");
  }
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Select Coordinate System"); });
  ASSERT_FALSE(has_window(s, "Select Coordinate System"));
}

}  // namespace

TEST(Lcs2LcsProgram, MoveUndoneThenCopyIntoTheTargetSystem) {
  Program p({write_model()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(kvtest::first_answer(p, "menu Utilities/Coordinate System"), "ok");
  press_in(p, "Coordinate System", "Transform between two systems");
  press_in(p, "LCS TO LCS", "Pick the source system");
  press_in(p, "Select Coordinate System", "Global System");
  close_selection(p);
  press_in(p, "LCS TO LCS", "Pick the target system");
  press_in(p, "Select Coordinate System", "By ID");
  press_in(p, "C.S. ID", "OK");
  close_selection(p);

  // Nothing to carry: refused.
  for (const char* kind : {"Carry the shown lines", "Carry the shown surfaces", "Carry the shown elements and free nodes"})
    press_in(p, "LCS TO LCS", kind);
  press_in(p, "LCS TO LCS", "Carry the entities");
  auto s = wait_state(p, [](const auto& st) { return kvtest::count_msg(st, "CHOOSE AT LEAST ONE KIND") > 0; });
  EXPECT_EQ(kvtest::count_msg(s, "CHOOSE AT LEAST ONE KIND OF ENTITY TO TRANSFORM"), 1);
  for (const char* kind : {"Carry the shown lines", "Carry the shown surfaces", "Carry the shown elements and free nodes"})
    press_in(p, "LCS TO LCS", kind);
  press_in(p, "LCS TO LCS", "Carry the entities");
  press_in(p, "LCS TO LCS", "Undo the last OK");
  press_in(p, "LCS TO LCS", "Copy the entities");
  press_in(p, "LCS TO LCS", "Carry the entities");
  press_in(p, "LCS TO LCS", "Close the dialog");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "LCS TO LCS"); });
  ASSERT_FALSE(has_window(s, "LCS TO LCS"));
  press_in(p, "Coordinate System", "Close");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Coordinate System"); });

  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "carried.kv"));
  ASSERT_EQ(NELEM, 4);
  ASSERT_EQ(NNODE, 12) << "the copies share their edge";
  int count = 0, a[8], b[8];
  get_elem_nodes(3, count, a);
  get_elem_nodes(4, count, b);
  EXPECT_EQ(a[1], b[0]);
  EXPECT_EQ(a[2], b[3]);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(NODXYZ[b[k]][2], 5, 1e-5);
  EXPECT_NEAR(NODXYZ[1][2], 0, 1e-5);
  ASSERT_EQ(NLINE, 2);
  for (int l = 1; l <= 2; ++l) {
    SCOPED_TRACE(l);
    EXPECT_EQ(get_line_part(l), 1);
    float pts[6];
    ASSERT_EQ(get_line_pt_count(l), 2);
    copy_line_pts(l, pts);
    const float z = l == 1 ? 0.0f : 5.0f;
    EXPECT_NEAR(pts[0], 0, 1e-5);
    EXPECT_NEAR(pts[3], 10, 1e-5);
    EXPECT_NEAR(pts[2], z, 1e-5);
    EXPECT_NEAR(pts[5], z, 1e-5);
  }
}
