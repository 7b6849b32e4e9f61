// Routines of the model edit operations that the model layer calls and
// that are not built yet; their stand-ins are in standins_frame.cpp.
#pragma once

// A kernel of another area that is not built yet: says "<kernel> IS NOT
// AVAILABLE YET".
void kernel_not_available(const char* kernel);
// Builds the matrices LCSTOLOC and LCSTOGLB of the active local system
// ACTLCS (edit/local_frames.h).
void SETLCSMATRIX();

// Auxiliary routine of the line meshes: a list and a value, both by
// reference.
void LINEMESHAUX(int* list, int& value);

