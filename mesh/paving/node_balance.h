// Balancing of a new paved node between its two neighbours on the surface.
#pragma once

// Moves node b in (u, v) towards the farther of its neighbours a and c
// until its two 3-D distances differ from their mean by at most a tenth of
// it, or six trials were made; keeps the best position found. Only a new
// node of the running pass with positive neighbours, on the current
// surface, is moved.
void BALANCENODE(const int& a, const int& b, const int& c);
