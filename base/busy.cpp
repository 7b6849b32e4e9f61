#include "base/busy.h"

int BUSYFLAG = 0;
void set_busy_flag(int flag) { BUSYFLAG = flag; }
int get_busy_flag() { return BUSYFLAG; }

namespace {

void default_set_busy_lamp() {}
void default_set_ready_lamp() {}
void default_set_main_cursor(int) {}
int default_set_view_cursor_f(const int& kind) { return 0; }
void default_swap_view_cursor(int&) {}
void default_set_cross_cursor() {}
void default_set_default_cursor() {}

constexpr BusyService DEFAULTS = {
    default_set_busy_lamp,      default_set_ready_lamp,   default_set_main_cursor,
    default_set_view_cursor_f,  default_swap_view_cursor, default_set_cross_cursor,
    default_set_default_cursor,
};

}  // namespace

BusyService BUSYSVC = DEFAULTS;

void reset_busy_service() { BUSYSVC = DEFAULTS; }

void set_busy_lamp() { BUSYSVC.set_busy_lamp(); }
void set_ready_lamp() { BUSYSVC.set_ready_lamp(); }
void set_main_cursor(int flag) { BUSYSVC.set_main_cursor(flag); }
int set_view_cursor_f(const int& kind) { return BUSYSVC.set_view_cursor_f(kind); }
void swap_view_cursor(int& kind) { BUSYSVC.swap_view_cursor(kind); }
void set_cross_cursor() { BUSYSVC.set_cross_cursor(); }
void set_default_cursor() { BUSYSVC.set_default_cursor(); }
