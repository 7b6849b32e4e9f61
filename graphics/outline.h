// The light outline of dynamic viewing: model lines, surface boundaries and
// the characteristic edges of the mesh (free edges, used by an odd number
// of element sides, and feature edges, where two faces meet at more than
// the feature angle), or only points. The edge table also gives the
// averaged normals of the smooth shading of solids.
#pragma once

#include <vector>

// Edge record: one per distinct edge of a part.
struct OutlineEdge {
  int a, b;          // node indices, a < b
  int uses;          // element sides that contributed the edge
  int element;       // element that created the record (1-based)
  int part;
  int nnormal;       // normals stored: 0, 1 or 2; -2 a feature edge
  float n1[3], n2[3];
  int next;          // next record of the bucket chain, -1 none
};
// Face record: one per distinct face of a solid of a part.
struct OutlineFace {
  int nodes[4];      // stored order; the fourth 0 for a triangle
  int uses;
  int element;       // solid that last made the count odd
  int part;
  int next;
};

constexpr int OUTLINE_FEATURE_ANGLE = 30;  // degrees
constexpr int OUTLINE_ELEMENT_EDGES = 1;   // element edges drawn

// The tables of the last rebuild (for the drawing and for checks).
const std::vector<OutlineEdge>& outline_edges();
const std::vector<OutlineFace>& outline_faces();
// Node part array (part of the last element using each node) and node flag
// array (0, 1 on a feature edge, 2 on a free edge with a normal); empty
// when absent.
const std::vector<int>& outline_node_parts();
const std::vector<int>& outline_node_flags();
// The record of edge (a, b) of a part, or null.
const OutlineEdge* find_outline_edge(int part, int a, int b);
// True for an edge the outline draws: a feature edge or an odd use count.
bool outline_edge_drawn(const OutlineEdge& e);

void build_outline_tables();
void draw_outline(const int& mode);
int alloc_node_arrays();
int add_face_edges(const int& count, const int* nodes, const int& element, const int& part,
                   const float* normal);
void smooth_face_normals(const int& part, const int& count, const int* nodes, float* normals);
