#include "edit/preprocess/transform_kernels.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "geometry/matrix4.h"
#include "graphics/node_hash.h"
#include "model/lines.h"
#include "model/model_services.h"
#include "model/nodes_elements.h"
#include "model/surfaces.h"

namespace {

constexpr double PI_DEG = 3.14159265358979323846 / 180.0;

// A local system as origin and three unit axes.
struct Frame {
  double o[3], x[3], y[3], z[3];
};

void unit(double* v) {
  const double d = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (d > 0) v[0] /= d, v[1] /= d, v[2] /= d;
}

// System lcs (1-based) of the table: z from the origin to the z point, x
// towards the x point (made normal to z), y = z x x. False for the global
// system and for a number outside the table.
bool get_lcs_frame(int lcs, Frame& f) {
  if (lcs < 1) return false;
  int id = 0;
  float o[3], pz[3], px[3];
  if (get_lcs(lcs - 1, id, o, pz, px) != 1) return false;
  for (int k = 0; k < 3; ++k) {
    f.o[k] = o[k];
    f.z[k] = double(pz[k]) - o[k];
    f.x[k] = double(px[k]) - o[k];
  }
  unit(f.z);
  const double d = f.x[0] * f.z[0] + f.x[1] * f.z[1] + f.x[2] * f.z[2];
  for (int k = 0; k < 3; ++k) f.x[k] -= d * f.z[k];
  unit(f.x);
  f.y[0] = f.z[1] * f.x[2] - f.z[2] * f.x[1];
  f.y[1] = f.z[2] * f.x[0] - f.z[0] * f.x[2];
  f.y[2] = f.z[0] * f.x[1] - f.z[1] * f.x[0];
  return true;
}

// One mapping of points: into the local coordinates of `from` (when it is
// a local system), through the matrix (when there is one), then out of the
// local coordinates of `to`.
struct PointMap {
  bool has_from = false, has_to = false, has_m = false;
  bool frozen = false;  // an inverse of a singular matrix: points stay
  Frame from{}, to{};
  double m[16] = {};

  void apply(float* p) const {
    if (frozen) return;
    double v[3] = {p[0], p[1], p[2]};
    if (has_from) {
      const double d[3] = {v[0] - from.o[0], v[1] - from.o[1], v[2] - from.o[2]};
      v[0] = d[0] * from.x[0] + d[1] * from.x[1] + d[2] * from.x[2];
      v[1] = d[0] * from.y[0] + d[1] * from.y[1] + d[2] * from.y[2];
      v[2] = d[0] * from.z[0] + d[1] * from.z[1] + d[2] * from.z[2];
    }
    if (has_m) {
      const double r[3] = {v[0] * m[0] + v[1] * m[4] + v[2] * m[8] + m[12],
                           v[0] * m[1] + v[1] * m[5] + v[2] * m[9] + m[13],
                           v[0] * m[2] + v[1] * m[6] + v[2] * m[10] + m[14]};
      std::memcpy(v, r, sizeof v);
    }
    if (has_to) {
      const double l[3] = {v[0], v[1], v[2]};
      for (int k = 0; k < 3; ++k) v[k] = to.o[k] + l[0] * to.x[k] + l[1] * to.y[k] + l[2] * to.z[k];
    }
    for (int k = 0; k < 3; ++k) p[k] = float(v[k]);
  }
};

PointMap matrix_map(int lcs, const TransformMatrix& t) {
  PointMap pm;
  pm.has_from = get_lcs_frame(lcs, pm.from);
  pm.has_to = pm.has_from;
  pm.to = pm.from;
  pm.has_m = true;
  std::memcpy(pm.m, t.m, sizeof pm.m);
  return pm;
}

// The inverse of a matrix move. A matrix without inverse (a scale factor of
// 0) cannot give the positions back: the points then stay where they are
// rather than all falling onto one point.
PointMap inverse_map(int lcs, const TransformMatrix& t) {
  PointMap pm = matrix_map(lcs, t);
  const double* a = t.m;
  const double det = a[0] * (a[5] * a[10] - a[6] * a[9]) - a[1] * (a[4] * a[10] - a[6] * a[8]) +
                     a[2] * (a[4] * a[9] - a[5] * a[8]);
  if (!(std::fabs(det) > 1e-12)) {
    pm.frozen = true;
    return pm;
  }
  invert_matrix4d(t.m, pm.m);
  return pm;
}

PointMap system_map(int from, int to) {
  PointMap pm;
  pm.has_from = get_lcs_frame(from, pm.from);
  pm.has_to = get_lcs_frame(to, pm.to);
  return pm;
}

int* new_copies(int n) { return static_cast<int*>(std::malloc(sizeof(int) * std::size_t(n > 0 ? n : 1))); }

// The store counters before a copy, to take a refused copy away again.
struct StoreMark {
  int nnode, maxnid, nelem, maxeid;
  StoreMark()
      : nnode(get_node_count()), maxnid(get_max_node_id()), nelem(get_elem_count()),
        maxeid(get_max_elem_id()) {}
  void restore_nodes_elems() const {
    set_elem_count(nelem);
    set_max_elem_id(maxeid);
    drop_last_nodes(get_node_count() - nnode);
    set_max_node_id(maxnid);
  }
};

// ---------------------------------------------------------------------------
// Nodes.

void map_nodes(const PointMap& pm, int n, const int* list) {
  for (int i = 0; i < n; ++i) {
    float p[3];
    if (get_node_xyz(list[i], p) != 0) continue;
    pm.apply(p);
    set_node_xyz(list[i], p);
  }
}

// ---------------------------------------------------------------------------
// Elements.

void move_elems(const PointMap& pm, int n, const int* list) {
  std::vector<int> nodes(std::size_t(n) * 8 + 1);
  const int g = gather_elem_nodes(n, list, nodes.data());
  map_nodes(pm, g, nodes.data());
}

// Matrix copy: one new node per distinct node, then the elements over them.
int copy_elems_by_nodes(const PointMap& pm, int part, int n, const int* list, int*& copies) {
  copies = nullptr;
  const StoreMark mark;
  std::vector<int> nodes(std::size_t(n) * 8 + 1);
  const int g = gather_elem_nodes(n, list, nodes.data());
  std::unordered_map<int, int> made;
  made.reserve(std::size_t(g));
  std::vector<int> made_in(std::size_t(get_node_count() > 0 ? get_node_count() : 0) + 1, 0);
  for (int i = 0; i < g; ++i) {
    float p[3];
    get_node_xyz(nodes[std::size_t(i)], p);
    pm.apply(p);
    const int a = add_node(p);
    if (a < 1) {
      mark.restore_nodes_elems();
      return -1;
    }
    const int from = nodes[std::size_t(i)];
    if (from >= 1 && from < int(made_in.size()))
      made_in[std::size_t(from)] = a;
    else
      made[from] = a;
  }
  int* out = new_copies(n);
  for (int i = 0; i < n; ++i) {
    int count = 0, en[8];
    if (get_elem_nodes(list[i], count, en) < 0 || count < 1) {
      out[i] = -1;
      continue;
    }
    for (int k = 0; k < count; ++k)
      en[k] = en[k] >= 1 && en[k] < int(made_in.size()) ? made_in[std::size_t(en[k])] : made[en[k]];
    out[i] = add_elem_like(part, list[i], count, en);
    if (out[i] < 1) {
      std::free(out);
      mark.restore_nodes_elems();
      return -1;
    }
  }
  copies = out;
  return n;
}

// System to system copy: new nodes shared by position through the
// coincident node table.
int copy_elems_by_position(const PointMap& pm, int part, int n, const int* list, int*& copies) {
  copies = nullptr;
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  int refs = 0;
  for (int i = 0; i < n; ++i) {
    int count = 0, en[8];
    if (get_elem_nodes(list[i], count, en) < 0) continue;
    for (int k = 0; k < count; ++k) {
      float p[3], q[3];
      get_node_xyz(en[k], p);
      std::memcpy(q, p, sizeof q);
      pm.apply(q);
      for (int c = 0; c < 3; ++c) {
        const double a = std::fmin(p[c], q[c]), b = std::fmax(p[c], q[c]);
        lo[c] = refs == 0 ? a : std::fmin(lo[c], a);
        hi[c] = refs == 0 ? b : std::fmax(hi[c], b);
      }
      ++refs;
    }
  }
  const StoreMark mark;
  // Room for 8 entries a reference (the table caps itself at its slots).
  const long long want = 8LL * refs, most = NODEHASH_SLOTS;
  init_node_hash(0, int(want < most ? want : most), lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]);
  int* out = new_copies(n);
  for (int i = 0; i < n; ++i) {
    int count = 0, en[8];
    if (get_elem_nodes(list[i], count, en) < 0 || count < 1) {
      out[i] = -1;
      continue;
    }
    bool refused = false;
    for (int k = 0; k < count && !refused; ++k) {
      float p[3];
      get_node_xyz(en[k], p);
      pm.apply(p);
      int a = find_node_hash(p[0], p[1], p[2]);
      if (a < 1) {
        a = add_node(p);
        if (a < 1)
          refused = true;
        else
          add_node_hash(a, p[0], p[1], p[2]);
      }
      en[k] = a;
    }
    out[i] = refused ? -1 : add_elem_like(part, list[i], count, en);
    if (out[i] < 1) {
      clear_node_hash();
      std::free(out);
      mark.restore_nodes_elems();
      return -1;
    }
  }
  clear_node_hash();
  copies = out;
  return n;
}

// ---------------------------------------------------------------------------
// Lines.

void move_lines(const PointMap& pm, int n, const int* list) {
  for (int i = 0; i < n; ++i) {
    const int np = get_line_pt_count(list[i]);
    if (np < 1) continue;
    std::vector<float> pts(std::size_t(np) * 3);
    if (copy_line_pts(list[i], pts.data()) < 0) continue;
    for (int k = 0; k < np; ++k) pm.apply(&pts[std::size_t(k) * 3]);
    set_line_pts(list[i], pts.data());
  }
}

int copy_lines(const PointMap& pm, int part, int n, const int* list, int*& copies) {
  copies = nullptr;
  int* out = new_copies(n);
  for (int i = 0; i < n; ++i) {
    const int np = get_line_pt_count(list[i]);
    std::vector<float> pts(std::size_t(np > 0 ? np : 1) * 3);
    out[i] = -1;
    if (np > 0 && copy_line_pts(list[i], pts.data()) >= 0) {
      for (int k = 0; k < np; ++k) pm.apply(&pts[std::size_t(k) * 3]);
      out[i] = add_line(part > 0 ? part : get_line_part(list[i]), np, pts.data(), 0);
    }
    if (out[i] < 1) {
      for (int k = 0; k < i; ++k)
        if (out[k] > 0) delete_line(out[k], 0);
      compact_lines();
      std::free(out);
      return -1;
    }
  }
  copies = out;
  return n;
}

// ---------------------------------------------------------------------------
// Surfaces.

void map_surf_snapshot(const PointMap& pm, SurfSnapshot* s) {
  for (int c = 0; c < s->ncp; ++c) pm.apply(s->cp[c]);
  const int model = s->nloop % 2 ? (s->nloop + 1) / 2 : s->nloop / 2;
  int first = 0;
  for (int k = 0; k < model; ++k) {
    for (int p = 0; p < s->loop_pts[k]; ++p) pm.apply(s->pts[first + p]);
    first += s->loop_pts[k];
  }
}

void move_surfs(const PointMap& pm, int n, const int* list) {
  for (int i = 0; i < n; ++i) {
    SurfSnapshot* s = snapshot_db_surf(list[i]);
    if (!s) continue;
    map_surf_snapshot(pm, s);
    restore_db_surf_pts(list[i], s);
    free_surf_snapshot(s);
  }
}

int copy_surfs(const PointMap& pm, int part, int n, const int* list, int*& copies) {
  copies = nullptr;
  int* out = new_copies(n);
  for (int i = 0; i < n; ++i) {
    out[i] = -1;
    if (SurfSnapshot* s = snapshot_db_surf(list[i])) {
      map_surf_snapshot(pm, s);
      out[i] = add_db_surf_snapshot(part > 0 ? part : get_surf_part(list[i]), s);
      free_surf_snapshot(s);
    }
    if (out[i] < 1) {
      for (int k = 0; k < i; ++k)
        if (out[k] > 0) delete_db_surf(out[k], 0);
      compact_surfs();
      std::free(out);
      return -1;
    }
  }
  copies = out;
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// Matrices.

namespace {
void identity(TransformMatrix& t) {
  std::memset(t.m, 0, sizeof t.m);
  t.m[0] = t.m[5] = t.m[10] = t.m[15] = 1.0;
}
}  // namespace

void build_translate_matrix(double distance, double dx, double dy, double dz, TransformMatrix& out) {
  identity(out);
  const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
  const double s = d > 1e-4 ? distance / d : distance;
  out.m[12] = s * dx;
  out.m[13] = s * dy;
  out.m[14] = s * dz;
}

void build_rotate_matrix(double degrees, int axis, TransformMatrix& out) {
  std::memset(out.m, 0, sizeof out.m);
  out.m[15] = 1.0;
  const double t = degrees * PI_DEG, c = std::cos(t), s = std::sin(t);
  if (axis == 1) {
    out.m[0] = c, out.m[2] = -s, out.m[5] = 1, out.m[8] = s, out.m[10] = c;
  } else if (axis == 2) {
    out.m[0] = 1, out.m[5] = c, out.m[6] = s, out.m[9] = -s, out.m[10] = c;
  } else {
    out.m[0] = c, out.m[1] = s, out.m[4] = -s, out.m[5] = c, out.m[10] = 1;
  }
}

void build_mirror_matrix(int plane, TransformMatrix& out) {
  identity(out);
  out.m[plane == 1 ? 0 : (plane == 2 ? 5 : 10)] = -1.0;
}

void build_scale_matrix(const double* origin, const double* factors, TransformMatrix& out) {
  identity(out);
  for (int k = 0; k < 3; ++k) {
    out.m[5 * k] = factors[k];
    out.m[12 + k] = origin[k] - factors[k] * origin[k];
  }
}

void transform_point(int lcs, const TransformMatrix& m, float* p) { matrix_map(lcs, m).apply(p); }

int gather_elem_nodes(int n, const int* list, int* out) {
  // Node indices outside the node table are kept once each as well.
  std::vector<char> seen(std::size_t(get_node_count() > 0 ? get_node_count() : 0) + 1, 0);
  std::unordered_map<int, int> outside;
  int g = 0;
  for (int i = 0; i < n; ++i) {
    int count = 0, en[8];
    if (get_elem_nodes(list[i], count, en) < 0) continue;
    for (int k = 0; k < count; ++k) {
      const int a = en[k];
      const bool fresh = a >= 1 && a < int(seen.size()) ? !seen[std::size_t(a)] : outside.emplace(a, g).second;
      if (!fresh) continue;
      if (a >= 1 && a < int(seen.size())) seen[std::size_t(a)] = 1;
      out[g++] = a;
    }
  }
  return g;
}

// ---------------------------------------------------------------------------
// Kernels.

void transform_nodes(int lcs, const TransformMatrix& m, int n, const int* list) {
  map_nodes(matrix_map(lcs, m), n, list);
}
void untransform_nodes(int lcs, const TransformMatrix& m, int n, const int* list) {
  map_nodes(inverse_map(lcs, m), n, list);
}
void lcs2lcs_nodes(int src, int tgt, int n, const int* list) { map_nodes(system_map(src, tgt), n, list); }
void lcs2lcs_back_nodes(int src, int tgt, int n, const int* list) {
  map_nodes(system_map(tgt, src), n, list);
}

namespace {

// A move maps the entities in place; a copy makes mapped copies.
using Mover = void (*)(const PointMap&, int, const int*);
using Copier = int (*)(const PointMap&, int, int, const int*, int*&);

int move_or_copy(const PointMap& pm, int part, int n, const int* list, int*& copies, int move, Mover mover,
                 Copier copier) {
  copies = nullptr;
  if (!move) return copier(pm, part, n, list, copies);
  mover(pm, n, list);
  return n;
}

}  // namespace

int transform_elems(int part, int lcs, const TransformMatrix& m, int n, const int* list, int*& copies,
                    int move) {
  return move_or_copy(matrix_map(lcs, m), part, n, list, copies, move, move_elems, copy_elems_by_nodes);
}
void untransform_elems(int lcs, const TransformMatrix& m, int n, const int* list) {
  move_elems(inverse_map(lcs, m), n, list);
}
int lcs2lcs_elems(int part, int src, int tgt, int n, const int* list, int*& copies, int move) {
  return move_or_copy(system_map(src, tgt), part, n, list, copies, move, move_elems, copy_elems_by_position);
}
void lcs2lcs_back_elems(int src, int tgt, int n, const int* list) { move_elems(system_map(tgt, src), n, list); }

int transform_lines(int part, int lcs, const TransformMatrix& m, int n, const int* list, int*& copies,
                    int move) {
  return move_or_copy(matrix_map(lcs, m), part, n, list, copies, move, move_lines, copy_lines);
}
void untransform_lines(int lcs, const TransformMatrix& m, int n, const int* list) {
  move_lines(inverse_map(lcs, m), n, list);
}
int lcs2lcs_lines(int part, int src, int tgt, int n, const int* list, int*& copies, int move) {
  return move_or_copy(system_map(src, tgt), part, n, list, copies, move, move_lines, copy_lines);
}
void lcs2lcs_back_lines(int src, int tgt, int n, const int* list) { move_lines(system_map(tgt, src), n, list); }

int transform_surfs(int part, int lcs, const TransformMatrix& m, int n, const int* list, int*& copies,
                    int move) {
  return move_or_copy(matrix_map(lcs, m), part, n, list, copies, move, move_surfs, copy_surfs);
}
void untransform_surfs(int lcs, const TransformMatrix& m, int n, const int* list) {
  move_surfs(inverse_map(lcs, m), n, list);
}
int lcs2lcs_surfs(int part, int src, int tgt, int n, const int* list, int*& copies, int move) {
  return move_or_copy(system_map(src, tgt), part, n, list, copies, move, move_surfs, copy_surfs);
}
void lcs2lcs_back_surfs(int src, int tgt, int n, const int* list) { move_surfs(system_map(tgt, src), n, list); }
