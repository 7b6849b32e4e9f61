#include "base/questions.h"

#include <cstring>

namespace {

// Without a frame nobody answers: Yes / No is No, Yes / No / Abort is Abort.
int default_ask_yes_no_abort_msg(int number, const char* arguments) { return 3; }
void default_ask_yes_no_always(int& answer, const char* text, int length) { answer = 2; }
void default_ask_yes_no_msg_f(const int& number, int& answer, char* text, const int& length) {
  answer = 2;
}
void default_ask_values_f(const char*, const int&, const char*, const int&, const int&, int*,
                          float*, char*, const int&, const int*, int& result) {
  result = 3;
}
void default_ask_plane(const int& local, float& tolerance, int& plane, float& location,
                       int& status) {
  status = -1;
}
void default_get_db_file_name_f(const char* prompt, char* path, const int& length, int& state) {
  state = 0;
}
int default_open_db_file_f(const char* path, const int& path_length) { return -1; }
int default_run_create_part_dlg(char* name) {
  std::memset(name, ' ', 8);
  return 2;
}
void default_ask_accept_surface(int& answer) { answer = 3; }
void default_show_db_statistics(const int*, const int*, const int*, const int*, const int*,
                                const int*, const int*) {}
void default_define_lcs(float* origin, float* axes, int& state) {
  for (int k = 0; k < 3; ++k) origin[k] = 0.0f;
  for (int k = 0; k < 9; ++k) axes[k] = k % 4 == 0 ? 1.0f : 0.0f;
  state = 3;
}
// Nothing is defined without a frame; a system handed in by a driver of the
// definition slot is taken as it stands.
void default_ask_accept_lcs(int& answer) { answer = 1; }
void default_lcs_command_dialog(int& code) { code = 10; }
void default_lcs_pick_dialog(int&, int& mode) { mode = -1; }
int default_choose_file_dialog(const char*, char* result, char*, const char*, int) {
  result[0] = 0;
  return -1;
}
void default_choose_file_last_dir(const char*, const char*, int& mode) { mode = 0; }
int default_select_categories(const char*) { return 0; }
void default_ask_export_options_f(int&, float&, char*, const int&, int& state) { state = -1; }
void default_ask_boundary_check(int& answer, float&, const int&, const int&, const int&) { answer = 3; }
void default_select_load_curves(int& count, int* flags, const int&, const int&) {
  count = 0;
  for (int i = 0; i < 300; ++i) flags[i] = 0;
}
void default_surf_mesh_dlg(float&, float&, float&, float&, float&, int&, int& action, int&) { action = 11; }
void default_ask_drawbead_parameters(int& ok, int&, float*) { ok = 0; }
void default_choose_bead_load_curves(int& count, int* flags) { default_select_load_curves(count, flags, 0, 0); }
void default_show_mesh_quality_summary(const int*) {}
void default_ask_new_curve(char*, int&, int& npt, int& result) {
  npt = 0;
  result = -1;
}
void default_edit_curve_table_dlg(int&, float*, float*, const char*, const int&) {}
int default_interval_table_dialog(const double*, const int&, double*, const int&) { return -1; }
void default_edit_real_table(const char*, const char*, const int&, float*, int& answer) { answer = 0; }
void default_edit_param_table(int& columns, const int&, int& result) {
  columns = 0;
  result = 0;
}
void default_run_xy_plot_panel() {}
int default_select_plot_curves(XYCurve**, int) { return 0; }
void default_await_graph_pick(int& state, float&, float&) { state = 3; }
void default_edit_mat_table_f(int& ok) { ok = 0; }
void default_choose_material(int&) {}

constexpr QuestionService DEFAULTS = {
    default_ask_yes_no_abort_msg, default_ask_yes_no_always,   default_ask_yes_no_msg_f,
    default_ask_values_f,         default_ask_plane,           default_get_db_file_name_f,
    default_open_db_file_f,       default_run_create_part_dlg, default_ask_accept_surface,
    default_show_db_statistics,
    default_define_lcs,           default_ask_accept_lcs,
    default_lcs_command_dialog,   default_lcs_pick_dialog,
    default_choose_file_dialog,   default_choose_file_last_dir, default_select_categories,
    default_ask_export_options_f, default_ask_boundary_check,
    default_select_load_curves,   default_surf_mesh_dlg,
    default_ask_drawbead_parameters, default_choose_bead_load_curves, default_show_mesh_quality_summary,
    default_ask_new_curve,        default_edit_curve_table_dlg, default_interval_table_dialog,
    default_edit_real_table,      default_edit_param_table,    default_run_xy_plot_panel,   default_select_plot_curves,
    default_await_graph_pick,     default_edit_mat_table_f,    default_choose_material,
};

}  // namespace

QuestionService QUESTIONSVC = DEFAULTS;

void reset_question_service() { QUESTIONSVC = DEFAULTS; }

int ask_yes_no_abort_msg(int number, const char* arguments) {
  return QUESTIONSVC.ask_yes_no_abort_msg(number, arguments);
}
void ask_yes_no_always(int& answer, const char* text, int length) {
  QUESTIONSVC.ask_yes_no_always(answer, text, length);
}
void ask_yes_no_msg_f(const int& number, int& answer, char* text, const int& length) {
  QUESTIONSVC.ask_yes_no_msg_f(number, answer, text, length);
}
void ask_plane(const int& local, float& tolerance, int& plane, float& location, int& status) {
  QUESTIONSVC.ask_plane(local, tolerance, plane, location, status);
}
void get_db_file_name_f(const char* prompt, char* path, const int& length, int& state) {
  QUESTIONSVC.get_db_file_name_f(prompt, path, length, state);
}
int open_db_file_f(const char* path, const int& path_length) {
  return QUESTIONSVC.open_db_file_f(path, path_length);
}
int run_create_part_dlg(char* name) { return QUESTIONSVC.run_create_part_dlg(name); }
void ask_values_f(const char* title, const int& title_length, const char* labels,
                  const int& label_length, const int& count, int* ints, float* floats, char* texts,
                  const int& text_length, const int* types, int& result) {
  QUESTIONSVC.ask_values_f(title, title_length, labels, label_length, count, ints, floats, texts,
                           text_length, types, result);
}
void ask_accept_surface(int& answer) { QUESTIONSVC.ask_accept_surface(answer); }
void SURFMESHDLG(float& first, float& second, float& third, float& fourth, float& gap, int& part_choice,
                 int& action, int& type) {
  QUESTIONSVC.surf_mesh_dlg(first, second, third, fourth, gap, part_choice, action, type);
}
void show_db_statistics(const int* geometry, const int* model, const int* kinds, const int* shells,
                        const int* solids, const int* first, const int* second) {
  QUESTIONSVC.show_db_statistics(geometry, model, kinds, shells, solids, first, second);
}
void define_lcs(float* origin, float* axes, int& state) { QUESTIONSVC.define_lcs(origin, axes, state); }
void ask_accept_lcs(int& answer) { QUESTIONSVC.ask_accept_lcs(answer); }
void lcs_command_dialog(int& code) { QUESTIONSVC.lcs_command_dialog(code); }
void lcs_pick_dialog(int& global, int& mode) { QUESTIONSVC.lcs_pick_dialog(global, mode); }
int choose_file_dialog(const char* title, char* result, char* folder, const char* filter, int mode) {
  return QUESTIONSVC.choose_file_dialog(title, result, folder, filter, mode);
}
void choose_file_last_dir(const char* title, const char* filter, int& mode) {
  QUESTIONSVC.choose_file_last_dir(title, filter, mode);
}
int select_categories(const char* path) { return QUESTIONSVC.select_categories(path); }
void select_load_curves(int& count, int* flags, const int& mode, const int& multiple) {
  QUESTIONSVC.select_load_curves(count, flags, mode, multiple);
}

void ask_drawbead_parameters(int& ok, int& bends, float* parameters) {
  QUESTIONSVC.ask_drawbead_parameters(ok, bends, parameters);
}
void choose_bead_load_curves(int& count, int* flags) { QUESTIONSVC.choose_bead_load_curves(count, flags); }
void ask_new_curve(char* name, int& number, int& npt, int& result) {
  QUESTIONSVC.ask_new_curve(name, number, npt, result);
}
void edit_curve_table_dlg(int& count, float* x, float* y, const char* name, const int& name_length) {
  QUESTIONSVC.edit_curve_table_dlg(count, x, y, name, name_length);
}
int interval_table_dialog(const double* table, const int& n, double* rows, const int& d) {
  return QUESTIONSVC.interval_table_dialog(table, n, rows, d);
}
void run_xy_plot_panel() { QUESTIONSVC.run_xy_plot_panel(); }
int select_plot_curves(XYCurve** picked, int wanted) { return QUESTIONSVC.select_plot_curves(picked, wanted); }
void await_graph_pick(int& state, float& x, float& y) { QUESTIONSVC.await_graph_pick(state, x, y); }

void ask_export_options_f(int& active, float& value, char* text, const int& length, int& state) {
  QUESTIONSVC.ask_export_options_f(active, value, text, length, state);
}
void ask_boundary_check(int& answer, float& tolerance, const int& ok, const int& redo, const int& cancel) {
  QUESTIONSVC.ask_boundary_check(answer, tolerance, ok, redo, cancel);
}

void show_mesh_quality_summary(const int* stats) { QUESTIONSVC.show_mesh_quality_summary(stats); }
void edit_real_table(const char* title, const char* labels, const int& rows, float* values, int& answer) {
  QUESTIONSVC.edit_real_table(title, labels, rows, values, answer);
}
void edit_mat_table_f(int& ok) { QUESTIONSVC.edit_mat_table_f(ok); }
void choose_material(int& material) { QUESTIONSVC.choose_material(material); }
