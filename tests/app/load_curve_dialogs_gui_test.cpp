// The new-curve dialog, the curve point editor and the output-interval
// table driven as a user
// drives them: fields typed, table cells filled, buttons clicked.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "analysis/curves/interval_curve.h"
#include "analysis/curves/load_curve_store.h"
#include "app/utilities/cell_table.h"
#include "app/utilities/load_curve_dialogs.h"
#include "base/command_standins.h"
#include "base/messages.h"
#include "base/questions.h"
#include "post/xy_plots.h"
#include "support/kvtest.h"
#include "support/widget_clicks.h"

namespace {

using Message = std::pair<int, std::string>;
std::vector<Message> g_messages;

void capture_messages() {
  g_messages.clear();
  // The graph is not drawn yet: its stand-in's notices are left out.
  MSGSVC.print_msg = [](int n, const char* text) {
    if (n != MSG_NOT_AVAILABLE) g_messages.emplace_back(n, text ? text : "");
  };
}

bool dialog_open() { return load_curve_dialog_window() && load_curve_dialog_window()->shown(); }
void click(const char* id) {
  Fl_Widget* w = load_curve_dialog_control(id);
  ASSERT_NE(w, nullptr) << id;
  kvtest::click_widget(w);
}
void type(const char* id, const char* text) {
  auto* in = dynamic_cast<Fl_Input*>(load_curve_dialog_control(id));
  ASSERT_NE(in, nullptr) << id;
  in->value(text);
}
std::string cell(int row, int col) {
  const char* t = load_curve_dialog_table()->cell_text(row, col);
  return t ? t : "";
}
bool active(int row, int col) { return load_curve_dialog_table()->cell_widget(row, col)->active(); }

struct NewCurveCase {
  const char* number;
  const char* name;
  std::vector<std::pair<const char*, const char*>> rows;
  std::vector<Message> messages;
  int result;  // 1 accepted; -1: refused, then cancelled
};

}  // namespace

// Each case types a number, a name and rows, presses OK and, when the
// dialog refuses, Cancel. A stored curve 5 "EXIST" is there throughout.
TEST(NewCurveDialog, RefusesBadFieldsAndStoresIncreasingPoints) {
  const NewCurveCase cases[] = {
      {"12a", "A", {}, {{101250, ""}}, -1},
      {"", "A", {}, {{101031, ""}}, -1},
      {"0", "A", {}, {{101799, ""}}, -1},
      {"5", "A", {}, {{101035, "5"}}, -1},
      {"7", "   ", {}, {{103986, ""}}, -1},
      {"7", "EXIST", {}, {{103987, ""}}, -1},
      {" 7", "NEWCURVE9", {{"0", "0"}, {"1", "10"}, {"1", "20"}, {"2", "30"}}, {{100985, "4,1.000000,20.000000"}}, 1},
  };
  for (const NewCurveCase& c : cases) {
    SCOPED_TRACE(std::string(c.number) + "|" + c.name);
    std::memset(&LCURVES, 0, sizeof LCURVES);
    const float xy[2][2] = {{0, 0}, {1, 1}};
    append_load_curve(5, 0, "EXIST   ", 2, xy);
    capture_messages();
    std::string offered;
    kvtest::script({{dialog_open,
                     [&] {
                       offered = dynamic_cast<Fl_Input*>(load_curve_dialog_control("ID_INPUT1"))->value();
                       type("ID_INPUT1", c.number);
                       type("ID_INPUT2", c.name);
                       // Two rows to start with; Add Row gives the others.
                       for (std::size_t k = 2; k < c.rows.size(); ++k) click("ID_BUTTON1");
                     }},
                    [&] {
                      for (std::size_t k = 0; k < c.rows.size(); ++k) {
                        load_curve_dialog_table()->set_cell_text(int(k) + 1, 0, c.rows[k].first);
                        load_curve_dialog_table()->set_cell_text(int(k) + 1, 1, c.rows[k].second);
                      }
                      click("ID_OK");
                    },
                    [&] {
                      if (dialog_open()) click("ID_CANCEL");
                    }});
    char name[8];
    std::memset(name, ' ', 8);
    int number = 6, npt = -1, result = 0;
    ask_new_curve(name, number, npt, result);
    reset_message_service();
    EXPECT_EQ(offered, "6");
    EXPECT_EQ(g_messages, c.messages);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(load_curve_dialog_window(), nullptr);
    if (c.result != 1) continue;
    EXPECT_EQ(number, 7);
    EXPECT_EQ(std::string(name, 8), "NEWCURVE");
    ASSERT_EQ(npt, 3);
    const float want[3][2] = {{0, 0}, {1, 10}, {2, 30}};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(CURVEXY[2][k][0], want[k][0]);
      EXPECT_EQ(CURVEXY[2][k][1], want[k][1]);
    }
  }
}

// More filled rows than a curve keeps: message 100984 and the dialog stays
// open with nothing stored; with 499 rows the curve is taken.
TEST(NewCurveDialog, KeepsAtMost499Points) {
  for (const int filled : {500, 499}) {
    std::memset(&LCURVES, 0, sizeof LCURVES);
    capture_messages();
    bool open_after_ok = false;
    kvtest::script({{dialog_open,
                     [&] {
                       type("ID_INPUT1", "1");
                       type("ID_INPUT2", "LONG");
                       CellTable* t = load_curve_dialog_table();
                       while (t->row_count() <= filled) t->append_row();
                       for (int k = 0; k < filled; ++k) {
                         t->set_cell_text(k + 1, 0, std::to_string(k).c_str());
                         t->set_cell_text(k + 1, 1, "1");
                       }
                       click("ID_OK");
                     }},
                    [&] {
                      open_after_ok = dialog_open();
                      if (open_after_ok) click("ID_CANCEL");
                    }});
    char name[8];
    int number = 1, npt = -1, result = 0;
    ask_new_curve(name, number, npt, result);
    reset_message_service();
    if (filled == 500) {
      EXPECT_TRUE(open_after_ok);
      EXPECT_EQ(g_messages, (std::vector<Message>{{100984, ""}}));
      EXPECT_EQ(result, -1);
    } else {
      EXPECT_TRUE(g_messages.empty());
      EXPECT_EQ(result, 1);
      EXPECT_EQ(npt, 499);
      EXPECT_EQ(CURVEXY[1][498][0], 498.0f);
    }
  }
}

namespace {

// A tool moving at a constant 1000 until 0.02 (20 travelled) and an
// interval curve of four rows at equal times.
const std::vector<VelocityPoint> VELOCITY = {{0, 1000, 0}, {0.02, 1000, 20}};
std::vector<IntervalRow> equal_rows() {
  const double h = 0.02 / 3;
  return {{0, h, 0}, {h, h, 1000 * h}, {2 * h, h, 2000 * h}, {0.02, 0, 20}};
}

}  // namespace

// Distances 0, 5, 10, 20 typed by displacement give the times 0, 0.005,
// 0.01, 0.02 and their intervals.
TEST(IntervalTableDialog, DistancesTypedGiveTimes) {
  capture_messages();
  std::vector<std::string> first_row;
  bool inner_distance = false, inner_time = false, end_distance = true;
  kvtest::script({{dialog_open, [&] {
                     first_row = {cell(1, 0), cell(1, 1), cell(1, 2)};
                     inner_distance = active(2, 2), inner_time = active(2, 0), end_distance = active(4, 2);
                     load_curve_dialog_table()->set_cell_text(2, 2, "5");
                     load_curve_dialog_table()->set_cell_text(3, 2, "10");
                     click("ID_OK");
                   }}});
  std::vector<IntervalRow> rows = equal_rows();
  EXPECT_EQ(interval_table_dialog(VELOCITY, rows), 1);
  reset_message_service();
  EXPECT_EQ(first_row, (std::vector<std::string>{"0", "0.00666667", "0"}));
  EXPECT_TRUE(inner_distance);
  EXPECT_FALSE(inner_time);
  EXPECT_FALSE(end_distance);
  EXPECT_TRUE(g_messages.empty());
  ASSERT_EQ(rows.size(), 4u);
  const double t[4] = {0, 0.005, 0.01, 0.02}, dt[3] = {0.005, 0.005, 0.01};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(rows[std::size_t(k)].t, t[k], 1e-9) << k;
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(rows[std::size_t(k)].dt, dt[k], 1e-9) << k;
}

// A distance below the one above is refused with 104310 and Cancel keeps
// the rows as they were.
TEST(IntervalTableDialog, SmallerDistanceIsRefused) {
  capture_messages();
  bool open_after_ok = false;
  kvtest::script({{dialog_open,
                   [&] {
                     load_curve_dialog_table()->set_cell_text(2, 2, "5");
                     load_curve_dialog_table()->set_cell_text(3, 2, "3");
                     click("ID_OK");
                   }},
                  [&] {
                    open_after_ok = dialog_open();
                    click("ID_CANCEL");
                  }});
  std::vector<IntervalRow> rows = equal_rows();
  EXPECT_EQ(interval_table_dialog(VELOCITY, rows), -1);
  reset_message_service();
  EXPECT_TRUE(open_after_ok);
  EXPECT_EQ(g_messages, (std::vector<Message>{{104310, ""}}));
  const std::vector<IntervalRow> same = equal_rows();
  for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k].t, same[k].t);
}

// From Start released: distances are shown to the end (the first row the
// total) and read so; By Displacement released: the inner times are typed.
TEST(IntervalTableDialog, ReleasedTogglesTurnDistancesAndColumns) {
  capture_messages();
  std::vector<std::string> to_end, applied;
  bool time_typed = false, distance_typed = true;
  kvtest::script({{dialog_open, [&] { click("ID_FROM"); }},
                  [&] {
                    to_end = {cell(1, 2), cell(4, 2)};
                    load_curve_dialog_table()->set_cell_text(2, 2, "15");
                    load_curve_dialog_table()->set_cell_text(3, 2, "10");
                    click("ID_APPLY");
                  },
                  [&] {
                    applied = {cell(2, 0), cell(3, 0), cell(2, 2)};
                    click("ID_DISPLACE");
                  },
                  [&] {
                    time_typed = active(2, 0), distance_typed = active(2, 2);
                    load_curve_dialog_table()->set_cell_text(2, 0, "0.004");
                    click("ID_OK");
                  }});
  std::vector<IntervalRow> rows = equal_rows();
  EXPECT_EQ(interval_table_dialog(VELOCITY, rows), 1);
  reset_message_service();
  EXPECT_TRUE(g_messages.empty());
  EXPECT_EQ(to_end, (std::vector<std::string>{"20.000000", "0.000000"}));
  EXPECT_EQ(applied, (std::vector<std::string>{"0.005000", "0.010000", "15.000000"}));
  EXPECT_TRUE(time_typed);
  EXPECT_FALSE(distance_typed);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_NEAR(rows[1].t, 0.004, 1e-9);
  EXPECT_NEAR(rows[1].s, 4, 1e-4);
  EXPECT_NEAR(rows[0].dt, 0.004, 1e-9);
  EXPECT_NEAR(rows[2].t, 0.01, 1e-9);
}

namespace {

std::string g_chosen;
int chosen_file(const char*, char* result, char*, const char*, int) {
  std::snprintf(result, 1024, "%s", g_chosen.c_str());
  return 1;
}

// A graph of the curve (0, 0), (1, 10) as the load-curve plot leaves it.
XYGraph* two_point_graph() {
  XYGraph* g = xy_graph_create("    LOAD CURVE", "", "");
  const float x[2] = {0, 1}, y[2] = {0, 10};
  xy_graph_add_curve(g, "1 A", 1, 2, x, y, 0, 1, 0, 10, 2);
  return g;
}

void write_file(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

std::string lines_of(int n) {
  std::string text;
  for (int k = 0; k < n; ++k) text += std::to_string(k) + "," + std::to_string(2 * k) + "\n";
  return text;
}

}  // namespace

// Import through the file chooser: 499 lines replace the table; 500 lines
// or a line with a semicolon are refused and change nothing. OK hands the
// table back.
TEST(CurvePointEditor, ImportKeepsAtMost499PointsAndWholeFiles) {
  struct Case {
    std::string text;
    std::vector<Message> messages;
    int rows;
  };
  const Case cases[] = {
      {lines_of(499), {}, 499},
      {lines_of(500), {{100449, ""}}, 2},
      {"0,0\n1;2\n3,4\n", {{103688, ""}}, 2},
  };
  g_chosen = kvtest::tmp_dir() + "/points.csv";
  QUESTIONSVC.choose_file_dialog = chosen_file;
  for (const Case& c : cases) {
    write_file(g_chosen, c.text);
    XYGraph* graph = two_point_graph();
    capture_messages();
    int rows = 0;
    std::string label;
    kvtest::script({{dialog_open,
                     [&] {
                       label = load_curve_dialog_control("ID_LABEL1")->label();
                       click("ID_BT_IMPORT");
                     }},
                    [&] {
                      rows = load_curve_dialog_table()->row_count() - 1;
                      click("ID_OK");
                    }});
    int count = 2;
    float x[CURVEPT_MAX] = {0, 1}, y[CURVEPT_MAX] = {0, 10};
    const char name[] = "1 A      ";
    edit_curve_table_dlg(count, x, y, name, int(sizeof name - 1));
    reset_message_service();
    EXPECT_EQ(label, "1 A");
    EXPECT_EQ(g_messages, c.messages);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(count, c.rows);
    EXPECT_EQ(x[count - 1], c.rows == 2 ? 1.0f : 498.0f);
    EXPECT_EQ(y[count - 1], c.rows == 2 ? 10.0f : 996.0f);
    EXPECT_EQ(graph->curves.front()->x.size(), std::size_t(count)) << "the graph shows the result";
    xy_graph_close(graph);
  }
  reset_question_service();
}

// Delete with two points is refused; Add inserts after the chosen row;
// Export writes one "%g,%g" line a row; Cancel after Plot leaves the points
// and the graph as they were opened.
TEST(CurvePointEditor, RowsExportAndCancel) {
  g_chosen = kvtest::tmp_dir() + "/exported.csv";
  std::remove(g_chosen.c_str());
  QUESTIONSVC.choose_file_dialog = chosen_file;
  XYGraph* graph = two_point_graph();
  capture_messages();
  std::size_t plotted = 0;
  kvtest::script({{dialog_open, [&] { click("ID_DELETE"); }},
                  [&] {
                    load_curve_dialog_table()->select_row(1);
                    click("ID_ADD");
                  },
                  [&] {
                    load_curve_dialog_table()->set_cell_text(2, 0, "0.5");
                    load_curve_dialog_table()->set_cell_text(2, 1, "2.5e-07");
                    click("ID_BT_EXPORT");
                  },
                  [&] { click("ID_PLOT"); },
                  [&] {
                    plotted = graph->curves.front()->x.size();
                    click("ID_CANCEL");
                  }});
  int count = 2;
  float x[CURVEPT_MAX] = {0, 1}, y[CURVEPT_MAX] = {0, 10};
  edit_curve_table_dlg(count, x, y, "1 A     ", 8);
  reset_message_service();
  reset_question_service();
  EXPECT_EQ(g_messages, (std::vector<Message>{{100447, ""}}));
  std::FILE* f = std::fopen(g_chosen.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char bytes[256] = {};
  bytes[std::fread(bytes, 1, sizeof bytes - 1, f)] = 0;
  std::fclose(f);
  EXPECT_STREQ(bytes, "0,0\n0.5,2.5e-07\n1,10\n");
  EXPECT_EQ(plotted, 3u);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(x[1], 1.0f);
  ASSERT_EQ(graph->curves.front()->x.size(), 2u);
  EXPECT_EQ(graph->curves.front()->y[1], 10.0f);
  xy_graph_close(graph);
}

// Without a plot the editor says so and changes nothing.
TEST(CurvePointEditor, NeedsAPlot) {
  ASSERT_EQ(xy_graph_current(), nullptr);
  capture_messages();
  int count = 2;
  float x[CURVEPT_MAX] = {0, 1}, y[CURVEPT_MAX] = {0, 10};
  edit_curve_table_dlg(count, x, y, "A", 1);
  reset_message_service();
  EXPECT_EQ(g_messages, (std::vector<Message>{{100439, ""}}));
  EXPECT_EQ(load_curve_dialog_window(), nullptr);
  EXPECT_EQ(count, 2);
}
