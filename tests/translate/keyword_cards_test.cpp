// Goldens of the keyword material and curve cards, laid out by hand from
// the card formats ("%10.2E" with three exponent digits, "$%9s" headers).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/curves/load_curve_command.h"
#include "analysis/deck_writer.h"
#include "kvtest.h"
#include "model/db_tables.h"
#include "translate/keyword_cards.h"

namespace {

std::string card(int type, std::vector<std::pair<int, float>> words, int mid = 7) {
  NMAT = 1;
  MATTAB.type[1] = type;
  MATTAB.row1[1] = mid;
  std::memcpy(MATTAB.name[1], "STEEL   ", 8);
  float w[100] = {};
  for (const auto& [k, v] : words) w[k - 1] = v;
  const std::string path = kvtest::work_dir() + "/card.k";
  std::FILE* f = std::fopen(path.c_str(), "w");
  const int r = write_mat_card(0, w, f);
  std::fclose(f);
  return r == 1 ? kvtest::read_file(path) : "(none)";
}

void curve(int id, std::vector<std::pair<float, float>> pts) {
  const int c = ++NCURVE;
  CURVEID[c] = id;
  std::memcpy(CURVENAME[c], "HARD    ", 8);
  CURVENPT[c] = static_cast<int>(pts.size());
  for (std::size_t i = 0; i < pts.size(); ++i) CURVEXY[c][i][0] = pts[i].first, CURVEXY[c][i][1] = pts[i].second;
}

const std::string kRuler = "$---+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----8\n";

TEST(KeywordCards, PiecewiseLinearPlasticityWithItsCurves) {
  curve(3, {{0.0f, 2.5e8f}, {0.1f, 3.0e8f}});
  curve(9, {});
  UNITSTRESS = 1e6f;  // M, KG, SEC, N
  const std::string out = card(24, {{1, 7.85e-9f}, {2, 210000}, {3, 0.3f}, {4, 200}, {10, 3}, {28, 9}});
  EXPECT_EQ(out,
            "*MAT_PIECEWISE_LINEAR_PLASTICITY\n"
            "$MATERIAL NAME:       STEEL   \n"
            "$      MID        RO         E        PR      SIGY      ETAN      FAIL      TDEL\n"
            "         7 7.85E-009 2.10E+005 3.00E-001 2.00E+002 0.00E+000 0.00E+000 0.00E+000\n"
            "$        C         P      LCSS      LCSR\n"
            " 0.00E+000 0.00E+000         3         0\n"
            "$     EPS1      EPS2      EPS3      EPS4      EPS5      EPS6      EPS7      EPS8\n"
            " 0.00E+000 0.00E+000 0.00E+000 0.00E+000 0.00E+000 0.00E+000 0.00E+000 0.00E+000\n"
            "$      ES1       ES2       ES3       ES4       ES5       ES6       ES7       ES8\n"
            " 0.00E+000 0.00E+000 0.00E+000 0.00E+000 0.00E+000 0.00E+000 0.00E+000 0.00E+000\n" +
                kRuler +
                "*DEFINE_CURVE\n"
                "$CURVENAME  HARD    \n"
                "$     LCID      SIDR       SFA       SFO      OFFA      OFFO    DATTYP\n"
                "         3         0\n"
                "$                 A1                  O1\n"
                "    0.000000000E+000    2.500000000E+002\n"
                "    1.000000015E-001    3.000000000E+002\n" +
                kRuler +
                "*DEFINE_CURVE\n"
                "$CURVENAME  HARD    \n"
                "$     LCID      SIDR       SFA       SFO      OFFA      OFFO    DATTYP\n"
                "         9         0\n"
                "$                 A1                  O1\n");
}

TEST(KeywordCards, ElasticLeavesItsLastFieldsEmpty) {
  EXPECT_EQ(card(1, {{1, 1}, {2, 2}, {3, 0.25f}}),
            "*MAT_ELASTIC\n"
            "$MATERIAL NAME:       STEEL   \n"
            "$      MID        RO         E        PR        DA        DB         K\n"
            "         7 1.00E+000 2.00E+000 2.50E-001\n");
}

// The keyword, the number of "$" header lines and, for the types of 103
// and above, the dotted ruler before the card.
TEST(KeywordCards, EveryTypeHasItsKeywordAndCards) {
  const struct {
    int type;
    std::vector<std::pair<int, float>> words;
    const char* keyword;
    int headers;
  } table[] = {
      {12, {}, "*MAT_ISOTROPIC_ELASTIC_PLASTIC", 1},
      {18, {}, "*MAT_POWER_LAW_PLASTICITY", 2},
      {36, {}, "*MAT_3-PARAMETER_BARLAT", 5},
      {37, {}, "*MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC", 1},
      {39, {}, "*MAT_FLD_TRANSVERSELY_ANISOTROPIC", 2},
      {64, {}, "*MAT_RATE_SENSITIVE_POWERLAW_PLASTICITY", 2},
      {103, {}, "*MAT_ANISOTROPIC_VISCOPLASTIC", 6},
      {113, {}, "*MAT_TRIP", 3},
      {122, {}, "*MAT_HILL_3R", 5},
      {123, {{32, 5}}, "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY_RATE", 5},
      {123, {{32, 0.5f}}, "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY", 4},
      {125, {}, "*MAT_KINEMATIC_HARDENING_TRANSVERSELY_ANISOTROPIC", 3},
      {133, {}, "*MAT_BARLAT_YLD2000", 6},
      {133, {{4, 1}}, "*MAT_BARLAT_YLD2000", 7},
  };
  const std::string dots = "$...+....1....+....2....+....3....+....4....+....5....+....6....+....7....+....8\n";
  for (const auto& row : table) {
    const std::string out = card(row.type, row.words);
    const std::string lead = row.type >= 103 ? "\n" + dots : "";
    EXPECT_EQ(out.substr(0, lead.size() + std::strlen(row.keyword) + 1), lead + row.keyword + "\n") << row.type;
    int headers = 0;
    for (std::size_t at = 0; (at = out.find("\n$", at)) != std::string::npos; ++at)
      if (out.compare(at + 1, 4, "$MAT") != 0 && out.compare(at + 1, 4, "$...") != 0) ++headers;
    EXPECT_EQ(headers, row.headers) << row.type;
  }
  // AOPT 0: an empty line after each orientation header.
  EXPECT_NE(card(36, {}).find("$       XP        YP        ZP        A1        A2        A3\n\n"), std::string::npos);
  EXPECT_NE(card(36, {}).find("$       V1        V2        V3        D1        D2        D3\n\n"), std::string::npos);
  EXPECT_NE(card(133, {}).find("$   ALPHA1    ALPHA2"), std::string::npos);
  EXPECT_NE(card(133, {{4, 1}}).find("$    SGI00     SGI45"), std::string::npos);
  EXPECT_NE(card(123, {{32, 5}}).find("$   LCTSRF\n 5.00E+000\n"), std::string::npos);
  EXPECT_NE(card(133, {{43, 1}}).find("$" + std::string(29, ' ') + "        A1        A2        A3\n" +
                                      std::string(30, ' ') + " 1.00E+000 0.00E+000 0.00E+000\n"),
            std::string::npos);
  EXPECT_EQ(card(2, {}), "(none)");
}

}  // namespace
