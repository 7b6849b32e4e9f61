#include "geometry/line_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/defaults.h"
#include "base/questions.h"
#include "edit/edit_kernel_hooks.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "graphics/model_display.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/part_ops.h"
#include "model/store.h"

namespace {
constexpr int MSG_LINE_TABLE_FULL = 102046;
constexpr int MSG_LINE_POINTS_FULL = 101985;
constexpr int MSG_NO_CURRENT_PART = 100413;
constexpr int MSG_ASK_SHOW_PART = 104257;
constexpr int MSG_PART_STAYS_HIDDEN = 100288;
}  // namespace

int line_first(int l) { return l <= 1 ? 1 : LINEPK[l - 1] / 1000 + 1; }
int line_last(int l) { return LINEPK[l] / 1000; }
int line_part_of(int l) { return LINEPK[l] % 1000; }

bool line_room(int lines, int points, bool bell) {
  if (NLINE + lines > LINECAP || NLINE + lines > LINE_SLOTS) {
    int cap = LINECAP;
    EXTLINE(lines, cap);
    if (bell) kernel_bell();
    kernel_msg(MSG_LINE_TABLE_FULL);
    return false;
  }
  if (NLPT + points >= LPTCAP || NLPT + points > LPT_SLOTS) {
    int cap = LPTCAP;
    EXTLINEPT(points, cap);
    if (bell) kernel_bell();
    kernel_msg(MSG_LINE_POINTS_FULL);
    return false;
  }
  return true;
}

bool line_current_part() {
  if (CURPART < 1 || CURPART > NPART) {
    kernel_bell();
    kernel_msg(MSG_NO_CURRENT_PART);
    return false;
  }
  if (PARTON[CURPART] < 1) {
    kernel_bell();
    if (kernel_ask_yes_no(MSG_ASK_SHOW_PART, "") == 1) {
      PARTON[CURPART] = 1;
      int mode = 1;
      SHOWPART(CURPART, mode);
      redraw_graphics();
      REDRAWMDL();
    } else {
      kernel_msg(MSG_PART_STAYS_HIDDEN);
    }
  }
  return true;
}

int enter_new_line(int p) {
  ++NLINE;
  LINEID[NLINE] = ++MAXLID;
  LINEPK[NLINE] = NLPT * 1000 + p;
  return NLINE;
}

bool append_points(const float* points, int n) {
  if (n < 0 || NLPT + n > LPT_SLOTS || NLPT + n > LPTCAP) return false;
  std::memcpy(LINEXYZ[NLPT + 1], points, sizeof(float) * 3 * std::size_t(n));
  NLPT += n;
  return true;
}

void draw_line_into_part(int p, int first, int last) {
  open_struct(1000 + p);
  SETPARTCOLOR(p);
  DRAWPOLYLINE(LINEXYZ + 1, first, last);
  close_struct();
  redraw_graphics();
}

bool closed_line_option() {
  static const char key[] = "closed line option";
  int state = -1;
  char text[DEFAULT_VALUE_SIZE] = {};
  get_default_str(key, int(sizeof key - 1), state, text);
  return state >= 0 && std::strncmp(text, "yes", 3) == 0;
}

namespace {
// The value dialog with one field of the type (0 integer, 1 float).
int ask_one(const char* title, const char* label, int type, int& ivalue, float& fvalue) {
  const int types[1] = {type};
  int ints[1] = {ivalue};
  float vals[1] = {fvalue};
  char texts[24] = {};
  char labels[9];
  std::snprintf(labels, sizeof labels, "%-8s", label);
  int result = 3;
  ask_values_f(title, int(std::strlen(title)), labels, 8, 1, ints, vals, texts, 24, types, result);
  if (result == 1) ivalue = ints[0], fvalue = vals[0];
  return result;
}
}  // namespace

int ask_one_float(const char* title, const char* label, float& value) {
  int unused = 0;
  return ask_one(title, label, 1, unused, value);
}

int ask_one_int(const char* title, const char* label, int& value) {
  float unused = 0;
  return ask_one(title, label, 0, value, unused);
}

int ask_one_text(const char* title, const char* label, char* text, int length) {
  const int types[1] = {2};
  int ints[1] = {0};
  float vals[1] = {0};
  const int n = std::min(length, 23);
  char texts[24];
  std::memset(texts, ' ', sizeof texts);
  std::memcpy(texts, text, std::size_t(n));
  texts[23] = 0;
  char labels[9];
  std::snprintf(labels, sizeof labels, "%-8s", label);
  int result = 3;
  ask_values_f(title, int(std::strlen(title)), labels, 8, 1, ints, vals, texts, 24, types, result);
  if (result == 1) {
    int typed = 0;
    while (typed < n && texts[typed] != 0) ++typed;
    std::memset(text, ' ', std::size_t(n));
    std::memcpy(text, texts, std::size_t(typed));
  }
  return result;
}

void fixed_field(char* out, float value, int w, int d) {
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, "%*.*f", w, d, double(value));
  if (n < 0 || n > w || !std::isfinite(value)) {
    std::memset(out, '*', std::size_t(w));
    out[w] = '\0';
    return;
  }
  std::memcpy(out, buf, std::size_t(n) + 1);
}
