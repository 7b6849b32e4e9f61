#include "geometry/lcs_commands.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/questions.h"
#include "edit/boundary_lines.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/fixed_fields.h"
#include "graphics/node_draw.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "model/screen_polygons.h"

int LCSGLOBAL = 0;
int LCSPICKMODE = 1;
int LCSPICK[LCS_MAX + 1];

namespace {

constexpr int MSG_READY = 100226;
constexpr int MSG_GLOBAL_PICKED = 100685;
constexpr int MSG_NOT_POSITIVE = 101385;
constexpr int MSG_GLOBAL_ACTIVE = 102156;
constexpr int MSG_LOCAL_ACTIVE = 102157;
constexpr int MSG_SHOWN = 102158;
constexpr int MSG_HIDDEN = 102159;
constexpr int MSG_LIST_LINE = 102160;
constexpr int MSG_TABLE_FULL = 102161;
constexpr int MSG_ASK_ID = 102162;
constexpr int MSG_ID_USED = 102163;
constexpr int MSG_DEFINE = 102164;
constexpr int MSG_NO_SYSTEMS = 102165;
constexpr int MSG_COPY_ORIGIN = 102166;
constexpr int MSG_NO_STEP_BACK = 102167;
constexpr int MSG_NONE_PICKED = 102168;
constexpr int MSG_PICKED = 102170;
constexpr int MSG_SELECT = 102174;
constexpr int MSG_ACTIVE_EXCLUDED = 102176;
constexpr int MSG_TWICE = 102177;
constexpr int MSG_ASK_ONE_ID = 102178;
constexpr int MSG_ASK_RANGE = 102179;
constexpr int MSG_TAKEN_RANGE = 102181;
constexpr int MSG_TAKEN_RECT = 102182;
constexpr int MSG_TAKEN_POLY = 102183;
constexpr int MSG_NOTHING_TO_MODIFY = 102184;
constexpr int MSG_ASK_ANGLE = 102185;
constexpr int MODIFY_MENU = 90009;

int LCSMARK[LCS_MAX + 1];

struct Arrays {
  const int* linepk;
  const float (*linexyz)[3];
  const int* nodeid;
  const float (*nodxyz)[3];
  const int (*elemrec)[ELEMREC_WORDS];
};

void msg_int(int number, int v, int width) { kernel_msg(number, field_i(v, width).c_str()); }

void open_hl() {
  begin_highlight();
  IHILITE = 1;
}
void close_hl() {
  end_highlight();
  IHILITE = 0;
}

void draw(int n, int mode) {
  if (n >= 1 && n <= NLCS) DRAWLCS(LCSORG[n], n, mode);
}

// One integer in the value dialog; the answer (1 OK, 2 back, 3 cancel).
int ask_ints(const char* title, const char* labels, int count, int* values) {
  const int types[3] = {0, 0, 0};
  float reals[3] = {0, 0, 0};
  char texts[72] = {};
  int answer = 3;
  const int title_length = int(std::strlen(title));
  ask_values_f(title, title_length, labels, 8, count, values, reals, texts, 24, types, answer);
  return answer;
}

int index_of_id(int id) {
  for (int i = 1; i <= NLCS; ++i)
    if (LCSID[i] == id) return i;
  return 0;
}

// The active system after a new one: the old one drawn normal, or the
// corner triad rebuilt when the global system was active; the new one
// active and drawn.
void make_active(int k) {
  if (ACTLCS > 0)
    draw(ACTLCS, 0);
  else
    build_axis_triad();
  ACTLCS = k;
  draw(k, 5);
  redraw_graphics();
  SETLCSMATRIX();
}

// The unselected look of system i.
void unselect_look(int i) { draw(i, i == ACTLCS ? 15 : 10); }

// The point dialog from `point` until it gives a point or is cancelled: -1
// cancelled, else 1.
int ask_point(const Arrays& a, float* point) {
  for (;;) {
    int status = 0;
    const int option = 1;
    ASKGRIDPT(a.linepk, a.linexyz, a.nodeid, a.nodxyz, a.elemrec, point, option, status);
    if (status == -1) return -1;
    if (status != -2) return 1;
    kernel_bell();
    kernel_msg(MSG_NO_STEP_BACK);
  }
}

void screen_xy(const float* p, float& u, float& v) {
  u = VIEWAXES[0][0] * p[0] + VIEWAXES[0][1] * p[1] + VIEWAXES[0][2] * p[2];
  v = VIEWAXES[1][0] * p[0] + VIEWAXES[1][1] * p[1] + VIEWAXES[1][2] * p[2];
}

void activate(const Arrays& a) {
  open_hl();
  int choice = 0;
  if (NLCS <= 0) {
    kernel_msg(MSG_NO_SYSTEMS);
  } else {
    LCSPICKMODE = 2;
    int count = 0;
    const int exclude = 0;
    SELECTLCS(a.linepk, a.linexyz, a.nodeid, a.nodxyz, a.elemrec, count, LCSPICK, exclude);
    choice = count > 0 ? LCSPICK[1] : -2;
  }
  close_hl();
  redraw_graphics();
  if (choice < 0) {
    kernel_msg(MSG_READY);
    return;
  }
  const int previous = ACTLCS;
  ACTLCS = choice;
  if (previous > 0) draw(previous, 0);
  if (choice > 0) {
    msg_int(MSG_LOCAL_ACTIVE, LCSID[choice], 8);
    if (previous <= 0) build_axis_triad();
    draw(choice, 5);
  } else {
    kernel_msg(MSG_GLOBAL_ACTIVE);
    build_axis_triad();
  }
  redraw_graphics();
  SETLCSMATRIX();
  kernel_msg(MSG_READY);
}

void remove_systems(const Arrays& a) {
  open_hl();
  LCSPICKMODE = 1;
  int count = 0;
  static int chosen[LCS_MAX + 1];
  const int exclude = 1;
  SELECTLCS(a.linepk, a.linexyz, a.nodeid, a.nodxyz, a.elemrec, count, chosen, exclude);
  close_hl();
  if (count <= 0) {
    redraw_graphics();
    kernel_msg(MSG_READY);
    return;
  }
  for (int k = 1; k <= count; ++k)
    if (chosen[k] >= 1 && chosen[k] <= NLCS && chosen[k] != ACTLCS) LCSID[chosen[k]] = 0;
  compact_lcs_table();
  DRAWNODES();
  redraw_graphics();
  SETLCSMATRIX();
  kernel_msg(MSG_READY);
}

// The list line of system i: ID, kind and origin (all three in exponent
// form when one of them is beyond the fixed range).
std::string list_line(int i) {
  const float* o = LCSORG[i];
  bool expo = false;
  for (int c = 0; c < 3; ++c)
    if (!(o[c] <= 99999.0f && o[c] >= -9999.0f)) expo = true;
  std::string t = field_i(LCSID[i], 8) + "," + LCSKINDNAME(LCSKIND[i]);
  for (int c = 0; c < 3; ++c) t += "," + (expo ? field_e(o[c], 10, 3) : field_f(o[c], 10, 3));
  return t;
}

void list_systems(const Arrays& a) {
  for (;;) {
    open_hl();
    if (NLCS <= 0) {
      kernel_msg(MSG_NO_SYSTEMS);
      close_hl();
      return;
    }
    LCSPICKMODE = 2;
    int count = -1;
    const int exclude = 0;
    SELECTLCS(a.linepk, a.linexyz, a.nodeid, a.nodxyz, a.elemrec, count, LCSPICK, exclude);
    close_highlight();
    redraw_graphics();
    if (count <= 0 || LCSPICK[1] < 1) {
      kernel_msg(MSG_READY);
      close_hl();
      redraw_graphics();
      return;
    }
    const int i = LCSPICK[1];
    kernel_msg(MSG_LIST_LINE, list_line(i).c_str());
    if (i != ACTLCS) draw(i, 0);
    redraw_graphics();
    close_hl();
  }
}

void show_or_hide() {
  LCSSHOW = LCSSHOW == 0 ? -1 : -LCSSHOW;
  kernel_msg(LCSSHOW > 0 ? MSG_SHOWN : MSG_HIDDEN);
  DRAWNODES();
  redraw_graphics();
  kernel_msg(MSG_READY);
}

void cross(const float* a, const float* b, float* c) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

// Turns system n by `degrees` about its own axis (1 X, 2 Y, 3 Z).
void rotate_system(int n, int axis, float degrees) {
  const float a = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  float x1[3] = {1, 0, 0}, y1[3] = {0, 1, 0}, z1[3] = {0, 0, 1};
  if (axis == 1) {
    y1[0] = 0, y1[1] = c, y1[2] = s;
    cross(x1, y1, z1);
  } else if (axis == 2) {
    x1[0] = c, x1[1] = 0, x1[2] = -s;
    cross(x1, y1, z1);
  } else {
    x1[0] = c, x1[1] = s, x1[2] = 0;
    cross(z1, x1, y1);
  }
  const int saved = ACTLCS;
  ACTLCS = n;
  SETLCSMATRIX();
  TRANSCURLCS(2, x1);
  TRANSCURLCS(2, z1);
  ACTLCS = saved;
  const float* o = LCSORG[n];
  for (int k = 0; k < 3; ++k) {
    LCSXPT[n][k] = o[k] + 100.0f * (x1[k] - o[k]);
    LCSZPT[n][k] = o[k] + 100.0f * (z1[k] - o[k]);
  }
  SETLCSMATRIX();
}

}  // namespace

void UTILCS() { LCSCOMMANDS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC); }

void LCSCOMMANDS(const int* linepk, const float (*linexyz)[3], const int* nodeid,
                 const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS]) {
  const Arrays a{linepk, linexyz, nodeid, nodxyz, elemrec};
  for (;;) {
    int code = 10;
    lcs_command_dialog(code);
    switch (code) {
      case 3: activate(a); break;
      case 4: show_or_hide(); break;
      case 5:
        CREATELCS(linepk, linexyz, nodeid, nodxyz, elemrec);
        kernel_msg(MSG_READY);
        break;
      case 6: remove_systems(a); break;
      case 7: list_systems(a); break;
      case 8:
        MODIFYLCS(linepk, linexyz, nodeid, nodxyz, elemrec);
        kernel_msg(MSG_READY);
        break;
      case 9:
        COPYLCS(linepk, linexyz, nodeid, nodxyz, elemrec);
        kernel_msg(MSG_READY);
        break;
      default: return;
    }
  }
}

void CREATELCS(const int* linepk, const float (*linexyz)[3], const int* nodeid,
               const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS]) {
  if (NLCS >= LCS_MAX) {
    kernel_bell();
    kernel_msg(MSG_TABLE_FULL);
    return;
  }
  int def = LCSMAXID + 1;
  if (NLCS <= 0) LCSMAXID = 1, def = 1;
  kernel_msg(MSG_ASK_ID);
  int id = def;
  for (;;) {
    int value = def;
    if (ask_ints("L.C.S. ID", "ID:     ", 1, &value) != 1) return;
    if (value < 0) {
      kernel_bell();
      kernel_msg(MSG_NOT_POSITIVE);
      continue;
    }
    id = value == 0 ? def : value;
    if (index_of_id(id) > 0) {
      kernel_bell();
      msg_int(MSG_ID_USED, id, 8);
      continue;
    }
    break;
  }
  kernel_msg(MSG_DEFINE);
  open_hl();
  float origin[3], axes[9];
  int status = 0;
  GETLCS(origin, axes, linepk, linexyz, nodeid, nodxyz, elemrec, status);
  close_hl();
  redraw_graphics();
  if (status != 0 && status != 1) return;
  const int k = append_lcs(id, 1, origin, axes, axes + 6);
  make_active(k);
}

void COPYLCS(const int* linepk, const float (*linexyz)[3], const int* nodeid,
             const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS]) {
  // A full table is reported as full (not with the definition prompt).
  if (NLCS >= LCS_MAX) {
    kernel_bell();
    kernel_msg(MSG_TABLE_FULL);
    return;
  }
  if (NLCS <= 0) {
    kernel_bell();
    kernel_msg(MSG_NO_SYSTEMS);
    return;
  }
  const Arrays a{linepk, linexyz, nodeid, nodxyz, elemrec};
  const int id = LCSMAXID + 1;
  open_hl();
  int picked = 0;
  PICKONELCS(linepk, linexyz, nodeid, nodxyz, elemrec, picked);
  if (picked < 0) {
    close_hl();
    return;
  }
  close_hl();
  int k = 0;
  if (picked > 0) {
    kernel_msg(MSG_COPY_ORIGIN);
    float p0[3], p[3];
    std::memcpy(p0, LCSORG[picked], sizeof p0);
    std::memcpy(p, p0, sizeof p);
    const int st = ask_point(a, p);
    redraw_graphics();
    if (st == -1) {
      draw(picked, picked == ACTLCS ? 5 : 0);
      redraw_graphics();
      return;
    }
    const int src = picked;
    k = ++NLCS;
    LCSID[k] = id;
    LCSKIND[k] = LCSKIND[src];
    for (int c = 0; c < 3; ++c) {
      const float d = p[c] - p0[c];
      LCSORG[k][c] = p[c];
      LCSZPT[k][c] = LCSZPT[src][c] + d;
      LCSXPT[k][c] = LCSXPT[src][c] + d;
    }
  } else {
    float p[3] = {0, 0, 0};
    if (ask_point(a, p) == -1) return;
    const float x[3] = {1, 0, 0}, z[3] = {0, 0, 1};
    k = append_lcs(id, 1, p, x, z);
  }
  LCSMAXID = id;
  make_active(k);
}

void MODIFYLCS(const int* linepk, const float (*linexyz)[3], const int* nodeid,
               const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS]) {
  if (NLCS <= 0) {
    kernel_bell();
    kernel_msg(MSG_NOTHING_TO_MODIFY);
    return;
  }
  const Arrays a{linepk, linexyz, nodeid, nodxyz, elemrec};
  open_hl();
  int n = -1;
  PICKONELCS(linepk, linexyz, nodeid, nodxyz, elemrec, n);
  if (n < 1) {
    close_hl();
    return;
  }
  for (;;) {
    IPICKST[1] = IPICKST[2] = 0;
    int item = 1;
    draw_menu_f(MODIFY_MENU, item);
    IPICKST[1] = IPICKST[2] = 1;
    if (item == -1 || item == -3 || item == 0) break;
    if (item == -2) item = 1;
    if (item == 1) {
      float p[3];
      std::memcpy(p, LCSORG[n], sizeof p);
      if (ask_point(a, p) == -1) break;  // a cancelled dialog moves nothing
      for (int c = 0; c < 3; ++c) {
        const float xd = (LCSXPT[n][c] - LCSORG[n][c]) / 100.0f;
        const float zd = (LCSZPT[n][c] - LCSORG[n][c]) / 100.0f;
        LCSXPT[n][c] = p[c] + 100.0f * xd;
        LCSZPT[n][c] = p[c] + 100.0f * zd;
        LCSORG[n][c] = p[c];
      }
      SETLCSMATRIX();
      break;
    }
    if (item < 2 || item > 4) break;
    const int saved = ACTLCS;
    ACTLCS = n;
    SETLCSMATRIX();
    kernel_msg(MSG_ASK_ANGLE);
    const int types[1] = {1};
    int ints[1] = {0};
    float angle[1] = {0.0f};
    char texts[24] = {};
    int answer = 3;
    ask_values_f("ROTATE ANGLE", 12, "ANG:    ", 8, 1, ints, angle, texts, 24, types, answer);
    ACTLCS = saved;
    SETLCSMATRIX();
    if (answer == 2) continue;
    if (answer != 1) break;
    rotate_system(n, item - 1, angle[0]);
    break;
  }
  close_hl();
  DRAWNODES();
  redraw_graphics();
}

void SELECTLCS(const int* linepk, const float (*linexyz)[3], const int* nodeid,
               const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS], int& count, int* list,
               const int& exclude) {
  (void)linepk, (void)linexyz, (void)nodeid, (void)nodxyz, (void)elemrec;
  const bool global_allowed = exclude != 1 && count != -1;
  count = 0;
  if (NLCS <= 0) {
    kernel_bell();
    kernel_msg(MSG_NO_SYSTEMS);
    return;
  }
  for (int i = 1; i <= NLCS; ++i) LCSMARK[i] = 0;
  const bool single = LCSPICKMODE == 2;
  auto take = [&](int i) {
    LCSMARK[i] = 1;
    list[++count] = i;
    draw(i, 16);
  };
  auto cancel_all = [&] {
    for (int k = 1; k <= count; ++k) unselect_look(list[k]);
    redraw_graphics();
    count = 0;
  };
  for (;;) {
    kernel_msg(MSG_SELECT);
    int global = global_allowed ? -1 : 0;
    int answer = single ? 2 : 1;
    lcs_pick_dialog(global, answer);
    if (answer == 10) {
      const int i = global;
      if (i < 1 || i > NLCS) {
        kernel_bell();
        kernel_msg(MSG_NONE_PICKED);
      } else if (exclude == 1 && i == ACTLCS) {
        kernel_bell();
        kernel_msg(MSG_ACTIVE_EXCLUDED);
      } else if (LCSMARK[i]) {
        kernel_bell();
        msg_int(MSG_TWICE, LCSID[i], 8);
      } else {
        take(i);
        redraw_graphics();
        if (single) return;
      }
    } else if ((answer == 3 || answer == 4) && !single) {
      float lo[2] = {0, 0}, hi[2] = {0, 0};
      if (answer == 3) {
        int st = 0;
        PICKWINDOW(lo[0], hi[0], lo[1], hi[1], st);
        if (st != 1) continue;
      } else {
        int mode = 1;
        PICKPOLYGON(mode);
        if (mode != 1) continue;
      }
      int taken = 0;
      for (int i = 1; i <= NLCS; ++i) {
        if (LCSID[i] <= 0) continue;
        float u = 0, v = 0;
        screen_xy(LCSORG[i], u, v);
        const bool inside = answer == 3 ? u >= lo[0] && u <= hi[0] && v >= lo[1] && v <= hi[1]
                                        : point_in_screen_polygon(u, v) == 1;
        if (!inside) continue;
        if (answer == 3) {
          if (i == ACTLCS) {
            kernel_bell();
            kernel_msg(MSG_ACTIVE_EXCLUDED);
            continue;
          }
          if (LCSMARK[i]) continue;
        } else {
          if (LCSMARK[i]) continue;
          if (i == ACTLCS) {
            kernel_bell();
            kernel_msg(MSG_ACTIVE_EXCLUDED);
            continue;
          }
        }
        take(i);
        ++taken;
      }
      redraw_graphics();
      msg_int(answer == 3 ? MSG_TAKEN_RECT : MSG_TAKEN_POLY, taken, 6);
    } else if (answer == 7) {
      if (single) {
        kernel_msg(MSG_ASK_ONE_ID);
        int id = LCSID[NLCS];
        const int r = ask_ints("C.S. ID", "ID:     ", 1, &id);
        if (r == 2) continue;
        if (r != 1) return;
        const int i = index_of_id(id);
        if (i < 1) {
          kernel_msg(MSG_NONE_PICKED);
          continue;
        }
        take(i);
        redraw_graphics();
        return;
      }
      kernel_msg(MSG_ASK_RANGE);
      int v[3] = {1, LCSID[NLCS], 1};
      const int r = ask_ints("C.S. RANGE", "FROM:   TO:     INC:    ", 3, v);
      if (r == 2) continue;
      if (r != 1) {
        cancel_all();
        return;
      }
      int from = v[0] == 0 ? 1 : v[0];
      int to = v[1] == 0 ? from : v[1];
      int inc = v[2] == 0 ? 1 : v[2];
      const int n = (to - from + inc) / inc;
      int taken = 0;
      for (int k = 0; k < n; ++k) {
        const int i = index_of_id(from + k * inc);
        if (i < 1 || LCSMARK[i]) continue;
        LCSMARK[i] = 1;
        if (i == ACTLCS) {
          kernel_bell();
          kernel_msg(MSG_ACTIVE_EXCLUDED);
          continue;
        }
        list[++count] = i;
        draw(i, 16);
        ++taken;
      }
      redraw_graphics();
      msg_int(MSG_TAKEN_RANGE, taken, 6);
    } else if (answer == 6) {
      if (!global_allowed) continue;
      list[1] = 0;
      count = 1;
      return;
    } else if (answer == -2) {
      if (count > 0) {
        const int i = list[count];
        unselect_look(i);
        LCSMARK[i] = 0;
        --count;
        redraw_graphics();
      }
    } else if (answer == 1) {
      return;
    } else if (answer == -1) {
      cancel_all();
      return;
    }
  }
}

void PICKONELCS(const int* linepk, const float (*linexyz)[3], const int* nodeid,
                const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS], int& result) {
  if (NLCS <= 0) {
    kernel_msg(MSG_NO_SYSTEMS);
    return;
  }
  LCSPICKMODE = 2;
  int count = result == -1 ? -1 : 0;
  const int exclude = 0;
  SELECTLCS(linepk, linexyz, nodeid, nodxyz, elemrec, count, LCSPICK, exclude);
  result = count > 0 ? LCSPICK[1] : -2;
}

void PICKLCS(int& index) {
  const int saved = IHILITE;
  IHILITE = 1;
  PICKONELCS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, index);
  IHILITE = saved;
  if (index < 0)
    kernel_msg(MSG_NONE_PICKED);
  else if (index == 0)
    kernel_msg(MSG_GLOBAL_PICKED);
  else
    msg_int(MSG_PICKED, LCSID[index], 8);
}

void CREATELCSID(int& id) {
  id = -1;
  const int before = NLCS;
  CREATELCS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  if (NLCS > before) id = LCSID[NLCS];
}
