// The common-edge-node passes of the paving mesh driver: the boundary
// nodes of all selected surfaces placed at once, so that neighbouring
// surfaces share the nodes of their common edges.
#pragma once

// Over the n surfaces of SELSURF (sorted by xmin, boxes in SFBOX(1..n)):
// BNODE, BNODEU, BNODEV from entry 1 on, every loop closed by a copy of its
// first entry, IWORK(j) the position of loop j's closing entry and
// SFLOOPCNT(k) the loops of the positions before k (SFLOOPCNT(n + 1) all
// of them). Each surface's first loop is its outer one, counter-clockwise
// in (u, v); the others turn the other way. A surface the boundary stage
// dropped gets no loop. error 0; 3 when the lists would overflow; 10 when
// the boundary stage gives up. The uniform pass places nodes at the size,
// the adaptive one between the largest and smallest size within the
// chordal deviation. With USECONPTS 1 the picked nodes and edge points
// (mesh/conn_points.h) take the place of the boundary node nearest to
// them, in every loop that shares it, when they lie within half its
// shorter distance to its loop neighbours.
void place_common_edge_nodes(const int& n, const float& size, int& error);
void place_common_edge_nodes_adaptive(const int& n, const float& maxsize, const float& minsize, const float& chord,
                                      int& error);
