#include "geometry/sym_plane.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/questions.h"
#include "base/view.h"
#include "dieface/flange_base.h"
#include "dieface/node_elems.h"
#include "dieface/profiles.h"
#include "dieface/section_control.h"
#include "graphics/pen.h"
#include "edit/kernel_messages.h"
#include "geometry/dense_matrix.h"
#include "geometry/geometry_base.h"
#include "geometry/plane2d.h"
#include "geometry/shell_chains.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "model/db_format.h"
#include "model/nodes_elements.h"
#include "model/store.h"

SymPlane* SYMPLANE = nullptr;
SymPlane* SYMPLANEBACKUP = nullptr;
int SYMMIRRORMODE = 0;

namespace {

// Unit direction of P1 -> P2 (doubles); false when P1 = P2.
bool unit_dir(const SymPlane* r, double* d) {
  d[0] = double(r->p2[0]) - r->p1[0];
  d[1] = double(r->p2[1]) - r->p1[1];
  const double l = std::hypot(d[0], d[1]);
  if (!(l > 0.0)) return false;
  d[0] /= l, d[1] /= l;
  return true;
}

// Signed distance of (x, y) from the plane through P1 with normal n.
double plane_dist(const SymPlane* r, const double* n, double x, double y) {
  return (x - r->p1[0]) * n[0] + (y - r->p1[1]) * n[1];
}

void onto_plane(const SymPlane* r, const double* n, double x, double y, float* out) {
  const double h = plane_dist(r, n, x, y);
  out[0] = float(x - h * n[0]);
  out[1] = float(y - h * n[1]);
}

SymPlane* copy_of(const SymPlane* r) {
  auto* c = static_cast<SymPlane*>(std::malloc(sizeof(SymPlane)));
  if (c && r) std::memcpy(c, r, sizeof(SymPlane));
  return c;
}

}  // namespace

void free_sym_plane() {
  std::free(SYMPLANE);
  std::free(SYMPLANEBACKUP);
  SYMPLANE = SYMPLANEBACKUP = nullptr;
}

void get_sym_plane_kind(int& kind) {
  if (!SYMPLANE) {
    kind = -2;
    return;
  }
  const int k = SYMPLANE->kind;
  kind = k >= 1 && k <= 3 ? k : 0;
}

void pack_sym_plane(void** block, int& length) {
  *block = SYMPLANE ? copy_of(SYMPLANE) : nullptr;
  length = *block ? int(sizeof(SymPlane)) : 0;
}

void unpack_sym_plane(const DbFile& f, const void* block, int length) {
  if (!block || length != int(sizeof(SymPlane))) return;
  SymPlane r;
  std::memcpy(&r, block, sizeof r);
  swap_db_words(f, &r, sizeof r / 4);
  free_sym_plane();
  SYMPLANE = copy_of(&r);
  SYMPLANEBACKUP = copy_of(&r);
}

void backup_sym_plane() {
  if (SYMPLANE && SYMPLANEBACKUP) *SYMPLANEBACKUP = *SYMPLANE;
}
void restore_sym_plane() {
  if (SYMPLANE && SYMPLANEBACKUP) *SYMPLANE = *SYMPLANEBACKUP;
}
void set_sym_plane_applied() {
  if (SYMPLANE) SYMPLANE->applied = 1;
  if (SYMPLANEBACKUP) SYMPLANEBACKUP->applied = 1;
}
int is_sym_plane_applied() { return SYMPLANE ? SYMPLANE->applied : 0; }

int get_sym_line_pts(float* p1, float* p2) {
  if (!SYMPLANE || SYMPLANE->kind == 0) return 0;
  std::memcpy(p1, SYMPLANE->p1, 2 * sizeof(float));
  std::memcpy(p2, SYMPLANE->p2, 2 * sizeof(float));
  return 1;
}

void get_sym_line_dir(const SymPlane* rec, float* point, float* dir) {
  const SymPlane* r = rec ? rec : SYMPLANE;
  if (!r) return;
  double d[2] = {0, 0};
  unit_dir(r, d);
  point[0] = r->p1[0], point[1] = r->p1[1];
  dir[0] = float(d[0]), dir[1] = float(d[1]);
}

int get_sym_plane_normal(const SymPlane* rec, float* point, float* normal) {
  const SymPlane* r = rec ? rec : SYMPLANE;
  double d[2];
  if (!r || !r->defined || !unit_dir(r, d)) return 0;
  point[0] = r->p1[0], point[1] = r->p1[1], point[2] = 0.0f;
  normal[0] = float(-d[1]), normal[1] = float(d[0]), normal[2] = 0.0f;  // (0, 0, 1) x d
  return 1;
}

int get_sym_cross_plane_normal(const SymPlane* rec, float* point, float* normal) {
  const SymPlane* r = rec ? rec : SYMPLANE;
  double d[2];
  if (!r || !r->defined || !unit_dir(r, d)) return 0;
  point[0] = r->p1[0], point[1] = r->p1[1], point[2] = 0.0f;
  normal[0] = float(-d[0]), normal[1] = float(-d[1]), normal[2] = 0.0f;
  return 1;
}

void transform_sym_line() {
  if (!SYMPLANE || !SYMPLANEBACKUP) return;
  for (float* p : {SYMPLANE->p1, SYMPLANE->p2}) {
    const float in[3] = {p[0], p[1], SYMPLANE->z};
    float out[3] = {in[0], in[1], in[2]};
    transform_binder_pt(in, out);
    p[0] = out[0], p[1] = out[1];
  }
}

int mirror_pt_2d(const float* src, float* dst, const float* point, const float* dir) {
  if (!src || !dst || !point || !dir) return 0;
  const float across[2] = {dir[1], -dir[0]};
  float f[2];
  int ok = 0;
  intersect_lines2(src, across, point, dir, f, ok);
  if (!ok) return 0;
  const float z = src[2];
  dst[0] = 2 * f[0] - src[0];
  dst[1] = 2 * f[1] - src[1];
  dst[2] = z;
  return 1;
}

void mirror_pt_cb(const float* src, float* dst) {
  if (!SYMPLANE) return;
  float p[2], d[2];
  get_sym_line_dir(SYMPLANE, p, d);
  if (SYMMIRRORMODE) {
    const float second[2] = {-d[1], d[0]};
    mirror_pt_2d(src, dst, p, second);
  } else {
    mirror_pt_2d(src, dst, p, d);
  }
}

namespace {

void orient_like(const float* a, const float* b, float* out1, float* out2) {
  const double dot = (double(a[0]) - b[0]) * (double(out1[0]) - out2[0]) + (double(a[1]) - b[1]) * (double(out1[1]) - out2[1]);
  if (dot < -0.5)
    for (int k = 0; k < 2; ++k) std::swap(out1[k], out2[k]);
}

}  // namespace

int clip_line_to_quad(const float* outline, const float* a, const float* b, float* out1, float* out2) {
  int hits = 0;
  for (int i = 0; i < 4 && hits < 2; ++i) {
    const float* c = outline + 2 * i;
    const float* d = outline + 2 * ((i + 1) % 4);
    float x[2];
    if (intersect_seg_line2(c, d, a, b, x) != 1) continue;
    if (hits == 0) {
      out1[0] = x[0], out1[1] = x[1];
      hits = 1;
    } else if (std::fabs(x[0] - out1[0]) > 0.01f || std::fabs(x[1] - out1[1]) > 0.01f) {
      out2[0] = x[0], out2[1] = x[1];
      hits = 2;
    }
  }
  if (hits < 2) {
    out1[0] = a[0], out1[1] = a[1], out2[0] = b[0], out2[1] = b[1];
    return 0;
  }
  orient_like(a, b, out1, out2);
  return 1;
}

int clip_line_to_quad_ext(const float* outline, const float* a, const float* b, float* out1, float* out2) {
  if (clip_line_to_quad(outline, a, b, out1, out2) == 1) return 1;
  std::vector<std::array<float, 2>> hits;
  for (int i = 0; i < 4; ++i) {
    float x[2];
    if (intersect_segs2_tol(a, b, outline + 2 * i, outline + 2 * ((i + 1) % 4), x, 0.01f) == 1) hits.push_back({x[0], x[1]});
  }
  if (hits.size() >= 2) {
    auto by = [&](int k) {
      auto [lo, hi] = std::minmax_element(hits.begin(), hits.end(), [k](const auto& p, const auto& q) { return p[k] < q[k]; });
      return std::pair{*lo, *hi};
    };
    auto [xlo, xhi] = by(0);
    auto [ylo, yhi] = by(1);
    const bool spread_x = xhi[0] - xlo[0] > 0.1f, spread_y = yhi[1] - ylo[1] > 0.1f;
    if (spread_x || spread_y) {
      const auto& p = spread_x ? xlo : ylo;
      const auto& q = spread_x ? xhi : yhi;
      out1[0] = p[0], out1[1] = p[1], out2[0] = q[0], out2[1] = q[1];
      orient_like(a, b, out1, out2);
      return 1;
    }
  }
  out1[0] = a[0], out1[1] = a[1], out2[0] = b[0], out2[1] = b[1];
  return 0;
}

void snap_node_to_sym_plane(int node, const SymPlane* rec, float* out, double tol) {
  double d[2];
  if (!rec || node < 1 || node > NODE_SLOTS || !unit_dir(rec, d)) return;
  const double x = NODXYZ[node][0], y = NODXYZ[node][1];
  const double n1[2] = {-d[1], d[0]}, n2[2] = {-d[0], -d[1]};
  if (rec->kind == 2) {
    onto_plane(rec, n1, x, y, out);
  } else if (rec->kind == 3) {
    const double h1 = std::fabs(plane_dist(rec, n1, x, y)), h2 = std::fabs(plane_dist(rec, n2, x, y));
    if (h1 < 1e-12 || h1 > tol) {
      onto_plane(rec, n2, x, y, out);
    } else if (h2 >= 1e-12 && h2 <= tol) {
      out[0] = rec->p1[0], out[1] = rec->p1[1];
    } else {
      onto_plane(rec, n1, x, y, out);
    }
  }
}

namespace {

struct Moved {
  int node;
  float old_xy[2];
};

// Parts of the listed elements that use one of the nodes, redrawn.
void redraw_parts_of(const DynArray* elems, const std::vector<Moved>& nodes) {
  std::vector<int> parts;
  DynArray* users = create_dyn_array(DYN_INT);
  for (const Moved& m : nodes) {
    clear_dyn_array(users);
    collect_node_elems(elems, m.node, users);
    for (int i = 0; i < get_dyn_array_count(users); ++i) {
      const int p = ELPART(ELCODE[get_dyn_array_int(users, i)]);
      if (std::find(parts.begin(), parts.end(), p) == parts.end()) parts.push_back(p);
    }
  }
  clear_dyn_array(users);
  std::free(users);
  for (int p : parts) REDRAWPART(p, 2);
}

void mark_moved(const std::vector<Moved>& moved) {
  reset_check_marks();
  begin_check_marks();
  for (const Moved& m : moved) draw_marker(NODXYZ[m.node]);
  close_struct();
}

void move_node(int node, const float* xy) {
  float p[3] = {xy[0], xy[1], NODXYZ[node][2]};
  set_node_xyz(node, p);
}

}  // namespace

void snap_bdy_nodes_to_sym_plane(double tol, const DynArray* elems, const SymPlane* rec, int interactive) {
  double d[2];
  if (!rec || (rec->kind != 2 && rec->kind != 3) || !unit_dir(rec, d)) return;
  const double t = std::fabs(tol);
  int* ring = nullptr;
  int count = 0;
  if (get_elem_set_bdy_nodes(elems, &ring, &count) != 1 || count < 1) {
    std::free(ring);
    return;
  }
  const double n1[2] = {-d[1], d[0]}, n2[2] = {-d[0], -d[1]};
  std::vector<Moved> moved;
  for (int i = 0; i < count; ++i) {
    const int node = ring[i];
    if (node < 1 || node > NNODE) continue;
    const double x = NODXYZ[node][0], y = NODXYZ[node][1];
    const double h1 = std::fabs(plane_dist(rec, n1, x, y)), h2 = std::fabs(plane_dist(rec, n2, x, y));
    float to[2];
    if (rec->kind == 2) {
      if (h1 > t) continue;
      onto_plane(rec, n1, x, y, to);
    } else if (h1 > t) {
      if (h2 > t) continue;
      onto_plane(rec, n2, x, y, to);
    } else if (h2 > t) {
      onto_plane(rec, n1, x, y, to);
    } else {
      to[0] = rec->p1[0], to[1] = rec->p1[1];
    }
    moved.push_back({node, {float(x), float(y)}});
    move_node(node, to);
  }
  std::free(ring);
  mark_moved(moved);
  redraw_parts_of(elems, moved);
  redraw_graphics();

  bool cancelled = false;
  if (interactive == 1) {
    const int answer = ask_yes_no_abort_msg(104106, "");
    if (answer == 3) cancelled = true;
    if (answer == 2) {
      kernel_msg(104648);
      for (;;) {
        MouseClick click{0, 0, 0};
        wait_mouse_click(click, 0);
        if (click.button == 2) break;
        if (click.button == 3) {
          cancelled = true;
          break;
        }
        if (click.button != 1) continue;
        // The boundary node nearest to the click on the screen.
        float px = float(click.x), py = float(click.y), vx = 0, vy = 0;
        pixel_to_view(px, py, vx, vy);
        int* nodes = nullptr;
        int nn = 0;
        if (get_elem_set_bdy_nodes(elems, &nodes, &nn) != 1) continue;
        int best = 0;
        float bd = 0.0f;
        for (int i = 0; i < nn; ++i) {
          float u = 0, v = 0;
          project_to_view(NODXYZ[nodes[i]], u, v);
          const float dd = (u - vx) * (u - vx) + (v - vy) * (v - vy);
          if (best == 0 || dd < bd) best = nodes[i], bd = dd;
        }
        std::free(nodes);
        if (best == 0) continue;
        auto it = std::find_if(moved.begin(), moved.end(), [best](const Moved& m) { return m.node == best; });
        std::vector<Moved> touched;
        if (it != moved.end()) {
          move_node(best, it->old_xy);
          touched.push_back(*it);
          moved.erase(it);
        } else {
          float to[3] = {0, 0, NODXYZ[best][2]};
          moved.push_back({best, {NODXYZ[best][0], NODXYZ[best][1]}});
          snap_node_to_sym_plane(best, rec, to, t);
          move_node(best, to);
          touched.push_back(moved.back());
        }
        redraw_parts_of(elems, touched);
        mark_moved(moved);
        redraw_graphics();
      }
    }
  }
  if (cancelled) {
    for (const Moved& m : moved) move_node(m.node, m.old_xy);
    redraw_parts_of(elems, moved);
  }
  reset_check_marks();
  redraw_graphics();
}

int fit_principal_axes(const double* x, const double* y, int count, const double* centre, double* first,
                       double* second) {
  if (!x || !y || !centre) return -1;
  double a[4] = {0, 0, 0, 0}, v[4];
  for (int i = 0; i < count; ++i) {
    const double dx = x[i] - centre[0], dy = y[i] - centre[1];
    a[0] += dx * dx, a[1] += dx * dy, a[3] += dy * dy;
  }
  a[2] = a[1];
  if (jacobi_eigen(a, 2, v, 0.01, 100) != 0) return -1;
  first[0] = v[0], first[1] = v[2];
  second[0] = v[1], second[1] = v[3];
  return 0;
}

int choose_sym_axis(const double* x, const double* y, int count, const double* centre, const double* first,
                    const double* second) {
  if (count <= 0) return 2;
  const int k = count / 3;
  double best[2];
  const double* axes[2] = {first, second};
  for (int a = 0; a < 2; ++a) {
    const float src[3] = {float(x[k]), float(y[k]), 0.0f}, p[2] = {float(centre[0]), float(centre[1])},
                dir[2] = {float(axes[a][0]), float(axes[a][1])};
    float img[3];
    best[a] = 100000.0;
    if (!mirror_pt_2d(src, img, p, dir)) continue;
    for (int i = 0; i < count; ++i) {
      const double dx = std::fabs(x[i] - img[0]), dy = std::fabs(y[i] - img[1]);
      if (dx > best[a] || dy > best[a]) continue;
      best[a] = std::min(best[a], std::hypot(dx, dy));
    }
  }
  return best[0] < best[1] ? 1 : 2;
}

void draw_sym_plane(const SymPlane* rec) {
  const SymPlane* r = rec ? rec : SYMPLANE;
  if (!r || r->kind == 0) return;
  SETPARTCOLOR(1);
  set_line_width(2.0f);
  auto draw = [&](const float* a, const float* b, bool ext) {
    float o1[2], o2[2];
    if (ext)
      clip_line_to_quad_ext(r->outline, a, b, o1, o2);
    else
      clip_line_to_quad(r->outline, a, b, o1, o2);
    // Points 1 and 2 of a 1-based list.
    const float pts[3][3] = {{0, 0, 0}, {o1[0], o1[1], r->z}, {o2[0], o2[1], r->z}};
    DRAWPOLYLINE(pts, 1, 2);
  };
  draw(r->p1, r->p2, true);
  if (r->kind == 3) {
    const float q[2] = {r->p1[0] - (r->p2[1] - r->p1[1]), r->p1[1] + (r->p2[0] - r->p1[0])};
    draw(r->p1, q, false);
  }
  RESTORECOLOR();
  set_line_width(1.0f);
}

int fit_sym_line_to_die(float* outline, float& z, float* p1, float* p2) {
  DynArray* elems = create_dyn_array(DYN_INT);
  DynArray* nodes = create_dyn_array(DYN_INT);
  int result = 0;
  if (elems && nodes) {
    collect_die_part_elems(elems);
    const int ne = get_dyn_array_count(elems);
    std::vector<int> list(std::size_t(ne > 0 ? ne : 0));
    for (int i = 0; i < ne; ++i) list[std::size_t(i)] = get_dyn_array_int(elems, i);
    collect_outer_bdy_nodes(list.data(), ne, nodes);
    const int n = get_dyn_array_count(nodes);
    if (n > 0) {
      std::vector<double> x, y;
      double mz = 0.0;
      for (int i = 0; i < n; ++i) {
        const int k = get_dyn_array_int(nodes, i);
        x.push_back(NODXYZ[k][0]), y.push_back(NODXYZ[k][1]), mz += NODXYZ[k][2];
      }
      double c[2] = {0, 0};
      for (int i = 0; i < n; ++i) c[0] += x[std::size_t(i)] / n, c[1] += y[std::size_t(i)] / n;
      double f[2], s[2];
      if (fit_principal_axes(x.data(), y.data(), n, c, f, s) == 0) {
        const double* axis = choose_sym_axis(x.data(), y.data(), n, c, f, s) == 1 ? f : s;
        p1[0] = float(c[0]), p1[1] = float(c[1]);
        p2[0] = float(c[0] + 100 * axis[0]), p2[1] = float(c[1] + 100 * axis[1]);
      }
      z = float(mz / n);
      const auto [xlo, xhi] = std::minmax_element(x.begin(), x.end());
      const auto [ylo, yhi] = std::minmax_element(y.begin(), y.end());
      const double dx = 0.1 * (*xhi - *xlo), dy = 0.1 * (*yhi - *ylo);
      const double o[8] = {*xlo - dx, *ylo - dy, *xhi + dx, *ylo - dy, *xhi + dx, *yhi + dy, *xlo - dx, *yhi + dy};
      for (int k = 0; k < 8; ++k) outline[k] = float(o[k]);
      result = 1;
    }
  }
  clear_dyn_array(elems), clear_dyn_array(nodes);
  std::free(elems), std::free(nodes);
  return result;
}
