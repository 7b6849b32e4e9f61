#include "mesh/tessellate/surf_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "dieface/addendum_base.h"
#include "geometry/surface_points.h"
#include "graphics/view_commands.h"
#include "mesh/front3d/surf_eval.h"

int grid_refine_by_angle = 0;

namespace {

constexpr int MAX_DEPTH = 50;
constexpr int MAX_CELLS = 500;
const char* const START_NOMEM = "get_uv_prm_seqs ...:  out of memory.\n";

// The surface point at (u, v): the surface's own evaluator, the model's
// single-point evaluator when that fails.
void eval_point(const int& s, SurfNet net, SurfWeights w, double u, double v, float* xyz) {
  int err = 0;
  get_point_on_surf(net, w, u, v, xyz, err);
  if (err) SURFPTSUV(s, 1, float(u), float(v), -1, xyz);
}

// A sample point of an edge test: from the tree when held, else evaluated.
void sample_point(const int& s, SurfNet net, SurfWeights w, const PtreeNode* ptree, double u, double v, float* xyz) {
  SurfPoint* p = nullptr;
  find_point_in_ptree(ptree, u, v, p);
  if (p) {
    xyz[0] = p->x, xyz[1] = p->y, xyz[2] = p->z;
    return;
  }
  eval_point(s, net, w, u, v, xyz);
}

// The tree's point at (u, v), made and added when absent; null after a
// failure (err 1).
SurfPoint* grid_point(const int& s, SurfNet net, SurfWeights w, PtreeNode** ptree, double u, double v, int& err) {
  SurfPoint* p = nullptr;
  find_point_in_ptree(*ptree, u, v, p);
  if (p) return p;
  float xyz[3];
  eval_point(s, net, w, u, v, xyz);
  p = create_surf_point(u, v, xyz);
  if (!p) {
    std::printf("build_surf_quad_tree ...: out of memory.\n");
    err = 1;
    return nullptr;
  }
  add_point_to_ptree(ptree, p, err);
  if (err) {
    delete p;
    return nullptr;
  }
  return p;
}

const double SAMPLES[3] = {0.5, 0.75, 0.25};

void sample_at(const int& s, SurfNet net, SurfWeights w, const PtreeNode* ptree, const SurfPoint* A,
               const SurfPoint* B, double t, float* xyz) {
  sample_point(s, net, w, ptree, double(A->u) + t * (double(B->u) - double(A->u)),
               double(A->v) + t * (double(B->v) - double(A->v)), xyz);
}

// An edge whose ends coincide: 1 when a sample point lies farther than
// limit2 (squared; or at it, with at_limit) from its start.
int collapsed_edge_moves(const int& s, SurfNet net, SurfWeights w, const PtreeNode* ptree, const SurfPoint* A,
                         const SurfPoint* B, double limit2, bool at_limit) {
  float S[3];
  for (double t : SAMPLES) {
    sample_at(s, net, w, ptree, A, B, t, S);
    const double e0 = S[0] - A->x, e1 = S[1] - A->y, e2 = S[2] - A->z;
    const double q = e0 * e0 + e1 * e1 + e2 * e2;
    if (q > limit2 || (at_limit && q == limit2)) return 1;
  }
  return 0;
}

// Adds a split line unless it is one already; false on failure.
bool add_line(AvlTreeNode** tree, double x, int held, int* counter, int& err) {
  if (held) return true;
  add_data_to_avl_tree(tree, x, err);
  if (err) return false;
  ++*counter;
  return true;
}

bool make_child(QuadTreeNode* cell, int slot, SurfPoint* a, SurfPoint* b, SurfPoint* c, SurfPoint* d, double ulo,
                double uhi, double vlo, double vhi, int& err) {
  SurfPoint* corner[4] = {a, b, c, d};
  cell->child[slot] = create_quad_tree_node(corner, ulo, uhi, vlo, vhi);
  if (!cell->child[slot]) {
    std::printf("build_surf_quad_tree ...: tnptr = null.\n");
    err = 1;
    return false;
  }
  return true;
}

int count_tree(const AvlTreeNode* n) { return n ? 1 + count_tree(n->left) + count_tree(n->right) : 0; }

}  // namespace

QuadTreeNode* create_quad_tree_node(SurfPoint* const* corner, double ulo, double uhi, double vlo, double vhi) {
  auto* n = new (std::nothrow) QuadTreeNode;
  if (!n) {
    std::printf("create_quad_tree_node: out of memory\n");
    return nullptr;
  }
  for (int k = 0; k < 4; ++k) n->corner[k] = corner[k];
  n->ulo = float(ulo), n->uhi = float(uhi), n->vlo = float(vlo), n->vhi = float(vhi);
  return n;
}

void free_quad_tree(QuadTreeNode** node) {
  if (!node || !*node) return;
  for (auto*& c : (*node)->child) free_quad_tree(&c);
  delete *node;
  *node = nullptr;
}

int check_segment_deviation(const int& s, SurfNet net, SurfWeights w, const PtreeNode* ptree, const SurfPoint* A,
                            const SurfPoint* B, const float& tol2, const float* max_len, const float* min_len) {
  double d[3] = {double(B->x) - A->x, double(B->y) - A->y, double(B->z) - A->z};
  const double L2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  float S[3];
  if (L2 < 1e-6) return collapsed_edge_moves(s, net, w, ptree, A, B, tol2, false);
  const double L = std::sqrt(L2);
  for (double& c : d) c /= L;
  if (L > 1.1 * *max_len) return 1;
  if (L < 1.6 * *min_len) return 0;
  for (double t : SAMPLES) {
    sample_at(s, net, w, ptree, A, B, t, S);
    double e[3] = {double(S[0]) - A->x, double(S[1]) - A->y, double(S[2]) - A->z};
    const double ed = e[0] * d[0] + e[1] * d[1] + e[2] * d[2];
    double q = 0;
    for (int k = 0; k < 3; ++k) q += (e[k] - ed * d[k]) * (e[k] - ed * d[k]);
    if (q > tol2) return 1;
  }
  return 0;
}

int check_segment_angle(const int& s, SurfNet net, SurfWeights w, const PtreeNode* ptree, const SurfPoint* A,
                        const SurfPoint* B, const float&, const float*, const float* min_len) {
  double d[3] = {double(B->x) - A->x, double(B->y) - A->y, double(B->z) - A->z};
  const double L2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  float S[3];
  if (L2 < 1e-6) return collapsed_edge_moves(s, net, w, ptree, A, B, 1e-6, true);
  const double L = std::sqrt(L2);
  if (L < 1.6 * *min_len) return 0;
  for (double& c : d) c /= L;
  for (double t : SAMPLES) {
    sample_at(s, net, w, ptree, A, B, t, S);
    double e[3] = {double(S[0]) - A->x, double(S[1]) - A->y, double(S[2]) - A->z};
    const double e2 = e[0] * e[0] + e[1] * e[1] + e[2] * e[2];
    if (e2 < 1e-6) continue;
    const double el = std::sqrt(e2);
    if ((e[0] * d[0] + e[1] * d[1] + e[2] * d[2]) / el < 0.99863) return 1;
  }
  return 0;
}

int decide_quad_split(const int& s, SurfNet net, SurfWeights w, const PtreeNode* ptree, const QuadTreeNode* cell,
                      const AvlTreeNode* utree, const AvlTreeNode* vtree, const float& tol2, const float* max_len,
                      const float* min_len, double um, double vm, int& u_line, int& v_line) {
  u_line = v_line = 0;
  auto test = grid_refine_by_angle ? check_segment_angle : check_segment_deviation;
  SurfPoint* const* p = cell->corner;
  bool su = false, sv = false;
  if (utree) find_data_in_avl_tree(utree, um, u_line);
  if (u_line) su = true;
  else
    su = test(s, net, w, ptree, p[0], p[1], tol2, max_len, min_len) ||
         test(s, net, w, ptree, p[3], p[2], tol2, max_len, min_len);
  if (vtree) find_data_in_avl_tree(vtree, vm, v_line);
  if (v_line) sv = true;
  else
    sv = test(s, net, w, ptree, p[0], p[3], tol2, max_len, min_len) ||
         test(s, net, w, ptree, p[1], p[2], tol2, max_len, min_len);
  return (su ? 1 : 0) + (sv ? 2 : 0);
}

void build_surf_quad_tree(const int& s, SurfNet net, SurfWeights w, PtreeNode** ptree, QuadTreeNode* cell, int depth,
                          const float& tol2, const float* max_len, const float* min_len, AvlTreeNode** utree,
                          AvlTreeNode** vtree, int* ucount, int* vcount, int& err) {
  err = 0;
  if (!cell) {
    std::printf("build_surf_quad_tree ...: input tree ptr = NULL\n");
    return;
  }
  if (depth > MAX_DEPTH) return;
  ++depth;
  const float ulo = cell->ulo, uhi = cell->uhi, vlo = cell->vlo, vhi = cell->vhi;
  if (std::fabs(ulo - uhi) < 1e-6f || std::fabs(vlo - vhi) < 1e-6f) return;
  const float um = (ulo + uhi) * 0.5f, vm = (vlo + vhi) * 0.5f;
  if (std::fabs(ulo - um) < 1e-6f || std::fabs(vlo - vm) < 1e-6f || std::fabs(um - uhi) < 1e-6f ||
      std::fabs(vm - vhi) < 1e-6f)
    return;
  int u_line = 0, v_line = 0;
  const int split = decide_quad_split(s, net, w, *ptree, cell, *utree, *vtree, tol2, max_len, min_len, um, vm,
                                      u_line, v_line);
  if (split == 0) return;
  SurfPoint* const* p = cell->corner;
  if (split & 1 && !add_line(utree, um, u_line, ucount, err)) return;
  if (split & 2 && !add_line(vtree, vm, v_line, vcount, err)) return;
  int slots[4] = {0, 1, -1, -1};
  if (split == 1) {
    SurfPoint* b = grid_point(s, net, w, ptree, um, vlo, err);
    SurfPoint* t = b ? grid_point(s, net, w, ptree, um, vhi, err) : nullptr;
    if (!t) return;
    if (!make_child(cell, 0, p[0], b, t, p[3], ulo, um, vlo, vhi, err) ||
        !make_child(cell, 1, b, p[1], p[2], t, um, uhi, vlo, vhi, err))
      return;
  } else if (split == 2) {
    SurfPoint* l = grid_point(s, net, w, ptree, ulo, vm, err);
    SurfPoint* r = l ? grid_point(s, net, w, ptree, uhi, vm, err) : nullptr;
    if (!r) return;
    if (!make_child(cell, 2, p[0], p[1], r, l, ulo, uhi, vlo, vm, err) ||
        !make_child(cell, 3, l, r, p[2], p[3], ulo, uhi, vm, vhi, err))
      return;
    slots[0] = 2, slots[1] = 3;
  } else {
    const double at[5][2] = {{um, vlo}, {ulo, vm}, {um, vm}, {uhi, vm}, {um, vhi}};
    SurfPoint* q[5];
    for (int k = 0; k < 5; ++k)
      if (!(q[k] = grid_point(s, net, w, ptree, at[k][0], at[k][1], err))) return;
    if (!make_child(cell, 0, p[0], q[0], q[2], q[1], ulo, um, vlo, vm, err) ||
        !make_child(cell, 1, q[0], p[1], q[3], q[2], um, uhi, vlo, vm, err) ||
        !make_child(cell, 2, q[2], q[3], p[2], q[4], um, uhi, vm, vhi, err) ||
        !make_child(cell, 3, q[1], q[2], q[4], p[3], ulo, um, vm, vhi, err))
      return;
    slots[2] = 2, slots[3] = 3;
  }
  for (int k : slots) {
    if (k < 0) continue;
    build_surf_quad_tree(s, net, w, ptree, cell->child[k], depth, tol2, max_len, min_len, utree, vtree, ucount,
                         vcount, err);
    if (err) return;
  }
}

void set_memory_for_surf_grid_points(const int& s, SurfNet net, SurfWeights w, PtreeNode** ptree,
                                     AvlTreeNode** utree, AvlTreeNode** vtree, const float& tol2,
                                     const float& max_len, const float& min_len, const double& ext_u,
                                     const double& ext_v, std::vector<float>& U, std::vector<float>& V, int& nu_out,
                                     int& nv_out, int& err) {
  err = 0;
  U.clear(), V.clear();
  nu_out = nv_out = 0;
  const CurSurf& c = CURSURF;
  int min_u = 0, min_v = 0;
  get_surf_span_counts(s, min_u, min_v);
  double h = max_len;
  if (SHADEQUALITY == 1) h *= 0.25;
  else if (SHADEQUALITY >= 2) h *= 0.0625;
  auto cells = [&](double ext, int low) {
    int n = int(ext / h + 0.5);
    if (SHADEQUALITY >= 2) n = std::max(n, low);
    return n <= 2 ? 2 : std::min(n, MAX_CELLS);
  };
  int nu = std::min(cells(ext_u, min_u), c.n + c.p), nv = std::min(cells(ext_v, min_v), c.m + c.q);
  if (c.closed_u == 1 && nu == 1) nu = 2;
  if (c.closed_v == 1 && nv == 1) nv = 2;
  if (nu < 1 || nv < 1) {
    err = 1;
    return;
  }
  const float du = (c.umax - c.umin) / float(nu), dv = (c.vmax - c.vmin) / float(nv);
  if (du < 1e-8f || dv < 1e-8f) {
    err = 1;
    return;
  }
  const int nul = nu + 1, nvl = nv + 1;
  int lines_u = nul, lines_v = nvl;
  std::vector<float> uv(static_cast<std::size_t>(nul)), vv(static_cast<std::size_t>(nvl));
  for (int i = 0; i <= nu; ++i) {
    uv[std::size_t(i)] = i == 0 ? c.umin : i == nu ? c.umax : c.umin + float(i) * du;
    add_data_to_avl_tree(utree, uv[std::size_t(i)], err);
    if (err) return;
  }
  for (int j = 0; j <= nv; ++j) {
    vv[std::size_t(j)] = j == 0 ? c.vmin : j == nv ? c.vmax : c.vmin + float(j) * dv;
    add_data_to_avl_tree(vtree, vv[std::size_t(j)], err);
    if (err) return;
  }
  // The starting grid, evaluated as a tensor grid.
  std::vector<float> xs(std::size_t(nul) * nvl * 3);
  std::vector<float*> rows(std::size_t(3 * nul));
  for (int k = 0; k < 3 * nul; ++k) rows[std::size_t(k)] = xs.data() + std::size_t(k) * nvl;
  float** X = rows.data();
  float** Y = X + nul;
  float** Z = Y + nul;
  if (c.rational)
    get_grid_points_for_nurbs_surf(c.n, c.m, c.p, c.q, c.U, c.V, net, w, nul, nvl, uv.data(), vv.data(), X, Y, Z,
                                   err);
  else
    get_grid_points_for_ibspl_surf(c.n, c.m, c.p, c.q, c.U, c.V, net, nul, nvl, uv.data(), vv.data(), X, Y, Z, err);
  if (err) return;
  std::vector<SurfPoint*> table(std::size_t(nul) * nvl);
  auto at = [&](int i, int j) -> SurfPoint*& { return table[std::size_t(i) * nvl + j]; };
  for (int i = 0; i < nul; ++i)
    for (int j = 0; j < nvl; ++j) {
      const float xyz[3] = {X[i][j], Y[i][j], Z[i][j]};
      SurfPoint* p = create_surf_point(uv[std::size_t(i)], vv[std::size_t(j)], xyz);
      if (!p) {
        std::printf("%s", START_NOMEM);
        err = 1;
        return;
      }
      add_point_to_ptree(ptree, p, err);
      if (err) {
        delete p;
        return;
      }
      // Two lines a float apart share their points: keep the tree's.
      SurfPoint* held = nullptr;
      find_point_in_ptree(*ptree, uv[std::size_t(i)], vv[std::size_t(j)], held);
      if (held != p) delete p;
      at(i, j) = held;
    }
  xs.clear();
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      SurfPoint* corner[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
      QuadTreeNode* cell =
          create_quad_tree_node(corner, uv[std::size_t(i)], uv[std::size_t(i + 1)], vv[std::size_t(j)], vv[std::size_t(j + 1)]);
      if (!cell) {
        std::printf("%s", START_NOMEM);
        err = 1;
        return;
      }
      build_surf_quad_tree(s, net, w, ptree, cell, 1, tol2, &max_len, &min_len, utree, vtree, &lines_u, &lines_v, err);
      free_quad_tree(&cell);
      if (err) return;
    }
  // The line arrays are sized from the trees, so a counter that went wrong
  // is caught rather than written past.
  const int tu = count_tree(*utree), tv = count_tree(*vtree);
  U.assign(std::size_t(tu), 0.0f), V.assign(std::size_t(tv), 0.0f);
  int cu = 0, cv = 0;
  number_avl_tree_nodes(*utree, U.data(), &cu);
  number_avl_tree_nodes(*vtree, V.data(), &cv);
  if (cu != lines_u || cv != lines_v) {
    err = 1;
    return;
  }
  nu_out = lines_u, nv_out = lines_v;
}
