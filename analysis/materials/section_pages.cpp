// The section pages of shells, thick shells and solids, and the dispatcher
// that opens a property's page.
#include "analysis/materials/section_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "analysis/deck_writer.h"
#include "analysis/drawbeads/drawbead_page.h"
#include "base/defaults.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/param_table_block.h"
#include "model/db_tables.h"

namespace {

constexpr int MSG_EDIT_SECTION = 102651;
constexpr int MSG_BEAD_OWN_PAGE = 102654;
constexpr int MSG_NO_FORMULATION = 102656;
constexpr int MSG_CHOOSE_FORMULATION = 102657;
constexpr int MSG_CURRENT_FORMULATION = 102748;
constexpr int MSG_ENTER_PARAMETERS = 101679;
constexpr int MENU_FORMULATIONS = 80009;

const char* const FORMULATIONS[16] = {
    "HUGHES-LIU",           "BELYTSCHKO-TSAY",      "BCIZ TRIANGULAR",      "C0 TRIANGULAR",
    "BELYTSCHKO-TSAY MEMR", "S/R HUGHES-LIU",       "S/R ROT HUGHES-LIU",   "BELYTSCHKO-LEVIATHAN",
    "FULLY INTEGRATED B-T", "BELYTS-WONG-CHIANG",   "FAST ROT HUGHES-LIU",  "PLANE STRESS",
    "PLANE STRAIN",         "AXISYMMETRIC(area)",   "AXISYMMETRIC(volume)", "FULL INTEGRATED"};

void put(char* field, int n, const char* text) {
  std::memset(field, ' ', n);
  std::memcpy(field, text, std::min<size_t>(std::strlen(text), n));
}

void clear_table() { std::memset(&TABLEBLOCK, 0, sizeof TABLEBLOCK); }

void set_row(int r, const char* label, int kind, float value, float def) {
  put(TABLEBLOCK.labels[r], TABLE_LABEL_LEN, label);
  TABLEBLOCK.kinds[r] = kind;
  TABLEBLOCK.columns[r] = 1;
  TABLEBLOCK.values[r][0] = value;
  TABLEBLOCK.defaults[r][0] = def;
}

// Row 0: the section title's name field from the title's first 8 characters.
void set_name_row(const char* title) {
  set_row(0, "SECTION TITLE", 3, 0, 0);
  std::memset(TABLEBLOCK.texts[0][0], ' ', TABLE_TEXT_LEN);
  std::memcpy(TABLEBLOCK.texts[0][0], title, 8);
}

// The name field as 8 characters: a NUL ends it, blanks follow.
void name_field(char* out) {
  std::memset(out, ' ', 8);
  for (int i = 0; i < 8 && TABLEBLOCK.texts[0][0][i] != 0; ++i) out[i] = TABLEBLOCK.texts[0][0][i];
}

// OK: the title's first 8 characters take the name field; the short name
// too unless the field is blank.
void store_name(char* name, char* title) {
  char field[8];
  name_field(field);
  std::memcpy(title, field, 8);
  if (std::any_of(field, field + 8, [](char c) { return c != ' '; })) std::memcpy(name, field, 8);
}

int show_table(int rows) {
  print_msg(MSG_ENTER_PARAMETERS, "");
  int columns = 0, result = 0;
  edit_table_f(columns, rows, result);
  return result;
}

float default_real(const char* key, float fallback) {
  int state = -1;
  float v = fallback;
  get_default_float(key, 0, state, v);
  return state < 0 || state == -2 ? fallback : v;
}
int default_int(const char* key, int fallback) {
  int state = -1, v = fallback;
  get_default_int(key, 0, state, v);
  return state < 0 ? fallback : v;
}

}  // namespace

const char* shell_formulation_name(int formulation) {
  return formulation >= 1 && formulation <= 16 ? FORMULATIONS[formulation - 1] : nullptr;
}

void SHELLSECPAGE(const int&, char* name, int& kind, char* title, float* rec, int& status) {
  const float shear = default_real("shear factor", 0.833f);
  const int points = default_int("number of intergration point", 3);
  const int rule = default_int("quadrature rule", 0);
  const float thickness = default_real("uniform thickness", 1.0f);
  if (status == 1 || kind == 3) {
    print_msg(MSG_EDIT_SECTION, "");
  } else if (kind == 33) {
    print_msg(MSG_BEAD_OWN_PAGE, "");
    status = 0;
    return;
  } else if (kind == 0) {
    std::memcpy(title, name, 8);
    rec[1] = shear;
    rec[2] = static_cast<float>(points);
    rec[3] = 1;
    rec[4] = static_cast<float>(rule);
    for (int w = 5; w <= 8; ++w) rec[w] = thickness;
    kind = 3;
  } else {
    print_msg(MSG_NO_FORMULATION, "");
    print_msg(MSG_CHOOSE_FORMULATION, "");
    int answer = 0;
    draw_menu_f(MENU_FORMULATIONS, answer);
    if (answer < 1 || answer == 12) {
      kind = 0;
      status = 0;
      return;
    }
    rec[0] = static_cast<float>(answer);
    kind = answer;
  }
  clear_table();
  const int form = static_cast<int>(rec[0]);
  char head[32];
  if (const char* n = shell_formulation_name(form))
    std::snprintf(head, sizeof head, "%s", n);
  else
    std::snprintf(head, sizeof head, "SHELL FORMULATION %d", form);
  put(TABLEBLOCK.title, TABLE_TITLE_LEN, head);
  set_name_row(title);
  set_row(1, "SHEAR FACTOR", 2 + TABLE_ADVANCED, rec[1], shear);
  set_row(2, "NO. OF INT. POINTS", 1, rec[2], static_cast<float>(points));
  set_row(3, "PRINT OPTION (1-3)", 1 + TABLE_ADVANCED, rec[3], 1);
  set_row(4, "QUADRATURE RULE (0-1)", 1 + TABLE_ADVANCED, rec[4], static_cast<float>(rule));
  const bool uniform = rec[5] == rec[6] && rec[5] == rec[7] && rec[5] == rec[8];
  set_row(5, "UNIFORM THICKNESS", 2, uniform ? rec[5] : 0.0f, thickness);
  for (int r = 6; r <= 9; ++r) {
    char label[32];
    std::snprintf(label, sizeof label, "THICKNESS AT NODE %d", r - 5);
    set_row(r, label, 2 + TABLE_ADVANCED, rec[r - 1], thickness);
  }
  set_row(10, "REFERENCE SURFACE", 3 + TABLE_ADVANCED, 0, 0);
  put(TABLEBLOCK.texts[10][0], TABLE_TEXT_LEN, rec[9] == 1 ? "Top" : rec[9] == -1 ? "Bottom" : "Middle");
  if (show_table(6) != 1) {
    status = 0;
    return;
  }
  for (int r = 1; r <= 4; ++r) rec[r] = TABLEBLOCK.values[r][0];
  if (TABLEBLOCK.values[5][0] != 0)
    for (int w = 5; w <= 8; ++w) rec[w] = TABLEBLOCK.values[5][0];
  else
    for (int r = 6; r <= 9; ++r) rec[r - 1] = TABLEBLOCK.values[r][0];
  if (rec[5] > 0) CONTOFFSET = 0.6f * rec[5];
  const char surface = TABLEBLOCK.texts[10][0][0];
  rec[9] = surface == 'T' ? 1.0f : surface == 'B' ? -1.0f : 0.0f;
  store_name(name, title);
  status = 1;
}

void TSHELLSECPAGE(const int&, char* name, int& kind, char* title, float* rec, int& status) {
  float shear_default = 0.833f, points_default = 2;
  if (status == 1) {
    print_msg(MSG_EDIT_SECTION, "");
    shear_default = points_default = 0;
  } else {
    std::memcpy(title, name, 8);
    rec[0] = 1, rec[1] = 0.833f, rec[2] = 2, rec[3] = 1, rec[4] = 0;
    kind = 4;
  }
  clear_table();
  put(TABLEBLOCK.title, TABLE_TITLE_LEN, "TSHELL");
  set_name_row(title);
  set_row(1, "ELFORM (1-3)", 1, rec[0], 1);
  set_row(2, "SHEAR FACTOR", 2, rec[1], shear_default);
  set_row(3, "NO. OF INT. POINTS", 1, rec[2], points_default);
  set_row(4, "PRINT OPTION (1-3)", 1, rec[3], 0);
  set_row(5, "QUADRATURE RULE (0-1)", 1, rec[4], 0);
  if (show_table(6) != 1) {
    status = 0;
    return;
  }
  for (int r = 1; r <= 5; ++r) rec[r - 1] = TABLEBLOCK.values[r][0];
  store_name(name, title);
  status = 1;
}

void SOLIDSECPAGE(const int&, char* name, int& kind, char* title, float* rec, int& status) {
  if (status == 1) {
    print_msg(MSG_EDIT_SECTION, "");
  } else {
    std::memcpy(title, name, 8);
    rec[0] = 2;
    kind = 1;
  }
  clear_table();
  put(TABLEBLOCK.title, TABLE_TITLE_LEN, "SOLID");
  set_name_row(title);
  set_row(1, "ELFORM (1-2)", 1, rec[0], 2);
  if (show_table(2) != 1) {
    status = 0;
    return;
  }
  rec[0] = TABLEBLOCK.values[1][0];
  store_name(name, title);
  status = 1;
}

void DBPROPPAGE(const int& k, int& flag) {
  BEADTABLEMODE = 1;
  DRAWBEADPAGE(k, PROPNAME[k], PROPTYPE[k], PROPTITLE[k], PROPREC[k], flag);
  BEADTABLEMODE = 0;
}

void PROPPAGE(const int& n, const int& code) {
  if (n < 1 || n > NPROP) return;
  int status = 1;
  if (code == 33) {
    PROPTYPE[n] = 33;
    DBPROPPAGE(n, status);
    return;
  }
  if (code == 37 || code == 38) {
    const int k = CURPROP;
    if (k < 1 || k > NPROP) return;
    const float before = PROPREC[k][0];
    if (code == 37)
      TSHELLSECPAGE(k, PROPNAME[k], PROPTYPE[k], PROPTITLE[k], PROPREC[k], status);
    else
      SOLIDSECPAGE(k, PROPNAME[k], PROPTYPE[k], PROPTITLE[k], PROPREC[k], status);
    if (status == 0) PROPREC[k][0] = before;
    return;
  }
  char text[81];
  std::memset(text, ' ', 80);
  text[80] = 0;
  const char* current = shell_formulation_name(static_cast<int>(PROPREC[n][0]));
  if (current) std::memcpy(text, current, std::min<size_t>(std::strlen(current), 20));
  text[20] = 0;
  print_msg(MSG_CURRENT_FORMULATION, text);
  print_msg(MSG_CHOOSE_FORMULATION, "");
  const float before = PROPREC[n][0];
  PROPREC[n][0] = static_cast<float>(code);
  SHELLSECPAGE(n, PROPNAME[n], PROPTYPE[n], PROPTITLE[n], PROPREC[n], status);
  if (status == 0) PROPREC[n][0] = before;
}
