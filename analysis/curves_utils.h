// Stand-in for the curves and utilities until that subsystem is built.
#pragma once

// Local coordinate systems: the definition dialog (origin and the three
// axes; answer 1 OK, 2 back, 3 cancel), the question that accepts the
// triad drawn (1 yes, 2 no, 3 cancel) and the pick of a system (0 the
// global one, below 0 abandoned).
void lcs_dialog(float* origin, float* axes, int& answer);
void ask_accept_lcs(int& answer);
void PICKLCS(int& lcs);

