// Stand-in for the animation controls of the tool set-up until they are
// built: the poll that playback loops call between frames and the pause.
#pragma once

// Processes pending events; state 1 when playback is to stop, otherwise
// the control value (2 pause); delay = 1000 / frames per second.
void poll_anim_controls(int& state, int& delay, const int& position);
// Waits, processing events, until a control value is set; returns it
// (2 = stop) and clears it.
void wait_anim_control(int& value);
