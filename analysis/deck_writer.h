// Stand-in for the analysis deck writer and solver run until that subsystem is built.
#pragma once

// Menu commands.
void analysis_ls_dyna();

// The analysis termination time (0 until the analysis set-up gives one).
extern float ENDTIME;

// The stress factor of the unit system (1 for MM, TON, SEC, N; until the
// unit system is chosen in the set-up).
extern float UNITSTRESS;
