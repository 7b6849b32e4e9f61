// The sweep surface command: a section curve carried along a path curve,
// both chained from model lines, stored as a non-rational NURBS surface of
// the current part; the last surface made can be taken back.
#pragma once

void SWEEPSURF(const float (*linexyz)[3], const float (*nodxyz)[3], const int* linepk,
               const int* nodeid, const int (*elemrec)[10]);
