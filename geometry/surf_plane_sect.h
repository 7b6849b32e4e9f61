// Plane sections of a surface through a temporary mesh, and small line
// edits. Every argument by reference; point lists are 3-float points from
// item 1.
#pragma once

// Surface s meshed finely above the model counters, each new element cut by
// the plane (p, n), the kept segments (two points each, in1 and in2 for the
// segment test) in pts and chained into one polyline; count the points (0
// none). The model counters are put back.
void SURFPLANESECT(const int& s, const float* p, const float* n, const float& in1, const float& in2,
                   float (*pts)[3], int& count);
// dup 1 when the segment seg (two points) is in the list (count points) in
// either direction within 0.002.
void DUPSEGMENT(const int& count, const float (*pts)[3], const float (*seg)[3], int& dup);
// Points index(1..n) of pts (index values from 1) as a new line of the
// current part, drawn; nothing without room.
void POLYTOLINE(const float (*pts)[3], const int& n, const int* index);
// The listed lines deleted, the line table compacted and the parts redrawn.
void DELLINES(const int* list, const int& count);
