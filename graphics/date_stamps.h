// Today's local date and the local time of day as numbers, and today's
// date as a short text: the stamps of the database file, the decks, the
// reports and the writers. Each call reads the clock anew.
#pragma once

#include <ctime>

// The clock the stamps read (seconds since the epoch); the program starts
// it at the system clock.
extern std::time_t (*CLOCKSOURCE)();

// [0] day of the month (1..31), [1] month (1..12), [2] years since 1900.
void get_today(int* today);
// [0] hour (0..23), [1] minute, [2] second.
void get_time_of_day(int* now);
// "year.month.day" without leading zeros, e.g. "2026.3.5"; nothing for a
// missing buffer. The buffer takes at least 16 characters.
void format_date_ymd(char* text);
