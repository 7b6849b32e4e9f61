// Small numeric services of the line and surface kernel: heapsorts that
// carry companion arrays along with their keys, the bounding box of a point
// list and the overlap of two boxes, points between global coordinates and
// a local frame, and a three-way comparison against a tolerance.
//
// Every argument by reference; arrays address their item 1 (item k is
// ptr[k - 1]); points are 3 consecutive floats; a box is 6 floats (xmin,
// ymin, zmin, xmax, ymax, zmax). Companions move as raw 32-bit words.
#pragma once

// Keys ascending (not stable); n < 2 leaves everything as it is.
void HEAPSORTR1(const int& n, float* keys, int* companions);
// Companion pairs: two consecutive words per key.
void HEAPSORTR2(const int& n, float* keys, int* pairs);
// A companion pair and a companion integer per key.
void HEAPSORTR3(const int& n, float* keys, int* pairs, int* ints);
void HEAPSORTI(const int& n, int* keys);
// The k keys ascending with a float and an int companion each (arrays from
// item 0 here).
void heap_sort_keys(const int& k, float* keys, float* second, int* third);
// Ascending by (major, minor): both key arrays and the companions move.
// Equal pairs end in no defined order.
void HEAPSORTP(const int& n, float* major, float* minor, int* companions);

// Bounding box of n points. Minima start at 1e6 and maxima at -1e6, so
// n <= 0 gives the empty box (1e6, 1e6, 1e6, -1e6, -1e6, -1e6).
void BOXOFPTS(const float* points, const int& n, float* box);
// 1 when the boxes overlap within 0.01 on every axis, else 0.
int BOXOVERLAP(const float* a, const float* b);

// out = (e1 . (p - o), e2 . (p - o), e3 . (p - o)).
void XFORMTOLOC(const float* e1, const float* e2, const float* e3, const float* o, const float* p,
                float* out);
// out = o + l1 e1 + l2 e2 + l3 e3.
void XFORMTOGLOB(const float* e1, const float* e2, const float* e3, const float* o, const float* l,
                 float* out);

// flag 1 when b - a > tol, 3 when a - b > tol, else 2.
void TOLSIGN(const float& a, const float& b, const float& tol, int& flag);
