#include "app/frame_services.h"

#include "app/category_dialog.h"
#include "app/file_commands.h"
#include "app/param_table.h"
#include "app/toolsetup/drawbead_load_curves.h"
#include "app/toolsetup/material_chooser.h"
#include "app/utilities/curve_pick.h"
#include "app/utilities/xy_plot_panel.h"
#include "app/utilities/coordinate_systems.h"
#include "app/utilities/drawbead_force.h"
#include "app/utilities/exploded_view.h"
#include "app/utilities/load_curve_dialogs.h"
#include "app/utilities/load_curve_select.h"
#include "app/utilities/point_input.h"
#include "base/busy.h"
#include "base/defaults.h"
#include "base/file_chooser.h"
#include "base/history_window.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/picks.h"
#include "base/progress.h"
#include "base/questions.h"
#include "base/session.h"
#include "base/text_picks.h"
#include "base/view.h"
#include "app/view_motion.h"
#include "app/setup_windows.h"

void install_frame_services() {
  MSGSVC.print_msg = frame::print_msg;
  MSGSVC.print_msg_f = frame::print_msg_f;
  MSGSVC.print_text_f = frame::print_text_f;
  MSGSVC.ring_bell = frame::ring_bell;
  MSGSVC.add_msg_line = frame::add_msg_line;
  MSGSVC.set_msg_output = frame::set_msg_output;
  PROGRESSSVC.set_progress_fraction = frame::set_progress_fraction;
  PROGRESSSVC.set_progress_text = frame::set_progress_text;
  PROGRESSSVC.reset_progress = frame::reset_progress;
  PROGRESSSVC.close_progress = frame::close_progress;
  QUESTIONSVC.ask_yes_no_abort_msg = frame::ask_yes_no_abort_msg;
  QUESTIONSVC.ask_yes_no_always = frame::ask_yes_no_always;
  QUESTIONSVC.ask_yes_no_msg_f = frame::ask_yes_no_msg_f;
  QUESTIONSVC.ask_values_f = frame::ask_values_f;
  QUESTIONSVC.ask_plane = frame::ask_plane;
  QUESTIONSVC.get_db_file_name_f = frame::get_db_file_name_f;
  QUESTIONSVC.open_db_file_f = frame::open_db_file_f;
  QUESTIONSVC.run_create_part_dlg = frame::run_create_part_dlg;
  QUESTIONSVC.ask_accept_surface = frame::ask_accept_surface;
  QUESTIONSVC.show_db_statistics = frame::show_db_statistics;
  QUESTIONSVC.define_lcs = frame::define_lcs;
  QUESTIONSVC.ask_accept_lcs = frame::ask_accept_lcs;
  QUESTIONSVC.lcs_command_dialog = coordinate_system_panel;
  QUESTIONSVC.lcs_pick_dialog = lcs_pick_panel;
  QUESTIONSVC.choose_file_dialog = frame::choose_file_dialog;
  QUESTIONSVC.choose_file_last_dir = frame::choose_file_last_dir;
  QUESTIONSVC.select_categories = run_category_dlg;
  QUESTIONSVC.ask_export_options_f = frame::ask_export_options_f;
  QUESTIONSVC.ask_boundary_check = frame::ask_boundary_check;
  QUESTIONSVC.select_load_curves = frame::select_load_curves;
  QUESTIONSVC.surf_mesh_dlg = frame::surf_mesh_dlg;
  QUESTIONSVC.ask_drawbead_parameters = frame::ask_drawbead_parameters;
  QUESTIONSVC.choose_bead_load_curves = frame::choose_bead_load_curves;
  QUESTIONSVC.show_mesh_quality_summary = frame::show_mesh_quality_summary;
  QUESTIONSVC.ask_new_curve = frame::ask_new_curve;
  QUESTIONSVC.edit_curve_table_dlg = frame::edit_curve_points;
  QUESTIONSVC.interval_table_dialog = frame::interval_table_dialog;
  QUESTIONSVC.edit_real_table = frame::edit_real_table;
  QUESTIONSVC.edit_param_table = edit_table_dlg;
  QUESTIONSVC.edit_mat_table_f = frame::edit_mat_table_f;
  QUESTIONSVC.choose_material = frame::choose_material;
  QUESTIONSVC.run_xy_plot_panel = run_xy_plot_panel_dialog;
  QUESTIONSVC.select_plot_curves = frame::select_plot_curves;
  QUESTIONSVC.await_graph_pick = frame::await_graph_pick;
  BUSYSVC.set_busy_lamp = frame::set_busy_lamp;
  BUSYSVC.set_ready_lamp = frame::set_ready_lamp;
  BUSYSVC.set_main_cursor = frame::set_main_cursor;
  BUSYSVC.set_view_cursor_f = frame::set_view_cursor_f;
  BUSYSVC.swap_view_cursor = frame::swap_view_cursor;
  BUSYSVC.set_cross_cursor = frame::set_cross_cursor;
  BUSYSVC.set_default_cursor = frame::set_default_cursor;
  VIEWSVC.redraw_view_and_flush = frame::redraw_view_and_flush;
  VIEWSVC.view_swap_buffers = frame::view_swap_buffers;
  VIEWSVC.make_view_current = frame::make_view_current;
  VIEWSVC.set_flush_hold = frame::set_flush_hold;
  VIEWSVC.flush_display = frame::flush_display;
  VIEWSVC.check_events = frame::check_events;
  VIEWSVC.redraw_frame = frame::redraw_frame;
  VIEWSVC.sync_view_toggles = frame::sync_view_toggles;
  VIEWSVC.get_view_cursor_pos = frame::get_view_cursor_pos;
  VIEWSVC.get_view_rect = frame::get_view_rect;
  VIEWSVC.view_to_screen = frame::view_to_screen;
  VIEWSVC.is_in_view = frame::is_in_view;
  VIEWSVC.show_current_part = frame::show_current_part;
  VIEWSVC.set_main_title = frame::set_main_title;
  VIEWSVC.init_frame_state = frame::init_frame_state;
  VIEWSVC.exploded_view_active = frame::exploded_view_active;
  VIEWSVC.exploded_part_offset = frame::exploded_part_offset;
  VIEWSVC.capture_view_pixels = frame::capture_view_pixels;
  VIEWSVC.view_bits_per_pixel = frame::view_bits_per_pixel;
  MENUSVC.lock_menus = frame::lock_menus;
  MENUSVC.lock_menus_f = frame::lock_menus_f;
  MENUSVC.set_menu_item_active = frame::set_menu_item_active;
  MENUSVC.draw_menu_f = frame::draw_menu_f;
  MENUSVC.find_screen_menu = frame::find_screen_menu;
  PICKSVC.pick_screen_line_or_rect = frame::pick_screen_line_or_rect;
  PICKSVC.pick_screen_polyline = frame::pick_screen_polyline;
  PICKSVC.select_line_dlg = frame::select_line_dlg;
  PICKSVC.select_line_dlg2 = frame::select_line_dlg2;
  PICKSVC.select_node_dlg = frame::select_node_dlg;
  PICKSVC.select_elems_dlg = frame::select_elems_dlg;
  PICKSVC.select_part_dlg = frame::select_part_dlg;
  PICKSVC.select_parts_multi_dlg = frame::select_parts_multi_dlg;
  PICKSVC.select_surfs_dlg = frame::select_surfs_dlg;
  PICKSVC.run_show_surface_dialog = frame::run_show_surface_dialog;
  PICKSVC.define_trim_lines_dlg = frame::define_trim_lines_dlg;
  PICKSVC.pick_workplane_point = frame::pick_workplane_point;
  PICKSVC.set_pick_nodes_f = frame::set_pick_nodes_f;
  PICKSVC.reset_pick_state_f = frame::reset_pick_state_f;
  PICKSVC.elem_type_filtered = frame::elem_type_filtered;
  DEFAULTSSVC.load_defaults = frame::load_defaults;
  DEFAULTSSVC.free_defaults = frame::free_defaults;
  DEFAULTSSVC.get_default_int = frame::get_default_int;
  DEFAULTSSVC.get_default_float = frame::get_default_float;
  DEFAULTSSVC.get_default_str = frame::get_default_str;
  SESSIONSVC.get_scratch_dir = frame::get_scratch_dir;
  SESSIONSVC.get_documents_dir = frame::get_documents_dir;
  install_view_event_services();
  TEXTPICKSVC.choicecontrol = frame::choicecontrol;
  TEXTPICKSVC.getxyloc = frame::getxyloc;
  TEXTPICKSVC.choicemsgin = frame::choicemsgin;
  HISTORYSVC.map_history_window = frame::map_history_window;
  HISTORYSVC.unmap_history_window = frame::unmap_history_window;
  HISTORYSVC.clear_history_window = frame::clear_history_window;
  HISTORYSVC.write_string_in_history_window = frame::write_string_in_history_window;
  HISTORYSVC.event_message_history = frame::event_message_history;
  HISTORYSVC.prompt = frame::prompt;
  FILECHOOSERSVC.run_file_chooser = frame::run_file_chooser;
  install_setup_window_service();
}
