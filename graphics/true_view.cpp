// The true view: the view turned onto a local coordinate system, and
// lines copied flat into the view plane (see graphics/view_commands.h).
#include <cmath>
#include <cstring>

#include "base/menus.h"
#include "base/messages.h"
#include "base/questions.h"
#include "edit/edit_kernel_hooks.h"
#include "edit/kernel_neighbours.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/standard_views.h"
#include "graphics/view_commands.h"
#include "graphics/view_state.h"
#include "model/kernel_utils.h"
#include "model/part_line_selection.h"
#include "model/part_ops.h"
#include "model/screen_polygons.h"

float LCSPTS[9];
float LCSFRM[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
char INBUF[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

int true_view_lcs(float* points, float* frame, int& status) {
  return GETLCS(points, frame, LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, status);
}
int (*TRUEVIEWLCS)(float*, float*, int&) = true_view_lcs;

namespace {

constexpr int MSG_READY = 100226;
constexpr int MSG_NO_CURRENT_PART = 100413;
constexpr int MSG_PART_OFF = 100288;
constexpr int MSG_LINE_TABLE_FULL = 102046;
constexpr int MSG_LINE_POINTS_FULL = 101985;
constexpr int MSG_TURNED = 102738;
constexpr int MSG_AXIS_PROMPT = 102740;
constexpr int MSG_SELECT_LINES = 102742;
constexpr int MSG_ASK_VERTICAL = 104182;
constexpr int MSG_ASK_MAP_LINES = 104183;
constexpr int MSG_ASK_SHOW_PART = 104257;
constexpr int AXIS_MENU = 80006;

}  // namespace

namespace {

void end_true_view() {
  end_highlight();
  redraw_graphics();
  IHILITE = 0;
}

// The global axis to keep vertical: 0 none (the system's axes stay), 1 x,
// 2 y, 3 z; -1 ends the command.
int vertical_axis() {
  int answer = 0;
  char text[8];
  std::memset(text, ' ', sizeof text);
  ask_yes_no_msg_f(MSG_ASK_VERTICAL, answer, text, 8);
  if (answer == 1) INBUF[0] = 'Y';
  if (answer == 2) INBUF[0] = 'N';
  if (INBUF[0] == 'N') return 0;
  print_msg(MSG_AXIS_PROMPT, "");
  IPICKST[1] = IPICKST[2] = 0;
  int pick = 0;
  draw_menu_f(AXIS_MENU, pick);
  IPICKST[1] = IPICKST[2] = 1;
  if (pick == -3 || pick == -1) return -1;
  if (pick == -2 || pick == 1) return 1;
  if (pick == 2) return 2;
  if (pick == 3) return 3;
  return INBUF[0] == 'X' ? 1 : INBUF[0] == 'Y' ? 2 : INBUF[0] == 'Z' ? 3 : 0;
}

// Copies line l flattened into the view plane into part c; false when the
// line table or its points are full (the structure is closed then).
bool copy_line_flat(int l, int c) {
  const int first = l == 1 ? 1 : IDIV1000(LINEPK[l - 1]) + 1;
  const int last = IDIV1000(LINEPK[l]);
  const int m = last - first + 1;
  if (m <= 0) return true;
  int status = 0;
  if (NLINE >= LINECAP) {
    EXTLINE(1, status);
    ring_bell();
    print_msg(MSG_LINE_TABLE_FULL, "");
    close_struct();
    return false;
  }
  if (NLPT + m >= LPTCAP) {
    EXTLINEPT(m, status);
    ring_bell();
    print_msg(MSG_LINE_POINTS_FULL, "");
    close_struct();
    return false;
  }
  const int start = NLPT + 1;
  for (int k = first; k <= last; ++k) {
    const float* p = LINEXYZ[k];
    ++NLPT;
    LINEXYZ[NLPT][0] = view_plane(p, 0);
    LINEXYZ[NLPT][1] = view_plane(p, 1);
    LINEXYZ[NLPT][2] = 0.0f;
  }
  NLINE += 1;
  MAXLID += 1;
  LINEID[NLINE] = MAXLID;
  int pk = NLPT;
  IPACK1000(pk, c);
  LINEPK[NLINE] = pk;
  DRAWPOLYLINE(LINEXYZ, start, NLPT);
  return true;
}

}  // namespace

void TRUEVIEW() {
  begin_highlight();
  IHILITE = 1;
  int status = 0;
  const int got = TRUEVIEWLCS(LCSPTS, LCSFRM, status);
  // Only an accepted system turns the view.
  if (got != 1 || status != 0) return end_true_view();
  print_msg(MSG_TURNED, "");
  const int axis = vertical_axis();
  if (axis < 0) return end_true_view();
  if (axis > 0) {
    float e[3] = {0, 0, 0}, t[3];
    e[axis - 1] = 1.0f;
    CROSSPROD(e, LCSFRM + 6, t);
    if (std::fabs(t[0]) > 1e-5f || std::fabs(t[1]) > 1e-5f || std::fabs(t[2]) > 1e-5f) {
      float v[3];
      CROSSPROD(LCSFRM + 6, t, v);
      int st = 0;
      float len = 0.0f;
      UNITVEC(t, st, len);
      UNITVEC(v, st, len);
      std::memcpy(LCSFRM, t, sizeof t);
      std::memcpy(LCSFRM + 3, v, sizeof v);
    }
  }
  std::memcpy(VIEWAXES, LCSFRM, 9 * sizeof(float));
  FITMODELVIEW();
  REDRAWMODEL();
  if (NLINE <= 0) return end_true_view();
  {
    char text[8];
    std::memset(text, ' ', sizeof text);
    int answer = 0;
    ask_yes_no_msg_f(MSG_ASK_MAP_LINES, answer, text, 8);
    if (answer == 2) return end_true_view();
  }
  print_msg(MSG_SELECT_LINES, "");
  int count = 0;
  SELLINES(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, IWORK);
  if (count <= 0) return end_true_view();
  end_highlight();
  IHILITE = 0;
  const int c = CURPART;
  if (c < 1 || c > NPART) {
    ring_bell();
    print_msg(MSG_NO_CURRENT_PART, "");
    return;
  }
  if (PARTON[c] <= 0) {
    ring_bell();
    char text[8];
    std::memset(text, ' ', sizeof text);
    int answer = 0;
    ask_yes_no_msg_f(MSG_ASK_SHOW_PART, answer, text, 8);
    if (answer == 1) {
      PARTON[c] = 1;
      int mode = 1;
      SHOWPART(c, mode);
      redraw_graphics();
      REDRAWMDL();
    } else {
      print_msg(MSG_PART_OFF, "");
    }
  }
  int structure = 1000 + c;
  open_struct(structure);
  // The selected lines are copied as they stood before the first copy.
  const int lines = NLINE;
  for (int i = 0; i < count; ++i) {
    const int l = IWORK[i];
    if (l < 1 || l > lines) continue;
    if (!copy_line_flat(l, c)) return;
  }
  close_struct();
  FITMODELVIEW();
  redraw_graphics();
}

void TRUEVIEWCMD() {
  TRUEVIEW();
  print_msg(MSG_READY, "");
}
