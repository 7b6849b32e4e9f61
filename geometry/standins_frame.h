// Services of the line and surface kernel and of surface editing that the
// model layer calls; stand-ins in standins_*.cpp until they are built.
#pragma once

// Line and surface kernel: the surface picked near the view-plane point
// (0 none) and the interactive creation of a line (added 1 when a line was
// appended). The stand-ins find nothing and add nothing, and say so.
void PICKSURF(int& surface, const float& x, const float& y, const int& flag);
void MAKELINE(int& added);

void clear_surface_edit_tables();  // clears the surface-edit tables

struct DynArray;
struct NodeElemTable;
// Appends to `out` each element at `node` (from the table) whose index is
// above 0, that is not deleted, lies on a shown part, has type code 4 and
// 3 or 4 nodes; returns how many.
int shell_elems_at_node(int node, const NodeElemTable* table, DynArray* out);
