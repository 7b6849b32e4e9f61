// Boundary nodes: spans of an edge refined into node positions, nodes of an
// edge placed from its own surface or copied from its meshed mate, and the
// placement driver that gives every boundary edge of a run its nodes and
// hands them out per chain.
#pragma once

#include "geometry/bdy_records.h"
#include "geometry/nurbs_eval.h"

constexpr int BDY_EDGE_POINTS = 3000;  // points of one edge the placement holds
constexpr int BDY_SPAN_RECORDS = 3000;  // node records of one span

// Small services.
double calc_segment_count(double length, double size, double largest_ratio, int& count);
SurfBdyEdge* get_first_edge_of_chain(SurfBdyEdge* e);
SurfBdyEdge* get_last_edge_of_chain(SurfBdyEdge* e);
void scale_surf_about_pt(const int& s, const float* centre, const float& f);
void scale_nodes_about_pt(const int& first, const int& last, const float* centre, const float& f);

// Mate relations.
void get_mate_direction(const SurfBdyEdge* a, const SurfBdyEdge* b, int& result);
float dist_pt_to_segment_t(const float* p, const float* a, const float* b, float& t);
void find_nearest_bdy_segment(const float* p, const SurfBdyEdge* e, PointData*& pa, PointData*& pb, float& t,
                              int& index, int& code);
void locate_uv_between_bdy_pts(int surf, const float* a, const float* b, double ua, double va, double ub,
                               double vb, const float* p, float& u, float& v);

struct SpanRecords {
  int node[BDY_SPAN_RECORDS];
  float u[BDY_SPAN_RECORDS];
  float v[BDY_SPAN_RECORDS];
  int count = 0;
};

// error 0, or 2 when the node table is full. Nodes are made only where a
// record can hold them.
void refine_bdy_span(const int& surf, SurfNet net, SurfWeights w, BinTable bin, const float (*pts)[3],
                     const float* u, const float* v, const int& n, SpanRecords& rec, double a, double b, double c,
                     double d, double e, int last, int& depth, int& error);

// The records of one surface's boundary meshed alone.
struct SingleSpanRecords {
  int node[8000];
  float u[8000];
  float v[8000];
  int count = 0;
};
// refine_bdy_span for one surface alone: c2 the squared chordal deviation;
// every leaf but the last records its node; error 2 also when the records
// are full.
void refine_bdy_span_single(const int& surf, SurfNet net, SurfWeights w, BinTable bin, const float (*pts)[3],
                            const float* u, const float* v, const int& n, SingleSpanRecords& rec, double a, double b,
                            double c2, double d, double e, int last, int& depth, int& error);

// error 0, 1 (no edge, missing points, too short or too many points), 2
// (node table full), 3 (out of memory).
void mesh_bdy_edge_using_own_data(SurfNet net, SurfWeights w, BinTable bin, SurfBdyEdge* e, SurfBdyEdge* mate,
                                  SurfBdyEdgeEntry* table, double a, double b, double c, double d, int dir,
                                  double gap, int& error);
int mesh_bdy_edge_evenly(SurfBdyEdge* e, SurfBdyEdge* mate, SurfBdyEdgeEntry* table, double a, int dir, double gap,
                         int& error);
void mesh_boundary_edge_using_its_mate(SurfBdyEdge* e, SurfBdyEdge* mate, SurfBdyEdgeEntry* table, int dir,
                                       double gap, int& error);
void find_node_around_vertex(SurfBdyEdge* start, SurfBdyEdge* excluded, SurfBdyEdge* cur, SurfBdyEdge* first,
                             SurfBdyEdge* last, SurfBdyEdgeEntry* table, int side, int& node, int& steps);
void replace_node_around_vertex(SurfBdyEdge* start, SurfBdyEdge* excluded, SurfBdyEdge* cur, SurfBdyEdge* first,
                                SurfBdyEdge* last, SurfBdyEdgeEntry* table, int old_node, int new_node, int side,
                                int& steps);

// A free-boundary node of an existing mesh found along an edge: its 0-based
// node index, the station of its nearest point on the edge's points
// (segment index + fraction) and its distance from them.
struct CandNode {
  int node;
  float station;
  float distance;
};
// Sorts records first..last by station.
void sort_cand_nodes(CandNode* recs, int first, int last);
// An edge without mate next to an existing mesh (cands: 0-based indices of
// its free-boundary nodes, lmax its longest boundary segment): vertices
// join old nodes within g, the interior takes the old nodes along the edge
// when they are dense enough, else it is placed from the surface (refined,
// or evenly). error 0, 1 (edge without points or length), 2 (node table
// full), 3 (out of memory). An edge longer than 2 a that ends without
// interior node is left unmeshed by the refining form.
void mesh_bdy_edge_near_mesh(SurfNet net, SurfWeights w, BinTable bin, SurfBdyEdge* e, SurfBdyEdgeEntry* table,
                             const int* cands, int ncand, double a, double b, double c, double d, float lmax,
                             double gap, double g, int& error);
void mesh_bdy_edge_evenly_near_mesh(SurfBdyEdge* e, SurfBdyEdgeEntry* table, const int* cands, int ncand,
                                    const float& a, const float& lmax, const float& gap, const float& g,
                                    int& error);
// The joining routines count nodes below the node count of the run's first
// call as old nodes; the joining pass starts each run with this.
void reset_join_node_count();

// The output of node placement: per node its model node and (u, v) on its
// chain's surface, per chain-table index the running node count.
struct BdyNodeOutput {
  int* node;
  float* u;
  float* v;
  int* chain_count;
  int node_cap;   // entries of node, u and v
  int chain_cap;  // entries of chain_count
};

// error 0, 1 (an edge could not be placed or a surface not loaded: the
// records are released), 2 (node table full), 3 (output full), -1
// cancelled.
void place_surf_bdy_nodes(const int& nsurf, const int* surfs, const int* chain_ends, SurfBdyEdge** chains,
                          SurfBdyEdgeEntry* table, const int& nedges, BdyNodeOutput& out, const float& size,
                          const float& minsize, const float& chord, const float& featcos, double gap, int snap,
                          int& error);
// Region remeshing: evenly spaced nodes, the joining pass under JOINMESH
// (circular holes keep 8 to 12 nodes under HOLECIRCLES). error 0, 1 (an
// edge failed: the records are released), 2 (node table full), 3 (chain
// capacity of the output), 4 (node capacity of the output); cancelled 1
// when the user stopped the run. The progress window is the caller's.
void remesh_region_bdy_nodes(const int& nsurf, const int* surfs, const int* chain_ends, SurfBdyEdge** chains,
                             SurfBdyEdgeEntry* table, const int& nedges, BdyNodeOutput& out, const float& size,
                             double gap, int& error, int& cancelled);
void place_surf_bdy_nodes_evenly(const int& nsurf, const int* surfs, const int* chain_ends, SurfBdyEdge** chains,
                                 SurfBdyEdgeEntry* table, const int& nedges, BdyNodeOutput& out, const float& size,
                                 double gap, int& error);

// The evaluation data of the current surface (load with full false: the
// current surface only).
struct BdySurfEval {
  SurfNet net = nullptr;
  SurfWeights w = nullptr;
  BinTable bin = nullptr;
  int n = 0, m = 0;
  bool load(int s, bool full) {
    LOADCURSURF(s);
    if (CURSURF.surf != s) return false;
    if (!full) return true;
    n = CURSURF.n, m = CURSURF.m;
    int err = 0;
    if (CURSURF.rational) {
      if (allocate_memory_for_bin(1, &bin)) return false;
      compute_binomial_coefs(1, bin);
      input_nurbs_surface_weights(s, n, CURSURF.p, m, CURSURF.q, &w, err);
      if (err) return false;
    }
    input_nurbs_surface_control(s, n, m, &net, err);
    return !err;
  }
  void release() {
    if (bin) free_memory_for_bin(1, &bin);
    if (w) free_nurbs_surface_weights(n, m, &w);
    if (net) free_nurbs_surface_control(n, m, &net);
    bin = nullptr, w = nullptr, net = nullptr;
  }
  ~BdySurfEval() { release(); }
};

