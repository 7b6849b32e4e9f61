// The Utilities menu of the running program: its items reach their commands
// through the menu file and the command table.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/curves/load_curve_store.h"
#include "support/kvtest.h"
#include "support/program.h"

namespace {

bool has_msg(const std::vector<std::string>& state, const std::string& text) {
  for (const auto& line : kvtest::lines_with(state, "msg "))
    if (line == text) return true;
  return false;
}

bool wait_msg(kvtest::Program& p, const std::string& text) {
  for (int i = 0; i < 50; ++i) {
    if (has_msg(p.send("state"), text)) return true;
    kvtest::pump_sleep(0.1);
  }
  return false;
}

// Presses the button until the message shows (within about a second of
// each press), at most `tries` presses.
bool press_for_msg(kvtest::Program& p, const std::string& button, const std::string& text, int tries = 50) {
  for (int i = 0; i < tries; ++i) {
    if (p.send("press " + button).at(0) == "ok")
      for (int k = 0; k < 10; ++k) {
        if (has_msg(p.send("state"), text)) return true;
        kvtest::pump_sleep(0.1);
      }
    kvtest::pump_sleep(0.1);
  }
  return false;
}

size_t msg_count(kvtest::Program& p) { return kvtest::lines_with(p.send("state"), "msg ").size(); }

bool wait_field(kvtest::Program& p, const std::string& field, int tries = 50) {
  for (int i = 0; i < tries; ++i) {
    for (const auto& line : kvtest::lines_with(p.send("fields"), "field "))
      if (line == field) return true;
    kvtest::pump_sleep(0.1);
  }
  return false;
}

// Presses a button until the field shows: a screen-menu press that comes
// before the menu waits for it is lost, so one press is not enough.
bool press_for_field(kvtest::Program& p, const std::string& button, const std::string& field) {
  for (int i = 0; i < 10; ++i) {
    if (p.send("press " + button).at(0) == "ok" && wait_field(p, field, 10)) return true;
    kvtest::pump_sleep(0.1);
  }
  return false;
}

bool press(kvtest::Program& p, const std::string& button) {
  for (int i = 0; i < 50; ++i) {
    if (p.send("press " + button).at(0) == "ok") return true;
    kvtest::pump_sleep(0.1);
  }
  return false;
}

bool choose(kvtest::Program& p, const std::string& what) {
  for (int i = 0; i < 50; ++i) {
    if (p.send("choose " + what).at(0) == "ok") return true;
    kvtest::pump_sleep(0.1);
  }
  return false;
}

// Picks every listed curve in the picking dialog and takes them.
void pick_all(kvtest::Program& p) {
  ASSERT_TRUE(press(p, "Pick every listed curve")) << "the picking dialog opened";
  ASSERT_TRUE(press(p, "Take the picked curves"));
}

}  // namespace

TEST(UtilitiesProgram, ItemsReachTheirCommands) {
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  const std::pair<const char*, const char*> items[] = {
      {"Utilities/Find Node", "NO NODE IN THE MODEL."},
      {"Utilities/Length of Line", "THERE ARE NO LINES IN THE MODEL."},
  };
  for (const auto& [path, text] : items) {
    ASSERT_EQ(p.send(std::string("menu ") + path).at(0), "ok") << path;
    EXPECT_TRUE(wait_msg(p, text)) << path;
  }
  // The load-curve menu: items that need curves say there are none; the
  // d3plot interval menu below it looks for a tool travel curve. A press
  // that comes before a menu waits for it is lost, so each is repeated
  // until its answer shows.
  ASSERT_EQ(p.send("menu Utilities/Load Curve...").at(0), "ok");
  ASSERT_TRUE(press_for_msg(p, "Delete", "THERE IS NO LOAD CURVE.")) << "the load-curve menu is shown";
  bool interval = false;
  for (int i = 0; i < 30 && !interval; ++i) {
    p.send("press D3plot Interval");
    interval = press_for_msg(p, "Create Interval Curve", "NO TOOL HAS A TRAVEL CURVE.", 10);
  }
  EXPECT_TRUE(interval) << "the interval curve menu is shown";
  // Back leaves both menus.
  bool left = false;
  for (int i = 0; i < 100 && !left; ++i) {
    left = true;
    for (const auto& line : kvtest::lines_with(p.send("state"), "window "))
      if (line.find("LOAD CURVE") != std::string::npos || line.find("D3PLOT INTERVAL") != std::string::npos)
        left = false;
    if (!left) {
      p.send("press Back");
      kvtest::pump_sleep(0.1);
    }
  }
  EXPECT_TRUE(left) << "Back left the load-curve menus";
  // The coordinate-system panel opens; Close ends the command with READY.
  ASSERT_EQ(p.send("menu Utilities/Coordinate System").at(0), "ok");
  bool closed = false;
  for (int i = 0; i < 50 && !(closed = p.send("press Close").at(0) == "ok"); ++i) kvtest::pump_sleep(0.1);
  EXPECT_TRUE(closed) << "the coordinate-system panel opened";
  // The statistics dialog: OK closes it and the menus work again.
  ASSERT_EQ(p.send("menu Utilities/Database Statistics").at(0), "ok");
  bool pressed = false;
  for (int i = 0; i < 50 && !(pressed = p.send("press OK").at(0) == "ok"); ++i) kvtest::pump_sleep(0.1);
  EXPECT_TRUE(pressed) << "the statistics dialog opened";
  const size_t shown = msg_count(p);
  ASSERT_EQ(p.send("menu Utilities/Find Node").at(0), "ok");
  for (int i = 0; i < 50 && msg_count(p) <= shown; ++i) kvtest::pump_sleep(0.1);
  EXPECT_GT(msg_count(p), shown) << "Find Node runs after the dialog";
  // The arrow prompts: Back ends them with READY.
  ASSERT_EQ(p.send("menu Utilities/Draw Arrow").at(0), "ok");
  EXPECT_TRUE(wait_msg(p, "PICK THE START POINT OF THE ARROW."));
  ASSERT_EQ(p.send("press Back").at(0), "ok");
  EXPECT_TRUE(wait_msg(p, "READY."));
  // The work plane is reached through the point input: the item says nothing.
  const size_t before = msg_count(p);
  ASSERT_EQ(p.send("menu Utilities/Work Plane").at(0), "ok");
  ASSERT_EQ(p.send("menu Utilities/Find Node").at(0), "ok");
  for (int i = 0; i < 50 && msg_count(p) < before + 1; ++i) kvtest::pump_sleep(0.1);
  EXPECT_EQ(msg_count(p), before + 1) << "only Find Node printed";
  p.post("close");
  EXPECT_EQ(p.wait_exit(), 0);
}

// Load Curve > Create: the new-curve dialog takes a number, a name and two
// points and the curve lands in the store: it is plotted, the next Create
// offers the number after it and refuses its name; Edit opens it in the
// point editor.
TEST(UtilitiesProgram, LoadCurveCreateStoresTheTypedCurve) {
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("menu Utilities/Load Curve...").at(0), "ok");
  ASSERT_TRUE(wait_field(p, "D3plot Interval|0|1")) << "the load-curve menu is shown";
  ASSERT_TRUE(press_for_field(p, "Create", "Curve number|1|1")) << "the new-curve dialog offers number 1";
  // The number and name fields, then the X and Y cells of the two rows.
  const char* typed[] = {"1 7", "2 PUNCH", "3 0", "4 0", "5 1", "6 2.5"};
  for (const char* t : typed) ASSERT_EQ(p.send(std::string("input ") + t).at(0), "ok") << t;
  ASSERT_TRUE(press(p, "OK"));
  EXPECT_TRUE(wait_msg(p, "draw_graph_structures IS NOT AVAILABLE YET")) << "the new curve is plotted";
  ASSERT_TRUE(press(p, "Close the XY plot panel")) << "the plot's control panel is open";
  // The panel takes the clicks of its loop until it has gone.
  kvtest::wait_state(p, [](const auto& st) { return !kvtest::has_window(st, "XY Plot"); });
  EXPECT_TRUE(press_for_field(p, "Create", "Curve number|8|1")) << "the next number follows the new curve";
  ASSERT_EQ(p.send("input 2 PUNCH").at(0), "ok");
  ASSERT_TRUE(press(p, "OK"));
  EXPECT_TRUE(wait_msg(p, "ANOTHER CURVE HAS THIS NAME."));
  ASSERT_TRUE(press(p, "Cancel"));
  // Edit: the chosen curve's two points in the point editor, which keeps
  // at least two.
  ASSERT_TRUE(press(p, "Edit"));
  bool chosen = false;
  for (int i = 0; i < 50 && !(chosen = p.send("choose The load curves|7           PUNCH   ").at(0) == "ok"); ++i)
    kvtest::pump_sleep(0.1);
  ASSERT_TRUE(chosen) << "the curve list is shown";
  ASSERT_TRUE(press(p, "OK"));
  ASSERT_TRUE(press(p, "Delete the chosen row"));
  EXPECT_TRUE(wait_msg(p, "A CURVE KEEPS AT LEAST TWO POINTS.")) << "the point editor is open";
  ASSERT_TRUE(press(p, "Cancel"));
  // A press before the menu waits is lost: Back until the menu has gone.
  bool left = false;
  for (int i = 0; i < 20 && !left; ++i) {
    p.send("press Back");
    left = !wait_field(p, "D3plot Interval|0|1", 5);
  }
  ASSERT_TRUE(left) << "the load-curve menu is left";
  // The curve is saved with the model and read back with it.
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/Documents/", "curves.kv"));
  ASSERT_EQ(NCURVE, 1);
  EXPECT_EQ(CURVEID[1], 7);
  EXPECT_EQ(std::string(CURVENAME[1], 8), "PUNCH   ");
  ASSERT_EQ(CURVENPT[1], 2);
  EXPECT_FLOAT_EQ(CURVEXY[1][1][0], 1.0f);
  EXPECT_FLOAT_EQ(CURVEXY[1][1][1], 2.5f);
}

// The XY-plot control panel reached as the user reaches it: Load Curve
// plots a new curve, the panel opens beside the graph, an option dialog
// changes the graph, picked curves are saved to a curve file and copied
// into the load-curve store, and OK hands back to the load-curve menu.
TEST(XyPlotProgram, PanelBesideTheLoadCurvePlot) {
  const std::string folder = kvtest::work_dir() + "/curves";
  std::filesystem::create_directories(folder);
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("menu Utilities/Load Curve...").at(0), "ok");
  ASSERT_TRUE(wait_field(p, "D3plot Interval|0|1")) << "the load-curve menu is shown";
  ASSERT_TRUE(press_for_field(p, "Create", "Curve number|1|1"));
  const char* typed[] = {"1 7", "2 PUNCH", "3 -250", "4 0", "5 40", "6 2.5"};
  for (const char* t : typed) ASSERT_EQ(p.send(std::string("input ") + t).at(0), "ok") << t;
  ASSERT_TRUE(press(p, "OK"));

  // The panel: x over [-250, 40] shows the exponent E+02, y over [0, 2.5]
  // E+00; the window sliders wait for the user-window mode.
  EXPECT_TRUE(wait_field(p, "E+02||0")) << "the panel shows the x exponent";
  EXPECT_TRUE(wait_field(p, "E+00||0"));
  EXPECT_TRUE(wait_field(p, "Full View|1|1"));

  // The grid dialog: opening switches the grid off, its box on again.
  ASSERT_TRUE(choose(p, "Which options|Grid"));
  ASSERT_TRUE(press(p, "Option dialog"));
  EXPECT_TRUE(wait_msg(p, "GRID OFF.")) << "the grid dialog opened";
  ASSERT_TRUE(press(p, "Show the grid"));
  EXPECT_TRUE(wait_msg(p, "GRID ON."));
  ASSERT_EQ(p.send("input 1 40").at(0), "ok");
  ASSERT_TRUE(press(p, "Apply the number format"));
  EXPECT_TRUE(wait_msg(p, "THE FIELD WIDTH MUST LIE BETWEEN 1 AND 39."));
  ASSERT_TRUE(press(p, "Close the grid options"));

  // Save: the picked curve goes to a chosen curve file.
  ASSERT_TRUE(press(p, "Save picked curves to a curve file"));
  pick_all(p);
  auto s = kvtest::wait_state(p, [](const auto& st) { return kvtest::has_window(st, "Save Curves"); });
  ASSERT_TRUE(kvtest::has_window(s, "Save Curves")) << p.stderr_text();
  p.send("input 1 " + folder);
  p.send("press Save");
  p.send("input 1 plot.cur");
  p.send("press Save");
  EXPECT_TRUE(wait_msg(p, "1 CURVES SAVED."));
  const std::string file = folder + "/plot.cur";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_NE(kvtest::read_file(file).find("$CURVENAME  PUNCH   "), std::string::npos) << kvtest::read_file(file);
  const std::string out = kvtest::work_dir() + "/peer.txt";
  ASSERT_EQ(kvtest::run_command({"/usr/bin/python3", kvtest::source_dir() + "/tests/analysis/define_curves.py", file},
                                {}, out),
            0);
  std::istringstream peer(kvtest::read_file(out));
  int number = 0, n = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  peer >> number >> n >> x1 >> y1 >> x2 >> y2;
  EXPECT_EQ(std::vector<double>({double(number), double(n), x1, y1, x2, y2}),
            std::vector<double>({7, 2, -250, 0, 40, 2.5}));

  // Copy into the load-curve store: a new curve after number 7.
  ASSERT_TRUE(press(p, "Copy picked curves into the load curves"));
  pick_all(p);
  EXPECT_TRUE(wait_msg(p, "1 CURVES COPIED INTO THE LOAD-CURVE STORE."));

  // OK closes the panel and the load-curve menu goes on: the copy is listed.
  ASSERT_TRUE(press(p, "Close the XY plot panel"));
  s = kvtest::wait_state(p, [](const auto& st) { return !kvtest::has_window(st, "XY Plot"); });
  EXPECT_FALSE(kvtest::has_window(s, "XY Plot"));
  ASSERT_TRUE(wait_field(p, "D3plot Interval|0|1")) << "the load-curve menu is back";
  ASSERT_TRUE(press(p, "Edit"));
  EXPECT_TRUE(choose(p, "The load curves|8           CUR8    ")) << "the copied curve is in the store";
  ASSERT_TRUE(press(p, "Cancel"));
  ASSERT_TRUE(press(p, "Back"));
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
}
