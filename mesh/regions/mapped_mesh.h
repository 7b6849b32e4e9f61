// The mapped quad mesh of a four-sided patch and the one-row strip
// mesher. A region is a closed boundary chain (node, u, v per position;
// arrays indexed by position from 1, entry 0 unused) with its corners; elements go into the
// model through newel and are registered with the paving pass's node
// lists. Status 0, or positive when the region could not be finished.
#pragma once

// nu x nv quads over the chain of 2nu + 2nv positions (corners at 1,
// nu + 1, nu + nv + 1, 2nu + nv + 1), row by row from side 1 to side 3.
// nqflg 0 puts the inner nodes at the crossings of the straight parameter
// lines joining facing boundary nodes; otherwise each row follows an
// offset guide of the row before. Status 1 when a crossing or guide is not
// found or the element table refuses an element, 2 or 1 from the node
// appender.
void quadsurmesh(const int& ns, const int* nodes, const int& nchain, const float* cu, const float* cv,
                 const int& nu, const int& nv, const int& part, const int& nqflg, const float& size, int& status);

// A strip one element deep between side s and its opposite side (the
// sides before and after s have one segment each) of the chain of n
// positions with corners corner[1..nc]: quads when the two sides match,
// else one row of quads and triangles spread along the longer side.
// nodes must have room for position n + 1. result 1 (nothing made, a
// console line) when the region is not one row deep.
void ONEROWMESH(const int& ns, int* nodes, const int& n, const int& s, const float* cu, const float* cv,
                const int* corner, const int& nc, const float& size, const int& part, int& result, const int& nqflg,
                int& status);

// The quad (1) and triangle (0) flags of positions 2..nl+1 of a row
// between a long side of nl and a short side of ns segments.
void onerow_pattern(int nl, int ns, int* flags);
