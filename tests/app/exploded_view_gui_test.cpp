// The Explode command in the real view: a model of two parts, one pixel per
// model unit, is exploded from the dialog; the pixels of the right-hand
// part move, the depth range grows, and OK puts everything back. The
// identify buttons mark the node and the element clicked at their exploded
// places. A model of one part gets a message and no dialog.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <cstdlib>
#include <string>

#include "analysis/tool_setup.h"
#include "app/command_table.h"
#include "app/graphics_view_widget.h"
#include "app/messages.h"
#include "app/utilities/exploded_view.h"
#include "app/window_state.h"
#include "graphics/display_frame_fixture.h"
#include "graphics/primitives.h"
#include "graphics/view_state.h"
#include "support/kvtest.h"
#include "support/view_clicks.h"

namespace {

constexpr const char* TITLE = "Exploded View";

struct Box {
  long count = 0;
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  double cx() const { return (x0 + x1) / 2.0; }
};

// The pixels of one colour (y from the top), and those of another colour
// inside a square around a pixel.
Box colour_box(int colour) {
  int w = 0, h = 0;
  int* px = read_view_pixels_rgb(&w, &h);
  Box b;
  for (int y = 0; px && y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (px[(h - 1 - y) * w + x] != colour) continue;
      ++b.count;
      b.x0 = std::min(b.x0, x);
      b.x1 = std::max(b.x1, x);
      b.y0 = std::min(b.y0, y);
      b.y1 = std::max(b.y1, y);
    }
  std::free(px);
  return b;
}

long colour_near(int colour, int cx, int cy, int r) {
  int w = 0, h = 0;
  int* px = read_view_pixels_rgb(&w, &h);
  long n = 0;
  for (int y = cy - r; px && y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x)
      if (x >= 0 && y >= 0 && x < w && y < h && px[(h - 1 - y) * w + x] == colour) ++n;
  std::free(px);
  return n;
}

// View pixel of a model point in the one-unit-per-pixel top view.
int pixel_x(float x) { return int(std::lround(x + graphics_view->w() / 2.0)); }
int pixel_y(float y) { return int(std::lround(graphics_view->h() / 2.0 - y)); }

constexpr int LEFT_COLOUR = 1, RIGHT_COLOUR = 6;

// LEFT: a 20 x 20 shell centred at (-50, 0); RIGHT: the same at (50, 0);
// the model centre is the origin, one model unit is one pixel.
void two_part_model() {
  ASSERT_TRUE(dispfix::show_black_frame());
  NTOOL = 0;
  const int left = dispfix::add_part(LEFT_COLOUR), right = dispfix::add_part(RIGHT_COLOUR);
  for (auto [p, cx] : {std::pair{left, -50.0f}, std::pair{right, 50.0f}})
    dispfix::elem(4, p,
                  {dispfix::node(cx - 10, -10, 0), dispfix::node(cx + 10, -10, 0),
                   dispfix::node(cx + 10, 10, 0), dispfix::node(cx - 10, 10, 0)});
  const float w = float(graphics_view->w()), h = float(graphics_view->h());
  dispfix::filled_top_view(-w / 2, w / 2, -h / 2, h / 2);
  VIEWZNF[0] = -400;
  VIEWZNF[1] = 400;
  IDRAW = -1;
  REDRAWMODEL();
}

Fl_Window* dialog() { return kvtest::shown_window(TITLE); }
// The dialog is shown and its controls are bound.
bool dialog_ready() {
  return dialog() != nullptr && EXPLODECTL && EXPLODECTL->ok_button && EXPLODECTL->method_choice &&
         EXPLODECTL->scale_slider;
}

void slide_to(double value) {
  auto* s = static_cast<Fl_Valuator*>(EXPLODECTL->scale_slider);
  s->value(value);
  s->do_callback();
}

}  // namespace

TEST(ExplodedViewGui, TheFactorMovesThePartsAndOkPutsThemBack) {
  two_part_model();
  const int right = dispfix::packed(RIGHT_COLOUR), left = dispfix::packed(LEFT_COLOUR);
  const Box right_before = colour_box(right), left_before = colour_box(left);
  ASSERT_GT(right_before.count, 200);
  EXPECT_NEAR(right_before.cx(), pixel_x(50), 1.0);
  const int saved_help = HELPCTX = 12345;

  Box right_at_1, left_at_1, right_unchanged;
  int help_seen = 0;
  kvtest::script({
      {dialog_ready,
       [&] {
         help_seen = HELPCTX;
         // Without tools only exploding by part is offered.
         EXPECT_FALSE(EXPLODECTL->method_choice->active());
         EXPECT_EQ(static_cast<Fl_Choice*>(EXPLODECTL->method_choice)->value(), 0);
         EXPECT_EQ(static_cast<Fl_Valuator*>(EXPLODECTL->scale_slider)->maximum(), 3.0);
         // Before the first change the model is drawn in place.
         EXPECT_EQ(exploded_view_active(), 0);
         right_unchanged = colour_box(right);
         slide_to(1.0);
       }},
      [&] {
        EXPECT_EQ(exploded_view_active(), 1);
        right_at_1 = colour_box(right);
        left_at_1 = colour_box(left);
        slide_to(1.5);
      },
      [&] {
        EXPECT_FLOAT_EQ(VIEWZNF[0], -800.0f);
        EXPECT_FLOAT_EQ(VIEWZNF[1], 800.0f);
        EXPECT_NEAR(colour_box(right).cx() - right_before.cx(), 75.0, 1.0);
        EXPECT_NEAR(colour_box(left).cx() - left_before.cx(), -75.0, 1.0);
        EXPECT_EQ(VIEWZNF[1], 800.0f);
        EXPECT_EQ(HELPCTX, 722944);
        EXPECT_NE(EXPLODECTL->ok_button, nullptr);
        EXPECT_TRUE(EXPLODECTL->ok_button->active());
        EXPECT_EQ(EXPLODECTL->ok_button->window(), dialog());
        EXPECT_EQ(dialog()->x(), 2);
        EXPECT_EQ(dialog()->y(), 112);
        EXPECT_EQ(EXPLODECTL->running, 1);
        EXPLODECTL->ok_button->do_callback();
      },
  });
  explode_command();

  EXPECT_EQ(help_seen, 722944);
  EXPECT_EQ(HELPCTX, saved_help);
  EXPECT_EQ(EXPLODECTL, nullptr);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_NEAR(right_unchanged.cx(), right_before.cx(), 0.5);
  EXPECT_NEAR(right_at_1.cx() - right_before.cx(), 50.0, 1.0) << "factor 1 moves the part 50 to the right";
  EXPECT_NEAR(left_at_1.cx() - left_before.cx(), -50.0, 1.0);
  EXPECT_NEAR(right_at_1.y0, right_before.y0, 0.5);
  // OK: the depth range and the picture as before.
  EXPECT_FLOAT_EQ(VIEWZNF[0], -400.0f);
  EXPECT_FLOAT_EQ(VIEWZNF[1], 400.0f);
  EXPECT_EQ(exploded_view_active(), 0);
  const Box right_after = colour_box(right);
  EXPECT_EQ(right_after.x0, right_before.x0);
  EXPECT_EQ(right_after.x1, right_before.x1);
}

TEST(ExplodedViewGui, IdentifyMarksTheNodeAndTheElementAtTheirExplodedPlaces) {
  two_part_model();
  set_draw_capture(true);
  const int white = dispfix::packed(15);
  // Exploded by 1, RIGHT's element lies around (100, 0); its centroid has
  // no white before the element is identified.
  const int ex = pixel_x(100), ey = pixel_y(0);
  long white_before = -1, white_after = -1;
  bool inactive_while_picking = false, active_again = false;
  kvtest::script({
      {dialog_ready, [] { slide_to(1.0); }},
      [] { EXPLODECTL->node_button->do_callback(); },
      // The identify loop runs: the dialog is inactive. Node 6, (60, -10),
      // lies at (110, -10) exploded.
      {[] { return dialog() && !dialog()->active(); },
       [&] {
         inactive_while_picking = !EXPLODECTL->scale_slider->active();
         clear_captured_markers();
         kvtest::click_view(FL_LEFT_MOUSE, pixel_x(111), pixel_y(-11));
       }},
      {[] { return !captured_markers().empty(); },
       [] {
         const CapturedMarker& m = captured_markers().back();
         EXPECT_FLOAT_EQ(m.xyz[0], 110.0f);
         EXPECT_FLOAT_EQ(m.xyz[1], -10.0f);
         EXPECT_EQ(m.colour, 15);
         kvtest::click_view(FL_RIGHT_MOUSE, 10, 10);
       }},
      {[] { return dialog() && dialog()->active(); },
       [&] {
         active_again = EXPLODECTL->scale_slider->active() && EXPLODECTL->ok_button->active();
         white_before = colour_near(white, ex, ey, 4);
         EXPLODECTL->elem_button->do_callback();
       }},
      {[] { return dialog() && !dialog()->active(); },
       [&] { kvtest::click_view(FL_LEFT_MOUSE, pixel_x(98), pixel_y(3)); }},
      {[&] { return colour_near(white, ex, ey, 6) > white_before; },
       [&] {
         white_after = colour_near(white, ex, ey, 6);
         kvtest::click_view(FL_MIDDLE_MOUSE, 10, 10);
       }},
      {[] { return dialog() && dialog()->active(); }, [] { EXPLODECTL->ok_button->do_callback(); }},
  });
  explode_command();
  set_draw_capture(false);
  EXPECT_TRUE(inactive_while_picking);
  EXPECT_TRUE(active_again);
  EXPECT_EQ(white_before, 0) << "the element's middle is filled in its colour";
  EXPECT_GT(white_after, 0) << "the element's ID is written at its exploded centroid";
  EXPECT_EQ(EXPLODECTL, nullptr);
}

TEST(ExplodedViewGui, AModelOfOnePartGetsAMessageAndNoDialog) {
  ASSERT_TRUE(dispfix::show_black_frame());
  NTOOL = 1;
  const int p = dispfix::add_part(LEFT_COLOUR);
  dispfix::elem(4, p,
                {dispfix::node(0, 0, 0), dispfix::node(10, 0, 0), dispfix::node(10, 10, 0),
                 dispfix::node(0, 10, 0)});
  const int lines = MSGBROWS->size();
  explode_command();
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(EXPLODECTL, nullptr);
  ASSERT_EQ(MSGBROWS->size(), lines + 1);
  char text[1040] = "";
  get_msg_text(104527, text);
  EXPECT_STREQ(MSGBROWS->text(MSGBROWS->size()), text);
}

TEST(ExplodedViewGui, ThePartToolChoiceIsOfferedOnlyWhenEveryPartHasOneTool) {
  struct Case {
    int codes[2];
    bool offered;
  };
  // LEFT has role 1, RIGHT role 2.
  for (const Case& c : {Case{{1, 2}, true}, Case{{1, 1}, false}}) {
    two_part_model();
    NTOOL = 2;
    TOOLCODE[0] = c.codes[0];
    TOOLCODE[1] = c.codes[1];
    PARTROLE[1] = 1;
    PARTROLE[2] = 2;
    bool offered = !c.offered;
    int mode = -1, active = -1;
    kvtest::script({
        {dialog_ready,
         [&] {
           offered = EXPLODECTL->method_choice->active();
           if (!offered) return;
           auto* choice = static_cast<Fl_Choice*>(EXPLODECTL->method_choice);
           choice->value(1);
           choice->do_callback();
         }},
        [&] {
          mode = EXPLODECTL->mode;
          active = exploded_view_active();
          EXPLODECTL->ok_button->do_callback();
        },
    });
    explode_command();
    EXPECT_EQ(offered, c.offered) << c.codes[1];
    EXPECT_EQ(mode, c.offered ? 1 : 0) << "the Tool entry explodes by tool";
    EXPECT_EQ(active, c.offered ? 1 : 0) << "choosing counts as a change";
  }
}
