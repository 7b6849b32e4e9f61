// Stand-in for the die-face data until that subsystem is built.
#pragma once

// Clears all die-face data (at exit, for a new model, before a part the
// die-face data depend on is deleted).
void reset_dfe_data();
// Resets the die-face design settings and work arrays.
void reset_dfe_settings();

struct NurbsCurve;
// The cubic through the node coordinates of a chain, cleaned first of nodes
// within 0.05 of their predecessor (count updated): 1, or -1.
int build_chain_curve(int& count, int* chain, NurbsCurve* curve);
