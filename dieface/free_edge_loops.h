// The loops of free edges of the shown shell mesh, as rings of segment
// records between model nodes.
#pragma once

#include <vector>

#include "dieface/seg_chain.h"

// One free-edge loop: its first and last edge, the next loop and a link
// left to the caller.
struct SegLoop {
  ChainSeg* first;
  ChainSeg* last;
  SegLoop* next;
  void* spare;
};

// The free-edge loops of the 3- and 4-node shells of the shown parts, as a
// list of loops (null when there is none or memory is short). Each edge
// runs against its element's own side (node1 is the element side's second
// node), so that an element laid on the free side in the edge's order has
// its neighbour's orientation; p0 is node1's point, p1 node2's. With
// only_part above 0 the shells of that part alone.
SegLoop* build_free_edge_loops(int only_part = 0);
// The same for the listed elements (those of 3 or 4 nodes), shown or not.
SegLoop* build_elem_free_edge_loops(const std::vector<int>& elems);
// Swaps the contents of the loop with the longest chain (polyline length)
// into the head of the list.
void put_longest_loop_first(SegLoop* first);
// Links edge s (its next link left as it is) after the loop's last edge.
void append_loop_edge(SegLoop* loop, ChainSeg* s);
// True when the elements from `first` on close the loop of `edges`: each
// edge a side of exactly one of them, every other side of theirs used by
// two of them.
bool elems_close_loop(const std::vector<const ChainSeg*>& edges, int first);
// Frees the loops and their edges.
void free_seg_loop_chains(SegLoop* first);
// The number of edges of a loop.
int count_seg_loop_edges(const SegLoop* loop);
