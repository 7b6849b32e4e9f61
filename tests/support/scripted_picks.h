// Scripted located picks in the view for kernel tests: each pick the
// kernel waits for (choicecontrol and getxyloc of the text-pick service,
// which GETPICKXY reads) takes the next scripted button and view-plane
// position, first in, first out; once the script is used up every pick is
// the right button. The view is a top view whose window runs from 0 to 100
// in x and y over 1000 x 1000 pixels.
#pragma once

#include <cstring>
#include <deque>

#include "base/text_picks.h"
#include "graphics/view_state.h"

namespace kvtest {

struct ScriptedPick {
  int button;  // 1 left, 2 middle, 3 right
  float x = 0, y = 0;
};

inline std::deque<ScriptedPick>& pick_script() {
  static std::deque<ScriptedPick> s;
  return s;
}
inline ScriptedPick& current_pick() {
  static ScriptedPick p{3};
  return p;
}

inline void script_view_picks(const std::deque<ScriptedPick>& picks) {
  const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::memcpy(VIEWAXES, axes, sizeof axes);
  WINPIXW[0] = WINPIXW[1] = VIEWPIX[0] = VIEWPIX[1] = 1000;
  VIEWWIN[0] = 0, VIEWWIN[1] = 100, VIEWWIN[2] = 0, VIEWWIN[3] = 100;
  pick_script() = picks;
  TEXTPICKSVC.choicecontrol = [](int& code, char* text, const int& length, int& status, void*) {
    code = 0, status = 0;
    if (text && length > 0) std::memset(text, ' ', size_t(length));
    current_pick() = ScriptedPick{3, 0, 0};
    if (!pick_script().empty()) {
      current_pick() = pick_script().front();
      pick_script().pop_front();
    }
  };
  TEXTPICKSVC.getxyloc = [](float& x, float& y, int& button) {
    const ScriptedPick& p = current_pick();
    float px = 0, py = 0;
    view_to_pixel(p.x, p.y, px, py);
    x = px, y = float(WINPIXW[1]) - py;
    button = p.button;
  };
}

inline void clear_view_picks() {
  pick_script().clear();
  reset_text_pick_service();
}

// Picks left unused by the kernel.
inline size_t picks_left() { return pick_script().size(); }

}  // namespace kvtest
