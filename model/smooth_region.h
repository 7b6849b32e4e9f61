// The patch of shell elements around a node that continues the local
// surface without a sharp fold (used by the element morphing).
#pragma once

struct DynArray;

// Appends to `result` the elements of `candidates` (int32 element indices)
// reachable from the shells at `node` across the region's boundary whose
// normal stays within `max_angle` degrees of the mean normal at the node.
// Elements already in `result` count as accepted. Only shells of shown
// parts with 3 or 4 nodes take part.
void grow_smooth_region(int node, const DynArray* candidates, float max_angle, DynArray* result);
