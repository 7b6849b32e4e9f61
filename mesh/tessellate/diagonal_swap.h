// One pass over the inside triangles of a planar triangulation of a cut
// cell that judges each triangle pair by the 3-D points of its model nodes
// (NODXYZ): a pair folding by more than 70 degrees, or by more than 30
// when the swapped pair would fold by at most 30, gets its shared diagonal
// swapped when the pair's quadrilateral is convex in the plane. Triangles
// whose nodes coincide in 3-D are marked 1 and their nodes merged.
#pragma once

struct Triangulation;
struct DelaunayVertex;

// +1 when the quadrilateral E1, X, E2, D is convex at E1 and at E2 by a
// margin of 3 degrees, else -1.
int check_swap_convexity(const DelaunayVertex* e1, const DelaunayVertex* x, const DelaunayVertex* e2,
                         const DelaunayVertex* d);
// status 1 when the triangulation refused an operation (the swap flag is
// then 0); swapped becomes 1 at the first swap.
void swap_folded_diagonals(Triangulation* tri, int& status, int& swapped);
