// Line lists of the line redistribution: several lines joined end to end
// and re-spaced as one, the line store kept aside and put back for an undo
// of the preview, and the listed lines erased or shown with their
// directions.
#pragma once

struct DynArray;

// The listed lines in chain order (lines reversed in the model where
// needed) copied one after another into `out`; the number of points.
// Lines with no end at a finite distance from the chain are left out.
int chain_lines(DynArray* lines, float* out);
// The chain re-spaced (redistribute_polyline's mode and value) into one new
// line of the last listed line's part, which replaces the list: 1; else
// the number of listed lines (0 for an empty list).
int redistribute_line_chain(DynArray* lines, int mode, double value, int del);
// LINEPK(1..NLINE) into `pk` and LINEXYZ(1..NLPT) into xyz[0..2]; 0.
int snapshot_line_store(DynArray* pk, DynArray** xyz);
// The store as snapshot_line_store left it; 0.
int restore_line_store(DynArray* pk, DynArray** xyz);
// Draws the listed lines in the background colour.
void erase_lines(const DynArray* lines);
// Draws the listed lines in their part colours, and with direction arrows
// into the highlight layer (left open).
void show_lines(const DynArray* lines);
