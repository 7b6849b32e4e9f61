// Stand-in for the tool set-up and options until that subsystem is built.
#include "analysis/tool_setup.h"
#include "analysis/solver_program.h"

#include <cstdio>


void free_side_panel() {}

namespace {
char g_material_path[1024];
}

void set_material_path(const char* path) {
  std::snprintf(g_material_path, sizeof g_material_path, "%s", path ? path : "");
}

const char* get_material_path() { return g_material_path; }

char SOLVERS[1024];
char SOLVERD[1024];
