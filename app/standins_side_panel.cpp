// Stand-ins for the side panel's handlers whose routines are not built yet:
// the window and free-hand zoom, the surface
// mesher, the blank generator, the highlight and display reset, and the
// display switches of the model display.
#include "base/command_standins.h"
#include "app/menu_state.h"
#include "app/side_panel.h"
#include "model/store.h"

// Area zooms of the view.
void icon_window_zoom() { standin_command("icon_window_zoom"); }
void icon_free_hand_zoom() { standin_command("icon_free_hand_zoom"); }
void icon_blank_generator() { standin_command("icon_blank_generator"); }
void icon_clear_highlight() { standin_command("icon_clear_highlight"); }
void reset_display() { standin_command("reset_display"); }

// The display switches stay as they are, so each toggle goes back to
// showing them (no shrunk elements yet).
void toggle_line_display() {
  standin_command("toggle_line_display");
  set_panel_toggle(PANEL_LINE, SHOWLN == 1);
}
void toggle_surface_display() {
  standin_command("toggle_surface_display");
  set_panel_toggle(PANEL_SURFACE, SHOWSF == 1);
}
void toggle_element_display() {
  standin_command("toggle_element_display");
  set_panel_toggle(PANEL_ELEMENT, SHOWEL == 1);
}
void toggle_node_display() {
  standin_command("toggle_node_display");
  set_panel_toggle(PANEL_NODE, SHOWNOD == 1);
}
void toggle_shrink() {
  standin_command("toggle_shrink");
  set_panel_toggle(PANEL_SHRINK, 0);
}
void toggle_elem_labels() { standin_command("toggle_elem_labels"); }
void toggle_plate_normal() {
  standin_command("toggle_plate_normal");
  set_panel_toggle(PANEL_NORMAL, PLNORM > 0);
}
