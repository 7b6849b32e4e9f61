// The die-face remesh entries: a surface meshed onto the nodes that
// already lie on its boundary, with the chain thinning they share.
#pragma once

// Meshes surface s into CURPART onto the existing nodes on its boundary
// (its boundary points each take the node within a cube of half-width a
// third of the mean spacing s, the nearest one, the lower index on a tie):
// the quad paver, else the free-form mesher, else the domain
// triangulation, with the sizes 1.5 s and 0.5 s. CURMSIZE = s. Nothing is
// appended when a boundary point finds no node. The surface is marked
// meshed (word 10 = +-10) when it got elements.
void SURFQUADREMESH(const int& s);

// The remesh entries of die-face design. The larger of the two sizes is
// the largest element size, size 2 the smallest; angle limit 35 degrees.
// New nodes and elements follow the counts at entry, word 2 of each new
// element names its surface, and a surface that got elements is marked
// meshed (word 10 = +-10).
// One surface (part shown, NURBS) into CURPART with its boundary placed
// anew by the boundary stage (gap 0.25, chordal deviation 15).
void SURFREMESH(const int& s, const float& size1, const float& size2);
// The listed surfaces (NURBS, shown or not) together into part, sharing
// their boundary nodes (the caller's gap tolerance); the per-part values
// when PERPARTPRM is 1. Returns at once when the store fills.
void SURFSETREMESH(const int* list, const int& count, const int& part, const float& size1, const float& size2,
                   const float& gap);
// Surface s into part inside the closed loop of the caller's nodes with
// their (u, v) pairs (closed by the entry); chordal deviation 1.
void SURFMESHONLOOP(const int& s, const int* nodes, const float* uv, const int& count, const int& part,
                    const float& size1, const float& size2);
// The same with several loops: ends 1-based, the last entry of each loop a
// closing entry (replaced by a copy of the loop's first point).
void SURFMESHONLOOPS(const int& s, const int* nodes, const float* uv, const int& count, const int* ends,
                     const int& nloops, const int& part, const float& size1, const float& size2);

// Thins chain points first..last (1-based, last updated): a point stays
// when it is at least 0.05 from the last kept one in space and 0.0004 in
// (u, v); a last point on the first is dropped. error 1 when the chain
// collapses.
void THINCHAIN(int* nodes, const int& first, int& last, float* u, float* v, const float (*nodxyz)[3], int& error);
// THINCHAIN on every chain (ends 1-based, each chain closed by a copy of
// its first point, which is put back after thinning; later chains move
// down).
void THINCHAINS(int* nodes, int* ends, const int& nchain, float* u, float* v, const float (*nodxyz)[3], int& error);
void DISTSQ3(const float* p, const float* q, float& d);
void DISTSQ2(const float& ua, const float& va, const float& ub, const float& vb, float& d);

// For points 0..count-1: the existing node (status code at most 3, inside
// box grown by grow on every side) within reach of the point in each
// coordinate, the nearest by distance (sum of the coordinate offsets when
// l1, else the Euclidean one), the lower index on a tie. nodes[i] 0 when
// none. The number of points that found a node.
int match_bdy_nodes(const float (*pts)[3], int count, const float* box, float grow, float reach, bool l1,
                    int* nodes);
// The mean distance between consecutive points 0..count-1.
float mean_spacing(const float (*pts)[3], int count);
// The new shells first..NELEM reversed when more of their edges run the
// same way as an edge of an older shell than against it (a new mesh that
// attaches to older meshes then faces the same side).
void orient_to_neighbours(int first);
