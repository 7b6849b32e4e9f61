// The small models of the surface and line program tests: a database of
// part "DIE" holding one flat untrimmed 100 x 100 patch or one line, and a
// count of the open windows by title.
#pragma once

#include <string>
#include <vector>

#include "model/compaction.h"
#include "model/db_format.h"
#include "model/lines.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/geometry/pool_surface.h"

namespace patch_model {

inline std::string write(const std::string& name = "patch.kv") {
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("DIE");
  pool_surface::Spec s = pool_surface::bilinear();
  for (auto& c : s.cps) c[0] *= 100, c[1] *= 100;
  s.loops = {{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0}}};
  s.part = part;
  pool_surface::put(s);
  const std::string db = kvtest::home_dir() + "/" + name;
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

// A database of part "DIE" holding one line of three points, (0, 0, 0),
// (10, 0, 0) and (10, 20, 0): 30 long.
inline std::string write_line(const std::string& name) {
  set_model_workspace_values();
  const int part = add_part("DIE");
  const float pts[9] = {0, 0, 0, 10, 0, 0, 10, 20, 0};
  EXPECT_EQ(add_line(part, 3, pts, 0), 1);
  const std::string db = kvtest::home_dir() + "/" + name;
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

// The left edge of the patch once it fills the view.
constexpr int EDGE_X = 140, EDGE_Y = 417;

inline int windows_titled(const std::vector<std::string>& state, const std::string& title) {
  int n = 0;
  for (const auto& line : kvtest::lines_with(state, "window "))
    if (line.size() > title.size() && line.compare(line.size() - title.size() - 1, title.size() + 1, " " + title) == 0)
      ++n;
  return n;
}

}  // namespace patch_model
