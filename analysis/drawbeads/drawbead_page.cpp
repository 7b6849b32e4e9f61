// The draw-bead property page.
#include "analysis/drawbeads/drawbead_page.h"

#include <algorithm>
#include <cstring>

#include "analysis/draw_beads.h"
#include "analysis/section_table_extras.h"
#include "base/messages.h"
#include "base/param_table_block.h"
#include "model/db_tables.h"

namespace {

constexpr int MSG_ENTER_PARAMETERS = 101679;
constexpr int MSG_NO_BENDING_CURVE = 104377;
constexpr int MSG_NOT_POSITIVE = 101385;
constexpr int ROWS = 17;
constexpr float NEVER = 1e20f;

// One row of the page: label, kind (with the advanced offset) and the
// Default button's value. Row 0 is the title; rows 15 and 16 carry the
// full-lock flag and force for the dialog's full-lock controls.
struct PageRow {
  const char* label;
  int kind;
  float def;
};
constexpr int ADV = TABLE_ADVANCED;
const PageRow ROW[ROWS] = {
    {"SECTION TITLE", 3, 0},
    {"STATIC FRICTION COEF.", 2, 0.1f},
    {"DYNAMIC FRICTION COEF.", 2, 0},
    {"VISCOUS DAMPING COEF.", 2 + ADV, 20.0f},
    {"SLAVE PENALTY SCALE", 2 + ADV, 1.0f},
    {"MASTER PENALTY SCALE", 2 + ADV, 1.0f},
    {"PRINT SLAVE FORCES", 1 + ADV, 0},
    {"PRINT MASTER FORCES", 1 + ADV, 0},
    {"BENDING LOAD CURVE ID", 1, 0},
    {"NORMAL LOAD CURVE ID", 1 + ADV, 0},
    {"DRAW BEAD DEPTH", 2, 1.0f},
    {"BENDING CURVE SCALE", 2, 1.0f},
    {"DRAW BEAD BIRTH TIME", 2 + ADV, 0},
    {"DRAW BEAD DEATH TIME", 2 + ADV, NEVER},
    {"INTEGRATION POINTS", 1 + ADV, 0},
    {"", 0, 0},
    {"", 0, 0},
};

void put(char* field, int n, const char* text, int len) {
  std::memset(field, ' ', n);
  std::memcpy(field, text, std::min(len, n));
}

void fill_table(const char* title, float* values) {
  std::memset(&TABLEBLOCK, 0, sizeof TABLEBLOCK);
  put(TABLEBLOCK.title, TABLE_TITLE_LEN, "DRAW BEAD PROPERTIES", 20);
  if (values[12] == 0) values[12] = NEVER;  // a death time of 0 means never
  for (int r = 0; r < ROWS; ++r) {
    if (r < 15) {
      put(TABLEBLOCK.labels[r], TABLE_LABEL_LEN, ROW[r].label, static_cast<int>(std::strlen(ROW[r].label)));
      TABLEBLOCK.kinds[r] = ROW[r].kind;
    }
    TABLEBLOCK.columns[r] = 1;
    TABLEBLOCK.defaults[r][0] = ROW[r].def;
    if (r > 0) TABLEBLOCK.values[r][0] = values[r - 1];
  }
  put(TABLEBLOCK.texts[0][0], TABLE_TEXT_LEN, title, 8);
}

}  // namespace

void DRAWBEADPAGE(const int&, char* name, int& kind, char* title, float* values, int& flag) {
  bool fresh = flag == -1 || kind == 0;
  for (;;) {
    if (fresh) {
      std::memcpy(title, name, 8);
      values[0] = 0.1f;
      values[2] = 20.0f;
      values[3] = 1.0f;
      values[4] = 1.0f;
      values[9] = 1.0f;
      values[10] = 1.0f;
      values[11] = 0;
      values[12] = NEVER;
      values[13] = 0;
      values[14] = FULLLOCK == 1 ? 1.0f : 0.0f;
      values[15] = 0;
      kind = 33;
      fresh = false;
    }
    fill_table(title, values);
    print_msg(MSG_ENTER_PARAMETERS, "");
    int columns = 0, answer = 0;
    edit_table_f(columns, ROWS, answer);
    if (answer == 0) {
      flag = 0;
      return;
    }
    const float lock = TABLEBLOCK.values[15][0];
    if (lock == 0 && TABLEBLOCK.values[8][0] <= 0) {
      ring_bell();
      print_msg(MSG_NO_BENDING_CURVE, "");
      continue;
    }
    if (lock == 1.0f && TABLEBLOCK.values[16][0] <= 0) {
      ring_bell();
      print_msg(MSG_NOT_POSITIVE, "");
      continue;
    }
    // The name: the text up to its first NUL, blank padded.
    char field[8];
    std::memset(field, ' ', 8);
    for (int i = 0; i < 8 && TABLEBLOCK.texts[0][0][i] != 0; ++i) field[i] = TABLEBLOCK.texts[0][0][i];
    std::memcpy(name, field, 8);
    std::memcpy(title, field, 8);
    for (int r = 1; r < ROWS; ++r) values[r - 1] = TABLEBLOCK.values[r][0];
    if (values[14] == 1.0f) values[7] = 0;  // fully locked: no bending curve
    flag = answer;
    return;
  }
}

void reset_percentage_props() {
  for (int k = 1; k <= NPROP; ++k)
    if (PROPREC[k][13] == 1.0f) {
      PROPREC[k][6] = 0;
      PROPREC[k][9] = 1;
    }
}
