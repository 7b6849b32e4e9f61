// First-draw set-up entries kept by the frame's start-up, and stand-ins of
// the hardcopy settings and the 3-D mouse motion.
#include "graphics/graphics.h"

void init_material_colours() { copy_palette_to_materials(); }

void init_lights_and_materials() {
  TRANSPALPHA = 0.75f;
  init_transparent_materials();
  init_lighting();
}

void init_label_lists() {}

namespace {
bool g_printer_settings = false;
}  // namespace

void load_printer_settings() { g_printer_settings = true; }
void free_printer_settings() { g_printer_settings = false; }

void save_view_state(int& open, int& number) {
  int list = 0;
  inquire_open_structure(open, number, list);
  if (open) glCloseStructure();
}

void finish_view_motion(int open, int number) {
  if (open == 1) glOpenStructure(number);
  redraw_graphics();
}

void rotate_view_axis(int) {}
void move_view_general() {}
