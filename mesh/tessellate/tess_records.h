// Records of the grid tessellation of a trimmed surface in parameter
// space. Index i runs along u, j along v. A cell (i, j) is the rectangle
// [U[i], U[i+1]] x [V[j], V[j+1]].
//
// Position code of a point on a cell: 0 inside, 1 bottom side (v = V[j]),
// 2 right side (u = U[i+1]), 3 top side (v = V[j+1]), 4 left side
// (u = U[i]), 5 bottom-right, 6 top-right, 7 top-left, 8 bottom-left
// corner. The same numbers name the region of a point off the cell
// (1 below, 2 right, 3 above, 4 left, 5 below-right, ...).
//
// Grid node table entry: -1 no node, 0 needs a node (beside a trim loop),
// above 0 the model node number of the grid point.
#pragma once

struct AvlTreeNode;

// Crossings of the trim loops with the grid line v = V[j]: their count and
// a tree of their u values (two crossings within the insertion tolerance
// count once).
struct GridLineCrossings {
  int count = 0;
  AvlTreeNode* root = nullptr;
};

// One point of a trim-loop piece inside a cell. crossing: 1 where the loop
// passes through a cell side at a point that is no boundary point.
struct ItsectNode {
  float u = 0, v = 0;
  int node = 0;
  int crossing = 0;
  int code = 0;  // position code on the cell
  ItsectNode* next = nullptr;
};

// One piece of one trim loop inside one cell, in loop order. status: 0
// open, 1 used by a polygon or dropped.
struct ItsNodeChain {
  int status = 0;
  ItsectNode* first = nullptr;
  ItsectNode* last = nullptr;
  ItsNodeChain* next = nullptr;
};

// status: 0 untouched, 1 cut by a trim loop (holds chains), 2 an element
// was made for the whole cell.
struct TessCell {
  int status = 0;
  ItsNodeChain* first = nullptr;
  ItsNodeChain* last = nullptr;
};

// The polygon buffers of one cut cell, owned by the driver and reused
// cell after cell: polygon k runs from ends[k-1] + 1 (0 for the first) up
// to ends[k], its closing point repeating its first.
constexpr int CELL_POLY_POINTS = 2000;
constexpr int CELL_POLY_MAX = 500;
struct CellPolygons {
  int node[CELL_POLY_POINTS];
  float u[CELL_POLY_POINTS];
  float v[CELL_POLY_POINTS];
  int ends[CELL_POLY_MAX];
  int npoint = 0;
  int npoly = 0;
  int separate = 0;  // 1: several outer polygons; 0: one outer and its holes
  int status = 0;
};

// Null after "create_itsect_node: out of memory\n".
ItsectNode* create_itsect_node(const float& u, const float& v, const int& node, const int& crossing,
                               const int& code);
// Null after "create_its_node_chain: out of memory\n".
ItsNodeChain* create_its_node_chain();
// Appends a chain to the cell's list and marks an untouched cell cut.
void append_cell_chain(TessCell* cell, ItsNodeChain* chain);
// Appends a node after the chain's last node.
void append_chain_node(ItsNodeChain* chain, ItsectNode* node);
// Frees every chain of the cell with its nodes; the cell keeps its status.
void free_cell_chains(TessCell* cell);
// Frees the chains of an (ncell_u x ncell_v) cell table, row by row.
void free_cell_table_chains(TessCell** cells, int ncell_u, int ncell_v);
