// The appenders through which every mesher puts its nodes and shell
// elements into the model store.
#pragma once

// Appends the node (x, y, z) with the next ID and status code 1: its
// index, status 0. When the table is full (NNODE would pass NODECAP) or the
// next ID no longer fits NODEID's packing: message 100333 (109005), status
// 2, node 0 and the counters unchanged. Nothing is drawn.
void ADDNODE(const float& x, const float& y, const float& z, int& node, int& status);
// Marks a node merged away: status code 0, NDMARK -1 and, unless keep is
// not 0, an empty element list when it is a new node of the running paving
// pass. The node stays in the store.
void DROPNODE(const int& node, const int& keep);

// Appends one element of `count` nodes (four entries of `nodes` are read
// for 3 and 4 nodes) with the element type `type` in part `part`, the next
// element ID and surface word 0. With `split` 1 a quad A, B, C, D becomes
// the triangles (A, B, D) and (C, D, B). 3- and 4-node elements are drawn
// unless NOELDRAW is 1, other counts always. Status 0, or 1 after the bell
// and message 101924 when the element table has no room for the records the
// call would append (nothing appended then).
void ADDSHELLELEM(const int* nodes, const int& type, const int& part, const int& count, const int& split,
                  int& status);
