#include "model/palette.h"

#include "edit/display_switches.h"

int DEFPALETTE[PALETTE_ENTRIES][3];

void init_default_palette() {
  for (int n = 0; n < PALETTE_ENTRIES; ++n) {
    for (int k = 0; k < 3; ++k) DEFPALETTE[n][k] = BUILTIN_PALETTE[n][k];
    PALSET(n, BUILTIN_PALETTE[n]);
  }
}

namespace {
// The colour table can be built before the model's start values are set
// (a kernel test draws without a frame), so the palettes hold the
// built-in colours from load time on.
const bool g_loaded = (init_default_palette(), true);
}  // namespace
