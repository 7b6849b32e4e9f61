// Keyword material and curve cards.
#include "translate/keyword_cards.h"

#include <cstring>
#include <string>
#include <vector>

#include "analysis/curves/load_curve_command.h"
#include "analysis/deck_writer.h"
#include "base/messages.h"
#include "model/db_tables.h"
#include "translate/export_format.h"

namespace {

const char kRuler[] = "$---+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----8";
const char kDots[] = "$...+....1....+....2....+....3....+....4....+....5....+....6....+....7....+....8";

// A field of a card: its label and what the data line holds: a record
// word (1-based) written as a real or an integer, the material ID, or
// nothing (the label alone).
struct Field {
  const char* label;
  int word;  // 0: MID; -1: left empty
  bool integer = false;
};
using Card = std::vector<Field>;

Field R(const char* l, int w) { return {l, w, false}; }
Field I(const char* l, int w) { return {l, w, true}; }
Field MID() { return {"MID", 0, true}; }
Field EMPTY(const char* l) { return {l, -1, false}; }

// The card's header ("$%9s" then "%10s") and data line.
void write_card(std::FILE* f, const Card& card, int mid, const float* w) {
  std::string head = "$", data;
  char b[64];
  for (std::size_t k = 0; k < card.size(); ++k) {
    std::snprintf(b, sizeof b, k == 0 ? "%9s" : "%10s", card[k].label);
    head += b;
  }
  for (const Field& fd : card) {
    if (fd.word < 0) continue;
    if (fd.word == 0) {
      std::snprintf(b, sizeof b, "%10d", mid);
      data += b;
    } else if (fd.integer) {
      std::snprintf(b, sizeof b, "%10d", static_cast<int>(w[fd.word - 1]));
      data += b;
    } else {
      data += c_e3(w[fd.word - 1], 10, 2, true);
    }
  }
  std::fprintf(f, "%s\n%s\n", head.c_str(), data.c_str());
}

Card reals(const std::vector<const char*>& labels, int first) {
  Card c;
  for (const char* l : labels) c.push_back(R(l, first++));
  return c;
}

struct Curve {
  int word;
  bool scaled;
};

}  // namespace

int write_define_curve(int id, int scaled, std::FILE* f) {
  if (!f) return 0;
  int c = 0;
  for (int k = 1; k <= NCURVE && k <= CURVE_MAX; ++k)
    if (CURVEID[k] == id) {
      c = k;
      break;
    }
  if (c == 0) {
    print_msg(100099, std::to_string(id).c_str());
    return 0;
  }
  char name[9] = {};
  std::memcpy(name, CURVENAME[c], 8);
  std::fprintf(f, "%s\n", kRuler);
  std::fprintf(f, "*DEFINE_CURVE\n");
  std::fprintf(f, "$CURVENAME%10s\n", name);
  std::fprintf(f, "$%9s%10s%10s%10s%10s%10s%10s\n", "LCID", "SIDR", "SFA", "SFO", "OFFA", "OFFO", "DATTYP");
  std::fprintf(f, "%10d%10d\n", id, 0);
  std::fprintf(f, "$%19s%20s\n", "A1", "O1");
  const double scale = scaled && UNITSTRESS != 0 ? UNITSTRESS : 1.0;
  for (int p = 0; p < CURVENPT[c] && p < CURVEPT_MAX; ++p)
    std::fprintf(f, "%s%s\n", c_e3(CURVEXY[c][p][0], 20, 9, true).c_str(),
                 c_e3(scaled ? CURVEXY[c][p][1] / scale : CURVEXY[c][p][1], 20, 9, true).c_str());
  return 1;
}

int write_mat_card(int i, const float* w, std::FILE* f) {
  if (!f || i < 0 || i > 999) return 0;
  const int type = MATTAB.type[i + 1];
  const int mid = MATTAB.row1[i + 1];
  const char* keyword = nullptr;
  std::vector<Card> cards;
  std::vector<Curve> curves;
  const Card head24 = {MID(), R("RO", 1), R("E", 2), R("PR", 3), R("SIGY", 4), R("ETAN", 5), R("FAIL", 6), R("TDEL", 7)};
  const Card eps = reals({"EPS1", "EPS2", "EPS3", "EPS4", "EPS5", "EPS6", "EPS7", "EPS8"}, 0);
  const Card es = reals({"ES1", "ES2", "ES3", "ES4", "ES5", "ES6", "ES7", "ES8"}, 0);
  auto shifted = [](Card c, int first) {
    for (Field& fd : c) fd.word = first++;
    return c;
  };
  const Card hill = {MID(), R("RO", 1), R("E", 2), R("PR", 3), R("HR", 4), R("P1", 5), R("P2", 6)};
  const Card abc = reals({"XP", "YP", "ZP", "A1", "A2", "A3"}, 0);
  const Card vd = reals({"V1", "V2", "V3", "D1", "D2", "D3"}, 0);
  const Card vdb = reals({"V1", "V2", "V3", "D1", "D2", "D3", "BETA"}, 0);
  switch (type) {
    case 1:
      keyword = "*MAT_ELASTIC";
      cards = {{MID(), R("RO", 1), R("E", 2), R("PR", 3), EMPTY("DA"), EMPTY("DB"), EMPTY("K")}};
      // The card page keeps the forming-limit curve in W99 (W5 is cleared
      // by the page's write-back).
      curves = {{99, false}};
      break;
    case 12:
      keyword = "*MAT_ISOTROPIC_ELASTIC_PLASTIC";
      cards = {{MID(), R("RO", 1), R("G", 2), R("SIGY", 3), R("ETAN", 4), R("BULK", 5)}};
      curves = {{99, false}};
      break;
    case 18:
      keyword = "*MAT_POWER_LAW_PLASTICITY";
      cards = {{MID(), R("RO", 1), R("E", 2), R("PR", 3), R("K", 4), R("N", 5), R("SRC", 6), R("SRP", 7)},
               {R("SIGY", 8), R("VP", 9)}};
      curves = {{10, false}};
      break;
    case 24:
      keyword = "*MAT_PIECEWISE_LINEAR_PLASTICITY";
      cards = {head24, {R("C", 8), R("P", 9), I("LCSS", 10), I("LCSR", 11)}, shifted(eps, 12), shifted(es, 20)};
      curves = {{10, true}, {11, true}, {28, false}};
      break;
    case 36:
      keyword = "*MAT_3-PARAMETER_BARLAT";
      cards = {hill,
               {R("M", 7), R("R00", 8), R("R45", 9), R("R90", 10), I("LCID", 11), R("E0", 12), R("SPI", 13)},
               {R("AOPT", 14)}};
      curves = {{11, true}, {21, false}};
      break;
    case 37:
    case 39:
      keyword = type == 37 ? "*MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC" : "*MAT_FLD_TRANSVERSELY_ANISOTROPIC";
      cards = {{MID(), R("RO", 1), R("E", 2), R("PR", 3), R("SIGY", 4), R("ETAN", 5), R("R", 6), I("HLCID", 7)}};
      if (type == 39) cards.push_back({I("LCIDFLD", 8)});
      curves = {{7, true}, {8, false}};
      break;
    case 64:
      keyword = "*MAT_RATE_SENSITIVE_POWERLAW_PLASTICITY";
      cards = {{MID(), R("RO", 1), R("E", 2), R("PR", 3), R("K", 4), R("M", 5), R("N", 6), R("E0", 7)},
               {R("VP", 8), R("EPS0", 9)}};
      curves = {{10, false}};
      break;
    case 103:
      keyword = "*MAT_ANISOTROPIC_VISCOPLASTIC";
      cards = {{MID(), R("RO", 1), R("E", 2), R("PR", 3), R("SIGY", 4), R("FLAG", 5), R("LCSS", 6), R("ALPHA", 7)},
               reals({"QR1", "CR1", "QR2", "CR2", "QX1", "CX1", "QX2", "CX2"}, 8),
               reals({"VK", "VM", "R00/F", "R45/G", "R90/H", "L", "M", "N"}, 16),
               reals({"AOPT", "FAIL", "NUMINT", "MACF"}, 24),
               shifted(abc, 32),
               shifted(vdb, 40)};
      curves = {{6, false}, {99, false}};
      break;
    case 113:
      keyword = "*MAT_TRIP";
      cards = {{MID(), R("RO", 1), R("E", 2), R("PR", 3), R("CP", 4), R("T0", 5), R("TREF", 6), R("TA0", 7)},
               reals({"A", "B", "C", "D", "P", "Q", "E0MART", "VM0"}, 8),
               reals({"AHS", "BHS", "M", "N", "EPS0", "HMART", "K1", "K2"}, 16)};
      curves = {{99, false}};
      break;
    case 122:
      keyword = "*MAT_HILL_3R";
      cards = {hill, reals({"R00", "R45", "R90", "LCID", "E0"}, 8), {R("AOPT", 16)}, shifted(abc, 24), shifted(vdb, 32)};
      curves = {{11, false}, {99, false}};
      break;
    case 123:
      keyword = static_cast<int>(w[31]) > 0 ? "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY_RATE"
                                            : "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY";
      cards = {head24, reals({"C", "P", "LCSS", "LCSR", "VP", "EPSTHIN", "EPSMAJ", "NUMINT"}, 8), shifted(eps, 16),
               shifted(es, 24)};
      if (static_cast<int>(w[31]) > 0) cards.push_back({R("LCTSRF", 32)});
      curves = {{10, false}, {11, false}, {99, false}};
      break;
    case 125:
      keyword = "*MAT_KINEMATIC_HARDENING_TRANSVERSELY_ANISOTROPIC";
      cards = {{MID(), R("RO", 1), R("E", 2), R("PR", 3), R("R", 4), EMPTY("HLCID")},
               reals({"CB", "SIGY", "C", "K", "RSAT", "SB", "H"}, 8),
               reals({"EA", "COE"}, 16)};
      curves = {{99, false}};
      break;
    case 133:
      keyword = "*MAT_BARLAT_YLD2000";
      cards = {{MID(), R("RO", 1), R("E", 2), R("PR", 3), R("FIT", 4), R("BETA", 5), R("ITER", 6)},
               reals({"K", "E0", "N", "C", "P", "HARD", "A"}, 8)};
      if (static_cast<int>(w[3]) != 0) {
        cards.push_back(reals({"SGI00", "SGI45", "SGI90", "R00", "R45", "R90"}, 16));
        cards.push_back(reals({"SIGXX", "SIGYY", "SIGXY", "DXX", "DYY", "DXY"}, 24));
      } else {
        cards.push_back(reals({"ALPHA1", "ALPHA2", "ALPHA3", "ALPHA4", "ALPHA5", "ALPHA6", "ALPHA7", "ALPHA8"}, 16));
      }
      cards.push_back(reals({"AOPT", "OFFANG"}, 32));
      curves = {{99, false}};
      break;
    default:
      return 0;
  }
  if (type >= 103) std::fprintf(f, "\n%s\n", kDots);
  char name[9] = {};
  std::memcpy(name, MATTAB.name[i + 1], 8);
  std::fprintf(f, "%s\n", keyword);
  std::fprintf(f, "$MATERIAL NAME:%15s\n", name);
  for (const Card& c : cards) write_card(f, c, mid, w);
  if (type == 36) {
    // Orientation cards by AOPT.
    const int aopt = static_cast<int>(w[13]);
    std::fprintf(f, "$%9s%10s%10s%10s%10s%10s\n", "XP", "YP", "ZP", "A1", "A2", "A3");
    if (aopt == 1)
      std::fprintf(f, "%s%s%s\n", c_e3(w[14], 10, 2, true).c_str(), c_e3(w[15], 10, 2, true).c_str(),
                   c_e3(w[16], 10, 2, true).c_str());
    else if (aopt == 2)
      std::fprintf(f, "%s%s%s\n", c_e3(w[14], 40, 3, true).c_str(), c_e3(w[15], 10, 2, true).c_str(),
                   c_e3(w[16], 10, 2, true).c_str());
    else
      std::fprintf(f, "\n");
    std::fprintf(f, "$%9s%10s%10s%10s%10s%10s\n", "V1", "V2", "V3", "D1", "D2", "D3");
    if (aopt == 2)
      std::fprintf(f, "%s%s%s\n", c_e3(w[17], 40, 3, true).c_str(), c_e3(w[18], 10, 2, true).c_str(),
                   c_e3(w[19], 10, 2, true).c_str());
    else if (aopt == 3)
      std::fprintf(f, "%s%s%s\n", c_e3(w[17], 10, 2, true).c_str(), c_e3(w[18], 10, 2, true).c_str(),
                   c_e3(w[19], 10, 2, true).c_str());
    else
      std::fprintf(f, "\n");
  }
  if (type == 133) {
    std::fprintf(f, "$%29s%10s%10s%10s\n", "", "A1", "A2", "A3");
    std::fprintf(f, "%30s%s%s%s\n", "", c_e3(w[42], 10, 2, true).c_str(), c_e3(w[43], 10, 2, true).c_str(),
                 c_e3(w[44], 10, 2, true).c_str());
    write_card(f, shifted(vd, 48), mid, w);
  }
  for (const Curve& c : curves)
    if (w[c.word - 1] > 0) write_define_curve(static_cast<int>(w[c.word - 1]), c.scaled ? 1 : 0, f);
  return 1;
}
