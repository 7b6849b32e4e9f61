// The update check against a small server on the loopback interface: the
// request on the wire, the answers for newer and not newer versions,
// replies that cannot be read, and a server that is not there or does not
// answer. Also the reminder dates that need no question.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/help.h"
#include "app/menu.h"
#include "app/messages.h"
#include "app/resources.h"
#include "support/kvtest.h"
#include "tests/app/update_server.h"

namespace {

std::vector<std::string> queued() {
  std::vector<std::string> out;
  for (MsgQueueItem* q = MSGQUEUE; q; q = q->next) out.emplace_back(q->text);
  return out;
}

bool queued_has(const std::string& text) {
  for (const auto& q : queued())
    if (q.find(text) != std::string::npos) return true;
  return false;
}

void aim_at(int port) { std::snprintf(UPDATEHOST, sizeof UPDATEHOST, "127.0.0.1:%d", port); }

const int PROGRAM[6] = {5, 6, 0, 2008, 1, 3};

}  // namespace

TEST(UpdateCheck, AnswersOfTheServerAreShownInTheMessageBox) {
  open_msg_catalogue();
  struct Case {
    const char* reply;
    const char* shown;  // null: no box, the unreadable-answer message
  } cases[] = {
      // The program's own version and date: nothing newer.
      {"QVX product KESTROVA version:5.6.0,build date:2008/1/3/",
       "No new version is availabale.\n Please check it later."},
      // Same version, one day later.
      {"QVX product KESTROVA version:5.6.0,build date:2008/1/4/",
       "New version is available. \nKESTROVA 5.6.0,build date:January 4, 2008"},
      // An older version whatever its date.
      {"QVX product KESTROVA version:5.5.9,build date:2030/12/31/",
       "No new version is availabale.\n Please check it later."},
      // A newer version with an older date.
      {"QVX product KESTROVA-PRO version:6.0.0,build date:2001/12/1/",
       "New version is available. \nKESTROVA-PRO 6.0.0,build date:December 1, 2001"},
      // A month outside the table, a reply of another form, a tag longer
      // than its 31 characters: read as nothing.
      {"QVX product KESTROVA version:5.7.0,build date:2009/13/1/", nullptr},
      {"QVX product KESTROVA version:5.7.0,build date:2009/0/1/", nullptr},
      {"HTTP/1.0 400 Bad Request\r\n\r\n", nullptr},
      {"QVX product AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA version:9.0.0,build date:2009/1/1/",
       nullptr},
  };
  for (const Case& c : cases) {
    kvupd::LoopbackServer server(c.reply);
    aim_at(server.port());
    testing::internal::CaptureStderr();
    int result = check_for_update(1, PROGRAM);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 0) << c.reply;
    EXPECT_EQ(server.request(), "QVX PRODUCT:KESTROVA");
    if (c.shown) {
      EXPECT_NE(err.find(std::string("KESTROVA Message: ") + c.shown), std::string::npos) << c.reply << "\n" << err;
    } else {
      EXPECT_EQ(err.find("KESTROVA Message:"), std::string::npos) << c.reply;
      EXPECT_TRUE(queued_has("THE ANSWER OF THE UPDATE SERVER CAN NOT BE READ.")) << c.reply;
    }
  }
  char trying[80];
  std::snprintf(trying, sizeof trying, "TRYING TO CONNECT TO 127.0.0.1:");
  EXPECT_TRUE(queued_has(trying));
}

TEST(UpdateCheck, NoServerOrNoAnswerIsReportedAndNeverHangs) {
  open_msg_catalogue();
  UPDATETIMEOUTMS = 300;
  // Nothing listens on the port.
  int port = kvupd::closed_port();
  aim_at(port);
  EXPECT_EQ(check_for_update(1, PROGRAM), -1);
  connect_update_server();
  EXPECT_TRUE(queued_has("CAN NOT CONNECT WITH SERVER.\n"));
  EXPECT_TRUE(queued_has("TRYING TO CONNECT TO 127.0.0.1:" + std::to_string(port) + "...\n"));

  // A server that takes the request and says nothing: the receive gives up.
  {
    kvupd::LoopbackServer server("", true);
    aim_at(server.port());
    EXPECT_EQ(check_for_update(1, PROGRAM), -1);
    EXPECT_EQ(server.request(), "QVX PRODUCT:KESTROVA");
  }
}

TEST(UpdateCheck, ServerSettingGivesHostAndPort) {
  struct Case {
    const char* setting;
    const char* host;
    int port;
  } cases[] = {
      {"", UPDATE_HOST_DEFAULT, UPDATE_PORT_DEFAULT},
      {"updates.example.org", "updates.example.org", UPDATE_PORT_DEFAULT},
      {"updates.example.org:8080", "updates.example.org", 8080},
      {"10.1.2.3:99999", "10.1.2.3:99999", UPDATE_PORT_DEFAULT},  // no port: kept as a name
      {"10.1.2.3:", "10.1.2.3:", UPDATE_PORT_DEFAULT},
      {":4000", UPDATE_HOST_DEFAULT, 4000},
  };
  for (const Case& c : cases) {
    std::snprintf(UPDATEHOST, sizeof UPDATEHOST, "%s", c.setting);
    char host[256];
    int port = 0;
    update_server(host, sizeof host, port);
    EXPECT_STREQ(host, c.host) << c.setting;
    EXPECT_EQ(port, c.port) << c.setting;
  }
}

namespace {
using kvupd::today;
void load_menu() {
  ASSERT_EQ(read_menu_file((kvtest::install_dir() + "/English/kestrova.mnu").c_str()), 1);
}
}  // namespace

TEST(UpdateReminder, QuietDatesStoreTheDateWithoutAsking) {
  load_menu();
  // First start, 59 days after the build date (3 January 2008): no
  // question, today is stored and the tick is set.
  LASTCHKDATE[0] = '\0';
  set_menu_item_value("help#Check Update", 0);
  today(2008, 3, 2);
  auto_check_update();
  EXPECT_STREQ(LASTCHKDATE, "March 2, 2008");
  EXPECT_EQ(get_menu_item_value("help#Check Update"), 1);

  // Within 30 days of the last check: nothing changes.
  today(2008, 3, 30);
  auto_check_update();
  EXPECT_STREQ(LASTCHKDATE, "March 2, 2008");

  // A stored date in the future (the reminder switched off): the tick goes.
  std::snprintf(LASTCHKDATE, sizeof LASTCHKDATE, "March 5, 2019");
  today(2009, 6, 1);
  auto_check_update();
  EXPECT_EQ(get_menu_item_value("help#Check Update"), 0);
  EXPECT_STREQ(LASTCHKDATE, "March 5, 2019");
}

TEST(UpdateReminder, TestRunsAnswerTheStartUpQuestionWithNo) {
  // KESTROVA_TEST is set for tests: the whole program must start without
  // waiting for an answer.
  load_menu();
  LASTCHKDATE[0] = '\0';
  UPDATETIMEOUTMS = 300;
  aim_at(kvupd::closed_port());
  today(2026, 12, 16);
  testing::internal::CaptureStderr();
  auto_check_update();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("KESTROVA Question: Do you want to check the update?"), std::string::npos);
  EXPECT_FALSE(queued_has("TRYING TO CONNECT"));
  EXPECT_STREQ(LASTCHKDATE, "December 16, 2026");
}

TEST(UpdateReminder, SwitchingOffKeepsItQuietForTenYears) {
  load_menu();
  set_menu_item_value("help#Check Update", 0);
  today(2009, 3, 5);
  toggle_check_update();
  EXPECT_STREQ(LASTCHKDATE, "March 5, 2019");

  // With the menu entry missing nothing happens, no connection either.
  free_menu();
  LASTCHKDATE[0] = '\0';
  UPDATETIMEOUTMS = 300;
  aim_at(kvupd::closed_port());
  toggle_check_update();
  EXPECT_STREQ(LASTCHKDATE, "");
  EXPECT_FALSE(queued_has("TRYING TO CONNECT"));
}

TEST(UpdateReminder, MonthWordsAndNames) {
  EXPECT_EQ(month_of_word("Jan"), 1);
  EXPECT_EQ(month_of_word("December"), 12);
  EXPECT_EQ(month_of_word("Foo"), 0);
  EXPECT_EQ(month_of_word(""), 0);
  EXPECT_STREQ(month_name(0), "");
  EXPECT_STREQ(month_name(13), "");
  EXPECT_STREQ(month_name(3), "March");
}
