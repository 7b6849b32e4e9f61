// Relaxation of the paved nodes: each interior new node moves towards the
// distance-weighted centre of its ring and is projected back onto the
// surface.
#pragma once

// Smooths node n of surface ns when it is a live new node of the run, not
// on the region's boundary, with 1 to 10 elements forming a closed ring
// round it. With regular 1 a node of 4 elements (at most one triangle) or
// of 5 elements (exactly one triangle) is left alone.
void SMOOTHNODE(const int& ns, const int& n, const int& regular);
// SMOOTHNODE for the nodes first..NNODE in order, when first <= NNODE and
// NELEM >= e0.
void SMOOTHNODERANGE(const int& ns, const int& first, const int& e0, const int& regular);
// SMOOTHNODE (regular 0) for the entries first..last of the node list.
void SMOOTHNODELIST(const int& ns, const int* list, const int& first, const int& last);
// The neighbours of node n through its elements (each element's
// predecessor and successor of n, once each; room for 20); count is left
// as passed when n has no elements.
void NODENBRS(const int& n, int* list, int& count);
