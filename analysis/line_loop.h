// Whether a list of lines closes one outline (used by the draw-bead set-up
// and the closed-loop line selection).
#pragma once

// closed = 1 when the listed lines (store indices) close a loop within the
// tolerance, else 0. One line: its ends closer than the tolerance and at
// least four points. Several lines: each of three points or more and not
// closed by itself (ends within 1e-4); they must join end to end (within
// 1e-4, in any order and direction) into one chain whose two free ends lie
// closer than the tolerance.
void LINELOOPCLOSED(const int* list, const int& count, const float& tolerance, int& closed);
