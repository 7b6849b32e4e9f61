// The furniture of the main window around the view: the eight icon bars
// and the busy lamp below the menu bar, the message-history browser and
// the panel with the current part, RESET and the nine display toggles
// below the view. All of it comes from the toolbar description
// "dyna_toolbar.dlg"; without that description only the browser exists and
// every routine here does nothing. The widgets that the menu locks switch
// are also listed in LOCKFURNITURE (app/menu_state.h) while they exist.
#pragma once

#include "base/view.h"

class Fl_Widget;
struct IconBar;

// Main icon bars, by number: 0 file, 1 parts, 2 rotations, 3 view tools,
// 4 standard views, 5 highlight and redraw, 6 undo and redo, 7 meshing.
constexpr int MAIN_ICON_BARS = 8;
enum MainIconBar {
  BAR_FILE = 0,
  BAR_PARTS = 1,
  BAR_ROTATE = 2,
  BAR_VIEW_TOOLS = 3,
  BAR_STANDARD_VIEWS = 4,
  BAR_REDRAW = 5,
  BAR_UNDO = 6,
  BAR_MESH = 7,
};

// The current part's name box and the 8 characters it shows (blank padded;
// the Parts code writes them and redraws the box). Null without a panel.
extern Fl_Widget* CURPARTLABEL;
extern char CURPARTTEXT[9];

// Builds bars, lamp, panel and browser into the current group (the main
// window) once at start-up; a second call replaces the first build.
void build_main_toolbars();
// Takes the pictures off the bars and deletes the bars and the panel; the
// lamp and the browser are forgotten (the main window deletes them).
void free_side_panel_widgets();

// Lays the furniture out for the side panel on the left (0) or the right
// (1) edge of the main window. The icon bars stand above the view and the
// display panel below it, so neither stands in the side panel's way: both
// keep their places and are only redrawn.
void place_side_panel(int right);

// Main icon bar n, or null when n is outside 0..7 or there are no bars.
IconBar* main_icon_bar(int n);
// set_icon_bar_active for main bar n; other n are ignored.
void set_toolbar_active(int n, int flag);
// 1 when main bar n is active, 0 when not, -1 when there is no such bar.
int is_toolbar_active(int n);

// The panel's widgets by their PanelWidget number (app/menu_state.h, where
// the locks find them too); null when there is none.
Fl_Widget* panel_widget(int which);
Fl_Widget* side_panel_group();
// Value of one of the nine toggles: 1 on, 0 off, -1 no such toggle.
int get_panel_toggle(int which);
void set_panel_toggle(int which, int on);
// Active state of a panel widget: 1, 0, or -1 when there is none.
int is_panel_widget_active(int which);
void set_panel_widget_active(int which, int flag);

// LINE is usable while lines are shown (SHOWLN 1), SURFACE while surfaces
// are (SHOWSF 1).
void enable_display_toggles();
// After undo and redo: sync_view_toggles (base/view.h).
// After New, Open and Restart: the panel, the parts entries and the
// toggles as a fresh model has them.
void reset_view_toggles();

// Shows the undo and redo buttons active (above 0) or inactive; the undo
// levels call it when what can be undone changes.
void show_undo_buttons(int undo_active, int redo_active);

// Command handlers of the bars and the panel that the tool set-up does not
// provide yet: each says that the command is not available.
void icon_delete_free_nodes();
void icon_rotate_virtual_x();
void icon_rotate_virtual_y();
void icon_rotate_virtual_z();
void icon_rotate_screen_x();
void icon_rotate_screen_y();
void icon_rotate_screen_z();
void icon_free_rotation();
void icon_pan();
void icon_cursor_zoom();
void icon_window_zoom();
void icon_free_hand_zoom();
void icon_active_window();
void icon_fill_screen();
void icon_top_view();
void icon_left_view();
void icon_right_view();
void icon_isometric_view();
void icon_blank_generator();
void icon_clear_highlight();
void icon_redraw();
void icon_undo();
void icon_redo();
void reset_display();
void toggle_line_display();
void toggle_surface_display();
void toggle_element_display();
void toggle_node_display();
void toggle_shrink();
void toggle_elem_labels();
void toggle_plate_normal();
void toggle_shade();
