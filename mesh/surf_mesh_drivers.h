// The four mesh drivers of the surface mesh command and their turns. Each
// works on one action code (in and out): 3 mesh the selected surfaces
// (SELSURF) and leave the mesh on screen (3 comes back), 4 accept it, 5
// reject it; 1 comes back when the mesh failed or nothing was meshed, 6
// when the boundary mesh was shown for checking. Part choice 1 puts the new
// elements into each surface's part, 2 into the current part.
#pragma once

#include "model/store.h"

// Part mesh: one fixed size (FIXSIZE), quads first.
void PARTMESHDRV(int& action, const int& part_choice);
// Free-form tool mesh: maximum and minimum size, chordal deviation, angle
// (degrees) and the gap tolerance of shared edges.
void FREEFORMMESHDRV(const int& nsel, const float& max_size, const float& min_size, const float& chord,
                     const float& angle, const float& gap, const int& part_choice, int& action);
// One-size tool mesh.
void BDYMESHDRV(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                int (*elemrec)[ELEMREC_WORDS], const int& nsel, const float& max_size, const float& min_size,
                const float& chord, const float& angle, const int& part_choice, int& action);
// Triangle mesh of one size.
void TRIMESHDRV(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                int (*elemrec)[ELEMREC_WORDS], const int& nsel, const float& size, const float& gap,
                const int& part_choice, int& action);
