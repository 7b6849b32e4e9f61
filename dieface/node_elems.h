// The elements of a list that use a node (a service of binder design).
#pragma once

struct DynArray;

// Appends to `out` the elements of `elems` that contain `node`: their
// number, or -1 for a null list or a node outside the node table.
int collect_node_elems(const DynArray* elems, int node, DynArray* out);
