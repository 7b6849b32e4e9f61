#include "base/view_events.h"

namespace {

void default_wait_view_event_pos(int* point) {
  point[0] = point[1] = 0;
  point[2] = 1;
}
void default_set_view_cursor_pos(int, int) {}
int default_cursor_outside_view() { return -1; }

constexpr ViewEventService DEFAULTS = {default_wait_view_event_pos, default_set_view_cursor_pos,
                                       default_cursor_outside_view};

}  // namespace

ViewEventService VIEWEVENTSVC = DEFAULTS;

void reset_view_event_service() { VIEWEVENTSVC = DEFAULTS; }

int cursor_outside_view() { return VIEWEVENTSVC.cursor_outside_view(); }
