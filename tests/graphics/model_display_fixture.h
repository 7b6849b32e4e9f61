// A small model written straight into the model store for the display
// tests: parts, nodes and elements by type.
#pragma once

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "graphics/primitives.h"
#include "graphics/view_state.h"
#include "model/store.h"

namespace dispfix {

inline void clear_model() {
  NNODE = NELEM = NLINE = NSURF = NPART = 0;
  NLPT = 0;
  LINEPK[0] = 0;
  SHOWNOD = SHOWEL = SHOWLN = SHOWSF = 1;
}

inline int add_part(int colour, bool shown = true) {
  const int p = ++NPART;
  PARTON[p] = shown ? 1 : 0;
  PARTID[p] = p;
  GATTR[p] = colour;
  return p;
}

inline int node(float x, float y, float z) {
  const int n = ++NNODE;
  NODXYZ[n][0] = x;
  NODXYZ[n][1] = y;
  NODXYZ[n][2] = z;
  NODEID[n] = n * 100;
  return n;
}

inline int elem(int type, int part, std::initializer_list<int> nodes) {
  const int e = ++NELEM;
  for (int w = 0; w < ELEMREC_WORDS; ++w) ELEMREC[e][w] = 0;
  ELEMREC[e][0] = e;
  int k = 2;
  for (int n : nodes) ELEMREC[e][k++] = n;
  const int count = int(nodes.size()), zero = 0;
  SETELCODE(ELCODE[e], type, part, count, zero, zero, zero);
  return e;
}

inline int status(int n) { return IMOD100(NODEID[n]); }

// A straight polyline of model points as one line of part p.
inline int line(int p, std::initializer_list<std::initializer_list<float>> pts) {
  const int l = ++NLINE;
  for (const auto& q : pts) {
    ++NLPT;
    int k = 0;
    for (float v : q) LINEXYZ[NLPT][k++] = v;
  }
  LINEPK[l] = NLPT * 1000 + p;
  return l;
}

inline void top_view(float xmin, float xmax, float ymin, float ymax, int w, int h) {
  const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) VIEWAXES[r][c] = axes[r][c];
  VIEWWIN[0] = xmin;
  VIEWWIN[1] = xmax;
  VIEWWIN[2] = ymin;
  VIEWWIN[3] = ymax;
  VIEWPIX[0] = w;
  VIEWPIX[1] = h;
}

// A colour index as the packed 0xBBGGRR value read back from the view.
inline int packed(int c) {
  const int r = int(std::lround(COLRGB[0][c] * 255));
  const int g = int(std::lround(COLRGB[1][c] * 255));
  const int b = int(std::lround(COLRGB[2][c] * 255));
  return r + 256 * g + 65536 * b;
}

inline std::string hex(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%06x", v);
  return b;
}

}  // namespace dispfix
