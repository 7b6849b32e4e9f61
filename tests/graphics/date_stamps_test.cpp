// Date and time stamps from an injected clock, and the database file's save
// date that takes its stamp from them.
#include <gtest/gtest.h>

#include <string>

#include "graphics/date_stamps.h"
#include "kvtest.h"
#include "model/db_format_fixture.h"

namespace {

std::time_t g_clock = 0;
std::time_t fixed_clock() { return g_clock; }

std::time_t local_time(int year, int month, int day, int hour, int minute, int second) {
  struct tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

class DateStamps : public dbtest::DbFileTest {
 protected:
  void SetUp() override {
    DbFileTest::SetUp();
    saved_ = CLOCKSOURCE;
    CLOCKSOURCE = fixed_clock;
  }
  void TearDown() override {
    CLOCKSOURCE = saved_;
    DbFileTest::TearDown();
  }
  std::time_t (*saved_)() = nullptr;
};

}  // namespace

TEST_F(DateStamps, DateAndTimeOfTheClock) {
  g_clock = local_time(2026, 3, 5, 0, 0, 7);
  char text[16] = "unchanged";
  format_date_ymd(text);
  EXPECT_STREQ(text, "2026.3.5");
  int today[3], now[3];
  get_today(today);
  get_time_of_day(now);
  EXPECT_EQ(today[0], 5);
  EXPECT_EQ(today[1], 3);
  EXPECT_EQ(today[2], 126);
  EXPECT_EQ(now[0], 0) << "just after midnight";
  EXPECT_EQ(now[2], 7);
  format_date_ymd(nullptr);

  g_clock = local_time(2031, 12, 24, 23, 59, 58);
  format_date_ymd(text);
  EXPECT_STREQ(text, "2031.12.24");
}

TEST_F(DateStamps, SavedDatabaseCarriesTheClocksDate) {
  g_clock = local_time(2026, 3, 5, 14, 7, 9);
  dbtest::fresh_model();
  dbtest::build_model();
  const std::string file = kvtest::work_dir() + "/dated.kv";
  ASSERT_EQ(save_db_file(file.c_str()), 1);
  const std::string bytes = dbtest::read_bytes(file);
  EXPECT_NE(bytes.find("Mar  5, 2026 at 14: 7: 9"), std::string::npos);
}
