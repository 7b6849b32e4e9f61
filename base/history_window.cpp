#include "base/history_window.h"

namespace {

void no_window() {}
void no_row(const char*, const int&, const int&) {}
// Nobody to page: the browser is left at once.
void leave(int& code) { code = 3; }

constexpr HistoryWindowService DEFAULTS = {no_window, no_window, no_window, no_row, leave, no_row};

}  // namespace

HistoryWindowService HISTORYSVC = DEFAULTS;

void reset_history_window_service() { HISTORYSVC = DEFAULTS; }

void map_history_window() { HISTORYSVC.map_history_window(); }
void unmap_history_window() { HISTORYSVC.unmap_history_window(); }
void clear_history_window() { HISTORYSVC.clear_history_window(); }
void write_string_in_history_window(const char* text, const int& length, const int& row) {
  HISTORYSVC.write_string_in_history_window(text, length, row);
}
void event_message_history(int& code) { HISTORYSVC.event_message_history(code); }
void prompt(const char* text, const int& length, const int& code) { HISTORYSVC.prompt(text, length, code); }
