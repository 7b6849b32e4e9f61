// Classification of the lines of the paving front: each entry gets its
// paving node type (1..4 corners from sharp to flat, 5 side node, 6..9
// reflex from flat to very sharp), the cosine of its boundary angle and
// the lengths of the segment to the next entry; and the rotation of a line
// so that it starts at a corner.
#pragma once

// Cleans and classifies the line first..last of the front (last is its
// last entry, not the closing copy, and falls as entries are removed):
// repeated nodes, zero-width spikes and dropped nodes (NDMARK -1) go, and
// in mode 1 needles below 3 degrees at a sharp corner are cut out. Writes
// type, cosl, seguv and SEGL3D; seam 1 when an entry of type 1, 2 or 9
// remains; longest the longest 3-D segment (-100 for none); total gains the
// 3-D segment lengths. loopflag above 0 adds the pass that evens out flat
// corners one segment apart. Ends with ROTATELINE.
void CLASSIFYLINE(int* nodes, const int& first, int& last, float* u, float* v, int* type,
                  float* cosl, float* seguv, int& seam, const float (*xyz)[3], const float& size,
                  const int& loopflag, const int& ns, const int& mode, float& longest,
                  float& total);

// Turns the line first..last so that it starts at its first entry of type
// 4 or below (a line starting with a side node of type 5 and holding no
// corner: at its first reflex entry). The six lists turn together.
void ROTATELINE(int* nodes, const int& first, const int& last, float* u, float* v, int* type,
                float* cosl, float* seguv);

// Evens out a fresh node of the new front between its two neighbours on
// the surface (BALANCENODE), then reads its (u, v) back into the new-front
// lists. nb0 is the first new-front entry of the current line and nbn2 the
// last; r and s the current line's first and the current front position;
// mode 0 takes the entry before the last (its neighbours the last entry
// and the one before it, or the node n when the line has two new entries),
// mode 1 back at the line's first position the last entry, any other case
// the first entry of the line.
void RELAXNEWNODE(const int& ns, const int& r, const int& s, const int* ncnod, float* ncu, float* ncv,
                  const int& nb0, const int& nbn2, const int& mode, const int& n);
