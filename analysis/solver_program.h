// The LS-DYNA solver programs of the configuration and the chosen precision.
#pragma once

// Single- and double-precision solver programs ("[LS-DYNA_SOLVER_S]" and
// "[LS-DYNA_SOLVER_D]" of the configuration file).
extern char SOLVERS[1024];
extern char SOLVERD[1024];

// The solver program of the chosen precision into path (1024 bytes): the
// configured program, else "lsdyna" or "lsdyna_d" in the installation folder
// (KESTROVA_PATH). 0 when one exists; -1 with path empty otherwise.
int get_solver_program(char* path);
// 1 single precision, 0 double.
int solver_single_precision();
void set_solver_single_precision(int flag);
