// Records of the surface boundary topology: the boundary of the surfaces
// being meshed held as boundary points, edges (polylines along a trim loop
// of one surface) and chains (the edges of one loop, in loop order), with
// the edge table and the chain table that one boundary-meshing run owns.
//
// Point references: k >= 0 is boundary point k of the boundary point array
// (three floats per point in WORK6M), -n is model node n (NODXYZ).
#pragma once

#include "mesh/int_list.h"

constexpr int MAX_EDGE_NUM = 60000;       // edges of one run
constexpr int MAX_BDY_CHAINS = 8000;      // chains of one run
constexpr int MAX_BDY_POINTS = 2000000;   // boundary points in WORK6M

struct PointData {
  int index;  // point reference
  float u, v;
};

struct SurfBdyPoint {
  PointData* data;
  SurfBdyPoint* prev;
  SurfBdyPoint* next;
};

// A record of an edge's node list; nothing fills it, the freer follows the
// link.
struct BdyNodeRec {
  BdyNodeRec* next;
};

struct SurfBdyEdge {
  int surf;
  int id;
  int num_points;
  int reserved;
  int start_trimmed;
  int mate;
  int meshed;
  int start_vertex;
  int end_vertex;
  float min_x, max_x, min_y, max_y, min_z, max_z;
  float length;
  SurfBdyPoint* first_point;
  SurfBdyPoint* last_point;
  BdyNodeRec* first_node;
  BdyNodeRec* last_node;
  SurfBdyEdge* prev;
  SurfBdyEdge* next;
};

struct SurfBdyEdgeEntry {
  SurfBdyEdge* edge;
  int parent;
  IntNumber* replaced_by;
};

SurfBdyEdge* creat_surf_bdy_edge(int surf, int id, double length);
PointData* creat_point_data(int index, double u, double v);
SurfBdyPoint* creat_surf_bdy_point(PointData* data);
void append_surf_bdy_point(SurfBdyEdge* edge, SurfBdyPoint* cell);
void free_surf_bdy_edge_chain(SurfBdyEdge* first);
void free_surf_bdy_topology(const int& nsurf, const int* chain_ends, SurfBdyEdge** chains,
                            SurfBdyEdgeEntry* edges, const int& nedges);
void normalize_3d_vector(float* v, float& len, int& flag, float tol);

// The coordinates of a point reference (boundary point or model node).
const float* bdy_pt_xyz(int index);
// The boundary point array in WORK6M (null until the buffer is allocated).
float* bdy_pt_array();
// 1 when the edge's mate is usable: a live edge with a first and last point.
int has_usable_mate(const SurfBdyEdge* edge, const SurfBdyEdgeEntry* table);

// Small helpers of the boundary passes.
inline const float* bdy_cell_xyz(const SurfBdyPoint* c) { return bdy_pt_xyz(c->data->index); }
// |a - b| in single precision.
float bdy_dist(const float* a, const float* b);
// The unit vector from a to b in out; false when shorter than tol.
bool bdy_unit(const float* a, const float* b, float* out, float tol = 1e-4f);
// Asks message 104122 when the user pressed Abort: true when he confirms,
// else the request is cleared.
bool bdy_confirm_abort();
