#include "app/kernel_entry.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "analysis/standins_frame.h"
#include "app/utilities/value_input.h"
#include "app/utilities/work_grid.h"
#include "app/config.h"
#include "app/frame_services.h"
#include "app/messages.h"
#include "app/screen_menus.h"
#include "app/window_state.h"
#include "base/questions.h"
#include "blank/standins_frame.h"
#include "dieface/section_lines.h"
#include "dieface/standins_frame.h"
#include "edit/kernel_neighbours.h"
#include "geometry/sym_plane.h"
#include "geometry/geometry_base.h"
#include "geometry/standins_frame.h"
#include "graphics/standins_frame.h"
#include "model/db_convert.h"
#include "model/db_format.h"
#include "model/dbfile.h"
#include "model/scratch_names.h"
#include "post/xy_plots.h"

int KENTRYMSG = 0;
ValueDialogDriver VALUEDRIVER = nullptr;

namespace {

void entry_msg(int number, const char* arguments) {
  KENTRYMSG = number;
  print_msg(number, arguments ? arguments : "");
}

// The text of a field: up to its first zero or its length.
std::string field_text(const char* text, int length) {
  if (!text || length <= 0) return {};
  return std::string(text, strnlen(text, size_t(length)));
}

// The same with trailing white space removed.
std::string trimmed_field(const char* text, int length) {
  std::string s = field_text(text, length);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.pop_back();
  return s;
}

void widen_range(float& lo, float& hi) {
  if (hi - lo >= 1e-7f) return;
  float half = std::fabs(lo) * 0.5f;
  lo -= half;
  hi += half;
}

}  // namespace

void frame::ask_values_f(const char* title, const int& title_length, const char* labels,
                  const int& label_length, const int& count, int* ints, float* floats, char* texts,
                  const int&, const int* types, int& result) {
  if (title_length >= 256) {
    entry_msg(103960, "");
    return;
  }
  std::string shown = field_text(title, title_length);
  // The dialog takes 24-character labels: wider label fields are cut.
  const int n = std::max(count, 0);
  std::vector<char> label24(size_t(n) * 24 + 1, ' ');
  for (int i = 0; i < n && labels; ++i) {
    const int w = std::min(label_length, 24);
    for (int c = 0; c < w; ++c) {
      char ch = labels[size_t(i) * size_t(std::max(label_length, 0)) + size_t(c)];
      label24[size_t(i) * 24 + size_t(c)] = ch ? ch : ' ';
    }
  }
  label24.back() = 0;
  if (VALUEDRIVER && VALUEDRIVER(shown.c_str(), label24.data(), count, ints, floats, texts, types, result))
    return;
  set_busy_flag(1);
  XbInuput(shown.c_str(), label24.data(), count, ints, floats, texts, types, result);
  set_busy_flag(0);
}

void edit_curve_f(int& count, float* x, float* y, const int& result, const char* name,
                  const int& name_length, const char* title, const int& title_length,
                  const char* xlabel, const int& xlabel_length, const char* ylabel,
                  const int& ylabel_length, int& accepted) {
  accepted = 0;
  // The graph keeps room for EDITCURVE_MAX points and the caller's arrays
  // are sized for them: a longer curve is refused rather than overrun.
  if (count < 0 || count > EDITCURVE_MAX) {
    char arg[32];
    std::snprintf(arg, sizeof arg, "%d", count);
    entry_msg(109174, arg);
    return;
  }
  const std::string cname = trimmed_field(name, name_length);
  XYGraph* graph = xy_graph_create(trimmed_field(title, title_length).c_str(),
                                   trimmed_field(xlabel, xlabel_length).c_str(),
                                   trimmed_field(ylabel, ylabel_length).c_str());
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  if (count > 0) {
    xmin = *std::min_element(x, x + count), xmax = *std::max_element(x, x + count);
    ymin = *std::min_element(y, y + count), ymax = *std::max_element(y, y + count);
  }
  // The message names the curve's own extremes; the graph gets ranges of
  // at least 1e-7.
  const float data[4] = {xmin, xmax, ymin, ymax};
  widen_range(xmin, xmax);
  widen_range(ymin, ymax);
  if (!graph || !xy_graph_add_curve(graph, cname.c_str(), result >= 0 ? result : -1, count, x, y,
                                    xmin, xmax, ymin, ymax, EDITCURVE_MAX)) {
    if (graph) xy_graph_close(graph);
    entry_msg(109175, "");
    return;
  }
  redraw_graph(graph);
  char text[256];
  std::snprintf(text, sizeof text, "%s,%d,%8.3E,%8.3E,%8.3E,%8.3E", cname.c_str(), count,
                double(data[0]), double(data[1]), double(data[2]), double(data[3]));
  entry_msg(100104, text);

  auto copy_back = [&]() { count = xy_graph_get_points(graph, x, y, EDITCURVE_MAX); };
  auto with_cross = [&](auto op) {
    int kind = 2;
    swap_view_cursor(kind);
    op();
    swap_view_cursor(kind);
  };
  for (;;) {
    int saved[3];
    std::memcpy(saved, IPICKST, sizeof saved);
    IPICKST[0] = IPICKST[1] = IPICKST[2] = 1;
    int answer = 0;
    draw_menu_f(1000955, answer);
    std::memcpy(IPICKST, saved, sizeof saved);
    switch (answer) {
      case -3:
      case 0:
        accepted = 0;
        xy_graph_close(graph);
        return;
      case 1:
      case 2:
        with_cross([&] { xy_graph_point_op(graph, answer - 1); });
        break;
      case 3:
      case 4:
        with_cross([&] { xy_graph_edit_op(graph, answer - 2); });
        break;
      case 5:
        copy_back();
        edit_curve_table_dlg(count, x, y, name, name_length);
        break;
      case 6:
        xy_graph_extra_op(graph);
        break;
      case 7:
      case -1:
      case -2: {
        copy_back();
        accepted = 1;
        xy_graph_close(graph);
        const float width = 1.0f;
        set_line_width(width);
        return;
      }
      default:
        entry_msg(100126, "");
        break;
    }
  }
}

int change_dir_f(const char* path, const int& path_length, int& result) {
  std::string folder = trimmed_field(path, path_length);
  if (folder.size() == 2) folder += '/';
  result = folder.empty() || chdir(folder.c_str()) != 0 ? -1 : 0;
  return result;
}

int frame::open_db_file_f(const char* path, const int& path_length) {
  for (const char* name : {"kestrova.ssn", "kestrova.adp"}) {
    char scratch[1024];
    make_scratch_name(name, scratch, sizeof scratch);
    std::error_code ec;
    if (scratch[0] && std::filesystem::exists(scratch, ec)) std::filesystem::remove(scratch, ec);
  }
  char cwd[1024];
  if (!getcwd(cwd, sizeof cwd)) cwd[0] = 0;
  if (is_folder_writable(cwd) != 0) {
    beep_if_bell_on();
    entry_msg(103961, cwd);
    return -1;
  }
  save_ini();
  reset_morph_state();
  free_fit_buffers();
  reset_section_line_state();
  free_tipping_list();
  free_sym_plane();
  reset_tormi_settings();
  reset_work_grid();
  clear_surface_edit_tables();

  const std::string file = trimmed_field(path, path_length);
  // A file of the old framing is read from its converted copy, which goes
  // when the load is done.
  char converted[1024];
  const bool copy = convert_old_db_file(file.c_str(), converted) == 1;
  FILE* fp = std::fopen(copy ? converted : file.c_str(), "rb");
  if (!fp) {
    if (copy) std::remove(converted);
    return -1;
  }
  if (chdir(cwd) != 0) {
    std::fclose(fp);
    if (copy) std::remove(converted);
    beep_if_bell_on();
    entry_msg(100129, cwd);
    return -1;
  }
  int status = load_db_file(fp);
  std::fclose(fp);
  if (copy) std::remove(converted);
  return status;
}

void input_value_f(float* values, char* name, const int& name_length, float& value, int& flag,
                   int) {
  name_and_values_dlg(values, name, name_length, value, flag);
}
void edit_motion_curve_f(int& count, float* x, float* y, int& result) {
  motion_curve_dlg(count, x, y, result);
}
void edit_force_time_curve_f(int& count, float* x, float* y, int& result) {
  force_time_curve_dlg(count, x, y, result);
}
void choose_from_list_f(const char* name, const char* items, int& choice, int& flag, int, int) {
  list_choice_dlg(name, items, choice, flag);
}
void edit_fld_curve_f(int& count, float* x, float* y, int& result) {
  fld_curve_dlg(count, x, y, result);
}

void show_prompt_f() { std::printf(" #### prompt\n"); }
void model_init_hook() {}
void db_save_hook1() {}
void db_save_hook2() {}
int export_hook() { return 0; }
