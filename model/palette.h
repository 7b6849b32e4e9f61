// The drawing palette's default colours and the start-up fill of the
// default and the current palette. Entry 0 is black (the background),
// entries 1..15 are the drawing colours that parts, curves and annotations
// choose from; the colour table (COLRGB) holds them as entries 1..15.
#pragma once

constexpr int PALETTE_ENTRIES = 16;

// The built-in colours, RGB 0..255.
inline constexpr int BUILTIN_PALETTE[PALETTE_ENTRIES][3] = {
    {0, 0, 0},       {255, 0, 0},    {255, 157, 146}, {216, 83, 9},    {210, 120, 0},  {124, 216, 131},
    {50, 250, 0},    {1, 175, 79},   {84, 222, 255},  {77, 174, 255},  {54, 59, 200},  {150, 50, 255},
    {255, 90, 148},  {220, 0, 210},  {150, 147, 143}, {255, 255, 255}};

// The default palette: what the colour map's Default button goes back to.
extern int DEFPALETTE[PALETTE_ENTRIES][3];

// Fills the default palette and the current palette (entries 0..15 of
// USERPALRGB as ints and USERPALRGBF as value / 255, edit/display_switches.h)
// from the built-in colours. The model's start values call it; both
// palettes also hold these colours from load time on.
void init_default_palette();
