// Stand-in for the analysis deck writer and solver run until that subsystem is built.
#pragma once

#include <cstdio>

// Menu commands.
void analysis_ls_dyna();

// The analysis termination time (0 until the analysis set-up gives one).
extern float ENDTIME;

// The stress factor of the unit system (1 for MM, TON, SEC, N; until the
// unit system is chosen in the set-up).
extern float UNITSTRESS;

// The contact offset of the analysis deck (a confirmed shell section sets
// it to 0.6 of its thickness).
extern float CONTOFFSET;

// The stress scratch file: NSSNREC is the last record written (above 1
// when it holds results). mean_plastic_strain gives the mean effective
// plastic strain over the integration points of the element whose results
// begin at `first_record`: 1, or 0 when its records can't be read or hold
// no point.
extern int NSSNREC;
int mean_plastic_strain(int first_record, float& mean);

// The density factor of the unit system (1, 1,000,000, 1000 or 1e12) and
// the draw type (1 double action, 2 single action, 3 gravity only, 4
// springback, 5 user defined).
extern float UNITDENS;
extern int DRAWTYPE;

// Material values the index file and the decks use (material numbers are
// 1-based records of the material table).
int get_mat_fld_curve(int m);
float get_mat_hardening_n(int m);
float get_mat_r_value(int m);
// FLD0 as a fraction by the Keeler formula on the thickness in inches.
float compute_fld0(float n, float thickness_mm);
// The part's shell thickness from its section.
void GETPARTTHK(const int& part, float& thickness);
// The draw-bead records of the index file: -1 without a file, otherwise 0.
int write_drawbead_index_records(std::FILE* f);
