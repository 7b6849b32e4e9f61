// The XY-plot control panel in the running program, reached as the user
// reaches it: Utilities > Load Curve... plots a new curve, the panel opens
// beside the graph, an option dialog changes the graph, picked curves are
// saved to a curve file and copied into the load-curve store, and OK
// hands back to the load-curve menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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

bool wait_field(kvtest::Program& p, const std::string& field) {
  for (int i = 0; i < 50; ++i) {
    for (const auto& line : kvtest::lines_with(p.send("fields"), "field "))
      if (line == field) return true;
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

TEST(XyPlotProgram, PanelBesideTheLoadCurvePlot) {
  const std::string folder = kvtest::work_dir() + "/curves";
  std::filesystem::create_directories(folder);
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("menu Utilities/Load Curve...").at(0), "ok");
  ASSERT_TRUE(wait_field(p, "D3plot Interval|0|1")) << "the load-curve menu is shown";
  ASSERT_TRUE(press(p, "Create"));
  ASSERT_TRUE(wait_field(p, "Curve number|1|1"));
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
