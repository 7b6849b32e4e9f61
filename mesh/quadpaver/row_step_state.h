// The working state that the paver's row steps share while they decide
// the top nodes over one segment.
#pragma once

#include "mesh/front3d/front_vec.h"
#include "mesh/quadpaver/front_checks.h"
#include "mesh/quadpaver/paving_points.h"

inline void set_top_node(TopNode& t, ElemNode* n) { t.kind = 1, t.node = n, t.point = nullptr; }
inline void set_top_point(TopNode& t, PavingPoint* p) { t.kind = 0, t.node = nullptr, t.point = p; }

// The state of one row step: the segment, its neighbours, the edge
// scratch st-en with its normal and direction, and the answer.
struct RowStepState {
  FrontView f;
  const PaveFrontSegment& base;
  double h;
  TopNode& first;
  TopNode& second;
  int& ntop;
  int& status;
  ElemNode *st = nullptr, *en = nullptr, *p2 = nullptr, *p3 = nullptr;
  FrontLink *lst = nullptr, *len = nullptr;
  EdgeScratch es;
  float N[3] = {0, 0, 1}, V[3] = {1, 0, 0};
  int a3d = 0;
  RowStepState(const FrontView& fv, const PaveFrontSegment& b, double size, TopNode& t1, TopNode& t2, int& n, int& s)
      : f(fv), base(b), h(size), first(t1), second(t2), ntop(n), status(s) {}
  ~RowStepState() { free_edge_scratch(es); }

  // V, N and the scratch st-en; false (error set) on a failure.
  bool prepare() {
    for (int k = 0; k < 3; ++k) V[k] = base.d[k];
    if (!front_vec::unit(V, 1e-4)) return fail();
    calc_normal_between_nodes(f.ps, st, en, N, a3d);
    int err = 0;
    create_edge_scratch(es, err);
    if (err) return fail();
    set_edge_scratch(es, edge_end_of(st), edge_end_of(en));
    return true;
  }
  bool fail() {
    status = 1;
    return false;
  }
  // The closing-node search over st-en. Without a fallback node its
  // failures are the step's; with one they give the triangle on it.
  void closing(ElemNode* fallback) {
    ElemNode *n1 = nullptr, *n2 = nullptr;
    int c = -1, err = 0;
    find_closing_nodes(f, st, en, es, N, V, a3d, h, n1, n2, c, err);
    first = TopNode{}, second = TopNode{};
    if (!err && c == 0 && n1) set_top_node(first, n1), ntop = 0;
    else if (!err && c == 1 && n1 && n2) set_top_node(first, n1), set_top_node(second, n2), ntop = 1;
    else if (fallback) set_top_node(first, fallback), ntop = 0;
    else ntop = -1, status = 1;
  }
  int valid_apex(const ElemNode* n, const EdgeTestSwitches& sw) {
    IntNumber* list = nullptr;
    return is_valid_apex_node(f, list, es, n, N, V, a3d, sw, 0);
  }
  // Moves end A (a_end) or B of the scratch to node n at position p, with
  // the edge's normal and direction; false (error set) when the direction
  // fails.
  bool move_end(bool a_end, const ElemNode* n) {
    EdgeEnd e = edge_end_of(n);
    set_edge_scratch(es, a_end ? e : *es.a, a_end ? *es.b : e);
    calc_normal_at_segment_middle(f.ps, &es, N, a3d);
    if (!front_vec::unit_from(es.a->x, es.b->x, V, 1e-4)) return fail();
    return true;
  }
  struct Saved {
    EdgeEnd a, b;
    float N[3], V[3];
    int a3d;
  };
  Saved save() const {
    Saved s{*es.a, *es.b, {N[0], N[1], N[2]}, {V[0], V[1], V[2]}, a3d};
    return s;
  }
  void restore(const Saved& s) {
    set_edge_scratch(es, s.a, s.b);
    for (int k = 0; k < 3; ++k) N[k] = s.N[k], V[k] = s.V[k];
    a3d = s.a3d;
  }
};
