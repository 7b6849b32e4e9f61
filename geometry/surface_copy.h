// Translated or rotated copies of selected surfaces, in their own part or
// the current part, optionally deleting the sources (a move), with an undo
// of the last application.
#pragma once

// kind in: 1 translation, else rotation (value 1 the angle in degrees);
// out: -1 after a select that found surfaces or an apply that added some,
// 0 after one that did not. action 1 apply, 2 select, 3 undo.
void COPYSURFS(const int* linepk, const float (*linexyz)[3], const int* nodeid,
               const float (*nodxyz)[3], const int (*elemrec)[10], int& kind, float& v1, float& v2,
               float& v3, int& copies, int& part_option, int& move_option, int& two_point,
               int& frame_option, int& action);
