// Stand-in for blank engineering and the one-step solver until that subsystem is built.
#pragma once

// Menu commands.
void tormi_one_step();
void bse_tormi_one_step();
void bse_multi_unfold();

// Draws the k shells of the lists (sorted by their smallest depth, ascending)
// from the back to the front, each through draw_result_element; status 0.
void draw_depth_sorted_shells(const int& k, const float* lo, const float* hi, const int* elements,
                              const int (*records)[10], const float (*positions)[3], int& status,
                              float* work);
