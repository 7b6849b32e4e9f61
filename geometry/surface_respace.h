// The iso-line respacing command of the Surface page: per chosen surface,
// the numbers of iso-parameter lines in u and v it is drawn with.
#pragma once

#include "model/store.h"

// Sample points per parameter side for a direction whose last control
// index is c (control points minus one): 4c up to 10, 40 up to 13, 3c
// below 20, 60 below 30, 2c up to 50, else 100.
int respace_edge_samples(int c);

// The respacing loop: the user picks one surface at a time (the
// selection's single pick), sees its parameter sides numbered 1..4 and
// types NU and NV (1..199); the surface's iso-line setting becomes
// NU + 1000 * NV and its part is redrawn. The middle button of the value
// dialog picks again, Cancel ends. surface receives the last surface
// chosen (0 none). The leading model arrays are handed to the selection
// only; mode is not read. On every return the drawing counts ISOU and ISOV
// are back at 5.
void RESPACESURFUV(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                   int (*elemrec)[ELEMREC_WORDS], int& surface, const int& mode);

// The part text of message 102473: the surface number right-aligned in six
// digits, a comma and the 8-character part name.
void print_surface_part_msg(int n);
