// The message window: history cut, spinner, last-line replacement and the
// order of the start-up lines, on a real browser.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Double_Window.H>

#include <memory>
#include <string>

#include "app/messages.h"
#include "app/resources.h"
#include "support/kvtest.h"
#include "support/message_window.h"

namespace {

class MessageWindow : public testing::Test {
 protected:
  void SetUp() override {
    kvtest::open_message_window(win_, browser_);
  }
  void TearDown() override { MSGBROWS = nullptr; }
  std::string line(int i) const { return browser_->text(i) ? browser_->text(i) : ""; }

  std::unique_ptr<Fl_Double_Window> win_;
  Fl_Browser* browser_ = nullptr;
};

}  // namespace

TEST_F(MessageWindow, HistoryIsCutBackTo333Lines) {
  for (int i = 1; i <= 1001; ++i) add_msg_line(std::to_string(i).c_str());
  EXPECT_EQ(browser_->size(), 1001);  // the 1001st line cuts nothing
  EXPECT_EQ(MSGCOUNT, 1001);
  append_msg_line("next");
  EXPECT_EQ(browser_->size(), 334);
  EXPECT_EQ(MSGCOUNT, 334);
  EXPECT_EQ(line(1), "669");
  EXPECT_EQ(line(333), "1001");
  EXPECT_EQ(line(334), "next");
}

TEST_F(MessageWindow, SpinnerAndLastLineReplacement) {
  add_msg_line("MESHING");
  const char* turns[] = {"MESHING-", "MESHING\\", "MESHING|", "MESHING/", "MESHING-"};
  for (const char* expected : turns) {
    spin_msg_cursor();
    EXPECT_EQ(line(browser_->size()), expected);
  }
  EXPECT_EQ(browser_->size(), 1);

  replace_last_msg_line(std::string(72, '=').c_str());
  EXPECT_EQ(MSGCOUNT, 1);
  spin_msg_cursor();  // a full line: the spinner starts a line of its own
  EXPECT_EQ(browser_->size(), 2);
  EXPECT_EQ(line(2), "-");
  EXPECT_EQ(MSGCOUNT, 1);

  // Lines are shown as they are: "@" starts no formatting.
  add_msg_line("@C1@bRED");
  EXPECT_EQ(browser_->format_char(), 0);
  EXPECT_EQ(line(3), "@C1@bRED");
  // A kernel line is cut at 1039 characters.
  std::string kernel(1100, 'k');
  print_text_f(kernel.data(), 1100);
  EXPECT_EQ(line(4), std::string(1039, 'k'));
  kvtest::settle();
}

TEST_F(MessageWindow, QueuedTextsFollowTheGreeting) {
  open_msg_catalogue();
  show_msg("CAN NOT OPEN THE FILE:x, THE MENU WILL NOT DISPLAY");
  show_msg("second notice");
  EXPECT_EQ(browser_->size(), 0);
  // The first draw: the greeting, then the queue.
  print_msg(100238, "");
  flush_msg_queue();
  ASSERT_EQ(browser_->size(), 3);
  EXPECT_NE(line(1).find("KESTROVA 5.6"), std::string::npos);
  EXPECT_EQ(line(1).find(':'), std::string::npos) << "prefix shown: " << line(1);
  EXPECT_EQ(line(2), "CAN NOT OPEN THE FILE:x, THE MENU WILL NOT DISPLAY");
  EXPECT_EQ(line(3), "second notice");
  show_msg("now direct");
  EXPECT_EQ(line(4), "now direct");
  EXPECT_EQ(MSGQUEUE, nullptr);
}

TEST(MessageWindowNull, EverythingIsSafeWithoutABrowser) {
  MSGBROWS = nullptr;
  flush_msg_queue();
  add_msg_line("x");
  replace_last_msg_line("y");
  spin_msg_cursor();
  show_msg("z");
  ring_bell();
  EXPECT_EQ(MSGCOUNT, 0);
}
