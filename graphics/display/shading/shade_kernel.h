// The records, point table, rings and planar predicates of the surface
// tessellation, and the refinement and trimming-loop clipping built on
// them. Everything works in the (u, v) plane of one surface; surface
// points are stored as three floats, the precision of the node table.
#pragma once

struct DynArray;
struct NurbsSurface;

// The tessellation context: point-merging table and tolerances.
struct ShadeContext {
  float box[6];       // xmin, xmax, ymin, ymax, zmin, zmax of the table
  int table_size;     // slots
  int bucket_count;   // buckets of 16 slots
  int axis;           // 0 x, 1 y, 2 z
  int* table;         // point index (1-based) or -1
  int mode;           // 1 own points, 0 model nodes
  float (*own)[3];    // own points (table size / 3 of them)
  int own_count;
  double knot_merge;  // knots closer than this are not cell boundaries
  double flat_tol;    // largest distance of a cell centre from its diagonals
  int max_level;      // refinement levels of curved surfaces
  double max_cell;    // planar refinement: larger cells are split
  double min_cell;    // planar refinement: smaller cells are never split
  int eval_failed;    // set when a record could not be evaluated
};

struct ShadeCell {
  unsigned char consumed;
  double umin, umax, vmin, vmax;
  float corner[4][3];  // (umin,vmin), (umax,vmin), (umax,vmax), (umin,vmax)
  ShadeCell* child[4];  // lower-left, lower-right, upper-left, upper-right
  ShadeCell* next;
};

struct ShadeQuad {
  unsigned char consumed;
  double ua, ub, va, vb;
  float corner[4][3];  // (ua,va), (ua,vb), (ub,vb), (ub,va)
  ShadeQuad* next;
};

struct ShadeTri {
  unsigned char consumed;
  double u[3], v[3];
  float pt[3][3];
  ShadeTri* next;
};

struct ShadeVertex {
  unsigned char kind;          // 0 head of a ring, 1 a segment ends here
  unsigned char intersection;  // 2 where a loop meets a cell polygon
  unsigned char inserted;      // 1 inserted during clipping
  unsigned char visited;
  double u, v;
  ShadeVertex* twin;
  ShadeVertex* prev;
  ShadeVertex* next;
};

struct ShadePolygon {
  ShadeVertex* head;
};

// Surface helpers: 1 when the surface carries parameter-space loops (an
// outer parameter loop is stored), the number of holes, and the
// surface's parameter rectangle (umin, umax, vmin, vmax).
int shade_has_uv_loops(const NurbsSurface* s);
int shade_hole_count(const NurbsSurface* s);
void shade_param_range(const NurbsSurface* s, double* range);

// Records. A record whose surface points cannot be evaluated is not made
// (null, and the context's eval_failed is set).
ShadeCell* new_shade_cell(ShadeContext* c, const NurbsSurface* s, ShadeCell* prev, double umin,
                          double umax, double vmin, double vmax);
ShadeCell* split_shade_cell(ShadeContext* c, const NurbsSurface* s, double umin, double umax,
                            double vmin, double vmax);
ShadeQuad* new_shade_quad(ShadeContext* c, const NurbsSurface* s, double ua, double ub, double va,
                          double vb);
ShadeQuad* split_shade_quad(ShadeContext* c, const NurbsSurface* s, double ua, double ub,
                            double va, double vb);
ShadeTri* new_shade_tri(ShadeContext* c, const NurbsSurface* s, const double* u, const double* v);
void free_shade_cell(ShadeContext* c, ShadeCell* cell);
void free_shade_quads(ShadeQuad* q);
void free_shade_tris(ShadeTri* t);

// Point table. setup: box of the n points (3 floats each, may be null with
// n 0), `slots` point slots counted by the caller. 1, or -1 without memory.
int setup_shade_table(ShadeContext* c, const float* box, int slots, int mode);
void shade_table_box(const float (*pts)[3], int n, float* box);
int shade_start_slot(const ShadeContext* c, const float* p);
int find_shade_point(const ShadeContext* c, float x, float y, float z);
// Enters a point (mode 1: appended to the own points) or a node index
// (mode 0); the index, or -1 when the table or the own list is full.
int enter_shade_point(ShadeContext* c, const float* p, int node);
void release_shade_table(ShadeContext* c);

// Rings.
void append_polygon_vertex(ShadeContext* c, ShadePolygon* ring, int kind, double u, double v);
ShadePolygon* polygon_from_points(ShadeContext* c, int n, const double* uv);
int remove_duplicate_vertices(ShadeContext* c, ShadePolygon* ring);
int polygon_orientation(ShadeContext* c, const ShadePolygon* ring);
void reverse_polygon(ShadePolygon* ring);
void free_polygon(ShadePolygon* ring);
int polygon_vertex_count(const ShadePolygon* ring);

// Predicates (points as (u, v) pairs; tri as u1, v1, u2, v2, u3, v3).
int point_on_segment(const double* p, const double* a, const double* b);
int intersect_segments(const double* a0, const double* a1, const double* b0, const double* b1,
                       double* x);
int segment_touches_rect(const double* rect, const double* a, const double* b);  // umin umax vmin vmax
int segment_crosses_triangle(const double* tri, const double* box, const double* a, const double* b);
// Loop point arrays: pointer DynArray of (u, v) double arrays, int
// DynArray of their counts (index 0 the outer loop when the surface
// carries parameter-space loops, then the holes).
int loops_cross_rect(const NurbsSurface* s, const DynArray* pts, const DynArray* counts,
                     const double* rect);
int loops_cross_triangle(const NurbsSurface* s, const DynArray* pts, const DynArray* counts,
                         const double* tri, const double* box);
int point_in_point_loop(const double* p, const double* uv, int n);
int outer_loop_inside_triangle(const NurbsSurface* s, const DynArray* pts, const DynArray* counts,
                               double scale, const double* tri);
int inner_loop_inside_triangle(const NurbsSurface* s, const DynArray* pts, const DynArray* counts,
                               double scale, const double* tri);
double point_line_distance(const double* p, const double* a, const double* b);
int point_on_loop_edge(const double* p, const ShadeVertex* r);
int point_in_loop(const double* p, const ShadePolygon* ring);
int point_in_cell(const double* p, const ShadePolygon* cell, int shape);
int triangle_contains_vertex(const double* prev, const double* cur, const double* next,
                             const double (*others)[2], int nothers);

// Working lists of one surface.
struct ShadeLists {
  DynArray* cells;
  DynArray* quads;
  DynArray* tris;
  DynArray* clipped;
  int ncell, nquad, ntri;
  int quad_total, tri_total;
};
void init_shade_lists(ShadeLists* w);
// Frees every record of the lists (cells through list 0 and its child
// links) and empties them; the lists themselves stay.
void clear_shade_lists(ShadeContext* c, ShadeLists* w);
void free_shade_lists(ShadeLists* w);

// Trimming loops and clipping.
int build_loop_polygons(ShadeContext* c, const NurbsSurface* s, DynArray* rings, DynArray* pts,
                        DynArray* counts);
void release_loop_polygons(DynArray* rings, DynArray* pts, DynArray* counts);
int clip_entities_against_loops(ShadeContext* c, const NurbsSurface* s, ShadeLists* w);
ShadeTri* clip_cell_polygon(ShadeContext* c, const NurbsSurface* s, DynArray* rings,
                            ShadeTri** last, const double* u, const double* v, int shape,
                            int& status);
int insert_loop_intersections(ShadeContext* c, ShadePolygon* loop, ShadePolygon* cell);
int insert_loop_vertex(ShadeContext* c, ShadeVertex* a, double u, double v);
void link_intersection_vertices(ShadeContext* c, DynArray* rings, ShadePolygon* cell);
int edge_inside_region(const ShadePolygon* cell, const ShadeVertex* q, DynArray* rings);
ShadeTri* ear_clip_polygon(ShadeContext* c, const NurbsSurface* s, const ShadePolygon* piece,
                           ShadeTri** last);

// Refinement.
ShadeCell* make_loop_box_cells(ShadeContext* c, const NurbsSurface* s, int& quad_total);
int subdivide_cells_by_flatness(ShadeContext* c, const NurbsSurface* s, ShadeLists* w, double scale);
int subdivide_cells_near_loops(ShadeContext* c, const NurbsSurface* s, ShadeLists* w,
                               double max_size, double min_size);
int cell_needs_split(ShadeContext* c, const NurbsSurface* s, const ShadeCell* cell, int level,
                     double scale);
int tessellate_uniform_grid(ShadeContext* c, const NurbsSurface* s, ShadeLists* w);
