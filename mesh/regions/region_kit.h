// Small services shared by the region meshers: elements appended through
// newel and listed with their nodes, new nodes of the paving pass at a
// surface point, moved nodes, and the straight or offset guide of a new
// row. Arrays are indexed by position from 1.
#pragma once

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "mesh/regions/offset_guide.h"

// Appends the element of count (3 or 4) nodes of part (type 4 in IELWK)
// and lists it with its nodes; false, with nothing listed, when the
// element table refused it.
bool add_region_element(const int* el, int count, int part);
// A quad or a triangle by its nodes; false as above.
bool add_region_quad(int a, int b, int c, int d, int part);
bool add_region_tri(int a, int b, int c, int part);

// A new node of the pass at the surface point of (u, v) on surface ns:
// its number, or 0 with status above 0 (surface not evaluated, node store
// full or the pass's node budget spent).
int new_region_node(int ns, float u, float v, int& status);

// Moves a node that this pass made to the surface point of (u, v) and
// stores its new (u, v); nodes the pass did not make (the surface's
// boundary nodes) stay where they are. True when moved.
bool move_region_node(int ns, int node, float u, float v);

// A guide line of rows: points (xyz, u, v) and the m + 1 fractional
// positions pos[1..m+1] of m equal pieces along it (guide point i + 1 at
// position i).
struct RowGuide {
  float xyz[GUIDE_CAP + 1][3];
  float u[GUIDE_CAP + 1], v[GUIDE_CAP + 1], pos[GUIDE_CAP + 1];
  int npts = 0;
  // (u, v) at position x.
  void at(float x, float& pu, float& pv) const;
};

// The straight guide in the parameter plane from node a at (ua, va) to
// node b at (ub, vb) in `segments` pieces (at most GUIDE_CAP - 1), inner
// points on the surface; false when a point cannot be evaluated.
bool straight_guide(int ns, int a, float ua, float va, int b, float ub, float vb, int segments, RowGuide& g);
// pos[1..m+1] of m pieces of equal length along the guide; false when the
// guide is too short or m does not fit the buffers.
bool resample_guide(RowGuide& g, int m);

// Twice the signed (u, v) area of the polygon of count points.
float uv_area2(const float* pu, const float* pv, int count);
// Planned elements, each by the (u, v) of its 3 or 4 corners: true when
// every one turns the way `sign` says (+1 or -1) with some area, so that
// none would fold over its neighbours.
struct PlannedElements {
  std::vector<std::array<float, 8>> uv;
  std::vector<int> count;
  void clear() { uv.clear(), count.clear(); }
  void add(std::initializer_list<std::pair<float, float>> pts);
  bool unfolded(float sign) const;
};

// Smooths node n (SMOOTHNODE, mode 0) unless that would fold one of its
// elements in (u, v) against the region's turning sign; then the node
// keeps its place.
void smooth_region_node(int ns, int n, float sign);
