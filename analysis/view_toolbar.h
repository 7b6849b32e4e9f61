// The view actions behind the side panel's view buttons: each runs one View
// command of the model display (or the isometric view) with the busy lamp
// around it and its closing message, and the button handlers that call
// them.
#pragma once

// View actions (no arguments, no result).
void view_redraw();        // View command 3: rebuild the model display
void view_top();           // View command 12, message 101094
void view_left();          // View command 13, message 101095
void view_right();         // View command 14, message 101096
void view_fill_screen();   // View command 18, message 101842
void view_isometric();     // the isometric entry of the standard views, fitted; 101098
// Standard view of the given code (1 top, 2 left, 3 right, 5 isometric).
void set_standard_view(const int& code);

// Handlers of the view icons of the side panel.
void icon_top_view();
void icon_left_view();
void icon_right_view();
void icon_isometric_view();
void icon_fill_screen();
void icon_redraw();
