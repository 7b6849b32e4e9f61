// Busy state and cursors: the lamp of the side panel that says a command is
// running, and the cursors of the main window and the view. The frame
// installs them at start-up; without it they change nothing. The busy flag
// that kernel-side modal dialogs raise is plain state held here.
#pragma once

extern int BUSYFLAG;  // raised by kernel-side modal dialogs
void set_busy_flag(int flag);
int get_busy_flag();

void set_busy_lamp();
void set_ready_lamp();
// 1 the wait cursor, 0 the arrow.
void set_main_cursor(int flag);
// Cursor of the view by kind; the previous kind comes back.
int set_view_cursor_f(const int& kind);
// Sets the view's cursor kind and gives the previous one back.
void swap_view_cursor(int& kind);
void set_cross_cursor();
void set_default_cursor();

// The routines above go through this table; each slot starts at a default
// that is safe without a frame, and reset_busy_service() puts them all back.
struct BusyService {
  void (*set_busy_lamp)();
  void (*set_ready_lamp)();
  void (*set_main_cursor)(int);
  int (*set_view_cursor_f)(const int&);
  void (*swap_view_cursor)(int&);
  void (*set_cross_cursor)();
  void (*set_default_cursor)();
};
extern BusyService BUSYSVC;
void reset_busy_service();
