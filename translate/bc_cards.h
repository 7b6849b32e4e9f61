// The boundary-condition text export: loads, single-point constraints,
// initial velocities and rigid-body stoppers as tab-separated tables of
// LS-DYNA keyword cards (every line ends with a tab and a newline; "E"
// formats write three exponent digits).
#pragma once

#include <cstdio>

void write_bc_loads(std::FILE* f);
void write_bc_spcs(std::FILE* f);
void write_bc_velocities(std::FILE* f);
void write_bc_stoppers(std::FILE* f);
