// User views, rotations by angle, area zooms and the true view (see the
// header).
#include "graphics/view_commands.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/menus.h"
#include "base/messages.h"
#include "base/picks.h"
#include "base/questions.h"
#include "edit/active_window.h"
#include "edit/edit_kernel_hooks.h"
#include "edit/freehand_pick.h"
#include "edit/kernel_neighbours.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/session_replay.h"
#include "graphics/standard_views.h"
#include "graphics/view_state.h"
#include "model/db_tables.h"
#include "model/kernel_utils.h"

int SHADEQUALITY = 1;

namespace {

constexpr int MSG_READY = 100226;
constexpr int MSG_NAME_USED = 100636;
constexpr int MSG_STANDARD_VIEW = 100922;
constexpr int MSG_NO_SUCH_VIEW = 102728;
constexpr int MSG_WINDOW_PROMPT = 102731;
constexpr int MSG_NO_AREA = 102732;
constexpr int MSG_OUTLINE_PROMPT = 102733;
constexpr int MSG_TABLE_FULL = 102743;
constexpr int MSG_VIEW_STORED = 102744;
constexpr int MSG_NAME_BLANK = 102745;
constexpr int MSG_STORED_AS = 102746;
constexpr float DEG = 0.0174533f;

void view_axes_to(int n) {
  for (int k = 0; k < 3; ++k) {
    VIEWTABX[n][k] = VIEWAXES[0][k];
    VIEWTABY[n][k] = VIEWAXES[1][k];
    VIEWTABZ[n][k] = VIEWAXES[2][k];
  }
  for (int k = 0; k < 4; ++k) VIEWLIM[k][n] = VIEWWIN[k];
}

void view_axes_from(int n) {
  for (int k = 0; k < 3; ++k) {
    VIEWAXES[0][k] = VIEWTABX[n][k];
    VIEWAXES[1][k] = VIEWTABY[n][k];
    VIEWAXES[2][k] = VIEWTABZ[n][k];
  }
}

void move_view(int to, int from) {
  for (int k = 0; k < 3; ++k) {
    VIEWTABX[to][k] = VIEWTABX[from][k];
    VIEWTABY[to][k] = VIEWTABY[from][k];
    VIEWTABZ[to][k] = VIEWTABZ[from][k];
  }
  for (int k = 0; k < 4; ++k) VIEWLIM[k][to] = VIEWLIM[k][from];
  std::memcpy(VIEWNAME[to], VIEWNAME[from], VIEWNAME_LEN);
}

void apply_window() { apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]); }

struct DepthRange {
  float zmin = 100000.0f, zmax = -100000.0f;
};

void take_depth(const float* p, void* data) {
  const float sx = view_plane(p, 0), sy = view_plane(p, 1);
  if (sx < VIEWWIN[0] || sx > VIEWWIN[1] || sy < VIEWWIN[2] || sy > VIEWWIN[3]) return;
  const float sz = view_plane(p, 2);
  auto& d = *static_cast<DepthRange*>(data);
  if (sz < d.zmin) d.zmin = sz;
  if (sz > d.zmax) d.zmax = sz;
}

void normalise_axes() {
  int status = 0;
  float len = 0.0f;
  for (auto& axis : VIEWAXES) UNITVEC(axis, status, len);
}

// A <- R^T A for each axis (R row-major).
void turn_axes(const float R[3][3]) {
  for (auto& axis : VIEWAXES) {
    float t[3];
    for (int i = 0; i < 3; ++i) t[i] = R[0][i] * axis[0] + R[1][i] * axis[1] + R[2][i] * axis[2];
    std::memcpy(axis, t, sizeof t);
  }
}

}  // namespace

// ---- User views ---------------------------------------------------------------

void ADDVIEW() {
  const int n = NVIEW + 1;
  if (n > VIEW_MAX) {
    ring_bell();
    print_msg(MSG_TABLE_FULL, "");
    NVIEW = VIEW_MAX;
    return;
  }
  NVIEW = n;
  view_axes_to(n);
  print_msg(MSG_VIEW_STORED, "");
  char title[24];
  std::memset(title, ' ', sizeof title);
  std::memcpy(title, "View Title", 10);
  char label[24];
  std::memset(label, ' ', sizeof label);
  std::memcpy(label, "TITLE:", 6);
  char proposal[24];
  std::snprintf(proposal, sizeof proposal, "View%2d", n - 4);
  const int types[1] = {2};
  for (;;) {
    // The dialog keeps text fields of 24 characters; a view name has 17
    // and its terminating zero.
    char text[24] = {};
    std::memcpy(text, proposal, std::strlen(proposal) + 1);
    int ints[1] = {0};
    float floats[1] = {0.0f};
    int answer = 0;
    ask_values_f(title, 24, label, 24, 1, ints, floats, text, VIEWNAME_LEN, types, answer);
    if (answer == 2 || answer == 3) {
      NVIEW = n - 1;
      return;
    }
    text[VIEWNAME_LEN - 1] = 0;
    char name[VIEWNAME_LEN];
    bool zero = false;
    for (int k = 0; k < VIEWNAME_LEN; ++k) {
      if (text[k] == 0) zero = true;
      name[k] = zero ? ' ' : text[k];
    }
    bool blank = true;
    for (char c : name) blank = blank && c == ' ';
    std::memcpy(proposal, text, std::strlen(text) + 1);
    if (blank) {
      ring_bell();
      print_msg(MSG_NAME_BLANK, "");
      continue;
    }
    bool used = false;
    for (int v = 1; v < n && !used; ++v) used = std::memcmp(VIEWNAME[v], name, VIEWNAME_LEN) == 0;
    if (used) {
      print_msg(MSG_NAME_USED, "");
      continue;
    }
    std::memcpy(VIEWNAME[n], name, VIEWNAME_LEN);
    char number[16];
    std::snprintf(number, sizeof number, "%3d", n);
    print_msg(MSG_STORED_AS, number);
    return;
  }
}

void GOTOVIEW(const int& n) {
  if (n < 1 || n > NVIEW || n > VIEW_MAX) return;
  view_axes_from(n);
  if (n > 4) {
    for (int k = 0; k < 4; ++k) VIEWWIN[k] = VIEWLIM[k][n];
    apply_window();
  } else {
    FITMODELVIEW();
  }
  redraw_graphics();
}

void DELETEVIEW(int& n) {
  if (n <= 4) {
    ring_bell();
    print_msg(MSG_STANDARD_VIEW, "");
    n = 0;
    return;
  }
  // A number past the stored views names no view either.
  if (n > VIEW_MAX || n > NVIEW) {
    ring_bell();
    print_msg(MSG_NO_SUCH_VIEW, "");
    n = 0;
    return;
  }
  for (int v = n; v < NVIEW; ++v) move_view(v, v + 1);
  NVIEW -= 1;
}

// ---- Rotations by angle -------------------------------------------------------

void visible_view_centre(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                         bool clip, float* centre) {
  const float cx = (VIEWWIN[0] + VIEWWIN[1]) / 2.0f, cy = (VIEWWIN[2] + VIEWWIN[3]) / 2.0f;
  DepthRange d;
  const int clipon = CLIPON;
  if (!clip) CLIPON = 0;
  walk_visible_points(linepk, linexyz, nodeid, nodxyz, take_depth, &d);
  CLIPON = clipon;
  const float cz = d.zmin <= d.zmax ? (d.zmin + d.zmax) / 2.0f : 0.0f;
  for (int k = 0; k < 3; ++k)
    centre[k] = VIEWAXES[0][k] * cx + VIEWAXES[1][k] * cy + VIEWAXES[2][k] * cz;
}

void ROTABOUTSCREEN(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                    int (*)[ELEMREC_WORDS], const float* angles) {
  for (int k = 0; k < 3; ++k) {
    if (angles[k] == 0.0f) continue;
    const float a = angles[k] * DEG;
    float P[3];
    visible_view_centre(linepk, linexyz, nodeid, nodxyz, true, P);
    const float hw = (VIEWWIN[1] - VIEWWIN[0]) / 2.0f, hh = (VIEWWIN[3] - VIEWWIN[2]) / 2.0f;
    float u[3];
    std::memcpy(u, VIEWAXES[k], sizeof u);
    const float c = std::cos(a), s = std::sin(a), t = 1.0f - c;
    const float R[3][3] = {{c + t * u[0] * u[0], t * u[0] * u[1] - s * u[2], t * u[0] * u[2] + s * u[1]},
                           {t * u[1] * u[0] + s * u[2], c + t * u[1] * u[1], t * u[1] * u[2] - s * u[0]},
                           {t * u[2] * u[0] - s * u[1], t * u[2] * u[1] + s * u[0], c + t * u[2] * u[2]}};
    turn_axes(R);
    normalise_axes();
    const float px = view_plane(P, 0), py = view_plane(P, 1);
    VIEWWIN[0] = px - hw;
    VIEWWIN[1] = px + hw;
    VIEWWIN[2] = py - hh;
    VIEWWIN[3] = py + hh;
    apply_window();
  }
}

void ROTABOUTMODEL(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                   int (*)[ELEMREC_WORDS], const float* angles) {
  float P[3];
  visible_view_centre(linepk, linexyz, nodeid, nodxyz, false, P);
  const float hw = (VIEWWIN[1] - VIEWWIN[0]) / 2.0f, hh = (VIEWWIN[3] - VIEWWIN[2]) / 2.0f;
  float T[2] = {0.0f, 0.0f};
  for (int k = 0; k < 3; ++k) {
    if (angles[k] == 0.0f) continue;
    const float a = angles[k] * DEG, c = std::cos(a), s = std::sin(a);
    float R[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const int i = (k + 1) % 3, j = (k + 2) % 3;  // the plane turned about axis k
    R[i][i] = c;
    R[i][j] = -s;
    R[j][i] = s;
    R[j][j] = c;
    float D[3];
    for (int r = 0; r < 3; ++r) D[r] = P[r] - (R[r][0] * P[0] + R[r][1] * P[1] + R[r][2] * P[2]);
    turn_axes(R);
    for (int r = 0; r < 3; ++r) P[r] += D[r];
    T[0] += view_plane(D, 0);
    T[1] += view_plane(D, 1);
  }
  normalise_axes();
  const float px = view_plane(P, 0), py = view_plane(P, 1);
  VIEWWIN[0] = px - T[0] - hw;
  VIEWWIN[1] = px - T[0] + hw;
  VIEWWIN[2] = py - T[1] - hh;
  VIEWWIN[3] = py - T[1] + hh;
  apply_window();
}

void ROTSCREENCMD(const float* angles) {
  ROTABOUTSCREEN(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, angles);
  redraw_graphics();
  print_msg(MSG_READY, "");
}

void ROTMODELCMD(const float* angles) {
  ROTABOUTMODEL(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, angles);
  redraw_graphics();
  print_msg(MSG_READY, "");
}

// ---- Area zooms ---------------------------------------------------------------

void zoom_to_view_area(const float* b) {
  const float xmin = b[0], xmax = b[1], ymin = b[2], ymax = b[3];
  if (xmin == xmax || ymin == ymax) {
    ring_bell();
    print_msg(MSG_NO_AREA, "");
    return;
  }
  const float W = VIEWPIX[0] > 0 ? float(VIEWPIX[0]) : 1.0f;
  const float H = VIEWPIX[1] > 0 ? float(VIEWPIX[1]) : 1.0f;
  const float cx = (xmin + xmax) / 2.0f, cy = (ymin + ymax) / 2.0f;
  float sx = (xmax - xmin) / W;
  const float sy = (ymax - ymin) / H;
  if (sx <= 0.0f) sx = sy;
  const float s = sx > sy ? sx : sy;
  if (s > 0.0f) {
    ZOOMRATIO = 1.1f;
    VIEWWIN[0] = cx - W * s / 2.0f;
    VIEWWIN[1] = cx + W * s / 2.0f;
    VIEWWIN[2] = cy - H * s / 2.0f;
    VIEWWIN[3] = cy + H * s / 2.0f;
    apply_window();
  } else {
    std::memcpy(VIEWWIN, b, 4 * sizeof(float));
    ring_bell();
  }
}

namespace {

void grow(float* b, float px, float py) {
  float vx = 0.0f, vy = 0.0f;
  pixel_to_view(px, py, vx, vy);
  if (vx < b[0]) b[0] = vx;
  if (vx > b[1]) b[1] = vx;
  if (vy < b[2]) b[2] = vy;
  if (vy > b[3]) b[3] = vy;
}

// The bounds of the area from the session file while one is replayed;
// false (replay ended) at its end.
bool replayed_area(float* b) {
  if (REPLAYMODE != 1) return false;
  if (read_zoom_record(b) == 1) return true;
  REPLAYMODE = -1;
  return false;
}

}  // namespace

void WINDOWZOOM() {
  float b[4] = {1000000.0f, -1000000.0f, 1000000.0f, -1000000.0f};
  print_msg(MSG_WINDOW_PROMPT, "");
  if (!replayed_area(b)) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    pick_screen_line_or_rect(1, x0, y0, x1, y1);
    grow(b, float(x0), float(y0));
    grow(b, float(x1), float(y1));
  }
  zoom_to_view_area(b);
}

void FREEHANDZOOM() {
  float b[4] = {1000000.0f, -1000000.0f, 1000000.0f, -1000000.0f};
  print_msg(MSG_OUTLINE_PROMPT, "");
  if (!replayed_area(b)) {
    static int xy[2 * FREEHAND_ROW];
    int code = 0, count = 0;
    pick_freehand_outline(xy, code, count);
    if (count <= 0) return;
    for (int k = 0; k < count; ++k) grow(b, float(xy[k]), float(xy[FREEHAND_ROW + k]));
  }
  zoom_to_view_area(b);
}

