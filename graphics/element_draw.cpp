// Element drawing by type (see the header).
#include "graphics/element_draw.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/messages.h"
#include "edit/active_window.h"
#include "edit/display_switches.h"
#include "graphics/model_display.h"
#include "graphics/node_draw.h"
#include "graphics/outline.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/standard_views.h"
#include "graphics/standins_display.h"
#include "analysis/materials/property_table.h"
#include "graphics/structures.h"
#include "graphics/text_fonts.h"
#include "graphics/view_state.h"

int CURELEM[4];
int LASTSOLIDCOL = -1;
int LASTFILLCOL = -1;
int SURFSHADING = 0;
std::vector<float> ELEMNORMS;
std::vector<float> NODENORMS;
std::vector<int> NODENCOUNT;

namespace {

using P3 = float[3];

// Edges of filled shells collected during a part build and drawn after the
// part's fills as one batch of lines, instead of a line strip per shell.
bool g_defer_outlines = false;
std::vector<float> g_outlines;

int clamp_count(int n, int cap) { return n < 0 ? 0 : (n > cap ? cap : n); }

void sub(const float* a, const float* b, float* o) {
  for (int k = 0; k < 3; ++k) o[k] = a[k] - b[k];
}
void cross(const float* a, const float* b, float* o) {
  o[0] = a[1] * b[2] - a[2] * b[1];
  o[1] = a[2] * b[0] - a[0] * b[2];
  o[2] = a[0] * b[1] - a[1] * b[0];
}
float len3(const float* a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
bool unit(float* a) {
  const float l = len3(a);
  if (l <= 1e-12f) return false;
  for (int k = 0; k < 3; ++k) a[k] /= l;
  return true;
}

bool valid_node(int n) { return n >= 1 && n <= NODE_SLOTS; }

// The corners of an element, moved towards the centroid by the shrink
// factor when it is set (or always when `force` asks for the centroid).
// Returns the count of corners taken; g receives the centroid.
int corners(const int* nodes, const float (*xyz)[3], int n, P3* out, float* g, bool force) {
  if (n > 8) n = 8;
  g[0] = g[1] = g[2] = 0.0f;
  int m = 0;
  for (int k = 0; k < n; ++k) {
    const int node = valid_node(nodes[k]) ? nodes[k] : 0;
    for (int j = 0; j < 3; ++j) out[m][j] = node ? xyz[node][j] : 0.0f;
    ++m;
  }
  if (m == 0) return 0;
  for (int k = 0; k < m; ++k)
    for (int j = 0; j < 3; ++j) g[j] += out[k][j] / float(m);
  if (SHRINK != 0.0f || force)
    for (int k = 0; k < m; ++k)
      for (int j = 0; j < 3; ++j) out[k][j] = g[j] + (out[k][j] - g[j]) * (1.0f - SHRINK);
  return m;
}

void label_at(const float* p, int lab) {
  if (lab != 1) return;
  DRAWNUMBER(p[0], p[1], p[2], CURELEM[0]);
}

bool by_part() { return DISPOPT[3] == 1; }
bool shaded() { return ISHADE[0] == 1; }

void normal_arrow(const float* at, const float* dir, float pixels) {
  float d[3] = {dir[0], dir[1], dir[2]};
  if (!unit(d)) return;
  float L = pixel_units(pixels);
  const int kind = 1;
  DRAWARROW(at, d, L, kind);
}

// Normal of the plane through three points: (a - b) x (a - c).
void plane_normal(const float* a, const float* b, const float* c, float* nrm) {
  float u[3], v[3];
  sub(a, b, u);
  sub(a, c, v);
  cross(u, v, nrm);
}

// Two copies of a face 0.6 pixel in front of and behind its plane.
void offset_faces(const P3* pts, int m, P3* front, P3* back) {
  float e1[3], e2[3], nrm[3];
  sub(pts[1], pts[0], e1);
  sub(pts[m - 1], pts[0], e2);
  cross(e1, e2, nrm);
  unit(nrm);
  const float d = pixel_units(0.6f);
  for (int k = 0; k < m; ++k)
    for (int j = 0; j < 3; ++j) {
      front[k][j] = pts[k][j] + nrm[j] * d;
      back[k][j] = pts[k][j] - nrm[j] * d;
    }
}

void shell_sides(const int* nodes, const float (*xyz)[3], int n) {
  P3 pts[8], front[8], back[8];
  float g[3];
  const int m = corners(nodes, xyz, n, pts, g, false);
  if (m < 3) return;
  offset_faces(pts, m, front, back);
  const int filled = 2;
  set_polygon_mode(filled);
  set_colour(GATTR[1524]);
  fill_polygon(m, &front[0][0]);
  const int white = 15;
  set_colour(white);
  fill_polygon(m, &back[0][0]);
}

void fill_shell(const int* nodes, const float (*xyz)[3], int n) {
  P3 pts[9];
  float g[3];
  const int m = corners(nodes, xyz, n, pts, g, false);
  if (m < 3) return;
  const int fill = DISPOPT[4] == 1 ? GATTR[1524] : 0;
  const int white = 15;
  if (HIDDENON == 1) {
    set_colour(DISPOPT[4] == 1 && EDGEPARTCOL != 1 ? white : GATTR[1524]);
    polygon_outline(m, &pts[0][0]);
  }
  set_colour(fill);
  if (DISPOPT[5] == 2)
    fill_poly_mirrored(m, &pts[0][0]);
  else
    draw_ngon(m, &pts[0][0]);
  if (HIDDENON != 1 && DISPOPT[4] == 1 && g_defer_outlines && DISPOPT[5] != 2) {
    for (int k = 0; k < m; ++k) {
      const float* a = pts[k];
      const float* b = pts[(k + 1) % m];
      g_outlines.insert(g_outlines.end(), {a[0], a[1], a[2], b[0], b[1], b[2]});
    }
  } else if (HIDDENON != 1 && DISPOPT[4] == 1) {
    set_colour(white);
    if (DISPOPT[5] == 2)
      outline_poly_mirrored(m, &pts[0][0]);
    else
      polygon_outline(m, &pts[0][0]);
  }
}

bool transparent_part(int p) { return p >= 1 && p <= PART_SLOTS && PARTTRANSP[p] > 0.001f; }

void apply_fill_material(int colour) {
  if (BLENDON == 1) {
    if (colour != LASTFILLCOL) {
      if (transparent_part(CURELEM[2]))
        apply_transparent_material();
      else
        apply_colour_list();
    }
  } else if (ISHADE[1] == 3 || (IHILITE == 1 && colour != LASTFILLCOL)) {
    apply_colour_list();
  }
}

void shade_shell(const int* nodes, const float (*xyz)[3], int n) {
  P3 pts[9], nrm[9];
  float g[3];
  const int m = corners(nodes, xyz, n, pts, g, false);
  if (m < 3) return;
  for (int k = 0; k < m; ++k) {
    const int node = nodes[k];
    if (valid_node(node) && std::size_t(3 * node + 2) < NODENORMS.size())
      for (int j = 0; j < 3; ++j) nrm[k][j] = NODENORMS[3 * node + j];
    else
      nrm[k][0] = nrm[k][1] = 0.0f, nrm[k][2] = 1.0f;
  }
  const int fill = DISPOPT[4] == 1 ? GATTR[1524] : 0;
  if (ISHADE[1] == 2 || ISHADE[1] == 3) {
    float mean[3] = {0, 0, 0};
    for (int k = 0; k < m; ++k)
      for (int j = 0; j < 3; ++j) mean[j] += nrm[k][j];
    if (!unit(mean)) mean[0] = mean[1] = 0.0f, mean[2] = 1.0f;
    for (int k = 0; k < m; ++k)
      for (int j = 0; j < 3; ++j) nrm[k][j] = mean[j];
  }
  for (int j = 0; j < 3; ++j) pts[m][j] = pts[0][j], nrm[m][j] = nrm[0][j];
  if (ISHADE[1] == 3 && SURFSHADING != 1) {
    apply_white_material();
    outline_with_normals(m, &pts[0][0], &nrm[0][0]);
    LASTFILLCOL = -1;  // the face takes its own material again, not the outline's
  }
  apply_fill_material(fill);
  const int count = m + 1;
  draw_face_with_normals(count, &pts[0][0], &nrm[0][0]);
  LASTFILLCOL = fill;
}

// Faces of the solids by node position (1-based): filled faces and lit
// faces; 0 ends a triangle.
const int kHexFill[6][4] = {{1, 2, 3, 4}, {1, 5, 6, 2}, {2, 6, 7, 3},
                            {3, 7, 8, 4}, {4, 8, 5, 1}, {5, 6, 7, 8}};
const int kHexLit[6][4] = {{4, 3, 2, 1}, {1, 2, 6, 5}, {2, 3, 7, 6},
                           {3, 4, 8, 7}, {4, 1, 5, 8}, {5, 6, 7, 8}};
const int kWedgeFill[5][4] = {{1, 2, 3, 0}, {1, 4, 5, 2}, {2, 5, 6, 3}, {3, 6, 4, 1}, {4, 5, 6, 0}};
const int kWedgeLit[5][4] = {{3, 2, 1, 0}, {1, 2, 5, 4}, {2, 3, 6, 5}, {3, 1, 4, 6}, {4, 5, 6, 0}};
const int kTetFill[4][4] = {{1, 2, 3, 0}, {1, 4, 2, 0}, {2, 4, 3, 0}, {3, 4, 1, 0}};
const int kTetLit[4][4] = {{3, 2, 1, 0}, {1, 2, 4, 0}, {2, 3, 4, 0}, {3, 1, 4, 0}};

int solid_faces(int n, bool lit, const int (**faces)[4]) {
  if (n == 6) {
    *faces = lit ? kWedgeLit : kWedgeFill;
    return 5;
  }
  if (n == 4) {
    *faces = lit ? kTetLit : kTetFill;
    return 4;
  }
  *faces = lit ? kHexLit : kHexFill;
  return 6;
}

void fill_solid(const int* nodes, const float (*xyz)[3], int n, int lab) {
  P3 pts[8];
  float g[3];
  const int m = corners(nodes, xyz, n, pts, g, lab == 1);
  if (m < 4) return;
  const int (*faces)[4];
  const int nf = solid_faces(n, false, &faces);
  const int white = 15;
  for (int f = 0; f < nf; ++f) {
    P3 face[4];
    int c = 0;
    for (int k = 0; k < 4 && faces[f][k] > 0; ++k)
      if (faces[f][k] <= m) std::memcpy(face[c++], pts[faces[f][k] - 1], sizeof(P3));
    if (c < 3) continue;
    set_colour(DISPOPT[4] == 1 ? GATTR[1525] : 0);
    draw_ngon(c, &face[0][0]);
    set_colour(DISPOPT[4] == 1 ? white : GATTR[1525]);
    polygon_outline(c, &face[0][0]);
  }
}

// The material of a shaded solid face: with blending, a transparent part
// takes the transparent list of the solid colour and every other part the
// opaque list (applied for each solid, as both kinds share the colours);
// without blending the opaque list when the solid colour changed.
void apply_solid_fill_material(bool changed) {
  if (BLENDON == 1) {
    if (transparent_part(CURELEM[2]))
      apply_transparent_solid_material();
    else
      apply_solid_material();
  } else if (changed) {
    apply_solid_material();
  }
}

void shade_solid(const int* nodes, const float (*xyz)[3], int n, int lab) {
  apply_solid_fill_material(GATTR[1525] != LASTSOLIDCOL);
  P3 pts[8];
  float g[3];
  const int m = corners(nodes, xyz, n, pts, g, lab == 1);
  if (m < 4) return;
  const int (*faces)[4];
  const int nf = solid_faces(n, true, &faces);
  for (int f = 0; f < nf; ++f) {
    P3 face[5], nrm[5];
    int idx[4];
    int c = 0;
    for (int k = 0; k < 4 && faces[f][k] > 0; ++k)
      if (faces[f][k] <= m) {
        idx[c] = nodes[faces[f][k] - 1];
        std::memcpy(face[c++], pts[faces[f][k] - 1], sizeof(P3));
      }
    if (c < 3) continue;
    float fn[3];
    float e1[3], e2[3];
    sub(face[1], face[0], e1);
    sub(face[2], face[0], e2);
    cross(e1, e2, fn);
    if (!unit(fn)) fn[0] = fn[1] = 0.0f, fn[2] = 1.0f;
    for (int k = 0; k < c; ++k) std::memcpy(nrm[k], fn, sizeof fn);
    if (ISHADE[1] == 1) smooth_face_normals(CURELEM[2], c, idx, &nrm[0][0]);
    std::memcpy(face[c], face[0], sizeof(P3));
    std::memcpy(nrm[c], nrm[0], sizeof(P3));
    const int count = c + 1;
    if (ISHADE[1] == 3 && SURFSHADING != 1) {
      apply_white_material();
      outline_with_normals(c, &face[0][0], &nrm[0][0]);
      apply_solid_fill_material(true);
    }
    draw_face_with_normals(count, &face[0][0], &nrm[0][0]);
  }
  LASTSOLIDCOL = GATTR[1525];
}

void facet_normal(const float (*xyz)[3], const int* nodes, int n, float* out) {
  out[0] = out[1] = 0.0f;
  out[2] = 1.0f;
  for (int k = 0; k < n && k < 8; ++k)
    if (!valid_node(nodes[k])) return;
  float a[3], b[3], c[3];
  if (n == 4 || n == 8) {
    sub(xyz[nodes[2]], xyz[nodes[0]], a);
    sub(xyz[nodes[3]], xyz[nodes[1]], b);
  } else if (n >= 3) {
    sub(xyz[nodes[1]], xyz[nodes[0]], a);
    sub(xyz[nodes[2]], xyz[nodes[0]], b);
  } else {
    return;
  }
  cross(a, b, c);
  if (unit(c)) std::memcpy(out, c, sizeof c);
}

}  // namespace

void defer_shell_outlines(bool on) {
  if (!on) flush_shell_outlines();
  g_defer_outlines = on;
}

void flush_shell_outlines() {
  if (g_outlines.empty()) return;
  const int white = 15;
  set_colour(white);
  const bool gl = gfx_gl_ready();
  for (std::size_t k = 0; k + 5 < g_outlines.size(); k += 6) {
    begin_primitive(GL_LINES);
    if (gl) {
      glVertex3fv(&g_outlines[k]);
      glVertex3fv(&g_outlines[k + 3]);
    }
  }
  end_primitive();
  g_outlines.clear();
}

float pixel_units(float k) {
  const float W = VIEWPIX[0] > 0 ? float(VIEWPIX[0]) : 1.0f;
  return std::fabs(VIEWWIN[1] - VIEWWIN[0]) * k / W;
}

void DRAWDISC(const float* p, const int& fill) {
  const float r = pixel_units(3.0f);
  P3 pts[13];
  for (int i = 0; i < 12; ++i) {
    const float a = float(i) * 30.0f * 3.14159265f / 180.0f;
    for (int j = 0; j < 3; ++j)
      pts[i][j] = p[j] + r * (std::cos(a) * VIEWAXES[0][j] + std::sin(a) * VIEWAXES[1][j]);
  }
  std::memcpy(pts[12], pts[0], sizeof(P3));
  if (fill == 1) {
    set_colour(GATTR[1528]);
    const int twelve = 12;
    fill_polygon(twelve, &pts[0][0]);
  }
  set_colour(GATTR[1524]);
  const int thirteen = 13;
  polyline(thirteen, &pts[0][0]);
}

void DRAWBEAM(const int* nodes, const float (*xyz)[3], const float* orient, const int& lab) {
  if (!valid_node(nodes[0]) || !valid_node(nodes[1])) return;
  float d[3] = {orient[0], orient[1], orient[2]};
  const bool has_dir = unit(d);
  set_colour(GATTR[1526]);
  P3 ends[2];
  float m[3];
  for (int j = 0; j < 3; ++j) {
    ends[0][j] = xyz[nodes[0]][j];
    ends[1][j] = xyz[nodes[1]][j];
    m[j] = 0.5f * (ends[0][j] + ends[1][j]);
  }
  if (SHRINK != 0.0f || lab == 1)
    for (int k = 0; k < 2; ++k)
      for (int j = 0; j < 3; ++j) ends[k][j] = m[j] + (ends[k][j] - m[j]) * (1.0f - SHRINK);
  if (PLNORM != -1 && has_dir) normal_arrow(xyz[nodes[0]], d, 40.0f);
  const float wide = 4.0f, thin = 1.0f;
  set_colour(GATTR[1526]);
  set_line_width(wide);
  const int two = 2;
  polyline(two, &ends[0][0]);
  set_line_width(thin);
  label_at(m, lab);
}

void DRAWRIGID(const int* nodes, const float (*xyz)[3], const int& n, const int& lab) {
  if (n < 2 || !valid_node(nodes[0])) return;
  const float w = pixel_units(1.0f);
  const float hpx = VIEWPIX[1] > 0 ? std::fabs(VIEWWIN[3] - VIEWWIN[2]) / float(VIEWPIX[1]) : w;
  const int count = n > 8 ? 8 : n;
  for (int i = 1; i < count; ++i) {
    if (!valid_node(nodes[i])) continue;
    float a[3], b[3], mid[3], dir[3], off[3];
    for (int j = 0; j < 3; ++j) {
      a[j] = xyz[nodes[0]][j];
      b[j] = xyz[nodes[i]][j];
      mid[j] = 0.5f * (a[j] + b[j]);
    }
    if (SHRINK != 0.0f || lab == 1)
      for (int j = 0; j < 3; ++j) b[j] = mid[j] + (b[j] - mid[j]) * (1.0f - SHRINK);
    sub(b, a, dir);
    if (len3(dir) < 0.001f) {
      dir[0] = 2 * w;
      dir[1] = 2 * hpx;
      dir[2] = 4 * w;
    }
    cross(dir, VIEWAXES[2], off);
    const bool can_offset = unit(off);
    const float d4 = pixel_units(4.0f);
    set_colour(GATTR[1526]);
    for (int s = -1; s <= 1; s += 2) {
      P3 line[2];
      for (int j = 0; j < 3; ++j) {
        line[0][j] = a[j] + (can_offset ? s * d4 * off[j] : 0.0f);
        line[1][j] = b[j] + (can_offset ? s * d4 * off[j] : 0.0f);
      }
      if (line[0][0] == line[1][0] && line[0][1] == line[1][1] && line[0][2] == line[1][2]) {
        const float half = 0.5f;
        DRAWSQUARE(line[0], GATTR[1526], half);
      } else {
        const int two = 2;
        polyline(two, &line[0][0]);
      }
    }
    float lm[3];
    for (int j = 0; j < 3; ++j) lm[j] = 0.5f * (a[j] + b[j]);
    const int filled = 1;
    DRAWDISC(lm, filled);
    if (lab == 1 && CURELEM[0] >= 0 && CURELEM[0] <= 99999999) {
      set_text_colour(GATTR[1528]);
      MOVEPEN(lm[0], lm[1], lm[2]);
      char text[9];
      label_text(CURELEM[0], text);
      draw_text_at_pen(text);
    }
  }
}

void DRAWPLOTEL(const int* nodes, const float (*xyz)[3], const int& n, const int& lab) {
  P3 pts[8];
  float g[3];
  const int m = corners(nodes, xyz, n, pts, g, lab == 1);
  if (m < 2) return;
  set_colour(by_part() ? GATTR[1524] : 10);
  const float two = 2.0f, one = 1.0f;
  set_line_width(two);
  polyline(m, &pts[0][0]);
  set_line_width(one);
}

void DRAWSHELL(const int* nodes, const float (*xyz)[3], const int& n, const int& lab) {
  if (PLNORM == 3) {
    shell_sides(nodes, xyz, n);
    return;
  }
  if (DISPOPT[4] == 1 && shaded()) {
    shade_shell(nodes, xyz, n);
    return;
  }
  if (DISPOPT[4] == 1 || DISPOPT[4] == 2) {
    fill_shell(nodes, xyz, n);
    return;
  }
  P3 pts[8];
  float g[3];
  const int m = corners(nodes, xyz, n > 4 ? 4 : n, pts, g, lab == 1);
  if (m < 3) return;
  set_colour((m == 3 && !by_part()) ? 1 : GATTR[1524]);
  draw_ngon(m, &pts[0][0]);
  if (HIDDENON == 1 && GATTR[1000] == GATTR[1524] && GATTR[1000] == GATTR[1525]) {
    P3 front[4], back[4];
    offset_faces(pts, m, front, back);
    draw_ngon(m, &front[0][0]);
    draw_ngon(m, &back[0][0]);
  }
  if (lab == 1) {
    label_at(g, lab);
  } else if (lab == 2 || lab == 3) {
    set_text_colour(GATTR[1524]);
    draw_text_at_point(g, lab == 2 ? "M" : "S");
  }
  if (PLNORM == 1 && valid_node(nodes[0]) && valid_node(nodes[1]) && valid_node(nodes[2])) {
    float nrm[3];
    plane_normal(xyz[nodes[0]], xyz[nodes[1]], xyz[nodes[2]], nrm);
    const int barb = 0;
    EDGEHEAD(pts[0], pts[1], nrm, barb);
  } else if (PLNORM == 2 && valid_node(nodes[0]) && valid_node(nodes[1]) &&
             valid_node(nodes[2])) {
    float nrm[3];
    plane_normal(xyz[nodes[0]], xyz[nodes[1]], xyz[nodes[2]], nrm);
    normal_arrow(g, nrm, 40.0f);
  }
}

void DRAWSOLID(const int* nodes, const float (*xyz)[3], const int& n, const int& lab) {
  if (DISPOPT[4] == 1 && shaded()) {
    shade_solid(nodes, xyz, n, lab);
    return;
  }
  if (DISPOPT[4] == 1 || DISPOPT[4] == 2) {
    fill_solid(nodes, xyz, n, lab);
    return;
  }
  int colour = GATTR[1525];
  if (!by_part() && n == 6) colour = 12;
  if (!by_part() && n == 4) colour = 14;
  set_colour(colour);
  P3 pts[8];
  float g[3];
  const int m = corners(nodes, xyz, n, pts, g, lab == 1);
  static const int kHex[16] = {1, 2, 3, 4, 1, 5, 6, 7, 8, 5, 6, 2, 3, 7, 8, 4};
  static const int kWedge[13] = {1, 2, 3, 1, 4, 5, 6, 4, 1, 2, 5, 6, 3};
  static const int kTet[8] = {1, 2, 3, 1, 4, 2, 3, 4};
  const int* order = kHex;
  int count = 16;
  if (n == 6) order = kWedge, count = 13;
  if (n == 4) order = kTet, count = 8;
  P3 path[16];
  int c = 0;
  for (int k = 0; k < count; ++k)
    if (order[k] <= m) std::memcpy(path[c++], pts[order[k] - 1], sizeof(P3));
  if (c >= 2) polyline(c, &path[0][0]);
  if (PLNORM != -1 && m >= 3 && valid_node(nodes[0]) && valid_node(nodes[1]) &&
      valid_node(nodes[2])) {
    const int k = (m / 2) > 3 ? m / 2 : 3;
    float c3[3] = {0, 0, 0};
    for (int i = 0; i < k; ++i)
      for (int j = 0; j < 3; ++j) c3[j] += (valid_node(nodes[i]) ? xyz[nodes[i]][j] : 0.0f) / k;
    float nrm[3];
    plane_normal(xyz[nodes[0]], xyz[nodes[1]], xyz[nodes[2]], nrm);
    normal_arrow(c3, nrm, 40.0f);
  }
  label_at(g, lab);
}

void DRAWSPRING(const int* nodes, const float (*xyz)[3], const int& n, const int& lab) {
  P3 pts[8];
  float g[3];
  const int m = corners(nodes, xyz, n, pts, g, false);
  if (m < 2) return;
  set_colour(GATTR[1526]);
  P3 line[2];
  std::memcpy(line[0], pts[0], sizeof(P3));
  std::memcpy(line[1], pts[m - 1], sizeof(P3));
  const int two = 2;
  polyline(two, &line[0][0]);
  if (PLNORM != -1) {
    set_text_colour(GATTR[1526]);
    draw_text_at_point(g, "K");
  }
  if (lab == 1 && DISPOPT[4] != 1) label_at(g, lab);
}

void DRAWMASS(const int* nodes, const float (*xyz)[3], const int&) {
  if (!valid_node(nodes[0])) return;
  const float r = pixel_units(5.0f);
  P3 pts[13];
  for (int i = 0; i < 12; ++i) {
    const float a = float(i) * 30.0f * 3.14159265f / 180.0f;
    for (int j = 0; j < 3; ++j)
      pts[i][j] = xyz[nodes[0]][j] + r * (std::cos(a) * VIEWAXES[0][j] + std::sin(a) * VIEWAXES[1][j]);
  }
  std::memcpy(pts[12], pts[0], sizeof(P3));
  const bool outlines = DISPOPT[4] == -1 || DISPOPT[4] == 0;
  const int filled = 2, outlined = 1;
  if (outlines) set_polygon_mode(filled);
  set_colour(GATTR[1524]);
  const int twelve = 12, thirteen = 13;
  fill_polygon(twelve, &pts[0][0]);
  if (outlines) set_polygon_mode(outlined);
  const int white = 15;
  set_colour(white);
  polyline(thirteen, &pts[0][0]);
}

void DRAWCSYS(const float (*xyz)[3], const int&, const int* nodes) {
  if (!valid_node(nodes[0])) return;
  float dirs[9];
  float a[3], b[3], c[3];
  for (int k = 0; k < 3; ++k) {
    a[k] = float(nodes[2 + k]) / 1000.0f;
    b[k] = float(nodes[5 + k]) / 1000.0f;
  }
  cross(a, b, c);
  std::memcpy(dirs, b, sizeof b);
  std::memcpy(dirs + 3, c, sizeof c);
  std::memcpy(dirs + 6, a, sizeof a);
  set_colour(GATTR[1524]);
  DRAWTRIAD(xyz[nodes[0]], dirs);
}

void DRAWHOSHELL(const int* nodes, const float (*xyz)[3], const int& n, const int& lab) {
  if ((DISPOPT[4] == 1 && !shaded()) || DISPOPT[4] == 2) {
    // Filled: every second point of each edge curve, closed.
    P3 pts[8];
    float g[3];
    const int m = corners(nodes, xyz, n, pts, g, lab == 1);
    if (m < 6) return;
    float ring[48][3];
    int c = 0;
    for (int e = 0; e + 1 < m; e += 2) {
      float curve[13][3];
      int status = 0;
      CURVE3PT(pts[e], pts[e + 1], pts[(e + 2) % m], &curve[0][0], status);
      if (status < 0) return;
      for (int k = 0; k < 12 && c < 48; k += 2) std::memcpy(ring[c++], curve[k], sizeof(P3));
    }
    int fill = DISPOPT[4] == 1 ? GATTR[1524] : 0;
    if (m == 6 && !by_part()) fill = 1;
    set_colour(fill);
    fill_polygon(c, &ring[0][0]);
    return;
  }
  P3 pts[8];
  float g[3];
  const int m = corners(nodes, xyz, n, pts, g, lab == 1);
  if (m < 6) return;
  for (int e = 0; e + 1 < m; e += 2) {
    float curve[13][3];
    int status = 0;
    CURVE3PT(pts[e], pts[e + 1], pts[(e + 2) % m], &curve[0][0], status);
    if (status < 0) continue;
    const int first = 1, last = 13;
    DRAWPOLYLINE(curve, first, last);
  }
  if (PLNORM != -1 && valid_node(nodes[0]) && valid_node(nodes[2]) && valid_node(nodes[4])) {
    float nrm[3];
    plane_normal(xyz[nodes[0]], xyz[nodes[2]], xyz[nodes[4]], nrm);
    normal_arrow(g, nrm, 56.0f);
  }
  label_at(g, lab);
}

void DRAWJOINT(const int* nodes, const float (*xyz)[3], const int& kind) {
  if (kind < 1 || kind > 6) {
    ring_bell();
    char id[16];
    std::snprintf(id, sizeof id, "%d", CURELEM[0]);
    print_msg(102704, id);
    return;
  }
  const int n = CURELEM[3] > 8 ? 8 : CURELEM[3];
  float g[3] = {0, 0, 0};
  int count = 0;
  for (int k = 0; k < n; ++k)
    if (valid_node(nodes[k])) {
      const int filled = 1;
      DRAWDISC(xyz[nodes[k]], filled);
      for (int j = 0; j < 3; ++j) g[j] += xyz[nodes[k]][j];
      ++count;
    }
  if (count > 0)
    for (float& v : g) v /= float(count);
  const int h = n / 2;
  auto arrow = [&](int e, int f) {
    if (e < 1 || f < 1 || e > n || f > n) return;
    if (!valid_node(nodes[e - 1]) || !valid_node(nodes[f - 1])) return;
    float d[3];
    sub(xyz[nodes[f - 1]], xyz[nodes[e - 1]], d);
    if (len3(d) == 0.0f) return;
    set_colour(GATTR[1528]);
    normal_arrow(xyz[nodes[e - 1]], d, 40.0f);
  };
  if (kind != 1) {
    const bool swap = kind == 3 || kind == 6;
    arrow(swap ? 2 : 1, swap ? 1 : 2);
    arrow(swap ? h + 2 : h + 1, swap ? h + 1 : h + 2);
    if (kind == 6) {
      arrow(3, 2);
      arrow(6, 5);
    }
  }
  const char text[3] = {"SRCPUT"[kind - 1], 'J', 0};
  set_text_colour(GATTR[1524]);
  draw_text_at_point(g, text);
}

void DRAWBEADEL(int (*elemrec)[ELEMREC_WORDS], const float (*xyz)[3], int& n, const int& e) {
  if (e < 1 || e > ELEM_SLOTS) return;
  int colour = GATTR[1524];
  if (BEAMCOLMODE == 2) return;
  if (BEAMCOLMODE == 1) {
    const int s = section_index_of_id(ELBYTE5(ELCODE[e]));
    colour = s >= 1 ? section_colour(s) : 15;
  }
  const int* rec = elemrec[e];
  const int code4 = ELBYTE4(ELCODE[e]);
  n = ELNNODE(ELCODE[e]);
  if (n > 8) n = 8;
  int chain[9];
  int count = 0, kind = 1;
  const int prev_link = e > 1 ? elemrec[e - 1][9] : 0;
  if (rec[1] == 0) {
    for (int k = 0; k < n; ++k) chain[count++] = rec[2 + k];
    kind = 1;
  } else if (code4 == 0) {
    for (int k = 0; k < 8; ++k) chain[count++] = rec[2 + k];
    kind = 2;
  } else if (code4 == rec[1]) {
    chain[count++] = prev_link;
    for (int k = 0; k < n; ++k) chain[count++] = rec[2 + k];
    kind = 4;
  } else {
    chain[count++] = prev_link;
    for (int k = 0; k < 8; ++k) chain[count++] = rec[2 + k];
    kind = 3;
  }
  DRAWBEADCHAIN(chain, xyz, count, colour, kind);
}

void draw_element_by_type(const float (*xyz)[3], const int (*records)[ELEMREC_WORDS], int e,
                          int lab, bool build) {
  const int type = ELTYPE(ELCODE[e]);
  int n = ELNNODE(ELCODE[e]);
  if (n > 8) n = 8;
  const int* nodes = &records[e][2];
  CURELEM[0] = records[e][0];
  CURELEM[1] = type;
  CURELEM[2] = ELPART(ELCODE[e]);
  CURELEM[3] = n;
  auto shown = [&](int t) { return t >= 0 && t < 100 && TYPESHOWN[t] == 1; };
  switch (type) {
    case 1: case 11: case 12: case 13: case 18: case 21: case 22: case 23: case 24: case 25:
    case 27: {
      if (!shown(type)) return;
      const float orient[3] = {records[e][7] / 1000.0f, records[e][8] / 1000.0f,
                               records[e][9] / 1000.0f};
      DRAWBEAM(nodes, xyz, orient, lab);
      return;
    }
    case 2: case 8: case 16:
      if (shown(type)) DRAWRIGID(nodes, xyz, n, lab);
      return;
    case 36:
      if (build && shown(2)) DRAWRIGID(nodes, xyz, n, lab);
      return;
    case 3:
      if (shown(type)) DRAWPLOTEL(nodes, xyz, n, lab);
      return;
    case 4: case 14:
      if (shown(type)) DRAWSHELL(nodes, xyz, n, lab);
      return;
    case 5: case 31:
      if (shown(type)) DRAWSOLID(nodes, xyz, n, lab);
      return;
    case 6: case 7:
      if (shown(type)) DRAWSPRING(nodes, xyz, n, lab);
      return;
    case 9:
      if (shown(type)) DRAWMASS(nodes, xyz, lab);
      return;
    case 34:
      if (build && shown(type)) DRAWMASS(nodes, xyz, lab);
      return;
    case 10:
      DRAWCSYS(xyz, records[e][0], nodes);
      return;
    case 15:
      if (shown(type)) DRAWHOSHELL(nodes, xyz, n, lab);
      return;
    case 32:
      if (shown(type)) DRAWJOINT(nodes, xyz, records[e][8]);
      return;
    case 33:
      if (shown(type)) {
        int m = n;
        DRAWBEADEL(const_cast<int(*)[ELEMREC_WORDS]>(records), xyz, m, e);
      }
      return;
    default:
      return;
  }
}

void set_fill_colour(const int& c) { GATTR[1524] = c; }

void DRAWSHELLFLAT(const int* nodes, const float (*xyz)[3], const int& nnode, const int&) {
  fill_shell(nodes, xyz, nnode);
}

void DRAWSHELLSHADED(const int* nodes, const float (*xyz)[3], const int& nnode, const int&) {
  shade_shell(nodes, xyz, nnode);
}

void DRAWQUADSHELL(const int* nodes, const float (*xyz)[3], const int& nnode, const int&) {
  const int no_label = 0;
  DRAWHOSHELL(nodes, xyz, nnode, no_label);
}

void set_part_material_colour(int p) {
  const int m = PARTMAT[p];
  if (m < 1) {
    const int hl = PARTCAP;
    SETPARTCOLOR(hl);
  } else if (MATCOLON == 1) {
    SETMATCOLOR(m);
  } else if (by_part()) {
    SETPARTCOLOR(p);
  }
}

int element_section_index(const int (*records)[ELEMREC_WORDS], int e, int part) {
  const int t = ELTYPE(ELCODE[e]);
  if (t == 1 || t == 11 || t == 12 || t == 13 || (t >= 21 && t <= 25))
    return section_index_of_id(records[e][4]);
  if (t == 7) return section_index_of_id(records[e][5]);
  return PARTPROP[part];
}

void DRAWELTYPES(int* nodeid, float (*nodxyz)[3], int (*elemrec)[ELEMREC_WORDS]) {
  if (NNODE <= 0 || NELEM <= 0) return;
  const int nn = clamp_count(NNODE, NODE_SLOTS);
  const int ne = clamp_count(NELEM, ELEM_SLOTS);
  const int base = USEDONLY == 1 ? 10 : 0;
  for (int i = 1; i <= nn; ++i) nodeid[i] = IDIV100(nodeid[i]) * 100 + base;
  auto code = [&](int node) { return IMOD100(nodeid[node]); };
  auto set = [&](int node, int c) {
    if (node >= 1 && node <= nn) nodeid[node] = IDIV100(nodeid[node]) * 100 + c;
  };
  int current = 0;
  bool opened = false;
  for (int l = 1; l <= ne; ++l) {
    if (elemrec[l][0] < 1) continue;
    const int p = ELPART(ELCODE[l]);
    if (p < 1 || p > PART_SLOTS) continue;
    const int t = ELTYPE(ELCODE[l]);
    int n = ELNNODE(ELCODE[l]);
    if (n > 8) n = 8;
    const int* nodes = &elemrec[l][2];
    const bool part_shown = PARTON[p] >= 1;
    bool visible = part_shown;
    bool clipped = false;
    if (visible && (CLIPON == 1 || CLIPON == 3)) {
      int r = -1;
      NODESINCLIP(n, nodes, r);
      if (FRAMESON == 1 && CLIPRECORD == 1 && ELEMCLIPFLAG) ELEMCLIPFLAG[l] = r == 1 ? 1 : 0;
      if (r != 1) visible = false, clipped = true;
    }
    if (!visible) {
      if (USEDONLY != 1) {
        for (int k = 0; k < n; ++k)
          if (nodes[k] >= 1 && nodes[k] <= nn && code(nodes[k]) == 0) set(nodes[k], 10);
        const int o = elemrec[l][5];
        if ((t == 1 || t == 11) && o >= 1 && o <= nn && code(o) == 0) set(o, 10);
      }
      if (clipped) continue;
    } else {
      for (int k = 0; k < n; ++k)
        if (nodes[k] >= 1 && nodes[k] <= nn && code(nodes[k]) != 2) set(nodes[k], 1);
    }
    if (IDRAW != 1 && p != current) {
      if (opened) close_struct();
      const int number = FRAMESON == 1 ? FRAMEBASE + p : part_structure_number(p);
      open_struct(number);
      opened = true;
      current = p;
    }
    if (FRAMESON == 1 && !part_shown) continue;
    if (COLBYMAT == 1) {
      set_part_material_colour(p);
    } else if (COLBYSEC == 1) {
      const int s = element_section_index(elemrec, l, p);
      if (s < 1) {
        const int hl = PARTCAP;
        SETPARTCOLOR(hl);
      } else if (SECCOLON == 1) {
        SETPROPCOLOR(s > NPROP ? 0 : s);
      } else if (by_part()) {
        SETPARTCOLOR(p);
      }
    } else if (by_part()) {
      SETPARTCOLOR(p);
    }
    draw_element_by_type(nodxyz, elemrec, l, DISPOPT[2], false);
    if (part_shown) {
      if (t == 1 || t == 11) {
        const int o = elemrec[l][5];
        if (o >= 1 && o <= nn && code(o) != 2) set(o, 1);
      } else if (t == 2 || t == 8 || t == 16) {
        if (n >= 1 && nodes[0] >= 1 && nodes[0] <= nn && code(nodes[0]) != 2) set(nodes[0], 3);
        for (int k = 1; k < n; ++k) set(nodes[k], 2);
      }
    }
  }
  if (by_part()) RESTORECOLOR();
  if (IDRAW != 1 && opened) close_struct();
}

void ELEMNORMALS(float (*nodxyz)[3], int (*elemrec)[ELEMREC_WORDS]) {
  const int nn = clamp_count(NNODE, NODE_SLOTS);
  const int ne = clamp_count(NELEM, ELEM_SLOTS);
  ELEMNORMS.assign(3 * std::size_t(ne + 1), 0.0f);
  NODENORMS.assign(3 * std::size_t(nn + 1), 0.0f);
  NODENCOUNT.assign(std::size_t(nn) + 1, 0);
  auto in_scope = [&](int p) {
    return p > 0 && p <= PART_SLOTS && (NORMALSCOPE != 4 || PARTON[p] == 1);
  };
  auto add = [&](const int* nodes, int n, const float* f) {
    for (int k = 0; k < n; ++k) {
      const int node = nodes[k];
      if (node < 1 || node > nn) continue;
      for (int j = 0; j < 3; ++j) NODENORMS[3 * node + j] += f[j];
      ++NODENCOUNT[node];
    }
  };
  // The lit faces of solids contribute like shells of the solid's part;
  // they are not written into the element table.
  for (int e = 1; e <= ne; ++e) {
    if (elemrec[e][0] <= 0) continue;
    const int p = ELPART(ELCODE[e]);
    if (!in_scope(p)) continue;
    const int t = ELTYPE(ELCODE[e]);
    int n = ELNNODE(ELCODE[e]);
    if (n > 8) n = 8;
    const int* nodes = &elemrec[e][2];
    if (t == 4 || t == 14) {
      float f[3];
      facet_normal(nodxyz, nodes, n, f);
      std::memcpy(&ELEMNORMS[3 * e], f, sizeof f);
      if (n >= 1) add(nodes, n, f);
    } else if (t == 5 && SOLIDSHADE != -1) {
      const int (*faces)[4];
      const int nf = solid_faces(n, true, &faces);
      for (int k = 0; k < nf; ++k) {
        int fn[4];
        int c = 0;
        for (int i = 0; i < 4 && faces[k][i] > 0; ++i)
          if (faces[k][i] <= n) fn[c++] = nodes[faces[k][i] - 1];
        if (c < 3) continue;
        float f[3];
        facet_normal(nodxyz, fn, c, f);
        add(fn, c, f);
      }
    }
  }
  for (int i = 1; i <= nn; ++i) {
    float* v = &NODENORMS[3 * i];
    if (NODENCOUNT[i] > 0) {
      for (int j = 0; j < 3; ++j) v[j] /= float(NODENCOUNT[i]);
      if (len3(v) > 1e-5f) {
        unit(v);
        continue;
      }
    }
    v[0] = v[1] = 0.0f;
    v[2] = 1.0f;
  }
}
