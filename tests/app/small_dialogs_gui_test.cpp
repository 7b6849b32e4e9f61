// The small kernel dialogs under Xvfb: boundary display options, the deck
// writers' options and the new part name, driven through their widgets.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include <cstring>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/utilities/dialog_placement.h"
#include "app/dialog_builder.h"
#include "app/small_dialogs.h"
#include "support/kvtest.h"

namespace {

Fl_Widget* by_label(const char* label) {
  DialogWindow* win = small_dialog_window();
  if (!win) return nullptr;
  for (int i = 0; i < win->children(); ++i) {
    Fl_Widget* w = win->child(i);
    if (w->label() && std::strcmp(w->label(), label) == 0) return w;
  }
  return nullptr;
}

Fl_Input* input_of(DialogWindow* win) {
  for (int i = 0; win && i < win->children(); ++i)
    if (auto* in = dynamic_cast<Fl_Input*>(win->child(i))) return in;
  return nullptr;
}

// Clicks a button: set its value as a click would and queue it.
void click(const char* label, int value = -1) {
  Fl_Widget* w = by_label(label);
  ASSERT_NE(w, nullptr) << label;
  if (value >= 0) static_cast<Fl_Button*>(w)->value(value);
  w->do_callback();
}

void type(const char* text) {
  Fl_Input* in = input_of(small_dialog_window());
  ASSERT_NE(in, nullptr);
  in->value(text);
}

using kvtest::script;

std::string padded(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }

}  // namespace

TEST(BoundaryDisplay, ModesPlotElementsAndTheTargetPart) {
  char name[9] = "        ";
  int result = 99;
  const int depth = DLGPLACE.depth;
  // OK at once: single surface.
  script({[&] {
    ASSERT_NE(small_dialog_window(), nullptr);
    EXPECT_STREQ(small_dialog_window()->label(), "Boundary Display");
    EXPECT_EQ(small_dialog_window()->w(), 196);
    EXPECT_EQ(small_dialog_window()->h(), 183);
    EXPECT_EQ(DLGPLACE.depth, depth + 1);
    EXPECT_FALSE(input_of(small_dialog_window())->active());
    EXPECT_FALSE(by_label("...")->active());
    click("OK");
  }});
  boundary_display_dlg(name, 8, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(DLGPLACE.depth, depth);

  // Multiple surfaces with plot elements into DIE.
  script({[] { click("Mutiple Surface", 1); }, [] { click("Create Plotel", 1); },
          [] {
            EXPECT_TRUE(input_of(small_dialog_window())->active());
            EXPECT_TRUE(by_label("...")->active());
            type("DIE");
            click("OK");
          }});
  boundary_display_dlg(name, 8, result);
  EXPECT_EQ(result, 3);
  EXPECT_EQ(std::string(name, 8), "DIE     ");

  // Plot elements switched on and off again: the mode alone.
  std::memcpy(name, "BLANK   ", 8);
  script({[] { click("Mutiple Surface", 1); }, [] { click("Create Plotel", 1); },
          [] {
            type("XX");
            click("Create Plotel", 0);
          },
          [] {
            EXPECT_FALSE(input_of(small_dialog_window())->active());
            EXPECT_FALSE(by_label("...")->active());
            click("OK");
          }});
  boundary_display_dlg(name, 8, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::string(name, 8), "BLANK   ");

  // A typed name longer than the caller's string is cut to it.
  char shortname[4] = {' ', ' ', ' ', '!'};
  script({[] { click("Create Plotel", 1); },
          [] {
            type("LONGPARTNAME");
            click("OK");
          }});
  boundary_display_dlg(shortname, 3, result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(std::string(shortname, 4), "LON!");

  script({[] { click("Cancel"); }});
  boundary_display_dlg(name, 8, result);
  EXPECT_EQ(result, -1);
}

TEST(DeckOptions, Dyna3dTimeMustBePositive) {
  int active = 0, kind = 2;
  float value = -5;
  char text[73];
  std::memset(text, '#', 72);
  text[72] = 0;
  bool open_after_empty = false, open_after_negative = false;
  script({[] {
            EXPECT_STREQ(small_dialog_window()->label(), "Write Dyna3d File");
            EXPECT_NE(by_label("Termination Time"), nullptr);
            click("OK");
          },
          [&] {
            open_after_empty = small_dialog_window() != nullptr;
            type("-1");
            click("OK");
          },
          [&] {
            open_after_negative = small_dialog_window() != nullptr;
            type("0.05");
            click("OK");
          }});
  deck_title_dlg(active, value, text, 72, kind);
  EXPECT_TRUE(open_after_empty);
  EXPECT_TRUE(open_after_negative);
  EXPECT_EQ(kind, 1);
  EXPECT_FLOAT_EQ(value, 0.05f);
  EXPECT_EQ(active, 1);
  EXPECT_EQ(std::string(text, 72), padded("0.05", 72));
}

TEST(DeckOptions, NastranTitleAndCancel) {
  int active = 0, kind = 1;
  float value = 7;
  char text[73];
  std::memset(text, 'T', 72);
  text[72] = 0;
  // OK with an empty title: the text stays, kind 1; the check box cleared
  // gives active 2.
  script({[] {
    EXPECT_STREQ(small_dialog_window()->label(), "Write Nastran File");
    EXPECT_NE(by_label("Analysis Title"), nullptr);
    click("Write Active Part Only", 0);
    click("OK");
  }});
  deck_title_dlg(active, value, text, 72, kind);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(active, 2);
  EXPECT_EQ(std::string(text, 72), std::string(72, 'T'));
  EXPECT_FLOAT_EQ(value, 7);

  script({[] {
            type("PANEL DRAW");
            click("Cancel");
          }});
  deck_title_dlg(active, value, text, 72, kind);
  EXPECT_EQ(kind, -1);
  EXPECT_EQ(std::string(text, 72), std::string(72, 'T'));

  kind = 1;
  script({[] {
            type("PANEL DRAW");
            click("OK");
          }});
  deck_title_dlg(active, value, text, 72, kind);
  EXPECT_EQ(std::string(text, 72), padded("PANEL DRAW", 72));
}

TEST(NewPartName, CutToEightAndPadded) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"ABCDEFGHIJKL", "ABCDEFGH"}, {"DIE", "DIE     "}};
  for (const Case& c : cases) {
    char name[8];
    std::memset(name, '?', 8);
    int result = 0;
    script({[&] {
      auto* form = dynamic_cast<DialogForm*>(small_dialog_window());
      ASSERT_NE(form, nullptr);
      static_cast<Fl_Input*>(find_form_control(form, "ID_INPUT1"))->value(c.typed);
      find_form_control(form, "ID_OK")->do_callback();
    }});
    ask_new_part_name_f(name, 8, result);
    EXPECT_EQ(result, 1) << c.typed;
    EXPECT_EQ(std::string(name, 8), c.stored);
  }
}
