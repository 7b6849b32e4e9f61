// Routines of the advancing-front mesher and the surface mesh drivers that
// the Delaunay-based meshers call: the mesher's own (records, predicates,
// plane frames, surface lengths) and the drivers' appenders, which
// standins_front.cpp defines until the drivers are built.
#pragma once

#include "mesh/afront_frame.h"
#include "mesh/afront_predicates.h"
#include "mesh/afront_records.h"
#include "mesh/surf_queries.h"

// The surface mesh drivers' appenders of nodes and shell elements.
void ADDNODE(const float& x, const float& y, const float& z, int& node, int& status);
void ADDSHELLELEM(const int* nodes, const int& type, const int& part, const int& count, const int& split,
                  int& status);
extern int QUADSPLIT;
