// The message history window as the kernel sees it: a window of twenty
// rows in which the history browser shows a page of the history file, a
// prompt line, and the wait for the user's paging keys. The frame installs
// its window at start-up; without it nothing is shown and every wait
// answers "leave" (3).
#pragma once

void map_history_window();
void unmap_history_window();
void clear_history_window();
// Shows `text` (at most `length` characters, up to a zero byte) at row
// 1..20.
void write_string_in_history_window(const char* text, const int& length, const int& row);
// Waits for the user: 1 previous page, 2 next page, 3 leave, 4 show the
// page again.
void event_message_history(int& code);
// One prompt line (at most `length` characters, up to a zero byte); the
// code names the prompt (33 and 39 at the top of the file, 36 and 37 at
// the bottom).
void prompt(const char* text, const int& length, const int& code);

// The routines above go through this table; each slot starts at a default
// that is safe without a frame, and reset_history_window_service() puts
// them all back.
struct HistoryWindowService {
  void (*map_history_window)();
  void (*unmap_history_window)();
  void (*clear_history_window)();
  void (*write_string_in_history_window)(const char*, const int&, const int&);
  void (*event_message_history)(int&);
  void (*prompt)(const char*, const int&, const int&);
};
extern HistoryWindowService HISTORYSVC;
void reset_history_window_service();
