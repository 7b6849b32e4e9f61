// What the mesh drivers use of blank trimming: the element trimming kernel
// and the clean-up of degenerate blank elements.
#pragma once

// Cuts the ncrossed elements recorded in IWORK (four words each: the
// element and the positions of its outside nodes) along the closed outline
// x[0..n-1], y[0..n-1].
void TRIMELEMSBYOUTLINE(const double* x, const double* y, const int& n, const int& ncrossed);
// Deletes the live 3- and 4-node elements of blank parts (role 1) that
// repeat a node.
void drop_degenerate_blank_elems();
