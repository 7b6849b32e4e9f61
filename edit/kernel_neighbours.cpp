// Stand-ins of services that other areas build (see the header), and the
// kernel's own bridges to the services that exist.
#include "edit/kernel_neighbours.h"

#include <cstring>
#include <deque>

#include "app/command_standins.h"
#include "app/messages.h"
#include "app/questions.h"
#include "app/screen_menus.h"
#include "edit/kernel_messages.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"

#define KV_WEAK [[gnu::weak]]

KV_WEAK int IPICKST[3] = {1, 1, 1};
KV_WEAK float PICKXY[2] = {0.0f, 0.0f};
KV_WEAK int ICHKMARK = 0;
KV_WEAK int IHILPRT = -1;
KV_WEAK int USEDNODEDISP = 0;
KV_WEAK FreeEdgeList FREEEDGE;
KV_WEAK int PROGMODE = 0;
KV_WEAK int MESH2DTYPE = 0;

namespace {

std::deque<int> g_menu;
std::deque<int> g_yes_no;
std::deque<std::vector<int>> g_selections;


// Selection driver of the scripted lists: answers every selection loop
// while the script holds lists; an empty script answers as a cancel.
int take_selection(int, int& count, int* list) {
  count = 0;
  if (g_selections.empty()) return 1;
  std::vector<int> s = std::move(g_selections.front());
  g_selections.pop_front();
  if (s.size() > std::size_t(IWORK_SLOTS)) s.resize(IWORK_SLOTS);
  for (int v : s) list[count++] = v;
  return 1;
}

// Menu driver of the scripted answers; an empty script answers as the
// first button (cancel) does.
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

}  // namespace

void script_menu_answers(const std::vector<int>& answers) {
  g_menu.insert(g_menu.end(), answers.begin(), answers.end());
  SCRMENUHOOK = scripted_menu;
}
void script_yes_no_answers(const std::vector<int>& answers) {
  g_yes_no.insert(g_yes_no.end(), answers.begin(), answers.end());
}
void script_selections(const std::vector<std::vector<int>>& lists) {
  g_selections.insert(g_selections.end(), lists.begin(), lists.end());
  SELDRIVER = take_selection;
}
void clear_scripts() {
  if (SCRMENUHOOK == scripted_menu) SCRMENUHOOK = nullptr;
  if (SELDRIVER == take_selection) SELDRIVER = nullptr;
  g_menu.clear();
  g_yes_no.clear();
  g_selections.clear();
}

bool menu_available(int menu) { return SCRMENUHOOK || find_screen_menu(menu); }

int kernel_ask_yes_no(int number, const char* argument) {
  std::string arg = argument ? argument : "";
  if (!g_yes_no.empty()) {
    kernel_msg(number, arg.c_str());
    int answer = g_yes_no.front();
    g_yes_no.pop_front();
    return answer;
  }
  std::vector<char> text(arg.begin(), arg.end());
  text.push_back(0);
  int answer = 2;
  ask_yes_no_msg_f(number, answer, text.data(), int(arg.size()));
  return answer;
}


KV_WEAK void begin_highlight() {}
KV_WEAK void end_highlight() {}
KV_WEAK void begin_check_marks() {}
KV_WEAK void open_marker_list() {}
KV_WEAK void rebuild_scene_list() {}
KV_WEAK void rebuild_scene_list_nomarks() {}
KV_WEAK void reset_bc_symbols() {}
KV_WEAK void begin_bc_symbols() {
  const int white = 15;
  set_colour(white);
}

KV_WEAK void FLAGUSEDNODE(int* nodeid, int (*elemrec)[ELEMREC_WORDS]) {
  const int nn = NNODE < 0 ? 0 : (NNODE > NODE_SLOTS ? NODE_SLOTS : NNODE);
  const int ne = NELEM < 0 ? 0 : (NELEM > ELEM_SLOTS ? ELEM_SLOTS : NELEM);
  const int unused = USEDNODEDISP == 1 ? 10 : 0;
  for (int i = 1; i <= nn; ++i) nodeid[i] = IDIV100(nodeid[i]) * 100 + unused;
  for (int e = 1; e <= ne; ++e) {
    if (elemrec[e][0] == 0) continue;
    int part = ELPART(ELCODE[e]);
    if (part < 1 || part > PART_SLOTS || PARTON[part] < 1) continue;
    int n = ELNNODE(ELCODE[e]);
    if (n > 8) n = 8;
    for (int k = 0; k < n; ++k) {
      int node = elemrec[e][2 + k];
      if (node >= 1 && node <= nn) nodeid[node] = IDIV100(nodeid[node]) * 100 + 1;
    }
  }
}

KV_WEAK void DRAWNODES() { record_standin_call("DRAWNODES"); }
KV_WEAK void FITMODELVIEW() { record_standin_call("FITMODELVIEW"); }
KV_WEAK void DRAWPART(const int&, const int&) { record_standin_call("DRAWPART"); }

KV_WEAK void DRAWARROW(const float* from, const float* direction, float& length,
                       const int&) {
  float line[2][3];
  for (int k = 0; k < 3; ++k) {
    line[0][k] = from[k];
    line[1][k] = from[k] + direction[k] * length;
  }
  polyline(2, &line[0][0]);
}

KV_WEAK void DRAWMOMENT(const float* point, const float* axis, const int& flag) {
  if (flag == 1) {
    const int white = 15;
    set_colour(white);
  }
  float line[2][3];
  for (int k = 0; k < 3; ++k) {
    line[0][k] = point[k];
    line[1][k] = point[k] + axis[k];
  }
  polyline(2, &line[0][0]);
}

KV_WEAK void DRAWALLBC() { record_standin_call("DRAWALLBC"); }
KV_WEAK void DRAWSPCSETS() { record_standin_call("DRAWSPCSETS"); }
KV_WEAK void ADPCLEAN() { record_standin_call("ADPCLEAN"); }

KV_WEAK void CHKTOOLPART(const int& entry, int& status) {
  record_standin_call("CHKTOOLPART");
  status = -1;
  const int np = NPART < 0 ? 0 : (NPART > PART_SLOTS ? PART_SLOTS : NPART);
  for (int p = 1; p <= np; ++p)
    if (PARTROLE[p] == entry) {
      status = 1;
      return;
    }
  kernel_bell();
  kernel_msg(129010, entry == 1 ? "BLANK" : "TOOL");
}
