// View, Explode in the running program: a model of one part gets the
// message and no dialog; a model of two parts opens the dialog, whose
// identify loop ends with a right click in the view, and OK closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/compaction.h"
#include "model/db_format.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"

using kvtest::lines_with;
using kvtest::Program;

namespace {

constexpr const char* TITLE = "Exploded View";

// A database of `parts` parts, each one shell 20 x 20, side by side.
std::string write_model(int parts) {
  set_model_workspace_values();
  INITSURFCAPS();
  for (int p = 0; p < parts; ++p) {
    const int part = add_part(p == 0 ? "LEFT" : "RIGHT");
    const float x = 100.0f * float(p);
    const float xyz[4][3] = {{x, 0, 0}, {x + 20, 0, 0}, {x + 20, 20, 0}, {x, 20, 0}};
    int n[4];
    for (int k = 0; k < 4; ++k) n[k] = add_node(xyz[k]);
    add_elem(part, 4, n);
  }
  const std::string db = kvtest::home_dir() + "/parts" + std::to_string(parts) + ".kv";
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

bool window_shown(Program& p, const std::string& title) {
  for (const auto& line : lines_with(p.send("state"), "window "))
    if (line.size() >= title.size() && line.compare(line.size() - title.size(), title.size(), title) == 0)
      return true;
  return false;
}

template <class F>
bool wait_for(F done) {
  for (int i = 0; i < 100; ++i) {
    if (done()) return true;
    kvtest::pump_sleep(0.1);
  }
  return false;
}

bool said(Program& p, const std::string& text) {
  for (const auto& line : lines_with(p.send("state"), "msg "))
    if (line == text) return true;
  return false;
}

void close_program(Program& p) {
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
}

}  // namespace

TEST(ExplodedViewProgram, OnePartSaysThereIsNothingToExplode) {
  Program p({write_model(1)});
  ASSERT_FALSE(p.wait_ready().empty());
  ASSERT_EQ(p.send("menu View/Explode").at(0), "ok");
  EXPECT_TRUE(wait_for([&] { return said(p, "THE MODEL HAS ONLY ONE PART; THERE IS NOTHING TO EXPLODE."); }));
  EXPECT_FALSE(window_shown(p, TITLE));
  close_program(p);
}

TEST(ExplodedViewProgram, TwoPartsOpenTheDialogUntilOk) {
  Program p({write_model(2)});
  ASSERT_FALSE(p.wait_ready().empty());
  ASSERT_EQ(p.send("menu View/Explode").at(0), "ok");
  ASSERT_TRUE(wait_for([&] { return window_shown(p, TITLE); }));
  // The identify loop holds the dialog until a click other than a left one.
  ASSERT_EQ(p.send("press Identify Node").at(0), "ok");
  ASSERT_EQ(p.send("click 200 200 3").at(0), "ok");
  ASSERT_EQ(p.send("press OK").at(0), "ok");
  EXPECT_TRUE(wait_for([&] { return !window_shown(p, TITLE); }));
  // The menus are unlocked again: another run opens the dialog anew.
  ASSERT_EQ(p.send("menu View/Explode").at(0), "ok");
  ASSERT_TRUE(wait_for([&] { return window_shown(p, TITLE); }));
  ASSERT_EQ(p.send("press OK").at(0), "ok");
  EXPECT_TRUE(wait_for([&] { return !window_shown(p, TITLE); }));
  close_program(p);
}
