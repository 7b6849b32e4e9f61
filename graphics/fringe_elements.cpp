// Fringe drawing of shells and solids with the cut display.
#include "graphics/fringe_elements.h"

#include <cstring>

#include "graphics/element_draw.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/standins_display.h"
#include "post/results_display.h"

namespace {

constexpr int SHELL_MAX = 4;
constexpr int PIECE_MAX = 5;            // a cut piece above the range
constexpr int OUTLINE_MAX = 2 * SHELL_MAX;  // the below-outline of a cut quadrilateral
constexpr int SOLID_MAX = 8;

struct Corner {
  float p[3], v, nrm[3];
};

bool shaded() { return ISHADE[0] == 1; }

float node_value(int node) {
  const float* values = nodal_result_values();
  return values ? values[node] : 0.0f;
}

void node_normal(int node, float* out) {
  const size_t k = size_t(node) * 3;
  if (node >= 0 && k + 2 < NODENORMS.size()) {
    std::memcpy(out, &NODENORMS[k], 3 * sizeof(float));
  } else {
    out[0] = out[1] = 0;
    out[2] = 1;
  }
}

// The fill method: the alternative fill, the reference fill above 30
// levels, the banded fill otherwise.
void fill(int count, const Corner* c, const int& n, const float* refs, const float* levels,
          const float& scale) {
  float xyz[3 * PIECE_MAX], nrm[3 * PIECE_MAX], val[PIECE_MAX];
  const int edges[PIECE_MAX] = {1, 1, 1, 1, 1};
  for (int i = 0; i < count; ++i) {
    std::memcpy(xyz + 3 * i, c[i].p, sizeof c[i].p);
    std::memcpy(nrm + 3 * i, c[i].nrm, sizeof c[i].nrm);
    val[i] = c[i].v;
  }
  if (ALTFILL == 1)
    fill_fringe_alt(count, xyz, val, nrm);
  else if (n > 30)
    fill_fringe_ref(count, xyz, val, refs, levels, n, scale, nrm, edges);
  else
    fill_fringe_bands(count, xyz, val, levels, n, scale, nrm, edges);
}

// A piece of five corners is filled as the quadrilateral 1-4 and the
// triangle 1, 4, 5.
void fill_piece(int count, const Corner* a, const int& n, const float* refs, const float* levels,
                const float& scale) {
  if (count == 5) {
    fill(4, a, n, refs, levels, scale);
    const Corner tri[3] = {a[0], a[3], a[4]};
    fill(3, tri, n, refs, levels, scale);
  } else if (count >= 3) {
    fill(count, a, n, refs, levels, scale);
  }
}

// The closed outline in the label colour, polygons outlined for it.
void label_outline(int count, const float* xyz) {
  RESETGATTR();
  set_colour(COLLABEL);
  set_polygon_mode(1);
  draw_poly_mirrored(count, xyz);
  set_polygon_mode(2);
}

Corner crossing(const Corner& from, const Corner& to, float t, float level, const float* normal) {
  Corner x;
  for (int k = 0; k < 3; ++k) x.p[k] = from.p[k] + t * (to.p[k] - from.p[k]);
  x.v = level;
  std::memcpy(x.nrm, normal, sizeof x.nrm);
  return x;
}

// The element cut along the value T: the pieces at or above T filled, the
// outline of the part below T drawn.
void cut_shell(int c, const Corner* k, float T, const int& n, const float* refs,
               const float* levels, const float& scale) {
  int s = 0;
  while (s < c && !(k[s].v < T)) ++s;
  if (s == c) return;
  float outline[3 * (OUTLINE_MAX + 1)];
  int nb = 0;
  auto add_b = [&](const float* p) {
    if (nb > OUTLINE_MAX) return;
    std::memcpy(outline + 3 * nb, p, 3 * sizeof(float));
    ++nb;
  };
  Corner piece[PIECE_MAX];
  int na = 0;
  auto add_a = [&](const Corner& x) {
    if (na < PIECE_MAX) piece[na++] = x;
  };
  add_b(k[s].p);
  bool below = true;
  int cur = s;
  do {
    const int nxt = (cur + 1) % c;
    const Corner& a = k[cur];
    const Corner& b = k[nxt];
    const bool next_below = b.v < T;
    if (below && next_below) {
      add_b(b.p);
    } else if (below) {
      const Corner x = crossing(a, b, (T - a.v) / (b.v - a.v), T, a.nrm);
      add_b(x.p);
      na = 0;
      add_a(x);
      add_a(b);
      below = false;
    } else if (!next_below) {
      add_a(b);
    } else {
      const Corner x = crossing(b, a, (T - b.v) / (a.v - b.v), T, b.nrm);
      add_a(x);
      add_b(x.p);
      fill_piece(na, piece, n, refs, levels, scale);
      na = 0;
      add_b(b.p);
      below = true;
    }
    cur = nxt;
  } while (cur != s);
  label_outline(nb, outline);
}

}  // namespace

void FRINGESHELL(const int* nodes, const float (*xyz)[3], int& count, const int& n,
                 const float* refs, const float* levels, const float& scale) {
  const int c = count;
  if (c < 3 || c > SHELL_MAX) return;
  if (shaded() && COLELEM != LASTFILLCOL) {
    apply_colour_list();
    LASTFILLCOL = COLELEM;
  }
  Corner k[SHELL_MAX];
  float lo = RESMAX, hi = RESMIN;
  for (int i = 0; i < c; ++i) {
    const int node = nodes[i];
    std::memcpy(k[i].p, xyz[node], sizeof k[i].p);
    k[i].v = node_value(node);
    if (shaded()) {
      node_normal(node, k[i].nrm);
      if (k[i].v < lo) lo = k[i].v;
      if (k[i].v > hi) hi = k[i].v;
    } else {
      k[i].nrm[0] = k[i].nrm[1] = 0;
      k[i].nrm[2] = 1;
    }
  }
  if (!shaded()) {
    if (FRINGECUT == 1) {
      float pts[3 * SHELL_MAX];
      for (int i = 0; i < c; ++i) std::memcpy(pts + 3 * i, k[i].p, sizeof k[i].p);
      set_polygon_mode(1);
      RESETGATTR();
      set_colour(15);
      outline_poly_mirrored(c, pts);
      if (NOFILLMODE != 1) set_polygon_mode(2);
    }
    fill(c, k, n, refs, levels, scale);
    if (FRINGECUT == 1) {
      set_polygon_mode(1);
      RESETGATTR();
      if (NOFILLMODE != 1) set_polygon_mode(2);
    }
    return;
  }
  const float T = FRINGEMIN;
  if (FRINGECUT == 1 && hi < T) {
    float pts[3 * SHELL_MAX];
    for (int i = 0; i < c; ++i) std::memcpy(pts + 3 * i, k[i].p, sizeof k[i].p);
    label_outline(c, pts);
    return;
  }
  if (FRINGECUT != 1 || lo >= T) {
    fill(c, k, n, refs, levels, scale);
    LASTFILLCOL = COLELEM;
    return;
  }
  cut_shell(c, k, T, n, refs, levels, scale);
}

void FRINGESOLID(const int* nodes, const float (*xyz)[3], int& count, const int& n,
                 const float* refs, const float* levels, const float& scale) {
  if (count < 1 || count > SOLID_MAX) return;
  const int kind = count == 6 || count == 4 ? count : 8;
  Corner slot[SOLID_MAX];
  for (int i = 0; i < kind; ++i) {
    const int node = nodes[i];
    std::memcpy(slot[i].p, xyz[node], sizeof slot[i].p);
    node_normal(node, slot[i].nrm);
    slot[i].v = node_value(node);
  }
  // Faces by node slot (from 0): the bottom, the side faces, the top.
  static const int HEX[6][4] = {{0, 1, 2, 3}, {0, 1, 5, 4}, {1, 2, 6, 5},
                                {2, 3, 7, 6}, {3, 0, 4, 7}, {4, 5, 6, 7}};
  static const int WEDGE[5][4] = {{2, 1, 0, -1}, {0, 1, 4, 3}, {1, 2, 5, 4}, {2, 0, 3, 5},
                                  {3, 4, 5, -1}};
  static const int TET[4][4] = {{0, 1, 2, -1}, {0, 1, 3, -1}, {1, 2, 3, -1}, {2, 0, 3, -1}};
  const int (*faces)[4] = kind == 8 ? HEX : kind == 6 ? WEDGE : TET;
  const int nfaces = kind == 8 ? 6 : kind == 6 ? 5 : 4;
  for (int f = 0; f < nfaces; ++f) {
    const int m = faces[f][3] < 0 ? 3 : 4;
    Corner face[4];
    for (int j = 0; j < m; ++j) face[j] = slot[faces[f][j]];
    fill(m, face, n, refs, levels, scale);
    set_colour(COLLABEL);
    count = m;
  }
}
