// Local repairs of the paver's own output: merging two nodes, checking a
// freshly written quad (collapsed diagonal, fold, flat or concave corner),
// the other neighbour of a node along an element, moving an interior node
// that has only three neighbours, and balancing a node against the node
// opposite it. They work on the model store and the paver bookkeeping of
// the running pass; boundary nodes are never moved.
#pragma once

#include <initializer_list>

// Merges node2 into node1: with mid 1 and node1 new, node1 moves to the
// mean of the two in (u, v) on surface ns first. Elements of node2 take
// node1; one that held both becomes a triangle (neighbours in a quad) or
// is deleted (a triangle, or a quad with them opposite). node2 is dropped.
void MERGENODE(const int& node1, const int& node2, const int& ns, const int& mid);
// Checks quad iel (nn nodes) just written: code 31, 13, 42 or 24 when one
// corner was merged into the opposite or a neighbouring one and the quad
// deleted, 1 when it was deleted without a merge, 0 when it was kept (one
// unsound corner of a new node may have been moved outward).
void FIXNEWQUAD(const int& ns, const int& nn, const int& iel, const float& size, int& code);
// The neighbour of n on the far side from m in the first element of n's
// list that has m next to n; 0 when none.
void OTHERNBR(const int& n, const int& m, int& result);
// A new node with exactly three ring neighbours and a gap above 140
// degrees between two of them moves towards the third.
void RELAXNODE3(const int& ns, const int& node);
// Balances new node A between B and the neighbour D of A most nearly
// opposite B (145 degrees or more), D not Z nor a neighbour of B.
void BALANCEOPP(const int& ns, const int& a, const int& b, const int& z);

// Deletes element iel the paver's way: ID, surface word and code cleared,
// the element taken off its nodes' lists; the node words stay.
void PAVEDELEL(const int& iel);

// Closes the last three-node line of a region, its nodes in IELWK words 4
// to 6 in front order with their (u, v): merges the ends of an edge below
// a quarter size, or with two sharp corners reshapes the two elements at
// the wide corner W over the hole. done 1: handled here; 0: the caller
// writes the triangle of IELWK (W may have moved towards its far
// neighbour). Only a line of three new nodes is handled.
void CLOSETRIANGLE(const int& ns, const float& u1, const float& v1, const float& u2, const float& v2,
                   const float& u3, const float& v3, int& done, const int& part, const float& size);

// Writes the shell element of 3 or 4 nodes of part (split by ELEMTYPE2D)
// and enters it in its nodes' lists: its index, or 0 when the element
// table is full. IELWK holds it afterwards.
int pave_write_element(std::initializer_list<int> nodes, const int& part);
// Writes the quad (a, b, c, d) and checks it with FIXNEWQUAD: the check's
// code (a quad stored as a triangle pair is not checked).
int pave_checked_quad(const int& ns, const int& a, const int& b, const int& c, const int& d, const int& part,
                      const float& size);
// Offers the triangle of the entries a, b, c of a front line to
// CLOSETRIANGLE and writes it when that leaves it to the caller.
void pave_close_triangle(const int& ns, const int* nodes, const float* u, const float* v, const int& a, const int& b,
                         const int& c, const int& part, const float& size);
