// The list dialog over the load-curve store under Xvfb: one row per curve
// (number and name), several rows or one, the all button, OK and Cancel.
#include <gtest/gtest.h>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/curves/load_curve_store.h"
#include "base/questions.h"
#include "support/kvtest.h"

namespace {

template <class T>
T* child(const char* title, const char* label = nullptr) {
  Fl_Window* w = kvtest::shown_window(title);
  if (!w) return nullptr;
  for (int i = 0; i < w->children(); ++i)
    if (auto* c = dynamic_cast<T*>(w->child(i)))
      if (!label || (c->label() && std::strcmp(c->label(), label) == 0)) return c;
  return nullptr;
}

void store(int number, const char* name) {
  char padded[8];
  std::memset(padded, ' ', 8);
  std::memcpy(padded, name, std::strlen(name));
  append_load_curve(number, 0, padded, 0, nullptr);
}

std::vector<int> selected(const int* flags) {
  std::vector<int> out;
  for (int i = 0; i < CURVE_MAX; ++i)
    if (flags[i]) out.push_back(i + 1);
  return out;
}

TEST(LoadCurveSelect, RowsSelectionAllAndCancel) {
  store(1, "TRAVEL");
  store(12, "FORCE");
  store(1234567, "FLC@1");
  int flags[CURVE_MAX], count = -1;
  std::vector<std::string> rows;
  bool all_active = false;
  auto ready = [] { return child<Fl_Browser>("List Curve") != nullptr; };
  kvtest::script({{ready, [&] {
                     auto* list = child<Fl_Browser>("List Curve");
                     for (int i = 1; i <= list->size(); ++i) rows.push_back(list->text(i));
                     all_active = child<Fl_Button>("List Curve", "All")->active();
                     list->select(1, 1);
                     list->select(3, 1);
                     child<Fl_Button>("List Curve", "OK")->do_callback();
                   }}});
  select_load_curves(count, flags, -1, 1);
  EXPECT_EQ(rows, (std::vector<std::string>{"1           TRAVEL  ", "12          FORCE   ", "1234567     FLC@1   "}));
  EXPECT_TRUE(all_active);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(selected(flags), (std::vector<int>{1, 3}));

  // All, then OK: every curve.
  kvtest::script({{ready, [] { child<Fl_Button>("List Curve", "All")->do_callback(); }},
                  [] { child<Fl_Button>("List Curve", "OK")->do_callback(); }});
  select_load_curves(count, flags, -1, 1);
  EXPECT_EQ(count, 3);

  // One row only: the all button is off; Cancel clears the selection.
  auto one = [] { return child<Fl_Browser>("Select Curve") != nullptr; };
  kvtest::script({{one, [&] {
                     all_active = child<Fl_Button>("Select Curve", "All")->active();
                     child<Fl_Browser>("Select Curve")->select(2, 1);
                     child<Fl_Button>("Select Curve", "Cancel")->do_callback();
                   }}});
  select_load_curves(count, flags, 0, 0);
  EXPECT_FALSE(all_active);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(selected(flags).empty());

  // Closing the window answers as Cancel.
  kvtest::script({{one, [] { child<Fl_Browser>("Select Curve")->select(2, 1); }},
                  [] { kvtest::shown_window("Select Curve")->hide(); }});
  select_load_curves(count, flags, 2, 0);
  EXPECT_EQ(count, 0);
}

}  // namespace
