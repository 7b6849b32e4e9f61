// Services of the section and control lines and of the surface topology
// that die preparation calls.
#pragma once

struct DynArray;

// Appends the elements of the parts in the DIE set.
void collect_die_part_elems(DynArray* list);
// Appends in order the nodes of the outer boundary loop of the elements.
void collect_outer_bdy_nodes(const int* elems, int count, DynArray* nodes);
