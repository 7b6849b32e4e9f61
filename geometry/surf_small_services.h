// Small model services of the surface kernel: compacting the surfaces with
// the element table, an element's corner nodes, drawing one part, a
// polyline with clipping, the free-form mesh driver run on a list of
// surfaces, and the elements meshed on a surface. Every
// argument by reference; arrays address their item 1.
#pragma once

// Drops the deleted surfaces (part 0) and renumbers the surface word of the
// live shell elements.
void COMPACTSRFEL();
// The first four nodes of element e into corners (the fourth -1 for a
// triangle); returns its node count.
int ELCORNERS(const int& e, int* corners);
// Draws part `part` as DRAWPART does, into the highlight when the display
// draws there and the mode is 0; mode 10 is taken (and written back) as 1.
void REFRESHMODEL(const int& part, int& mode);
// Polyline first..last (3 floats a point) in the line colour, split at the
// clipping box while clipping is on; first >= last a single point cross.
void DRAWPOLYCLIP(const float* pts, const int& first, const int& last);
// The elements meshed on surface s (element indices ascending); count 0
// for a surface outside 1..NSURF.
void SURFELEMS(int& count, const int& s, int* list);
// Runs the free-form tool mesh on the n surfaces of list (list[0] on):
// maximum size 30, minimum 0.5, chordal deviation 0.15, angle 20, gap
// tolerance 2.5, elements into the current part; the mesh is left on screen
// for its accept turn. At most the mesh drivers' selection capacity of
// surfaces is taken.
void MESHSETCALL(const int* list, const int& n);
