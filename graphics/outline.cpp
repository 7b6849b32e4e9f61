// Outline tables and drawing (see the header).
#include "graphics/outline.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "edit/active_window.h"
#include "graphics/primitives.h"
#include "graphics/structures.h"
#include "graphics/view_state.h"
#include "model/store.h"

namespace {

// Records live in pools; the bucket heads index them. The bucket count
// grows with the model so that the chains stay short.
std::vector<OutlineEdge> g_edges;
std::vector<OutlineFace> g_faces;
std::vector<int> g_edge_heads, g_face_heads;
std::vector<int> g_node_part, g_node_flag;

int clamp_count(int n, int cap) { return n < 0 ? 0 : (n > cap ? cap : n); }

std::size_t bucket_count_for(std::size_t entries) {
  std::size_t n = 8192;
  while (n < entries && n < (std::size_t(1) << 26)) n <<= 1;
  return n;
}

std::size_t edge_bucket(int part, int a, int b) {
  std::uint64_t h = std::uint64_t(unsigned(a)) * 0x9E3779B97F4A7C15ull ^
                    std::uint64_t(unsigned(b)) * 0xC2B2AE3D27D4EB4Full ^ std::uint64_t(unsigned(part));
  h ^= h >> 29;
  return std::size_t(h & (g_edge_heads.size() - 1));
}

int find_edge_index(int part, int a, int b) {
  if (g_edge_heads.empty()) return -1;
  for (int r = g_edge_heads[edge_bucket(part, a, b)]; r >= 0; r = g_edges[r].next) {
    const OutlineEdge& e = g_edges[r];
    if (e.part == part && e.a == a && e.b == b) return r;
  }
  return -1;
}

int new_edge(int part, int a, int b, int element) {
  OutlineEdge e{};
  e.a = a;
  e.b = b;
  e.uses = 1;
  e.element = element;
  e.part = part;
  e.nnormal = 0;
  const std::size_t bucket = edge_bucket(part, a, b);
  e.next = g_edge_heads[bucket];
  g_edges.push_back(e);
  g_edge_heads[bucket] = int(g_edges.size() - 1);
  return int(g_edges.size() - 1);
}

void enter_plain_edge(int a, int b, int element, int part) {
  if (a > b) std::swap(a, b);
  if (a < 1 || b < 1) return;
  const int r = find_edge_index(part, a, b);
  if (r >= 0)
    ++g_edges[r].uses;
  else
    new_edge(part, a, b, element);
}

void enter_face(const int* nodes, int count, int element, int part) {
  int key[4] = {0, 0, 0, 0};
  for (int k = 0; k < count; ++k) key[k] = nodes[k];
  std::sort(key, key + 4);
  std::uint64_t h = std::uint64_t(unsigned(part));
  for (int k : key) h = h * 0x100000001B3ull ^ std::uint64_t(unsigned(k));
  h ^= h >> 31;
  const std::size_t bucket = std::size_t(h & (g_face_heads.size() - 1));
  for (int r = g_face_heads[bucket]; r >= 0; r = g_faces[r].next) {
    OutlineFace& f = g_faces[r];
    if (f.part != part) continue;
    int other[4];
    std::memcpy(other, f.nodes, sizeof other);
    std::sort(other, other + 4);
    if (!std::equal(key, key + 4, other)) continue;
    ++f.uses;
    if (f.uses % 2 == 1) f.element = element;
    return;
  }
  OutlineFace f{};
  for (int k = 0; k < 4; ++k) f.nodes[k] = k < count ? nodes[k] : 0;
  f.uses = 1;
  f.element = element;
  f.part = part;
  f.next = g_face_heads[bucket];
  g_faces.push_back(f);
  g_face_heads[bucket] = int(g_faces.size() - 1);
}

// Unit normal of the plane through three nodes; false when degenerate.
bool frame3pt(int n1, int n2, int n3, float* out) {
  const float* a = NODXYZ[n1];
  const float* b = NODXYZ[n2];
  const float* c = NODXYZ[n3];
  const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  out[0] = u[1] * v[2] - u[2] * v[1];
  out[1] = u[2] * v[0] - u[0] * v[2];
  out[2] = u[0] * v[1] - u[1] * v[0];
  const float l = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
  if (l <= 0.0f) return false;
  for (int k = 0; k < 3; ++k) out[k] /= l;
  return true;
}

bool valid_node(int n) { return n >= 1 && n <= clamp_count(NNODE, NODE_SLOTS); }

// Number of records that continue the node list of the element whose first
// record is i: the following records of its type that carry the sequence
// numbers 1, 2, ... in code byte 4.
int continuation_records(int i, int ne) {
  const int t = ELTYPE(ELCODE[i]);
  int k = 0;
  while (i + k + 1 <= ne && ELTYPE(ELCODE[i + k + 1]) == t && ELBYTE4(ELCODE[i + k + 1]) == k + 1)
    ++k;
  return k;
}

// Gives part p to the nodes of the continuation records of element i: a
// record followed by another one is full (words 3 to 10), the last one
// holds its own node count.
void mark_continued_nodes(int i, int records, int p, int nn) {
  for (int r = 1; r <= records; ++r) {
    const int j = i + r;
    int n = r < records ? 8 : ELNNODE(ELCODE[j]);
    if (n > 8) n = 8;
    for (int k = 0; k < n; ++k) {
      const int node = ELEMREC[j][2 + k];
      if (node >= 1 && node <= nn) g_node_part[node] = p;
    }
  }
}

// Solid faces by node position.
const int kHexFaces[6][4] = {{4, 3, 2, 1}, {5, 6, 7, 8}, {1, 2, 6, 5},
                             {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
const int kWedgeFaces[5][4] = {{3, 2, 1, 0}, {4, 5, 6, 0}, {1, 2, 5, 4}, {2, 3, 6, 5}, {3, 1, 4, 6}};
const int kTetFaces[4][4] = {{3, 2, 1, 0}, {1, 2, 4, 0}, {2, 3, 4, 0}, {3, 1, 4, 0}};

bool part_shown(int p) { return p >= 1 && p <= PART_SLOTS && PARTON[p] > 0; }

bool point_inside(const float (*xyz)[3], int n) {
  int r = -1;
  PTINCLIP(xyz[1], n, r);
  return r == 1;
}

// Strips of consecutive points (inside the clipping box when it is on).
void draw_point_run(const float (*xyz)[3], int first, int last) {
  const bool clip = CLIPON == 1;
  bool open = false;
  for (int k = first; k <= last; ++k) {
    if (clip && !point_inside(xyz, k)) {
      if (open) glEnd();
      open = false;
      continue;
    }
    if (!open) glBegin(GL_LINE_STRIP);
    open = true;
    glVertex3fv(xyz[k]);
  }
  if (open) glEnd();
}

void part_colour(int p, int& last) {
  if (p == last) return;
  last = p;
  set_text_colour(GATTR[p]);
}

template <typename Fn>
void for_each_line(Fn fn) {
  const int nl = clamp_count(NLINE, LINE_SLOTS);
  for (int l = 1; l <= nl; ++l) {
    const int p = IMOD1000(LINEPK[l]);
    if (!part_shown(p)) continue;
    const int first = l == 1 ? 1 : IDIV1000(LINEPK[l - 1]) + 1;
    const int last = clamp_count(IDIV1000(LINEPK[l]), LPT_SLOTS);
    fn(p, first < 1 ? 1 : first, last);
  }
}

template <typename Fn>
void for_each_surface_loop(Fn fn) {
  const int ns = clamp_count(NSURF, SURF_SLOTS);
  for (int s = 1; s <= ns; ++s) {
    const int p = SURFREC[s][1];
    if (p < 1 || p > NPART || !part_shown(p)) continue;
    const int nloop = SURFREC[s][6], k0 = SURFREC[s][7], flag = SURFREC[s][9];
    if (nloop <= 0) continue;
    const int taken = nloop == 1 ? 1 : (flag != 0 ? (nloop + 1) / 2 : nloop);
    for (int j = 0; j < taken; ++j) {
      const int loop = k0 + j;
      if (loop < 1 || loop > SLOOP_SLOTS) break;
      const int first = loop == 1 ? 1 : SLOOP.v[loop - 1] + 1;
      const int last = clamp_count(SLOOP.v[loop], SLPXYZ_SLOTS);
      fn(p, first < 1 ? 1 : first, last);
    }
  }
}

}  // namespace

const std::vector<OutlineEdge>& outline_edges() { return g_edges; }
const std::vector<OutlineFace>& outline_faces() { return g_faces; }
const std::vector<int>& outline_node_parts() { return g_node_part; }
const std::vector<int>& outline_node_flags() { return g_node_flag; }

const OutlineEdge* find_outline_edge(int part, int a, int b) {
  if (a > b) std::swap(a, b);
  const int r = find_edge_index(part, a, b);
  return r >= 0 ? &g_edges[r] : nullptr;
}

bool outline_edge_drawn(const OutlineEdge& e) { return e.nnormal == -2 || e.uses % 2 == 1; }

int alloc_node_arrays() {
  g_node_part.clear();
  g_node_flag.clear();
  const int nn = clamp_count(NNODE, NODE_SLOTS);
  if (nn <= 0) return 1;
  try {
    g_node_part.assign(std::size_t(nn) + 1, 0);
    g_node_flag.assign(std::size_t(nn) + 1, 0);
  } catch (...) {
    g_node_part.clear();
    g_node_flag.clear();
    return 0;
  }
  return 1;
}

int add_face_edges(const int& count, const int* nodes, const int& element, const int& part,
                   const float* normal) {
  if (g_edge_heads.empty()) g_edge_heads.assign(8192, -1);
  const int sides = count == 2 ? 1 : count;
  for (int k = 0; k < sides; ++k) {
    int a = nodes[k], b = nodes[(k + 1) % count];
    if (a > b) std::swap(a, b);
    if (a < 1 || b < 1) continue;
    try {
      int r = find_edge_index(part, a, b);
      if (r >= 0) {
        OutlineEdge& e = g_edges[r];
        if (normal && e.nnormal >= 0 && e.nnormal < 2) {
          float* slot = e.nnormal == 0 ? e.n1 : e.n2;
          std::memcpy(slot, normal, 3 * sizeof(float));
          ++e.nnormal;
        }
        ++e.uses;
      } else {
        r = new_edge(part, a, b, element);
        if (normal) {
          std::memcpy(g_edges[r].n1, normal, 3 * sizeof(float));
          g_edges[r].nnormal = 1;
        }
      }
    } catch (...) {
      return 0;
    }
  }
  return 1;
}

void build_outline_tables() {
  const int nn = clamp_count(NNODE, NODE_SLOTS);
  const int ne = clamp_count(NELEM, ELEM_SLOTS);
  g_edges.clear();
  g_faces.clear();
  alloc_node_arrays();
  g_edge_heads.assign(bucket_count_for(std::size_t(2) * std::size_t(ne)), -1);
  g_face_heads.assign(bucket_count_for(std::size_t(ne)), -1);
  const float cosf = float(std::cos(OUTLINE_FEATURE_ANGLE * 3.14159 / 180.0));
  const float sw = std::max(VIEWWIN[1] - VIEWWIN[0], VIEWWIN[3] - VIEWWIN[2]) / 1000.0f;
  const bool clip = CLIPON == 1 || CLIPON == 3;
  for (int i = 1; i <= ne; ++i) {
    // A continuation record goes with its element's first record.
    if (ELBYTE4(ELCODE[i]) != 0) continue;
    if (ELEMREC[i][0] < 1) continue;
    const int t = ELTYPE(ELCODE[i]);
    if (t != 1 && t != 4 && t != 5 && t != 15 && t != 33) continue;
    const int p = ELPART(ELCODE[i]);
    int n = ELNNODE(ELCODE[i]);
    if (n > 8) n = 8;
    const int* nodes = &ELEMREC[i][2];
    if (!g_node_part.empty()) {
      for (int k = 0; k < n; ++k)
        if (nodes[k] >= 1 && nodes[k] <= nn) g_node_part[nodes[k]] = p;
      if (t == 5 || t == 33) mark_continued_nodes(i, continuation_records(i, ne), p, nn);
    }
    bool all_valid = true;
    for (int k = 0; k < n; ++k) all_valid = all_valid && valid_node(nodes[k]);
    if (!all_valid) continue;
    if (clip) {
      bool outside = false;
      for (int k = 0; k < n && !outside; ++k) outside = !point_inside(NODXYZ, nodes[k]);
      if (outside) continue;
    }
    if (t == 1 && n == 2) {
      enter_plain_edge(nodes[0], nodes[1], i, p);
    } else if (t == 4 && (n == 3 || n == 4)) {
      const float* a = NODXYZ[nodes[0]];
      const float* c = NODXYZ[nodes[2]];
      if (std::fabs(a[0] - c[0]) < sw && std::fabs(a[1] - c[1]) < sw) continue;
      float nrm[3] = {0, 0, 1};
      frame3pt(nodes[0], nodes[1], nodes[2], nrm);
      add_face_edges(n, nodes, i, p, nrm);
    } else if ((t == 5 || t == 33) && (n == 8 || n == 6 || n == 4)) {
      const int (*faces)[4] = n == 8 ? kHexFaces : (n == 6 ? kWedgeFaces : kTetFaces);
      const int nf = n == 8 ? 6 : (n == 6 ? 5 : 4);
      for (int f = 0; f < nf; ++f) {
        int fn[4];
        int c = 0;
        for (int k = 0; k < 4 && faces[f][k] > 0; ++k) fn[c++] = nodes[faces[f][k] - 1];
        enter_face(fn, c, i, p);
      }
    } else if (t == 15 && (n == 8 || n == 6)) {
      const int m = n / 2;
      for (int k = 0; k < m; ++k) enter_plain_edge(nodes[2 * k], nodes[(2 * k + 2) % n], i, p);
    }
  }
  for (const OutlineFace& f : std::vector<OutlineFace>(g_faces)) {
    if (f.uses % 2 == 0) continue;
    const int count = f.nodes[3] > 0 ? 4 : 3;
    float nrm[3] = {0, 0, 1};
    frame3pt(f.nodes[0], f.nodes[1], f.nodes[2], nrm);
    add_face_edges(count, f.nodes, f.element, f.part, nrm);
  }
  for (OutlineEdge& e : g_edges) {
    if (e.nnormal != 2) continue;
    const float d = e.n1[0] * e.n2[0] + e.n1[1] * e.n2[1] + e.n1[2] * e.n2[2];
    if (std::fabs(cosf) > std::fabs(d)) {
      e.nnormal = -2;
    } else {
      for (int k = 0; k < 3; ++k) e.n1[k] = (e.n1[k] + e.n2[k]) * 0.5f;
    }
  }
  if (!g_node_flag.empty())
    for (const OutlineEdge& e : g_edges) {
      if (e.a >= int(g_node_flag.size()) || e.b >= int(g_node_flag.size())) continue;
      if (e.nnormal == -2) {
        g_node_flag[e.a] = g_node_flag[e.b] = 1;
      } else if (e.uses % 2 == 1 && e.nnormal >= 1) {
        g_node_flag[e.a] = g_node_flag[e.b] = 2;
      }
    }
}

void draw_outline(const int& mode) {
  if ((mode != 1 && mode != 2) || !gfx_gl_ready()) return;
  glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  const bool stipple = glIsEnabled(GL_LINE_STIPPLE);
  int last = -1;
  if (mode == 1) {
    if (SHOWLN == 1 && NLINE > 0) {
      if (stipple) glLineStipple(4, 0xCCCC);
      for_each_line([&](int p, int first, int lastpt) {
        part_colour(p, last);
        draw_point_run(LINEXYZ, first, lastpt);
      });
    }
    if (SHOWSF == 1 && NSURF > 0) {
      if (stipple) glLineStipple(1, 0x2222);
      for_each_surface_loop([&](int p, int first, int lastpt) {
        part_colour(p, last);
        draw_point_run(SLPXYZ.v, first, lastpt);
      });
    }
    if (stipple) glLineStipple(1, 0xFFFF);
    if (OUTLINE_ELEMENT_EDGES == 1 && NELEM > 0) {
      glBegin(GL_LINES);
      for (const OutlineEdge& e : g_edges) {
        if (!outline_edge_drawn(e)) continue;
        const int ep = e.element >= 1 && e.element <= ELEM_SLOTS ? ELPART(ELCODE[e.element]) : 0;
        if (!part_shown(ep)) continue;
        if (!valid_node(e.a) || !valid_node(e.b)) continue;
        if (e.part != last) {
          glEnd();
          part_colour(e.part, last);
          glBegin(GL_LINES);
        }
        glVertex3fv(NODXYZ[e.a]);
        glVertex3fv(NODXYZ[e.b]);
      }
      glEnd();
    }
  } else {
    glBegin(GL_POINTS);
    auto colour = [&](int p) {
      if (p == last) return;
      glEnd();
      part_colour(p, last);
      glBegin(GL_POINTS);
    };
    const bool clip = CLIPON == 1;
    if (SHOWLN == 1)
      for_each_line([&](int p, int first, int lastpt) {
        colour(p);
        for (int k = first; k <= lastpt; ++k)
          if (!clip || point_inside(LINEXYZ, k)) glVertex3fv(LINEXYZ[k]);
      });
    if (SHOWSF == 1)
      for_each_surface_loop([&](int p, int first, int lastpt) {
        colour(p);
        for (int k = first; k <= lastpt; ++k)
          if (!clip || point_inside(SLPXYZ.v, k)) glVertex3fv(SLPXYZ.v[k]);
      });
    const int nn = clamp_count(NNODE, NODE_SLOTS);
    if (OUTLINE_ELEMENT_EDGES == 1 && nn > 0)
      for (int i = 1; i <= nn; ++i) {
        const int p = i < int(g_node_part.size()) ? g_node_part[i] : 0;
        if (p >= 1 && !part_shown(p)) continue;
        if (clip && !point_inside(NODXYZ, i)) continue;
        if (p >= 1) colour(p);
        glVertex3fv(NODXYZ[i]);
      }
    glEnd();
  }
  glPopAttrib();
}

void smooth_face_normals(const int& part, const int& count, const int* nodes, float* normals) {
  if (g_node_flag.empty() || count < 1) return;
  bool have_face = false;
  float face[3] = {0, 0, 1};
  auto face_normal = [&]() -> const float* {
    if (!have_face) {
      have_face = true;
      if (count >= 3 && valid_node(nodes[0]) && valid_node(nodes[1]) && valid_node(nodes[2]))
        frame3pt(nodes[0], nodes[1], nodes[2], face);
    }
    return face;
  };
  for (int k = 0; k < count; ++k) {
    const int node = nodes[k];
    if (node < 1 || node >= int(g_node_flag.size())) break;
    float* out = normals + 3 * k;
    if (g_node_flag[node] > 0) {
      const int prev = nodes[(k + count - 1) % count];
      const int next = nodes[(k + 1) % count];
      const OutlineEdge* e = find_outline_edge(part, node, prev);
      if (!e || e->nnormal != 2) e = find_outline_edge(part, node, next);
      if (e && e->nnormal == 2)
        std::memcpy(out, e->n1, 3 * sizeof(float));
      else
        std::memcpy(out, face_normal(), 3 * sizeof(float));
    } else if (std::fabs(out[0]) < 0.01f && std::fabs(out[1]) < 0.01f &&
               std::fabs(out[2]) < 0.01f) {
      std::memcpy(out, face_normal(), 3 * sizeof(float));
    }
  }
}
