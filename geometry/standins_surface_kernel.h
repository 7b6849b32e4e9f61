// Routines of the line and surface kernel that other areas call before the
// kernel is built: each says it is not available yet.
#pragma once

#include "model/store.h"

// Interactive surface selection with the surface selection dialog: count
// and list of the chosen surfaces (mode 1 from the Parts commands). Until
// the kernel is built: message "SELECTSURFS IS NOT AVAILABLE YET", count 0.
void SELECTSURFS(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                 int (*elemrec)[ELEMREC_WORDS], int& count, int* list, const int& mode);
