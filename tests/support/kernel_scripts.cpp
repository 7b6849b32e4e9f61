#include "kernel_scripts.h"
#include "value_answers.h"

#include <deque>
#include <string>

#include "base/command_standins.h"
#include "base/picks.h"
#include "app/screen_menus.h"
#include "edit/kernel_messages.h"
#include "model/selection.h"
#include "graphics/primitives.h"
#include "model/store.h"

namespace {

std::deque<int> g_menu;
std::deque<int> g_yes_no;
std::deque<std::vector<int>> g_selections;
std::deque<std::pair<int, int>> g_surface_runs;
std::deque<ScriptedPoint> g_points;

void scripted_point(int&, float* point, int& code, int& how, int&) {
  if (IDRAW == -2) return;  // closes a dialog left open
  if (g_points.empty()) {
    code = -1;
    return;
  }
  const ScriptedPoint p = g_points.front();
  g_points.pop_front();
  code = p.code;
  how = p.how;
  if (p.code != -1 && p.code != -2) point[0] = p.x, point[1] = p.y, point[2] = p.z;
}

void scripted_surface_dialog(int& surface, int& mode) {
  if (g_surface_runs.empty()) {
    mode = -1;
    return;
  }
  mode = g_surface_runs.front().first;
  surface = g_surface_runs.front().second;
  g_surface_runs.pop_front();
}

int take_selection(int, int& count, int* list) {
  count = 0;
  if (g_selections.empty()) return 1;
  std::vector<int> s = std::move(g_selections.front());
  g_selections.pop_front();
  if (s.size() > std::size_t(IWORK_SLOTS)) s.resize(IWORK_SLOTS);
  for (int v : s) list[count++] = v;
  return 1;
}

int scripted_menu(int, int& answer) {
  record_standin_call("draw_menu_f");
  if (g_menu.empty()) {
    answer = -1;
    return 1;
  }
  answer = g_menu.front();
  g_menu.pop_front();
  return 1;
}

int scripted_yes_no(int number, const char* argument) {
  if (g_yes_no.empty()) return ask_yes_no_box(number, argument);
  kernel_msg(number, argument ? argument : "");
  const int answer = g_yes_no.front();
  g_yes_no.pop_front();
  return answer;
}

}  // namespace

void script_menu_answers(const std::vector<int>& answers) {
  g_menu.insert(g_menu.end(), answers.begin(), answers.end());
  SCRMENUHOOK = scripted_menu;
}
void script_yes_no_answers(const std::vector<int>& answers) {
  g_yes_no.insert(g_yes_no.end(), answers.begin(), answers.end());
  KERNELYESNO = scripted_yes_no;
}
void script_selections(const std::vector<std::vector<int>>& lists) {
  g_selections.insert(g_selections.end(), lists.begin(), lists.end());
  SELDRIVER = take_selection;
}
void script_surface_dialog(const std::vector<std::pair<int, int>>& runs) {
  g_surface_runs.insert(g_surface_runs.end(), runs.begin(), runs.end());
  PICKSVC.select_surfs_dlg = scripted_surface_dialog;
}
void script_point_answers(const std::vector<ScriptedPoint>& answers) {
  g_points.insert(g_points.end(), answers.begin(), answers.end());
  PICKSVC.pick_workplane_point = scripted_point;
}
void clear_scripts() {
  if (PICKSVC.pick_workplane_point == scripted_point) reset_pick_service();
  g_points.clear();
  if (SCRMENUHOOK == scripted_menu) SCRMENUHOOK = nullptr;
  if (SELDRIVER == take_selection) SELDRIVER = nullptr;
  if (PICKSVC.select_surfs_dlg == scripted_surface_dialog) reset_pick_service();
  g_surface_runs.clear();
  KERNELYESNO = ask_yes_no_box;
  g_menu.clear();
  g_yes_no.clear();
  g_selections.clear();
  kvtest::clear_value_answers();
}
