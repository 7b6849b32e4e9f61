// Surface shading in the running program: the development menu's Shade
// Surfaces entry picks the displayed surfaces, shades them into the
// shading part, and the menu comes back after each tool (Hole Repair opens
// its dialog) until Back; the saved model holds the shaded elements.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/db_format.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"
#include "shade_fixture.h"
#include "support/kvtest.h"
#include "support/program.h"

using kvtest::has_window;
using kvtest::Program;
using kvtest::wait_state;

namespace {

bool has_shading_part() {
  for (int p = 1; p <= NPART; ++p)
    if (std::memcmp(PARTNAME[p], "SHADING ", 8) == 0) return true;
  return false;
}

}  // namespace

TEST(ShadingProgram, DevelopmentMenuShadesTheDisplayedSurfaces) {
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("PLATE");
  shadefix::store({"plate", shadefix::flat(100), {}}, part);
  const std::string db = kvtest::home_dir() + "/plate.kv";
  ASSERT_EQ(save_db_file(db.c_str()), 1);

  Program p({db});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("menu Preprocess/Mesh Tools/Morph/Remesh/Fillet Mesh...").front(), "ok")
      << p.stderr_text();
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "DEVELOPMENT"); });
  ASSERT_TRUE(has_window(s, "DEVELOPMENT"));
  p.send("press Shade Surfaces");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Select Surfaces"); });
  ASSERT_TRUE(has_window(s, "Select Surfaces"));
  p.send("press Displayed");
  p.send("press OK");
  // The menu comes back after the tool until Back leaves it.
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Select Surfaces") && has_window(st, "DEVELOPMENT"); });
  ASSERT_TRUE(has_window(s, "DEVELOPMENT"));
  // Another tool of the menu: the hole repair dialog, left by its Exit.
  p.send("press Hole Repair");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Hole Repair"); });
  ASSERT_TRUE(has_window(s, "Hole Repair"));
  p.send("press Exit");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Hole Repair") && has_window(st, "DEVELOPMENT"); });
  ASSERT_FALSE(has_window(s, "Hole Repair"));
  p.send("press Back");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "DEVELOPMENT"); });
  EXPECT_FALSE(has_window(s, "DEVELOPMENT"));
  ASSERT_EQ(p.send("menu File/Save").front(), "ok");
  s = wait_state(p, [](const auto& st) { return kvtest::count_msg(st, "The database file was saved.") > 0; });
  EXPECT_GT(kvtest::count_msg(s, "The database file was saved."), 0);
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);  // saved already
  EXPECT_EQ(p.wait_exit(), 0) << p.stderr_text();

  NPART = NELEM = 0;
  FILE* fp = std::fopen(db.c_str(), "rb");
  ASSERT_TRUE(fp);
  EXPECT_GE(load_db_file(fp), 0);
  std::fclose(fp);
  EXPECT_TRUE(has_shading_part());
  EXPECT_GT(NELEM, 0) << "the plate (which had no elements) was shaded";
}
