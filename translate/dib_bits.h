// The pixel data of a packed device-independent bitmap (a header, the
// colour table and the pixels in one block).
#pragma once

// Address of the first pixel byte: after a 40-byte header and its colour
// table of 4-byte entries, or after any other header taken as the 12-byte
// core header with 3-byte entries.
const unsigned char* find_dib_bits(const unsigned char* dib);
