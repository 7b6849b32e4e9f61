// The black-and-white vector page of the model: surface boundaries, lines,
// line and point elements, and the outlines of shell and solid faces
// ordered back to front through a binary space partition.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "base/messages.h"
#include "edit/active_window.h"
#include "geometry/surface_draw.h"
#include "graphics/hardcopy/hardcopy.h"
#include "graphics/primitives.h"
#include "graphics/ps_paths.h"
#include "graphics/view_state.h"
#include "model/kernel_utils.h"
#include "model/store.h"

const float PSPALETTE[16][3] = {
    {1, 1, 1},         {1, 0, 0},     {1, 0.392f, 0.196f}, {1, 0.588f, 0.196f},
    {1, 1, 0},         {0.392f, 1, 0}, {0, 1, 0},          {0, 0.784f, 0},
    {0.196f, 1, 1},    {0, 0.902f, 1}, {0, 0.784f, 1},     {0, 0, 1},
    {1, 0.786f, 1},    {1, 0.471f, 1}, {1, 0, 1},          {1, 1, 1}};

namespace {

struct PsFace {
  int colour;
  std::vector<float> v;  // x, y, z per vertex
};

struct BspNode {
  int face;
  int behind = -1, front = -1;
};

std::vector<PsFace> g_faces;

void colour_line(int c) {
  // Colour numbers outside the palette print as colour 0.
  if (c < 0 || c > 15) c = 0;
  std::fprintf(PSFILE, "gs %.3f %.3f %.3f c\n", PSPALETTE[c][0], PSPALETTE[c][1], PSPALETTE[c][2]);
}

int part_colour(int part) { return part >= 0 && part <= GATTR_SLOTS ? GATTR[part] : 0; }

bool part_shown(int part) { return part > 0 && part <= PART_SLOTS && PARTON[part] == 1; }

void move_to(const float* p) {
  float x = 0, y = 0;
  project_to_page(p, x, y);
  std::fprintf(PSFILE, "np %.3f %.3f m\n", x, y);
}

void line_to(const float* p) {
  float x = 0, y = 0;
  project_to_page(p, x, y);
  std::fprintf(PSFILE, "%.3f %.3f l\n", x, y);
}

void write_ps_mass(const float* p, int colour) {
  colour_line(colour);
  float x = 0, y = 0;
  project_to_page(p, x, y);
  std::fprintf(PSFILE, "np %.3f %.3f m\n", x, y);
  std::fprintf(PSFILE, "%.3f %.3f  3 0 360 arc\n", x, y);
  std::fputs("cp f\n", PSFILE);
  std::fputs("gr\n", PSFILE);
}

void write_ps_bar(const float* a, const float* b, int colour) {
  colour_line(colour);
  move_to(a);
  line_to(b);
  std::fputs("s\ngr\n", PSFILE);
}

void unit(float* v) {
  const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (n > 0)
    for (int k = 0; k < 3; ++k) v[k] /= n;
}

void write_ps_end_mark(const float* c, float size) {
  const float* X = VIEWAXES[0];
  const float* Y = VIEWAXES[1];
  float dirs[4][3];
  for (int k = 0; k < 3; ++k) {
    dirs[0][k] = X[k] - Y[k];
    dirs[1][k] = X[k] + Y[k];
    dirs[2][k] = Y[k] - X[k];
    dirs[3][k] = -(X[k] + Y[k]);
  }
  for (int d = 0; d < 4; ++d) {
    unit(dirs[d]);
    float p[3] = {c[0] + size * dirs[d][0], c[1] + size * dirs[d][1], c[2] + size * dirs[d][2]};
    if (d == 0) move_to(p); else line_to(p);
  }
  std::fputs("cp s\n", PSFILE);
}

void write_ps_beam(const int* nodes, int count, int colour) {
  if (count < 2) return;
  colour_line(colour);
  float pw = 0, ph = 0;
  view_units_per_pixel(pw, ph);
  for (int k = 0; k + 1 < count; ++k) {
    const float* P = NODXYZ[nodes[k]];
    const float* Q = NODXYZ[nodes[k + 1]];
    float d[3] = {Q[0] - P[0], Q[1] - P[1], Q[2] - P[2]};
    if (std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) < 0.001f) {
      d[0] = 2 * pw;
      d[1] = 2 * ph;
      d[2] = 2 * pw;
    }
    unit(d);
    for (int side = 0; side < 2; ++side) {
      float z[3] = {VIEWAXES[2][0], VIEWAXES[2][1], VIEWAXES[2][2]};
      if (side == 1)
        for (float& c : z) c = -c;
      float o[3];
      CROSSPROD(d, z, o);
      for (float& c : o) c *= 4 * pw;
      const float A[3] = {P[0] + o[0], P[1] + o[1], P[2] + o[2]};
      const float B[3] = {Q[0] + o[0], Q[1] + o[1], Q[2] + o[2]};
      if (A[0] != B[0] || A[1] != B[1] || A[2] != B[2]) {
        move_to(A);
        line_to(B);
        std::fputs("s\n", PSFILE);
      } else {
        write_ps_end_mark(A, 0.5f * pw);
      }
    }
  }
  std::fputs("gr\n", PSFILE);
}

void face_normal(const PsFace& f, float* n) {
  const float* a = &f.v[0];
  const float* b = &f.v[3];
  const float* c = &f.v[6];
  const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const float w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  CROSSPROD(u, w, n);
  if (n[0] * VIEWAXES[2][0] + n[1] * VIEWAXES[2][1] + n[2] * VIEWAXES[2][2] < 0)
    for (int k = 0; k < 3; ++k) n[k] = -n[k];
}

void add_face(int colour, const float (*xyz)[3], const int* corners, int n) {
  PsFace f;
  f.colour = colour;
  for (int k = 0; k < n; ++k)
    for (int c = 0; c < 3; ++c) f.v.push_back(xyz[corners[k] - 1][c]);
  g_faces.push_back(std::move(f));
}

void add_element_faces(int n, const int* nodes, int type, int colour) {
  float xyz[8][3];
  const int m = n > 8 ? 8 : n;
  for (int k = 0; k < m; ++k)
    for (int c = 0; c < 3; ++c) xyz[k][c] = NODXYZ[nodes[k]][c];
  if (type == 4 || type == 33) {
    static const int all[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    add_face(colour, xyz, all, m);
  } else if (type == 5 && n == 4) {
    static const int t[4][3] = {{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}};
    for (const auto& f : t) add_face(colour, xyz, f, 3);
  } else if (type == 5 && n == 6) {
    static const int t1[3] = {1, 2, 3}, t2[3] = {4, 5, 6};
    static const int q[3][4] = {{1, 3, 6, 4}, {3, 6, 5, 2}, {1, 2, 5, 4}};
    add_face(colour, xyz, t1, 3);
    for (const auto& f : q) add_face(colour, xyz, f, 4);
    add_face(colour, xyz, t2, 3);
  } else if (type == 5 && n == 8) {
    static const int q[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5},
                                {2, 3, 7, 6}, {3, 7, 8, 4}, {1, 4, 8, 5}};
    for (const auto& f : q) add_face(colour, xyz, f, 4);
  }
}

// The tree is built without recursion: each pending job partitions one
// list and hangs its node under its parent, in the same order as the
// recursive build (behind list before front list).
std::vector<BspNode> bsp_build(const std::vector<int>& list) {
  std::vector<BspNode> nodes;
  struct Job {
    std::vector<int> list;
    int parent;
    bool behind;
  };
  std::vector<Job> jobs;
  jobs.push_back({list, -1, false});
  while (!jobs.empty()) {
    Job job = std::move(jobs.back());
    jobs.pop_back();
    if (job.list.empty()) continue;
    const int p = job.list[0];
    const int id = int(nodes.size());
    nodes.push_back({p});
    if (job.parent >= 0) (job.behind ? nodes[job.parent].behind : nodes[job.parent].front) = id;
    float n[3];
    face_normal(g_faces[p], n);
    const float* a = &g_faces[p].v[0];
    std::vector<int> behind, front;
    for (size_t k = 1; k < job.list.size(); ++k) {
      const PsFace& q = g_faces[job.list[k]];
      float d[3];
      for (int j = 0; j < 3; ++j) {
        const float* v = &q.v[3 * j];
        d[j] = (v[0] - a[0]) * n[0] + (v[1] - a[1]) * n[1] + (v[2] - a[2]) * n[2];
        if (d[j] > -0.01f && d[j] < 0.01f) d[j] = 0;
      }
      const bool back = d[0] <= 0 && d[1] <= 0 && d[2] <= 0 && !(d[0] == 0 && d[1] == 0 && d[2] == 0);
      // Each face goes to the head of its list.
      (back ? behind : front).insert((back ? behind : front).begin(), job.list[k]);
    }
    // The front job is pushed first so that the behind job runs first.
    jobs.push_back({std::move(front), id, false});
    jobs.push_back({std::move(behind), id, true});
  }
  return nodes;
}

void write_ps_face(const PsFace& f, int mode) {
  colour_line(f.colour);
  const size_t n = f.v.size() / 3;
  for (size_t k = 0; k < n; ++k) {
    if (k == 0) move_to(&f.v[0]); else line_to(&f.v[3 * k]);
  }
  std::fputs(mode == 2 ? "cp s gr\n" : "cp f gr\n", PSFILE);
}

void write_ps_lines() {
  for (int i = 1; i <= NLINE; ++i) {
    const int packed = LINEPK[i];
    const int first = i == 1 ? 1 : LINEPK[i - 1] / 1000 + 1;
    const int last = packed / 1000;
    const int part = packed % 1000;
    if (!part_shown(part) || last < first || last > LPT_SLOTS) continue;
    colour_line(part_colour(part));
    std::fputs("ssolid\n", PSFILE);
    for (int k = first; k <= last; ++k) (k == first ? move_to : line_to)(LINEXYZ[k]);
    std::fputs("s\ngr\n", PSFILE);
  }
}

void write_ps_beam_elements() {
  for (int e = 1; e <= NELEM; ++e) {
    const int part = ELPART(ELCODE[e]);
    const int n = ELNNODE(ELCODE[e]);
    const int type = ELTYPE(ELCODE[e]);
    if (!part_shown(part) || n < 1 || type < 1 || type > 14) continue;
    const int* nodes = &ELEMREC[e][2];
    const int colour = part_colour(part);
    const int m = n > ELEMREC_WORDS - 2 ? ELEMREC_WORDS - 2 : n;
    if (type == 2 || type == 8 || type == 14)
      write_ps_beam(nodes, m, colour);
    else if (type == 9)
      write_ps_mass(NODXYZ[nodes[0]], colour);
    else if (type != 4 && type != 5 && type != 10 && m >= 2)
      write_ps_bar(NODXYZ[nodes[0]], NODXYZ[nodes[1]], colour);
  }
}

void page_colour(int c) { colour_line(c); }

}  // namespace

void project_to_page(const float* p, float& x, float& y) {
  const float sx = VIEWAXES[0][0] * p[0] + VIEWAXES[0][1] * p[1] + VIEWAXES[0][2] * p[2];
  const float sy = VIEWAXES[1][0] * p[0] + VIEWAXES[1][1] * p[1] + VIEWAXES[1][2] * p[2];
  const float bw = PAGEBOX[0], left = PAGEBOX[1], bottom = PAGEBOX[2], bh = PAGEBOX[3];
  const float W = float(VIEWPIX[0] > 0 ? VIEWPIX[0] : 1), H = float(VIEWPIX[1] > 0 ? VIEWPIX[1] : 1);
  const float xw = VIEWWIN[1] - VIEWWIN[0], yw = VIEWWIN[3] - VIEWWIN[2];
  float kx, ky;
  if (bw > W * bh / H) {
    kx = W * bh / (xw * H);
    ky = bh / yw;
  } else {
    kx = bw / xw;
    ky = H * bw / (yw * W);
  }
  x = (sx - VIEWWIN[0]) * kx + left;
  y = (sy - VIEWWIN[2]) * ky + bottom;
}

void write_ps_faces(int mode) {
  g_faces.clear();
  for (int e = 1; e <= NELEM; ++e) {
    const int part = ELPART(ELCODE[e]);
    if (!part_shown(part)) continue;
    const int n = ELNNODE(ELCODE[e]);
    if (n < 1) continue;
    const int* nodes = &ELEMREC[e][2];
    if (CLIPON == 1) {
      int inside = -1;
      NODESINCLIP(n > 8 ? 8 : n, nodes, inside);
      if (inside != 1) continue;
    }
    add_element_faces(n, nodes, ELTYPE(ELCODE[e]), part_colour(part));
  }
  std::vector<int> list;
  // The list holds each new face at its head.
  for (int k = int(g_faces.size()) - 1; k >= 0; --k)
    if (g_faces[k].v.size() >= 9) list.push_back(k);
  const std::vector<BspNode> tree = bsp_build(list);
  if (mode == 2) std::fputs("0.1 slw\n", PSFILE);
  // In order: behind subtree, the node's face, front subtree.
  std::vector<int> stack;
  int at = tree.empty() ? -1 : 0;
  while (at >= 0 || !stack.empty()) {
    while (at >= 0) {
      stack.push_back(at);
      at = tree[at].behind;
    }
    at = stack.back();
    stack.pop_back();
    write_ps_face(g_faces[tree[at].face], mode);
    at = tree[at].front;
  }
  g_faces.clear();
}

void write_ps_vector_page() {
  ViewAttributes a{};
  if (!get_view_attributes(&a)) {
    print_msg(100041, "");
    return;
  }
  HCSET->ImageWidth = a.width;
  HCSET->ImageHeight = a.height;
  char path[1024];
  if (!open_ps_page(5, 6, path)) return;
  std::FILE* saved_out = PSOUT;
  auto* saved_project = PSPROJECT;
  auto* saved_colour = PSCOLOUR;
  PSOUT = PSFILE;
  PSPROJECT = project_to_page;
  PSCOLOUR = page_colour;
  for (int s = 1; s <= NSURF; ++s) {
    const int part = SURFREC[s][1];
    if (!part_shown(part)) continue;
    int n = s;
    SURFTOPS(n, 20, 20, part, 2);
  }
  PSOUT = saved_out;
  PSPROJECT = saved_project;
  PSCOLOUR = saved_colour;
  write_ps_lines();
  write_ps_beam_elements();
  write_ps_faces(2);
  close_ps_page(PSFILE);
  std::fclose(PSFILE);
  PSFILE = nullptr;
}

void print_ps_vector(const char* path) {
  write_ps_vector_page();
  print_msg(100080, path);
}
