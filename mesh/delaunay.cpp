#include "mesh/delaunay.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

namespace {

inline int md3(int i) { return i % 3; }

// A new record, or null after printing the constructor's message.
template <class T>
T* new_record(const char* message) {
  T* r = new (std::nothrow) T;
  if (!r) std::printf("%s", message);
  return r;
}

int corner_index(const DelaunayTriangle* t, const DelaunayVertex* p) {
  for (int k = 0; k < 3; ++k)
    if (t->v[k] == p) return k;
  return -1;
}

int neighbour_index(const DelaunayTriangle* t, const DelaunayTriangle* n) {
  for (int k = 0; k < 3; ++k)
    if (t->nb[k] == n) return k;
  return -1;
}

// Strictly outside edge (p, q) of a clockwise triangle.
inline bool outside_edge(const DelaunayVertex* p, const DelaunayVertex* q, const DelaunayVertex* pt) {
  return (q->y - pt->y) * (p->x - pt->x) > (p->y - pt->y) * (q->x - pt->x);
}

// Strictly left of the directed line a -> b.
inline bool left_of(const DelaunayVertex* a, const DelaunayVertex* b, const DelaunayVertex* c) {
  return (b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x) > 0;
}

// Strictly right of the directed line a -> c.
inline bool right_of(const DelaunayVertex* a, const DelaunayVertex* c, const DelaunayVertex* b) {
  return (a->x - c->x) * (b->y - c->y) > (b->x - c->x) * (a->y - c->y);
}

void append_triangle(Triangulation* tri, DelaunayTriangle* t) {
  t->prev = tri->last;
  t->next = nullptr;
  if (tri->last)
    tri->last->next = t;
  else
    tri->first = t;
  tri->last = t;
  ++tri->count;
}

// Replaces the slot of n that points to from by to.
void repoint(DelaunayTriangle* n, const DelaunayTriangle* from, DelaunayTriangle* to) {
  if (!n) return;
  int k = neighbour_index(n, from);
  if (k >= 0) n->nb[k] = to;
}

// A small deterministic generator for the walk's random edge choice.
std::uint32_t walk_random() {
  static std::uint32_t state = 0x9e3779b9u;
  state = state * 1664525u + 1013904223u;
  return state >> 16;
}

constexpr int HINT_SIDE = 256;

int hint_cell_of(const DelaunayVertex* p) {
  auto cell = [](float c) {
    int k = int(c * HINT_SIDE);
    return k < 0 ? 0 : (k >= HINT_SIDE ? HINT_SIDE - 1 : k);
  };
  return cell(p->y) * HINT_SIDE + cell(p->x);
}

// Names t in the cell of p (dropping it from the cell it named before).
void record_hint(Triangulation* tri, DelaunayTriangle* t, const DelaunayVertex* p) {
  if (!tri->hints) {
    tri->hints = new (std::nothrow) DelaunayTriangle*[HINT_SIDE * HINT_SIDE]();
    if (!tri->hints) return;
  }
  if (t->hint_cell >= 0 && tri->hints[t->hint_cell] == t) tri->hints[t->hint_cell] = nullptr;
  int c = hint_cell_of(p);
  tri->hints[c] = t;
  t->hint_cell = c;
}

void drop_hint(Triangulation* tri, const DelaunayTriangle* t) {
  if (tri && tri->hints && t->hint_cell >= 0 && tri->hints[t->hint_cell] == t) tri->hints[t->hint_cell] = nullptr;
}

// The hint of the point's cell, else of the nearest named cell within a
// few rings around it, else null.
DelaunayTriangle* nearest_hint(const Triangulation* tri, const DelaunayVertex* p) {
  if (!tri->hints) return nullptr;
  const int c = hint_cell_of(p), cx = c % HINT_SIDE, cy = c / HINT_SIDE;
  if (tri->hints[c]) return tri->hints[c];
  for (int r = 1; r <= 16; ++r)
    for (int y = cy - r; y <= cy + r; ++y) {
      if (y < 0 || y >= HINT_SIDE) continue;
      const int step = (y == cy - r || y == cy + r) ? 1 : 2 * r;
      for (int x = cx - r; x <= cx + r; x += step)
        if (x >= 0 && x < HINT_SIDE && tri->hints[y * HINT_SIDE + x]) return tri->hints[y * HINT_SIDE + x];
    }
  return nullptr;
}

bool contains(const DelaunayTriangle* t, const DelaunayVertex* p) {
  for (int i = 0; i < 3; ++i)
    if (outside_edge(t->v[i], t->v[md3(i + 1)], p)) return false;
  return true;
}

}  // namespace

DelaunayVertex* creat_vertex(float x, float y, float u, float v, int id, float tag) {
  auto* p = new_record<DelaunayVertex>("creat_vertex: not enough menory\n");
  if (!p) return nullptr;
  p->x = x;
  p->y = y;
  p->u = u;
  p->v = v;
  p->id = id;
  p->tag = tag;
  return p;
}

void set_vertex_xy(DelaunayVertex* vertex, double x, double y) {
  if (!vertex) return;
  vertex->x = float(x);
  vertex->y = float(y);
}

int vertices_coincide(const DelaunayVertex* a, const DelaunayVertex* b) {
  double dx = a->x - b->x, dy = a->y - b->y;
  return dx * dx + dy * dy < 1e-12 ? 1 : 0;
}

void init_vertex_list(DelaunayVertex*& list) { list = nullptr; }

void push_vertex(DelaunayVertex*& list, DelaunayVertex* vertex) {
  if (!vertex) return;
  if (list) vertex->next = list;
  list = vertex;
}

void free_vertex_list(DelaunayVertex*& list) {
  while (list) {
    DelaunayVertex* n = list->next;
    delete list;
    list = n;
  }
}

DelaunayTriangle* creat_triangle(DelaunayVertex* a, DelaunayVertex* b, DelaunayVertex* c) {
  auto* t = new_record<DelaunayTriangle>("creat_triangle: not enough menory\n");
  if (!t) return nullptr;
  t->v[0] = a;
  t->v[1] = b;
  t->v[2] = c;
  return t;
}

Triangulation* initialize_triangulation(DelaunayTriangle* t) {
  auto* tri = new_record<Triangulation>("initialize_triangulation: not enough menory\n");
  if (!tri) return nullptr;
  tri->first = tri->last = t;
  tri->count = t ? 1 : 0;
  if (t) t->next = t->prev = nullptr;
  return tri;
}

void free_triangulation(Triangulation*& tri) {
  if (!tri) return;
  for (DelaunayTriangle* t = tri->first; t;) {
    DelaunayTriangle* n = t->next;
    delete t;
    t = n;
  }
  delete[] tri->hints;
  delete tri;
  tri = nullptr;
}

void remove_triangle(Triangulation* tri, DelaunayTriangle* t) {
  if (!t) return;
  for (int k = 0; k < 3; ++k) {
    if (!t->nb[k]) continue;
    for (int j = 0; j < 3; ++j)
      if (t->nb[k]->nb[j] == t) t->nb[k]->nb[j] = nullptr;
    t->nb[k] = nullptr;
  }
  bool listed = tri && (t->prev || t->next || tri->first == t);
  if (!listed) return;
  drop_hint(tri, t);
  if (t->prev)
    t->prev->next = t->next;
  else
    tri->first = t->next;
  if (t->next)
    t->next->prev = t->prev;
  else
    tri->last = t->prev;
  --tri->count;
  delete t;
}

ChainList* build_list(DelaunayTriangle* outer) {
  auto* c = new_record<ChainList>("build_list: not enough memory\n");
  if (!c) return nullptr;
  c->triangle = outer;
  return c;
}

void add_to_start_of_list(ChainList* chain, DelaunayVertex* vertex, DelaunayTriangle* t) {
  auto* n = new_record<ChainNode>("add_to_start_of_list: not enough memory\n");
  if (!n) return;
  n->vertex = vertex;
  n->triangle = chain->triangle;
  n->next = chain->head;
  chain->head = n;
  if (!chain->tail) chain->tail = n;
  chain->triangle = t;
}

void add_to_end_of_list(ChainList* chain, DelaunayVertex* vertex, DelaunayTriangle* t) {
  auto* n = new_record<ChainNode>("add_to_end_of_list: not enough memory\n");
  if (!n) return;
  n->vertex = vertex;
  n->triangle = t;
  if (chain->tail)
    chain->tail->next = n;
  else
    chain->head = n;
  chain->tail = n;
}

void free_chain_list(ChainList*& chain) {
  if (!chain) return;
  for (ChainNode* n = chain->head; n;) {
    ChainNode* x = n->next;
    delete n;
    n = x;
  }
  delete chain;
  chain = nullptr;
}

TriangleStack empty_stack() { return nullptr; }
int stack_is_empty(TriangleStack stack) { return stack ? 0 : 1; }

TriangleStack push(TriangleStack stack, DelaunayTriangle* t) {
  auto* e = new (std::nothrow) TriangleStackEntry{t, stack};
  if (!e) {
    std::printf("push: not enough menory\n");
    return nullptr;
  }
  return e;
}

DelaunayTriangle* top(TriangleStack stack) {
  if (!stack) {
    std::printf("top: stack is empty\n");
    return nullptr;
  }
  return stack->triangle;
}

TriangleStack pop(TriangleStack stack) {
  if (!stack) {
    std::printf("pop: stack is empty\n");
    return nullptr;
  }
  TriangleStack rest = stack->next;
  delete stack;
  return rest;
}

int is_null_triangle(const DelaunayTriangle* t) { return t ? 0 : 1; }
DelaunayVertex* get_vertex(const DelaunayTriangle* t, int i) { return t ? t->v[i] : nullptr; }
DelaunayTriangle* get_neighbour(const DelaunayTriangle* t, int i) { return t ? t->nb[i] : nullptr; }
DelaunayTriangle* first_triangle(const Triangulation* tri) { return tri ? tri->first : nullptr; }
DelaunayTriangle* next_triangle(const DelaunayTriangle* t) { return t ? t->next : nullptr; }
int get_triangle_mark(const DelaunayTriangle* t) { return t->mark; }

DelaunayTriangle* neighbour_opposite_vertex(const DelaunayTriangle* t, const DelaunayVertex* vertex) {
  if (!t) return nullptr;
  int k = corner_index(t, vertex);
  return k < 0 ? nullptr : t->nb[md3(k + 1)];
}

int opposite_vertex_index(const DelaunayTriangle* t, const DelaunayTriangle* neighbour, int& error) {
  error = 1;
  if (!t || !neighbour) return -1;
  int k = neighbour_index(t, neighbour);
  if (k < 0) return -1;
  error = 0;
  return md3(k + 2);
}

int get_shared_edge_flag(const DelaunayTriangle* t, const DelaunayTriangle* neighbour, int& error) {
  error = 1;
  if (!t || !neighbour) return 1;
  int k = neighbour_index(t, neighbour);
  if (k < 0) return 1;
  error = 0;
  return t->flag[k];
}

float cross_2d(const float* a, const float* b) { return a[0] * b[1] - a[1] * b[0]; }

// A visibility walk from the hint of the point's cell (else the first
// triangle) that takes a random one of the edges the point lies strictly
// outside. With a fixed edge order such a walk can cycle in a constrained
// triangulation that is not Delaunay; the random choice ends, and past a
// step cap a scan of the list settles the point. The triangle holding a
// point is the same from any start, except for a point on an edge.
DelaunayTriangle* locate_point(Triangulation* tri, const DelaunayVertex* p) {
  if (!tri || !tri->first) return nullptr;
  DelaunayTriangle* t = nearest_hint(tri, p);
  if (!t) t = tri->first;
  long cap = 4L * tri->count + 64;
  for (long step = 0; step < cap; ++step) {
    int out[3], n = 0;
    for (int i = 0; i < 3; ++i)
      if (outside_edge(t->v[i], t->v[md3(i + 1)], p)) out[n++] = i;
    if (n == 0) return t;
    int i = n == 1 ? out[0] : out[walk_random() % unsigned(n)];
    if (!t->nb[i]) return nullptr;
    t = t->nb[i];
  }
  for (DelaunayTriangle* s = tri->first; s; s = s->next)
    if (contains(s, p)) return s;
  return nullptr;
}

void split_triangle(Triangulation* tri, DelaunayTriangle* t, DelaunayVertex* p, DelaunayTriangle*& a,
                    DelaunayTriangle*& b) {
  DelaunayVertex *vp = t->v[0], *vq = t->v[1], *vr = t->v[2];
  DelaunayTriangle *np = t->nb[0], *nq = t->nb[1], *nr = t->nb[2];
  int fp = t->flag[0], fq = t->flag[1], fr = t->flag[2];
  a = creat_triangle(p, vq, vr);
  b = creat_triangle(p, vr, vp);
  if (!a || !b) {
    delete a;
    delete b;
    a = b = nullptr;
    return;
  }
  append_triangle(tri, a);
  append_triangle(tri, b);
  t->v[0] = p;
  t->v[1] = vp;
  t->v[2] = vq;
  t->nb[0] = b;
  t->nb[1] = np;
  t->nb[2] = a;
  t->flag[0] = 0;
  t->flag[1] = fp;
  t->flag[2] = 0;
  a->nb[0] = t;
  a->nb[1] = nq;
  a->nb[2] = b;
  a->flag[1] = fq;
  b->nb[0] = a;
  b->nb[1] = nr;
  b->nb[2] = t;
  b->flag[1] = fr;
  repoint(nq, t, a);
  repoint(nr, t, b);
}

int swap_test(const DelaunayVertex* a, const DelaunayVertex* b, const DelaunayVertex* p, const DelaunayVertex* d) {
  float apx = a->x - p->x, apy = a->y - p->y, bpx = b->x - p->x, bpy = b->y - p->y;
  float adx = a->x - d->x, ady = a->y - d->y, bdx = b->x - d->x, bdy = b->y - d->y;
  float cosp = apx * bpx + apy * bpy;
  float cosd = adx * bdx + ady * bdy;
  if (cosp >= 0 && cosd >= 0) return 0;
  if (cosp < 0 && cosd < 0) return 1;
  float sinp = apx * bpy - apy * bpx;
  float sind = bdx * ady - bdy * adx;
  return sind * cosp + sinp * cosd < 0 ? 1 : 0;
}

int swap_test_in_triangle(const DelaunayTriangle* t, int i, const DelaunayVertex* p) {
  return swap_test(t->v[md3(i + 2)], t->v[md3(i + 1)], t->v[i], p);
}

void swap_diagonal(DelaunayTriangle* t, DelaunayTriangle* n, int& error) {
  error = 1;
  if (!t || !n) return;
  int k = neighbour_index(t, n);
  if (k < 0 || t->flag[k] != 0) return;
  DelaunayVertex *a = t->v[k], *b = t->v[md3(k + 1)], *c = t->v[md3(k + 2)];
  int j = corner_index(n, b);
  if (j < 0 || n->v[md3(j + 1)] != a) return;
  DelaunayVertex* d = n->v[md3(j + 2)];
  // Old neighbours and flags: T's across b-c and c-a, N's across a-d and d-b.
  DelaunayTriangle *t_bc = t->nb[md3(k + 1)], *t_ca = t->nb[md3(k + 2)];
  int f_bc = t->flag[md3(k + 1)], f_ca = t->flag[md3(k + 2)];
  DelaunayTriangle *n_ad = n->nb[md3(j + 1)], *n_db = n->nb[md3(j + 2)];
  int f_ad = n->flag[md3(j + 1)], f_db = n->flag[md3(j + 2)];
  t->v[0] = c, t->v[1] = a, t->v[2] = d;
  t->nb[0] = t_ca, t->nb[1] = n_ad, t->nb[2] = n;
  t->flag[0] = f_ca, t->flag[1] = f_ad, t->flag[2] = 0;
  n->v[0] = c, n->v[1] = d, n->v[2] = b;
  n->nb[0] = t, n->nb[1] = n_db, n->nb[2] = t_bc;
  n->flag[0] = 0, n->flag[1] = f_db, n->flag[2] = f_bc;
  repoint(n_ad, n, t);
  repoint(t_bc, t, n);
  error = 0;
}

namespace {

// The Lawson flips after a split, shared by both insertions: 1 done, 0 on
// broken adjacency or a refused flip. A failed stack allocation drops the
// entries beneath it and goes on.
int restore_delaunay(DelaunayTriangle* t, DelaunayTriangle* a, DelaunayTriangle* b, DelaunayVertex* p) {
  TriangleStack stack = empty_stack();
  auto push_if = [&](DelaunayTriangle* s) {
    if (neighbour_opposite_vertex(s, p)) {
      TriangleStack st = push(stack, s);
      if (!st)
        while (stack) stack = pop(stack);
      stack = st;
    }
  };
  push_if(t);
  push_if(a);
  push_if(b);
  int ok = 1;
  while (!stack_is_empty(stack)) {
    DelaunayTriangle* s = top(stack);
    stack = pop(stack);
    DelaunayTriangle* n = neighbour_opposite_vertex(s, p);
    if (!n) {
      ok = 0;
      break;
    }
    int err = 0;
    int j = opposite_vertex_index(n, s, err);
    if (err) {
      ok = 0;
      break;
    }
    int flag = get_shared_edge_flag(s, n, err);
    if (err) {
      ok = 0;
      break;
    }
    if (flag == 1) continue;
    if (swap_test_in_triangle(n, j, p) == 1) {
      swap_diagonal(s, n, err);
      if (err) {
        ok = 0;
        break;
      }
      push_if(s);
      push_if(n);
    }
  }
  while (stack) stack = pop(stack);
  return ok;
}

}  // namespace

namespace {

// Locates p, refuses it when it coincides with a corner of its triangle
// (existing set to that corner; report prints the corners), else splits
// and flips.
int insert_located(Triangulation* tri, DelaunayVertex* p, DelaunayVertex*& existing, bool report) {
  existing = nullptr;
  DelaunayTriangle* t = locate_point(tri, p);
  if (!t) return 0;
  for (int k = 0; k < 3; ++k) {
    if (!vertices_coincide(p, t->v[k])) continue;
    if (report) {
      std::printf("Same node added: %d\n", p->id);
      std::printf("Triangle data:\n");
      for (int i = 0; i < 3; ++i) std::printf("V%d is %d: (%f, %f)\n", i, t->v[i]->id, t->v[i]->x, t->v[i]->y);
    } else {
      existing = t->v[k];
    }
    return 0;
  }
  DelaunayTriangle *a, *b;
  split_triangle(tri, t, p, a, b);
  if (!a) return 0;
  record_hint(tri, t, p);
  return restore_delaunay(t, a, b, p);
}

}  // namespace

int insert_point(Triangulation* tri, DelaunayVertex* p) {
  DelaunayVertex* existing = nullptr;
  return insert_located(tri, p, existing, true);
}

int insert_vertex(Triangulation* tri, DelaunayVertex* p, DelaunayVertex*& existing) {
  return insert_located(tri, p, existing, false);
}

DelaunayTriangle* find_edge_triangle(DelaunayTriangle* t0, const DelaunayVertex* a, const DelaunayVertex* b) {
  if (!t0) return nullptr;
  int i = corner_index(t0, a);
  if (i < 0) return nullptr;
  DelaunayTriangle* t = t0;
  DelaunayVertex* c = t->v[md3(i + 1)];
  if (c == b) return t;
  int laps = 0;
  // Turn counter-clockwise about a while b is not right of a -> c.
  while (!right_of(a, c, b)) {
    int k = corner_index(t, a);
    DelaunayTriangle* n = t->nb[k];  // across (a, c)
    if (!n) return nullptr;
    t = n;
    if (t == t0 && ++laps > 2) return nullptr;
    k = corner_index(t, a);
    if (k < 0) return nullptr;
    c = t->v[md3(k + 1)];
    if (c == b) return t;
  }
  int k = corner_index(t, a);
  DelaunayVertex* e = t->v[md3(k + 2)];
  if (c == b || e == b) return t;
  DelaunayTriangle* start = t;
  laps = 0;
  // Turn clockwise while b is right of a -> e.
  while (right_of(a, e, b)) {
    k = corner_index(t, a);
    DelaunayTriangle* n = t->nb[md3(k + 2)];  // across (e, a)
    if (!n) return nullptr;
    t = n;
    if (t == start && ++laps > 2) return nullptr;
    k = corner_index(t, a);
    if (k < 0) return nullptr;
    e = t->v[md3(k + 2)];
    if (e == b) return t;
  }
  return t;
}

void link_triangles(DelaunayTriangle* t1, DelaunayTriangle* t2, const DelaunayVertex* a, const DelaunayVertex* b) {
  if (!t1 || !t2) return;
  int i = corner_index(t1, a);
  if (i < 0) return;
  if (t1->v[md3(i + 2)] == b) {
    i = md3(i + 2);
    const DelaunayVertex* x = a;
    a = b;
    b = x;
  }
  if (t1->v[md3(i + 1)] != b) return;
  t1->nb[i] = t2;
  int j = corner_index(t2, b);
  if (j >= 0 && t2->v[md3(j + 1)] == a) t2->nb[j] = t1;
}

void mark_shared_edge(DelaunayTriangle* t1, DelaunayTriangle* t2) {
  if (!t1 || !t2) return;
  int k = neighbour_index(t1, t2);
  if (k >= 0) t1->flag[k] = 1;
  k = neighbour_index(t2, t1);
  if (k >= 0) t2->flag[k] = 1;
}

namespace {

// The neighbour of t across its edge joining x and y (either direction).
DelaunayTriangle* across(const DelaunayTriangle* t, const DelaunayVertex* x, const DelaunayVertex* y) {
  for (int k = 0; k < 3; ++k) {
    const DelaunayVertex *p = t->v[k], *q = t->v[md3(k + 1)];
    if ((p == x && q == y) || (p == y && q == x)) return t->nb[k];
  }
  return nullptr;
}

void clear_chain_triangle(ChainList* c, const DelaunayTriangle* t) {
  if (c->triangle == t) c->triangle = nullptr;
  for (ChainNode* n = c->head; n; n = n->next)
    if (n->triangle == t) n->triangle = nullptr;
}

// Links the new triangle to s across (x, y) and copies a constrained flag.
bool attach(DelaunayTriangle* nt, DelaunayTriangle* s, DelaunayVertex* x, DelaunayVertex* y) {
  link_triangles(nt, s, x, y);
  int ks = neighbour_index(s, nt), kn = neighbour_index(nt, s);
  if (ks < 0 || kn < 0) return false;
  if (s->flag[ks]) mark_shared_edge(nt, s);
  return true;
}

}  // namespace

DelaunayTriangle* retriangulate_chain(Triangulation* tri, DelaunayVertex* f, ChainList* chain, DelaunayVertex* e,
                                      ChainList* open, int& error) {
  error = 0;
  if (!chain->head) return chain->triangle;
  ChainNode* qn = chain->head;
  DelaunayVertex* q = qn->vertex;
  for (ChainNode* rn = qn->next; rn; rn = rn->next) {
    DelaunayVertex* r = rn->vertex;
    if (left_of(f, q, r) && (left_of(q, e, r) || swap_test(q, e, f, r) == 1)) {
      qn = rn;
      q = r;
    }
  }
  DelaunayTriangle* nt = creat_triangle(f, e, q);
  if (!nt) {
    error = 1;
    return nullptr;
  }
  // Split the chain at q.
  ChainList* first = build_list(chain->triangle);
  ChainList* second = build_list(qn->triangle);
  if (!first || !second) {
    delete nt;
    free_chain_list(first);
    free_chain_list(second);
    error = 1;
    return nullptr;
  }
  for (ChainNode* n = chain->head; n != qn; n = n->next) add_to_end_of_list(first, n->vertex, n->triangle);
  for (ChainNode* n = qn->next; n; n = n->next) add_to_end_of_list(second, n->vertex, n->triangle);
  append_triangle(tri, nt);
  int err1 = 0, err2 = 0;
  DelaunayTriangle* s1 = retriangulate_chain(tri, f, first, q, open, err1);
  DelaunayTriangle* s2 = err1 ? nullptr : retriangulate_chain(tri, q, second, e, open, err2);
  free_chain_list(first);
  free_chain_list(second);
  if (err1 || err2) {
    error = 1;
    return nullptr;
  }
  if (!s1)
    add_to_end_of_list(open, q, nt);
  else if (!attach(nt, s1, f, q)) {
    error = 1;
    return nullptr;
  }
  if (!s2)
    add_to_end_of_list(open, e, nt);
  else if (!attach(nt, s2, q, e)) {
    error = 1;
    return nullptr;
  }
  return nt;
}

void glue_open_edges(ChainList* open) {
  while (open->head) {
    ChainNode* first = open->head;
    DelaunayTriangle* t = first->triangle;
    int k = t ? corner_index(t, first->vertex) : -1;
    if (k < 0) return;
    DelaunayVertex* c = t->v[md3(k + 1)];
    ChainNode *prev = first, *match = nullptr;
    for (ChainNode* n = first->next; n; prev = n, n = n->next) {
      int j = n->triangle ? corner_index(n->triangle, c) : -1;
      if (n->vertex == c && j >= 0 && n->triangle->v[md3(j + 1)] == first->vertex) {
        match = n;
        break;
      }
    }
    if (!match) return;
    link_triangles(t, match->triangle, first->vertex, c);
    prev->next = match->next;
    if (open->tail == match) open->tail = prev;
    delete match;
    open->head = first->next;
    if (open->tail == first) open->tail = nullptr;
    delete first;
  }
}

void insert_constrained_edge(Triangulation* tri, DelaunayVertex* a, DelaunayVertex* b, int& error) {
  error = 0;
  DelaunayTriangle* t0 = find_edge_triangle(locate_point(tri, a), a, b);
  if (!t0) {
    error = 1;
    return;
  }
  int ia = corner_index(t0, a);
  DelaunayVertex *c1 = t0->v[md3(ia + 1)], *c2 = t0->v[md3(ia + 2)];
  if (c1 == b || c2 == b) {
    DelaunayTriangle* n = across(t0, a, b);
    int k = c1 == b ? ia : md3(ia + 2);
    t0->flag[k] = 1;
    if (n) {
      int j = neighbour_index(n, t0);
      if (j >= 0) n->flag[j] = 1;
    }
    return;
  }
  DelaunayVertex *l, *r;
  if (left_of(a, b, c2))
    l = c2, r = c1;
  else
    l = c1, r = c2;
  ChainList* left = build_list(across(t0, a, l));
  ChainList* right = build_list(across(t0, r, a));
  ChainList* open = build_list(nullptr);
  if (!left || !right || !open) {
    free_chain_list(left);
    free_chain_list(right);
    free_chain_list(open);
    error = 1;
    return;
  }
  DelaunayTriangle* t = t0;
  long guard = long(tri->count) + 8;
  while (b != l && b != r) {
    DelaunayTriangle* n = across(t, l, r);
    if (!n || neighbour_index(n, t) < 0 || --guard < 0) {
      error = 1;
      break;
    }
    int j = neighbour_index(n, t);
    DelaunayVertex* w = n->v[md3(j + 2)];
    if (left_of(a, b, w)) {
      add_to_start_of_list(left, l, across(n, l, w));
      l = w;
    } else {
      add_to_end_of_list(right, r, across(n, r, w));
      r = w;
    }
    clear_chain_triangle(left, t);
    clear_chain_triangle(right, t);
    remove_triangle(tri, t);
    t = n;
  }
  if (!error) {
    if (b == l)
      add_to_end_of_list(right, r, across(t, r, b));
    else
      add_to_start_of_list(left, l, across(t, l, b));
    clear_chain_triangle(left, t);
    clear_chain_triangle(right, t);
    remove_triangle(tri, t);
    int e1 = 0, e2 = 0;
    DelaunayTriangle* p = retriangulate_chain(tri, b, left, a, open, e1);
    DelaunayTriangle* q = e1 ? nullptr : retriangulate_chain(tri, a, right, b, open, e2);
    if (e1 || e2) {
      error = 1;
    } else {
      glue_open_edges(open);
      link_triangles(p, q, a, b);
      mark_shared_edge(p, q);
    }
  }
  free_chain_list(open);
  free_chain_list(left);
  free_chain_list(right);
}

void mark_regions(DelaunayTriangle* start, int count, int value, int& error) {
  error = 0;
  if (!start || count <= 0) return;
  std::vector<DelaunayTriangle*> queue;
  try {
    queue.reserve(std::size_t(count));
  } catch (const std::bad_alloc&) {
    return;
  }
  start->mark = value;
  queue.push_back(start);
  for (std::size_t h = 0; h < queue.size(); ++h) {
    DelaunayTriangle* t = queue[h];
    for (int k = 0; k < 3; ++k) {
      DelaunayTriangle* n = t->nb[k];
      if (!n || n->mark >= 0) continue;
      n->mark = t->flag[k] == 0 ? t->mark : (t->mark == 0 ? 1 : 0);
      if (queue.size() >= std::size_t(count)) {
        error = 1;
        return;
      }
      queue.push_back(n);
    }
  }
}

void mark_outside_triangles(Triangulation* tri, int& error) {
  error = 0;
  for (DelaunayTriangle* t = tri->first; t; t = t->next) {
    if (t->v[0]->x >= 10 || t->v[1]->x >= 10 || t->v[2]->x >= 10) {
      mark_regions(t, tri->count, 1, error);
      return;
    }
  }
  error = 1;
}

void remove_marked_triangles(Triangulation* tri) {
  for (DelaunayTriangle* t = tri->first; t;) {
    DelaunayTriangle* n = t->next;
    if (t->mark != 0) remove_triangle(tri, t);
    t = n;
  }
}

Triangulation* start_enclosing_triangulation(DelaunayVertex* enclosing[3]) {
  enclosing[0] = creat_vertex(1, 101, 1, 101, -1, -1.0f);
  enclosing[1] = creat_vertex(101, -101, 101, -101, -2, -2.0f);
  enclosing[2] = creat_vertex(-101, -101, -101, -101, -3, -3.0f);
  if (!enclosing[0] || !enclosing[1] || !enclosing[2]) return nullptr;
  DelaunayTriangle* t = creat_triangle(enclosing[0], enclosing[1], enclosing[2]);
  if (!t) return nullptr;
  Triangulation* tri = initialize_triangulation(t);
  if (!tri) delete t;
  return tri;
}

void free_enclosing_vertices(DelaunayVertex* enclosing[3]) {
  for (int k = 0; k < 3; ++k) {
    delete enclosing[k];
    enclosing[k] = nullptr;
  }
}

void get_loops_bounding_box(int nloop, const int* ends, const float* x, const float* y, double& xmin, double& xmax,
                            double& ymin, double& ymax) {
  xmin = xmax = x[0];
  ymin = ymax = y[0];
  int n = nloop > 0 ? ends[nloop - 1] : 0;
  for (int i = 0; i < n; ++i) {
    if (x[i] < xmin) xmin = x[i];
    if (x[i] > xmax) xmax = x[i];
    if (y[i] < ymin) ymin = y[i];
    if (y[i] > ymax) ymax = y[i];
  }
}

double loops_scale(double xmin, double xmax, double ymin, double ymax) {
  double sx = xmax - xmin, sy = ymax - ymin;
  return sy > sx ? sy : sx;
}

void normalise_point(float& x, float& y, double xmin, double ymin, double s) {
  x = float((x - xmin) / s);
  y = float((y - ymin) / s);
}

void normalise_loops(int nloop, const int* ends, float* x, float* y, double xmin, double xmax, double ymin,
                     double ymax) {
  double s = loops_scale(xmin, xmax, ymin, ymax);
  int n = nloop > 0 ? ends[nloop - 1] : 0;
  for (int i = 0; i < n; ++i) normalise_point(x[i], y[i], xmin, ymin, s);
}

void denormalise_vertices(DelaunayVertex* list, double xmin, double xmax, double ymin, double ymax) {
  double s = loops_scale(xmin, xmax, ymin, ymax);
  for (DelaunayVertex* p = list; p; p = p->next) {
    p->x = float(p->x * s + xmin);
    p->y = float(p->y * s + ymin);
  }
}

float calc_double_signed_area(const float* a, const float* b, const float* c) {
  return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}
