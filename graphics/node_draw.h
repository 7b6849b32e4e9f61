// The node structure (a marker for every node by its status, the node
// numbers, the local coordinate systems) and the small annotations of the
// model view: integer labels, point symbols, direction arrows along lines
// and at points, polygons from coordinate arrays. Kernel routines: every
// argument by reference; everything is drawn into the open structure except
// by DRAWNODES, which manages the node structure itself.
#pragma once

#include "model/store.h"

void DRAWNODES();
void LABELNODE(const int* nodeid, const float (*xyz)[3], const int& n);
void DRAWNUMBER(const float& x, const float& y, const float& z, const int& value);
void DRAWNUMBERXY(const float& x, const float& y, const int& value);
void LABELSURF(const int& s);
void LABELSURFS();
void DRAWSYMBOL(const float* point, const char& symbol, const int& colour);
void DRAWLNDIR(const float (*xyz)[3], const int& first, const int& last);
void DRAWDIRARROW(const float* p, const float* d, const float& length, const int& kind);
void MOVEPENREL(const float& dx, const float& dy, const float& dz);
// Filled (fill 1) or as a closed outline of n + 1 points ending on the
// first (drawn from a copy: the caller's arrays need only n values).
void DRAWPOLYXYZ(const int& n, float* x, float* y, float* z, const int& fill);

// The label text of a value: its decimal digits (1 to 8), empty for a value
// outside 0..99,999,999.
int label_text(int value, char* out9);
