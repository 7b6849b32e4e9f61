// SURFACE:MIRROR: copies of picked surfaces mirrored about a plane of the
// local coordinate system (or of the global system when the coordinate
// dialog chose it) into new surface records, in the parts of their
// sources or in the current part.
#pragma once

// The command: bell and message 100161 without surfaces; otherwise the
// menus locked around SURFMIRROR, then message 100226.
void SFMIRRORCMD();
void SFMIRROR();
void SURFMIRROR(const int* linepk, const float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3],
                const int (*elemrec)[10]);
// Points first..last of a point table turned by the 4 x 4 matrix m (row
// vector (x, y, z, 1) times m, element (i, j) at m[(j - 1) 4 + i - 1]), in
// double precision.
void XFORMPTS44(float (*points)[3], const int& first, const int& last, const double* m);
// The mirror matrix of plane 1, 2 or 3: local UV, VW, UW through origin
// (axes U, V, W in frame), or with global 1 the planes XY, YZ, XZ through
// the global origin.
void mirror_matrix(int plane, int global, const float* origin, const float* frame, double* m);
// The model-space loop points of surface s in the loop point pool: from the
// first point of its first loop to the last point of its last model-space
// loop (the first half of its entries, with an odd count the larger half,
// when it is trimmed and has more than one entry; else its first loop).
void surf_model_loop_span(int s, int& first, int& last);
