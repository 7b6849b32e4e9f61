// The frame's implementations of the base services (base/*.h) and the
// routine that installs them. The program installs them first thing at
// start-up; tests that run the frame install them through the same routine.
#pragma once

struct ScreenMenu;

namespace frame {
// base/messages.h
void print_msg(int number, const char* arguments);
void print_msg_f(const int& number, char* text, const int& length);
void print_text_f(const char* text, const int& length);
void ring_bell();
void add_msg_line(const char* text);
void set_msg_output(int flag);
// base/progress.h
void set_progress_fraction(float& fraction);
void set_progress_text(const char* text);
void reset_progress();
void close_progress();
// base/questions.h
int ask_yes_no_abort_msg(int number, const char* arguments);
void ask_yes_no_always(int& answer, const char* text, int length);
void ask_yes_no_msg_f(const int& number, int& answer, char* text, const int& length);
void ask_values_f(const char* title, const int& title_length, const char* labels,
                  const int& label_length, const int& count, int* ints, float* floats, char* texts,
                  const int& text_length, const int* types, int& result);
void ask_plane(const int& local, float& tolerance, int& plane, float& location, int& status);
void get_db_file_name_f(const char* prompt, char* path, const int& length, int& state);
int open_db_file_f(const char* path, const int& path_length);
void ask_accept_surface(int& answer);
void show_db_statistics(const int* geometry, const int* model, const int* kinds, const int* shells,
                        const int* solids, const int* first, const int* second);
void define_lcs(float* origin, float* axes, int& state);
void ask_accept_lcs(int& answer);
int run_create_part_dlg(char* name);
void ask_export_options_f(int& active, float& value, char* text, const int& length, int& state);
void ask_boundary_check(int& answer, float& tolerance, const int& ok, const int& redo, const int& cancel);
void surf_mesh_dlg(float& first, float& second, float& third, float& fourth, float& gap, int& part_choice,
                   int& action, int& type);
// The quality summary of a 20-word statistics record (mesh_quality.h).
void show_mesh_quality_summary(const int* stats);
void edit_real_table(const char* title, const char* labels, const int& rows, float* values, int& answer);
// base/busy.h
void set_busy_lamp();
void set_ready_lamp();
void set_main_cursor(int flag);
int set_view_cursor_f(const int& kind);
void swap_view_cursor(int& kind);
void set_cross_cursor();
void set_default_cursor();
// base/view.h
void redraw_view_and_flush();
void view_swap_buffers();
void make_view_current();
void set_flush_hold(const int& flag);
void flush_display();
void check_events();
void redraw_frame();
void sync_view_toggles();
void get_view_cursor_pos(int& x, int& y);
void get_view_rect(int& x, int& y, int& w, int& h);
void view_to_screen(const float* view_point, float* screen_point);
int is_in_view(int x, int y);
void show_current_part();
void set_main_title(const char* path);
void init_frame_state();
int* capture_view_pixels(int& width, int& height);
int view_bits_per_pixel();
// base/menus.h
void lock_menus(int mode);
void lock_menus_f(const int& mode);
void set_menu_item_active(const char* path, int flag);
void draw_menu_f(const int& number, int& answer);
const ScreenMenu* find_screen_menu(int number);
// base/picks.h
void pick_screen_line_or_rect(const int& mode, int& x0, int& y0, int& x1, int& y1);
void pick_screen_polyline(int* points, int& status, int& count);
void select_line_dlg(int& line, int& mode);
void select_line_dlg2(int& line, int& mode);
void select_node_dlg(int& node, int& mode);
void select_elems_dlg(int& count, int* list);
void select_part_dlg(int& part);
void select_parts_multi_dlg(int& state, int& row, int& reject, float& x, float& y);
void select_surfs_dlg(int& surface, int& mode);
void run_show_surface_dialog(int& code, int& number);
int define_trim_lines_dlg(int& action, int& kind, int& flag);
void reset_pick_state_f();
int elem_type_filtered(int type);
// base/defaults.h
void load_defaults();
void free_defaults();
void get_default_int(const char* key, int key_length, int& state, int& value);
void get_default_float(const char* key, int key_length, int& state, float& value);
void get_default_str(const char* key, int key_length, int& state, char* text);
// base/session.h
void get_scratch_dir(char* buffer);
void get_documents_dir(char* buffer);
// base/text_picks.h (app/screen_menus.cpp)
void choicecontrol(int& code, char* text, const int& length, int& status, void* extra);
void getxyloc(float& x, float& y, int& button);
void choicemsgin(const char* prompt, char* answer);
// base/history_window.h
void map_history_window();
void unmap_history_window();
void clear_history_window();
void write_string_in_history_window(const char* text, const int& length, const int& row);
void event_message_history(int& code);
void prompt(const char* text, const int& length, const int& code);
// base/file_chooser.h (app/file_choosers.cpp)
int run_file_chooser(int style, int mode, const char* filter, char* folder, char* name,
                     const char* title);
}  // namespace frame

// Puts the frame's routines into every slot of the base services.
void install_frame_services();
