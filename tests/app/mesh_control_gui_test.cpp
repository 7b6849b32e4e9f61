// The mesh control dialog in this process: it shows the switches as they
// are, OK stores what the controls show, Cancel stores nothing, Reset puts
// the controls back to the defaults, the ratio label follows the slider,
// and a "[fixed]" default-file key locks its radios.
#include <gtest/gtest.h>

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>

#include <cstring>
#include <string>

#include "analysis/toolsetup/mesh_control.h"
#include "app/defaults.h"
#include "app/dialog_builder.h"
#include "app/toolsetup/mesh_control_dlg.h"
#include "edit/kernel_neighbours.h"
#include "mesh/pave_driver_records.h"
#include "mesh/surf_mesh_switches.h"
#include "model/undo.h"
#include "support/kvtest.h"
#include "support/widget_clicks.h"

namespace {

// The switches the dialog reads and stores.
struct Switches {
  int surf_mesh, plate_normal, conn_points, bias;
  float ratio;
  int elem2d, elem1d, method;
};
void set_switches(const Switches& s) {
  AUTOSFMESH = s.surf_mesh, AUTOPLNORM = s.plate_normal, USECONPTS = s.conn_points, MESHBIAS = s.bias;
  MESHBIASRATIO = s.ratio, MESH2DTYPE = s.elem2d, MESH1DTYPE = s.elem1d, MESH1DMETHOD = s.method;
}
void expect_switches(const Switches& s, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(AUTOSFMESH, s.surf_mesh);
  EXPECT_EQ(AUTOPLNORM, s.plate_normal);
  EXPECT_EQ(USECONPTS, s.conn_points);
  EXPECT_EQ(MESHBIAS, s.bias);
  EXPECT_FLOAT_EQ(MESHBIASRATIO, s.ratio);
  EXPECT_EQ(MESH2DTYPE, s.elem2d);
  EXPECT_EQ(MESH1DTYPE, s.elem1d);
  EXPECT_EQ(MESH1DMETHOD, s.method);
}

bool open() {
  const DialogLayout* l = mesh_control_layout();
  return l && l->window() && l->window()->visible();
}
Fl_Widget* ctl(const char* id) { return find_layout_control(mesh_control_layout(), id); }
Fl_Button* btn(const char* id) { return dynamic_cast<Fl_Button*>(ctl(id)); }
Fl_Slider* slider() { return dynamic_cast<Fl_Slider*>(ctl("ID_SLIDER")); }
Fl_Widget* label() { return ctl("ID_BOXANGLE"); }
int on(const char* id) { return btn(id) ? btn(id)->value() : -1; }
void click(const char* id) { kvtest::click_widget(ctl(id)); }
// Moves the slider as a drag ending at `value` does.
void slide(double value) {
  slider()->value(value);
  slider()->do_callback();
}

// What the open dialog shows, as one line to compare.
std::string shown() {
  std::string s;
  for (const char* id : {"ID_CHECKBOX_AU_SURMESH", "ID_CHECKBOX_AU_PANORMAL", "ID_CHECKBOX_USE_CONPONTS", "|",
                         "ID_RADIOBOX_NBMESH", "ID_RADIOBOX_EBMESH", "ID_RADIOBOX_CBMESH", "|",
                         "ID_RADIOBOX_QUADRANGLE", "ID_RADIOBOX_TRIANGLE", "|", "ID_RADIOBOX_BEAM",
                         "ID_RADIOBOX_ROD", "ID_RADIOBOX_PLOTEL", "|", "ID_RADIOBOX_NUMBER", "ID_RADIOBOX_SIZE"})
    s += *id == '|' ? std::string(" ") : std::to_string(on(id));
  s += " ratio " + std::string(label()->label()) + " at " + std::to_string(label()->x()) + "," +
       std::to_string(label()->y()) + (slider()->active() ? " active" : " inactive");
  return s;
}

// Opens the dialog, runs `act` in it and presses `button` (ID_OK ...).
void run(const std::function<void()>& act, const char* button) {
  kvtest::script({{open, [&] { act(); }}, {[=] { click(button); }}});
  open_mesh_control();
  EXPECT_EQ(mesh_control_layout(), nullptr);
  EXPECT_EQ(check_idle(), 1) << "the command has ended";
}

class MeshControlDlg : public testing::Test {
 protected:
  void SetUp() override {
    free_defaults();
    seed_defaults();
    set_switches({0, 0, 0, 0, 0.0f, 0, 0, 0});
  }
  void TearDown() override {
    free_defaults();
    set_switches({0, 0, 0, 0, 0.0f, 0, 0, 0});
  }
};

}  // namespace

// OK without touching anything stores what was there; a ratio outside the
// slider's range (or never set) is shown and stored as 1.000, and a 2-D type
// no radio stands for stays.
TEST_F(MeshControlDlg, ShowsTheSwitchesAndOkWithoutChangesKeepsThem) {
  struct Case {
    Switches before;
    const char* shown;
    float stored_ratio;
  } cases[] = {
      {{1, 0, 1, 1, 1.2f, 1, 2, 1}, "101 010 01 001 01 ratio 1.200 at 103,163 active", 1.2f},
      {{0, 1, 0, 0, 0.0f, 0, 0, 0}, "010 100 10 100 10 ratio 1.000 at 75,163 inactive", 1.0f},
      {{0, 1, 0, 2, 1.7f, 2, 1, 0}, "010 001 00 010 10 ratio 1.000 at 75,163 active", 1.0f},
      {{0, 0, 0, 1, 0.625f, 0, 0, 1}, "000 010 10 100 01 ratio 0.625 at 20,163 active", 0.625f},
  };
  for (const Case& c : cases) {
    set_switches(c.before);
    std::string seen;
    run([&] { seen = shown(); }, "ID_OK");
    EXPECT_EQ(seen, c.shown);
    Switches after = c.before;
    after.ratio = c.stored_ratio;
    expect_switches(after, c.shown);
  }
}

// Every control changed: Cancel stores nothing; the same changes with OK
// are stored, the triangle choice reaching the surface meshers' switch too.
// The bias kind switches the slider; no bias keeps the slider's value.
TEST_F(MeshControlDlg, OkStoresTheChangesAndCancelDropsThem) {
  const Switches start{0, 1, 0, 0, 1.0f, 0, 0, 0};
  ELEMTYPE2D = 0;
  std::string after_edge, after_slide, after_none;
  auto change = [&] {
    click("ID_CHECKBOX_AU_SURMESH");
    click("ID_CHECKBOX_AU_PANORMAL");
    click("ID_CHECKBOX_USE_CONPONTS");
    click("ID_RADIOBOX_EBMESH");
    after_edge = shown();
    slide(0.8);
    after_slide = shown();
    click("ID_RADIOBOX_NBMESH");
    after_none = shown();
    click("ID_RADIOBOX_TRIANGLE");
    click("ID_RADIOBOX_ROD");
    click("ID_RADIOBOX_SIZE");
    // A second opening while the dialog is up does nothing.
    open_mesh_control();
  };
  struct Turn {
    const char* button;
    Switches after;
  } turns[] = {{"ID_CANCEL", start}, {"ID_OK", {1, 0, 1, 0, 0.8f, 1, 1, 1}}};
  for (const Turn& t : turns) {
    set_switches(start);
    run(change, t.button);
    EXPECT_EQ(after_edge, "101 010 10 100 10 ratio 1.000 at 75,163 active");
    EXPECT_EQ(after_slide, "101 010 10 100 10 ratio 0.800 at 45,163 active");
    EXPECT_EQ(after_none, "101 100 10 100 10 ratio 0.800 at 45,163 inactive");
    expect_switches(t.after, t.button);
    EXPECT_EQ(ELEMTYPE2D, t.after.elem2d) << t.button;
  }
}

// Reset shows the defaults and keeps the dialog open; OK then stores them.
TEST_F(MeshControlDlg, ResetShowsTheDefaultsThatOkStores) {
  set_switches({1, 0, 1, 2, 1.45f, 1, 2, 1});
  std::string before, after;
  bool still_open = false;
  run(
      [&] {
        before = shown();
        click("ID_RESET");
        still_open = open();
        after = shown();
      },
      "ID_OK");
  EXPECT_EQ(before, "101 001 01 001 01 ratio 1.450 at 140,163 active");
  EXPECT_TRUE(still_open);
  EXPECT_EQ(after, "010 100 10 100 10 ratio 1.000 at 75,163 inactive");
  expect_switches({0, 1, 0, 0, 1.0f, 0, 0, 0}, "after Reset and OK");
}

// "2d element type" marked fixed: the 2-D radios cannot be pressed, the
// other groups can.
TEST_F(MeshControlDlg, AFixedDefaultKeyLocksOnlyItsRadios) {
  DefaultSetting fixed{};
  std::strcpy(fixed.key, "2d element type");
  std::strcpy(fixed.value.text, "quadrangle");
  fixed.flags = DEFAULT_STRING | DEFAULT_FIXED;
  ASSERT_EQ(store_default(fixed), 1);
  bool quad = true, tria = true, beam = false, number = false;
  run(
      [&] {
        quad = btn("ID_RADIOBOX_QUADRANGLE")->active();
        tria = btn("ID_RADIOBOX_TRIANGLE")->active();
        beam = btn("ID_RADIOBOX_ROD")->active();
        number = btn("ID_RADIOBOX_SIZE")->active();
        click("ID_RADIOBOX_TRIANGLE");
        click("ID_RADIOBOX_ROD");
      },
      "ID_OK");
  EXPECT_FALSE(quad);
  EXPECT_FALSE(tria);
  EXPECT_TRUE(beam);
  EXPECT_TRUE(number);
  EXPECT_EQ(MESH2DTYPE, 0) << "the fixed type stays";
  EXPECT_EQ(MESH1DTYPE, 1);
}
