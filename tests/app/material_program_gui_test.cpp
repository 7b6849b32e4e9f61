// Tools > Material in the running program: the material chooser creates a
// type-18 material on its card page, whose FLD button edits a new
// forming-limit curve in the curve editor; Modify shows the stored curve
// number, Delete takes a material out of the list and leaves the others as
// they were, and the saved model holds the material and its curve.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/curves/load_curve_store.h"
#include "analysis/materials/material_table.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/app/patch_model.h"

using kvtest::has_window;
using kvtest::lines_with;
using kvtest::Program;
using kvtest::wait_state;

namespace {

bool has_field(Program& p, const std::string& field) {
  for (int i = 0; i < 50; ++i) {
    for (const auto& line : lines_with(p.send("fields"), "field "))
      if (line == field) return true;
    kvtest::pump_sleep(0.1);
  }
  return false;
}

void wait_window(Program& p, const std::string& title, bool shown) {
  auto s = wait_state(p, [&](const auto& st) { return has_window(st, title) == shown; });
  ASSERT_EQ(has_window(s, title), shown) << title;
}

// New material of the chosen type with the name typed into the chooser;
// the card page is left open.
void new_material(Program& p, const std::string& name) {
  ASSERT_EQ(kvtest::first_answer(p, "input 1 " + name), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "choose Material type|18"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "press New"), "ok");
  wait_window(p, "Material Table", true);
}

TEST(MaterialProgram, NewModifyDeleteAndTheFormingLimitCurve) {
  Program p({patch_model::write()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(kvtest::first_answer(p, "menu Tools/Material"), "ok");
  wait_window(p, "Material", true);
  EXPECT_TRUE(has_field(p, "Name|BLANKMAT|1"));
  EXPECT_TRUE(has_field(p, "Modify|0|0"));

  new_material(p, "DC04");
  EXPECT_TRUE(has_field(p, "Forming-limit curve number|0|1"));
  // The FLD button: two points typed into the editor's table (strains in
  // percent there, fractions in the store).
  ASSERT_EQ(kvtest::first_answer(p, "press Choose the curve"), "ok");
  wait_window(p, "Load Curve/FLC", true);
  ASSERT_EQ(kvtest::first_answer(p, "press Append an empty row"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "type 1 -20"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "type 2 35"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "press Append an empty row"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "type 3 20"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "type 4 40"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "press Take the table's rows as the curve"), "ok");
  ASSERT_EQ(kvtest::first_answer(p, "press OK"), "ok");
  wait_window(p, "Load Curve/FLC", false);
  EXPECT_TRUE(has_field(p, "Forming-limit curve number|1|1"));
  ASSERT_EQ(kvtest::first_answer(p, "press OK"), "ok");
  wait_window(p, "Material Table", false);
  EXPECT_TRUE(has_field(p, "Materials|DC04    |1"));
  EXPECT_TRUE(has_field(p, "Modify|0|1"));

  // Modify shows the stored values; Cancel keeps them.
  ASSERT_EQ(kvtest::first_answer(p, "press Modify"), "ok");
  wait_window(p, "Material Table", true);
  EXPECT_TRUE(has_field(p, "Forming-limit curve number|1|1"));
  ASSERT_EQ(kvtest::first_answer(p, "press Cancel"), "ok");
  wait_window(p, "Material Table", false);

  // A second material, then deleted: DC04 is current again.
  new_material(p, "ALU");
  ASSERT_EQ(kvtest::first_answer(p, "press OK"), "ok");
  wait_window(p, "Material Table", false);
  EXPECT_TRUE(has_field(p, "Materials|ALU     |1"));
  ASSERT_EQ(kvtest::first_answer(p, "press Delete"), "ok");
  EXPECT_TRUE(has_field(p, "Materials|DC04    |1"));
  EXPECT_TRUE(has_field(p, "Name|DC04    |1"));
  ASSERT_EQ(kvtest::first_answer(p, "press Modify"), "ok");
  wait_window(p, "Material Table", true);
  EXPECT_TRUE(has_field(p, "Forming-limit curve number|1|1"));
  ASSERT_EQ(kvtest::first_answer(p, "press Cancel"), "ok");
  wait_window(p, "Material Table", false);
  ASSERT_EQ(kvtest::first_answer(p, "press OK"), "ok");
  wait_window(p, "Material", false);
  EXPECT_TRUE(kvtest::shows_msg(p, "READY"));

  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "material.kv"));
  ASSERT_EQ(NMAT, 1);
  EXPECT_EQ(std::string(MATTAB.name[1], 8), "DC04    ");
  EXPECT_EQ(MATTYPE[1], 18);
  EXPECT_EQ(MATMID[1], 1);
  EXPECT_FLOAT_EQ(MATREC[1][0], 7.83e-9f);
  EXPECT_FLOAT_EQ(MATREC[1][3], 648.0f);
  EXPECT_FLOAT_EQ(MATREC[1][9], 1.0f);  // W10, the FLD curve number
  const int c = find_load_curve(1);
  ASSERT_GT(c, 0);
  EXPECT_EQ(CURVEKIND[c], CURVEKIND_FLC);
  EXPECT_EQ(std::string(CURVENAME[c], 8), "FLC1    ");
  ASSERT_EQ(CURVENPT[c], 2);
  EXPECT_FLOAT_EQ(CURVEXY[c][0][0], -0.2f);
  EXPECT_FLOAT_EQ(CURVEXY[c][0][1], 0.35f);
  EXPECT_FLOAT_EQ(CURVEXY[c][1][0], 0.2f);
  EXPECT_FLOAT_EQ(CURVEXY[c][1][1], 0.4f);
}

}  // namespace
