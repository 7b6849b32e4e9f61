// Services of the section and control lines and of the surface topology
// that die preparation calls.
#pragma once

struct DynArray;

// Appends the elements of the parts in the DIE set.
void collect_die_part_elems(DynArray* list);
// Appends in order the nodes of the outer boundary loop of the elements.
void collect_outer_bdy_nodes(const int* elems, int count, DynArray* nodes);

// Moves a 3-float point by the binder's current translation or rotation.
void transform_binder_pt(const float* in, float* out);
// A surface through at least two curves (a list of NurbsCurve pointers),
// built in the binder part and stored in the model: its index, 0 on
// failure.
int build_surf_from_curves(const DynArray* curves);
