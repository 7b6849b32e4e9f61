#include "mesh/afront_mesher.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "geometry/bdy_nodes.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_shape.h"
#include "geometry/surface_points.h"
#include "mesh/afront_apex.h"
#include "mesh/afront_bdy_lists.h"
#include "mesh/afront_candidates.h"
#include "mesh/afront_grid.h"
#include "mesh/afront_heap.h"
#include "mesh/afront_measures.h"
#include "mesh/afront_passes.h"
#include "mesh/afront_predicates.h"
#include "mesh/afront_samples.h"
#include "mesh/afront_trees.h"
#include "mesh/delaunay.h"
#include "mesh/domain_swap_passes.h"
#include "mesh/domain_triangulation.h"
#include "mesh/front_services.h"
#include "mesh/surf_queries.h"
#include "mesh/trim_queries.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

constexpr int TRIM_POINTS = 5000, TRIM_LOOPS = 500;

struct Box {
  double ulo, uhi, vlo, vhi;
  bool holds(double u, double v) const { return ulo <= u && u <= uhi && vlo <= v && v <= vhi; }
};

float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

bool unit_tol(float* v, float t) {
  int flag = 0;
  float len = 0;
  UNITVECTOL(v, flag, len, t);
  return flag == 1;
}

bool unit_diff(const float* to, const float* from, float* out) {
  for (int k = 0; k < 3; ++k) out[k] = to[k] - from[k];
  return unit_tol(out, 0.001f);
}

float dist3(const float* a, const float* b) {
  float d = 0;
  DIST3D(a, b, d);
  return d;
}

// A cell hash of the interior points for the grid fill: the same answers
// as the list scan (a point within 1e-4 in both parameters).
struct PointCells {
  static constexpr double CELL = 1e-3;
  std::unordered_map<long long, std::vector<std::pair<float, float>>> cells;
  static long long key(long long i, long long j) { return i * 2000003LL + j; }
  void add(float u, float v) {
    cells[key(std::llround(std::floor(u / CELL)), std::llround(std::floor(v / CELL)))].push_back({u, v});
  }
  bool has(double u, double v) const {
    const long long i = std::llround(std::floor(u / CELL)), j = std::llround(std::floor(v / CELL));
    for (long long a = i - 1; a <= i + 1; ++a)
      for (long long b = j - 1; b <= j + 1; ++b) {
        auto it = cells.find(key(a, b));
        if (it == cells.end()) continue;
        for (auto& p : it->second)
          if (std::fabs(p.first - u) < 1e-4 && std::fabs(p.second - v) < 1e-4) return true;
      }
    return false;
  }
};

// The (quality threshold, normal cosine limit) pairs of the best-neighbour
// pairing sweeps: normals within 3, 5, 8 and 13 degrees.
const double BEST_NEIGHBOR_PAIRS[19][2] = {
    {0.9, 0.99863},  {0.8, 0.99863},  {0.6, 0.99863},  {0.3, 0.99863},  {0.03, 0.99863},
    {0.9, 0.996195}, {0.8, 0.996195}, {0.6, 0.996195}, {0.4, 0.996195}, {0.1, 0.996195},
    {0.9, 0.990268}, {0.8, 0.990268}, {0.6, 0.990268}, {0.4, 0.990268}, {0.2, 0.990268},
    {0.9, 0.97437},  {0.8, 0.97437},  {0.6, 0.97437},  {0.3, 0.97437}};

enum StepResult { STEP_DONE, STEP_FAIL, STEP_NODES_FULL };
enum Choice { OPEN, KEEP, TAKE };

struct Run {
  // Arguments.
  int s, part;
  const int* nodes;
  int nloop;
  const int* ends;
  float* bu;
  float* bv;
  const float* seglen;
  const int* lends;
  float chord, cosang, maxsize, minsize;
  int& elem_status;
  int& node_status;
  bool domain = false;  // the domain-triangulation mesher's sampling
  const char* name = "mesh_free_form_surf";

  // Surface data.
  SurfNet net = nullptr;
  SurfWeights w = nullptr;
  BinTable bin = nullptr;
  int singular = 0, side = 0, pole = -1, pole_prev = -1, pole_next = -1;
  float err_threshold = 0.01f;

  // Trim loops.
  bool trimmed = false;
  std::vector<float> tu, tv;
  std::vector<int> tends;
  int tnloop = 0, tfirst = 0;

  // Sampling.
  ParameterValue* ulist = nullptr;
  ParameterValue* vlist = nullptr;
  int nu_count = 0, nv_count = 0;
  DataPoint* inter = nullptr;
  std::vector<float> ulines, vlines, u_above, u_below, v_above, v_below;
  int nu = 0, nv = 0;
  BdySegmentTreeNode* broot = nullptr;
  BdySegmentList by_u{}, by_v{};
  bool lists_built = false;

  // Sizes.
  float max_du = 0, max_dv = 0;  // largest u and v step of the boundary
  float longest_bdy = 0;
  float max_uedge = 0, min_uedge = 1e6f, max_vedge = 0, min_vedge = 1e6f;
  float max_uext = 0, min_uext = 1e6f, max_vext = 0, min_vext = 1e6f;
  float tol_u = 0, tol_v = 0, sing_u = 0, sing_v = 0, lc = 0, longest = 0;
  float near_uedge = 0, near_vedge = 0, near_um = 0, near_vm = 0, bdy_um = 0, bdy_vm = 0;
  float node_um = 0, node_vm = 0, clearance = 0.1f;

  // Front.
  std::unique_ptr<hep_front> h;
  bool heap_ready = false;
  HasTable table{};
  FrontSegmentTreeNode* root = nullptr;
  FrontNode* fnodes = nullptr;
  TriVertex* verts = nullptr;
  FrontTriangle* tris = nullptr;
  int prev[3] = {-1, -1, -1};
  int step_no = 1;

  Run(int s_, int part_, const int* nodes_, int nloop_, const int* ends_, float* bu_, float* bv_, const float* seglen_,
      const int* lends_, float chord_, float cosang_, float maxsize_, float minsize_, int& es, int& ns)
      : s(s_), part(part_), nodes(nodes_), nloop(nloop_), ends(ends_), bu(bu_), bv(bv_), seglen(seglen_),
        lends(lends_), chord(chord_), cosang(cosang_), maxsize(maxsize_), minsize(minsize_), elem_status(es),
        node_status(ns) {}

  ~Run() {
    free_point_lists();
    free_parameter_value_list(&ulist);
    free_parameter_value_list(&vlist);
    free_data_point_list(&inter);
    if (heap_ready) free_hep_front(*h);
    free_has_table(table);
    free_bin_tree(&root);
    free_front_node_list(&fnodes);
    free_triangle_list(&tris);
    free_tri_vertex_list(&verts);
    if (net) free_nurbs_surface_control(CURSURF.n, CURSURF.m, &net);
    if (w) free_nurbs_surface_weights(CURSURF.n, CURSURF.m, &w);
    if (bin) free_memory_for_bin(1, &bin);
  }
  void free_point_lists() {
    if (lists_built) free_bdy_segment_list(by_u), free_bdy_segment_list(by_v);
    lists_built = false;
    free_bdy_segment_tree(&broot);
  }

  int loop_start(int i) const { return i > 0 ? ends[i - 1] : 0; }

  bool read_surface(int& fail);
  bool read_trim_loops(int& fail);
  void boundary_statistics();
  bool sample();
  bool fill_grid();
  bool set_up_front();
  StepResult step();
  bool improve();
  void output();

  // Step helpers.
  TriVertex* vertex(double u, double v, int node) {
    TriVertex* t = creat_triangle_vertex(u, v, node);
    if (t) push_tri_vertex(&verts, t);
    return t;
  }
  bool push_segment(FrontNode* a, FrontNode* b, FrontTriangle* t, int edge) {
    int err = 0;
    const FrontSegment seg{a, b, dist3(NODXYZ[a->node], NODXYZ[b->node]), t, edge};
    insert_into_generation_front2(*h, table, root, seg, err);
    return err == 0;
  }
  bool in_trim(double u, double v) const {
    int inside = 0;
    const float fu = float(u), fv = float(v);
    is_in_trim_region(fu, fv, tu.data(), tv.data(), tends.data(), tnloop, tfirst, inside);
    return inside == 1;
  }
  bool on_box_edge(double u, double v) const {
    return std::fabs(u - CURSURF.umin) < 1e-4 || std::fabs(u - CURSURF.umax) < 1e-4 ||
           std::fabs(v - CURSURF.vmin) < 1e-4 || std::fabs(v - CURSURF.vmax) < 1e-4;
  }
  bool too_close_to_boundary(const float* p, double u, double v) const {
    const float lo[3] = {bmin[0], bmin[1], bmin[2]}, hi[3] = {bmax[0], bmax[1], bmax[2]};
    if (get_the_distance_to_3d_boundary(broot, p, u, v, clearance, lo, hi) <= clearance) return true;
    return singular == 1 && too_close_to_bdy_segments(by_u, by_v, u, v, sing_u, sing_v, singular, pole) == 1;
  }
  float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
};

bool Run::read_surface(int& fail) {
  int err = 0;
  if (CURSURF.rational > 0) {
    if (allocate_memory_for_bin(1, &bin) != 0) return false;
    compute_binomial_coefs(1, bin);
    input_nurbs_surface_weights(s, CURSURF.n, CURSURF.p, CURSURF.m, CURSURF.q, &w, err);
    if (err) return false;
  }
  input_nurbs_surface_control(s, CURSURF.n, CURSURF.m, &net, err);
  if (err) return false;
  fail = 0;
  check_degenerate_surf_edge(net, singular, side);
  if (singular != 1) singular = 0, side = 0;
  return true;
}

// false when the loops cannot be had; fail tells whether that is a
// failure of the run.
bool Run::read_trim_loops(int& fail) {
  trimmed = SURFREC[s][9] >= 1;
  if (!trimmed) return true;
  int cap = TRIM_POINTS, lcap = TRIM_LOOPS;
  for (int round = 0; round < 16; ++round) {
    tu.assign(size_t(cap), 0), tv.assign(size_t(cap), 0), tends.assign(size_t(lcap), 0);
    int even = 0, status = 0;
    get_trim_loops_uv(s, tu.data(), tv.data(), cap, tends.data(), lcap, tnloop, even, status);
    if (status == 0) {
      tfirst = even;
      return true;
    }
    if (status == 2) {
      cap *= 2;
    } else if (status == 3) {
      lcap *= 2;
    } else {
      std::printf("%s: error in getting trim lines\n", name);
      fail = 1;
      return false;
    }
  }
  fail = 1;
  return false;
}

void Run::boundary_statistics() {
  const double side_value[5] = {0, CURSURF.v0, CURSURF.u0, CURSURF.v1, CURSURF.u1};
  for (int i = 0; i < nloop; ++i) {
    const int a = loop_start(i), b = ends[i];  // points a .. b - 1
    const int n = b - a;
    const bool repeats = n > 1 && nodes[a] == nodes[b - 1];
    for (int j = a; j < b; ++j) {
      if (j + 1 < b) {
        max_du = std::max(max_du, std::fabs(bu[j + 1] - bu[j]));
        max_dv = std::max(max_dv, std::fabs(bv[j + 1] - bv[j]));
      }
      if (singular != 1) continue;
      const bool odd = side % 2 == 1;
      const double across = odd ? bv[j] : bu[j];
      if (std::fabs(across - side_value[side]) >= 1e-4) continue;
      const int last = repeats ? b - 2 : b - 1;  // the last distinct point
      const int jj = repeats && j == b - 1 ? a : j;
      const int p = jj == a ? last : jj - 1;
      const int q = jj == last ? a : jj + 1;
      pole = nodes[j], pole_prev = nodes[p], pole_next = nodes[q];
      if (odd) {
        const bool use_prev = std::fabs(bv[p] - bv[j]) > std::fabs(bv[q] - bv[j]);
        bu[j] = use_prev ? bu[p] : bu[q];
      } else {
        const bool use_prev = std::fabs(bu[p] - bu[j]) > std::fabs(bu[q] - bu[j]);
        bv[j] = use_prev ? bv[p] : bv[q];
      }
    }
    const int ls = i > 0 ? lends[i - 1] : 0;
    for (int k = ls; k < lends[i]; ++k) longest_bdy = std::max(longest_bdy, seglen[k]);
  }
}

bool Run::sample() {
  init_data_point_list(&inter);
  init_parameter_value_list(&ulist);
  init_parameter_value_list(&vlist);
  float lu = 0, at_v = CURSURF.vmin, lv = 0, at_u = CURSURF.umin;
  get_surf_param_lengths(s, lu, at_v, lv, at_u);
  int nU = 1, nV = 1;
  if (domain) {
    nU = int(std::clamp(double(lu) / maxsize + 0.5, 1.0, 500.0));
    nV = int(std::clamp(double(lv) / maxsize + 0.5, 1.0, 500.0));
  } else {
    calc_segment_count(lu, maxsize, 1.39, nU);
    calc_segment_count(lv, maxsize, 1.39, nV);
    nU = std::clamp(nU, 1, 500), nV = std::clamp(nV, 1, 500);
    if (CURSURF.closed_u && nU == 1) nU = 2;
    if (CURSURF.closed_v && nV == 1) nV = 2;
  }
  const double umin = CURSURF.umin, umax = CURSURF.umax, vmin = CURSURF.vmin, vmax = CURSURF.vmax;
  float* uf = nullptr;
  float* vf = nullptr;
  int err = 0;
  get_surface_param(s, umin, umax, vmin, vmax, nU, at_v, nV, at_u, &uf, &vf, err);
  if (err) return false;
  std::vector<float> us(size_t(nU) + 1), vs(size_t(nV) + 1);
  for (int i = 0; i <= nU; ++i) us[size_t(i)] = i == 0 ? float(umin) : i == nU ? float(umax) : float(umin + (umax - umin) * uf[i]);
  for (int j = 0; j <= nV; ++j) vs[size_t(j)] = j == 0 ? float(vmin) : j == nV ? float(vmax) : float(vmin + (vmax - vmin) * vf[j]);
  delete[] uf;
  delete[] vf;
  auto add_value = [](ParameterValue** list, int& count, float x) {
    if (is_in_parameter_value_list(*list, x)) return true;
    ParameterValue* r = creat_parameter_value(x);
    if (!r) return false;
    insert_parameter_value(list, r);
    ++count;
    return true;
  };
  for (float x : us)
    if (!add_value(&ulist, nu_count, x)) return false;
  for (float x : vs)
    if (!add_value(&vlist, nv_count, x)) return false;
  const TrimLoops trim{tu.data(), tv.data(), tends.data(), tnloop, tfirst};
  const int mode = 1, colour = -1;
  for (int i = 0; i < nU; ++i)
    for (int j = 0; j < nV; ++j) {
      const double cu[4] = {us[size_t(i)], us[size_t(i) + 1], us[size_t(i) + 1], us[size_t(i)]};
      const double cv[4] = {vs[size_t(j)], vs[size_t(j)], vs[size_t(j) + 1], vs[size_t(j) + 1]};
      DataPoint* corner[4];
      std::vector<DataPoint*> alone;
      bool ok = true;
      for (int c = 0; c < 4 && ok; ++c) {
        if ((trimmed && !in_trim(cu[c], cv[c])) || on_box_edge(cu[c], cv[c])) {
          float p[3];
          const float fu = float(cu[c]), fv = float(cv[c]);
          SURFPTSUV(s, mode, fu, fv, colour, p);
          corner[c] = creat_data_point(cu[c], cv[c], p);
          if (corner[c]) alone.push_back(corner[c]);
        } else {
          corner[c] = insert_into_sorted_data_point_list(s, &inter, cu[c], cv[c]);
        }
        ok = corner[c] != nullptr;
      }
      DomainTreeNode* cell = ok ? creat_tree_node(corner[0], corner[1], corner[2], corner[3], cu[0], cu[1], cv[0], cv[2])
                                : nullptr;
      if (cell) {
        int serr = 0;
        split_surf_domain(s, net, w, bin, cell, &inter, 1, chord, cosang, maxsize, minsize, trim, trimmed ? 1 : 0,
                          &ulist, &vlist, nu_count, nv_count, serr);
        get_max_and_min_distance(cell, max_uedge, min_uedge, max_vedge, min_vedge, max_uext, min_uext, max_vext,
                                 min_vext);
        free_domain_tree(&cell);
        ok = serr == 0;
      } else {
        ok = false;
      }
      for (DataPoint* p : alone) delete p;
      if (!ok) {
        std::printf("%s ...:  not enough memory!\n", name);
        return false;
      }
    }
  return true;
}

bool Run::fill_grid() {
  tol_u = std::max(0.15f * min_uext, 1e-4f);
  tol_v = std::max(0.15f * min_vext, 1e-4f);
  sing_u = std::max(0.33f * min_uext, 1e-5f);
  sing_v = std::max(0.33f * min_vext, 1e-5f);
  lc = std::max(max_uedge, max_vedge);
  longest = std::max(longest_bdy, lc);
  near_uedge = 1.1f * max_uedge, near_vedge = 1.1f * max_vedge;
  near_um = 1.1f * max_uext, near_vm = 1.1f * max_vext;
  bdy_um = 1.8f * max_uext, bdy_vm = 1.8f * max_vext;
  node_um = 1.5f * std::max(max_uext, max_du);
  node_vm = 1.5f * std::max(max_vext, max_dv);
  clearance = std::max(0.25f * std::min(min_uedge, min_vedge), 0.1f);
  if (trimmed) {
    boundary_node_box(nodes, nloop, ends, bmin[0], bmin[1], bmin[2], bmax[0], bmax[1], bmax[2]);
    creat_bdy_segment_tree_node(&broot, bmin[0], bmin[1], bmin[2], bmax[0], bmax[1], bmax[2]);
    if (!broot || build_bdy_segment_tree(broot, nodes, nloop, ends, bu, bv) != 0) return false;
    if (singular == 1) {
      init_bdy_segment_list(by_u);
      init_bdy_segment_list(by_v);
      lists_built = true;
      if (build_bdy_segment_list1(by_u, nodes, nloop, ends, bu, bv, 0) != 0 ||
          build_bdy_segment_list1(by_v, nodes, nloop, ends, bu, bv, 1) != 0)
        return false;
      sort_bdy_segment_list(by_u);
      sort_bdy_segment_list(by_v);
    }
    for (DataPoint* p = inter; p;) {
      DataPoint* next = p->next;
      const float xyz[3] = {p->x, p->y, p->z};
      if (too_close_to_boundary(xyz, p->u, p->v)) delete_from_data_point_list(&inter, p);
      p = next;
    }
  }
  PointCells cells;
  for (DataPoint* p = inter; p; p = p->next) cells.add(p->u, p->v);
  const int mode = 1, colour = -1;
  for (ParameterValue* a = ulist; a; a = a->next)
    for (ParameterValue* b = vlist; b; b = b->next) {
      const float u = a->value, v = b->value;
      if (cells.has(u, v) || on_box_edge(u, v)) continue;
      if (trimmed && !in_trim(u, v)) continue;
      float p[3];
      SURFPTSUV(s, mode, u, v, colour, p);
      if (trimmed && too_close_to_boundary(p, u, v)) continue;
      if (!insert_pt_into_sorted_data_point_list(&inter, u, v, p)) return false;
      cells.add(u, v);
    }
  // Grid-line arrays.
  ulines.assign(size_t(nu_count) + 10, 0), vlines.assign(size_t(nv_count) + 10, 0);
  nu = nv = 0;
  for (ParameterValue* a = ulist; a && nu < nu_count; a = a->next) ulines[size_t(nu++)] = a->value;
  for (ParameterValue* b = vlist; b && nv < nv_count; b = b->next) vlines[size_t(nv++)] = b->value;
  if (nu > 1) sort_float_values(ulines.data(), 0, nu - 1);
  if (nv > 1) sort_float_values(vlines.data(), 0, nv - 1);
  free_parameter_value_list(&ulist);
  free_parameter_value_list(&vlist);
  free_point_lists();
  return true;
}

bool Run::set_up_front() {
  h = std::make_unique<hep_front>();
  if (!init_hep_front(*h)) return false;
  heap_ready = true;
  init_front_node_list(&fnodes);
  int err = 0;
  put_bdydata_into_hep(*h, &fnodes, nodes, nloop, ends, bu, bv, seglen, lends, err);
  if (err) return false;
  if (build_has_table(table, *h) != 0) return false;
  init_tri_vertex_list(&verts);
  init_triangle_list(&tris);
  creat_front_segment_tree_node(&root);
  if (!root) return false;
  return build_front_segment_tree(root, *h) == 0;
}

// The vertex record of t that carries model node n, or null.
TriVertex* vertex_of(FrontTriangle* t, int n) {
  for (TriVertex* v : t->vertex)
    if (v->node == n) return v;
  return nullptr;
}

// The records of t's edge k ordered as (a, b); false when the edge joins
// other nodes.
bool edge_records(FrontTriangle* t, int k, int a, int b, TriVertex*& ra, TriVertex*& rb) {
  TriVertex* x = t->vertex[k];
  TriVertex* y = t->vertex[(k + 1) % 3];
  if (x->node == a && y->node == b) return ra = x, rb = y, true;
  if (x->node == b && y->node == a) return ra = y, rb = x, true;
  return false;
}

StepResult Run::step() {
  const FrontSegment seg = delete_min_from_generation_front2(*h, table, &root);
  FrontNode* S = seg.node1;
  FrontNode* E = seg.node2;
  FrontTriangle* T = seg.triangle;
  const int k = seg.edge;
  if (!S || !E) return STEP_FAIL;
  const float* PS = NODXYZ[S->node];
  const float* PE = NODXYZ[E->node];
  float mid[3], d[3], segv[3];
  for (int c = 0; c < 3; ++c) mid[c] = (PS[c] + PE[c]) / 2, d[c] = PE[c] - PS[c], segv[c] = d[c];
  float L = 0;
  {
    int flag = 0;
    float t = 0.001f;
    UNITVECTOL(d, flag, L, t);
    if (flag != 1) {
      std::printf("mesh_free_form_surf: a front segment is too short\n");
      return STEP_FAIL;
    }
  }
  // Reference normal.
  float N[3];
  int nerr = 0;
  calc_nurbs_surface_normal(s, net, w, bin, (double(S->u) + E->u) / 2, (double(S->v) + E->v) / 2, N, nerr, 0.002);
  bool n_ok = nerr == 0;
  float nT[3];
  bool have_nT = false;
  if (T) {
    const float* q0 = NODXYZ[T->vertex[0]->node];
    const float* q1 = NODXYZ[T->vertex[1]->node];
    const float* q2 = NODXYZ[T->vertex[2]->node];
    float a[3], b[3];
    if (unit_diff(q2, q0, a) && unit_diff(q1, q0, b)) {
      CROSSPROD(a, b, nT);
      have_nT = unit_tol(nT, 0.001f);
    }
  }
  if (have_nT && n_ok && dot3(nT, N) <= -0.573576f) n_ok = false;
  float NS[3], NE[3];
  int ends_state = -1;
  auto end_normals = [&] {
    if (ends_state < 0) {
      int e1 = 0, e2 = 0;
      calc_nurbs_surface_normal(s, net, w, bin, S->u, S->v, NS, e1, 0.002);
      calc_nurbs_surface_normal(s, net, w, bin, E->u, E->v, NE, e2, 0.002);
      ends_state = e1 == 0 && e2 == 0 ? 1 : 0;
    }
    return ends_state == 1;
  };
  if (!T && n_ok && S->loop > 0 && E->loop > 0 && end_normals() && dot3(NS, NE) > 0.34202f &&
      dot3(N, NS) <= -0.707169f && dot3(N, NE) <= -0.707169f)
    for (int c = 0; c < 3; ++c) N[c] = NS[c];
  int unreliable = 0;
  if (!n_ok) {
    if (!end_normals()) {
      unreliable = 1;
    } else {
      for (int c = 0; c < 3; ++c) N[c] = (NS[c] + NE[c]) / 2;
      if (!unit_tol(N, 0.001f) || (have_nT && dot3(nT, N) <= -0.573576f)) unreliable = 1;
    }
  }
  // Pole rule.
  double uS = S->u, vS = S->v, uE = E->u, vE = E->v;
  int pole_flag = 0;
  if (singular == 1) {
    const bool odd = side % 2 == 1;
    const double at = side == 1 ? CURSURF.v0 : side == 2 ? CURSURF.u0 : side == 3 ? CURSURF.v1 : CURSURF.u1;
    double& cs = odd ? vS : uS;
    double& ce = odd ? vE : uE;
    double& fs = odd ? uS : vS;
    double& fe = odd ? uE : vE;
    if (std::fabs(cs - at) < 1e-4 && std::fabs(fs - fe) >= 1e-4) fs = fe, pole_flag = 1;
    if (std::fabs(ce - at) < 1e-4 && std::fabs(fs - fe) >= 1e-4) fe = fs, pole_flag = 1;
  }
  const double umin = std::min(uS, uE), umax = std::max(uS, uE), vmin = std::min(vS, vE), vmax = std::max(vS, vE);
  const double Du = umax - umin, Dv = vmax - vmin;
  float gbox[4] = {0, 0, 0, 0};
  int gflag = 1;
  find_grid_box(ulines.data(), vlines.data(), nu, nv, umin, umax, vmin, vmax, gbox, gflag);
  const Box node_box{umin - node_um, umax + node_um, vmin - node_vm, vmax + node_vm};
  const Box wide_box{umin - 2 * node_um, umax + 2 * node_um, vmin - 2 * node_vm, vmax + 2 * node_vm};
  const Box near_box{umin - near_um, umax + near_um, vmin - near_vm, vmax + near_vm};
  const Box bdy_box{umin - bdy_um, umax + bdy_um, vmin - bdy_vm, vmax + bdy_vm};
  const Box& inner_box = S->loop > 0 || E->loop > 0 ? bdy_box : near_box;

  // Searches.
  NodePtr* nl = nullptr;
  PointPtr* pl = nullptr;
  init_node_ptr_list(&nl);
  init_point_ptr_list(&pl);
  const SingularSide sing{singular, side, pole};
  const GridLines gl{ulines.data(), vlines.data(), nu, nv};
  auto frame = [&](const Box& b, float size, int flag) {
    return SegmentFrame{N, d, PS, mid, PE, size, b.ulo, b.uhi, b.vlo, b.vhi, S, E, flag};
  };
  auto search_nodes = [&](const Box& b, int flag) {
    find_node_candidate(s, net, w, bin, NODXYZ, frame(b, longest, flag), *h, root, &nl, fnodes, sing, gl);
  };
  auto search_points = [&](const Box& b, int flag) {
    return find_inter_candidate_points(s, net, w, bin, frame(b, lc, flag), *h, root, &pl, inter, sing, gl) == 0;
  };
  ApexSegment g{};
  g.surf = s, g.net = net, g.w = w, g.bin = bin, g.xyz = NODXYZ;
  for (int c = 0; c < 3; ++c) g.s[c] = PS[c], g.e[c] = PE[c], g.seg[c] = segv[c], g.d[c] = d[c], g.n[c] = N[c];
  g.us = uS, g.vs = vS, g.ue = uE, g.ve = vE, g.umid = (uS + uE) / 2, g.vmid = (vS + vE) / 2;
  g.ns = S, g.ne = E, g.err_threshold = err_threshold, g.chordal = &chord, g.lc = lc, g.tu = tol_u, g.tv = tol_v;
  g.umax = umax, g.umin = umin, g.vmax = vmax, g.vmin = vmin;
  g.singular_surface = singular, g.side = side, g.singularity = pole_flag;
  g.pole = pole, g.pole_prev = pole_prev, g.pole_next = pole_next;
  g.lu = near_box.ulo, g.hu = near_box.uhi, g.lv = near_box.vlo, g.hv = near_box.vhi;
  g.normal_unreliable = unreliable, g.grid_fail = gflag;
  for (int c = 0; c < 4; ++c) g.grid_box[c] = gbox[c];
  ApexChoice F{}, P{};
  F.error = P.error = F.cos_apex = P.cos_apex = 2.0f;
  bool search_ok = true;
  search_nodes(node_box, unreliable);
  if (!inter && !nl) search_nodes(wide_box, 1);
  if (nl) select_front_node_apex(g, &nl, F);
  if (inter) {
    search_ok = search_points(inner_box, unreliable);
    if (search_ok && !nl && !pl) {
      search_nodes(wide_box, 1);
      if (nl) select_front_node_apex(g, &nl, F);
      search_ok = search_points(wide_box, 1);
    }
    if (search_ok && pl) select_interior_point_apex(g, &pl, P);
  }
  free_node_ptr_list(&nl);
  free_point_ptr_list(&pl);
  if (!search_ok) return STEP_FAIL;
  FrontNode* fF = static_cast<FrontNode*>(F.point);
  DataPoint* pP = static_cast<DataPoint*>(P.point);
  if (!fF && !pP) return STEP_FAIL;

  bool take_point = pP != nullptr;
  if (fF && pP) {
    const double tu = tol_u, tv = tol_v;
    const float* FX = NODXYZ[fF->node];
    const float PX[3] = {pP->x, pP->y, pP->z};
    const float eF = F.error, eP = P.error, aF = F.abs_error, aP = P.abs_error, rF = F.ratio, rP = P.ratio;
    const float icF = F.icosv, icP = P.icosv, mF = F.mdist, mP = P.mdist;
    Choice ch = OPEN;
    auto dec = [&](Choice x) {
      if (ch == OPEN) ch = x;
    };
    double Fu = fF->u, Fv = fF->v, Pu = pP->u, Pv = pP->v;
    // Stage 1.
    if (unreliable == 0) {
      const float nF = F.normal_dot_product, nP = P.normal_dot_product;
      if (((nF < 0.766044f && nP > 0.984808f) || (nF < 0.5f && nP > 0.939693f)) && eF > eP && aF > aP && rF > rP)
        dec(TAKE);
      else if (((nF > 0.984808f && nP < 0.766044f) || (nF > 0.939693f && nP < 0.5f)) && eF < eP && aF < aP &&
               rF < rP)
        dec(KEEP);
      if (ch == OPEN && nF > 0.939693f && nP > 0.939693f && nF < nP && 0.5f * eF > eP && 0.5f * aF > aP &&
          0.5f * rF > rP)
        dec(TAKE);
    }
    if (ch == OPEN && S->loop > 0 && S->loop == E->loop && fF->loop == S->loop && icP > -0.707169f &&
        icF < -0.965926f)
      dec(TAKE);
    if (ch == OPEN) {
      if (fF->node != pole) {
        const bool nu_ = std::fabs(Pu - Fu) < tu, nv_ = std::fabs(Pv - Fv) < tv;
        auto at_u_end = [&](double x) { return std::fabs(x - umin) < tu || std::fabs(x - umax) < tu; };
        auto at_v_end = [&](double x) { return std::fabs(x - vmin) < tv || std::fabs(x - vmax) < tv; };
        const bool beyond_v = (Fv >= vmax && Pv >= vmax) || (Fv <= vmin && Pv <= vmin);
        const bool beyond_u = (Fu >= umax && Pu >= umax) || (Fu <= umin && Pu <= umin);
        if ((nu_ && (at_u_end(Fu) || at_u_end(Pu))) || (nv_ && (at_v_end(Fv) || at_v_end(Pv))) ||
            (nu_ && beyond_v) || (std::fabs(Fv - Pv) < tu && beyond_u)) {
          const float cF = std::min(calc_pt_seg_distance(FX, PS, PX), calc_pt_seg_distance(FX, PE, PX));
          const float cP = std::min(calc_pt_seg_distance(PX, PS, FX), calc_pt_seg_distance(PX, PE, FX));
          if (0.1f * minsize > cF && cP > 15 * cF)
            dec(KEEP);
          else if (0.1f * minsize > cP && cF > 15 * cP)
            dec(TAKE);
        }
      }
      if (ch == OPEN && !(Du >= 1.6 * tu || Dv >= 1.6 * tv)) {
        if (eF > eP && aF > aP && rF > rP)
          dec(TAKE);
        else if (eF < eP && aF < aP && rF < rP)
          dec(KEEP);
        else
          dec(F.cos_apex <= P.cos_apex ? KEEP : TAKE);
      }
    }
    if (singular == 1) {
      const bool odd = side % 2 == 1;
      const double at = side == 1 ? CURSURF.v0 : side == 2 ? CURSURF.u0 : side == 3 ? CURSURF.v1 : CURSURF.u1;
      auto adjust = [&](double& cu, double& cv, double other_c) {
        double& con = odd ? cv : cu;
        double& fre = odd ? cu : cv;
        if (std::fabs(con - at) >= 1e-4) return;
        const double cS = odd ? vS : uS, cE = odd ? vE : uE;
        const bool at_e = std::fabs(other_c - cE) < 1e-4 && !(std::fabs(other_c - cS) < 1e-4);
        fre = at_e ? (odd ? uE : vE) : (odd ? uS : vS);
      };
      adjust(Pu, Pv, odd ? Fv : Fu);
      adjust(Fu, Fv, odd ? Pv : Pu);
    }
    // Stage 2.
    if (ch == OPEN) {
      auto win_u = [&](double x) { return umin - 6 * tu <= x && x <= umax + 6 * tu; };
      auto win_v = [&](double x) { return vmin - 6 * tv <= x && x <= vmax + 6 * tv; };
      if (((win_u(Fu) && win_u(Pu)) || (win_v(Fv) && win_v(Pv))) &&
          ((mF > 1.6f * mP && icP > -0.173648f && icF > -0.173648f) || (mF > 2.5f * mP && icP > -0.5f && icF > -0.5f)) &&
          F.cos_apex > P.cos_apex)
        dec(TAKE);
    }
    auto in_ub = [&](double x) { return umin - tu <= x && x <= umax + tu; };
    auto in_vb = [&](double x) { return vmin - tv <= x && x <= vmax + tv; };
    if (ch == OPEN) {
      const double A = std::sqrt(double(near_uedge) * near_uedge + double(L) * L);
      const double B = std::sqrt(double(near_vedge) * near_vedge + double(L) * L);
      if (Du >= tu && Dv < 0.5 * tv && in_ub(Fu) && mF > B && mF > mP && icF > -0.087155f) dec(TAKE);
      if (ch == OPEN && Dv >= tv && Du < 0.5 * tu && in_vb(Fv) && mF > A && mF > mP && icF > -0.087155f) dec(TAKE);
    }
    if (ch == OPEN) {
      const Box& b = S->loop > 0 || E->loop > 0 || fF->loop > 0 ? node_box : near_box;
      const bool fi = b.holds(Fu, Fv), pi = b.holds(Pu, Pv);
      if (!fi && pi) dec(TAKE);
      if (fi && !pi) dec(KEEP);
    }
    if (ch == OPEN && gflag == 0) {
      const bool fi = is_pt_in_box(Fu, Fv, gbox) == 1, pi = is_pt_in_box(Pu, Pv, gbox) == 1;
      if (fi && !pi) dec(KEEP);
      if (pi && !fi) dec(TAKE);
    }
    if (ch == OPEN) {
      ApexCandidate cf{fF, float(Fu), float(Fv), {FX[0], FX[1], FX[2]}, fF->node, fF->loop, F};
      ApexCandidate cp{pP, float(Pu), float(Pv), {PX[0], PX[1], PX[2]}, 0, 0, P};
      const int r = compare_front_step_apexes(g, cf, cp);
      if (r > 0) dec(TAKE);
      if (r < 0) dec(KEEP);
    }
    // Stage 3.
    Choice result = ch;
    const double e = err_threshold, t = 1.42 * lc;
    bool decided = false;
    if (e >= eP && e >= eF) {
      if (F.far_dist > t && t > P.far_dist) result = TAKE, decided = true;
      else if (F.far_dist < t && t < P.far_dist) result = ch == OPEN ? KEEP : ch, decided = true;
    }
    if (!decided && ch != OPEN) decided = true;
    if (!decided) {
      result = KEEP;
      if ((chord > aF && chord > aP) || (eP <= 5e-5f && eF <= 5e-5f)) {
        result = F.cos_apex > P.cos_apex ? TAKE : KEEP;
      } else if (std::fabs(eP - eF) > e) {
        const float kP = icP < -0.707169f ? 2 : icP < -0.573576f ? 1.5f : icP < -0.087155f ? 1.1f : icP < -0.01f ? 1.05f : 1;
        if (eP <= eF - e) {
          const float kF = icF < -0.707169f ? 2 : icF < -0.573576f ? 1.5f : icF < -0.087155f ? 1.1f : 0;
          if (aF > kP * aP || eP < eF - kP * e || (aP < aF && icP > icF))
            result = TAKE;
          else if (kF > 0 && icP > -0.01f && aP < kF * aF)
            result = TAKE;
        }
      } else {
        auto cls = [](float x) {
          return x < -0.707169f ? 1 : x < -0.573576f ? 2 : x < -0.422618f ? 3 : x < -0.087155f ? 4 : 0;
        };
        static const float fa[5] = {0, 2, 1.5f, 1.3f, 1.1f}, fb[5] = {0, 4, 3.5f, 3, 2.5f};
        const double D = std::fabs(aF - aP);
        Choice c = OPEN;
        for (int q = 1; q <= 4 && c == OPEN; ++q) {
          const float a = fa[q], b = fb[q];
          if (cls(icP) == q) {
            if (aF > a * aP || (eF > b * eP && e >= D) || (aF > aP && icP > icF))
              c = TAKE;
            else if (aP > a * aF || (eP > b * eF && e >= D) || (aF < aP && icF > icP))
              c = KEEP;
          }
          if (c == OPEN && cls(icF) == q) {
            if (aP > a * aF || (eP > b * eF && e >= D) || (aF < aP && icF > icP))
              c = KEEP;
            else if (a * aF > aP || (b * eF > eP && e >= D) || (aF > aP && icF < icP))
              c = TAKE;
          }
        }
        if (c == OPEN) {
          if (icP - 0.2f > icF && aF > aP)
            c = TAKE;
          else if (icP < icF - 0.2f && aF < aP)
            c = KEEP;
          else if (icP > -0.001f && icF > -0.001f && aF > 1.1f * aP && eF > eP)
            c = TAKE;
          else if (!(icP > -0.001f && icF > -0.001f && aP > 1.1f * aF && eF < eP) && F.cos_apex > P.cos_apex)
            c = TAKE;
          else
            c = KEEP;
        }
        result = c;
      }
    }
    take_point = result == TAKE;
  }

  FrontTriangle* t = nullptr;
  if (take_point) {
    const float xyz[3] = {pP->x, pP->y, pP->z};
    const float pu = pP->u, pv = pP->v;
    FrontNode* nn = creat_node(pu, pv, 0, 0);
    if (!nn) return STEP_FAIL;
    delete_from_data_point_list(&inter, pP);
    int id = 0, st = 0;
    ADDNODE(xyz[0], xyz[1], xyz[2], id, st);
    if (st == 2) {
      delete nn;
      node_status = 2;
      std::printf("Number of nodes exceeds NASIZE\n");
      return STEP_NODES_FULL;
    }
    nn->node = id;
    if (step_no > 1 && is_repeated_triangle(prev, S->node, id, E->node)) {
      delete nn;
      std::printf("Repeated triangles appear\n");
      return STEP_FAIL;
    }
    prev[0] = S->node, prev[1] = id, prev[2] = E->node;
    push_front_node(&fnodes, nn);
    TriVertex* vn = vertex(pu, pv, id);
    if (!vn) return STEP_FAIL;
    if (T) {
      t = creat_new_triangle(T->vertex[k], vn, T->vertex[(k + 1) % 3]);
      if (!t) return STEP_FAIL;
      t->neighbour[2] = T;
      T->neighbour[k] = t;
    } else {
      TriVertex* a = vertex(S->u, S->v, S->node);
      TriVertex* b = vertex(E->u, E->v, E->node);
      if (!a || !b || !(t = creat_new_triangle(a, vn, b))) return STEP_FAIL;
    }
    push_triangle(&tris, t);
    if (!push_segment(S, nn, t, 0) || !push_segment(nn, E, t, 1)) return STEP_FAIL;
  } else {
    if (step_no > 1 && is_repeated_triangle(prev, S->node, fF->node, E->node)) {
      std::printf("Repeated triangles appear\n");
      return STEP_FAIL;
    }
    prev[0] = S->node, prev[1] = fF->node, prev[2] = E->node;
    auto take_segment = [&](FrontNode* a, FrontNode* b, FrontTriangle*& x, int& j, bool& lost) {
      int flag = 0;
      HasSegment* r = find_segment_by_nodes(table, a, b, flag);
      if (flag == 1) lost = true;
      if (!r) return false;
      const FrontSegment& fs = h->seg[r->hep_id];
      x = fs.triangle, j = fs.edge;
      delete_segment_at_hep_id(*h, table, &root, r->hep_id);
      return true;
    };
    FrontTriangle* X1 = nullptr;
    FrontTriangle* X2 = nullptr;
    int j1 = -1, j2 = -1;
    bool lost1 = false, lost2 = false;
    const bool sf = take_segment(S, fF, X1, j1, lost1);
    const bool fe = take_segment(fF, E, X2, j2, lost2);
    if ((!sf && lost1) || (!fe && lost2)) return STEP_FAIL;
    // A segment found without a triangle behind it is a boundary segment:
    // its vertex records are made new.
    TriVertex* rs = nullptr;
    TriVertex* rf = nullptr;
    TriVertex* re = nullptr;
    if (sf && X1 && !edge_records(X1, j1, S->node, fF->node, rs, rf)) {
      std::printf("main: wrong side appeared 1\n");
      return STEP_FAIL;
    }
    if (fe && X2) {
      TriVertex* f2 = nullptr;
      if (!edge_records(X2, j2, fF->node, E->node, f2, re)) {
        std::printf("main: wrong side appeared 2\n");
        return STEP_FAIL;
      }
      if (!rf) rf = f2;
    }
    if (T) {
      if (!rs) rs = T->vertex[k]->node == S->node ? T->vertex[k] : vertex_of(T, S->node);
      if (!re) re = T->vertex[(k + 1) % 3]->node == E->node ? T->vertex[(k + 1) % 3] : vertex_of(T, E->node);
      if (!rs || !re) {
        std::printf("main: vertex not found 1\n");
        return STEP_FAIL;
      }
    }
    if (!rs) rs = vertex(S->u, S->v, S->node);
    if (!rf) rf = vertex(fF->u, fF->v, fF->node);
    if (!re) re = vertex(E->u, E->v, E->node);
    if (!rs || !rf || !re || !(t = creat_new_triangle(rs, rf, re))) return STEP_FAIL;
    if (sf && X1) t->neighbour[0] = X1, X1->neighbour[j1] = t;
    if (fe && X2) t->neighbour[1] = X2, X2->neighbour[j2] = t;
    if (T) t->neighbour[2] = T, T->neighbour[k] = t;
    push_triangle(&tris, t);
    if (!sf && !push_segment(S, fF, t, 0)) return STEP_FAIL;
    if (!fe && !push_segment(fF, E, t, 1)) return STEP_FAIL;
    const int sn = S->node, en = E->node;
    if (!hep_front_has_node(*h, sn)) delete_from_front_node_list(&fnodes, S);
    if (!hep_front_has_node(*h, en)) delete_from_front_node_list(&fnodes, E);
  }
  return STEP_DONE;
}

bool Run::improve() {
  u_above.assign(size_t(nu) + 10, 0), u_below.assign(size_t(nu) + 10, 0);
  v_above.assign(size_t(nv) + 10, 0), v_below.assign(size_t(nv) + 10, 0);
  const GridBands gb{ulines.data(), vlines.data(), u_above.data(), u_below.data(), v_above.data(), v_below.data(),
                     nu, nv};
  auto bands = [&](void (*f)(int, const float*, float*, float*)) {
    f(nu, ulines.data(), u_above.data(), u_below.data());
    f(nv, vlines.data(), v_above.data(), v_below.data());
  };
  bands(set_quarter_grid_line_bands);
  int changed = 1;
  for (int r = 0; r < 10 && changed; ++r) {
    changed = 0;
    if (swap_grid_crossing_edges(tris, gb, singular, side, pole, changed)) return false;
  }
  bands(set_grid_line_bands);
  if (pair_grid_corner_triangles(tris, 0.02, pole)) return false;
  for (double step : {15.0, 5.0}) {
    changed = 1;
    for (int r = 0; r < 10 && changed; ++r) {
      changed = 0;
      if (swap_edges_for_surface_fit(tris, s, gb, chord, pole, step, -0.766044, changed)) return false;
    }
  }
  bands(set_third_grid_line_bands);
  if (pair_grid_corner_triangles(tris, 0.02, pole)) return false;
  const auto& pairs = BEST_NEIGHBOR_PAIRS;
  for (const auto& p : pairs)
    if (pair_best_neighbors(tris, gb, p[0], p[1], pole)) return false;
  return true;
}

void Run::output() {
  const int type = 4;
  auto write = [&](const int* n, int count) {
    ADDSHELLELEM(n, type, part, count, ELEMTYPE2D, elem_status);
    if (elem_status == 1) std::printf("Number of elems exceeds NASIZE\n");
    return elem_status != 1;
  };
  auto triangle = [&](const FrontTriangle* t) {
    const int n[4] = {t->vertex[0]->node, t->vertex[1]->node, t->vertex[2]->node, t->vertex[2]->node};
    return write(n, 3);
  };
  // The elements go in only when all of them fit.
  long paired = 0, single = 0;
  for (FrontTriangle* t = tris; t; t = t->next) (t->spouse ? paired : single)++;
  const long need = single + (ELEMTYPE2D == 1 ? paired : (paired + 1) / 2);
  if (NELEM + need > ELEMCAP) {
    elem_status = 1;
    std::printf("Number of elems exceeds NASIZE\n");
    return;
  }
  for (FrontTriangle* t = tris; t; t = t->next)
    if (!t->spouse && !triangle(t)) return;
  for (FrontTriangle* t = tris; t; t = t->next) {
    FrontTriangle* m = t->spouse;
    if (!m) continue;
    int i = 0;
    while (i < 3 && t->neighbour[i] != m) ++i;
    const int o = i < 3 ? triangle_opposed_vertex(m, t) : -1;
    t->spouse = nullptr;
    if (m->spouse == t) m->spouse = nullptr;
    if (o < 0) {
      // Not a neighbour of its partner: both stay triangles.
      std::printf("main: the spouse not opposed\n");
      if (!triangle(t)) return;
      if (!m->spouse && !triangle(m)) return;
      continue;
    }
    const int n[4] = {t->vertex[i]->node, m->vertex[o]->node, t->vertex[(i + 1) % 3]->node,
                      t->vertex[(i + 2) % 3]->node};
    if (!write(n, 4)) return;
  }
}

// The model's node counters before a run, restored when the run fails so
// that it leaves no node without elements (the run's nodes are the last
// ones in the table).
struct NodeMark {
  int nnode = NNODE, maxnid = MAXNID;
  void restore() const {
    if (NNODE >= nnode && NNODE - nnode == MAXNID - maxnid) NNODE = nnode, MAXNID = maxnid;
  }
};

bool usable_sizes(const char* name, float chord, float cosang, float maxsize, float minsize) {
  if (maxsize > 0 && minsize >= 0 && chord >= 0 && !std::isnan(cosang) && !(minsize == 0 && chord == 0))
    return true;
  std::printf("%s: the element sizes are not usable\n", name);
  return false;
}

// Set-up shared by both meshers: surface data, trim loops, the boundary's
// collapsed-side correction, sampling and grid lines. false ends the call
// (fail says whether as a failure).
bool prepare(Run& run, int& fail) {
  if (CURSURF.surf != run.s) LOADCURSURF(run.s);
  if (CURSURF.surf != run.s || !run.read_surface(fail)) {
    fail = 1;
    return false;
  }
  run.err_threshold = run.chord > 0.5f ? 0.1f : double(run.chord) > 0.2 ? 0.05f : double(run.chord) > 0.1 ? 0.02f : 0.01f;
  if (!run.read_trim_loops(fail)) return false;
#ifndef NDEBUG
  {
    // The domain lies on the left of its loops: outer loops counter-clockwise
    // in (u, v), holes clockwise, so the loops enclose a positive area.
    double area = 0;
    for (int i = 0; i < run.nloop; ++i)
      for (int j = run.loop_start(i); j + 1 < run.ends[i]; ++j)
        area += double(run.bu[j]) * run.bv[j + 1] - double(run.bu[j + 1]) * run.bv[j];
    assert(area > 0);
  }
#endif
  run.boundary_statistics();
  if (!run.sample() || !run.fill_grid()) {
    fail = 1;
    return false;
  }
  return true;
}

// Repeats a swap pass while it changes something, at most ten runs; a pass
// that reports broken links (1) ends the series.
template <class Pass>
void repeat(Pass pass) {
  int changed = 1;
  for (int r = 0; r < 10 && changed; ++r) {
    changed = 0;
    if (pass(changed)) break;
  }
}

// The domain-triangulation mesher's triangulation copied into the front
// mesher's records (same edge numbering and orientation), in list order.
bool take_triangulation(Run& run, const Triangulation* tri) {
  std::unordered_map<const DelaunayVertex*, TriVertex*> vx;
  std::unordered_map<const DelaunayTriangle*, FrontTriangle*> tx;
  std::vector<const DelaunayTriangle*> order;
  for (const DelaunayTriangle* t = first_triangle(tri); t; t = next_triangle(t)) order.push_back(t);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const DelaunayTriangle* t = *it;
    TriVertex* v[3];
    for (int k = 0; k < 3; ++k) {
      const DelaunayVertex* d = t->v[k];
      auto f = vx.find(d);
      if (f == vx.end()) {
        TriVertex* r = run.vertex(d->x, d->y, d->id);
        if (!r) return false;
        f = vx.emplace(d, r).first;
      }
      v[k] = f->second;
    }
    FrontTriangle* ft = creat_new_triangle(v[0], v[1], v[2]);
    if (!ft) return false;
    push_triangle(&run.tris, ft);
    tx[t] = ft;
  }
  for (const DelaunayTriangle* t : order)
    for (int k = 0; k < 3; ++k) {
      auto f = tx.find(t->nb[k]);
      tx[t]->neighbour[k] = f == tx.end() ? nullptr : f->second;
    }
  return true;
}

// The front loop, passes and output after the shared set-up.
void mesh_by_front(Run& run, const NodeMark& mark, int& fail) {
  int& elem_status = run.elem_status;
  if (!run.set_up_front()) {
    fail = 1;
    return;
  }
  while (!hep_front_is_empty(*run.h)) {
    const StepResult r = run.step();
    if (r == STEP_NODES_FULL) return mark.restore();
    if (r == STEP_FAIL) {
      fail = 1;
      return mark.restore();
    }
    if (++run.step_no > MAX_SURF_ELEM_NUM && !hep_front_is_empty(*run.h)) {
      std::printf("Elem num exceeds MAX_SURF_ELEM_NUM\n");
      fail = 1;
      return mark.restore();
    }
  }
  if (!run.improve()) {
    fail = 1;
    return mark.restore();
  }
  run.output();
  if (elem_status == 1) mark.restore();
}

// The triangulation, passes and output after the shared set-up.
void mesh_by_domain_triangulation(Run& run, const NodeMark& mark, int& fail) {
  const int s = run.s, nloop = run.nloop;
  const int* ends = run.ends;
  const int* nodes = run.nodes;
  const float chord = run.chord, maxsize = run.maxsize;
  int& elem_status = run.elem_status;
  int& node_status = run.node_status;
  const float* bu = run.bu;
  const float* bv = run.bv;
  const float* seglen = run.seglen;
  const int* lends = run.lends;
  // The boundary triangulation of a normalised copy of the parameters.
  const int npts = ends[nloop - 1];
  std::vector<float> cu(bu, bu + npts), cv(bv, bv + npts);
  double bumin = 0, bumax = 0, bvmin = 0, bvmax = 0;
  get_loops_bounding_box(nloop, ends, cu.data(), cv.data(), bumin, bumax, bvmin, bvmax);
  DelaunayVertex* list = nullptr;
  DelaunayVertex* enclosing[3] = {nullptr, nullptr, nullptr};
  int error = 0;
  Triangulation* tri = triangulate_surf_via_bdy_params(list, nodes, nloop, ends, cu.data(), cv.data(), seglen, lends,
                                                       bumin, bumax, bvmin, bvmax, enclosing, error);
  auto release = [&] {
    if (tri) free_triangulation(tri);
    free_vertex_list(list);
    free_enclosing_vertices(enclosing);
  };
  auto failed = [&] {
    release();
    fail = 1;
    mark.restore();
  };
  if (!tri) return failed();
  const double scale = std::max(bumax - bumin, bvmax - bvmin);
  for (DataPoint* p = run.inter; p; p = p->next) {
    float x = p->u, y = p->v;
    normalise_point(x, y, bumin, bvmin, scale);
    DelaunayVertex* d = creat_vertex(x, y, x, y, 0, 0);
    if (!d) {
      std::printf("mesh_surfs_via_dom_trian: not enough menory\n");
      return failed();
    }
    push_vertex(list, d);
    // A point on an existing vertex stays out, and so does its node.
    if (!insert_point(tri, d)) continue;
    int id = 0, st = 0;
    ADDNODE(p->x, p->y, p->z, id, st);
    if (st == 2) {
      node_status = 2;
      release();
      return mark.restore();
    }
    d->id = id;
  }
  mark_outside_triangles(tri, error);
  if (error) return failed();
  remove_marked_triangles(tri);
  denormalise_vertices(list, bumin, bumax, bvmin, bvmax);
  for (const DelaunayTriangle* t = first_triangle(tri); t; t = next_triangle(t))
    for (const DelaunayVertex* v : t->v)
      if (v->id < 1) return failed();
  const bool copied = take_triangulation(run, tri);
  release();
  if (!copied) {
    fail = 1;
    return mark.restore();
  }
  // Improvement and pairing passes.
  const int nu = run.nu, nv = run.nv;
  run.u_above.assign(size_t(nu) + 10, 0), run.u_below.assign(size_t(nu) + 10, 0);
  run.v_above.assign(size_t(nv) + 10, 0), run.v_below.assign(size_t(nv) + 10, 0);
  const GridBands gb{run.ulines.data(), run.vlines.data(), run.u_above.data(), run.u_below.data(),
                     run.v_above.data(), run.v_below.data(), nu, nv};
  auto bands = [&](void (*f)(int, const float*, float*, float*)) {
    f(nu, run.ulines.data(), run.u_above.data(), run.u_below.data());
    f(nv, run.vlines.data(), run.v_above.data(), run.v_below.data());
  };
  const int pole = run.pole;
  bands(set_half_grid_line_bands);
  repeat([&](int& c) { return swap_edges_for_chord_and_length(run.tris, s, maxsize, chord, pole, c), 0; });
  repeat([&](int& c) { return swap_grid_crossing_edges(run.tris, gb, run.singular, run.side, pole, c); });
  repeat([&](int& c) { return swap_obtuse_edges_for_surface_normal(run.tris, s, run.net, run.w, run.bin, pole, c), 0; });
  pair_grid_corner_triangles(run.tris, 0.02, pole);
  bands(set_grid_line_bands);
  for (double step : {15.0, 5.0})
    repeat([&](int& c) { return swap_edges_for_surface_fit(run.tris, s, gb, chord, pole, step, -0.766044, c); });
  repeat([&](int& c) { return swap_edges_for_length(run.tris, s, maxsize, chord, pole, c), 0; });
  bands(set_third_grid_line_bands);
  pair_grid_corner_triangles(run.tris, 0.02, pole);
  for (const auto& p : BEST_NEIGHBOR_PAIRS) pair_best_neighbors(run.tris, gb, p[0], p[1], pole);
  run.output();
  if (elem_status == 1) mark.restore();
}

void mesh_one_surf(bool domain, const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                   float* bu, float* bv, const float* seglen, const int* lends, const float& chord,
                   const float& cosang, const float& maxsize, const float& minsize, int& elem_status,
                   int& node_status, int& fail) {
  if (nloop <= 0) return;
  const char* name = domain ? "mesh_surfs_via_dom_trian" : "mesh_free_form_surf";
  if (!usable_sizes(name, chord, cosang, maxsize, minsize)) {
    fail = 1;
    return;
  }
  const NodeMark mark;
  Run run(s, part, nodes, nloop, ends, bu, bv, seglen, lends, chord, cosang, maxsize, minsize, elem_status,
          node_status);
  run.domain = domain;
  run.name = name;
  if (!prepare(run, fail)) return;
  if (domain)
    mesh_by_domain_triangulation(run, mark, fail);
  else
    mesh_by_front(run, mark, fail);
}

}  // namespace

void mesh_free_form_surf(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                         float* bu, float* bv, const float* seglen, const int* lends, const float& chord,
                         const float& cosang, const float& maxsize, const float& minsize, int& elem_status,
                         int& node_status, int& fail) {
  mesh_one_surf(false, s, part, nodes, nloop, ends, bu, bv, seglen, lends, chord, cosang, maxsize, minsize,
                elem_status, node_status, fail);
}

void mesh_surfs_via_dom_trian(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                              float* bu, float* bv, const float* seglen, const int* lends, const float& chord,
                              const float& cosang, const float& maxsize, const float& minsize, int& elem_status,
                              int& node_status, int& fail) {
  mesh_one_surf(true, s, part, nodes, nloop, ends, bu, bv, seglen, lends, chord, cosang, maxsize, minsize,
                elem_status, node_status, fail);
}
