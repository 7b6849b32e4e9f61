// The XY-plot control panel, its option dialogs, the curve picking, the
// curve operations panel and the point dialogs, driven as a user drives
// them: buttons clicked, choices and sliders moved, curves picked in the
// list and in the graph.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Counter.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "app/button_list.h"
#include "app/graphics_view_widget.h"
#include "app/startup.h"
#include "app/utilities/curve_pick.h"
#include "app/utilities/load_curve_dialogs.h"
#include "app/utilities/xy_dialog.h"
#include "app/utilities/xy_plot_options.h"
#include "app/utilities/xy_plot_panel.h"
#include "base/command_standins.h"
#include "base/messages.h"
#include "base/picks.h"
#include "base/view.h"
#include "base/questions.h"
#include "graphics/view_state.h"
#include "post/xy_plots.h"
#include "support/kvtest.h"
#include "support/widget_clicks.h"

namespace {

using Message = std::pair<int, std::string>;
std::vector<Message> g_messages;

void capture_messages() {
  g_messages.clear();
  MSGSVC.print_msg = [](int n, const char* text) {
    if (n != MSG_NOT_AVAILABLE || std::string(text ? text : "") != "draw_graph_structures")
      g_messages.emplace_back(n, text ? text : "");
  };
}
bool said(int number) {
  return std::any_of(g_messages.begin(), g_messages.end(), [&](const Message& m) { return m.first == number; });
}

bool open(const char* dialog) {
  Fl_Window* w = xy_dialog_window(dialog);
  return w && w->shown();
}
std::function<bool()> opened(const char* dialog) {
  return [dialog] { return open(dialog); };
}
Fl_Widget* control(const char* id, const char* dialog = nullptr) {
  Fl_Widget* w = xy_dialog_control(id, dialog);
  EXPECT_NE(w, nullptr) << id;
  return w;
}
void click(const char* id, const char* dialog = nullptr) {
  if (Fl_Widget* w = control(id, dialog)) kvtest::click_widget(w);
}
// A control set to a value as the user leaves it (its callback runs).
template <class T, class V>
void set(const char* id, V value, const char* dialog = nullptr) {
  auto* w = dynamic_cast<T*>(control(id, dialog));
  ASSERT_NE(w, nullptr) << id;
  w->value(value);
  w->do_callback();
}
void radio(const char* id) {
  auto* b = dynamic_cast<Fl_Button*>(control(id));
  ASSERT_NE(b, nullptr) << id;
  b->setonly();
  b->do_callback();
}
std::string label(const char* id) {
  Fl_Widget* w = control(id);
  return w && w->label() ? w->label() : "";
}
double slider(int k) {
  const std::string id = "ID_SLIDER" + std::to_string(k);
  auto* s = dynamic_cast<Fl_Slider*>(control(id.c_str()));
  return s ? s->value() : -1e30;
}
bool active(const char* id) {
  Fl_Widget* w = control(id);
  return w && w->active();
}
std::string choice_text(const char* id) {
  auto* c = dynamic_cast<Fl_Choice*>(control(id));
  return c && c->text() ? c->text() : "";
}

struct Curve {
  const char* name;
  std::vector<float> x, y;
};
XYGraph* graph_of(const std::vector<Curve>& curves) {
  WINPIXW[0] = 800, WINPIXW[1] = 600;
  XYGraph* g = xy_graph_create("    LOAD CURVE", "", "");
  for (const Curve& c : curves) {
    const float xmin = *std::min_element(c.x.begin(), c.x.end()), xmax = *std::max_element(c.x.begin(), c.x.end());
    const float ymin = *std::min_element(c.y.begin(), c.y.end()), ymax = *std::max_element(c.y.begin(), c.y.end());
    xy_graph_add_curve(g, c.name, -1, int(c.x.size()), c.x.data(), c.y.data(), xmin, xmax, ymin, ymax, 0);
  }
  return g;
}

// Rubber-band rectangles answered in order (view pixels).
std::deque<std::vector<int>> g_rectangles;
void scripted_rectangle(const int&, int& x0, int& y0, int& x1, int& y1) {
  const std::vector<int> r = g_rectangles.empty() ? std::vector<int>{0, 0, 0, 0} : g_rectangles.front();
  if (!g_rectangles.empty()) g_rectangles.pop_front();
  x0 = r[0], y0 = r[1], x1 = r[2], y1 = r[3];
}

struct XyPlot : ::testing::Test {
  void SetUp() override {
    erase_graphs();
    XYPANELTARGETS = {};
    capture_messages();
  }
  void TearDown() override {
    reset_message_service();
    reset_pick_service();
    erase_graphs();
  }
};

}  // namespace

using XyPlotPanel = XyPlot;
using XyPlotOptions = XyPlot;
using CurvePicking = XyPlot;

// The sliders of a graph over x [-250, 40] and y [0.002, 0.004]: exponents
// E+02 and E-03, slider values -250, 40 and 200, 400; the user window moves
// the view's x minimum; automatic scale puts the panel start back.
TEST_F(XyPlotPanel, SlidersFollowTheDataRangeAndSetTheWindow) {
  XYGraph* g = graph_of({{"A", {-250, 40}, {0.002f, 0.004f}}});
  std::vector<double> start;
  bool inactive = false, activated = false;
  float window_min = 0, moved_min = 0;
  kvtest::script({{opened("uti_loadcurve_inputcurve.dlg"),
                   [&] {
                     start = {slider(1), slider(2), slider(3), slider(4)};
                     EXPECT_EQ(label("ID_LABEL13"), "E+02");
                     EXPECT_EQ(label("ID_LABEL14"), "E-03");
                     inactive = !active("ID_SLIDER1") && !active("ID_BUTTON4") && !active("ID_LABEL13");
                     radio("ID_RADIOBOX4");
                   }},
                  [&] {
                    activated = active("ID_SLIDER1") && active("ID_BUTTON4");
                    set<Fl_Slider>("ID_SLIDER1", -100.0);
                  },
                  [&] {
                    window_min = g->window[0];
                    moved_min = float(dynamic_cast<Fl_Slider*>(control("ID_SLIDER2"))->minimum());
                    click("ID_BUTTON4");
                  },
                  [&] {
                    EXPECT_EQ(g->scale_mode, 2);
                    radio("ID_RADIOBOX3");
                  },
                  [&] {
                    EXPECT_EQ(slider(1), -250);
                    EXPECT_EQ(g->window[0], -250.0f);
                    EXPECT_EQ(g->scale_mode, 0);
                    EXPECT_FALSE(active("ID_SLIDER1"));
                    click("ID_OK");
                  }});
  run_xy_plot_panel();
  EXPECT_EQ(start, (std::vector<double>{-250, 40, 200, 400}));
  EXPECT_TRUE(inactive) << "automatic scale starts with the window controls off";
  EXPECT_TRUE(activated);
  EXPECT_EQ(window_min, -100.0f);
  EXPECT_EQ(moved_min, -100.0f);
  EXPECT_EQ(xy_dialog_window("uti_loadcurve_inputcurve.dlg"), nullptr) << "OK closes the panel";
  EXPECT_EQ(XYPANELTARGETS.scale_mode, 1);
}

// The slider scale as a table: three significant digits relative to the
// decimal exponent.
TEST(XyPlotScale, SliderValuesAndExponents) {
  struct Case {
    double lo, hi;
    int vlo, vhi, e;
  };
  const Case cases[] = {
      {-250, 40, -250, 40, 2},  {0.002, 0.004, 200, 400, -3}, {0, 0, 0, 0, 0},     {0, 1, 0, 100, 0},
      {0, 25000, 0, 250, 4},    {-0.5, 0.25, -500, 250, -1},     {3, 7, 300, 700, 0}, {0.7f, 0.9f, 700, 900, -1},
      {-1e-12, 1e-12, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const SliderScale s = axis_slider_scale(c.lo, c.hi);
    EXPECT_EQ((std::vector<int>{s.lo, s.hi, s.exponent}), (std::vector<int>{c.vlo, c.vhi, c.e})) << c.lo << " " << c.hi;
  }
  EXPECT_DOUBLE_EQ(slider_view_value(-100, 2), -100.0);
  EXPECT_DOUBLE_EQ(slider_view_value(200, -3), 0.002);
}

// The graph in a dragged window: a window lower or narrower than a fifth of
// the view is refused; a large one puts the graph into it; Full View takes
// it out again. The dragged rectangle counts its pixels inclusive.
TEST_F(XyPlotPanel, GraphWindowNeedsAFifthOfTheView) {
  XYGraph* g = graph_of({{"A", {0, 1}, {0, 1}}});
  PICKSVC.pick_screen_line_or_rect = scripted_rectangle;
  g_rectangles = {{100, 50, 40, 80}, {0, 0, 100, 300}, {449, 359, 50, 60}};
  std::vector<int> viewport;
  kvtest::script({{opened("uti_loadcurve_inputcurve.dlg"), [&] { radio("ID_RADIOBOX2"); }},
                  [&] {
                    EXPECT_TRUE(said(100462));
                    EXPECT_EQ(g->in_window, 0);
                    radio("ID_RADIOBOX2");
                  },
                  [&] {
                    EXPECT_TRUE(said(100463));
                    EXPECT_EQ(g->in_window, 0);
                    radio("ID_RADIOBOX2");
                  },
                  [&] {
                    viewport.assign(g->viewport, g->viewport + 4);
                    EXPECT_EQ(g->in_window, 1);
                    EXPECT_EQ(CURVEMANAGER.in_window, 1);
                    radio("ID_RADIOBOX1");
                  },
                  [&] {
                    EXPECT_EQ(g->in_window, 0);
                    EXPECT_EQ(CURVEMANAGER.in_window, 0);
                    click("ID_OK");
                  }});
  run_xy_plot_panel();
  EXPECT_EQ(viewport, (std::vector<int>{50, 60, 400, 300}));
  EXPECT_TRUE(said(101100));

  g_rectangles = {{100, 50, 40, 80}};
  int x = 0, y = 0, w = 0, h = 0;
  pick_view_rectangle(x, y, w, h);
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{40, 50, 61, 31}));
}

// The grid dialog: opening switches the grid off (100429) and sets its
// colour to 1, shows "Log XY" for a graph logarithmic in both axes and the
// X format; the grid box switches it on; Apply stores a checked format.
TEST_F(XyPlotOptions, GridDialogSwitchesTheGridAndBuildsFormats) {
  XYGraph* g = graph_of({{"A", {1, 10}, {1, 100}}});
  g->log_x = g->log_y = 1;
  g->grid_shown = 1;
  g->grid_colour = 5;
  g->x_format = "%12.4f";
  std::string logs, width, decimals;
  bool style_off = false;
  int shown_at_open = -1, colour_at_open = -1;
  std::vector<Message> refusals;
  kvtest::script({{opened("uti_loadcurve_gridoption.dlg"),
                   [&] {
                     logs = choice_text("ID_CHOICE2");
                     width = dynamic_cast<Fl_Input*>(control("ID_INPUT1"))->value();
                     decimals = dynamic_cast<Fl_Input*>(control("ID_INPUT2"))->value();
                     style_off = !active("ID_CHOICE1");
                     shown_at_open = g->grid_shown, colour_at_open = g->grid_colour;
                     set<Fl_Button>("ID_CHECKBOX1", 1);
                   }},
                  [&] {
                    EXPECT_EQ(g->grid_shown, 1);
                    EXPECT_TRUE(active("ID_CHOICE1"));
                    dynamic_cast<Fl_Input*>(control("ID_INPUT1"))->value("10");
                    dynamic_cast<Fl_Input*>(control("ID_INPUT2"))->value("3");
                    click("ID_BUTTON1");
                  },
                  [&] {
                    dynamic_cast<Fl_Input*>(control("ID_INPUT1"))->value("3");
                    g_messages.clear();
                    click("ID_BUTTON1");
                  },
                  [&] {
                    refusals = g_messages;
                    set<Fl_Choice>("ID_CHOICE4", 1);
                    set<Fl_Button>("ID_CHECKBOX2", 0);
                  },
                  [&] {
                    dynamic_cast<Fl_Input*>(control("ID_INPUT1"))->value("8");
                    dynamic_cast<Fl_Input*>(control("ID_INPUT2"))->value("2");
                    click("ID_BUTTON1");
                  },
                  [&] {
                    set<Fl_Choice>("ID_CHOICE2", 1);
                    click("ID_OK");
                  }});
  plot_option_dialog(3);
  EXPECT_EQ(logs, "Log XY");
  EXPECT_EQ(width, "12");
  EXPECT_EQ(decimals, "4");
  EXPECT_TRUE(style_off);
  EXPECT_EQ(shown_at_open, 0);
  EXPECT_EQ(colour_at_open, 1);
  EXPECT_EQ(g->x_format, "%10.3E");
  EXPECT_EQ(refusals, (std::vector<Message>{{101258, ""}}));
  EXPECT_EQ(g->y_format, "%8.2f");
  EXPECT_EQ(std::vector<int>({g->log_x, g->log_y}), std::vector<int>({1, 0}));
}

// The number formats as a table of typed width and decimals.
TEST(XyPlotFormats, WidthAndDecimalsAreChecked) {
  struct Case {
    const char* width;
    const char* decimals;
    bool exponential;
    int message;
    const char* format;
  };
  const Case cases[] = {
      {"10", "3", true, 0, "%10.3E"}, {"8", "2", false, 0, "%8.2f"}, {"3", "3", true, 101258, ""},
      {"40", "3", true, 101259, ""},  {"", "3", true, 101259, ""},   {"10", "", true, 101258, ""},
      {"0", "0", true, 101259, ""},   {"39", "38", false, 0, "%39.38f"}, {"1", "0", true, 0, "%1.0E"},
  };
  for (const Case& c : cases) {
    const FormatCheck f = build_number_format(c.width, c.decimals, c.exponential);
    EXPECT_EQ(f.message, c.message) << c.width << "/" << c.decimals;
    EXPECT_STREQ(f.format, c.format) << c.width << "/" << c.decimals;
  }
  int w = 0, d = 0;
  EXPECT_TRUE(read_number_format("%10.3E", w, d));
  EXPECT_EQ(std::vector<int>({w, d}), std::vector<int>({10, 3}));
  EXPECT_FALSE(read_number_format("10.3", w, d));
}

// The axis, curve, graph and legend dialogs change their fields at once.
// The curve dialog opens on the one curve picked; a colour index 0 shows as
// colour 1; its marker controls follow the markers box. Without a graph no
// dialog opens.
TEST_F(XyPlotOptions, AxisCurveGraphAndLegendDialogs) {
  XYGraph* g = graph_of({{"A", {0, 1}, {0, 1}}, {"B", {0, 1}, {1, 0}}});
  XYCurve* b = g->curves[1];
  b->colour = 0;
  kvtest::script({{opened("uti_loadcurve_axisoption.dlg"),
                   [&] {
                     set<Fl_Counter>("ID_COUNTER1", 5.0);
                     set<Fl_Choice>("ID_CHOICE1", 3);
                     set<Fl_Input>("ID_INPUT1", "TIME");
                   }},
                  [&] { click("ID_OK"); }});
  plot_option_dialog(0);
  EXPECT_FLOAT_EQ(g->axis_text_size[0], 0.5f);
  EXPECT_EQ(g->axis_colour, 4);
  EXPECT_EQ(g->x_title, "TIME");

  int colour_shown = -1;
  bool markers_off = false, markers_on = false;
  kvtest::script({{[] { return curve_pick_list() != nullptr; }, [&] { click_button_list_item(curve_pick_list(), 1); }},
                  {opened("uti_loadcurve_curveoption.dlg"),
                   [&] {
                     colour_shown = dynamic_cast<Fl_Choice*>(control("ID_CHOICE2"))->value();
                     markers_off = !active("ID_CHOICE3") && !active("ID_COUNTER2");
                     set<Fl_Button>("ID_CHECKBOX1", 1);
                   }},
                  [&] {
                    markers_on = active("ID_CHOICE3") && active("ID_COUNTER2");
                    set<Fl_Choice>("ID_CHOICE1", 1);
                    set<Fl_Choice>("ID_CHOICE3", 4);
                    set<Fl_Counter>("ID_COUNTER2", 2.5);
                    set<Fl_Input>("ID_INPUT1", "BLANK");
                  },
                  [&] { click("ID_OK"); }});
  plot_option_dialog(1);
  EXPECT_EQ(colour_shown, 0);
  EXPECT_EQ(b->colour, 1);
  EXPECT_TRUE(markers_off);
  EXPECT_TRUE(markers_on);
  EXPECT_EQ(b->marker, 1);
  EXPECT_EQ(b->marker_colour, 2);
  EXPECT_EQ(b->line_style, 2);
  EXPECT_EQ(b->marker_symbol, 5);
  EXPECT_FLOAT_EQ(b->marker_size, 0.25f);
  EXPECT_EQ(b->name, "BLANK");
  EXPECT_EQ(g->curves[0]->name, "A");

  bool fill_choice_on = false;
  kvtest::script({{opened("uti_loadcurve_graphoption.dlg"),
                   [&] { set<Fl_Button>("ID_CHECKBOX1", 1); }},
                  [&] {
                    fill_choice_on = active("ID_CHOICE1");
                    set<Fl_Choice>("ID_CHOICE2", 1);
                    set<Fl_Input>("ID_INPUT1", "PUNCH FORCE");
                  },
                  [&] { click("ID_OK"); }});
  plot_option_dialog(2);
  EXPECT_TRUE(fill_choice_on);
  EXPECT_EQ(g->fill_shown, 1);
  EXPECT_EQ(g->title_position, 1);
  EXPECT_EQ(g->title, "PUNCH FORCE");

  std::vector<int> samples;
  bool others_off = false;
  kvtest::script({{opened("uti_loadcurve_legendoption.dlg"),
                   [&] { set<Fl_Button>("ID_CHECKBOX2", 0); }},
                  [&] {
                    samples.push_back(g->legend_samples);
                    set<Fl_Button>("ID_CHECKBOX2", 1);
                  },
                  [&] {
                    samples.push_back(g->legend_samples);
                    set<Fl_Choice>("ID_CHOICE1", 2);
                    set<Fl_Button>("ID_CHECKBOX1", 0);
                  },
                  [&] {
                    others_off = !active("ID_CHECKBOX2") && !active("ID_CHOICE1");
                    click("ID_OK");
                  }});
  plot_option_dialog(4);
  EXPECT_EQ(samples, (std::vector<int>{0, 1}));
  EXPECT_EQ(g->legend_position, 2);
  EXPECT_EQ(g->legend_shown, 0);
  EXPECT_TRUE(others_off);

  erase_graphs();
  g_messages.clear();
  plot_option_dialog(2);
  EXPECT_EQ(g_messages, (std::vector<Message>{{100889, ""}}));
}

// Picking: with two wanted, the second distinct pick in the graph ends the
// dialog (a pick on a picked curve does not count); All then Undo drops the
// last listed curve; a middle click accepts even nothing; foreign mode with
// every curve in the current graph lists nothing.
TEST_F(CurvePicking, PicksInTheGraphAndTheList) {
  // Over 800 x 600 pixels: A rises through the view, B and C are flat.
  XYGraph* g = graph_of({{"A", {0, 10}, {0, 10}}, {"B", {0, 10}, {8, 8}}, {"C", {0, 10}, {2, 2}}});
  XYCurve *a = g->curves[0], *b = g->curves[1], *c = g->curves[2];
  std::vector<XYCurve*> picked(4, nullptr);
  std::vector<std::string> rows;
  int highlighted = 0;
  kvtest::script({{[] { return curve_pick_list() != nullptr; },
                   [&] {
                     for (int i = 0; i < button_list_count(curve_pick_list()); ++i)
                       rows.push_back(button_list_item_at(curve_pick_list(), i)->label);
                     pick_curve_in_graph(1, 400, 300);  // A at (5, 5)
                     pick_curve_in_graph(1, 400, 300);
                     highlighted = a->colour;
                     pick_curve_in_graph(1, 100, 120);  // B at y 8
                   }}});
  EXPECT_EQ(select_plot_curves(picked.data(), 2), 2);
  EXPECT_EQ(rows, (std::vector<std::string>{"1-A", "2-B", "3-C"}));
  EXPECT_EQ(highlighted, 15);
  EXPECT_EQ((std::vector<XYCurve*>{picked[0], picked[1]}), (std::vector<XYCurve*>{a, b}));
  EXPECT_EQ(a->highlighted + b->highlighted, 0) << "highlights go when more than one was wanted";

  kvtest::script({{[] { return curve_pick_list() != nullptr; }, [&] { click("ID_All"); }},
                  [&] { click("ID_UNDO"); },
                  [&] { click("ID_OK"); }});
  EXPECT_EQ(select_plot_curves(picked.data(), 0), 2);
  EXPECT_EQ((std::vector<XYCurve*>{picked[0], picked[1]}), (std::vector<XYCurve*>{a, b}));

  // A right pick drops a picked curve; Abort picks nothing.
  kvtest::script({{[] { return curve_pick_list() != nullptr; },
                   [&] {
                     click_button_list_item(curve_pick_list(), 2);
                     pick_curve_in_graph(3, 400, 480);
                     EXPECT_EQ(c->highlighted, 0);
                     pick_curve_in_graph(2, 0, 0);
                   }}});
  EXPECT_EQ(select_plot_curves(picked.data(), 0), 0) << "a middle click accepts an empty pick";
  kvtest::script({{[] { return curve_pick_list() != nullptr; },
                   [&] {
                     click_button_list_item(curve_pick_list(), 0);
                     click("ID_ABORT");
                   }}});
  EXPECT_EQ(select_plot_curves(picked.data(), 0), 0);
  EXPECT_EQ(a->highlighted, 0);

  g_messages.clear();
  EXPECT_EQ(select_plot_curves(picked.data(), -1), 0);
  EXPECT_EQ(g_messages, (std::vector<Message>{{101264, ""}}));
  EXPECT_EQ(xy_dialog_window("uti_loadcurve_selectcurve.dlg"), nullptr);

  // A single wanted curve stays highlighted.
  kvtest::script({{[] { return curve_pick_list() != nullptr; }, [&] { pick_curve_in_graph(1, 400, 480); }}});
  EXPECT_EQ(select_plot_curves(picked.data(), 1), 1);
  EXPECT_EQ(picked[0], c);
  EXPECT_EQ(c->highlighted, 1);

  xy_graph_close(g);
  g = graph_of({});
  g_messages.clear();
  EXPECT_EQ(select_plot_curves(picked.data(), 0), 0);
  EXPECT_EQ(g_messages, (std::vector<Message>{{101256, ""}}));
}

// The point dialogs: typed coordinates come back on Done, Exit gives 4; the
// graph pick dialog answers Done with 4 and Exit with 3 and closes.
TEST_F(CurvePicking, PointDialogs) {
  kvtest::script({{opened("uti_loadcurve_inputpoint.dlg"),
                   [&] {
                     dynamic_cast<Fl_Input*>(control("ID_INPUT1"))->value("1.5");
                     dynamic_cast<Fl_Input*>(control("ID_INPUT2"))->value("-2");
                     click("ID_DONE");
                   }}});
  int result = -1;
  float x = 0, y = 0;
  input_graph_point(result, x, y);
  EXPECT_EQ(std::vector<float>({float(result), x, y}), std::vector<float>({0, 1.5f, -2}));
  kvtest::script({{opened("uti_loadcurve_inputpoint.dlg"), [&] { click("ID_EXIT"); }}});
  input_graph_point(result, x, y);
  EXPECT_EQ(result, 4);

  for (auto [button, state] : {std::pair{"ID_DONE", 4}, std::pair{"ID_EXIT", 3}}) {
    kvtest::script({{opened("uti_loadcurve_userresponse.dlg"), [button] { click(button); }}});
    int s = -1;
    await_graph_pick(s, x, y);
    EXPECT_EQ(s, state) << button;
    EXPECT_EQ(xy_dialog_window("uti_loadcurve_userresponse.dlg"), nullptr);
  }
}

// The operations panel: a button runs its operation with the panel
// inactive, OK closes it; reached from the control panel, which shows again.
TEST_F(XyPlotPanel, CurveOperationsFromThePanel) {
  graph_of({{"A", {0, 1}, {0, 1}}});
  bool panel_hidden = false;
  kvtest::script({{opened("uti_loadcurve_inputcurve.dlg"), [&] { click("ID_BUTTON6"); }},
                  {opened("uti_loadcurve_curveoperation.dlg"),
                   [&] {
                     panel_hidden = !xy_dialog_window("uti_loadcurve_inputcurve.dlg")->shown();
                     click("ID_BUTTON1", "uti_loadcurve_curveoperation.dlg");
                   }},
                  [&] { click("ID_BUTTON13", "uti_loadcurve_curveoperation.dlg"); },
                  [&] { click("ID_OK", "uti_loadcurve_curveoperation.dlg"); },
                  {opened("uti_loadcurve_inputcurve.dlg"), [&] { click("ID_OK"); }}});
  run_xy_plot_panel();
  EXPECT_TRUE(panel_hidden);
  EXPECT_TRUE(std::count(g_messages.begin(), g_messages.end(), Message{MSG_NOT_AVAILABLE, "curve_arithmetic"}));
  EXPECT_TRUE(std::count(g_messages.begin(), g_messages.end(), Message{MSG_NOT_AVAILABLE, "cross_plot_curves"}));
  EXPECT_EQ(xy_dialog_window("uti_loadcurve_curveoperation.dlg"), nullptr);
}

// The erase, list and option targets of the panel: erasing the curve
// screen removes the graphs, after which listing and the option dialogs
// say there is no graph; the model is erased by its owner. The panel
// prints the section-curve mode at its start. A point listed from the
// graph comes back in graph values.
TEST_F(XyPlotPanel, EraseListAndOptionTargets) {
  XYGraph* g = graph_of({{"A", {0, 10}, {0, 10}}});
  XYSECTMODE = 1;
  kvtest::script({{opened("uti_loadcurve_inputcurve.dlg"),
                   [&] {
                     set<Fl_Choice>("ID_CHOICE2", 0);
                     click("ID_BUTTON2");
                   }},
                  {opened("uti_loadcurve_userresponse.dlg"),
                   [&] {
                     // A left press at pixel (200, 150) of the 800 x 600 view.
                     VIEWLPRESS = 1;
                     Fl::e_x_root = (graphics_view ? graphics_view->x_root() : 0) + 200;
                     Fl::e_y_root = (graphics_view ? graphics_view->y_root() : 0) + 150;
                   }},
                  {opened("uti_loadcurve_userresponse.dlg"),
                   [&] {
                     EXPECT_FALSE(xy_dialog_window("uti_loadcurve_inputcurve.dlg")->active())
                         << "the panel waits while points are listed";
                     click("ID_DONE");
                   }},
                  {[] { return !open("uti_loadcurve_userresponse.dlg"); },
                   [&] {
                     set<Fl_Choice>("ID_CHOICE1", 1);
                     click("ID_BUTTON1");
                   }},
                  [&] {
                    set<Fl_Choice>("ID_CHOICE1", 0);
                    click("ID_BUTTON1");
                  },
                  [&] {
                    set<Fl_Choice>("ID_CHOICE2", 2);
                    click("ID_BUTTON2");
                  },
                  [&] { click("ID_BUTTON3"); },
                  [&] { click("ID_OK"); }});
  (void)g;
  run_xy_plot_panel();
  XYSECTMODE = 0;
  EXPECT_TRUE(said(101261));
  EXPECT_TRUE(std::count(g_messages.begin(), g_messages.end(), Message{101268, "2.500E+00,7.500E+00"}))
      << "the listed point in graph values";
  EXPECT_TRUE(std::count(g_messages.begin(), g_messages.end(), Message{MSG_NOT_AVAILABLE, "erase_model_display"}));
  EXPECT_TRUE(CURVEMANAGER.graphs.empty());
  EXPECT_TRUE(said(100439)) << "nothing to list";
  EXPECT_TRUE(said(100889)) << "no graph for the options";
  EXPECT_EQ(XYPANELTARGETS.erase, 0);
  EXPECT_EQ(XYPANELTARGETS.list, 2);
}
