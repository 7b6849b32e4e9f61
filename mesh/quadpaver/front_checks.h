// The paver's checks of proposed elements against the open front: the
// triangle-against-front test over an element edge and the acceptance of an
// apex (existing node or new point), the proximity of a new point to front
// segments along the surface, the search for existing front nodes that can
// close an element, and the side and top checks of a new point with their
// pull-back towards the end node.
#pragma once

#include "mesh/int_list.h"
#include "mesh/quadpaver/segment_queue.h"

// One end of an element edge: model node (0 for a new point, -10 for a
// paving point as an apex), loop tag, (u, v) and position.
struct EdgeEnd {
  int node = 0;
  int loop_tag = 0;
  float u = 0, v = 0;
  float x[3] = {0, 0, 0};
};
// The edge A-B an element stands on, with its 3-D midpoint.
struct EdgeScratch {
  EdgeEnd* a = nullptr;
  EdgeEnd* b = nullptr;
  float m[3] = {0, 0, 0};
};
// Which edges of the triangle A, B, T are tested against the front.
struct EdgeTestSwitches {
  short at = 1, bt = 1, ab = 1;
};
struct NodeListEntry {
  ElemNode* node = nullptr;
  NodeListEntry* prev = nullptr;
  NodeListEntry* next = nullptr;
};
struct NodeList {
  NodeListEntry* head = nullptr;
  NodeListEntry* tail = nullptr;
};
// How a new point is checked: search half-width, longest path to a
// replacing node, least distance to the front, side (1 over st, 2 over en).
struct PointCheckParams {
  float w = 0, p = 0, s = 0;
  int side = 1;
};

// The view of the run's tables that every check reads.
struct FrontView {
  const PaveSurface& ps;
  const SegmentHeap& heap;
  FrontSegmentTreeNode* fst;
  Front3dSegmentTree* f3d;
  NodeSlot* table;
};

float signed_area_2d(const EdgeEnd& a, const EdgeEnd& b, double u, double v);
EdgeEnd edge_end_of(const ElemNode* n);
EdgeEnd edge_end_of(const PavingPoint* p);

// 1 when the front crosses the triangle A, B, T (or there is no front),
// 0 when it is free. With reuse 1 the list holds the search already made;
// with 0 the test searches and frees the list itself.
int check_triangle_against_front(const FrontView& f, IntNumber*& list, const EdgeScratch& es, const EdgeEnd& t,
                                 const EdgeTestSwitches& sw, int plane_only, int reuse);
// 1 when the node (the point) may close the edge of the scratch.
int is_valid_apex_node(const FrontView& f, IntNumber*& list, const EdgeScratch& es, const ElemNode* n,
                       const float* normal, const float* dir, int a3d, const EdgeTestSwitches& sw, int reuse);
int is_valid_apex_point(const FrontView& f, IntNumber*& list, const EdgeScratch& es, const PavingPoint* p,
                        const float* normal, const float* dir, int a3d, const EdgeTestSwitches& sw, int reuse);
// 1 when the path on the surface from p to the segment n1-n2 is at most d.
int is_point_near_segment(const PaveSurface& ps, const PavingPoint& p, const ElemNode* n1, const ElemNode* n2,
                          double d);
int is_point_near_segments(const PaveSurface& ps, const SegmentHeap& heap, const IntNumber* list,
                           const PavingPoint& p, double d);
// The heap positions of the segments whose model boxes meet the box c ± w
// (inside the surface's box, the tree's bound); false when an entry cannot be allocated.
bool search_front_3d_around(const FrontView& f, const float* c, double w, IntNumber*& list);

void remove_node_from_list(NodeList& list, NodeListEntry* e);
void free_node_list(NodeList& list);
void create_edge_scratch(EdgeScratch& es, int& error);
void free_edge_scratch(EdgeScratch& es);
// Fills the scratch's ends and midpoint.
void set_edge_scratch(EdgeScratch& es, const EdgeEnd& a, const EdgeEnd& b);
// The surface normal near the middle of the scratch's edge in (u, v).
void calc_normal_at_segment_middle(const PaveSurface& ps, const EdgeScratch* es, float* normal, int& found);
// The end nodes of the listed segments but x1 and x2, one per model node
// (of two copies the one on the inner side of the edge, else the nearer).
void collect_segment_nodes(const SegmentHeap& heap, const IntNumber* list, const ElemNode* x1, const ElemNode* x2,
                           double ua, double va, double ub, double vb, NodeList& out, int& error);
NodeListEntry* choose_widest_apex_node(const FrontView& f, IntNumber*& list, const NodeList& nodes,
                                       const EdgeScratch& es, const float* normal, const float* dir, int a3d,
                                       const EdgeTestSwitches& sw, int reuse);
// The nodes of the front segments within 2 h of the scratch's midpoint
// (st and en left out, one per model node; the list may be empty); false
// when no segment is that near or on an error (error 1).
bool gather_nodes_near_edge(const FrontView& f, const EdgeScratch& es, ElemNode* st, ElemNode* en, double h,
                            NodeList& nodes, int& error);
// The widest apex over the edge a-b (edges to the apex tested), taken out
// of the list; null when none.
ElemNode* take_widest_apex_over(const FrontView& f, NodeList& nodes, ElemNode* a, ElemNode* b);
// Up to two existing nodes to close the element over st-en: count 1 (first
// over st, second over en), 0 (first only) or -1 (none).
void find_closing_nodes(const FrontView& f, ElemNode* st, ElemNode* en, const EdgeScratch& es, const float* normal,
                        const float* dir, int a3d, double h, ElemNode*& first, ElemNode*& second, int& count,
                        int& error);
void sort_by_quality_desc(float* q, float* e, ElemNode** n, int count);
ElemNode* choose_widest_node(ElemNode* const* nodes, const float* x, const float* y, int count);
// The node that best completes the quad c1, c2, c3, node.
ElemNode* choose_quad_apex_node(const FrontView& f, IntNumber*& list, const FrontLink* lst, const FrontLink* len,
                                const NodeList& nodes, const EdgeScratch& es, const float* normal, const float* dir,
                                int a3d, const EdgeTestSwitches& sw, const PointCheckParams& cp, int reuse,
                                int prefer, double h, const float* c1, const float* c2, const float* c3);

// The checks of a new point r: status 1 it stands, 2 an existing node
// (replacing) takes its place, 0 neither.
void check_side_point(const FrontView& f, const EdgeScratch& es, ElemNode* st, ElemNode* en, const float* normal,
                      const float* dir, int a3d, const PavingPoint& r, const PointCheckParams& cp,
                      ElemNode*& replacing, int& status);
void check_side_point_with_pullback(const FrontView& f, const EdgeScratch& es, ElemNode* st, ElemNode* en,
                                    const float* normal, const float* dir, int a3d, PavingPoint& r,
                                    const PointCheckParams& cp, ElemNode*& replacing, int& status);
// The side check of the st-side point of two new top points: segments at
// the sharp end (model node) do not count and the wrap node may not
// replace it.
void check_start_top_point(const FrontView& f, const EdgeScratch& es, ElemNode* st, ElemNode* en,
                           const float* normal, const float* dir, int a3d, const PavingPoint& r, int wrap_node,
                           int sharp_node, const PointCheckParams& cp, ElemNode*& replacing, int& status);
void check_start_top_point_with_pullback(const FrontView& f, const EdgeScratch& es, ElemNode* st, ElemNode* en,
                                         const float* normal, const float* dir, int a3d, PavingPoint& r,
                                         int wrap_node, int sharp_node, const PointCheckParams& cp,
                                         ElemNode*& replacing, int& status);
// Drops the listed segments with an end of model node a or b.
void drop_segments_touching(const SegmentHeap& heap, IntNumber*& list, int a, int b);
void remove_node_from_candidates(NodeList& nodes, int model_node);
ElemNode* choose_aligned_node(const FrontView& f, IntNumber*& list, const NodeList& nodes, const EdgeScratch& es,
                              const float* normal, const float* dir, int a3d, const ElemNode* st,
                              const ElemNode* en, const PavingPoint& r, const PointCheckParams& cp,
                              const EdgeTestSwitches& sw, int reuse);
// x1, x2: the nodes at the scratch's ends (x1 null for a new point);
// c1, c2, c3: the quad's other corners.
void check_top_point(const FrontView& f, const FrontLink* lst, const FrontLink* len, const EdgeScratch& es,
                     const ElemNode* x1, const ElemNode* x2, const float* normal, const float* dir, int a3d,
                     const PavingPoint& r, const PointCheckParams& cp, double h, const float* c1, const float* c2,
                     const float* c3, ElemNode*& replacing, int& status);
void check_top_point_with_pullback(const FrontView& f, const FrontLink* lst, const FrontLink* len,
                                   const EdgeScratch& es, const ElemNode* x1, const ElemNode* x2,
                                   const float* normal, const float* dir, int a3d, PavingPoint& r,
                                   const PointCheckParams& cp, double h, const float* c1, const float* c2,
                                   const float* c3, ElemNode*& replacing, int& status);
