// Removal of interior nodes where only three quads meet: N and its widest
// quad Qw = (N, s1, O, s2) go, Qp = (N, s3, Op, s1) becomes (O, s3, Op, s1)
// and Qn = (N, s2, On, s3) becomes (O, s2, On, s3).
#include "geometry/bdy_records.h"
#include "mesh/pavedclean/paved_clean_passes.h"
#include "model/kernel_utils.h"

void get_quad_fan_normal(int n, const NodeFanEntry* fan, const ElemNode* N, float* normal, int& flag) {
  normal[0] = normal[1] = normal[2] = 0;
  flag = -1;
  if (n != 3) return;
  for (int k = 0; k < 3; ++k) {
    const ElemNode* O = fan_opposite_node(fan[k], N);
    float a[3], b[3], c[3];
    if (!O || !fan[k].entry || !fan[k].exit || !unit_between(node_xyz(N), node_xyz(O), a) ||
        !unit_between(node_xyz(fan[k].entry), node_xyz(fan[k].exit), b) || !unit_cross(a, b, c))
      continue;
    for (int i = 0; i < 3; ++i) normal[i] += c[i];
  }
  float len = 0;
  normalize_3d_vector(normal, len, flag, 1e-4f);
}

// Sign and cosine of the angle at N in fan entry k; false when a spoke is
// too short.
static bool angle_at_node(const NodeFanEntry& e, const ElemNode* N, const float* normal, int& sign, float& cosine) {
  float a[3], b[3], c[3];
  if (!unit_between(node_xyz(N), node_xyz(e.entry), a) || !unit_between(node_xyz(N), node_xyz(e.exit), b)) return false;
  if (!unit_cross(a, b, c)) {
    sign = 0, cosine = -1;
  } else {
    sign = DOTPROD(c, normal) > 1e-4f ? 1 : -1;
    cosine = DOTPROD(a, b);
  }
  return true;
}

static bool three_quad_node(const NodeSlot* table, const ElemNode* O) {
  int n = 0;
  for (const ElemRef* r = table[O->slot].elements; r; r = r->next, ++n)
    if (!r->elem || r->elem->count != 4) return false;
  return n == 3;
}

// The nodes of the repair around entry w.
struct Valence3 {
  ElemNode *s1, *s2, *s3, *O, *Op, *On;
  ElemRec *Qw, *Qp, *Qn;
};

// The node of quad e that is none of a, b, c.
static ElemNode* fourth_node(const ElemRec* e, const ElemNode* a, const ElemNode* b, const ElemNode* c) {
  for (int k = 0; k < 4; ++k)
    if (e->nodes[k] && e->nodes[k] != a && e->nodes[k] != b && e->nodes[k] != c) return e->nodes[k];
  return nullptr;
}

static bool valence3_names(const NodeFanEntry* fan, const ElemNode* N, int w, Valence3& v, int& err) {
  const int p = (w + 2) % 3, q = (w + 1) % 3;
  v.Qw = fan[w].element, v.Qp = fan[p].element, v.Qn = fan[q].element;
  v.s1 = fan[w].entry, v.s2 = fan[w].exit, v.s3 = fan[q].exit;
  v.O = fan_opposite_node(fan[w], N);
  v.Op = v.Qp->count == 4 ? fourth_node(v.Qp, v.s1, N, v.s3) : nullptr;
  v.On = v.Qn->count == 4 ? fourth_node(v.Qn, v.s2, N, v.s3) : nullptr;
  if (!v.O || !v.Op || !v.On) {
    err = 1;
    return false;
  }
  return true;
}

static void remove_node(NodeSlot* table, ElemList* list, ElemNode* N, const Valence3& v, int& err) {
  ElemNode* const qp[4] = {v.O, v.s3, v.Op, v.s1};
  ElemNode* const qn[4] = {v.O, v.s2, v.On, v.s3};
  reshape_paver_elem(table, list, v.Qp, 4, qp, err);
  if (err) return;
  reshape_paver_elem(table, list, v.Qn, 4, qn, err);
  if (err) return;
  ElemRec* gone = v.Qw;
  discard_paver_elem(table, list, &gone);
  free_paver_node_if_unused(table, N);
}

void remove_valence3_node(PaveSurface* surf, NodeSlot* table, int /*count*/, double x, ElemList* list, int n,
                          const NodeFanEntry* fan, ElemNode* N, int& err) {
  err = 0;
  float normal[3];
  int flag = 0;
  get_quad_fan_normal(n, fan, N, normal, flag);
  if (flag != 1) return;
  int w = 0, s = 0;
  float c = 0;
  for (int k = 0; k < 3; ++k) {
    int sk;
    float ck;
    if (!angle_at_node(fan[k], N, normal, sk, ck)) return;
    if (k == 0 || corner_is_worse(sk, ck, s, c)) w = k, s = sk, c = ck;
  }
  if (s == 1 && c > -0.422618f) return;
  Valence3 v;
  if (!valence3_names(fan, N, w, v, err)) return;
  const bool o3 = three_quad_node(table, v.O);
  if (!o3 && s == 1 && c > -0.642788f) return;
  int ok1 = 0, ok2 = 0;
  check_moved_corner(node_xyz(v.s1), node_xyz(v.Op), node_xyz(v.O), normal, ok1);
  check_moved_corner(node_xyz(v.s2), node_xyz(v.O), node_xyz(v.On), normal, ok2);
  float off[3], L = 0;
  if (ok1 && ok2) {
    double f = 2.0;
    if (s >= 1) {
      if (c < -0.965926f) f = o3 ? 1.9 : 1.8;
      else if (c < -0.906307f) f = o3 ? 1.85 : 1.6;
      else if (c < -0.819152f) f = o3 ? 1.8 : 1.6;
      else if (c < -0.707169f) f = o3 ? 1.75 : 1.55;
      else f = o3 ? 1.6 : 1.5;
    }
    float d = 0;
    DIST3D(node_xyz(v.O), node_xyz(v.s3), d);
    DIST3D(node_xyz(N), node_xyz(v.s3), L);
    if (d < f * x || L < 0.2 * x) {
      remove_node(table, list, N, v, err);
      return;
    }
  } else if (!unit_between(node_xyz(N), node_xyz(v.s3), off, static_cast<float>(0.2 * x))) {
    return;
  }
  // Move one third of the way towards s3.
  if (!unit_between(node_xyz(N), node_xyz(v.s3), off, 1e-4f, &L) || L <= 0.8 * x) return;
  float P[3];
  for (int i = 0; i < 3; ++i) P[i] = node_xyz(N)[i] + off[i] * (L * 0.3333f);
  int ok = 0;
  check_moved_corner(P, node_xyz(v.s2), node_xyz(v.s1), normal, ok);
  if (ok) move_paver_node_to(surf, N, P);
}

void remove_valence3_node_beside_valence3(PaveSurface* /*surf*/, NodeSlot* table, int /*count*/, double x,
                                          ElemList* list, int n, const NodeFanEntry* fan, ElemNode* N, int& err) {
  err = 0;
  float normal[3];
  int flag = 0;
  get_quad_fan_normal(n, fan, N, normal, flag);
  if (flag != 1) return;
  int w = -1, s = 0;
  float c = 0;
  for (int k = 0; k < 3; ++k) {
    const ElemNode* O = fan_opposite_node(fan[k], N);
    if (!O || !three_quad_node(table, O)) continue;
    int sk;
    float ck;
    if (!angle_at_node(fan[k], N, normal, sk, ck)) return;
    if (w < 0 || corner_is_worse(sk, ck, s, c)) w = k, s = sk, c = ck;
  }
  if (w < 0 || (s == 1 && c > -0.173648f)) return;
  Valence3 v;
  if (!valence3_names(fan, N, w, v, err)) return;
  float a[3], b[3], cr[3];
  if (unit_between(node_xyz(v.O), node_xyz(v.s1), a) && unit_between(node_xyz(v.O), node_xyz(v.s2), b) &&
      unit_cross(a, b, cr) && DOTPROD(cr, normal) > 1e-4f && DOTPROD(a, b) > -0.173648f)
    return;
  int ok1 = 0, ok2 = 0;
  check_moved_corner(node_xyz(v.s1), node_xyz(v.Op), node_xyz(v.O), normal, ok1);
  check_moved_corner(node_xyz(v.s2), node_xyz(v.O), node_xyz(v.On), normal, ok2);
  if (!ok1 || !ok2) return;
  double f = 2.0;
  if (s >= 1) {
    if (c < -0.965926f) f = 1.95;
    else if (c < -0.906307f) f = 1.9;
    else if (c < -0.819152f) f = 1.85;
    else if (c < -0.707169f) f = 1.8;
    else f = 1.75;
  }
  float d = 0;
  DIST3D(node_xyz(v.O), node_xyz(v.s3), d);
  if (d > f * x) return;
  remove_node(table, list, N, v, err);
}

using Valence3Repair = void (*)(PaveSurface*, NodeSlot*, int, double, ElemList*, int, const NodeFanEntry*,
                                ElemNode*, int&);

static void valence3_pass(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list, int& err,
                          Valence3Repair repair) {
  err = 0;
  NodeFan fan;
  for (int i = 0; i < count; ++i) {
    ElemNode* N = table[i].node;
    if (!N || N->loop_tag >= 1 || !table[i].elements) continue;
    int quads = 0;
    bool tri = false;
    for (const ElemRef* r = table[i].elements; r && !tri; r = r->next) {
      const int c = r->elem ? r->elem->count : 0;
      if (c == 3) tri = true;
      else if (c == 4) ++quads;
      else {
        err = 1;
        return;
      }
    }
    if (tri || quads != 3) continue;
    int n = 3;
    build_node_fan(table, count, table[i].elements->elem, N, n, fan.entry, err);
    if (err) return;
    repair(surf, table, count, x, list, n, fan.entry, N, err);
    if (err) return;
  }
}

void remove_valence3_quad_nodes(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list, int& err) {
  valence3_pass(surf, table, count, x, list, err, remove_valence3_node);
}

void remove_valence3_node_pairs(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list, int& err) {
  valence3_pass(surf, table, count, x, list, err, remove_valence3_node_beside_valence3);
}
