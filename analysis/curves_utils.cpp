// Stand-in for the curves and utilities until that subsystem is built.
#include "analysis/curves_utils.h"

#include <array>
#include <cmath>

#include "graphics/graphics.h"

namespace {

constexpr unsigned pack(int r, int g, int b) {
  return (r | g | b) == 0 ? 56u : (unsigned(r) << 24) | (unsigned(g) << 16) | (unsigned(b) << 8);
}

constexpr std::array<unsigned, 15> default_palette() {
  std::array<unsigned, 15> p{};
  for (int i = 0; i < 15; ++i) p[i] = pack(DRAWCOLRGB[i + 1][0], DRAWCOLRGB[i + 1][1], DRAWCOLRGB[i + 1][2]);
  return p;
}

std::array<unsigned, 15> g_palette = default_palette();

int byte_of(float c) {
  int v = int(std::lround(c * 255.0f));
  return v < 0 ? 0 : v > 255 ? 255 : v;
}

}  // namespace

void pack_panel_colours() {
  for (int i = 0; i < 15; ++i)
    g_palette[i] = pack(byte_of(COLRGB[0][i + 1]), byte_of(COLRGB[1][i + 1]), byte_of(COLRGB[2][i + 1]));
}

unsigned get_palette_color(int i) { return g_palette[i >= 0 && i < 15 ? i : 14]; }

int palette_index_of_color(unsigned colour) {
  for (int i = 0; i < 15; ++i)
    if (g_palette[i] == colour) return i;
  return 14;
}
