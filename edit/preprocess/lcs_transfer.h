// Carrying what is shown from one coordinate system to another (the engine
// of the LCS-to-LCS dialog): each entity keeps its coordinates relative to
// the source system and takes the same coordinates relative to the target
// system, moved or copied. System 0 is the global system, n >= 1 the n-th
// local system of the model's table.
#pragma once

// Entity kinds of these routines: 0 lines, 1 surfaces, 2 nodes, 3 elements;
// -2 in the collection: the nodes that no shown element uses.
enum TransferKind { XFER_LINES = 0, XFER_SURFS = 1, XFER_NODES = 2, XFER_ELEMS = 3, XFER_FREE_NODES = -2 };

// The entities of one kind that are shown, in a new array (std::malloc,
// freed by the caller): 1 with the list, 0 (no list) when the kind is not
// displayed or the model has none.
int collect_transform_list(int*& list, int& count, int kind);

// Moves (copy 0) or copies (copy 1) the listed entities from system source
// to target. Copies go into the parts of what they copy; element copies get
// new nodes (one per position) and their indices go into `copies` (room for
// count entries), their number into results[0]. Moving elements that share
// nodes with other elements asks first whether to separate them. 1 when
// done (also for an empty list); 0 without a change when a system is below
// 0 or both are the same.
int transform_entities(int copy, int source, int target, const int* list, int count, int kind, int* copies,
                       int* results);

// The nodes that the listed elements share with the other elements, in a
// new array (std::malloc): 1 with the list, 0 (no list) when there are none,
// the list is empty or holds every element.
int find_shared_nodes(const int* elems, int count, int*& shared, int& shared_count);
// A new node at each shared node for the elements outside the list; 1, or
// 0 without a change when the node store cannot hold them.
int split_shared_nodes(const int* elems, int count, const int* shared, int shared_count);
