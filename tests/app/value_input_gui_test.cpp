// The value-input dialog as the user sees it: built from its description,
// its fields laid out by count, the values shown and read back, and the
// kernel's value prompts reaching it through ask_values_f.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/utilities/value_input.h"
#include "app/kernel_entry.h"
#include "app/messages.h"
#include "edit/node_compaction.h"
#include "graphics/primitives.h"
#include "model/nodes_elements.h"
#include "model/store.h"
#include "support/kvtest.h"

namespace {

// What the dialog showed when the answer was given.
struct Seen {
  std::string title;
  int w = 0, h = 0;
  std::vector<std::string> labels, values;
  std::vector<int> field_y;
  int ok_y = -1;
  bool second_active = false, cancel_active = false;
  std::string after_keys;  // the first field once the keys were typed
};

Fl_Window* value_window() {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
    for (int i = 0; i < w->children(); ++i) {
      auto* b = dynamic_cast<Fl_Button*>(w->child(i));
      if (b && b->visible() && b->label() && std::strcmp(b->label(), "Back") == 0) return w;
    }
  }
  return nullptr;
}

Fl_Button* button(Fl_Window* w, const char* label) {
  for (int i = 0; i < w->children(); ++i) {
    auto* b = dynamic_cast<Fl_Button*>(w->child(i));
    if (b && b->label() && std::strcmp(b->label(), label) == 0) return b;
  }
  return nullptr;
}

// One answer: the texts typed into the shown fields (in order; fewer
// leave the rest) and the button pressed.
struct Answer {
  std::vector<std::string> typed;
  const char* press;
  std::string keys = {};  // typed key by key into the first field, after `typed`
};

// One key press delivered to the window as the toolkit delivers it.
void press_key(Fl_Window* w, Fl_Input* in, char c) {
  char text[2] = {c, 0};
  Fl::focus(in);
  Fl::e_keysym = c;
  Fl::e_text = text;
  Fl::e_length = 1;
  Fl::e_state = 0;
  Fl::handle(FL_KEYBOARD, w);
  Fl::e_text = const_cast<char*>("");
  Fl::e_length = 0;
}

std::vector<Answer> g_answers;
std::vector<Seen> g_seen;

void act(void*) {
  Fl_Window* w = value_window();
  if (!w || g_answers.empty()) {
    Fl::repeat_timeout(0.02, act);
    return;
  }
  Seen s;
  s.title = w->label() ? w->label() : "";
  s.w = w->w();
  s.h = w->h();
  std::vector<Fl_Input*> inputs;
  for (int i = 0; i < w->children(); ++i) {
    Fl_Widget* c = w->child(i);
    if (!c->visible()) continue;
    if (auto* in = dynamic_cast<Fl_Input*>(c)) {
      inputs.push_back(in);
      s.values.push_back(in->value());
      s.field_y.push_back(in->y());
    } else if (!dynamic_cast<Fl_Button*>(c) && c->label()) {
      s.labels.push_back(c->label());
    }
  }
  Fl_Button* ok = button(w, "OK");
  s.ok_y = ok ? ok->y() : -1;
  s.second_active = button(w, "Back") && button(w, "Back")->active();
  s.cancel_active = button(w, "Cancel") && button(w, "Cancel")->active();
  g_seen.push_back(s);
  Answer a = g_answers.front();
  g_answers.erase(g_answers.begin());
  for (size_t k = 0; k < a.typed.size() && k < inputs.size(); ++k) inputs[k]->value(a.typed[k].c_str());
  if (!inputs.empty()) {
    for (char c : a.keys) press_key(w, inputs[0], c);
    g_seen.back().after_keys = inputs[0]->value();
  }
  if (Fl_Button* b = button(w, a.press)) b->do_callback();
  if (!g_answers.empty()) Fl::repeat_timeout(0.02, act);
}

void answer(std::vector<Answer> answers) {
  g_answers = std::move(answers);
  g_seen.clear();
  Fl::add_timeout(0.02, act);
}

std::string labels(std::initializer_list<const char*> list) {
  std::string s;
  for (const char* l : list) {
    std::string slot(l);
    slot.resize(24, ' ');
    s += slot;
  }
  return s;
}

class ValueInputGui : public ::testing::Test {
 protected:
  void SetUp() override { kvtest::show_frame(); }
  void TearDown() override { Fl::remove_timeout(act); }
};

TEST_F(ValueInputGui, ThreeFieldsAreLaidOutShownAndReadBack) {
  const std::string l = labels({"X/COORD", "TOTAL MASS/KG", "COUNT"});
  int ints[3] = {0, 0, 7};
  float floats[3] = {2.5f, 0.25f, 0.0f};
  char texts[72] = {};
  const int types[3] = {1, 1, 0};
  int result = 0;
  answer({{{"1e3", "", "12abc"}, "OK"}});
  XbInuput("MOVE\nSECOND LINE", l.c_str(), 3, ints, floats, texts, types, result);
  ASSERT_EQ(g_seen.size(), 1u);
  const Seen& s = g_seen[0];
  EXPECT_EQ(s.title, "MOVE");
  EXPECT_EQ(s.w, 196);
  EXPECT_EQ(s.h, 126);
  EXPECT_EQ(s.field_y, (std::vector<int>{5, 34, 63}));
  EXPECT_EQ(s.ok_y, 92);
  ASSERT_EQ(s.labels.size(), 3u);
  EXPECT_EQ(s.labels[0].substr(0, 7), "X COORD");
  EXPECT_EQ(s.labels[1].substr(0, 13), "TOTAL MASS/KG") << "a '/' after the first blank stays";
  EXPECT_EQ(s.values, (std::vector<std::string>{"2.500000", "0.250000", "7"}));
  EXPECT_EQ(result, 1);
  EXPECT_FLOAT_EQ(floats[0], 1000.0f);
  EXPECT_FLOAT_EQ(floats[1], 0.0f);
  EXPECT_EQ(ints[2], 12);
  EXPECT_EQ(value_window(), nullptr) << "the dialog is gone";
}

TEST_F(ValueInputGui, TextFieldsAreCutAndABlankOneIsRefused) {
  const std::string l = labels({"NAME", "OTHER"});
  char texts[48] = "OLD";
  const int types[2] = {2, 2};
  int result = 0;
  answer({{{"   ", "ABC"}, "OK"}, {{std::string(30, 'Q'), "ABC"}, "OK"}});
  XbInuput("NAMES", l.c_str(), 2, nullptr, nullptr, texts, types, result);
  ASSERT_EQ(g_seen.size(), 2u) << "the blank text kept the dialog open";
  EXPECT_EQ(g_seen[0].values[0], "OLD");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::string(texts), std::string(23, 'Q'));
  EXPECT_EQ(std::string(texts + 24), "ABC");
  bool said = false;
  for (MsgQueueItem* q = MSGQUEUE; q; q = q->next) said = said || std::string(q->text) == "A TEXT FIELD IS EMPTY; ENTER A TEXT.";
  for (int i = 1; MSGBROWS && i <= MSGBROWS->size(); ++i)
    said = said || std::string(MSGBROWS->text(i)) == "A TEXT FIELD IS EMPTY; ENTER A TEXT.";
  EXPECT_TRUE(said);
}

TEST_F(ValueInputGui, ButtonsTooManyFieldsAndThePointPickLoop) {
  const std::string l = labels({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O"});
  int ints[15] = {};
  const int types[15] = {};
  int result = 9;
  answer({{{}, "Back"}, {{}, "Cancel"}});
  XbInuput("T", l.c_str(), 1, ints, nullptr, nullptr, types, result);
  EXPECT_EQ(result, 2);
  XbInuput("T", l.c_str(), 1, ints, nullptr, nullptr, types, result);
  EXPECT_EQ(result, 3);

  // While a point pick runs only OK leaves the dialog.
  const int saved = IDRAW;
  IDRAW = 10;
  answer({{{"5"}, "OK"}});
  XbInuput("T", l.c_str(), 1, ints, nullptr, nullptr, types, result);
  IDRAW = saved;
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_FALSE(g_seen[0].second_active);
  EXPECT_FALSE(g_seen[0].cancel_active);
  EXPECT_EQ(ints[0], 5);

  // Fifteen fields print a line and show nothing; the result is untouched.
  result = 9;
  g_answers.clear();
  XbInuput("T", l.c_str(), 15, ints, nullptr, nullptr, types, result);
  EXPECT_EQ(result, 9);
  EXPECT_EQ(value_window(), nullptr);
}

// A real that six decimals would lose shows in full, so OK without an edit
// returns it unchanged.
TEST_F(ValueInputGui, ASmallRealSurvivesOkWithoutAnEdit) {
  const std::string l = labels({"TOL", "SCALE"});
  float floats[2] = {1e-7f, 2.5f};
  const int types[2] = {1, 1};
  int result = 0;
  answer({{{}, "OK"}});
  XbInuput("TOLERANCE", l.c_str(), 2, nullptr, floats, nullptr, types, result);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].values, (std::vector<std::string>{"1e-07", "2.500000"}));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(floats[0], 1e-7f);
  EXPECT_EQ(floats[1], 2.5f);
}

// A degree-of-freedom field keeps one digit 1..6 as the user types.
TEST_F(ValueInputGui, DegreeOfFreedomFieldFiltersTypedDigits) {
  struct Case {
    const char* keys;
    const char* shown;
    int returned;
  };
  const Case cases[] = {{"37", "3", 3}, {"35", "5", 5}, {"9", "", 0}, {"0", "", 0}};
  const std::string l = labels({"DOF"});
  const int types[1] = {0};
  for (const Case& c : cases) {
    int ints[1] = {1};
    int result = 0;
    answer({{{""}, "OK", c.keys}});
    XbInuput("CONSTRAINT", l.c_str(), 1, ints, nullptr, nullptr, types, result);
    ASSERT_EQ(g_seen.size(), 1u) << c.keys;
    EXPECT_EQ(g_seen[0].after_keys, c.shown) << c.keys;
    EXPECT_EQ(ints[0], c.returned) << c.keys;
  }
}

TEST_F(ValueInputGui, KernelPromptsAskThroughTheDialog) {
  // Renumbering the nodes asks the start number in the value dialog.
  for (int i = 0; i < 3; ++i) {
    const float p[3] = {float(i), 0, 0};
    add_node(p);
  }
  answer({{{"100"}, "OK"}});
  SEQNODEIDS(NODEID, NODXYZ);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].title, "STARTING NODE NO.");
  EXPECT_EQ(g_seen[0].labels.at(0).substr(0, 3), "NO:");
  EXPECT_EQ(IDIV100(NODEID[1]), 100);
  EXPECT_EQ(IDIV100(NODEID[3]), 102);
}

}  // namespace
