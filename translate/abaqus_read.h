// The ABAQUS input reader: nodes, shell, solid, beam, rod, tube, spring and
// mass elements with their element sets as parts, shell, solid and beam
// sections, elastic materials with density, boundary conditions as one
// constraint set, concentrated loads as one load set, and two-term tie
// equations as nodal rigid bodies in the part "RBE2".
#pragma once

#include <cstdio>

// Reads the ABAQUS input file FILEPATH (kind 17, "*.inp") into the empty
// model: status 1 when a file was read, -1 when no file could be opened.
void RDABAQUS(int& status);

// The passes of RDABAQUS on an open file (read from its start).
void read_abaqus_stream(std::FILE* in, int& status);

// Node sets as the reader collected them (for tests and the equation pass):
// the number of sets and, per set k = 1.., its 8-character name and member
// node IDs.
int abaqus_nset_count();
const char* abaqus_nset_name(int k);
int abaqus_nset_size(int k);
int abaqus_nset_member(int k, int m);
