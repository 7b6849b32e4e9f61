#include "mesh/afront_records.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

template <class T>
T* allocate_record(const char* routine) {
  T* rec = new (std::nothrow) T{};
  if (!rec) std::printf("%s: not enough menory\n", routine);
  return rec;
}

template <class T>
void free_list(T** head) {
  T* p = *head;
  while (p) {
    T* next = p->next;
    delete p;
    p = next;
  }
  *head = nullptr;
}

template <class T>
void push(T** head, T* rec) {
  rec->next = *head;
  *head = rec;
}

}  // namespace

FrontNode* creat_node(double u, double v, int node, int loop) {
  FrontNode* n = allocate_record<FrontNode>("creat_node");
  if (n) *n = FrontNode{float(u), float(v), node, loop, nullptr};
  return n;
}

NodePtr* creat_node_ptr(FrontNode* node, double value) {
  NodePtr* p = allocate_record<NodePtr>("creat_node_ptr");
  if (p) *p = NodePtr{node, float(value), nullptr};
  return p;
}

TriVertex* creat_triangle_vertex(double u, double v, int node) {
  TriVertex* t = allocate_record<TriVertex>("creat_triangle_vertex");
  if (t) *t = TriVertex{float(u), float(v), node, nullptr};
  return t;
}

FrontTriangle* creat_new_triangle(TriVertex* a, TriVertex* b, TriVertex* c) {
  FrontTriangle* t = allocate_record<FrontTriangle>("creat_new_triangle");
  if (t) {
    t->vertex[0] = a;
    t->vertex[1] = b;
    t->vertex[2] = c;
  }
  return t;
}

void init_front_node_list(FrontNode** head) { *head = nullptr; }
int front_node_list_empty(FrontNode** head) { return *head == nullptr ? 1 : 0; }
void push_front_node(FrontNode** head, FrontNode* rec) { push(head, rec); }
void free_front_node_list(FrontNode** head) { free_list(head); }

void delete_from_front_node_list(FrontNode** head, FrontNode* rec) {
  if (!*head) {
    std::printf("delete_from_front_node_list: The node list is empty!\n");
    return;
  }
  const int node = rec->node;
  FrontNode* prev = nullptr;
  for (FrontNode* p = *head; p; prev = p, p = p->next) {
    if (p->node != node) continue;
    if (prev)
      prev->next = p->next;
    else
      *head = p->next;
    delete p;
    return;
  }
}

void init_node_ptr_list(NodePtr** head) { *head = nullptr; }
int node_ptr_list_empty(NodePtr** head) { return *head == nullptr ? 1 : 0; }
void push_node_ptr(NodePtr** head, NodePtr* rec) { push(head, rec); }
void free_node_ptr_list(NodePtr** head) { free_list(head); }

void init_tri_vertex_list(TriVertex** head) { *head = nullptr; }
void push_tri_vertex(TriVertex** head, TriVertex* rec) { push(head, rec); }
void free_tri_vertex_list(TriVertex** head) { free_list(head); }

void init_triangle_list(FrontTriangle** head) { *head = nullptr; }
void push_triangle(FrontTriangle** head, FrontTriangle* rec) { push(head, rec); }
void free_triangle_list(FrontTriangle** head) { free_list(head); }

int triangle_opposed_vertex(const FrontTriangle* a, const FrontTriangle* b) {
  for (int i = 0; i < 3; ++i)
    if (a->neighbour[i] == b) return (i + 2) % 3;
  std::printf("triangle_opposed_vertex: the triangles not opposed\n");
  return -1;
}

float abs_float(double x) { return x >= 0 ? float(x) : float(-x); }

float twice_signed_area(double a1, double a2, double b1, double b2, double c1, double c2) {
  // Each product rounded to float; the differences and sums in float.
  const float p1 = float(a1 * b2), p2 = float(a2 * b1);
  const float p3 = float(a2 * c1), p4 = float(a1 * c2);
  const float p5 = float(b1 * c2), p6 = float(b2 * c1);
  const float d1 = p1 - p2, d2 = p3 - p4, d3 = p5 - p6;
  const float s = d1 + d2;
  return s + d3;
}

int same_model_node(int m, int n) {
  if (m == n) return 1;
  if (m < 1 || n < 1 || m > NODE_SLOTS || n > NODE_SLOTS) return 0;
  float d = 0;
  DIST3D(NODXYZ[m], NODXYZ[n], d);
  return d < 0.003f ? 1 : 0;
}

void allocate_work_array(void*& ptr, const int& n, int& err) {
  err = 1;
  ptr = nullptr;
  if (n < 0 || std::size_t(n) > SIZE_MAX / 4 - 1) return;
  ptr = std::malloc(4 * std::size_t(n > 0 ? n : 1));
  if (ptr) err = 0;
}

void free_work_array(void*& ptr) {
  std::free(ptr);
  ptr = nullptr;
}
