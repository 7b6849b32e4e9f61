// A surface between the four lines named by the one-step solver's line
// record: the pieces of the lines between their corners become the four
// boundaries of a Coons surface. No command calls it yet.
#pragma once

constexpr int FOURLINE_OP_POINTS = 2000;

// The menu entry: the menus locked around SURF4LINES.
void SURF4LINESCMD();
void SURF4LINES(const int* linepk, const float (*linexyz)[3]);
// The four lines of the record (lines[1..4]) and the boundaries between
// their corners in points (from 1) with cumulative ends[1..4]; status 1
// after the lines were taken, 0 (after message 109810) when the record
// does not name four distinct lines of the model or the boundaries do not
// fit in cap points.
void GETLINEQUAD(const int* linepk, const float (*linexyz)[3], const int* nodeid, int* lines, float (*points)[3],
                 int* ends, int& ncurves, int& npoints, int* numbers, int& status, const int& cap);
