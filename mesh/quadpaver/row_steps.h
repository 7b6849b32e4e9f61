// The row steps' own helpers: the quad closed onto the front from an
// existing first top node, the second offset point kept within reach of
// the first top node, and two new top points merged into one.
#pragma once

#include "mesh/quadpaver/front_checks.h"

// found 1 when the quad st, en, q, p may be built from existing nodes (p
// over st, q over en).
void check_quad_closure(const FrontView& f, ElemNode* st, ElemNode* en, const float* d, float* normal, int& a3d,
                        double h, ElemNode* p, ElemNode* q, int& found);
// The position of a top node's node or point.
const float* top_node_position(const TopNode& t);
// status 1 keeps (u, v, x), perhaps moved; -1 rejects it.
void adjust_second_offset_point(const PaveSurface& ps, const float* d, const FrontLink* len,
                                const PaveFrontSegment& base, double h, const TopNode& first, float& u, float& v,
                                float* x, int& status);
// May turn two new top points into one (ntop 0) on the better apex.
void merge_close_top_points(const float* st, const float* en, double L, double h, TopNode& first,
                            TopNode& second, int& ntop);

// The corner steps' shared tests. 1 when a or b has a known normal turning
// more than about 72 degrees from n (a3d 1 only).
int normal_turns_sharply(const float* n, int a3d, const ElemNode* a, const ElemNode* b);
// 1 when x (p4 for side 0, p5 for side 1) lies on the chord between p2 and
// p3 within 0.15 h, nearly along it and within 1.5 h of st and p3.
int is_node_near_chord(const ElemNode* x, const ElemNode* st, const ElemNode* p2, const ElemNode* p3, double h,
                       int side);
// The shape of the front around the segment: -1 broken, 1 three nodes, 2
// four, 3 five, 4 six, 5 p4 on the chord p2-p3, 6 p5 on it, 0 otherwise.
void classify_front_around_segment(NodeSlot* table, const PaveFrontSegment& base, double h, int& code);
void calc_side_offset_distance(double h, double L, const ElemNode* neighbour, const float* ref, double& d);
// The existing node that best completes the quad pa, pb, pc, node.
ElemNode* choose_quad_top_node(const FrontView& f, IntNumber*& list, const NodeList& nodes, const EdgeScratch& es,
                               const float* n, const float* v, int a3d, const EdgeTestSwitches& sw, int reuse,
                               double h, const float* pa, const float* pb, const float* pc);
// The new corner top point r over the edge a-b of the scratch: result 1
// stands, 2 an existing node (out) instead, 0 neither; segments touching st
// or en (model nodes) do not block it.
void check_corner_top_point(const FrontView& f, const EdgeScratch& es, const ElemNode* a, const ElemNode* b,
                            const float* n, const float* v, int a3d, const PavingPoint& r, const PointCheckParams& cp,
                            double h, const float* pa, const float* pb, const float* pc, int st_node, int en_node,
                            ElemNode*& out, int& result);
void check_corner_top_point_with_pullback(const FrontView& f, const EdgeScratch& es, const ElemNode* a,
                                          const ElemNode* b, const float* n, const float* v, int a3d, PavingPoint& r,
                                          const PointCheckParams& cp, double h, const float* pa, const float* pb,
                                          const float* pc, int st_node, int en_node, ElemNode*& out, int& result);
// 1 when a may close the quad over st and b over en (scratch st-en).
int is_valid_top_node_pair(const FrontView& f, const EdgeScratch& es, const float* n, const float* v, int a3d,
                           const ElemNode* a, const ElemNode* b, int& error);
void drop_nodes_outside_triangle(NodeList& nodes, const ElemNode* st, const ElemNode* en, const ElemNode* p2);
void find_closing_node_three_node_front(const FrontView& f, ElemNode* st, ElemNode* en, ElemNode* p2,
                                        const EdgeScratch& es, const float* n, const float* v, int a3d, double h,
                                        ElemNode*& first, ElemNode*& second, int& count, int& error);

// The mixed-mode steps' tests; m01 is true when the sharp end is en (the
// wrap node N), false when it is st (the wrap node P).
// Sets the point's (u, v) and evaluates it (fallback position and valid 0
// when the surface gives no derivatives).
void set_paving_point_at(const PaveSurface& ps, PavingPoint& p, double u, double v, const float* fallback);
// The point moved to the fourth corner of the parallelogram st, en, X, top
// (top over st: at en; top over en: at st); ok 1 when it moved.
void place_parallel_point_at_en(const PaveSurface& ps, const ElemNode* st, const ElemNode* en, const TopNode& top,
                                PavingPoint& p, int& ok);
void place_parallel_point_at_st(const PaveSurface& ps, const ElemNode* st, const ElemNode* en, const TopNode& top,
                                PavingPoint& p, int& ok);
// check_top_point, then four tries pulled toward the middle of the edge.
void check_top_point_pulled_to_edge(const FrontView& f, const FrontLink* lst, const FrontLink* len,
                                    const EdgeScratch& es, const ElemNode* x1, const ElemNode* x2,
                                    const float* normal, const float* dir, int a3d, PavingPoint& r,
                                    const PointCheckParams& cp, double h, const float* c1, const float* c2,
                                    const float* c3, ElemNode*& replacing, int& status);
// The node that closes the pocket at the sharp end with a quad of four
// front nodes (x null when none does).
void find_cap_node(const FrontView& f, double h, const FrontLink* lst, const FrontLink* len, ElemNode* st,
                   ElemNode* en, float L, const float* n, int a3d, bool m01, ElemNode*& x, int& error);
// 1 when the triangle on the wrap node alone is the better element.
int prefer_triangle(const FrontView& f, const FrontLink* lst, const FrontLink* len, ElemNode* st, ElemNode* en,
                    double h, const float* n, int a3d, bool m01);
// 1 when the quad past the wrap node W, with the node B beyond it, may be built.
int check_quad_past_wrap_node(const FrontView& f, const float* n, int a3d, double h, ElemNode* W, ElemNode* B,
                              ElemNode* st, ElemNode* en, bool m01);
// The offset point X from the flat end against the wrap node W: -1 when it
// crowds W, else 1 (re-aimed when farther than 1.5 h).
int limit_offset_point(const FrontView& f, const EdgeScratch& es, const float* d, const PaveFrontSegment& base,
                       const FrontLink* flat, double h, const ElemNode* W, float& u, float& v, float* X, bool m01);
