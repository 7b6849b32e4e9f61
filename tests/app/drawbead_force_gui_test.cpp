// The draw-bead force prediction dialog driven as a user drives it: the
// values shown in their formats, the bead type chosen with its buttons, the
// edits read back on OK, restored by Reset and dropped by Cancel.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <string>

#include "app/utilities/dialog_placement.h"
#include "app/utilities/drawbead_force_dialog.h"
#include "support/kvtest.h"
#include "support/widget_clicks.h"

namespace {

// A click in the middle of the widget, as the toolkit delivers it.
void click(Fl_Widget* w) {
  ASSERT_NE(w, nullptr);
  kvtest::click_widget(w);
}

Fl_Widget* control(const char* id) { return find_form_control(drawbead_force_dialog(), id); }
Fl_Input* input_of(int index) { return dynamic_cast<Fl_Input*>(control(drawbead_param_control(index))); }

bool open() {
  DrawBeadForceDialog* d = drawbead_force_dialog();
  return d && d->shown();
}

// Parameters 1, 2, 3 ... with the two of the edge cases in place.
struct Params {
  float v[DRAWBEAD_PARAMS];
  Params() {
    for (int i = 0; i < DRAWBEAD_PARAMS; ++i) v[i] = float(i + 1);
    v[0] = 6.0f;
    v[13] = 1025.0f;
  }
};

}  // namespace

TEST(DrawBeadForce, OpensBelowThePlacementOriginWithEveryValueInItsFormat) {
  init_dialog_placement();
  int ox = 0, oy = 0;
  get_dialog_origin(&ox, &oy);
  Params p;
  std::string shown[DRAWBEAD_PARAMS];
  int x = -1, y = -1, w = 0, h = 0, depth = -1;
  bool sketches[6] = {};
  kvtest::script({{open, [&] {
                     DrawBeadForceDialog* d = drawbead_force_dialog();
                     x = d->x(), y = d->y(), w = d->w(), h = d->h();
                     depth = DLGPLACE.depth;
                     for (int i = 0; i < DRAWBEAD_PARAMS; ++i) shown[i] = input_of(i)->value();
                     for (int k = 0; k < 6; ++k) sketches[k] = d->sketches[k] && d->sketches[k]->visible();
                     click(control("ID_CANCEL"));
                   }}});
  int ok = -1, type = 0;
  ask_drawbead_parameters(ok, type, p.v);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(x, ox);
  EXPECT_EQ(y, oy);
  EXPECT_EQ(w, 620);
  EXPECT_EQ(h, 626);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(DLGPLACE.depth, 0) << "the level is given back";
  EXPECT_EQ(shown[0], "6.00000E+00");
  EXPECT_EQ(shown[13], " 1.025000E+03") << "right-aligned in 13 characters";
  EXPECT_EQ(shown[9], "1.00000E+01");
  EXPECT_EQ(shown[22], " 2.300000E+01");
  const bool first_type[6] = {true, true, true, false, false, false};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(sketches[k], first_type[k]) << "sketch " << k;
}

TEST(DrawBeadForce, TypeButtonsGiveTheirCodesAndShowTheirSketches) {
  struct Case {
    const char* button;  // null: no choice
    int code;
    int sketch;          // the first type-specific sketch shown
    bool second_side;    // the inputs of the bead's second side shown
  };
  const Case cases[] = {{nullptr, 8, 1, true},
                        {"ID_RADIO2", 6, 3, false},
                        {"ID_RADIO3", 4, 5, false},
                        {"ID_RADIO1", 8, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button ? c.button : "no choice");
    Params p;
    bool sketch_shown[6] = {};
    bool second = false, first_side = false;
    kvtest::script({{open,
                     [&] {
                       // Another type first, so that each case changes the choice.
                       if (c.button) click(control(std::string(c.button) == "ID_RADIO1" ? "ID_RADIO3" : "ID_RADIO1"));
                       if (c.button) click(control(c.button));
                     }},
                    [&] {
                      DrawBeadForceDialog* d = drawbead_force_dialog();
                      for (int k = 0; k < 6; ++k) sketch_shown[k] = d->sketches[k]->visible();
                      second = control("ID_INPUT7")->visible() && control("ID_INPUT2")->visible();
                      first_side = control("ID_INPUT1")->visible() && control("ID_INPUT5")->visible();
                      click(control("ID_OK"));
                    }});
    int ok = 0, type = 0;
    ask_drawbead_parameters(ok, type, p.v);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(type, c.code);
    EXPECT_TRUE(sketch_shown[0]);
    EXPECT_TRUE(sketch_shown[c.sketch]);
    for (int k = 1; k < 6; ++k) {
      const bool own = k == c.sketch || (c.sketch != 5 && k == c.sketch + 1);
      EXPECT_EQ(sketch_shown[k], own) << "sketch " << k;
    }
    EXPECT_EQ(second, c.second_side);
    EXPECT_TRUE(first_side);
  }
}

TEST(DrawBeadForce, OkReadsTheEditsResetRestoresAndCancelKeepsTheArray) {
  // Edits, then OK: the edited texts as numbers, a text that is no number as 0.
  {
    Params p;
    kvtest::script({{open, [&] {
                       input_of(0)->value("2.5");
                       input_of(13)->value("abc");
                       input_of(22)->value(" 7e-3");
                       click(control("ID_OK"));
                     }}});
    int ok = 0, type = 0;
    ask_drawbead_parameters(ok, type, p.v);
    EXPECT_EQ(ok, 1);
    EXPECT_FLOAT_EQ(p.v[0], 2.5f);
    EXPECT_FLOAT_EQ(p.v[13], 0.0f);
    EXPECT_FLOAT_EQ(p.v[22], 0.007f);
    EXPECT_FLOAT_EQ(p.v[5], 6.0f) << "an untouched value comes back as shown";
  }
  // Edits, Reset, OK: the values the dialog was opened with.
  {
    Params p;
    std::string after_reset;
    kvtest::script({{open, [&] {
                       input_of(0)->value("99");
                       input_of(13)->value("1");
                       click(control("ID_RESET"));
                     }},
                    [&] {
                      after_reset = input_of(13)->value();
                      click(control("ID_OK"));
                    }});
    int ok = 0, type = 0;
    ask_drawbead_parameters(ok, type, p.v);
    EXPECT_EQ(after_reset, " 1.025000E+03");
    EXPECT_EQ(ok, 1);
    EXPECT_FLOAT_EQ(p.v[0], 6.0f);
    EXPECT_FLOAT_EQ(p.v[13], 1025.0f);
  }
  // Edits and a type, then Cancel: nothing written.
  {
    Params p;
    const Params before;
    kvtest::script({{open, [&] {
                       input_of(0)->value("99");
                       click(control("ID_RADIO3"));
                     }},
                    [&] { click(control("ID_CANCEL")); }});
    int ok = -1, type = 55;
    ask_drawbead_parameters(ok, type, p.v);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(type, 55);
    for (int i = 0; i < DRAWBEAD_PARAMS; ++i) EXPECT_EQ(p.v[i], before.v[i]) << i;
  }
}
