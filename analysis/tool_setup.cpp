// Stand-in for the tool set-up and options until that subsystem is built.
#include "analysis/tool_setup.h"

#include <cstdio>

#include "app/command_standins.h"

// Entries without a function: picking them has no effect.
void plate_normal_colour() {}

// Dynamic viewing follows the mouse once the view routines exist.
void dynamic_view_left() { record_standin_call("dynamic_view_left"); }
void dynamic_view_middle() { record_standin_call("dynamic_view_middle"); }
void dynamic_view_right() { record_standin_call("dynamic_view_right"); }
void icon_isometric_view() { record_standin_call("icon_isometric_view"); }

void free_side_panel() {}

namespace {
char g_material_path[1024];
}

void set_material_path(const char* path) {
  std::snprintf(g_material_path, sizeof g_material_path, "%s", path ? path : "");
}

const char* get_material_path() { return g_material_path; }

