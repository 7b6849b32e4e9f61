// The commands that build surfaces from two, three and four boundary lines:
// each loops choosing lines and storing a surface in the current part until
// the user cancels the choice.
#pragma once

void TWOLINESURF();
void THREELINESURF(const int* linepk, const float (*linexyz)[3]);
void FOURLINESURF(const int* linepk, const float (*linexyz)[3]);

// Room of the boundary point lists (points per command, per line for the
// two-line command); longer boundaries are refused.
constexpr int FOURLINE_MAX_POINTS = 2000;
constexpr int THREELINE_MAX_POINTS = 1000;
constexpr int TWOLINE_MAX_POINTS = 1000;

// The current part of a command that makes geometry: none gives message
// 100413, the bell and 100226 (false); a hidden one is offered to be shown
// (question 104257; no gives message 100288) and the command goes on.
bool current_part_for_new_geometry();
