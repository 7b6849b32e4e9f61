// Stand-in for the animation controls: without the controls' page nothing
// could ever restart playback, so the poll and the pause say stop.
#include "analysis/anim_controls.h"

#include "base/command_standins.h"
#include "base/view.h"

void poll_anim_controls(int& state, int& delay, const int&) {
  standin_command("poll_anim_controls");
  check_events();
  state = 1;
  delay = 40;
}

void wait_anim_control(int& value) {
  standin_command("wait_anim_control");
  value = 2;
}
