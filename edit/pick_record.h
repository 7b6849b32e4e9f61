// The record of the two-point pick routines: a centre point (x, y), four
// arm points (x, y, z each; x and y used), a height offset and the index of
// a reference node, as floats.
#pragma once

constexpr int PICKREC_WORDS = 16;
extern float PICKREC[PICKREC_WORDS];

// Word positions.
constexpr int PICKREC_CENTRE = 0, PICKREC_ARMS = 2, PICKREC_HEIGHT = 14, PICKREC_NODE = 15;
