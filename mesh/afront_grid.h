// Small routines of the free-form surface mesher: the in-place sort of
// grid-line values, the grid box bracketing a parameter box, and the test
// whether a new triangle repeats the one made before it.
#pragma once

// Sorts values[lo..hi] (0-based, inclusive) ascending in place.
void sort_float_values(float* values, int lo, int hi);
// box = {u_lo, u_hi, v_lo, v_hi}: the last grid line at or below the start
// of each range and the first at or above its end. flag 1 (box unchanged)
// when either line count is below 2, else 0.
void find_grid_box(const float* ulines, const float* vlines, int nu, int nv, double umin,
                   double umax, double vmin, double vmax, float* box, int& flag);
// 1 when each of a, b, c occurs in triple[0..2], else 0.
int is_repeated_triangle(const int* triple, int a, int b, int c);
