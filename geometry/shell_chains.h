// Routines on the model's shells and on chains of nodes for the die-face,
// binder, draw-bead and morphing modules: shell normals and orientation,
// collapsed elements, arc-length positions along node chains, the boundary
// ring of an element set, and point-in-polygon tests in a coordinate plane.
#pragma once

struct DynArray;

// Normal of a 3- or 4-node shell (unit first x unit second: the edges of a
// triangle, the diagonals of a quad): 1; -1 and (0, 0, 1) otherwise.
int calc_shell_normal(int elem, float* out);
// Swaps node 2 with the last node: the orientation reverses.
void flip_shell_elem(int elem);
// Flips every listed shell whose normal z opposes the reference shell's
// (nothing when that z is below 1e-6 in magnitude).
void orient_shells_like(int ref, const DynArray* elems);
// 1 when the face of `count` nodes is collapsed (repeated or invalid
// nodes, two nodes within 0.01, fan area at most 1e-5); else -1.
int is_degenerate_face(const int* nodes, int count);
// Deletes the collapsed elements of first..last (first >= 1); 1.
int delete_degenerate_elems(int first, int last);
// Fraction of the chain's arc length covered by its first k segments.
float calc_chain_fraction(int n, const int* chain, int k);
double calc_chain_fraction_d(int n, const int* chain, int k);
// The point at fraction t of the arc length (out) and the nearer chain
// node. t outside [0, 1) or a chain of zero length gives the first or the
// last node.
int find_chain_pt_at_fraction(int n, const int* chain, float t, float* out);
// Index of the first entry nearest to x; 0 for n < 1, -1 for a null array.
int find_nearest_value(const float* values, int n, float x);
// The node ring of the first boundary loop of the listed elements (*out
// allocated with malloc, the caller frees it): 1, or -1 with null and 0.
int get_elem_set_bdy_nodes(const DynArray* elems, int** out, int* count);
// Plane i: coordinates i and (i + 1) mod 3. 1 when p is on segment ab
// (within 0.05 of an end, or on the line within 1e-6), else -1.
int is_pt_on_seg_in_plane(int plane, const float* p, const float* a, const float* b);
// 1 when p is inside the closed polygon (first point repeated last) or on
// its boundary; -1 outside or for count <= 2.
int is_pt_in_polygon_in_plane(int plane, const float* p, const float* poly, int count);
// 1 when the outline crosses the level of vertex b there, else -1.
int classify_polygon_vertex(int plane, const float* poly, int count, int b);
// Appends a 3-node shell of `part`; the new element count.
int append_tria_elem_in_part(int part, int n1, int n2, int n3);
// 1 when P3 is within tol of P1 or P2; 0 when on the segment (within 0.01
// of its length); -1 otherwise.
int classify_pt_near_seg(const double* p1, const double* p2, const double* p3, double tol);
