#include "mesh/tessellate/cell_chains.h"

#include <algorithm>
#include <cmath>

#include "mesh/tessellate/cell_geometry.h"
#include "mesh/tessellate/segment_predicates.h"
#include "mesh/tessellate/tess_records.h"

void find_nearest_cell_side(const double& ulo, const double& uhi, const double& vlo, const double& vhi,
                            const float& pu, const float& pv, const float& m, const float& t, int& code) {
  float du_hi = std::fabs(pu - float(uhi)), du_lo = std::fabs(pu - float(ulo));
  float dv_lo = std::fabs(pv - float(vlo)), dv_hi = std::fabs(pv - float(vhi));
  bool right = du_hi <= du_lo, top = dv_hi <= dv_lo;
  float dU = right ? du_hi : du_lo, dV = top ? dv_hi : dv_lo;
  code = 0;
  if (m < std::min(dU, dV)) return;
  if (dU < dV) {
    if (right)
      code = (top && t > dv_hi) ? 6 : ((!top && t > dv_lo) ? 5 : 2);
    else
      code = (top && t > dv_hi) ? 7 : ((!top && t > dv_lo) ? 8 : 4);
  } else {
    if (top)
      code = (right && t > du_hi) ? 6 : ((!right && t > du_lo) ? 7 : 3);
    else
      code = (right && t > du_hi) ? 5 : ((!right && t > du_lo) ? 8 : 1);
  }
}

namespace {

struct CellBox {
  double ulo, uhi, vlo, vhi;
};

// The snapping tolerances of a chain: m from the cell and f, t from m, the
// chain's half span and (for several chains) 0.001.
void chain_tolerances(const CellBox& c, const ItsNodeChain* chain, bool several, float& m, float& t) {
  float f = several ? 0.015f : 0.02f;
  m = std::min(f * float(c.uhi - c.ulo), f * float(c.vhi - c.vlo));
  m = std::clamp(m, 0.001f, 0.1f);
  float du = chain->first->u - chain->last->u, dv = chain->first->v - chain->last->v;
  float h = std::max(0.5f * std::sqrt(du * du + dv * dv), 1e-5f);
  t = std::min(m, h);
  if (several) t = std::min(t, 0.001f);
}

// Snaps a loose end onto the nearest side or corner, or drops the chain.
void snap_end(const CellBox& c, ItsNodeChain* chain, ItsectNode* e, bool several) {
  float m = 0, t = 0;
  chain_tolerances(c, chain, several, m, t);
  int code = 0;
  find_nearest_cell_side(c.ulo, c.uhi, c.vlo, c.vhi, e->u, e->v, m, t, code);
  if (code == 0) {
    chain->status = 1;
    return;
  }
  snap_point_to_cell_side(c.ulo, c.uhi, c.vlo, c.vhi, code, e->u, e->v);
  e->code = code;
}

void take_position(ItsectNode* e, const ItsectNode* from) {
  e->code = from->code;
  e->u = from->u;
  e->v = from->v;
}

// A chain of one or two nodes that cannot bound material is dropped.
void drop_degenerate(ItsNodeChain* ch) {
  ItsectNode *f = ch->first, *l = ch->last;
  if (f == l) {
    ch->status = 1;
    return;
  }
  if (f->next != l || f->code != l->code) return;
  int c = f->code;
  bool drop = c == 0 || c >= 5;
  if (c == 1) drop = f->u >= l->u;
  if (c == 2) drop = f->v >= l->v;
  if (c == 3) drop = l->u >= f->u;
  if (c == 4) drop = l->v >= f->v;
  if (drop) ch->status = 1;
}

void repair_single(const CellBox& c, ItsNodeChain* ch, int& status) {
  ItsectNode *f = ch->first, *l = ch->last;
  if (f->code == 0 && l->code == 0) {
    if (f->node != l->node) {
      status = 1;
      return;
    }
  } else if (f->code == 0) {
    if (f->node == l->node)
      take_position(f, l);
    else
      snap_end(c, ch, f, false);
  } else if (l->code == 0) {
    if (l->node == f->node)
      take_position(l, f);
    else
      snap_end(c, ch, l, false);
  }
  drop_degenerate(ch);
}

// The loose end e of chain ch: joined to the matching end of another chain
// (the last node of one when e starts ch, the first when e ends it), else
// to ch's other end when both carry one node, else snapped.
void repair_loose_end(const CellBox& c, TessCell* cell, ItsNodeChain* ch, ItsectNode* e, bool is_first,
                      bool shortcut) {
  for (ItsNodeChain* o = cell->first; o; o = o->next) {
    if (o == ch) continue;
    ItsectNode* m = is_first ? o->last : o->first;
    if (!m || m->node != e->node) continue;
    if (m->code >= 1 && m->code <= 8) take_position(e, m);
    return;
  }
  ItsectNode* other = is_first ? ch->last : ch->first;
  if (shortcut && other->node == e->node)
    take_position(e, other);
  else
    snap_end(c, ch, e, true);
}

}  // namespace

void repair_cell_chain_ends(TessCell* cell, const double& ulo, const double& uhi, const double& vlo,
                            const double& vhi, int& status) {
  status = 0;
  if (!cell || !cell->first) return;
  CellBox c{ulo, uhi, vlo, vhi};
  if (cell->first == cell->last) {
    ItsNodeChain* ch = cell->first;
    if (!ch->first || !ch->last) {
      status = 1;
      return;
    }
    repair_single(c, ch, status);
    return;
  }
  for (ItsNodeChain* ch = cell->first; ch; ch = ch->next) {
    ItsectNode *f = ch->first, *l = ch->last;
    if (!f || !l) {
      status = 1;
      return;
    }
    if (f->code == 0 && l->code != 0) {
      repair_loose_end(c, cell, ch, f, true, true);
    } else if (f->code != 0 && l->code == 0) {
      repair_loose_end(c, cell, ch, l, false, true);
    } else if (f->code == 0 && l->code == 0 && f->node != l->node) {
      repair_loose_end(c, cell, ch, f, true, false);
      repair_loose_end(c, cell, ch, l, false, false);
    }
  }
}

void chains_cross(const ItsNodeChain* a, const ItsNodeChain* b, int& flag) {
  flag = 0;
  if (!a || !b) return;
  for (const ItsectNode* p = a->first; p && p->next; p = p->next) {
    const ItsectNode* q = p->next;
    for (const ItsectNode* r = b->first; r && r->next; r = r->next) {
      const ItsectNode* s = r->next;
      int n[4] = {p->node, q->node, r->node, s->node};
      bool distinct = true;
      for (int x = 0; x < 4 && distinct; ++x)
        for (int y = x + 1; y < 4; ++y)
          if (n[x] == n[y]) distinct = false;
      if (!distinct) continue;
      if (segments_cross_inside(p->u, p->v, q->u, q->v, r->u, r->v, s->u, s->v)) {
        flag = 1;
        return;
      }
    }
  }
}

void check_cell_chains_cross(const TessCell* cell, int& flag) {
  flag = 0;
  if (!cell || !cell->first || cell->first == cell->last) return;
  for (const ItsNodeChain* a = cell->first; a; a = a->next) {
    if (a->status == 1) continue;
    for (const ItsNodeChain* b = a->next; b; b = b->next) {
      if (b->status == 1) continue;
      chains_cross(a, b, flag);
      if (flag) return;
    }
  }
}
