// The small View menu commands that need no dialog of their own: the true
// view, the hidden-line and fill toggles of the display panel, the scaling
// of the active window, the shading quality, the rotation-centre mode, and
// the bound menu entries that do nothing.
#pragma once

class Fl_Widget;

void true_view_command();
void hidden_line_command();
void fill_command();
// The factor comes from the label of the picked item of `menu`.
void scale_active_window_command(Fl_Widget* menu);
// The menu-bar form: the factor from the item last picked in the menu bar.
void view_scale_active_window();
void shading_high_command();
void shading_normal_command();
void shading_low_command();
void rotation_centre_command();
void empty_command();
// Factor of a "Scale Active Window" item label: "x 1/4" 0.25, "x 1/3"
// 0.33333, "x 1/2" 0.5, "x 2" 2, "x 3" 3, "x 4" 4; any other label 1.
float active_window_factor(const char* label);
