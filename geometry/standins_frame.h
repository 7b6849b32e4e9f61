// Services of the line and surface kernel and of surface editing that the
// model layer calls; stand-ins in standins_*.cpp until they are built.
#pragma once

#include "geometry/surface_pick.h"  // PICKSURF

// Line and surface kernel: the interactive creation of a line (added 1
// when a line was appended). The stand-in adds nothing, and says so.
void MAKELINE(int& added);

void clear_surface_edit_tables();  // clears the surface-edit tables

struct DynArray;
struct NodeElemTable;
// Appends to `out` each element at `node` (from the table) whose index is
// above 0, that is not deleted, lies on a shown part, has type code 4 and
// 3 or 4 nodes; returns how many.
int shell_elems_at_node(int node, const NodeElemTable* table, DynArray* out);
