// Pictures of the main icon bars: 28 x 28 XPM data (app/icons/*.xpm,
// drawn by app/icons/draw_icons.py). Undo and redo also have a greyed
// form for their inactive state.
#pragma once

extern const char* const icon_active_window_xpm[];
extern const char* const icon_blank_generator_xpm[];
extern const char* const icon_clear_highlight_xpm[];
extern const char* const icon_cursor_zoom_xpm[];
extern const char* const icon_delete_free_nodes_xpm[];
extern const char* const icon_file_import_xpm[];
extern const char* const icon_file_new_xpm[];
extern const char* const icon_file_open_xpm[];
extern const char* const icon_file_print_xpm[];
extern const char* const icon_file_save_xpm[];
extern const char* const icon_fill_screen_xpm[];
extern const char* const icon_free_hand_zoom_xpm[];
extern const char* const icon_free_rotation_xpm[];
extern const char* const icon_isometric_view_xpm[];
extern const char* const icon_left_view_xpm[];
extern const char* const icon_pan_xpm[];
extern const char* const icon_parts_on_off_xpm[];
extern const char* const icon_redo_xpm[];
extern const char* const icon_redo_inactive_xpm[];
extern const char* const icon_redraw_xpm[];
extern const char* const icon_right_view_xpm[];
extern const char* const icon_rotate_screen_x_xpm[];
extern const char* const icon_rotate_screen_y_xpm[];
extern const char* const icon_rotate_screen_z_xpm[];
extern const char* const icon_rotate_virtual_x_xpm[];
extern const char* const icon_rotate_virtual_y_xpm[];
extern const char* const icon_rotate_virtual_z_xpm[];
extern const char* const icon_surface_mesh_xpm[];
extern const char* const icon_top_view_xpm[];
extern const char* const icon_undo_xpm[];
extern const char* const icon_undo_inactive_xpm[];
extern const char* const icon_window_zoom_xpm[];
