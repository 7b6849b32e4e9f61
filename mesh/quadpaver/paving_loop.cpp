#include "mesh/quadpaver/paving_loop.h"

#include <cstdio>

#include "mesh/paver_services.h"
#include "mesh/pavedclean/corner_steps.h"
#include "mesh/quadpaver/paver_entry.h"

PaverRowStep PAVER_ROW_STEP[2][2] = {{create_top_nodes_for_00_mode, create_top_nodes_for_01_mode},
                                     {create_top_nodes_for_10_mode, create_top_nodes_for_11_mode}};
int paver_step_limit = 150000;

double paving_step_size(const ElemNode* st, const ElemNode* en, float length, float size) {
  const double s = size, L = length;
  auto rule = [&](double f6) {
    if (0.4 * s > L) return 2.0 * L;
    if (0.6 * s > L) return f6 * L;
    if (0.8 * s > L) return 1.2 * L;
    return s;
  };
  if (round_hole_mode != 1) return s;
  if (st->hole == 1 && en->hole == 1) return rule(1.6);
  auto inner = [](const ElemNode* n) { return n->loop_tag >= 2 && n->loop_tag <= 4999; };
  if (inner(st) && inner(en)) return rule(1.5);
  return s;
}

namespace {
void free_points(TopNode& a, TopNode& b) {
  delete b.point;
  b.point = nullptr;
  delete a.point;
  a.point = nullptr;
}

bool usable(const TopNode& t) { return (t.kind == 0 && t.point) || (t.kind == 1 && t.node); }

// The element step for the proposal; status 1 when none fits it.
void build_element(PaveRun& run, const PaveFrontSegment& base, const TopNode& a, const TopNode& b, int ntop,
                   int& status) {
  status = 1;
  if (ntop == 0) {
    if (a.kind == 0 && a.point) add_tri_elem_new_top(run, base, a.point, status);
    else if (a.kind == 1 && a.node) add_tri_elem_old_top(run, base, a.node, status);
    else std::printf("pave_quad_element_ ...: node type err 0.\n");
    return;
  }
  if (ntop != 1 || !usable(a) || !usable(b)) return;
  if (a.kind == 0 && b.kind == 0) add_quad_elem_new_new(run, base, a.point, b.point, status);
  else if (a.kind == 1 && b.kind == 0) add_quad_elem_old_new(run, base, a.node, b.point, status);
  else if (a.kind == 0) add_quad_elem_new_old(run, base, a.point, b.node, status);
  else add_quad_two_front_nodes(run, base, a.node, b.node, status);
}

bool inner_loop_node(const ElemNode* n) { return n->loop_tag >= 2 && n->loop_tag <= 4999; }
}  // namespace

void pave_quad_element_(PaveSurface& ps, SegmentHeap& heap, SegmentHash& hash, FrontSegmentTreeNode*& fst,
                        Front3dSegmentTree*& f3d, NodeSlot* table, int& count, float h, ElemList& elems,
                        int& status) {
  status = 0;
  if (heap.count == 0) return;
  PaveRun run{ps, heap, hash, fst, f3d, table, count, elems};
  for (int step = 1; step <= paver_step_limit;) {
    PaveFrontSegment base;
    int st = 0;
    pop_front_segment(base, heap, hash, fst, f3d, st);
    if (st || !base.st || !base.en) {
      status = 1;
      return;
    }
    const double hs = paving_step_size(base.st, base.en, base.length, h);
    FrontLink* ls = find_link_with_next(table, base.st->slot, base.en);
    FrontLink* le = find_link_with_prev(table, base.en->slot, base.st);
    if (!ls || !le) {
      status = 1;
      return;
    }
    int closed = close_sharp_corner_at_start(run, hs, base, base.st, base.en, ls, le, st);
    if (!st && !closed) closed = close_sharp_corner_at_end(run, hs, base, base.st, base.en, ls, le, st);
    if (st) {
      status = 1;
      return;
    }
    if (!closed) {
      int sm = ls->type >= 1 ? 1 : 0, em = le->type >= 1 ? 1 : 0;
      if (heap.count <= 2) sm = em = 1;
      TopNode a, b;
      int ntop = -1;
      PAVER_ROW_STEP[sm][em](ps, heap, hash, fst, f3d, table, count, base, hs, a, b, ntop, st);
      if (st) {
        std::printf("pave_quad_element_ ...: top node err.\n");
        std::printf("st_mode %d  en_mode %d \n", sm, em);
        free_points(a, b);
        status = 1;
        return;
      }
      if (ntop == 1 && a.kind == 1 && b.kind == 1) merge_paver_top_nodes(table, count, base.st, base.en, &a, &b, ntop);
      build_element(run, base, a, b, ntop, st);
      free_points(a, b);
      if (st) {
        status = 1;
        return;
      }
      if (round_hole_mode == 1 && inner_loop_node(base.st) && inner_loop_node(base.en) && elems.tail)
        for (int k = 0; k < elems.tail->count; ++k)
          if (elems.tail->nodes[k]->loop_tag == 0) elems.tail->nodes[k]->loop_tag = 5000;
      ++step;
    }
    if (heap.count == 0) return;
  }
}
