// Incremental constrained Delaunay triangulation of points in a plane, kept
// in linked records. Users normalise their domain into the unit square,
// start with the standard enclosing triangle, insert the boundary points,
// make the boundary segments constrained edges, insert interior points,
// mark and remove what lies outside the loops and read the triangles.
// Triangles are clockwise in (x, y); edge i joins v[i] and v[(i+1) mod 3]
// and is shared with nb[i].
#pragma once

struct DelaunayVertex {
  float x = 0, y = 0;  // position in the normalised plane
  float u = 0, v = 0;  // carried values (surface parameters or a copy of x, y)
  int id = 0;          // model node number; -1..-3 for the enclosing vertices
  float tag = 0;       // 0, or -1..-3 for the enclosing vertices
  DelaunayVertex* next = nullptr;
};

struct DelaunayTriangle {
  DelaunayVertex* v[3] = {nullptr, nullptr, nullptr};
  DelaunayTriangle* nb[3] = {nullptr, nullptr, nullptr};
  int flag[3] = {0, 0, 0};  // 1 on a constrained edge
  int mark = -1;            // -1 unmarked, 0 inside, 1 outside
  DelaunayTriangle* partner = nullptr;
  DelaunayTriangle* next = nullptr;
  DelaunayTriangle* prev = nullptr;
  int hint_cell = -1;  // the cell of the location hints that names it, or -1
};

// Point location starts from a triangle near the point: a grid of cells
// over the unit square names the triangle last split in each cell (each
// triangle in at most one cell; a removed triangle leaves its cell).
struct Triangulation {
  DelaunayTriangle* first = nullptr;
  DelaunayTriangle* last = nullptr;
  int count = 0;
  DelaunayTriangle** hints = nullptr;
};

struct TriangleStackEntry {
  DelaunayTriangle* triangle;
  TriangleStackEntry* next;
};
using TriangleStack = TriangleStackEntry*;

struct ChainNode {
  DelaunayVertex* vertex = nullptr;
  DelaunayTriangle* triangle = nullptr;  // outer triangle across the edge to the next vertex
  ChainNode* next = nullptr;
};

struct ChainList {
  ChainNode* head = nullptr;
  ChainNode* tail = nullptr;
  DelaunayTriangle* triangle = nullptr;  // outer triangle of the first chain edge
};

// Records and lists. Constructors print "<name>: not enough menory" and
// return null when memory runs out.
DelaunayVertex* creat_vertex(float x, float y, float u, float v, int id, float tag);
void set_vertex_xy(DelaunayVertex* vertex, double x, double y);
int vertices_coincide(const DelaunayVertex* a, const DelaunayVertex* b);
void init_vertex_list(DelaunayVertex*& list);
void push_vertex(DelaunayVertex*& list, DelaunayVertex* vertex);
void free_vertex_list(DelaunayVertex*& list);
DelaunayTriangle* creat_triangle(DelaunayVertex* a, DelaunayVertex* b, DelaunayVertex* c);
Triangulation* initialize_triangulation(DelaunayTriangle* t);
void free_triangulation(Triangulation*& tri);
void remove_triangle(Triangulation* tri, DelaunayTriangle* t);
ChainList* build_list(DelaunayTriangle* outer);
void add_to_start_of_list(ChainList* chain, DelaunayVertex* vertex, DelaunayTriangle* t);
void add_to_end_of_list(ChainList* chain, DelaunayVertex* vertex, DelaunayTriangle* t);
void free_chain_list(ChainList*& chain);
TriangleStack empty_stack();
int stack_is_empty(TriangleStack stack);
TriangleStack push(TriangleStack stack, DelaunayTriangle* t);
// On an empty stack these print "top: stack is empty" / "pop: stack is
// empty" and give null / the empty stack.
DelaunayTriangle* top(TriangleStack stack);
TriangleStack pop(TriangleStack stack);

// Accessors; each tolerates a null triangle.
int is_null_triangle(const DelaunayTriangle* t);
DelaunayVertex* get_vertex(const DelaunayTriangle* t, int i);
DelaunayTriangle* get_neighbour(const DelaunayTriangle* t, int i);
DelaunayTriangle* first_triangle(const Triangulation* tri);
DelaunayTriangle* next_triangle(const DelaunayTriangle* t);
int get_triangle_mark(const DelaunayTriangle* t);
DelaunayTriangle* neighbour_opposite_vertex(const DelaunayTriangle* t, const DelaunayVertex* vertex);
int opposite_vertex_index(const DelaunayTriangle* t, const DelaunayTriangle* neighbour, int& error);
int get_shared_edge_flag(const DelaunayTriangle* t, const DelaunayTriangle* neighbour, int& error);
float cross_2d(const float* a, const float* b);

// The triangle holding the point (on an edge or corner counts as inside),
// or null when the walk leaves the triangulation.
DelaunayTriangle* locate_point(Triangulation* tri, const DelaunayVertex* p);
// Splits t at p into three; a and b receive the two new triangles (null
// when memory runs out, the triangulation then unchanged).
void split_triangle(Triangulation* tri, DelaunayTriangle* t, DelaunayVertex* p, DelaunayTriangle*& a,
                    DelaunayTriangle*& b);
int swap_test(const DelaunayVertex* a, const DelaunayVertex* b, const DelaunayVertex* p, const DelaunayVertex* d);
int swap_test_in_triangle(const DelaunayTriangle* t, int i, const DelaunayVertex* p);
void swap_diagonal(DelaunayTriangle* t, DelaunayTriangle* n, int& error);
int insert_point(Triangulation* tri, DelaunayVertex* p);
int insert_vertex(Triangulation* tri, DelaunayVertex* p, DelaunayVertex*& existing);
DelaunayTriangle* find_edge_triangle(DelaunayTriangle* t0, const DelaunayVertex* a, const DelaunayVertex* b);
void insert_constrained_edge(Triangulation* tri, DelaunayVertex* a, DelaunayVertex* b, int& error);
DelaunayTriangle* retriangulate_chain(Triangulation* tri, DelaunayVertex* f, ChainList* chain, DelaunayVertex* e,
                                      ChainList* open, int& error);
void glue_open_edges(ChainList* open);
void link_triangles(DelaunayTriangle* t1, DelaunayTriangle* t2, const DelaunayVertex* a, const DelaunayVertex* b);
void mark_shared_edge(DelaunayTriangle* t1, DelaunayTriangle* t2);
void mark_regions(DelaunayTriangle* start, int count, int value, int& error);
void mark_outside_triangles(Triangulation* tri, int& error);
void remove_marked_triangles(Triangulation* tri);

// The standard enclosing triangle of a domain normalised into the unit
// square: its three vertices (not in any vertex list) and the
// triangulation started with it; null when memory runs out.
Triangulation* start_enclosing_triangulation(DelaunayVertex* enclosing[3]);
void free_enclosing_vertices(DelaunayVertex* enclosing[3]);

// Loops as separate x and y arrays with cumulative loop ends.
void get_loops_bounding_box(int nloop, const int* ends, const float* x, const float* y, double& xmin, double& xmax,
                            double& ymin, double& ymax);
void normalise_loops(int nloop, const int* ends, float* x, float* y, double xmin, double xmax, double ymin,
                     double ymax);
void normalise_point(float& x, float& y, double xmin, double ymin, double s);
void denormalise_vertices(DelaunayVertex* list, double xmin, double xmax, double ymin, double ymax);
// The common scale of both axes: the y extent when strictly larger.
double loops_scale(double xmin, double xmax, double ymin, double ymax);

// Twice the signed area of the triangle a, b, c ((x, y) pairs): positive
// when they turn counterclockwise.
float calc_double_signed_area(const float* a, const float* b, const float* c);
