// Closing of the narrow places of a paving front loop at its shortest
// side.
#pragma once

// Closes the loop n1..n2 of the front (nodes, u, v, type, with cosl and
// seguv for the reclassification) where its shortest side has a single
// segment: one to five quads (or a quad and a triangle) chosen by the
// distances across the loop against the element size, repeated while both
// ends keep offering side nodes. Loops of three or four entries on line 1
// are closed at once (n2 = n1). In check mode 1 every planned connection
// is first tested with CHKROWINTSET; a crossing is returned in nint. err 1
// when a node could not be created. On return n2 is the loop's new end.
void shortside(const int& ns, int* nodes, const int& n1, int& n2, float* u, float* v, int* type, float* cosl,
               float* seguv, const int& part, const float& size, const int& j, const int& check, int& nint,
               int& err);
