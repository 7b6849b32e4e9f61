// Stand-in for the die-face data until that subsystem is built.
#pragma once

#include <cstdio>

// Clears all die-face data (at exit, for a new model, before a part the
// die-face data depend on is deleted).
void reset_dfe_data();
// Resets the die-face design settings and work arrays.
void reset_dfe_settings();

struct NurbsCurve;
// The cubic through the node coordinates of a chain, cleaned first of nodes
// within 0.05 of their predecessor (count updated): 1, or -1.
int build_chain_curve(int& count, int* chain, NurbsCurve* curve);

// The tolerance of die-face operations on meshes; the part mirroring sets
// it before it mirrors elements (0.05, or a fifth of the mesh size).
extern float dfe_tolerance;

// Fills the hole bounded by the live 3- and 4-node shells of the listed
// parts (1-based indices) with a new surface and mesh in `part`: 1, or -1
// for a null list, a count or part below 1, or a failure on the way.
int repair_hole_with_patch(const int* parts, int count, int part);

// The pop-line records of the index file, numbered on from the two
// counters: -1 without a file or on inconsistent data, 0 when there are no
// pop-lines, 1 when written.
int write_popline_records(std::FILE* f, int& line_counter, int& popline_counter);
