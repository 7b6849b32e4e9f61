#include "edit/feature_angle.h"

#include <cmath>
#include <cstring>
#include <new>

#include "edit/selection_services.h"

int ELEMMARK[ELEM_SLOTS + 1];

namespace {

constexpr int W_ID = 0;
constexpr int W_NODE1 = 2;

bool is_small_shell(int e) {
  const unsigned char* c = ELCODE[e];
  int n = ELNNODE(c);
  return ELTYPE(c) == ELT_SHELL && (n == 3 || n == 4);
}

// Normalises v when it is longer than tol: true, else false (v unchanged).
bool unit_tol(float* v, float tol) {
  float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (!(len > tol)) return false;
  for (int k = 0; k < 3; ++k) v[k] /= len;
  return true;
}

void sub(const float* a, const float* b, float* out) {
  for (int k = 0; k < 3; ++k) out[k] = a[k] - b[k];
}

}  // namespace

void build_shell_node_lists(ShellNodeLists& lists, const int& first, const int& last,
                            int& status) {
  status = 0;
  lists.nnode = 0;
  lists.head.clear();
  lists.elems.clear();
  int nn = NNODE < 0 ? 0 : (NNODE > NODE_SLOTS ? NODE_SLOTS : NNODE);
  int lo = first < 1 ? 1 : first;
  int hi = last > NELEM ? NELEM : last;
  if (hi > ELEM_SLOTS) hi = ELEM_SLOTS;
  try {
    lists.head.assign(std::size_t(nn) + 2, 0);
    // Count the uses per node, then place the elements in ascending order.
    for (int e = lo; e <= hi; ++e) {
      if (!is_small_shell(e)) continue;
      int n = ELNNODE(ELCODE[e]);
      for (int i = 0; i < n; ++i) {
        int a = ELEMREC[e][W_NODE1 + i];
        if (a >= 1 && a <= nn) ++lists.head[a + 1];
      }
    }
    for (int a = 1; a <= nn; ++a) lists.head[a + 1] += lists.head[a];
    lists.elems.assign(std::size_t(lists.head[nn + 1]), 0);
    std::vector<int> fill(lists.head.begin(), lists.head.end());
    for (int e = lo; e <= hi; ++e) {
      if (!is_small_shell(e)) continue;
      int n = ELNNODE(ELCODE[e]);
      for (int i = 0; i < n; ++i) {
        int a = ELEMREC[e][W_NODE1 + i];
        if (a >= 1 && a <= nn) lists.elems[std::size_t(fill[a]++)] = e;
      }
    }
    lists.nnode = nn;
  } catch (const std::bad_alloc&) {
    lists.head.clear();
    lists.elems.clear();
    status = 1;
  }
}

void find_edge_neighbour(const int (*records)[ELEMREC_WORDS], const int& e,
                         const ShellNodeLists& lists, const int& a, const int& b, int& f,
                         int& part, int& nnode, int* nodes) {
  f = -1;
  part = -1;
  if (e <= 0 || a <= 0 || b <= 0 || a == b || a > lists.nnode) return;
  for (int k = lists.head[a]; k < lists.head[a + 1]; ++k) {
    int g = lists.elems[std::size_t(k)];
    if (g == e || g < 1 || g > NELEM || records[g][W_ID] <= 0 || !is_small_shell(g)) continue;
    int n = ELNNODE(ELCODE[g]);
    const int* gn = records[g] + W_NODE1;
    for (int i = 0; i < n; ++i) {
      if (gn[i] != a) continue;
      if (gn[(i + 1) % n] == b || gn[(i + n - 1) % n] == b) {
        f = g;
        part = ELPART(ELCODE[g]);
        nnode = n;
        for (int j = 0; j < 4; ++j) nodes[j] = j < n ? gn[j] : 0;
        return;
      }
    }
  }
}

void shell_unit_normal(const int& nnode, const int* nodes, float* normal, int& status) {
  status = 1;
  normal[0] = normal[1] = normal[2] = 0.0f;
  if (nnode != 3 && nnode != 4) return;
  for (int i = 0; i < nnode; ++i)
    if (nodes[i] < 1 || nodes[i] > NODE_SLOTS) return;
  const float* p1 = NODXYZ[nodes[0]];
  const float* p2 = NODXYZ[nodes[1]];
  const float* p3 = NODXYZ[nodes[2]];
  float u[3], v[3];
  if (nnode == 3) {
    sub(p2, p1, u);
    sub(p3, p2, v);
  } else {
    sub(p3, p1, u);
    sub(NODXYZ[nodes[3]], p2, v);
  }
  constexpr float tol = 1e-4f;
  if (!unit_tol(u, tol) || !unit_tol(v, tol)) return;
  float w[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  if (!unit_tol(w, tol)) return;
  std::memcpy(normal, w, sizeof w);
  status = 0;
}

void select_elems_by_angle(const int& seed, const float& angle, int* list, int& count) {
  count = 0;
  if (!list || seed < 1 || seed > NELEM || seed > ELEM_SLOTS) return;
  std::memset(ELEMMARK, 0, sizeof ELEMMARK);
  const bool limited = !(angle < 1e-5f);
  const float c = std::cos(angle / 180.0f * 3.1415927f);

  ELEMMARK[seed] = 1;
  list[0] = seed;
  count = 1;

  ShellNodeLists lists;
  int status = 0;
  build_shell_node_lists(lists, 1, NELEM, status);
  if (status != 0) return;  // the seed alone, unfiltered
  {
    // Breadth first: the list itself is the queue, so the elements of one
    // level are all taken before those they add.
    for (int k = 0; k < count; ++k) {
      int e = list[k];
      if (e < 1 || e > NELEM || ELEMREC[e][W_ID] <= 0 || !is_small_shell(e) ||
          ELPART(ELCODE[e]) <= 0)
        continue;
      int n = ELNNODE(ELCODE[e]);
      const int* en = ELEMREC[e] + W_NODE1;
      float ne[3] = {0, 0, 0};
      int se = 1;
      if (limited) shell_unit_normal(n, en, ne, se);
      for (int i = 0; i < n; ++i) {
        int a = en[i], b = en[(i + 1) % n];
        if (a <= 0 || b <= 0 || a > lists.nnode || lists.head[a] == lists.head[a + 1]) continue;
        int f = -1, part = -1, fn = 0;
        int fnodes[4] = {0, 0, 0, 0};
        find_edge_neighbour(ELEMREC, e, lists, a, b, f, part, fn, fnodes);
        if (f <= 0 || part <= 0 || part > PART_SLOTS || PARTON[part] == 0) continue;
        if ((fn != 3 && fn != 4) || ELEMMARK[f] != 0) continue;
        bool accept = !limited || se == 1;
        if (!accept) {
          float nf[3];
          int sf = 1;
          shell_unit_normal(fn, fnodes, nf, sf);
          accept = sf == 1 || std::fabs(ne[0] * nf[0] + ne[1] * nf[1] + ne[2] * nf[2]) >= c;
        }
        if (accept) {
          ELEMMARK[f] = 1;
          list[count++] = f;
        }
      }
    }
  }

  // The selection dialog's type filter has the last word.
  int kept = 0;
  for (int k = 0; k < count; ++k) {
    int e = list[k];
    if (EDITVIEW.elem_type_filtered(ELTYPE(ELCODE[e])) == 1) {
      ELEMMARK[e] = 0;
      continue;
    }
    list[kept++] = e;
  }
  count = kept;
}
