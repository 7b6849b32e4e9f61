// The model service object of the die-face classes: the highlight layer,
// the redraw, the shells around a node from a node-to-element map, and the
// release of node list arrays. It holds no state.
#pragma once

struct DynArray;

// One link of a node's chain: an element index (or another data word) and
// the next link. In a node-to-element map the entry of node i (1-based) is
// map[i - 1], a header whose `next` starts the chain; a null entry is a
// node without a chain.
struct NodeElemLink {
  int value;
  NodeElemLink* next;
};

class ModelService {
 public:
  ModelService() = default;
  virtual ~ModelService();

  // Opens the highlight layer; a non-zero flag also empties it.
  void start_highlight(int reset);
  // Ends drawing into the highlight layer, which stays shown.
  void finish_highlight();
  void redraw();
  // Appends to `list` each element of the node's chain that is a 3- or
  // 4-node shell, not deleted, of a shown part; how many. 0 for a null map.
  int collect_node_shells(int node, NodeElemLink* const* map, DynArray* list);
  // Frees the chains of (*array)[0..count-1] up to the first null slot
  // (for 0 <= count < 1,000,000), deletes the array (new[]) and sets
  // *array to null. Links are malloc'd.
  void free_node_lists(NodeElemLink*** array, int count);
};

extern ModelService MODELSERVICE;  // the instance of the program
