// The message history browser under Xvfb: a history of 5 and one of 45
// lines paged with the keys of the history window, with the prompts at the
// top and the bottom of the file, and the file left ready for appending.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <string>
#include <vector>

#include "app/messages.h"
#include "app/utilities/dialog_placement.h"
#include "graphics/message_history.h"
#include "model/kernel_units.h"
#include "support/kvtest.h"

namespace {

// One page as the window showed it: the first and the last line shown
// (0 for none) and the two prompt lines.
struct Page {
  int first = 0, last = 0;
  std::string prompt1, prompt2;
};

Fl_Window* history() { return kvtest::shown_window("Message History"); }

Page seen() {
  Page p;
  Fl_Window* w = history();
  std::vector<std::string> texts;
  for (int i = 0; w && i < w->children(); ++i)
    if (auto* b = dynamic_cast<Fl_Box*>(w->child(i))) texts.emplace_back(b->label() ? b->label() : "");
  EXPECT_EQ(texts.size(), 22u);
  for (size_t r = 0; r < 20 && r < texts.size(); ++r) {
    int n = 0;
    if (std::sscanf(texts[r].c_str(), "LINE %d", &n) == 1) {
      if (!p.first) p.first = n;
      p.last = n;
      EXPECT_LE(texts[r].size(), 80u) << "cut to 80 characters";
    }
  }
  if (texts.size() == 22) {
    p.prompt1 = texts[20];
    p.prompt2 = texts[21];
  }
  return p;
}

void key(int k) {
  Fl_Window* w = history();
  ASSERT_NE(w, nullptr);
  Fl::e_keysym = k;
  Fl::e_text = const_cast<char*>("");
  Fl::e_length = 0;
  Fl::e_state = 0;
  Fl::handle(FL_KEYBOARD, w);
}

const char* kTop = "YOU HAVE REACHED THE TOP OF FILE";
const char* kTopKeys = "PRESS ARROW DOWN KEY OR RETURN TO EXIT";
const char* kBottom = "YOU HAVE REACHED THE BOTTOM OF FILE";
const char* kBottomKeys = "PRESS ARROW UP KEY OR RETURN TO EXIT";

class MessageHistoryGui : public testing::Test {
 protected:
  void SetUp() override {
    kvtest::show_frame();
    init_dialog_placement();
    set_unit_numbers();
    path_ = kvtest::work_dir() + "/model.msg";
    ASSERT_EQ(unit_open(LUNMSG, path_.c_str(), UNIT_FORMATTED), 0);
  }
  void TearDown() override { unit_close(LUNMSG, false); }

  void write_lines(int n) {
    for (int k = 1; k <= n; ++k) {
      char text[128];
      const int len = std::snprintf(text, sizeof text, "LINE %02d %s", k, std::string(100, 'x').c_str());
      WRITEHISTORY(text, nullptr, len);
    }
  }

  // Browses with the keys given, one per page; the pages seen.
  std::vector<Page> browse(std::vector<int> keys) {
    std::vector<Page> pages;
    std::vector<kvtest::Step> steps;
    steps.push_back({[] { return history() != nullptr; }, [&pages, k = keys[0]] {
                       pages.push_back(seen());
                       key(k);
                     }});
    for (size_t i = 1; i < keys.size(); ++i)
      steps.push_back([&pages, k = keys[i]] {
        pages.push_back(seen());
        key(k);
      });
    kvtest::script(steps);
    BROWSEHISTORY();
    return pages;
  }

  std::string path_;
};

TEST_F(MessageHistoryGui, FiveLinesShowTheTopAndThenTheBottomOfTheFile) {
  write_lines(5);
  const auto pages = browse({FL_Down, FL_Enter});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].first, 1);
  EXPECT_EQ(pages[0].last, 5);
  EXPECT_EQ(pages[0].prompt1, kTop);
  EXPECT_EQ(pages[0].prompt2, kTopKeys);
  EXPECT_EQ(pages[1].first, 1);
  EXPECT_EQ(pages[1].last, 5);
  EXPECT_EQ(pages[1].prompt1, kBottom);
  EXPECT_EQ(pages[1].prompt2, kBottomKeys);
  EXPECT_EQ(history(), nullptr) << "Return left the browser";
}

TEST_F(MessageHistoryGui, FortyFiveLinesArePagedBackAndForth) {
  write_lines(45);
  const auto pages = browse({FL_Up, FL_Page_Up, FL_Up, FL_Down, FL_Page_Down, FL_F + 5, FL_Escape});
  struct Want {
    int first, last;
    const char* prompt;
  };
  const Want want[] = {{26, 45, ""}, {6, 25, ""}, {1, 20, kTop}, {1, 20, kTop},
                       {21, 40, ""}, {26, 45, kBottom}, {26, 45, ""}};
  ASSERT_EQ(pages.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(pages[i].first, want[i].first) << "page " << i;
    EXPECT_EQ(pages[i].last, want[i].last) << "page " << i;
    EXPECT_EQ(pages[i].prompt1, want[i].prompt) << "page " << i;
  }
  EXPECT_EQ(history(), nullptr);
  // The file is left at its end: the next line is appended.
  WRITEHISTORY("LINE 46", nullptr, 7);
  EXPECT_EQ(kvtest::read_file(path_).size(), 46u * 101u);
}

}  // namespace
