// The paver's per-node bookkeeping: surface parameters and element lists of
// the nodes of the running pass (new nodes by row index - NUMN0, boundary
// nodes through the boundary table), and the small front services that
// several paving routines share. Every argument by reference; arrays
// address their item 1.
#pragma once

// Position of node in BDYNODES (its first entry), or 0. Goes through a
// node-to-entry map that is rebuilt whenever the table changes its count,
// its first or last node or NUMN0, and after BDYINDEXRESET.
int BDYINDEX(const int& node);
// Forgets the map (the table was rewritten in place).
void BDYINDEXRESET();
// A new paving run: the marks of the node lists that refused an element
// and the boundary map of the last run are forgotten.
void PAVERUNSTART();

// (u, v) of a new node or of a boundary node in the table: status 0; any
// other node: status 1 and u, v unchanged.
void GETNODEUV(const int& node, float& u, float& v, int& status);
// Stores (u, v) of a new node: status 0; any other node: status 1.
void SETNODEUV(const int& node, const float& u, const float& v, int& status);
// The node's element list (at most 10, in the order added); count 0 for a
// node without a list.
void NODEELEMS(const int& node, int& count, int* list);
// mode 0 adds element iel to the lists of the nn nodes (with PAVESPLIT 1
// and four nodes the triangle pair iel - 1, iel of the split quad); any
// other mode removes it.
void UPDNODEELEMS(const int* nodes, const int& nn, const int& iel, const int& mode);
// True when an element was refused by the node's full list during this
// run: the list may then miss some of the node's elements.
bool NODELISTSPILLED(const int& node);

// Moves the entries N1..N2 whose type is not 0 down from N1 (node, u, v),
// N2 the last kept, and classifies the line again when at least three
// remain.
void PACKFRONT(int* nodes, const int& n1, int& n2, float* u, float* v, int* type, float* cosl,
               float* seguv, const float (*xyz)[3], const float& size, const int& loopflag,
               const int& ns);
// Length of the polyline points a..b; with a >= b the polyline r..s is
// taken as closed (point s repeats r) and the length runs a..s, r..b.
void CHAINLEN(const float (*pts)[3], const int& a, const int& b, const int& r, const int& s,
              float& length);
// Corners (type 4 or below) of the line N1..N2 - 1 (N2 its closing copy):
// their count, 0 when a line of 3 or 4 corners has a curved side or any
// entry has a type above 5, and how many are of type 3.
void CHKSIDEPATCH(const int& n1, const int& n2, const float* u, const float* v, const float* seguv,
                  const int* type, int& ncorner, int& ntype3);

// The point of surface ns at (u, v) (the surface made current first):
// status 0, or 1 when the surface cannot be evaluated.
void pave_surface_point(const int& ns, const float& u, const float& v, float* xyz, int& status);

// Position i in the break-point list L(1..n) (indices into pts) where the
// chain L(i-1)..L(i)..L(i+1) turns back on itself by more than 170 degrees
// with its ends within 0.1 and its two halves within 0.3 of each other;
// 0 when none (always for n <= 4).
void FINDFOLDBACK(const float (*pts)[3], const int* breaks, const int& n, int& result);
// 1 when the (u, v) step at (u, v), scaled by the local spacings of the
// sorted lists p (at u) and q (at v), is shorter than 0.005; else 0.
void SMALLUVSTEP(const float* p, const float* q, const int& np, const int& nq, const float& u, const float& v,
                 const float* step, int& result);

// 3-D distance between nodes a and b, and the unit vector from node a
// towards node b (left as the difference when it has no direction).
float pave_node_distance(int a, int b);
void pave_node_unit(int from, int to, float* e);
// True when the (u, v) segments a-b and c-d cross: the boxes widened by
// 1e-4 first, then the exact test.
bool pave_segments_cross(const float* a, const float* b, const float* c, const float* d);
// True when the polygon of 3 or 4 (u, v) corners is simple and runs the
// way of sign (+1 counter-clockwise): one of its diagonals splits it into
// two triangles that both do.
bool pave_polygon_sound(const float (*q)[2], int n, float sign);
// True when node moved to (u, v) leaves each of its elements running the
// way it runs now.
bool pave_move_keeps_elements(int node, float u, float v);
