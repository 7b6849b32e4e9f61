// Tools > Property... in the running program: a named shell property of
// the chosen formulation is created through its section page and kept in
// the saved model; a second one under the same name is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/db_tables.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/app/patch_model.h"

using kvtest::count_msg;
using kvtest::first_answer;
using kvtest::has_window;
using kvtest::Program;
using kvtest::wait_state;

TEST(PropertyDialogProgram, NewShellPropertyOfTheChosenFormulation) {
  Program p({patch_model::write()});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(first_answer(p, "menu Tools/Property..."), "ok");
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Property"); });
  ASSERT_TRUE(has_window(s, "Property"));
  ASSERT_EQ(first_answer(p, "input 1 SHELLA"), "ok");
  ASSERT_EQ(first_answer(p, "choose Element formulation|B-T SHELL WITH T-S"), "ok");
  ASSERT_EQ(first_answer(p, "press New property"), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "SHELL FORMULATION 25"); });
  ASSERT_TRUE(has_window(s, "SHELL FORMULATION 25"));
  ASSERT_EQ(first_answer(p, "press OK"), "ok");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "SHELL FORMULATION 25"); });
  // The same name again: refused with its message, nothing opened.
  ASSERT_EQ(first_answer(p, "press New property"), "ok");
  s = wait_state(p, [](const auto& st) { return count_msg(st, "PROPERTY NAME SHELLA IS ALREADY USED") == 1; });
  EXPECT_EQ(count_msg(s, "PROPERTY NAME SHELLA IS ALREADY USED"), 1);
  ASSERT_EQ(first_answer(p, "press OK"), "ok");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Property"); });
  ASSERT_FALSE(has_window(s, "Property"));
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "shellprop.kv"));
  ASSERT_EQ(NPROP, 1);
  EXPECT_EQ(std::string(PROPNAME[1], 8), "SHELLA  ");
  EXPECT_EQ(PROPTYPE[1], 3);
  EXPECT_FLOAT_EQ(PROPREC[1][0], 25);
  EXPECT_FLOAT_EQ(PROPREC[1][1], 0.833f);
  EXPECT_FLOAT_EQ(PROPREC[1][5], 1.0f);
  EXPECT_EQ(PROPCOLOR[1], 1);  // palette entry 0 + 1
}
