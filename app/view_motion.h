// The view motions as the user starts them: the icons of the view bar
// (rotate about a screen or model axis, free rotation, pan, cursor zoom)
// and Ctrl with a mouse button in the view (left free rotation, middle pan,
// right zoom). Each refuses to start while a 3-D mouse step runs, lights
// the busy lamp and sets the cursor of its motion, runs the result-frame
// variant while result frames exist and the View command otherwise, and
// ends with the ready lamp and message 100226.
#pragma once

void dynamic_view_left();
void dynamic_view_middle();
void dynamic_view_right();

namespace frame {
// base/view_events.h
int cursor_outside_view();
}  // namespace frame
// Puts the view's event routines into the dynamic viewing's event slots.
void install_view_event_services();
