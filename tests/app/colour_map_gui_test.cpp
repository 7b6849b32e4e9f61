// View, Color Map as the user drives it: palette buttons, the colour model,
// the sliders with their value labels, Set, Default and OK.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Slider.H>

#include <cmath>
#include <string>

#include "app/command_table.h"
#include "app/utilities/colour_map.h"
#include "app/utilities/dialog_placement.h"
#include "app/utilities/palette.h"
#include "app/messages.h"
#include "edit/display_switches.h"
#include "graphics/primitives.h"
#include "model/palette.h"
#include "model/undo.h"
#include "support/kvtest.h"

namespace {

bool dialog_open() { return COLORMAPDLG && COLORMAPDLG->shown(); }

std::string label(Fl_Widget* w) { return w && w->label() ? w->label() : ""; }

void press(Fl_Widget* w) { w->do_callback(); }

void slide(int k, double v) {
  COLORMAPDLG->sliders[k]->value(v);
  COLORMAPDLG->sliders[k]->do_callback();
}

void choose_model(int m) {
  COLORMAPDLG->model_choice->value(m);
  COLORMAPDLG->model_choice->do_callback();
}

int byte(float c) { return int(std::lround(c * 255)); }

struct Seen {
  std::string red_labels[3], black_labels[3], names[3];
  int green_rgb[3] = {-1, -1, -1};
  unsigned preview_after_slide = 0, button_after_slide = 0;
  int value_label_x = -1;
  int colrgb1_after_set[3] = {};
  unsigned toolkit0_after_set = 0;
  int help = -1;
};

TEST(ColourMapGui, HsvShowsRedAndBlackSetStoresDefaultAndOkRestore) {
  kvtest::show_frame();
  init_dialog_placement();
  HELPCTX = 0;
  Seen seen;
  ColorMapDialog* d = nullptr;
  kvtest::script({
      {dialog_open, [&] {
         d = COLORMAPDLG;
         seen.help = HELPCTX;
         // Entry 0 (red) in the HSV model.
         choose_model(1);
       }},
      {[&] { return d->model == 1; }, [&] {
         for (int k = 0; k < 3; ++k) {
           seen.red_labels[k] = label(d->values[k]);
           seen.names[k] = label(d->names[k]);
         }
         // Back to RGB: a slider move changes the preview and the toolkit
         // palette at once, not the button.
         choose_model(0);
       }},
      {[&] { return d->model == 0; }, [&] {
         slide(0, 0), slide(1, 0), slide(2, 0);
       }},
      {[&] { return get_palette_color(0) == 56u; }, [&] {
         seen.preview_after_slide = unsigned(d->preview->color());
         seen.button_after_slide = unsigned(d->buttons[0]->color());
         press(d->set_button);
       }},
      {[&] { return d->rgb[0][0] == 0; }, [&] {
         for (int k = 0; k < 3; ++k) seen.colrgb1_after_set[k] = byte(COLRGB[k][1]);
         seen.toolkit0_after_set = get_palette_color(0);
         // Black in HSV: hue 0, saturation 1, value 0.
         choose_model(1);
       }},
      {[&] { return d->model == 1; }, [&] {
         for (int k = 0; k < 3; ++k) seen.black_labels[k] = label(d->values[k]);
         // HSV (120, 100, 100) is pure green.
         slide(0, 120), slide(1, 100), slide(2, 100);
       }},
      {[&] { return std::string(label(d->values[0])) == " 120.0"; }, [&] {
         colour_map_slider_rgb(d, seen.green_rgb);
         seen.value_label_x = d->values[0]->x();
         press(d->default_button);
       }},
      {[&] { return d->rgb[0][0] == 255; }, [&] { press(d->ok_button); }},
  });
  colour_map_command();

  EXPECT_EQ(seen.help, 721152);
  EXPECT_EQ(HELPCTX, 0);
  EXPECT_EQ(COLORMAPDLG, nullptr);
  EXPECT_EQ(seen.red_labels[0], "   0.0");
  EXPECT_EQ(seen.red_labels[1], "1.00");
  EXPECT_EQ(seen.red_labels[2], "1.00");
  EXPECT_EQ(seen.names[0], "Hue");
  EXPECT_EQ(seen.names[2], "Luminosity");
  EXPECT_EQ(seen.preview_after_slide, 56u);
  EXPECT_EQ(seen.button_after_slide, 0xFF000000u) << "the button waits for Set";
  EXPECT_EQ(seen.colrgb1_after_set[0], 0);
  EXPECT_EQ(seen.toolkit0_after_set, 56u);
  EXPECT_EQ(seen.black_labels[0], "   0.0");
  EXPECT_EQ(seen.black_labels[1], "1.00");
  EXPECT_EQ(seen.black_labels[2], "0.00");
  EXPECT_EQ(seen.green_rgb[0], 0);
  EXPECT_EQ(seen.green_rgb[1], 255);
  EXPECT_EQ(seen.green_rgb[2], 0);
  EXPECT_EQ(seen.value_label_x, 15 + 146 / 3);
  // Default, then OK: the built-in colours in COLRGB 1..15, the current
  // palette and the toolkit palette; the part colour slots 1001..1015.
  for (int c = 1; c <= 15; ++c) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(byte(COLRGB[k][c]), BUILTIN_PALETTE[c][k]) << c;
    int rgb[3];
    PALGET(c, rgb);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(rgb[k], BUILTIN_PALETTE[c][k]) << c;
    EXPECT_EQ(get_palette_color(c - 1),
              palette_toolkit_colour(BUILTIN_PALETTE[c][0], BUILTIN_PALETTE[c][1], BUILTIN_PALETTE[c][2]));
    EXPECT_EQ(GATTR[1000 + c], c);
  }
  EXPECT_EQ(DLGPLACE.depth, 0);
  EXPECT_EQ(check_idle(), 1) << "the command has ended";
}

}  // namespace
