// Meshing of a four-sided region given by four chains of model nodes:
// rows of new nodes on the region's surface between two opposite sides,
// each pair of neighbouring rows joined by a strip of shells.
#pragma once

struct NurbsSurface;

// Chains and rows hold at most this many nodes; longer ones are refused.
constexpr int FOUR_CHAIN_MAX = 2000;

// s > 0: mesh_four_chain_region_on_surf, else mesh_four_chain_region.
int fill_four_chain_region(int n1, int* c1, int n2, int* c2, int n3, int* c3, int n4, int* c4, int s,
                           int part);
// Sides 1..4 around the region (2 and 4 run from side 1 to side 3). 1 done
// or nothing to do, -1 on invalid input (also a chain over FOUR_CHAIN_MAX)
// or failure.
int mesh_four_chain_region(int n1, int* c1, int n2, int* c2, int n3, int* c3, int n4, int* c4, int part);
// The same on model surface s (u from side 2 to side 4, v from side 1 to
// side 3).
int mesh_four_chain_region_on_surf(int n1, int* c1, int n2, int* c2, int n3, int* c3, int n4, int* c4,
                                   int s, int part);
// Joins two chains by a strip of triangles and quadrilaterals of `part`.
void mesh_strip_between_chains(int nl, int* l0, int ns, int* s0, int part);
// A row of k nodes at second parameter t: the nodes of sides 2 and 4
// nearest to fraction t at its ends, new nodes between. 1, or -1 when a
// node cannot be placed.
int build_chain_row_on_surf(const NurbsSurface* surf, double t, int n1, int* c1, int n2, int* c2, int n3,
                            int* c3, int n4, int* c4, int k, int* row);
// Removes chain nodes closer than tol to their predecessor; a chain that
// collapses keeps two entries.
void merge_close_chain_nodes(int& count, int* chain, double tol);
