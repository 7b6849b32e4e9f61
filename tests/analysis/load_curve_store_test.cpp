// The load-curve store's operations and the references they keep
// consistent: tool positions, material curve words, draw-bead properties and
// the d3plot output-interval reference.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "analysis/curves/load_curve_store.h"
#include "analysis/tool_setup.h"
#include "curve_messages.h"
#include "model/db_tables.h"
#include "model/store.h"

namespace {

std::string name_of(int p) { return std::string(CURVENAME[p], 8); }

// A store of curves numbered as given (two points each, the reserved pair
// flagged), two tools, a type-37 and a type-36 material and a draw-bead and
// a shell property that both hold curve number 5 in word 8.
void fill(std::vector<int> numbers) {
  std::memset(&LCURVES, 0, sizeof LCURVES);
  for (int id : numbers) {
    const float xy[2][2] = {{0.0f, float(id)}, {1.0f, float(id) + 1.0f}};
    char name[9];
    std::snprintf(name, sizeof name, "C%-7d", id);
    const int p = append_load_curve(id, 0, name, 2, xy);
    CURVEXY[p][CURVEPT_MAX - 1][0] = 10.0f * float(id);
    CURVEXY[p][CURVEPT_MAX - 1][1] = 1.0f;
  }
  NTOOL = 2;
  std::memset(TOOLCURVE, 0, sizeof TOOLCURVE);
  NMAT = 2;
  MATTAB.type[1] = 37, MATTAB.parm[1][6] = 5.0f, MATTAB.parm[1][7] = 5.0f;
  MATTAB.type[2] = 36, MATTAB.parm[2][10] = 5.0f, MATTAB.parm[2][20] = 5.0f, MATTAB.parm[2][6] = 5.0f;
  NPROP = 2;
  PROPTAB.type[1] = 33, PROPTAB.parm[1][7] = 5.0f;
  PROPTAB.type[2] = 3, PROPTAB.parm[2][7] = 5.0f;  // a shell thickness
  D3PCURVE = -5.0f;
}

int g_points = 0;  // what the scripted curve editor answers: points, or -1
int edit(double (*xy)[2], int, int max, int) {
  for (int i = 0; i < g_points && i < max; ++i) xy[i][0] = 0.1 * i, xy[i][1] = 0.2 + 0.1 * i;
  return g_points;
}

struct Case {
  const char* what;
  std::vector<int> numbers;
  std::function<void()> act;
  std::function<void()> check;
};

TEST(LoadCurveStore, OperationsKeepReferencesConsistent) {
  curvetest::listen();
  CURVEEDITDRIVER = edit;
  int status = 0, field = 0;
  const std::vector<Case> cases = {
      {"removing curve 2 of 3 moves curve 3 down with its reserved pair and its tool position",
       {1, 5, 3},
       [] { TOOLCURVE[0][0] = 3, TOOLCURVE[0][1] = 2, TOOLCURVE[1][1] = 1, remove_load_curve(2); },
       [] {
         EXPECT_EQ(NCURVE, 2);
         EXPECT_EQ(CURVEID[2], 3);
         EXPECT_EQ(name_of(2), "C3      ");
         EXPECT_EQ(CURVEXY[2][1][1], 4.0f);
         EXPECT_EQ(CURVEXY[2][CURVEPT_MAX - 1][0], 30.0f);
         EXPECT_EQ(CURVEXY[3][CURVEPT_MAX - 1][1], 0.0f);  // the vacated slot's flag
         EXPECT_EQ(TOOLCURVE[0][0], 2);
         EXPECT_EQ(TOOLCURVE[0][1], 0);
         EXPECT_EQ(TOOLCURVE[1][1], 1);
         EXPECT_EQ(MAXLCID, 3);  // the largest remaining number
         EXPECT_EQ(PROPTAB.parm[1][7], 0.0f);  // the draw bead's curve
         EXPECT_EQ(PROPTAB.parm[2][7], 5.0f);  // the shell's thickness stays
         EXPECT_EQ(D3PCURVE, 20.0f);
       }},
      {"removing the curve at the last position keeps the last issued number",
       {1, 2, 8},
       [] { remove_load_curve(3); },
       [] {
         EXPECT_EQ(NCURVE, 2);
         EXPECT_EQ(MAXLCID, 8);
         EXPECT_EQ(D3PCURVE, -5.0f);
       }},
      {"removing all curves keeps property references and the d3plot reference",
       {5, 6},
       [] { TOOLCURVE[3][1] = 2, TOOLCURVE[4][1] = 7, remove_all_load_curves(); },
       [] {
         EXPECT_EQ(NCURVE, 0);
         EXPECT_EQ(MAXLCID, 6);
         EXPECT_EQ(CURVEXY[1][CURVEPT_MAX - 1][1], 0.0f);
         EXPECT_EQ(TOOLCURVE[3][1], 0);
         EXPECT_EQ(TOOLCURVE[4][1], 7);  // not a store position column
         EXPECT_EQ(PROPTAB.parm[1][7], 5.0f);
         EXPECT_EQ(D3PCURVE, -5.0f);
       }},
      {"renumbering 5 to 9 carries every curve word of the materials along",
       {1, 5},
       [&] { renumber_load_curve(2, 9, status); },
       [&] {
         EXPECT_EQ(status, 1);
         EXPECT_EQ(CURVEID[2], 9);
         EXPECT_EQ(MAXLCID, 9);
         EXPECT_EQ(MATTAB.parm[1][6], 9.0f);   // type 37 hardening curve
         EXPECT_EQ(MATTAB.parm[1][7], 9.0f);   // type 37 FLD curve
         EXPECT_EQ(MATTAB.parm[2][10], 9.0f);  // type 36 hardening curve
         EXPECT_EQ(MATTAB.parm[2][20], 9.0f);  // type 36 FLD curve
         EXPECT_EQ(MATTAB.parm[2][6], 5.0f);   // a type 36 value that is no curve
         EXPECT_EQ(PROPTAB.parm[1][7], 9.0f);
         EXPECT_EQ(PROPTAB.parm[2][7], 5.0f);
         EXPECT_EQ(D3PCURVE, -9.0f);
         EXPECT_TRUE(curvetest::numbers().empty());
       }},
      {"curve numbers below 1 are refused and nothing changes",
       {1, 5},
       [&] { renumber_load_curve(2, 0, status); },
       [&] {
         EXPECT_EQ(status, -1);
         EXPECT_EQ(CURVEID[2], 5);
         EXPECT_EQ(MATTAB.parm[1][6], 5.0f);
         EXPECT_EQ(curvetest::numbers(), std::vector<int>{101799});
       }},
      {"a number another curve has is refused",
       {1, 5},
       [&] { renumber_load_curve(2, 1, status); },
       [&] {
         EXPECT_EQ(status, -1);
         EXPECT_EQ(CURVEID[2], 5);
         EXPECT_EQ(curvetest::numbers(), std::vector<int>{101800});
       }},
      {"an FLC field without a curve gets a new forming-limit curve FLC<n>",
       {1, 5},
       [&] { g_points = 3, field = 0, edit_material_curve(field, 1); },
       [&] {
         EXPECT_EQ(NCURVE, 3);
         EXPECT_EQ(field, 6);
         EXPECT_EQ(CURVEID[3], 6);
         EXPECT_EQ(CURVEKIND[3], CURVEKIND_FLC);
         EXPECT_EQ(name_of(3), "FLC6    ");
         EXPECT_EQ(CURVENPT[3], 3);
         EXPECT_EQ(CURVEXY[3][2][1], 0.4f);
       }},
      {"cancelling the editor creates nothing",
       {1},
       [&] { g_points = -1, field = 0, edit_material_curve(field, 1); },
       [&] {
         EXPECT_EQ(NCURVE, 1);
         EXPECT_EQ(field, 0);
       }},
      {"a forming-limit curve does not serve a stress-strain field: a new S-S curve",
       {4},
       [&] { CURVEKIND[1] = CURVEKIND_FLC, g_points = 2, field = 4, edit_material_curve(field, 0); },
       [&] {
         EXPECT_EQ(NCURVE, 2);
         EXPECT_EQ(field, 5);
         EXPECT_EQ(name_of(2), "S-S5    ");
         EXPECT_EQ(CURVEKIND[2], CURVEKIND_GENERAL);
       }},
      {"editing a found curve replaces its points",
       {4},
       [&] { g_points = 4, field = 4, edit_material_curve(field, 2); },
       [&] {
         EXPECT_EQ(NCURVE, 1);
         EXPECT_EQ(field, 4);
         EXPECT_EQ(CURVENPT[1], 4);
         EXPECT_EQ(CURVEXY[1][3][0], 0.3f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill(c.numbers);
    curvetest::printed().clear();
    c.act();
    c.check();
  }
}

TEST(LoadCurveStore, The301stCurveIsRefusedKeepingTheStore) {
  curvetest::listen();
  std::vector<int> numbers;
  for (int i = 1; i <= CURVE_MAX; ++i) numbers.push_back(i);
  fill(numbers);
  CURVEEDITDRIVER = edit;
  g_points = 2;
  int field = 0;
  edit_material_curve(field, 1);
  EXPECT_EQ(field, 0);
  EXPECT_EQ(NCURVE, CURVE_MAX);
  EXPECT_EQ(append_load_curve(301, 0, "X       ", 0, nullptr), 0);
  EXPECT_EQ(NCURVE, CURVE_MAX);
  EXPECT_EQ(CURVEID[CURVE_MAX], CURVE_MAX);
  EXPECT_EQ(curvetest::numbers(), (std::vector<int>{101773, 101773}));
}

}  // namespace
