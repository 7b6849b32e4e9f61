// The update reminder's question and the Check Update toggle, with the
// question box driven under Xvfb and a small server on the loopback
// interface in place of the update server.
#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <string>

#include "app/config.h"
#include "app/dialog_builder.h"
#include "app/help.h"
#include "app/menu.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/questions.h"
#include "support/kvtest.h"
#include "tests/app/update_server.h"

namespace {

using kvupd::today;

// Answers the next question box with the button `id`; counts the asks.
int g_asked = 0;
void answer_with(const char* id) {
  kvtest::when([] { return open_question_layout() != nullptr; }, [id] {
    DialogLayout* q = open_question_layout();
    ++g_asked;
    if (Fl_Widget* b = find_layout_control(q, id)) b->do_callback();
  });
}

}  // namespace

TEST(UpdateReminderGui, AsksAfterThePauseAndChecksOnYes) {
  open_msg_catalogue();
  REMINDER_INTERACTIVE = 1;
  ASSERT_EQ(read_menu_file((kvtest::install_dir() + "/English/kestrova.mnu").c_str()), 1);
  kvupd::LoopbackServer server("QVX product KESTROVA version:5.6.1,build date:2008/6/1/");
  std::snprintf(UPDATEHOST, sizeof UPDATEHOST, "127.0.0.1:%d", server.port());

  // Stored 2 March 2008; 2 April is 30 date steps later: the question
  // comes; Yes runs the check and today is stored.
  std::snprintf(LASTCHKDATE, sizeof LASTCHKDATE, "March 2, 2008");
  today(2008, 4, 2);
  answer_with("ID_YES");
  testing::internal::CaptureStderr();
  auto_check_update();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_asked, 1);
  EXPECT_EQ(server.request(), "QVX PRODUCT:KESTROVA");
  EXPECT_NE(err.find("New version is available. \nKESTROVA 5.6.1,build date:June 1, 2008"), std::string::npos)
      << err;
  EXPECT_STREQ(LASTCHKDATE, "April 2, 2008");

  // First start long after the build date: asked; No stores today only.
  LASTCHKDATE[0] = '\0';
  today(2010, 1, 1);
  answer_with("ID_NO");
  auto_check_update();
  EXPECT_EQ(g_asked, 2);
  EXPECT_STREQ(LASTCHKDATE, "January 1, 2010");
}

TEST(UpdateReminderGui, ToggleOnChecksAtOnce) {
  open_msg_catalogue();
  ASSERT_EQ(read_menu_file((kvtest::install_dir() + "/English/kestrova.mnu").c_str()), 1);
  kvupd::LoopbackServer server("QVX product KESTROVA version:5.6.0,build date:2008/1/3/");
  std::snprintf(UPDATEHOST, sizeof UPDATEHOST, "127.0.0.1:%d", server.port());
  set_menu_item_value("help#Check Update", 1);
  today(2011, 7, 9);
  testing::internal::CaptureStderr();
  toggle_check_update();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("No new version is availabale."), std::string::npos) << err;
  EXPECT_STREQ(LASTCHKDATE, "July 9, 2011");
}
