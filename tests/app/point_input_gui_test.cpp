// The point input as the user drives it: the panel's closing codes per
// mode, the coordinate displays, a node and a work-plane pick clicked in
// the view with xdotool, the grid settings dialog and the grid's dots on
// the screen.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/graphics_view_widget.h"
#include "app/messages.h"
#include "app/utilities/point_input.h"
#include "app/utilities/work_grid.h"
#include "app/window_state.h"
#include "base/picks.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/view_clicks.h"

namespace {

// Widgets of a window found by label (or tooltip), depth first.
void collect(Fl_Group* g, std::vector<Fl_Widget*>& out) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* w = g->child(i);
    out.push_back(w);
    if (Fl_Group* sub = w->as_group()) collect(sub, out);
  }
}

Fl_Widget* find(Fl_Window* win, const char* text) {
  if (!win) return nullptr;
  std::vector<Fl_Widget*> all;
  collect(win, all);
  for (Fl_Widget* w : all) {
    if (w->label() && std::strcmp(w->label(), text) == 0) return w;
    if (w->tooltip() && std::strcmp(w->tooltip(), text) == 0) return w;
  }
  return nullptr;
}

std::vector<Fl_Input*> inputs(Fl_Window* win) {
  std::vector<Fl_Widget*> all;
  std::vector<Fl_Input*> out;
  if (!win) return out;
  collect(win, all);
  for (Fl_Widget* w : all)
    if (auto* in = dynamic_cast<Fl_Input*>(w)) out.push_back(in);
  return out;
}

// A press of a panel control as the toolkit delivers it.
void press(Fl_Window* win, const char* text) {
  Fl_Widget* w = find(win, text);
  ASSERT_NE(w, nullptr) << text;
  if (auto* b = dynamic_cast<Fl_Button*>(w)) {
    if (b->type() == FL_RADIO_BUTTON) b->setonly();
    else if (b->type() == FL_TOGGLE_BUTTON) b->value(!b->value());
  }
  w->do_callback();
}

std::string label_of(Fl_Window* win, int row) {
  const char* ids[3][4] = {{"X:", "U:", "DX:", "DU:"}, {"Y:", "V:", "DY:", "DV:"}, {"Z:", "W:", "DZ:", "DW:"}};
  for (const char* l : ids[row])
    if (find(win, l)) return l;
  return "?";
}

// A top view, x 0..100 across it; the view pixel of a model point.
void view_pixel(float x, float y, int& px, int& py) {
  kvtest::set_view_window_0_100();
  const float w = float(WINPIXW[0]), h = float(WINPIXW[1]);
  px = int(x / 100.0f * w + 0.5f);
  py = int(h - y / VIEWWIN[3] * h + 0.5f);
}

// A left click at the model point, by the X server (xdotool).
void xdotool_click(float x, float y) {
  int px = 0, py = 0;
  view_pixel(x, y, px, py);
  char cmd[160];
  std::snprintf(cmd, sizeof cmd, "xdotool mousemove --sync %d %d click 1",
                graphics_view->x_root() + px, graphics_view->y_root() + py);
  ASSERT_EQ(std::system(cmd), 0);
}

// A light pixel (the grid's white) at view pixel (x, y from the top).
bool light(const ViewRaster& r, const int* px, int x, int y) {
  const int v = view_raster_pixel(r, px, x, y);
  return (v & 255) > 200 && ((v >> 8) & 255) > 200 && ((v >> 16) & 255) > 200;
}

bool panel_up() { return point_input_window() && point_input_window()->shown(); }

bool printed(int number) {
  char text[1024] = "";
  get_msg_text(number, text);
  for (int i = 1; MSGBROWS && i <= MSGBROWS->size(); ++i)
    if (MSGBROWS->text(i) && std::strstr(MSGBROWS->text(i), text)) return true;
  return false;
}

class PointInput : public ::testing::Test {
 protected:
  void SetUp() override {
    kvtest::show_frame();
    kvtest::set_view_window_0_100();
    const float pts[][3] = {{30, 20, 5}, {70, 60, 50}, {0, 0, 20}, {100, 60, 20}};
    for (const auto& p : pts) {
      ++NNODE;
      for (int c = 0; c < 3; ++c) NODXYZ[NNODE][c] = p[c];
      NODEID[NNODE] = NNODE * 100;
    }
    MAXNID = NNODE;
    SHOWNOD = 1;
    redraw_graphics();
    kvtest::settle();
  }

  struct Call {
    int node = -5, code = 0, how = -5, mode = 0;
    float p[3] = {0, 0, 0};
  };
  static Call ask(int mode, std::vector<kvtest::Step> steps, float x = 0, float y = 0, float z = 0) {
    Call c;
    c.mode = mode;
    c.p[0] = x, c.p[1] = y, c.p[2] = z;
    kvtest::script(std::move(steps));
    ask_grid_point_f(c.node, c.p, c.code, c.how, c.mode);
    return c;
  }
};

TEST_F(PointInput, ClosingCodesOfModesZeroAndTwoAndANodePick) {
  // First call: nodes are picked, global absolute display.
  EXPECT_EQ(PTINPUT.snap_mode, 2);
  EXPECT_EQ(PTINPUT.pick_nodes, 1);
  Call c = ask(0, {{panel_up, [] {
                      Fl_Window* w = point_input_window();
                      EXPECT_EQ(label_of(w, 0), "X:");
                      EXPECT_EQ(label_of(w, 2), "Z:");
                      xdotool_click(70.4f, 59.6f);
                    }}});
  EXPECT_EQ(c.code, 10);
  EXPECT_EQ(c.node, 2);
  EXPECT_EQ(c.how, 0);
  EXPECT_FLOAT_EQ(c.p[0], 70.0f);
  EXPECT_FLOAT_EQ(c.p[2], 50.0f);
  EXPECT_TRUE(panel_up()) << "mode 0 keeps the panel after a pick";
  c = ask(0, {[] { press(point_input_window(), "OK"); }});
  EXPECT_EQ(c.code, 2);
  EXPECT_FALSE(point_input_window());

  c = ask(2, {{panel_up, [] { xdotool_click(30, 20); }}});
  EXPECT_EQ(c.code, 10);
  EXPECT_EQ(c.node, 1);
  EXPECT_TRUE(panel_up()) << "mode 2 keeps the panel after a pick";
  c = ask(2, {[] { press(point_input_window(), "Apply"); }});
  EXPECT_EQ(c.code, 1);
  EXPECT_FLOAT_EQ(c.p[0], 30.0f);
  EXPECT_FALSE(point_input_window());

  // Cancel (the right button) closes in every mode; -2 steps back and
  // keeps a mode-4 panel.
  c = ask(4, {[] { press(point_input_window(), "Back"); }});
  EXPECT_EQ(c.code, -2);
  EXPECT_TRUE(panel_up());
  c = ask(4, {[] {
            int px = 0, py = 0;
            view_pixel(50, 30, px, py);
            kvtest::click_view(FL_RIGHT_MOUSE, px, py);
          }});
  EXPECT_EQ(c.code, -1);
  EXPECT_FALSE(point_input_window());
  // Closing from outside with IDRAW -2.
  IDRAW = -2;
  Call d;
  ask_grid_point_f(d.node, d.p, d.code, d.how, d.mode);
  EXPECT_EQ(IDRAW, -1);
}

TEST_F(PointInput, DisplaysConvertGlobalLocalAndRelative) {
  std::vector<std::string> shown, labels;
  auto seen = [&] {
    std::string s;
    for (Fl_Input* in : inputs(point_input_window())) s += std::string(in->value()) + " ";
    shown.push_back(s);
    labels.push_back(label_of(point_input_window(), 0));
  };
  Call c = ask(5, {{panel_up, seen},
                   [&] { press(point_input_window(), "Local"); },
                   seen,
                   [&] { press(point_input_window(), "Relative"); },
                   seen,
                   [&] { press(point_input_window(), "Global"); },
                   seen,
                   [&] {
                     for (Fl_Input* in : inputs(point_input_window())) in->value("1");
                     press(point_input_window(), "Apply");
                   }},
               1, 2, 3);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], "1.000000 2.000000 3.000000 ");
  // No local system is active: U, V, W are the global values.
  EXPECT_EQ(shown[1], shown[0]);
  EXPECT_EQ(labels, (std::vector<std::string>{"X:", "U:", "DU:", "DX:"}));
  EXPECT_EQ(shown[3], shown[0]) << "the numbers stay, taken as offsets";
  EXPECT_EQ(c.mode, 4);
  EXPECT_EQ(c.code, 1);
  EXPECT_FLOAT_EQ(c.p[0], 2.0f);
  EXPECT_FLOAT_EQ(c.p[1], 3.0f);
  EXPECT_FLOAT_EQ(c.p[2], 4.0f);
  EXPECT_FALSE(point_input_window());
  reset_point_input_modes();
}

TEST_F(PointInput, WorkPlanePickSnapsAndTheGridShowsOnTheScreen) {
  Fl_Window* grid_dlg = nullptr;
  std::vector<std::string> ranges;
  auto field = [](Fl_Window* w, int k) { return inputs(w)[size_t(k)]; };
  Call c = ask(
      0,
      {{panel_up, [] { press(point_input_window(), "Lines/Plane"); }},
       [] { press(point_input_window(), "Point on the work plane"); },
       [] { press(point_input_window(), "Grid Setting"); },
       {[&] { return (grid_dlg = kvtest::shown_window("Grid Setting")) != nullptr; },
        [&] {
          // Inputs: CS ID, min/max x, y, z, spacing.
          ranges.push_back(std::string(field(grid_dlg, 1)->value()) + " " + field(grid_dlg, 6)->value());
          press(grid_dlg, "Default");
        }},
       [&] {
         ranges.push_back(std::string(field(grid_dlg, 1)->value()) + " " + field(grid_dlg, 6)->value());
         press(grid_dlg, "Reset");
       },
       {[&] { return true; },
        [&] {
          ranges.push_back(std::string(field(grid_dlg, 1)->value()) + " " + field(grid_dlg, 6)->value());
          auto* choice = dynamic_cast<Fl_Choice*>(find(grid_dlg, "Frame"));
          ASSERT_NE(choice, nullptr);
          choice->value(0);  // Global
          choice->do_callback();
          // e = min(60, 100): a spacing of e / 2 is refused.
          field(grid_dlg, 7)->value("30");
          press(grid_dlg, "OK");
        }},
       {[] { return printed(104320); },
        [&] {
          EXPECT_TRUE(grid_dlg->shown());
          field(grid_dlg, 7)->value("10");
          press(grid_dlg, "OK");
        }},
       {[] { return !kvtest::shown_window("Grid Setting"); },
        [] {
          press(point_input_window(), "Show Grid");
          press(point_input_window(), "Snap Grid");
        }},
       // The grid by pixels: a dot at a multiple of 10, none between.
       {[] { return WORKGRID.built == 1 && kvtest::settle(); },
        [] {
          int w = 0, h = 0;
          int* px = read_view_pixels_rgb(&w, &h);
          ASSERT_NE(px, nullptr);
          ViewRaster raster{0, 0, w, h, 3, 24, nullptr};
          auto white_near = [&](float x, float y) {
            int cx = 0, cy = 0;
            view_pixel(x, y, cx, cy);
            for (int dx = -1; dx <= 1; ++dx)
              for (int dy = -1; dy <= 1; ++dy)
                if (light(raster, px, cx + dx, cy + dy)) return true;
            return false;
          };
          EXPECT_TRUE(white_near(40, 30));
          EXPECT_TRUE(white_near(80, 50));
          EXPECT_FALSE(white_near(45, 35));
          std::free(px);
          xdotool_click(23.2f, 38.1f);
        }}});
  EXPECT_EQ(ranges, (std::vector<std::string>{"0.000 50.000", "-500.000 500.000", "0.000 50.000"}));
  EXPECT_EQ(c.code, 10);
  EXPECT_EQ(c.how, 3);
  EXPECT_FLOAT_EQ(c.p[0], 20.0f);
  EXPECT_FLOAT_EQ(c.p[1], 40.0f);
  EXPECT_FLOAT_EQ(c.p[2], 0.0f) << "the plane at z = 0 snaps below a model at z = 5..50";
  EXPECT_EQ(WORKGRID.frame, 0);
  EXPECT_EQ(WORKGRID.spacing, 10.0f);

  // A spacing far too fine for dots: the frame alone.
  c = ask(0, {{[] { return WORKGRID.built == 1; },
               [] {
                 WORKGRID.spacing = 0.001f;
                 WORKGRID.built = 0;
                 build_work_grid();
                 redraw_graphics();
               }},
              {[] { return kvtest::settle(); },
               [] {
                 int w = 0, h = 0;
                 int* px = read_view_pixels_rgb(&w, &h);
                 ASSERT_NE(px, nullptr);
                 ViewRaster raster{0, 0, w, h, 3, 24, nullptr};
                 int cx = 0, cy = 0, lit = 0;
                 view_pixel(40, 30, cx, cy);
                 for (int dx = -3; dx <= 3; ++dx)
                   lit += light(raster, px, cx + dx, cy);
                 EXPECT_EQ(lit, 0);
                 // The frame's top edge at y = 60.
                 view_pixel(50, 60, cx, cy);
                 int edge = 0;
                 for (int dy = -2; dy <= 2; ++dy) edge += light(raster, px, cx, cy + dy);
                 EXPECT_GT(edge, 0);
                 std::free(px);
                 press(point_input_window(), "OK");
               }}});
  EXPECT_EQ(c.code, 2);
  reset_point_input_modes();
}

}  // namespace
