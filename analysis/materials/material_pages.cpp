#include "analysis/materials/material_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "analysis/deck_writer.h"
#include "base/messages.h"
#include "base/param_table_block.h"
#include "base/questions.h"
#include "graphics/primitives.h"

namespace {

constexpr int FLD_ROW = 98;
constexpr int MSG_PAGE = 101679;

enum Unit { NONE, DENS, STRESS, RATE };

// One shown row: its table row, label, value type (1 integer, 2 real, 11
// stress-strain curve), record word, and default (new record, and the
// Default button's when it differs), scaled by the unit factor. A row
// with fresh 0 keeps what the caller put into its word in a new record.
struct Row {
  int row;
  const char* label;
  int vtype;
  int word;
  double value;
  Unit unit = NONE;
  double button = -1;  // the Default button's value when >= 0
  bool fresh = true;
};

struct PageSpec {
  int type;
  const Row* rows;
  int nrows;
  int fld_word;
  int extra_zero;   // a further word cleared in a new record (0 none)
  int name_chars;   // characters of the name written into the title
  bool message;     // prints message 101679
  bool sweep;       // write back W1..W96 from rows 1..96, then the FLD word
};

double scaled(double v, Unit u) {
  switch (u) {
    case DENS: return v * UNITDENS;
    case STRESS: return v * UNITSTRESS;
    case RATE: return UNITDENS > 100.0f && UNITDENS < 1e10f ? 0.001 : 1.0;
    default: return v;
  }
}

#define DENSITY {1, "MASS DENSITY", 2, 1, 7.83e-9, DENS}
#define YOUNG {2, "YOUNGS MODULUS", 2, 2, 207000, STRESS}
#define POISSON {3, "POISSONS RATIO", 2, 3, 0.28}

const Row ROWS1[] = {DENSITY, YOUNG, POISSON};

const Row ROWS12[] = {
    DENSITY,
    {2, "SHEAR MODULUS", 2, 2, 0},
    {3, "YIELD STRESS", 2, 3, 210, STRESS},
    {4, "HARDENING MODULUS", 2, 4, 540, STRESS, 2},
    {5, "BULK MODULUS", 2, 5, 0},
};

const Row ROWS18[] = {
    DENSITY, YOUNG, POISSON,
    {4, "STRENGTH COEFF (K)", 2, 4, 648, STRESS},
    {5, "HARDENING EXPONENT(N)", 2, 5, 0.22},
    {6, "STRAIN RATE PARAM (C)", 2, 6, 0},
    {7, "STRAIN RATE PARAM (P)", 2, 7, 0},
    {8, "INITIAL YIELD STRESS", 2, 8, 0},
    {9, "FORMULATION (VP)", 2, 9, 0},
};

const Row ROWS24[] = {
    DENSITY, YOUNG, POISSON,
    {4, "YIELD STRESSS", 2, 4, 210, STRESS},
    {5, "TANGENT MODULUS", 2, 5, 0, NONE, -1, false},
    {6, "FAILURE PL. STRAIN", 2, 6, 0, NONE, -1, false},
    {7, "STEP SIZE FOR EL. DEL", 2, 7, 0, NONE, -1, false},
    {8, "STRAIN RATE PARA. : C", 2, 8, 0, NONE, -1, false},
    {9, "STRAIN RATE PARA. : P", 2, 9, 0, NONE, -1, false},
    {10, "LOAD CURVE ID(LCSS)", 11, 10, 0, NONE, -1, false},
    {11, "LOAD CURVE ID(LCSR)", 11, 11, 0, NONE, -1, false},
    {16, "EFF. STRAIN 1", 2, 12, 0},
    {17, "EFF. STRAIN 2", 2, 13, 0.0309},
    {18, "EFF. STRAIN 3", 2, 14, 0.0409},
    {19, "EFF. STRAIN 4", 2, 15, 0.05},
    {20, "EFF. STRAIN 5", 2, 16, 0.151},
    {21, "EFF. STRAIN 6", 2, 17, 0.301},
    {22, "EFF. STRAIN 7", 2, 18, 0.701},
    {23, "EFF. STRAIN 8", 2, 19, 0.901},
    {24, "EFF. STRESS 1", 2, 20, 210, STRESS},
    {25, "EFF. STRESS 2", 2, 21, 300, STRESS},
    {26, "EFF. STRESS 3", 2, 22, 314, STRESS},
    {27, "EFF. STRESS 4", 2, 23, 325, STRESS},
    {28, "EFF. STRESS 5", 2, 24, 390, STRESS},
    {29, "EFF. STRESS 6", 2, 25, 438, STRESS},
    {30, "EFF. STRESS 7", 2, 26, 505, STRESS},
    {31, "EFF. STRESS 8", 2, 27, 527, STRESS},
};

const Row ROWS64[] = {
    DENSITY, YOUNG, POISSON,
    {4, "MATERIAL CONSTANT (K)", 2, 4, 648, STRESS},
    {5, "HARDENING COEFF (M)", 2, 5, 0.0001},
    {6, "STRAIN RATE COEFF (N)", 2, 6, 0.22},
    {7, "INITIAL STRAIN RATE", 2, 7, 0.0002},
    {8, "FORMULATION FOR RATE", 2, 8, 0},
    {9, "FACTOR TO STRAIN RATE", 2, 9, 1, RATE},
};

const Row ROWS113[] = {
    DENSITY, YOUNG, POISSON,
    {4, "ADIABATIC TEMPERATURE (CP)", 2, 4, 648, STRESS},
    {5, "INITIAL TEMPERATURE (T0)", 2, 5, 0},
    {6, "REFERENCE TEMPERATURE(TREF)", 2, 6, 0},
    {7, "REFERENCE TEMPERATURE(TA0)", 2, 7, 0},
    {8, "MARTENSITE RATE EQ. PARAM(A)", 2, 8, 0},
    {9, "MARTENSITE RATE EQ. PARAM(B)", 2, 9, 0},
    {10, "MARTENSITE RATE EQ. PARAM(C)", 2, 10, 0},
    {11, "MARTENSITE RATE EQ. PARAM(D)", 2, 11, 0},
    {12, "MARTENSITE RATE EQ. PARAM(P)", 2, 12, 0},
    {13, "MARTENSITE RATE EQ. PARAM(Q)", 2, 13, 0},
    {14, "MARTENSITE RATE EQ. PARAM(E0MART)", 2, 14, 0},
    {15, "INIT. VOL. FRACTION OF MAT.(VM0)", 2, 15, 0},
    {16, "HARDEDNING LAW PARAM(AHS)", 2, 16, 0},
    {17, "HARDEDNING LAW PARAM(BHS)", 2, 17, 0},
    {18, "HARDEDNING LAW PARAM(M)", 2, 18, 0},
    {19, "HARDEDNING LAW PARAM(N)", 2, 19, 0},
    {20, "HARDEDNING LAW PARAM(EPS0)", 2, 20, 0},
    {21, "HARDEDNING LAW PARAM(HMART)", 2, 21, 0},
    {22, "HARDEDNING LAW PARAM(K1)", 2, 22, 0},
    {23, "HARDEDNING LAW PARAM(K2)", 2, 23, 0},
};

const Row ROWS123[] = {
    DENSITY, YOUNG, POISSON,
    {4, "YIELD STRESS", 2, 4, 648, STRESS},
    {5, "TANGENT MODULUS", 2, 5, 0},
    {6, "FAILUER FLAG(FAIL)", 2, 6, 1e20},
    {7, "MININUM TIME STEP", 2, 7, 0},
    {8, "STRIAM RATE PARAMETER (C)", 2, 8, 0},
    {9, "STRIAM RATE PARAMETER (P)", 2, 9, 0},
    {10, "LOAD CURVE ID(LCSS)", 11, 10, 0},
    {11, "LOAD CURVE ID(LCSR)", 11, 11, 0},
    {12, "FORMULATION FOR RATE EFFECTS(VP)", 1, 12, 0},
    {13, "THINNING PLASTIC STRAIN AT FAILURE", 2, 13, 0},
    {14, "MAJOR IN PLANE AT FAILURE", 2, 14, 0},
    {15, "NUMBER OF INTERGRATION", 1, 15, 0},
    {16, "EFF. PLASTIC STR. VALUES(EPS1)", 2, 16, 0},
    {17, "EFF. PLASTIC STR. VALUES(EPS2)", 2, 17, 0},
    {18, "EFF. PLASTIC STR. VALUES(EPS3)", 2, 18, 0},
    {19, "EFF. PLASTIC STR. VALUES(EPS4)", 2, 19, 0},
    {20, "EFF. PLASTIC STR. VALUES(EPS5)", 2, 20, 0},
    {21, "EFF. PLASTIC STR. VALUES(EPS6)", 2, 21, 0},
    {22, "EFF. PLASTIC STR. VALUES(EPS7)", 2, 22, 0},
    {23, "EFF. PLASTIC STR. VALUES(EPS8)", 2, 23, 0},
    {24, "COR. YIELD STR. VALUES(ES1)", 2, 24, 0},
    {25, "COR. YIELD STR. VALUES(ES2)", 2, 25, 0},
    {26, "COR. YIELD STR. VALUES(ES3)", 2, 26, 0},
    {27, "COR. YIELD STR. VALUES(ES4)", 2, 27, 0},
    {28, "COR. YIELD STR. VALUES(ES5)", 2, 28, 0},
    {29, "COR. YIELD STR. VALUES(ES6)", 2, 29, 0},
    {30, "COR. YIELD STR. VALUES(ES7)", 2, 30, 0},
    {31, "COR. YIELD STR. VALUES(ES8)", 2, 31, 0},
    {32, "LOAD CURVE(LCTSRF)", 11, 32, 0},
};

#undef DENSITY
#undef YOUNG
#undef POISSON

#define SPEC(T, ROWS, FLD, ZERO, CHARS, MSG, SWEEP) \
  PageSpec{T, ROWS, int(sizeof ROWS / sizeof ROWS[0]), FLD, ZERO, CHARS, MSG, SWEEP}

const PageSpec PAGES[] = {
    SPEC(1, ROWS1, 99, 4, 14, true, true),        SPEC(12, ROWS12, 99, 0, 14, true, true),
    SPEC(18, ROWS18, 10, 99, 14, true, true),     SPEC(24, ROWS24, 28, 0, 14, true, false),
    SPEC(64, ROWS64, 10, 0, 16, false, true),     SPEC(113, ROWS113, 99, 0, 16, false, true),
    SPEC(123, ROWS123, 99, 33, 16, false, true),
};

#undef SPEC

const PageSpec* spec_of(int type) {
  for (const PageSpec& s : PAGES)
    if (s.type == type) return &s;
  return nullptr;
}

void put_text(char* field, int size, const char* text) {
  std::memset(field, ' ', size_t(size));
  std::memcpy(field, text, std::min(std::strlen(text), size_t(size)));
}

// The steps every page runs (the type's rows, defaults and write-back come
// from its spec).
void run_page(const PageSpec& s, char* name, int& type, char* title, float* record, int& ok) {
  // A new record takes the type's defaults.
  if (type == 0) {
    for (int i = 0; i < s.nrows; ++i)
      if (s.rows[i].fresh) record[s.rows[i].word - 1] = float(scaled(s.rows[i].value, s.rows[i].unit));
    record[s.fld_word - 1] = 0.0f;
    if (s.extra_zero) record[s.extra_zero - 1] = 0.0f;
    type = s.type;
    std::memcpy(title, name, 8);
  }
  ParamTableBlock& t = TABLEBLOCK;
  char number[16];
  std::snprintf(number, sizeof number, "%d", s.type);
  put_text(t.title, TABLE_TITLE_LEN, number);
  std::memset(t.texts[0][0], ' ', TABLE_TEXT_LEN);
  std::memcpy(t.texts[0][0], title, 8);
  for (int r = 0; r < TABLE_ROWS; ++r) {
    t.values[r][0] = 0.0f;
    t.defaults[r][0] = 0.0f;
    t.kinds[r] = 0;
  }
  for (int i = 0; i < s.nrows; ++i) {
    const Row& row = s.rows[i];
    put_text(t.labels[row.row], TABLE_LABEL_LEN, row.label);
    t.kinds[row.row] = row.vtype;
    t.values[row.row][0] = record[row.word - 1];
    t.defaults[row.row][0] = float(row.button >= 0 ? row.button : scaled(row.value, row.unit));
  }
  put_text(t.labels[FLD_ROW], TABLE_LABEL_LEN, "FLD CURVE NUMBER");
  t.kinds[FLD_ROW] = 1;
  t.values[FLD_ROW][0] = record[s.fld_word - 1];
  if (s.message) {
    char empty[1] = {0};
    print_msg_f(MSG_PAGE, empty, 0);
  }
  edit_mat_table_f(ok);
  if (ok != 1) {
    ok = 0;
    return;
  }
  // The name as typed, blank padded: the title takes its first characters,
  // the name its first 8 unless they are blank.
  char typed[TABLE_TEXT_LEN];
  std::memcpy(typed, t.texts[0][0], TABLE_TEXT_LEN);
  for (int k = 0; k < TABLE_TEXT_LEN; ++k)
    if (typed[k] == '\0') std::fill(typed + k, typed + TABLE_TEXT_LEN, ' ');
  std::memcpy(title, typed, size_t(s.name_chars));
  if (std::any_of(typed, typed + 8, [](char c) { return c != ' '; })) std::memcpy(name, typed, 8);
  if (s.sweep) {
    for (int r = 1; r <= 96; ++r) record[r - 1] = t.values[r][0];
  } else {
    for (int i = 0; i < s.nrows; ++i) record[s.rows[i].word - 1] = t.values[s.rows[i].row][0];
  }
  record[s.fld_word - 1] = t.values[FLD_ROW][0];
}

}  // namespace

#define PAGE(T) \
  void MATPAGE##T(const int&, char* name, int& type, char* title, float* record, int& ok) { \
    run_page(*spec_of(T), name, type, title, record, ok); \
  }
PAGE(1)
PAGE(12)
PAGE(18)
PAGE(24)
PAGE(64)
PAGE(113)
PAGE(123)
#undef PAGE

MaterialPage material_page_of(int type) {
  switch (type) {
    case 1: return MATPAGE1;
    case 12: return MATPAGE12;
    case 18: return MATPAGE18;
    case 24: return MATPAGE24;
    case 36: return MATPAGE36;
    case 37: return MATPAGE37;
    case 39: return MATPAGE39;
    case 64: return MATPAGE64;
    case 103: return MATPAGE103;
    case 113: return MATPAGE113;
    case 122: return MATPAGE122;
    case 123: return MATPAGE123;
    case 125: return MATPAGE125;
    case 133: return MATPAGE133;
    default: return nullptr;
  }
}

void MATPAGE(const int& index, char* name, int& type, char* title, float* record, int& ok) {
  ok = 1;
  MaterialPage p = material_page_of(type);
  if (!p) return;
  if (IDRAW != 2) type = 0;
  p(index, name, type, title, record, ok);
}
