// The drawing palette as the dialogs show it, and the colour map that edits
// it. Parts, curves and annotations use one of fifteen drawing colours: the
// colour table (COLRGB) holds them as entries 1..15, the current palette
// (USERPALRGB) as bytes, and the toolkit palette here as toolkit colours for
// buttons and labels, index i = 0..14 for palette entry i + 1.
//
// A toolkit colour (r << 24) | (g << 16) | (b << 8) is an RGB colour; black
// is the toolkit's own black (56), since a value below 256 is an index into
// the toolkit's colour map.
#pragma once

constexpr int PALETTE_COLORS = 15;
constexpr unsigned TOOLKIT_BLACK_INDEX = 56;

// The toolkit colour of (r, g, b), bytes 0..255.
unsigned palette_toolkit_colour(int r, int g, int b);

// Fills the toolkit palette from default palette entries 1..15 and selects
// the toolkit's drawing colour again. Runs once at start-up.
void init_palette_colors();
// The toolkit colour of index 0..14; any other index gives index 14.
unsigned get_palette_color(int i);
// The first index 0..14 holding that colour, 14 when none does.
int palette_index_of(unsigned colour);
// Part colours: GATTR[part] holds the part's palette entry (1-based).
void set_part_palette_color(int part, unsigned colour);
void get_part_palette_color(int part, unsigned& colour);

// RGB to HSV as the colour map shows it, every value a fraction 0..1, in
// A. R. Smith's hexcone model: hue 0 and saturation 1 for black, hue 0 for
// a grey, and hue 0 (not 1) for a red maximum above two equal components.
// The way back is hsv_to_rgb (app/screen_menus.h).
void colour_map_rgb_to_hsv(float r, float g, float b, float& h, float& s, float& v);

// View, Color Map: edits palette entries 1..15 in the RGB or the HSV model.
void colour_map_command();
