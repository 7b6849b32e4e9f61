// Records of the advancing-front mesher of a surface's parameter plane:
// front nodes, pointers to them in candidate lists, and the vertices and
// triangles of the mesh the front leaves behind, with their singly linked
// lists; a few numeric routines the meshers share; and the 4-byte work
// arrays that other meshers allocate by reference.
//
// Every record is allocated singly by its creat_ routine, which prints
// "<routine>: not enough menory" and returns null when memory runs out.
// A list owns its records: freeing the list frees them and clears the head.
#pragma once

struct FrontNode {
  float u, v;
  int node;  // model node (1-based row of NODXYZ)
  int loop;  // 1-based boundary loop, 0 for a node inside the domain
  FrontNode* next;
};

struct NodePtr {
  FrontNode* node;
  float value;
  NodePtr* next;
};

struct TriVertex {
  float u, v;
  int node;
  TriVertex* next;
};

// Edge k joins vertex[k] and vertex[(k + 1) % 3] and is shared with
// neighbour[k] (null on the front or the boundary). Neighbour links are
// mutual. spouse: the partner of a quadrilateral, null when unpaired.
struct FrontTriangle {
  TriVertex* vertex[3];
  FrontTriangle* neighbour[3];
  FrontTriangle* spouse;
  FrontTriangle* next;
};

FrontNode* creat_node(double u, double v, int node, int loop);
NodePtr* creat_node_ptr(FrontNode* node, double value);
TriVertex* creat_triangle_vertex(double u, double v, int node);
FrontTriangle* creat_new_triangle(TriVertex* a, TriVertex* b, TriVertex* c);

void init_front_node_list(FrontNode** head);
int front_node_list_empty(FrontNode** head);
void push_front_node(FrontNode** head, FrontNode* rec);
// Removes (and frees) the first record, from the head, that carries the
// model node of rec; prints a line when the list is empty.
void delete_from_front_node_list(FrontNode** head, FrontNode* rec);
void free_front_node_list(FrontNode** head);

void init_node_ptr_list(NodePtr** head);
int node_ptr_list_empty(NodePtr** head);
void push_node_ptr(NodePtr** head, NodePtr* rec);
void free_node_ptr_list(NodePtr** head);

void init_tri_vertex_list(TriVertex** head);
void push_tri_vertex(TriVertex** head, TriVertex* rec);
void free_tri_vertex_list(TriVertex** head);

void init_triangle_list(FrontTriangle** head);
void push_triangle(FrontTriangle** head, FrontTriangle* rec);
void free_triangle_list(FrontTriangle** head);

// Index of a's corner opposite the edge a shares with b. When b is none
// of a's neighbours (broken links) it prints a line and returns -1; the
// caller abandons its run.
int triangle_opposed_vertex(const FrontTriangle* a, const FrontTriangle* b);

float abs_float(double x);
// Twice the signed area of (a1, a2), (b1, b2), (c1, c2), positive when
// counter-clockwise; products rounded to float, sums in float.
float twice_signed_area(double a1, double a2, double b1, double b2, double c1, double c2);
// 1 when m and n are the same model node or their points lie closer than
// 0.003, else 0.
int same_model_node(int m, int n);

// n 4-byte items into the pointer variable: err 0, or 1 (pointer null) when
// n is below 0 or memory runs out. Paired with free_work_array, which frees
// the block held (null accepted) and clears the variable.
void allocate_work_array(void*& ptr, const int& n, int& err);
void free_work_array(void*& ptr);
