#include "model/kernel_utils.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/messages.h"
#include "base/session.h"
#include "base/busy.h"
#include "base/view.h"
#include "edit/edit_kernel_hooks.h"
#include "graphics/graphics.h"
#include "model/dbfile.h"

float ELNORM[ELEM_SLOTS + 1][3];
float PALRGB[257][3];
int PALRGBI[2][17][3];
int PALIDX[257];

// ---------------------------------------------------------------------------
// Vectors and lists.

float DOTPROD(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void CROSSPROD(const float* a, const float* b, float* out) {
  float x = a[1] * b[2] - a[2] * b[1];
  float y = a[2] * b[0] - b[2] * a[0];
  float z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;  // out may be a or b
  out[1] = y;
  out[2] = z;
}

namespace {

float largest_abs(const float* v) {
  return std::fmax(std::fabs(v[0]), std::fmax(std::fabs(v[1]), std::fabs(v[2])));
}

}  // namespace

void UNITVEC(float* v, int& status, float& length) {
  double s = double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2];
  if (s > 1e-12) {
    double len = std::sqrt(s);
    for (int k = 0; k < 3; ++k) v[k] = float(v[k] / len);
    length = float(len);
    status = 1;
    return;
  }
  float m = largest_abs(v);
  if (m > 1e-20f) {
    for (int k = 0; k < 3; ++k) v[k] /= m;
    length = m;
    status = 1;
    return;
  }
  length = float(s);
  status = -1;
}

void UNITVECB(float* v) {
  double s = double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2];
  if (s > 1e-8) {
    double len = std::sqrt(s);
    for (int k = 0; k < 3; ++k) v[k] = float(v[k] / len);
    return;
  }
  float m = largest_abs(v);
  if (m > 1e-16f)
    for (int k = 0; k < 3; ++k) v[k] /= m;
}

void DIST3D(const float* a, const float* b, float& distance) {
  double dx = double(a[0]) - b[0], dy = double(a[1]) - b[1], dz = double(a[2]) - b[2];
  distance = float(std::sqrt(dx * dx + dy * dy + dz * dz));
}

void INLIST(const int& value, const int* list, const int& n, int& flag) {
  flag = 1;
  if (!list) return;
  for (int k = 0; k < n; ++k)
    if (list[k] == value) {
      flag = -1;
      return;
    }
}

void MARKONCE(const int& i, int* marks, int& flag) {
  if (i < 1 || !marks || marks[i - 1] > 0) {
    flag = -1;
    return;
  }
  marks[i - 1] = 1;
  flag = 1;
}

void IZERO(int* array, const int& n) {
  if (array && n > 0) std::memset(array, 0, sizeof(int) * std::size_t(n));
}

namespace {

// Heap over items 1..n of keys (1-based through the offset pointers).
struct Heap3 {
  float* k;
  int* a;
  int* b;
  void swap(int i, int j) {
    std::swap(k[i], k[j]);
    if (a) std::swap(a[i], a[j]);
    if (b) std::swap(b[i], b[j]);
  }
  void sift_down(int root, int n) {
    for (;;) {
      int child = 2 * root;
      if (child > n) return;
      if (child < n && k[child] < k[child + 1]) ++child;  // the larger child
      if (!(k[root] < k[child])) return;
      swap(root, child);
      root = child;
    }
  }
};

}  // namespace

void HEAPSORT3(const int& n, float* keys, int* a, int* b) {
  if (n < 2 || !keys) return;
  Heap3 h{keys - 1, a ? a - 1 : nullptr, b ? b - 1 : nullptr};
  for (int r = n / 2; r >= 1; --r) h.sift_down(r, n);
  for (int last = n; last > 1; --last) {
    h.swap(1, last);
    h.sift_down(1, last - 1);
  }
}

// ---------------------------------------------------------------------------
// Texts.

namespace {

void change_case(int i, int j, char* text, int length, bool upper) {
  if (!text) return;
  if (i < 1) i = 1;
  if (length >= 0 && j > length) j = length;
  for (int c = i; c <= j; ++c) {
    unsigned ch = static_cast<unsigned char>(text[c - 1]);
    if (ch > 127) ch -= 128;
    if (upper && ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
    if (!upper && ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
    text[c - 1] = static_cast<char>(ch);
  }
}

}  // namespace

void UPCASE(const int& i, const int& j, char* text, int length) {
  change_case(i, j, text, length, true);
}
void LOWCASE(const int& i, const int& j, char* text, int length) {
  change_case(i, j, text, length, false);
}

void INTTOSTR(const int& n, const int& d, char* text) {
  if (!text || d <= 0) return;
  char field[16];
  int w = std::snprintf(field, sizeof field, "%8d", n);
  if (w != 8) std::memcpy(field, "********", 8);
  if (d <= 8) {
    std::memcpy(text, field + 8 - d, std::size_t(d));
  } else {
    std::memset(text, ' ', std::size_t(d - 8));
    std::memcpy(text + d - 8, field, 8);
  }
}

void RESETGATTR() {
  // The four previous colours and the graphics layer's cache of the current,
  // marker, text and edge colours become unknown: the next colour setting
  // is sent again.
  GATTR[1541] = GATTR[1542] = GATTR[1543] = GATTR[1548] = -1;
  for (int& c : GLCOLCUR) c = -1;
}

// ---------------------------------------------------------------------------
// Prompt table. Identical texts share one message number (entries 10 and
// 32, 179 and 230, 193 and 203); entry 141 has no message.

const int MSGNOTAB[PROMPT_COUNT + 1] = {
    0,
    100516, 100517, 100518, 100520, 100522, 100523, 100525, 100276,
    100526, 100527, 100528, 100529, 100530, 100532, 100533, 100534,
    100535, 100536, 100538, 100539, 100541, 100542, 100543, 100544,
    100545, 100546, 100547, 100548, 100549, 100550, 100551, 100527,
    100552, 100553, 100554, 100557, 100558, 100560, 100563, 100564,
    100565, 100505, 100566, 100567, 100569, 100570, 100571, 100572,
    100573, 100259, 100576, 100577, 100578, 100579, 100581, 100582,
    100583, 100584, 100586, 100587, 100588, 100589, 100590, 100591,
    100592, 100593, 100594, 100595, 100596, 100597, 100598, 100599,
    100601, 100602, 100603, 100604, 100605, 100606, 100607, 100608,
    100609, 100610, 100611, 100612, 100614, 100615, 100616, 100617,
    100618, 100619, 100620, 100621, 100622, 100623, 100624, 100625,
    100626, 100627, 100628, 100629, 100630, 100631, 100632, 100633,
    100634, 100635, 100636, 100638, 100639, 100640, 100641, 100642,
    100643, 100644, 100646, 100648, 100649, 100650, 100651, 100652,
    100653, 100654, 100655, 100656, 100657, 100658, 100659, 100660,
    100661, 100662, 100663, 100664, 100665, 100667, 100668, 100669,
    100670, 100671, 100672, 100673, 0, 100674, 100675, 100676,
    100677, 100678, 100679, 100680, 100682, 100683, 100684, 100685,
    100686, 100687, 100688, 100689, 100690, 100691, 100692, 100693,
    100694, 100695, 100696, 100697, 100698, 100699, 100700, 100701,
    100702, 100703, 100704, 100705, 100706, 100707, 100708, 100710,
    100711, 100713, 100714, 100715, 100716, 100717, 100718, 100719,
    100720, 100721, 100722, 100723, 100724, 100725, 100726, 100727,
    100728, 100729, 100730, 100731, 100732, 100733, 100734, 100735,
    100736, 100737, 100728, 100738, 100740, 100741, 100742, 100743,
    100744, 100746, 100747, 100748, 100750, 100751, 100753, 100754,
    100755, 100757, 100758, 100759, 100760, 100762, 100763, 100764,
    100765, 100767, 100768, 100769, 100771, 100714, 100772, 100773,
    100774, 100775, 100776, 100777, 100778, 100779, 100780, 100781,
    100782, 100783, 100784, 100785, 100786,
};

const char PROMPTTXT[PROMPT_COUNT + 1][PROMPT_LEN + 1] = {
    "",
    "ENTER DATABASE FILE NAME", "CREATE NEW FILE (Y/N)", "INVALID RESPONSE REENTER",
    "PICK TWO DIAGONAL POINTS", "ENTER FILE NAME", "FILE NOT EXIST",
    "INVALID DATA REENTER", "ENTER COMMAND-", "PICK NODE/PT FOR ORIGIN",
    "SELECT LINES", "ENTER X,Y,Z COORDINATES", "NO INTERSECTION FOUND",
    " GEOMETRY BUILDER", " MODEL CHECKER", "ENTER 3 ANGLES TO ROTATE",
    "ENTER MAGNIFICATION", "DISTANCE FROM PLANE, W=?", "PICK NEXT POINT OR NODE",
    "ENTER RAD,TH1,TH2,INC", "NO CURRENT PART", "SAME CENTER AND PLANE ?N",
    "MOVE OR ROTATE (M/R)", "PICK LINE TO COPY", "ENTER NUMBER OF COPIES?",
    "ENTER ANGLE INCREMENT", "ENTER U,V,W INCREMENTS", "DEP. NODE HAS DEPENDENCY",
    "PICK ITEM TO TRANSFORM", "ENTER X,Y,Z SCALE FACTRS", "ACCEPT? (Y/N)",
    "PICK LINE TO SCALE", "SELECT LINES", "OK TO DELETE THIS LINE?",
    "ALL OR SELECT LINE (A/S)", "PICK LINE", "REVERSE LINE? (Y/N/R)",
    "ENTER NAME OF NEW PART", "NAME OF NEW CURRENT PART", "NAME NOT IN LIST",
    "ENTER PART NAME OR EXIT", "ENTER ELEMENT TYPE NO.", "PICK NODES/POINTS",
    "ENTER BEAM VECTOR", "ELEMENT DIVISIONS N1,N2?", "SELECT 3 POINTS/NODES",
    "ENTER RADIUS OF ARC", "SELECT TWO POINTS/NODES", "ENTER TOL (DEFAULT=0.01)",
    "2 VALUES.GT.0 REQUIRED!!", "SELECT ELEMENTS", "ENTER BEAM PROPERTY ID",
    "DE-DELETE ELEMENTS", "RV-REVERSE NORMALS", "BO-BOUNDARY DISPLAY",
    "WN-WRITE NASTRAN", "CR-CREATE NEW PART", "CU-CURRENT PART",
    "LI-LIST PARTS", "ON-TURN A PART ON", "OF-TURN A PART OFF",
    "PA-PART CONTROL", "2L-2 LINE MESH", "CR-CREATE ELEMENTS",
    "SH-SHRINK ELEMENTS", "EX-EXIT MODEL CHECK", "DE-DELETE UNREF NODE",
    "CN-COINCIDENT NODE", "EX-EXIT PART CONTROL", "RB-READ BIN. FILE",
    " VIEW OPTIONS", "VR-VIRTUAL AXES ROT.", "SR-SCREEN AXES ROT.",
    "FI-FILL SCREEN", "ZO-CURSOR ZOOM", "CE-PICK NEW CENTER",
    "MA-MAGNIFY WINDOW", "RE-RESET VIEW DIRECTN", "EX-EXIT VIEW OPTIONS",
    "CREATE LOCAL COORDINATES", "SELECT 2 POINTS/NODES", "GL-GENERATE LINES",
    "RE-READ LINE DATA", "SE-SECTION LINES", "PL-PLOT NEW SCREEN",
    "EX-EXIT GEOMETRY", "AR-GENERATE ARCS", "CO-COPY & TRANSFORM",
    "TR-TRANSFORM ENTITY", "SC-SCALE LINES", "DE-DELETE LINES",
    "A2-ARC TANGENT 2 L", "SELECT NODE TO MOVE", "RF-READ DATABASE",
    "WF-WRITE D.B. FILE", "GB-GEOMETRY BUILDER", "MC-MODEL CHECKER",
    "EX-EXIT PROGRAM", "VI-VIEWING OPTIONS", "NOT ACTIVE YET RETURNING",
    "IS IT OK TO TERMINATE?", "PICK NEW LOCATION", "ENTER NEW NAME-",
    "MN-MOVE NODE", "BP-NODES BETW PT/NOD", "RE-RENAME PART",
    "AE-ADD ELEMS TO PART", "NAME ALREADY EXISTS", "4L-4 LINE MESH",
    "US-UNSHRINK ELEMENTS", "CP-COMPACT NODE NO.", "SELECT LINES FOR BOTTOM",
    "SELECT LINES FOR TOP", "ENTER NO. ELEM. N1,N2,N3", "3 NONZERO VALUES REQUIRE",
    " PART CONTROL", "OK TO OVERWRITE? (Y/N)", "CREATE A NEW FILE? (Y/N)",
    "8S-8 LINE SOLID MESH", "1 -BEAM ELEMENT(CBAR)", "2 -RIGID LINK (RBE2)",
    "3 -PLOTEL ELEMENT", "4 -PLATE ELEMENT", "5 -SOLID ELEMENT",
    "10-COORDINATES(CORD2R)", "DISPLAYED OR ALL  (D/A)", "TR-TRANSFORM NODES",
    "EL-ELEMENT OPTIONS", "NO-NODE OPTIONS", "ELEMENT OPTIONS",
    "ID-IDENTIFY", "DI-DIST BETW PT/NODE", "SC-SCALE NODES",
    " NODE OPTIONS", "CO-COPY ELEMENTS", "AN-ANGLE BETW 2 L",
    "RN-RENUMBER ELEMENTS", "LO-TURN LINES ON/OFF", "                        ",
    "OK TO DELETE ALL LINES?", "ENTER FIRST RADIUS", "ENTER SECOND RADIUS",
    "ENTER TH1,TH2 ON CYL. 2", "ANOTHER SEGMENT (Y/N)", "CI-CYLINDER INTERSECT",
    "WB-WRITE BIN. FILE", "DE-DELETE PARTS", "EX-EXIT ELEMENT OPTS",
    "EX-EXIT NODE OPTIONS", "OR-EL ORIENTATION", "ENTER ELEMENT RANGE:",
    "LA-ELEM. LABEL ON/OFF", "GLOBAL SYSTEM SELECTED", "(NSTART,NEND,INC)",
    "REENTER NAME OR STOP", "WL-WRITE LINE DATA", "ACCEPT WINDOW? (Y/N)",
    "ST-DATABASE STATISTIC", "PICK LINE TO SPLIT", "PICK SPLIT LOCATION",
    "SP-SPLIT LINE", "SL-SHOW LINES", "PICK LINES TO COMBINE",
    "CM-COMBINE LINES", "CP-COMPACT LINES/PNTS", "ENTER CRITERIA (5 DEG)",
    "CW-CHECK WARPAGE", "SU-CHECK FREE SURFACE", "N0. OF PTS EXCEED LIMIT",
    "DELETE SOME LINES AND", "COMPACT LINE NUMBERS", "NO. OF LNS EXCEED LIMIT",
    "RV-RECALL VIEW", "SV-SAVE VIEW", " STRESS CONTOUR",
    "RS-READ STRESS RESULT", "SE-SELECT COMP. NO.", "LE-SET NO. OF LEVELS",
    "CL-PLOT CONTOUR LINES", "EX-EXIT", "CO-CONTOUR PLOT",
    "CC-CHANGE COLORS MENU", " CHANGE COLORS", "PR-CHANGE PRIM COLORS",
    "CP-CHANGE PART COLORS", "CM-CHANGE COLOR MAP", "HL-CHANGE H(UE),LS",
    "PC-PART COLORS ON/OFF", "FC-FILL COLOR ON/OFF", "CB-PLOT COLOR BAR",
    "EX-EXIT COLOR MENU", "EX-EXIT PRIM CLR MENU", "PART NAME  COLOR INDEX",
    "---------  -----------", "EX-EXIT PART CLR MENU", "CF-PLOT CONTOUR FILL",
    "DS-DEF SHAPE ON/OFF", "CR-CREATE NODE", "U - UNDO LAST",
    "LA-NODE LABELS ON/OFF", "V - VECTOR FOR BEAM", "ENTER PRIM OR COMMAND",
    "PRIMITIVE COLOR INDEX", "---------  -----------", "S - SHOW LAST C. S.",
    "INPUT NEW POINT COLOR:", "INPUT NEW LINE COLOR:", "INPUT NEW NODE COLOR:",
    "INPUT NEW SHELL COLOR:", "INPUT NEW SOLID COLOR:", "INPUT NEW BAR COLOR:",
    "INPUT NEW GLB COORD COL:", "INPUT NEW LOC COORD COL:", "INPUT NEW WINDOW COLOR:",
    "INPUT NEW BOUNDRY COLOR:", "INPUT NEW BORDER COLOR:", "INPUT NEW CHAR COLOR:",
    "INPUT NEW GRAPHIC COLOR:", "HA-HARDCOPY", "G - GLOBAL SYSTEM",
    "ENTER PART NAME OR CMD:", "INPUT NEW PART COLOR:", "Y - LOCAL W ALONG Y",
    "Z - LOCAL W ALONG Z", "DS-DEFORMED SHAPE", " DEFORMED SHAPE",
    "RD-READ DISPL RESULT", "SF-SCALE FACTOR", "UD-UNDEF SHAPE ON/OFF",
    "DE-DEFORMED PLOT", "EX-EXIT", " CONTROL KEYS",
    "X - LOCAL W ALONG X", "A - ABORT", "C - CURSOR LOCATION",
    "D - DONE", "E - EXIT", "K - KEYBOARD ENTRY",
    "L - LINE", "N - NODE", "P - POINT",
    "R - REJECT LAST", "W - WINDOW SELECT", "A - AGAIN",
    "R - REVERSE OPERATION", "P - PART",
};

void GETMSGNO(const int& k, int& number) {
  number = k >= 1 && k <= PROMPT_COUNT ? MSGNOTAB[k] : 0;
}

void GETPROMPT(const int& k, char* text) {
  if (!text) return;
  std::memset(text, ' ', PROMPT_LEN);
  if (k < 1 || k > PROMPT_COUNT) return;
  const char* p = PROMPTTXT[k];
  std::memcpy(text, p, std::strlen(p));
}

// ---------------------------------------------------------------------------
// Capacity check and element normals.

void CHKMDLROOM(const int& nodes, const int& elems, int& status) {
  if (nodes > NODECAP) {
    int cap = NODECAP;
    int more = nodes - NODECAP;
    EXTNODE(more, cap);  // the store never grows
    ring_bell();
    store_msg(100333, "");
    status = -1;
    return;
  }
  if (elems > ELEMCAP) {
    int cap = ELEMCAP;
    int more = elems - ELEMCAP;
    EXTELEM(more, cap);
    ring_bell();
    store_msg(101924, "");
    status = -1;
    return;
  }
  status = 0;
}

void ELEMNORMAL(const float (*xyz)[3], const int (*rec)[ELEMREC_WORDS], const int& e,
                const int& /*nn*/) {
  if (e < 1 || e > ELEM_SLOTS) return;
  float* out = ELNORM[e];
  out[0] = 0.0f;
  out[1] = 0.0f;
  out[2] = 1.0f;
  const int* r = rec[e];
  for (int k = 2; k <= 4; ++k)
    if (r[k] < 1 || r[k] > NODE_SLOTS) return;
  const float* p1 = xyz[r[2]];
  const float* p2 = xyz[r[3]];
  const float* p3 = xyz[r[4]];
  float u[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  float v[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
  float n[3];
  CROSSPROD(u, v, n);
  int status = 0;
  float length = 0.0f;
  UNITVEC(n, status, length);
  if (status == -1 || length <= 3e-4f) return;
  std::memcpy(out, n, sizeof n);
}

// ---------------------------------------------------------------------------
// Palette.

namespace {

struct BaseColour {
  float f[3];
  int i[3];
};
const BaseColour kBase[16] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{1, 0, 0}, {255, 0, 0}},
    {{1, 0.6157f, 0.5726f}, {255, 157, 146}},
    {{0.8471f, 0.3255f, 0.0353f}, {216, 83, 9}},
    {{0.8235f, 0.4706f, 0}, {210, 120, 0}},
    {{0.4863f, 0.8471f, 0.5137f}, {124, 216, 131}},
    {{0.1961f, 1, 0}, {50, 250, 0}},
    {{0.0039f, 0.68627f, 0.3098f}, {1, 175, 79}},
    {{0.3294f, 0.8672f, 1}, {84, 222, 255}},
    {{0.302f, 0.6824f, 1}, {77, 174, 255}},
    {{0.2118f, 0.2314f, 0.7843f}, {54, 59, 200}},
    {{0.5882f, 0.1961f, 1}, {150, 50, 255}},
    {{1, 0.353f, 0.5804f}, {255, 90, 148}},
    {{0.8627f, 0, 0.8235f}, {220, 0, 210}},
    {{0.5882f, 0.5765f, 0.5608f}, {150, 147, 143}},
    {{1, 1, 1}, {255, 255, 255}},
};

void set_pal(int k, float r, float g, float b) {
  PALRGB[k][0] = r;
  PALRGB[k][1] = g;
  PALRGB[k][2] = b;
}

}  // namespace

void INITPALETTE() {
  for (int k = 1; k <= 16; ++k) {
    const BaseColour& c = kBase[k - 1];
    set_pal(k, c.f[0], c.f[1], c.f[2]);
    for (int copy = 0; copy < 2; ++copy)
      for (int j = 0; j < 3; ++j) PALRGBI[copy][k][j] = c.i[j];
  }
  for (int i = 0; i <= 256; ++i) PALIDX[i] = i + 1;
  for (int k = 17; k <= 80; ++k) set_pal(k, 1, float(4 * (k - 17)) / 255.0f, 0);
  for (int k = 81; k <= 142; ++k) set_pal(k, float(255 - 4 * (k - 81)) / 255.0f, 1, 0);
  for (int k = 143; k <= 206; ++k) set_pal(k, 0, 1, float(4 * (k - 143)) / 255.0f);
  for (int k = 207; k <= 256; ++k) set_pal(k, 0, float(255 - 4 * (k - 207)) / 255.0f, 1);
}

// ---------------------------------------------------------------------------
// Arrows and labels on the view.

namespace {

void hand_polyline(int count, const float (*points)[3]) { polyline(count, points[0]); }
void hand_label(const char* text, int colour) {
  set_text_colour(colour);
  draw_text_at_pen(text);
}

}  // namespace

void segment_arrow_points(const float* s, const float* e, float head, const float* zs,
                          float out[5][3]) {
  float d[3] = {e[0] - s[0], e[1] - s[1], e[2] - s[2]};
  int status = 0;
  float length = 0.0f;
  UNITVEC(d, status, length);
  float dist = 0.0f;
  DIST3D(s, e, dist);
  if (status == -1) d[0] = d[1] = d[2] = 0.0f;
  float n[3];
  CROSSPROD(d, zs, n);
  UNITVEC(n, status, length);
  if (status == -1) n[0] = n[1] = n[2] = 0.0f;
  float w = head / 3.0f;
  for (int k = 0; k < 3; ++k) {
    float base = s[k] + d[k] * (dist - head);
    out[0][k] = s[k];
    out[1][k] = e[k];
    out[2][k] = base + n[k] * w;
    out[3][k] = base - n[k] * w;
    out[4][k] = e[k];
  }
}

float arrow_head_length() {
  float px = float(VIEWPIX[0]);
  if (px <= 0.0f) return 0.0f;
  return (VIEWWIN[1] - VIEWWIN[0]) * 56.0f / px / 5.0f;
}

void DRAWSEGARROWS(const float (*points)[3], const int& p, const int* range) {
  if (!points || !range) return;
  int last = range[0];
  if (p < 1 || last <= p) return;
  float head = arrow_head_length();
  const float* zs = VIEWAXES[2];
  const float* start = points[p];
  for (int k = p + 1; k <= last; ++k) {
    if (CLIPON == 1) {
      int inside = -1;
      PTINCLIP(points[1], k, inside);
      if (inside != 1) {
        // Skip the points outside; the next point inside starts anew.
        while (k < last) {
          PTINCLIP(points[1], ++k, inside);
          if (inside == 1) break;
        }
        if (inside == 1) start = points[k];
        continue;
      }
    }
    float arrow[5][3];
    segment_arrow_points(start, points[k], head, zs, arrow);
    hand_polyline(5, arrow);
    start = points[k];
  }
}

bool label_in_view(float x, float y) {
  return x >= VIEWWIN[0] && x <= VIEWWIN[1] && y >= VIEWWIN[2] && y <= VIEWWIN[3];
}

// Nine characters, right-justified; a number that does not fit shows as
// asterisks rather than as a cut (wrong) number.
void format_num_label(int n, char* text) {
  char field[16];
  if (std::snprintf(field, sizeof field, "%9d", n) != 9) std::memcpy(field, "*********", 10);
  std::memcpy(text, field, 10);
}

void DRAWNUMAT(const float& x, const float& y, const int& n) {
  if (!label_in_view(x, y)) return;
  char text[16];
  format_num_label(n, text);
  hand_label(text, GATTR[1527]);  // in the text colour of entry 1527
}

// ---------------------------------------------------------------------------
// Forwarders.

void PRINTLINE(const char* text, int length) {
  if (!text) return;
  std::size_t n = length >= 0 ? std::size_t(length) : std::strlen(text);
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  std::fwrite(text, 1, n, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void SAVEDBF(const void*, const void*, const void*, const void*) {
  set_busy_lamp();
  set_view_cursor_f(2);
  save_db_file(DBPATH);
  set_ready_lamp();
  set_view_cursor_f(1);
}

void KSTUB4(const void*, const void*, const void*, const void*) {}
