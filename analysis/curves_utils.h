// Stand-in for the curves and utilities until that subsystem is built.
#pragma once

// Local coordinate systems: the definition dialog (origin and the three
// axes; answer 1 OK, 2 back, 3 cancel), the question that accepts the
// triad drawn (1 yes, 2 no, 3 cancel) and the pick of a system (0 the
// global one, below 0 abandoned).
void lcs_dialog(float* origin, float* axes, int& answer);
void ask_accept_lcs(int& answer);
void PICKLCS(int& lcs);

// Menu commands.
void view_colour_map();

// The 15-entry drawing palette of the side panel as toolkit colours
// (0xRRGGBB00; black is the toolkit's black, 56).
void pack_panel_colours();
unsigned get_palette_color(int i);  // entry 0..14; other i give entry 14
int palette_index_of_color(unsigned colour);  // 14 when none matches
