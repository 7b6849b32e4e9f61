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
