// Stand-ins of services that other areas build (see the header), and the
// kernel's own bridges to the services that exist.
#include "edit/kernel_neighbours.h"

#include <cstring>
#include <deque>

#include "base/command_standins.h"
#include "base/messages.h"
#include "base/questions.h"
#include "base/menus.h"
#include "edit/kernel_messages.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"

int IPICKST[3] = {1, 1, 1};
int ICHKMARK = 0;
int IHILPRT = -1;
int USEDNODEDISP = 0;
FreeEdgeList FREEEDGE;
int PROGMODE = 0;
int MESH2DTYPE = 0;

bool menu_available(int menu) { return SCRMENUHOOK || find_screen_menu(menu); }

int ask_yes_no_box(int number, const char* argument) {
  std::string arg = argument ? argument : "";
  std::vector<char> text(arg.begin(), arg.end());
  text.push_back(0);
  int answer = 2;
  ask_yes_no_msg_f(number, answer, text.data(), int(arg.size()));
  return answer;
}

int (*KERNELYESNO)(int number, const char* argument) = ask_yes_no_box;

int kernel_ask_yes_no(int number, const char* argument) { return KERNELYESNO(number, argument); }

void DRAWMOMENT(const float* point, const float* axis, const int& flag) {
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

void CHKTOOLPART(const int& entry, int& status) {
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
