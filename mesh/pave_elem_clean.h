// Clean-up of a freshly made shell element of a paving or patch-meshing
// pass, keeping the paver's node-element lists in step. Nodes above NUMN0
// are the pass's own and may be merged or moved; others are fixed.
#pragma once

// Element iel with repeated nodes (nodes, nn: its node list and count,
// updated): a quad with opposite or both pairs of neighbours equal, or a
// triangle with two equal nodes, is deleted (status 1; taken off its
// nodes' lists unless nolist is 1); a quad with one pair of neighbours
// equal becomes a triangle (status 2). Status 0 when unchanged.
void CHKCOINCNODES(const int& iel, int* nodes, int& nn, const int& part, int& status, const int& nolist);

// Checks and, by mode, repairs element iel (3 or 4 nodes) against the
// element size: 1 full clean-up (repeated nodes, short diagonals, needle
// corners below 10 degrees; affected nodes smoothed; a triangle combined
// with a neighbour triangle); 2 a quad split at its first corner above 150
// degrees or reflex; 3 a triangle combined; 4 check a quad only (status 1
// when a diagonal is short or a corner below 10, above 150 degrees or
// reflex); 5 repeated nodes only; other modes as 1 without the needle
// step and the smoothing. Status 0 nothing found, or split or combined; 1
// wrong node count for the mode, failed check or degenerate; 2 a quad
// became a triangle through repeated nodes.
void CLEANPAVEELEM(const int& ns, const int& iel, const float& size, const int& mode, int& status);
