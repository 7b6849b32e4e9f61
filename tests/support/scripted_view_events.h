// A scripted source of view events for the dynamic viewing: each wait takes
// the next scripted event (position with y from the top, left press, and
// whether the button is still held afterwards) and first records the view
// state the previous event left; an exhausted script answers a left press
// so that every motion ends. Cursor warps are recorded.
#pragma once

#include <cstring>
#include <deque>
#include <vector>

#include "base/view_events.h"
#include "graphics/view_state.h"

namespace kvtest {

struct ScriptedViewEvent {
  int x = 0, y = 0, press = 0, held = 1;
};

struct ViewSnapshot {
  float win[4];
  float mat[16];
};

struct ViewEventScript {
  std::deque<ScriptedViewEvent> events;
  std::vector<ViewSnapshot> snapshots;  // before each wait
  std::vector<std::pair<int, int>> warps;
  ScriptedViewEvent last;
  int waits = 0;
};

inline ViewEventScript& view_script() {
  static ViewEventScript s;
  return s;
}

// Installs the script with these events (and the button word held).
inline void script_view_events(const std::vector<ScriptedViewEvent>& events, int held = 1) {
  ViewEventScript& s = view_script();
  s = ViewEventScript{};
  s.events.assign(events.begin(), events.end());
  VIEWBUTTON = held;
  VIEWEVENTSVC.wait_view_event_pos = [](int* p) {
    ViewEventScript& s = view_script();
    ViewSnapshot snap;
    std::memcpy(snap.win, VIEWWIN, sizeof snap.win);
    std::memcpy(snap.mat, VIEWMAT, sizeof snap.mat);
    s.snapshots.push_back(snap);
    ++s.waits;
    ScriptedViewEvent e;
    if (s.events.empty()) {
      e = s.last;
      e.press = 1;
      e.held = 0;
    } else {
      e = s.events.front();
      s.events.pop_front();
    }
    s.last = e;
    VIEWBUTTON = e.held;
    p[0] = e.x;
    p[1] = e.y;
    p[2] = e.press;
  };
  VIEWEVENTSVC.set_view_cursor_pos = [](int x, int y) { view_script().warps.push_back({x, y}); };
  VIEWEVENTSVC.cursor_outside_view = [] {
    const ScriptedViewEvent& e = view_script().last;
    return e.x <= 0 || e.x >= WINPIXW[0] || e.y <= 0 || e.y >= WINPIXW[1] ? 1 : -1;
  };
}

}  // namespace kvtest
