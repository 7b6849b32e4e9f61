// The load-curve store and the rules that keep references to it consistent.
#include "analysis/curves/load_curve_store.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analysis/tool_setup.h"
#include "autosetup/curves/curve_editor.h"
#include "base/messages.h"
#include "model/db_tables.h"
#include "model/store.h"

LoadCurveStore LCURVES;
float D3PCURVE = 20.0f;
CurveEditDriver CURVEEDITDRIVER = nullptr;

namespace {

constexpr int TOOL_STORE_COLS = 4;  // the tool columns that hold store positions
constexpr int DRAWBEAD_PROPERTY = 33;

// The 1-based words of a material type that hold curve numbers: its curve
// fields and its forming-limit curve word.
struct CurveWords {
  int type;
  int words[4];
};
constexpr CurveWords kMaterialCurveWords[] = {
    {1, {99}},          {12, {99}},          {18, {10}},     {24, {10, 11, 28}}, {64, {10}},
    {113, {99}},        {123, {10, 11, 32, 99}}, {36, {11, 21}}, {37, {7, 8}},    {39, {7, 8}},
    {103, {6, 99}},     {122, {11, 99}},     {125, {99}},    {133, {99}},
};

void set_name(char* dst, const char* src) {
  std::memset(dst, ' ', 8);
  for (int i = 0; i < 8 && src[i]; ++i) dst[i] = src[i];
}

}  // namespace

void reset_load_curve_store() {
  std::memset(&LCURVES, 0, sizeof LCURVES);
  D3PCURVE = 20.0f;
}

int find_load_curve(int number) {
  if (number < 1) return 0;
  for (int p = 1; p <= LCURVES.count && p <= CURVE_MAX; ++p)
    if (LCURVES.number[p] == number) return p;
  return 0;
}

int append_load_curve(int number, int kind, const char* name, int n, const float (*xy)[2]) {
  if (LCURVES.count >= CURVE_MAX) {
    print_msg(101773, "");
    return 0;
  }
  const int p = ++LCURVES.count;
  LCURVES.number[p] = number;
  LCURVES.kind[p] = kind;
  std::memcpy(LCURVES.name[p], name, 8);
  if (n < 0) n = 0;
  if (n > CURVEPT_USE) n = CURVEPT_USE;
  LCURVES.npt[p] = n;
  if (n > 0) std::memcpy(LCURVES.xy[p], xy, sizeof(float) * 2 * std::size_t(n));
  LCURVES.xy[p][CURVEPT_MAX - 1][0] = LCURVES.xy[p][CURVEPT_MAX - 1][1] = 0.0f;
  if (number > LCURVES.last) LCURVES.last = number;
  return p;
}

int unclashed_curve_number(int number) {
  if (!find_load_curve(number)) return number;
  const int replacement = LCURVES.last + 1;
  ring_bell();
  char text[61];
  std::snprintf(text, sizeof text, "%8d,%8d", number, replacement);
  print_msg(101029, text);
  return replacement;
}

void remove_load_curve(int p) {
  const int n = LCURVES.count;
  if (p < 1 || p > n) return;
  const int removed = LCURVES.number[p];
  for (int q = p; q < n; ++q) {
    LCURVES.number[q] = LCURVES.number[q + 1];
    LCURVES.npt[q] = LCURVES.npt[q + 1];
    LCURVES.kind[q] = LCURVES.kind[q + 1];
    std::memcpy(LCURVES.name[q], LCURVES.name[q + 1], 8);
    std::memcpy(LCURVES.xy[q], LCURVES.xy[q + 1], sizeof LCURVES.xy[q]);
  }
  LCURVES.count = n - 1;
  if (p != n) {
    int largest = 0;
    for (int q = 1; q <= LCURVES.count; ++q)
      if (LCURVES.number[q] > largest) largest = LCURVES.number[q];
    LCURVES.last = largest;
  }
  for (int c = 0; c < TOOL_STORE_COLS; ++c)
    for (int t = 0; t < NTOOL && t < TOOL_CAP; ++t) {
      int& v = TOOLCURVE[c][t];
      if (v == p)
        v = 0;
      else if (v > p)
        --v;
    }
  // Only a draw-bead property holds a curve number in word 8 (a shell's is
  // a thickness).
  for (int s = 1; s <= NPROP && s <= MAT_MAX; ++s)
    if (PROPTAB.type[s] == DRAWBEAD_PROPERTY && PROPTAB.parm[s][7] == float(removed)) PROPTAB.parm[s][7] = 0.0f;
  if (D3PCURVE < 0.0f && -D3PCURVE == float(removed)) D3PCURVE = 20.0f;
  LCURVES.xy[n][CURVEPT_MAX - 1][1] = 0.0f;
}

void remove_all_load_curves() {
  for (int p = 1; p <= CURVE_MAX; ++p) LCURVES.xy[p][CURVEPT_MAX - 1][1] = 0.0f;
  LCURVES.count = 0;
  for (int c = 0; c < TOOL_STORE_COLS; ++c)
    for (int t = 0; t < TOOL_CAP; ++t) TOOLCURVE[c][t] = 0;
}

void renumber_load_curve(const int& p, const int& b, int& status) {
  status = -1;
  if (p < 1 || p > LCURVES.count) return;
  if (b < 1) {
    print_msg(101799, "");
    return;
  }
  const int a = LCURVES.number[p];
  const int other = find_load_curve(b);
  if (other && other != p) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", b);
    print_msg(101800, text);
    return;
  }
  status = 1;
  LCURVES.number[p] = b;
  if (b > LCURVES.last) LCURVES.last = b;
  if (a == b) return;
  const float fa = float(a), fb = float(b);
  for (int m = 1; m <= NMAT && m <= MAT_MAX; ++m)
    for (const CurveWords& cw : kMaterialCurveWords) {
      if (cw.type != MATTAB.type[m]) continue;
      for (int w : cw.words)
        if (w > 0 && MATTAB.parm[m][w - 1] == fa) MATTAB.parm[m][w - 1] = fb;
    }
  for (int s = 1; s <= NPROP && s <= MAT_MAX; ++s)
    if (PROPTAB.type[s] == DRAWBEAD_PROPERTY && PROPTAB.parm[s][7] == fa) PROPTAB.parm[s][7] = fb;
  if (D3PCURVE < 0.0f && -D3PCURVE == fa) D3PCURVE = -fb;
}

void edit_material_curve(int& number, const int& mode) {
  int p = find_load_curve(number);
  if (p) {
    const int kind = LCURVES.kind[p];
    if (!(kind <= 0 || (kind == CURVEKIND_FLC && mode != 0))) p = 0;
  }
  if (!p) number = 0;
  if (!p && LCURVES.count >= CURVE_MAX) {
    print_msg(101773, "");
    return;
  }
  static double pts[CURVEPT_MAX][2];
  int n = 0;
  if (p) {
    n = LCURVES.npt[p] < CURVEPT_USE ? LCURVES.npt[p] : CURVEPT_USE;
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < 2; ++k) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", double(LCURVES.xy[p][i][k]));
        pts[i][k] = std::strtod(text, nullptr);
      }
  }
  const int editor_kind = mode == 0 ? CURVEEDIT_SSC : mode == 1 ? CURVEEDIT_FLC : CURVEEDIT_GENERAL;
  const int got = CURVEEDITDRIVER ? CURVEEDITDRIVER(pts, n, CURVEPT_USE, editor_kind)
                                  : edit_points_with_curve_editor(pts, n, CURVEPT_USE, editor_kind);
  if (got < 1) return;
  n = got < CURVEPT_USE ? got : CURVEPT_USE;
  static float xy[CURVEPT_MAX][2];
  for (int i = 0; i < n; ++i) xy[i][0] = float(pts[i][0]), xy[i][1] = float(pts[i][1]);
  if (p) {
    LCURVES.npt[p] = n;
    std::memcpy(LCURVES.xy[p], xy, sizeof(float) * 2 * std::size_t(n));
    return;
  }
  const int fresh = LCURVES.last + 1;
  char name[16];
  std::snprintf(name, sizeof name, mode == 0 ? "S-S%d" : mode == 1 ? "FLC%d" : "CUR%d", fresh);
  char padded[8];
  set_name(padded, name);
  if (append_load_curve(fresh, mode == 1 ? CURVEKIND_FLC : CURVEKIND_GENERAL, padded, n, xy))
    number = fresh;
}
