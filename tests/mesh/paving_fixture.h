// A plane surface of 10 x 10 (x = 10 u, y = 10 v) and the node tables of a
// paving pass built by hand: boundary nodes in the boundary table, new
// nodes above NUMN0, elements registered in their nodes' lists.
#pragma once

#include <vector>

#include "geometry/pool_surface.h"
#include "mesh/paving/node_services.h"
#include "mesh/pave_driver_records.h"
#include "mesh/paving/paving_data.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"

namespace paving_fixture {

inline int plane() {
  NODECAP = 100000;
  ELEMCAP = 100000;
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 1, 1};
  s.cps = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
  return pool_surface::put(s);
}

// Empties the node and element tables and the pass's bookkeeping.
inline void reset() {
  NNODE = MAXNID = NELEM = MAXEID = 0;
  NBDYCNT = 0;
  NUMN0 = 0;
  BDYINDEXRESET();
}

// Empty tables for a case: elements drawn nowhere, quads with triangles,
// adaptive the paving driver's size mode (1: the seam tool at sharp
// corners).
inline void start_case(int adaptive) {
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  PAVESPLIT = 0;
  ADAPTSIZE = adaptive;
  reset();
}

inline int add_node(float u, float v) {
  const int n = ++NNODE;
  NODEID[n] = ++MAXNID * 100 + 1;
  NODXYZ[n][0] = 10 * u, NODXYZ[n][1] = 10 * v, NODXYZ[n][2] = 0;
  NDMARK[n] = 0;
  return n;
}

// A boundary node (all of them before the first new node).
inline int bnode(float u, float v) {
  const int n = add_node(u, v);
  ++NBDYCNT;
  BDYNODES[NBDYCNT] = n, BDYU[NBDYCNT] = u, BDYV[NBDYCNT] = v, BDYELS[NBDYCNT][0] = 0;
  NDMARK[n] = 1;
  NUMN0 = NNODE;
  return n;
}

inline int newnode(float u, float v) {
  const int n = add_node(u, v);
  NEWU[n - NUMN0] = u, NEWV[n - NUMN0] = v, NODEELS[n - NUMN0][0] = 0;
  return n;
}

// A shell of surface ns on the nodes, registered in their lists.
inline int elem(int ns, std::vector<int> nodes) {
  const int e = ++NELEM;
  for (int& w : ELEMREC[e]) w = 0;
  ELEMREC[e][0] = ++MAXEID;
  ELEMREC[e][1] = ns;
  for (size_t k = 0; k < nodes.size(); ++k) ELEMREC[e][2 + k] = nodes[k];
  SETELCODE(ELCODE[e], ELT_SHELL, 1, int(nodes.size()), 0, 0, 0);
  UPDNODEELEMS(nodes.data(), int(nodes.size()), e, 0);
  return e;
}

inline std::vector<int> list_of(int node) {
  int count = 0, list[10];
  NODEELEMS(node, count, list);
  return {list, list + count};
}

inline std::vector<int> nodes_of(int e) {
  const int n = ELNNODE(ELCODE[e]);
  return {ELEMREC[e] + 2, ELEMREC[e] + 2 + n};
}

// Signed area of element e in the x-y plane (positive counter-clockwise).
inline float signed_area(int e) {
  const auto n = nodes_of(e);
  float a = 0;
  for (size_t i = 0; i < n.size(); ++i) {
    const float* p = NODXYZ[n[i]];
    const float* q = NODXYZ[n[(i + 1) % n.size()]];
    a += p[0] * q[1] - q[0] * p[1];
  }
  return 0.5f * a;
}

// A new front: node, u, v per entry and the line table.
struct NewFront {
  int nodes[PAVE_FRONT_CAP + 1] = {};
  float u[PAVE_FRONT_CAP + 1] = {}, v[PAVE_FRONT_CAP + 1] = {};
  int lt[PAVE_LINE_CAP + 1] = {}, inc[PAVE_LINE_CAP + 1] = {};
  int nl = 0, n = 0, nouter = 0;
  std::vector<int> line(int i) const { return {nodes + lt[i - 1] + 1, nodes + lt[i] + 1}; }
};

}  // namespace paving_fixture
