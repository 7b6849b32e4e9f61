// Coordinate systems and the measuring utilities in the running program: the
// Utilities menu's coordinate-system panel creates a system through the
// value, definition and accept dialogs, turns it through the pick panel,
// screen menu 90009 and the angle dialog, lists it; the distance between
// two typed points is reported with and without the local system, and the
// radius of the circle through three typed points.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/kvtest.h"
#include "support/program.h"

using kvtest::count_msg;
using kvtest::has_window;
using kvtest::lines_with;
using kvtest::Program;
using kvtest::wait_state;

namespace {

// Presses a button once the window holding it is up.
void press_in(Program& p, const std::string& window, const std::string& button) {
  const auto s = wait_state(p, [&](const auto& st) { return has_window(st, window); });
  ASSERT_TRUE(has_window(s, window)) << window;
  ASSERT_EQ(kvtest::first_answer(p, "press " + button), "ok") << window << ": " << button;
}

// Typed points, one after another, through the point input.
void type_points(Program& p, std::initializer_list<const char*> points) {
  for (const char* xyz : points) {
    auto s = wait_state(p, [](const auto& st) { return has_window(st, "Input Point"); });
    EXPECT_TRUE(has_window(s, "Input Point"));
    std::string v = xyz;
    int k = 1;
    for (std::size_t at = 0; at <= v.size(); ++k) {
      const std::size_t end = std::min(v.find(' ', at), v.size());
      EXPECT_EQ(kvtest::first_answer(p, "input " + std::to_string(k) + " " + v.substr(at, end - at)), "ok");
      at = end + 1;
    }
    EXPECT_EQ(kvtest::first_answer(p, "press Apply"), "ok");
  }
}

// Point To Point between two typed points; the state once the second
// distance text is there.
std::vector<std::string> distance(Program& p, int before) {
  EXPECT_EQ(kvtest::first_answer(p, "menu Utilities/Distance Between Pt./Nd."), "ok");
  press_in(p, "DISTANCE", "Point To Point");
  type_points(p, {"0 0 0", "3 4 0"});
  auto s = wait_state(p, [&](const auto& st) { return count_msg(st, "DISTANCE ") > before; });
  press_in(p, "Input Point", "Cancel");
  press_in(p, "DISTANCE", "Back");
  return s;
}

}  // namespace

TEST(LcsProgram, SystemsAreMadeTurnedListedAndUsedByTheDistance) {
  Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();

  // Without a local system only the global differences.
  auto s = distance(p, 0);
  EXPECT_EQ(count_msg(s, "DISTANCE 5.000    DX, DY, DZ 3.000, 4.000, 0.000"), 1);
  EXPECT_EQ(count_msg(s, "LOCAL DX"), 0);

  // The circle through three typed points.
  ASSERT_EQ(kvtest::first_answer(p, "menu Utilities/Radius Through 3Pts/3Nds"), "ok");
  type_points(p, {"0 0 0", "2 0 0", "0 2 0"});
  s = wait_state(p, [](const auto& st) { return count_msg(st, "RADIUS ") > 0; });
  EXPECT_EQ(count_msg(s, "RADIUS 1.414  CENTRE 1.000, 1.000, 0.000"), 1);
  press_in(p, "Input Point", "Cancel");

  // Create: the default ID, the global axes, accepted.
  ASSERT_EQ(kvtest::first_answer(p, "menu Utilities/Coordinate System"), "ok");
  press_in(p, "Coordinate System", "Create");
  press_in(p, "L.C.S. ID", "OK");
  press_in(p, "Coordinate System", "Global");
  press_in(p, "Kestrova Question", "Yes");
  // Modify: the system by its ID, turned 90 degrees about its Z axis.
  press_in(p, "Coordinate System", "Modify");
  press_in(p, "Select Coordinate System", "By ID");
  press_in(p, "C.S. ID", "OK");
  press_in(p, "MODIFY SYSTEM", "Rotate About Z");
  s = wait_state(p, [](const auto& st) { return has_window(st, "ROTATE ANGLE"); });
  ASSERT_EQ(kvtest::first_answer(p, "input 1 90"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "press OK"), "ok");
  // Identify: the list line of the system, then the pick panel cancelled.
  press_in(p, "Coordinate System", "Identify");
  press_in(p, "Select Coordinate System", "By ID");
  press_in(p, "C.S. ID", "OK");
  s = wait_state(p, [](const auto& st) { return count_msg(st, "ORIGIN ") > 0; });
  EXPECT_EQ(count_msg(s, "ID 1  KIND CYL   ORIGIN 0.000, 0.000, 0.000"), 1);
  press_in(p, "Select Coordinate System", "Cancel");
  press_in(p, "Coordinate System", "Close");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Coordinate System"); });
  EXPECT_FALSE(has_window(s, "Coordinate System"));

  // With the turned system active the local differences follow.
  ASSERT_EQ(kvtest::first_answer(p, "press Global"), "error no such button") << "no dialog left open";
  s = distance(p, 1);
  EXPECT_EQ(count_msg(s, "LOCAL DX, DY, DZ 4.000, 3.000, 0.000"), 1);
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0) << p.stderr_text();
}
