// Stand-in for the analysis deck writer and solver run until that subsystem is built.
#pragma once

// Menu commands.
void analysis_ls_dyna();

// The analysis termination time (0 until the analysis set-up gives one).
extern float ENDTIME;

// The stress factor of the unit system (1 for MM, TON, SEC, N; until the
// unit system is chosen in the set-up).
extern float UNITSTRESS;

// The stress scratch file: NSSNREC is the last record written (above 1
// when it holds results). mean_plastic_strain gives the mean effective
// plastic strain over the integration points of the element whose results
// begin at `first_record`: 1, or 0 when its records can't be read or hold
// no point.
extern int NSSNREC;
int mean_plastic_strain(int first_record, float& mean);
