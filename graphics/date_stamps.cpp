#include "graphics/date_stamps.h"

#include <cstdio>

namespace {

std::time_t system_clock() { return std::time(nullptr); }

struct tm local_now() {
  const std::time_t now = CLOCKSOURCE ? CLOCKSOURCE() : std::time(nullptr);
  struct tm local = {};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

std::time_t (*CLOCKSOURCE)() = system_clock;

void get_today(int* today) {
  const struct tm t = local_now();
  today[0] = t.tm_mday;
  today[1] = t.tm_mon + 1;
  today[2] = t.tm_year;
}

void get_time_of_day(int* now) {
  const struct tm t = local_now();
  now[0] = t.tm_hour;
  now[1] = t.tm_min;
  now[2] = t.tm_sec;
}

void format_date_ymd(char* text) {
  if (!text) return;
  int d[3];
  get_today(d);
  std::snprintf(text, 16, "%d.%d.%d", d[2] + 1900, d[1], d[0]);
}
