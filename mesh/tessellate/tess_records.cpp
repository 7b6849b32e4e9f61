#include "mesh/tessellate/tess_records.h"

#include <cstdio>
#include <new>

ItsectNode* create_itsect_node(const float& u, const float& v, const int& node, const int& crossing,
                               const int& code) {
  auto* n = new (std::nothrow) ItsectNode;
  if (!n) {
    std::printf("create_itsect_node: out of memory\n");
    return nullptr;
  }
  n->u = u;
  n->v = v;
  n->node = node;
  n->crossing = crossing;
  n->code = code;
  return n;
}

ItsNodeChain* create_its_node_chain() {
  auto* c = new (std::nothrow) ItsNodeChain;
  if (!c) std::printf("create_its_node_chain: out of memory\n");
  return c;
}

void append_cell_chain(TessCell* cell, ItsNodeChain* chain) {
  if (!cell || !chain) return;
  if (cell->last)
    cell->last->next = chain;
  else
    cell->first = chain;
  cell->last = chain;
  if (cell->status == 0) cell->status = 1;
}

void append_chain_node(ItsNodeChain* chain, ItsectNode* node) {
  if (!chain || !node) return;
  if (chain->last)
    chain->last->next = node;
  else
    chain->first = node;
  chain->last = node;
}

void free_cell_chains(TessCell* cell) {
  if (!cell) return;
  for (ItsNodeChain* c = cell->first; c;) {
    for (ItsectNode* n = c->first; n;) {
      ItsectNode* next = n->next;
      delete n;
      n = next;
    }
    ItsNodeChain* next = c->next;
    delete c;
    c = next;
  }
  cell->first = cell->last = nullptr;
}

void free_cell_table_chains(TessCell** cells, int ncell_u, int ncell_v) {
  if (!cells) return;
  for (int i = 0; i < ncell_u; ++i)
    if (cells[i])
      for (int j = 0; j < ncell_v; ++j) free_cell_chains(&cells[i][j]);
}
