#include "mesh/tessellate/cell_polygons.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "geometry/surface_points.h"
#include "mesh/element_appenders.h"
#include "mesh/front3d/surf_eval.h"
#include "mesh/tessellate/cell_chains.h"
#include "mesh/tessellate/tess_records.h"

void get_surf_point_at_uv(const int& surface, SurfNet net, SurfWeights w, const double& u, const double& v,
                          float* xyz) {
  int err = 0;
  get_point_on_surf(net, w, u, v, xyz, err);
  if (err) SURFPTSUV(surface, 1, float(u), float(v), -1, xyz);
}

int get_polygon_orientation(const float* u, const float* v, int first, int last) {
  double sum = 0;
  for (int k = first; k < last; ++k) sum += double(u[k]) * v[k + 1] - double(u[k + 1]) * v[k];
  return sum >= 0 ? 1 : -1;
}

namespace {

constexpr int LIST_MAX = 50;

// The open chains of the cell by the position code of their start.
struct SideChainLists {
  ItsNodeChain* chain[9][LIST_MAX];
  int count[9] = {};
  int total() const {
    int n = 0;
    for (int c : count) n += c;
    return n;
  }
  bool holds(int list, const ItsNodeChain* c) const {
    for (int k = 0; k < count[list]; ++k)
      if (chain[list][k] == c) return true;
    return false;
  }
};

bool usable(const ItsNodeChain* c) { return c && c->status == 0 && c->first && c->last; }

ItsNodeChain* find_open_chain(ItsNodeChain* c) {
  while (c && !usable(c)) c = c->next;
  return c;
}

// Side order key: larger is further counterclockwise along the side.
float along(int side, const ItsectNode* n) {
  switch (side) {
    case 1: return n->u;
    case 2: return n->v;
    case 3: return -n->u;
    case 4: return -n->v;
    default: return 0;
  }
}

void sort_side_chain_lists(SideChainLists& l) {
  for (int s = 1; s <= 4; ++s)
    for (int k = 1; k < l.count[s]; ++k) {
      ItsNodeChain* c = l.chain[s][k];
      int m = k;
      for (; m > 0 && along(s, l.chain[s][m - 1]->first) > along(s, c->first); --m) l.chain[s][m] = l.chain[s][m - 1];
      l.chain[s][m] = c;
    }
}

// False when one list would pass its 50 chains.
bool build_side_chain_lists(TessCell* cell, SideChainLists& l) {
  l = SideChainLists{};
  for (ItsNodeChain* c = cell->first; c; c = c->next) {
    if (!usable(c)) continue;
    int code = c->first->code;
    if (code < 0 || code > 8) continue;
    if (l.count[code] == LIST_MAX) return false;
    l.chain[code][l.count[code]++] = c;
  }
  sort_side_chain_lists(l);
  return true;
}

bool itsect_nodes_coincide(const ItsectNode* a, const ItsectNode* b) {
  return a->node == b->node || (std::fabs(a->u - b->u) < 1e-5f && std::fabs(a->v - b->v) < 1e-5f);
}

// The grid point of a corner code, counted from the cell's (i, j).
void corner_grid_point(int corner, int i, int j, int& gi, int& gj) {
  gi = (corner == 5 || corner == 6) ? i + 1 : i;
  gj = (corner == 6 || corner == 7) ? j + 1 : j;
}

void sync_corner_node_numbers(TessCell* cell, int i, int j, int** node) {
  for (ItsNodeChain* c = cell->first; c; c = c->next) {
    if (c->status == 1) continue;
    for (ItsectNode* n = c->first; n; n = n->next) {
      if (n->code < 5 || n->code > 8) continue;
      int gi, gj;
      corner_grid_point(n->code, i, j, gi, gj);
      int& entry = node[gi][gj];
      if (entry <= 0 && n->node > 0)
        entry = n->node;
      else if (entry > 0)
        n->node = entry;
    }
  }
}

// The orientation of a closed chain; false for fewer than 3 or more than
// 2000 nodes.
bool get_chain_orientation(const ItsNodeChain* c, int& orientation) {
  static thread_local float u[CELL_POLY_POINTS], v[CELL_POLY_POINTS];
  int n = 0;
  for (const ItsectNode* p = c->first; p; p = p->next) {
    if (n == CELL_POLY_POINTS) return false;
    u[n] = p->u, v[n] = p->v, ++n;
  }
  if (n < 3) return false;
  u[n - 1] = c->first->u, v[n - 1] = c->first->v;
  orientation = get_polygon_orientation(u, v, 0, n - 1);
  return true;
}

bool find_chain_start_in_span(const SideChainLists& l, const ItsNodeChain* c, int s) {
  float a = along(s, c->first), b = along(s, c->last);
  float lo = a < b ? a : b, hi = a < b ? b : a;
  for (int k = 0; k < l.count[s]; ++k) {
    const ItsNodeChain* r = l.chain[s][k];
    if (r == c || !r->first || r->first == c->first) continue;
    float x = along(s, r->first);
    if (x > lo && x < hi) return true;
  }
  return false;
}

// 2: a closed chain; 1: a chain that closes along one side; 0: neither.
// fail for a closed chain of bad size or an open chain inside the cell.
int classify_chain_closure(const SideChainLists& l, const ItsNodeChain* ch, int& orientation, bool& fail) {
  int c = ch->first->code, b = ch->last->code;
  if (b == c && ch->first->node == ch->last->node) {
    if (!get_chain_orientation(ch, orientation)) {
      fail = true;
      return 0;
    }
    return (c == 0 || orientation == 1) ? 2 : 0;
  }
  if (c == 0) {
    if (b == 0) fail = true;
    return 0;
  }
  if (b == 0) return 0;
  int s = 0;
  struct Pair {
    int c, b, s;
  };
  static const Pair pairs[] = {{5, 8, 1}, {5, 1, 1}, {1, 8, 1}, {6, 5, 2}, {6, 2, 2}, {2, 5, 2},
                               {7, 6, 3}, {7, 3, 3}, {3, 6, 3}, {8, 7, 4}, {8, 4, 4}, {4, 7, 4}};
  for (const Pair& p : pairs)
    if (p.c == c && p.b == b) s = p.s;
  if (c == b && c >= 1 && c <= 4 && along(c, ch->first) > along(c, ch->last)) s = c;
  if (s == 0) return 0;
  return find_chain_start_in_span(l, ch, s) ? 0 : 1;
}

bool check_start_ahead_on_side(const ItsectNode* L, const ItsectNode* N, int& s) {
  s = 0;
  int lc = L->code, nc = N->code;
  if (lc == nc) {
    if (lc >= 5 && lc <= 8) {
      s = lc;
      return true;
    }
    if (lc >= 1 && lc <= 4) {
      s = lc;
      return along(s, N) <= along(s, L);
    }
    return false;
  }
  switch (lc) {
    case 1: s = 1; return nc == 8;
    case 2: s = 2; return nc == 5;
    case 3: s = 3; return nc == 6;
    case 4: s = 4; return nc == 7;
    case 5: s = 1; return nc == 8 || nc == 1;
    case 6: s = 2; return nc == 5 || nc == 2;
    case 7: s = 3; return nc == 6 || nc == 3;
    case 8: s = 4; return nc == 7 || nc == 4;
    default: return false;
  }
}

bool chain_starts_between(const ItsNodeChain* r, const ItsectNode* L, const ItsectNode* N, int s) {
  if (s < 1 || s > 4 || !r->first) return false;
  static const int ends[5][2] = {{0, 0}, {5, 8}, {5, 6}, {6, 7}, {7, 8}};
  int rc = r->first->code;
  if (rc != s && rc != ends[s][0] && rc != ends[s][1]) return false;
  float x = along(s, r->first);
  return along(s, N) < x && x < along(s, L);
}

struct Walk {
  const SideChainLists& l;
  ItsNodeChain* S;
  ItsNodeChain* J;
  const ItsectNode* L() const { return S->first; }
  bool acceptable(const ItsNodeChain* r) const { return r != J && r->first && (r->status == 0 || r == S); }
  bool qualifies(const ItsNodeChain* r) const { return r->first && (r->status == 0 || r == S); }

  // The corner list c: S when it starts there, else the first acceptable
  // (or, with at_node, the first acceptable starting at node).
  ItsNodeChain* corner_list(int c, bool after_corner, const ItsectNode* at_node) const {
    if (L()->code == c && l.holds(c, S)) return S;
    for (int k = 0; k < l.count[c]; ++k) {
      ItsNodeChain* r = l.chain[c][k];
      if (!(after_corner ? qualifies(r) : acceptable(r))) continue;
      if (at_node && r->first->node != at_node->node) continue;
      return r;
    }
    return nullptr;
  }
  // The side list s from N on (or from its start, after a corner).
  ItsNodeChain* side_list(int s, const ItsectNode* N) const {
    for (int k = 0; k < l.count[s]; ++k) {
      ItsNodeChain* r = l.chain[s][k];
      if (N ? (acceptable(r) && along(s, r->first) >= along(s, N)) : qualifies(r)) return r;
    }
    return nullptr;
  }

  ItsNodeChain* next_along_boundary(bool& fail) const {
    const ItsectNode* N = J ? J->last : nullptr;
    if (!S || !J || !L() || !N) {
      fail = true;
      return nullptr;
    }
    if (J != S && itsect_nodes_coincide(L(), N)) return S;
    int e = N->code;
    if (e >= 1 && e <= 4) {
      if (ItsNodeChain* r = side_list(e, N)) return r;
      return corner_list(e + 4, false, nullptr);
    }
    if (e >= 5 && e <= 8) {
      if (ItsNodeChain* r = corner_list(e, false, N)) return r;
      int side = e == 8 ? 1 : e - 3;  // the side after corner e
      if (ItsNodeChain* r = side_list(side, N)) return r;
      return corner_list(e == 8 ? 5 : e + 1, false, nullptr);
    }
    fail = true;
    return nullptr;
  }

  ItsNodeChain* after_corner(int corner, bool& fail) const {
    if (corner < 5 || corner > 8 || !S || !L() || L()->code > 8) {
      fail = true;
      return nullptr;
    }
    int side = corner == 8 ? 1 : corner - 3;
    if (ItsNodeChain* r = side_list(side, nullptr)) return r;
    return corner_list(side + 4, true, nullptr);
  }
};

bool is_corner_before_start_side(int corner, int lc) {
  return (corner == 8 && (lc == 1 || lc == 5)) || (corner == 5 && (lc == 2 || lc == 6)) ||
         (corner == 6 && (lc == 3 || lc == 7)) || (corner == 7 && (lc == 4 || lc == 8));
}

struct PolygonWriter {
  CellPolygons* out;
  int orientation[CELL_POLY_MAX];
  bool append(int node, float u, float v) {
    if (out->npoint >= CELL_POLY_POINTS) return false;
    out->node[out->npoint] = node, out->u[out->npoint] = u, out->v[out->npoint] = v;
    ++out->npoint;
    return true;
  }
  bool append_chain(const ItsNodeChain* c) {
    for (const ItsectNode* n = c->first; n; n = n->next)
      if (!append(n->node, n->u, n->v)) return false;
    return true;
  }
  bool append_copy(int k) { return append(out->node[k], out->u[k], out->v[k]); }
  void set_last_to(int k) {
    int m = out->npoint - 1;
    out->node[m] = out->node[k], out->u[m] = out->u[k], out->v[m] = out->v[k];
  }
  bool record(int k, int orient) {
    if (out->npoly >= CELL_POLY_MAX) return false;
    out->ends[out->npoly] = out->npoint - 1;
    orientation[out->npoly] = orient != 0 ? orient : get_polygon_orientation(out->u, out->v, k, out->npoint - 1);
    ++out->npoly;
    return true;
  }
};

// The corner after position code o counterclockwise, with a model node
// (the grid's or a new one); false when o names no side or corner or the
// node store is full.
bool get_next_corner_node(int o, const int& surface, SurfNet net, SurfWeights w, int i, int j, double ulo,
                          double uhi, double vlo, double vhi, int** node, int& corner, float& cu, float& cv,
                          int& cnode) {
  switch (o) {
    case 1: case 8: corner = 5; break;
    case 2: case 5: corner = 6; break;
    case 3: case 6: corner = 7; break;
    case 4: case 7: corner = 8; break;
    default: return false;
  }
  cu = float((corner == 5 || corner == 6) ? uhi : ulo);
  cv = float((corner == 6 || corner == 7) ? vhi : vlo);
  int gi, gj;
  corner_grid_point(corner, i, j, gi, gj);
  if (node[gi][gj] < 1) {
    float xyz[3];
    get_surf_point_at_uv(surface, net, w, cu, cv, xyz);
    int n = 0, st = 0;
    ADDNODE(xyz[0], xyz[1], xyz[2], n, st);
    if (st == 2) return false;
    node[gi][gj] = n;
  }
  cnode = node[gi][gj];
  return true;
}

// Puts the outer polygon first when holes are present; false when the
// polygons cannot be ordered so.
bool order_outer_first(CellPolygons* out, const int* orientation) {
  int outer = 0, holes = 0, first_outer = -1;
  for (int k = 0; k < out->npoly; ++k) {
    if (orientation[k] > 0) {
      if (first_outer < 0) first_outer = k;
      ++outer;
    } else {
      ++holes;
    }
  }
  if (holes == 0) {
    out->separate = outer >= 2 ? 1 : 0;
    return true;
  }
  out->separate = 0;
  if (outer != 1) return false;
  if (first_outer == 0) return true;
  if (out->ends[out->npoly - 1] + 1 != out->npoint) return false;
  std::vector<int> nodes, ends;
  std::vector<float> us, vs;
  try {
    nodes.reserve(out->npoint), us.reserve(out->npoint), vs.reserve(out->npoint), ends.reserve(out->npoly);
  } catch (const std::bad_alloc&) {
    std::printf("generate_cell_polygons: out of memory.\n");
    return false;
  }
  auto copy = [&](int k) {
    int first = k == 0 ? 0 : out->ends[k - 1] + 1;
    for (int m = first; m <= out->ends[k]; ++m)
      nodes.push_back(out->node[m]), us.push_back(out->u[m]), vs.push_back(out->v[m]);
    ends.push_back(int(nodes.size()) - 1);
  };
  copy(first_outer);
  for (int k = 0; k < out->npoly; ++k)
    if (k != first_outer) copy(k);
  if (int(nodes.size()) != out->npoint || int(ends.size()) != out->npoly) return false;
  for (int m = 0; m < out->npoint; ++m) out->node[m] = nodes[m], out->u[m] = us[m], out->v[m] = vs[m];
  for (int k = 0; k < out->npoly; ++k) out->ends[k] = ends[k];
  return true;
}

}  // namespace

void generate_cell_polygons(const int& surface, SurfNet net, SurfWeights w, TessCell* cell, const int& i,
                            const int& j, const double& ulo, const double& uhi, const double& vlo, const double& vhi,
                            const float* U, const float* V, int** node, CellPolygons* out) {
  out->status = out->npoint = out->npoly = out->separate = 0;
  if (!cell || !U || !V) {
    out->status = 1;
    return;
  }
  if (cell->status != 1 || !cell->first || !cell->last) return;
  auto fail = [&] {
    out->status = 1;
    out->npoint = out->npoly = 0;
  };
  int st = 0;
  repair_cell_chain_ends(cell, ulo, uhi, vlo, vhi, st);
  if (st) return fail();
  int crossing = 0;
  check_cell_chains_cross(cell, crossing);
  if (crossing) {
    out->status = 2;
    return;
  }
  SideChainLists lists;
  if (!build_side_chain_lists(cell, lists) || lists.total() == 0) return fail();
  sync_corner_node_numbers(cell, i, j, node);
  sort_side_chain_lists(lists);

  PolygonWriter pw{out, {}};
  // First pass: chains closed on themselves or along one side.
  for (ItsNodeChain* c = find_open_chain(cell->first); c; c = c->next) {
    if (c->status == 1) continue;
    bool bad = false;
    int orient = 0;
    int kind = classify_chain_closure(lists, c, orient, bad);
    if (bad) return fail();
    if (kind == 0) continue;
    c->status = 1;
    int k = out->npoint;
    if (!pw.append_chain(c)) return fail();
    if (kind == 2) {
      if (out->npoint - k < 3) {
        out->npoint = k;
        continue;
      }
      pw.set_last_to(k);
      if (!pw.record(k, orient)) return fail();
    } else {
      if (out->npoint - k < 2) {
        out->npoint = k;
        continue;
      }
      if (!pw.append_copy(k) || !pw.record(k, 0)) return fail();
    }
  }

  // The walk: polygon after polygon from the first open chain.
  while (true) {
    if (!build_side_chain_lists(cell, lists)) return fail();
    ItsNodeChain* S = find_open_chain(cell->first);
    if (lists.total() == 0 || !S) break;
    Walk walk{lists, S, S};
    const int K = out->npoint;
    bool closed = false;
    for (int step = 0; !closed; ++step) {
      // A polygon that cannot close in 1000 steps fails the cell rather
      // than leaving a hole; its points are taken back.
      if (step == 1000) {
        out->npoint = K;
        return fail();
      }
      ItsNodeChain* J = walk.J;
      if (!J || !J->first || !J->last) return fail();
      J->status = 1;
      if (!pw.append_chain(J)) return fail();
      const ItsectNode* N = J->last;
      const ItsectNode* L = walk.L();
      // Closing: onto the start when the last point is it, else by a copy
      // of the first point; fewer than 3 points repeat the step.
      auto close = [&](bool may_merge, const ItsectNode* last) {
        if (may_merge && itsect_nodes_coincide(L, last)) {
          if (out->npoint - K < 3) return false;
          pw.set_last_to(K);
          return true;
        }
        if (out->npoint + 1 - K < 3) return false;
        return pw.append_copy(K);
      };
      auto retry = [&] { out->npoint = K; };
      if (N->code == 0) {
        if (L->code == 0 && N->node == L->node) {
          if (out->npoint - K >= 3) {
            pw.set_last_to(K);
            closed = true;
          } else {
            retry();
          }
          continue;
        }
        ItsNodeChain* next = nullptr;
        for (int k = 0; k < lists.count[0] && !next; ++k) {
          ItsNodeChain* r = lists.chain[0][k];
          if (r != J && r->status == 0 && r->first && r->first->node == N->node) next = r;
        }
        if (!next || out->npoint < 2) return fail();
        --out->npoint;  // the next chain starts with the same node
        walk.J = next;
        continue;
      }
      bool bad = false;
      ItsNodeChain* R = walk.next_along_boundary(bad);
      if (bad) return fail();
      if (R) {
        int s = 0;
        if ((R == S && J != S) || (check_start_ahead_on_side(L, N, s) && !chain_starts_between(R, L, N, s))) {
          if (close(true, N))
            closed = true;
          else
            retry();
          continue;
        }
        walk.J = R;
        continue;
      }
      // No chain further along this side: round the corners.
      int o = N->code;
      bool moved = false;
      for (int turn = 0; turn < 5 && !moved && !closed; ++turn) {
        int corner = 0, cnode = 0;
        float cu = 0, cv = 0;
        if (!get_next_corner_node(o, surface, net, w, i, j, ulo, uhi, vlo, vhi, node, corner, cu, cv, cnode))
          return fail();
        if (!pw.append(cnode, cu, cv)) return fail();
        ItsectNode corner_point;
        corner_point.u = cu, corner_point.v = cv, corner_point.node = cnode, corner_point.code = corner;
        ItsNodeChain* r = walk.after_corner(corner, bad);
        if (bad) return fail();
        if (r == S) {
          if (close(true, &corner_point))
            closed = true;
          else
            retry(), moved = true;
        } else if (r) {
          walk.J = r;
          moved = true;
        } else if (is_corner_before_start_side(corner, L->code)) {
          if (close(false, nullptr))
            closed = true;
          else
            retry(), moved = true;
        } else {
          o = corner;
        }
      }
      if (!moved && !closed) return fail();
    }
    if (!pw.record(K, 0)) return fail();
  }

  if (out->npoly == 0) return;
  if (!order_outer_first(out, pw.orientation)) return fail();
}
