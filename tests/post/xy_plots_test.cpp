// The XY-plot objects and their services: picked curves copied into the
// load-curve store and saved to a curve file (read back by the curve-file
// reader and by an independent Python reader), the pick bookkeeping and
// the toggles of the option dialogs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/curves/load_curve_files.h"
#include "analysis/curves/load_curve_store.h"
#include "base/messages.h"
#include "base/questions.h"
#include "graphics/view_state.h"
#include "kvtest.h"
#include "model/kernel_units.h"
#include "post/xy_plots.h"
#include "translate/file_prompts.h"

namespace {

using Message = std::pair<int, std::string>;
std::vector<Message> g_messages;

void capture_messages() {
  g_messages.clear();
  MSGSVC.print_msg = [](int n, const char* text) { g_messages.emplace_back(n, text ? text : ""); };
}

// The curves the picking dialog answers with, in pick order.
std::vector<XYCurve*> g_picks;
int scripted_picks(XYCurve** picked, int) {
  for (std::size_t i = 0; i < g_picks.size(); ++i) picked[i] = g_picks[i];
  return int(g_picks.size());
}
std::string g_chosen;
int chosen_file(const char*, char* result, char*, const char*, int) {
  std::snprintf(result, 1024, "%s", g_chosen.c_str());
  return 1;
}

struct Fixture : ::testing::Test {
  void SetUp() override {
    erase_graphs();
    QUESTIONSVC.select_plot_curves = scripted_picks;
    QUESTIONSVC.choose_file_dialog = chosen_file;
    capture_messages();
  }
  void TearDown() override {
    reset_question_service();
    reset_message_service();
    erase_graphs();
  }
};

XYGraph* graph_of(const std::vector<std::pair<std::string, std::vector<float>>>& curves) {
  XYGraph* g = xy_graph_create("    LOAD CURVE", "", "");
  for (const auto& [name, xy] : curves) {
    std::vector<float> x, y;
    for (std::size_t k = 0; k + 1 < xy.size(); k += 2) x.push_back(xy[k]), y.push_back(xy[k + 1]);
    xy_graph_add_curve(g, name.c_str(), -1, int(x.size()), x.data(), y.data(), 0, 10, 0, 10, int(x.size()));
  }
  return g;
}

int read_back(const std::string& path) {
  EXPECT_EQ(trans_channel_open(LUNWRK, path.c_str(), "rb"), 0) << path;
  int count = 0;
  READCURVEUNIT(LUNWRK, count);
  trans_channel_close(LUNWRK);
  return count;
}

}  // namespace

using XyPlotServices = Fixture;

// Saved curves read back with their names and values: through the
// program's curve-file reader into the store, and through the independent
// reader of keyword decks.
TEST_F(XyPlotServices, SavedCurvesReadBackWithNamesAndValues) {
  const std::vector<float> punch = {0.0f, 0.0f, 0.125f, 12345.678f, 2.5f, -2.5e-7f};
  const std::vector<float> binder = {-1.0f, 3.0f, 1e6f, 0.1f};
  XYGraph* g = graph_of({{"PUNCH      7", punch}, {"BINDER", binder}});
  g_picks = {g->curves[1], g->curves[0]};
  g_chosen = kvtest::work_dir() + "/saved.cur";
  save_picked_curves();
  EXPECT_EQ(g_messages, (std::vector<Message>{{100854, "2"}}));
  const std::string text = kvtest::read_file(g_chosen);
  EXPECT_NE(text.find("$CURVENAME  BINDER  "), std::string::npos) << text;
  EXPECT_NE(text.find("$CURVENAME  PUNCH   "), std::string::npos) << text;

  std::memset(&LCURVES, 0, sizeof LCURVES);
  ASSERT_EQ(read_back(g_chosen), 2);
  ASSERT_EQ(NCURVE, 2);
  EXPECT_EQ(std::string(CURVENAME[1], 8), "BINDER  ");
  EXPECT_EQ(std::string(CURVENAME[2], 8), "PUNCH   ");
  const std::vector<float>* expected[] = {&binder, &punch};
  const std::string out = kvtest::work_dir() + "/peer.txt";
  ASSERT_EQ(kvtest::run_command({"/usr/bin/python3", kvtest::source_dir() + "/tests/analysis/define_curves.py",
                                 g_chosen},
                                {}, out),
            0);
  std::istringstream peer(kvtest::read_file(out));
  for (int p = 1; p <= 2; ++p) {
    SCOPED_TRACE(p);
    const std::vector<float>& v = *expected[p - 1];
    ASSERT_EQ(CURVENPT[p], int(v.size() / 2));
    int number = 0, n = 0;
    peer >> number >> n;
    EXPECT_EQ(number, p);
    ASSERT_EQ(n, CURVENPT[p]);
    for (int k = 0; k < n; ++k) {
      double px = 0, py = 0;
      peer >> px >> py;
      EXPECT_EQ(CURVEXY[p][k][0], v[std::size_t(2 * k)]);
      EXPECT_EQ(CURVEXY[p][k][1], v[std::size_t(2 * k + 1)]);
      EXPECT_EQ(float(px), v[std::size_t(2 * k)]);
      EXPECT_EQ(float(py), v[std::size_t(2 * k + 1)]);
    }
  }

  // A file that cannot be written is reported, never counted as saved.
  g_messages.clear();
  g_chosen = kvtest::work_dir() + "/no such folder/saved.cur";
  save_picked_curves();
  EXPECT_EQ(g_messages, (std::vector<Message>{{100503, g_chosen}}));
  // Nothing picked: no file is asked for and nothing is said.
  g_messages.clear();
  g_picks.clear();
  save_picked_curves();
  EXPECT_TRUE(g_messages.empty());
}

// Picked curves become load curves "CUR<number>" after the last issued
// number; a full store stops the copy with its message.
TEST_F(XyPlotServices, StoredCurvesTakeTheNextNumbers) {
  std::memset(&LCURVES, 0, sizeof LCURVES);
  const float one[1][2] = {{0, 1}};
  append_load_curve(5, CURVEKIND_GENERAL, "OLD     ", 1, one);
  std::vector<float> long_curve;
  for (int k = 0; k < 600; ++k) long_curve.push_back(float(k)), long_curve.push_back(float(2 * k));
  XYGraph* g = graph_of({{"A", {0, 1, 2, 3}}, {"B", long_curve}});
  g_picks = {g->curves[0], g->curves[1]};
  store_picked_curves();
  EXPECT_EQ(g_messages, (std::vector<Message>{{100449, ""}, {100863, "2"}})) << "a cut curve is never cut silently";
  ASSERT_EQ(NCURVE, 3);
  EXPECT_EQ(CURVEID[2], 6);
  EXPECT_EQ(std::string(CURVENAME[2], 8), "CUR6    ");
  EXPECT_EQ(CURVENPT[2], 2);
  EXPECT_EQ(CURVEXY[2][1][1], 3.0f);
  EXPECT_EQ(std::string(CURVENAME[3], 8), "CUR7    ");
  EXPECT_EQ(CURVENPT[3], CURVEPT_USE) << "pair 500 stays free";
  EXPECT_EQ(CURVEXY[3][498][1], 996.0f);

  while (NCURVE < CURVE_MAX) append_load_curve(MAXLCID + 1, CURVEKIND_GENERAL, "FILL    ", 1, one);
  g_messages.clear();
  store_picked_curves();
  EXPECT_EQ(NCURVE, CURVE_MAX);
  EXPECT_EQ(g_messages, (std::vector<Message>{{101773, ""}, {100863, "0"}}));
}

// Picking finds the curve drawn under a pixel of the graph's frame (the
// whole view, or its own window); highlighting keeps the colour it gives
// back; deleting takes picked curves out of their graph.
TEST_F(XyPlotServices, PickHighlightAndDelete) {
  WINPIXW[0] = 800, WINPIXW[1] = 600;
  XYGraph* g = graph_of({{"RISE", {0, 0, 10, 10}}, {"FLAT", {0, 5, 10, 5}}});
  // The window is [0, 10] x [0, 10] over 800 x 600 pixels, y from the top.
  struct Case {
    int x, y;
    const char* curve;
  };
  const Case cases[] = {{200, 450, "RISE"}, {80, 540, "RISE"}, {200, 302, "FLAT"}, {600, 296, "FLAT"},
                        {400, 100, nullptr}, {790, 20, nullptr}};
  for (const Case& c : cases) {
    const XYCurve* found = find_curve_at(c.x, c.y);
    EXPECT_EQ(found ? found->name : "none", c.curve ? c.curve : "none") << c.x << "," << c.y;
  }
  g->in_window = 1;
  g->viewport[0] = 100, g->viewport[1] = 100, g->viewport[2] = 200, g->viewport[3] = 100;
  EXPECT_EQ(find_curve_at(150, 175)->name, "RISE");
  EXPECT_EQ(find_curve_at(400, 300), nullptr) << "outside the graph's window";
  g->in_window = 0;

  XYCurve* rise = g->curves[0];
  rise->colour = 4;
  highlight_curve(g, rise);
  highlight_curve(g, rise);
  EXPECT_EQ(rise->colour, 15);
  unhighlight_curve(g, rise);
  EXPECT_EQ(rise->colour, 4);

  g_picks = {rise};
  delete_picked_curves();
  ASSERT_EQ(g->curves.size(), 1u);
  EXPECT_EQ(g->curves[0]->name, "FLAT");
  EXPECT_EQ(CURVEMANAGER.curves.size(), 1u);
  list_graph();
  EXPECT_EQ(g_messages.back(), (Message{101267, "FLAT,2"}));
}

// The graph services: the first curve's range after a refresh, the grid
// toggle and its messages, the grid style while the grid is off; without a
// graph the refresh says so.
TEST_F(XyPlotServices, RefreshAndToggles) {
  refresh_plot_curve();
  EXPECT_EQ(g_messages, (std::vector<Message>{{100439, ""}}));
  XYGraph* g = graph_of({{"A", {0, 0, 1, 1}}});
  XYCurve* c = g->curves[0];
  c->x = {-2, 4}, c->y = {3, 7};
  refresh_plot_curve();
  EXPECT_EQ(std::vector<float>(g->range, g->range + 4), (std::vector<float>{-2, 3, 4, 7}));
  EXPECT_EQ(std::vector<float>(g->window, g->window + 4), (std::vector<float>{-2, 3, 4, 7}));
  g_messages.clear();
  apply_grid_style();
  toggle_grid();
  EXPECT_EQ(g->grid_shown, 1);
  toggle_grid();
  EXPECT_EQ(g->grid_shown, 0);
  EXPECT_EQ(g_messages, (std::vector<Message>{{100324, ""}, {100430, ""}, {100429, ""}}));
  toggle_legend_samples();
  EXPECT_EQ(g->legend_samples, 0);
  toggle_legend_samples();
  EXPECT_EQ(g->legend_samples, 1);
}
