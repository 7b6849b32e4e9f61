// The delete commands of lines and surfaces: the chosen ones are marked
// (part 0) and their tables compacted with every reference remapped.
#pragma once

#include "model/store.h"

// SURFACE:DELETE: the surfaces chosen in the surface selection are deleted,
// the shells on them lose their surface, the surface table is compacted
// and the parts of the deleted surfaces are drawn again. Message 100226
// ends it in every case.
void DELETESURFS(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                 int (*elemrec)[ELEMREC_WORDS]);
// LINE/POINT:DELETE: the lines chosen in the line selection are deleted
// and the line tables compacted; the model is drawn again.
void DELETELINES(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                 int (*elemrec)[ELEMREC_WORDS], int* lineid);
