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

// One row of a page: its table row, label, value type (1 integer, 2 real,
// 11 stress-strain curve, 12 forming-limit curve, 0 loaded but not shown),
// record word, and default (new record, and the Default button's unless
// `button` is set), scaled by its unit. A row that is not fresh keeps in a
// new record what the caller put into its word.
struct Row {
  int row;
  const char* label;
  int vtype;
  int word;
  double value;
  Unit unit = NONE;
  double button = -1;  // the Default button's value (scaled by bunit) when >= 0
  bool fresh = true;
  Unit bunit = NONE;
};

// Words first .. first + count - 1 written back from rows row .. .
struct WriteBack {
  int first, row, count;
};

struct PageLayout {
  int type;
  const Row* rows;
  int nrows;
  int fld_word;                 // the word of the FLD row 98; 0: no FLD row
  int zero_first, zero_last;    // words cleared in a new record (0 none)
  int name_chars;               // characters of the name written into the title
  bool message;                 // prints message 101679
  const WriteBack* ranges;      // null: W1..W96 from rows 1..96 (one sweep)
  int nranges;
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

const Row ROWS36[] = {
    DENSITY, YOUNG, POISSON,
    {4, "HARDENING RULE(EXPON.)", 2, 4, 2},
    {5, "MATERIAL PARAM P1 (K)", 2, 5, 648, STRESS},
    {6, "MATERIAL PARAM P2 (N)", 2, 6, 0.22},
    {8, "EXPONENT FACE M", 2, 7, 6},
    {9, "LANKFORD PARAM R00", 2, 8, 1.87},
    {10, "LANKFORD PARAM R45", 2, 9, 1.27},
    {11, "LANKFORD PARAM R90", 2, 10, 2.17},
    {12, "LOAD CURVE NUMBER", 11, 11, 0, NONE, -1, false},
    {13, "INITIAL YIELD STRAIN", 2, 12, 0, NONE, -1, false},
    {14, "INITIAL Y.STRESS(SPI)", 2, 13, 0, NONE, -1, false},
    {16, "MATERIAL AXES OPTION", 2, 14, 2},
    {24, "VECTORS COMPONENT(A1/XP)", 2, 15, 1},
    {25, "VECTORS COMPONENT(A2/YP)", 2, 16, 0, NONE, -1, false},
    {26, "VECTORS COMPONENT(A3/ZP)", 2, 17, 0, NONE, -1, false},
    {27, "VECTORS COMPONENT(D1/V1)", 2, 18, 0, NONE, -1, false},
    {28, "VECTORS COMPONENT(D2/V2)", 2, 19, 1},
    {29, "VECTORS COMPONENT(D3/V3)", 2, 20, 0, NONE, -1, false},
};

const Row ROWS37[] = {
    DENSITY, YOUNG, POISSON,
    {4, "YIELD STRESS", 2, 4, 180, STRESS},
    {5, "HARDENING MODULUS", 2, 5, 540, STRESS},
    {6, "ANISOTROPIC PARA, R", 2, 6, 1.5},
    {7, "LOAD CURVE ID(HLCID)", 11, 7, 0, NONE, -1, false},
};

const Row ROWS39[] = {
    DENSITY, YOUNG, POISSON,
    {4, "YIELD STRESS", 2, 4, 180, STRESS},
    {5, "HARDENING MODULUS", 2, 5, 540, STRESS},
    {6, "ANISOTROPIC PARAM (R)", 2, 6, 1.5},
    {7, "LOAD CURVE NUMBER", 11, 7, 0, NONE, -1, false},
    {8, "FLD CURVE NUMBER", 12, 8, 0},
};

const Row ROWS103[] = {
    DENSITY, YOUNG, POISSON,
    {4, "INITIAL YIELD STRESS", 2, 4, 648, STRESS},
    {5, "FLAG", 2, 5, 0},
    {6, "LOAD CURVE ID", 11, 6, 0},
    {7, "ALPHA", 2, 7, 0},
    {8, "ISO. HARDENING PARAM(QR1)", 2, 8, 0},
    {9, "ISO. HARDENING PARAM(CR1)", 2, 9, 0},
    {10, "ISO. HARDENING PARAM(QR2)", 2, 10, 0},
    {11, "ISO. HARDENING PARAM(CR2)", 2, 11, 0},
    {12, "KIN. HARDENING PARAM(QX1)", 2, 12, 0},
    {13, "KIN. HARDENING PARAM(CX1)", 2, 13, 0},
    {14, "KIN. HARDENING PARAM(QX2)", 2, 14, 0},
    {15, "KIN. HARDENING PARAM(CX2)", 2, 15, 0},
    {16, "VISC. MATERIAL PARAM(VK)", 2, 16, 0},
    {17, "VISC. MATERIAL PARAM(VM)", 2, 17, 0},
    {18, "R00/F", 2, 18, 1},
    {19, "R45/G", 2, 19, 1},
    {20, "R90/H", 2, 20, 1},
    {21, "L", 2, 21, 1.5},
    {22, "M", 2, 22, 1.5},
    {23, "N", 2, 23, 1.5},
    {24, "MATERIAL AXES OPT.(AOPT)", 2, 24, 0},
    {25, "FAILUER FLAG(FAIL)", 2, 25, 0},
    {26, "NO. OF INT. POINTS(NUMINT)", 2, 26, 0},
    {27, "MAT. AXES CHANGE FLAG(MACF)", 1, 27, 1},
    {32, "COORD. OF POINT(XP)", 2, 32, 1},
    {33, "COORD. OF POINT(YP)", 2, 33, 0},
    {34, "COORD. OF POINT(ZP)", 2, 34, 0},
    {35, "VECTORS COMPONENT(A1)", 2, 35, 0},
    {36, "VECTORS COMPONENT(A2)", 2, 36, 1},
    {37, "VECTORS COMPONENT(A3)", 2, 37, 0},
    {40, "VECTORS COMPONENT(V1)", 2, 40, 1},
    {41, "VECTORS COMPONENT(V2)", 2, 41, 0},
    {42, "VECTORS COMPONENT(V3)", 2, 42, 0},
    {43, "VECTORS COMPONENT(D1)", 2, 43, 0},
    {44, "VECTORS COMPONENT(D2)", 2, 44, 1},
    {45, "VECTORS COMPONENT(D3)", 2, 45, 0},
    {46, "MATERIAL ANGLE(BETA)", 2, 46, 0},
};

const Row ROWS122[] = {
    DENSITY, YOUNG, POISSON,
    {4, "HARDENING RULE", 1, 4, 1, NONE, 648, true, STRESS},
    {5, "MATERIAL PARAMETER(P1)", 2, 5, 0},
    {6, "MATERIAL PARAMETER(P2)", 2, 6, 0},
    {8, "LANKFORD PARAM R00", 2, 8, 1, NONE, 0},
    {9, "LANKFORD PARAM R45", 2, 9, 1, NONE, 0},
    {10, "LANKFORD PARAM R90", 2, 10, 1, NONE, 0},
    {11, "LOAD CURVE ID(LCID)", 11, 11, 0},
    {12, "E0", 2, 12, 0},
    {16, "MAT. AXES OPTION(AOPT)", 1, 16, 0},
    {24, "COORD. OF POINT(XP)", 2, 24, 1},
    {25, "COORD. OF POINT(YP)", 2, 25, 0},
    {26, "COORD. OF POINT(ZP)", 2, 26, 0},
    {27, "VECTORS COMPONENT(A1)", 2, 27, 0},
    {28, "VECTORS COMPONENT(A2)", 2, 28, 1},
    {29, "VECTORS COMPONENT(A3)", 2, 29, 0},
    {32, "VECTORS COMPONENT(V1)", 2, 32, 1},
    {33, "VECTORS COMPONENT(V2)", 2, 33, 0},
    {34, "VECTORS COMPONENT(V3)", 2, 34, 0},
    {35, "VECTORS COMPONENT(D1)", 2, 35, 0},
    {36, "VECTORS COMPONENT(D2)", 2, 36, 1},
    {37, "VECTORS COMPONENT(D3)", 2, 37, 0},
    {38, "MAT. ANGLE(BETA)", 2, 38, 0},
};

const Row ROWS125[] = {
    {1, "MASS DENSITY", 2, 1, 7.84e-9, DENS},
    YOUNG,
    {3, "POISSONS RATIO", 2, 3, 0.33},
    {4, "ANISOTROPIC HARD", 2, 4, 1},
    {5, "", 0, 5, 0},
    {6, "", 0, 6, 0},
    {7, "", 0, 7, 0},
    {8, "UPPERCASE B (CB)", 2, 8, 103},
    {9, "HARDENING PARAM(Y)", 2, 9, 103},
    {10, "LOWERCASE C (SC)", 2, 10, 523},
    {11, "HARDENING PARAM(K)", 2, 11, 15.8},
    {12, "HARDENING PARAM(RSAT)", 2, 12, 184},
    {13, "LOWERCASE B(SB)", 2, 13, 3.2},
    {14, "ANISOTROPIC PARAM", 2, 14, 0.475},
    {15, "", 0, 15, 0, NONE, -1, false},
    {16, "CONTROL VARIABLE (EA)", 2, 16, 0},
    {17, "CONTROL VARIABLE (COE)", 2, 17, 0},
};

const Row ROWS133[] = {
    DENSITY, YOUNG, POISSON,
    {4, "MAT. PARAM FIT FLAG(FIT)", 2, 4, 0, NONE, 648, true, STRESS},
    {5, "HARDENING PARAM(BETA)", 2, 5, 0},
    {6, "PLASTIC ITERATION FLAG(ITER)", 2, 6, 0},
    {8, "MAT. PARAMETER(K)", 2, 8, 0},
    {9, "MAT. PARAMETER(E0)", 2, 9, 0},
    {10, "MAT. PARAMETER(N)", 2, 10, 0},
    {11, "C-S. STR. RATE PARAM(C)", 2, 11, 0},
    {12, "C-S. STR. RATE PARAM(P)", 2, 12, 0},
    {13, "HARDENING LAW(HARD)", 2, 13, 0},
    {14, "FLOW POTENTIAL EXP.(A)", 2, 14, 0},
    {16, "ALPH1\\SIG00", 2, 16, 0},
    {17, "ALPH2\\SIG45", 2, 17, 0},
    {18, "ALPH3\\SIG90", 2, 18, 0},
    {19, "ALPH4\\R00", 2, 19, 0},
    {20, "ALPH5\\R45", 2, 20, 0},
    {21, "ALPH6\\R90", 2, 21, 0},
    {22, "ALPH7", 2, 22, 0},
    {23, "ALPH8", 2, 23, 0},
    {24, "SIGXX", 2, 24, 0},
    {25, "SIGYY", 2, 25, 0},
    {26, "SIGXY", 2, 26, 0},
    {27, "DXX", 2, 27, 0},
    {28, "DYY", 2, 28, 0},
    {29, "DXY", 2, 29, 0},
    {32, "MATERIAL AXES OPTION(AOPT)", 2, 32, 0},
    {33, "OFFSET ANGLE(OFFANG)", 2, 33, 0},
    {43, "VECTORS COMPONENT(A1)", 2, 43, 0},
    {44, "VECTORS COMPONENT(A2)", 2, 44, 0},
    {45, "VECTORS COMPONENT(A3)", 2, 45, 0},
    {48, "VECTORS COMPONENT(V1)", 2, 48, 0},
    {49, "VECTORS COMPONENT(V2)", 2, 49, 0},
    {50, "VECTORS COMPONENT(V3)", 2, 50, 0},
    {51, "VECTORS COMPONENT(D1)", 2, 51, 0},
    {52, "VECTORS COMPONENT(D2)", 2, 52, 0},
    {53, "VECTORS COMPONENT(D3)", 2, 53, 0},
};

#undef DENSITY
#undef YOUNG
#undef POISSON

const WriteBack BACK24[] = {{1, 1, 11}, {12, 16, 16}};
const WriteBack BACK36[] = {{1, 1, 6}, {7, 8, 4}, {11, 12, 3}, {14, 16, 1}, {15, 24, 16}};
const WriteBack BACK37[] = {{1, 1, 7}};

#define N(A) int(sizeof A / sizeof A[0])
const PageLayout PAGES[] = {
    {1, ROWS1, N(ROWS1), 99, 4, 4, 14, true, nullptr, 0},
    {12, ROWS12, N(ROWS12), 99, 0, 0, 14, true, nullptr, 0},
    {18, ROWS18, N(ROWS18), 10, 99, 99, 14, true, nullptr, 0},
    {24, ROWS24, N(ROWS24), 28, 0, 0, 14, true, BACK24, N(BACK24)},
    {36, ROWS36, N(ROWS36), 21, 0, 0, 16, true, BACK36, N(BACK36)},
    {37, ROWS37, N(ROWS37), 8, 0, 0, 14, true, BACK37, N(BACK37)},
    {39, ROWS39, N(ROWS39), 0, 0, 0, 14, true, nullptr, 0},
    {64, ROWS64, N(ROWS64), 10, 0, 0, 16, false, nullptr, 0},
    {103, ROWS103, N(ROWS103), 99, 0, 0, 16, false, nullptr, 0},
    {113, ROWS113, N(ROWS113), 99, 0, 0, 16, false, nullptr, 0},
    {122, ROWS122, N(ROWS122), 99, 0, 0, 16, false, nullptr, 0},
    {123, ROWS123, N(ROWS123), 99, 33, 33, 16, false, nullptr, 0},
    {125, ROWS125, N(ROWS125), 99, 0, 0, 16, false, nullptr, 0},
    {133, ROWS133, N(ROWS133), 99, 4, 53, 16, false, nullptr, 0},
};
#undef N

const PageLayout* layout_of(int type) {
  for (const PageLayout& s : PAGES)
    if (s.type == type) return &s;
  return nullptr;
}

void put_text(char* field, int size, const char* text) {
  std::memset(field, ' ', size_t(size));
  std::memcpy(field, text, std::min(std::strlen(text), size_t(size)));
}

// The steps every page runs (the type's rows, defaults and write-back come
// from its layout).
void run_page(const PageLayout& s, char* name, int& type, char* title, float* record, int& ok) {
  // A new record takes the type's defaults.
  if (type == 0) {
    for (int i = 0; i < s.nrows; ++i)
      if (s.rows[i].fresh) record[s.rows[i].word - 1] = float(scaled(s.rows[i].value, s.rows[i].unit));
    for (int w = s.zero_first; w >= 1 && w <= s.zero_last; ++w) record[w - 1] = 0.0f;
    if (s.fld_word) record[s.fld_word - 1] = 0.0f;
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
    t.defaults[row.row][0] = float(row.button >= 0 ? scaled(row.button, row.bunit) : scaled(row.value, row.unit));
  }
  if (s.fld_word) {
    put_text(t.labels[FLD_ROW], TABLE_LABEL_LEN, "FLD CURVE NUMBER");
    t.kinds[FLD_ROW] = 1;
    t.values[FLD_ROW][0] = record[s.fld_word - 1];
  }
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
  if (!s.ranges) {
    for (int r = 1; r <= 96; ++r) record[r - 1] = t.values[r][0];
  } else {
    for (int k = 0; k < s.nranges; ++k)
      for (int i = 0; i < s.ranges[k].count; ++i) record[s.ranges[k].first + i - 1] = t.values[s.ranges[k].row + i][0];
  }
  if (s.fld_word) record[s.fld_word - 1] = t.values[FLD_ROW][0];
}

}  // namespace

#define PAGE(T) \
  void MATPAGE##T(const int&, char* name, int& type, char* title, float* record, int& ok) { \
    run_page(*layout_of(T), name, type, title, record, ok); \
  }
PAGE(1)
PAGE(12)
PAGE(18)
PAGE(24)
PAGE(36)
PAGE(37)
PAGE(39)
PAGE(64)
PAGE(103)
PAGE(113)
PAGE(122)
PAGE(123)
PAGE(125)
PAGE(133)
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
