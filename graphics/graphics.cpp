// First-draw set-up entries kept by the frame's start-up.
#include "graphics/graphics.h"

void init_material_colours() { copy_palette_to_materials(); }

void init_lights_and_materials() {
  TRANSPALPHA = 0.75f;
  init_transparent_materials();
  init_lighting();
}

void init_label_lists() {}
