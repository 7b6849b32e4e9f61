#include "dieface/addendum_base.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "model/nodes_elements.h"
#include "model/store.h"

void copy_farray_to_darray(const float* in, double* out, int n) {
  for (int i = 0; i < n; ++i) out[i] = in[i];
}
void copy_darray_to_farray(const double* in, float* out, int n) {
  for (int i = 0; i < n; ++i) out[i] = float(in[i]);
}
void copy_farray(const float* in, float* out, int n) {
  for (int i = 0; i < n; ++i) out[i] = in[i];
}

double calc_triangle_area(const double* a, const double* b, const double* c) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double w[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const double area = 0.5 * std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
  return area < 1e-8 || !std::isfinite(area) ? 0.0 : area;
}

int append_model_node(const double* p) {
  if (NNODE >= NODE_SLOTS) return -1;
  const int n = ++NNODE;
  int id = ++MAXNID;
  NODEID[n] = IPACK100(id, 1);
  for (int c = 0; c < 3; ++c) NODXYZ[n][c] = float(p[c]);
  return n;
}

namespace {
int append_shell(const int* nodes, int count, int part) {
  if (NELEM >= ELEM_SLOTS) return -1;
  const int e = ++NELEM;
  for (int& w : ELEMREC[e]) w = 0;
  ELEMREC[e][0] = ++MAXEID;
  for (int k = 0; k < count; ++k) ELEMREC[e][2 + k] = nodes[k];
  SETELCODE(ELCODE[e], ELT_SHELL, part < 1 ? CURPART : part, count, 0, 0, 0);
  return NELEM;
}
}  // namespace

int append_tria_elem(int n1, int n2, int n3, int part) {
  const int n[3] = {n1, n2, n3};
  return append_shell(n, 3, part);
}
int append_quad_elem(int n1, int n2, int n3, int n4, int part) {
  const int n[4] = {n1, n2, n3, n4};
  return append_shell(n, 4, part);
}

std::vector<std::vector<FreeSide>> free_side_loops_of_elems(const std::vector<int>& elems) {
  std::vector<std::vector<FreeSide>> loops;
  // Element sides in their element's order; a side used once is free.
  std::map<std::pair<int, int>, int> uses;
  std::vector<FreeSide> sides;
  for (int a : elems) {
    int n = 0, nodes[8] = {};
    get_elem_nodes(a, n, nodes);
    if (n != 3 && n != 4) continue;
    for (int k = 0; k < n; ++k) {
      const int p = nodes[k], q = nodes[(k + 1) % n];
      ++uses[{std::min(p, q), std::max(p, q)}];
      sides.push_back({p, q, a});
    }
  }
  std::map<int, std::vector<FreeSide>> from;  // free sides by their first node
  for (const FreeSide& s : sides)
    if (uses[{std::min(s.from, s.to), std::max(s.from, s.to)}] == 1) from[s.from].push_back(s);
  // Walk each loop from a free side not yet taken.
  for (auto& [start, nexts] : from) {
    while (!nexts.empty()) {
      std::vector<FreeSide> loop;
      int at = start;
      for (;;) {
        auto it = from.find(at);
        if (it == from.end() || it->second.empty()) break;
        const FreeSide s = it->second.back();
        it->second.pop_back();
        loop.push_back(s);
        at = s.to;
        if (at == start) break;
      }
      loops.push_back(std::move(loop));
    }
  }
  return loops;
}

std::vector<std::vector<FreeSide>> shell_free_side_loops(int only_part) {
  std::vector<int> elems;
  for (int a = 1; a <= NELEM; ++a) {
    const int part = get_elem_part(a);
    if (get_elem_id(a) < 1 || get_elem_type(a) != ELT_SHELL || part < 1 || part > NPART || !PARTON[part]) continue;
    if (only_part > 0 && part != only_part) continue;
    elems.push_back(a);
  }
  return free_side_loops_of_elems(elems);
}

void get_shell_free_bdy_nodes(int* buffer, const int& capacity, int& count, float& longest) {
  count = 0;
  longest = 0;
  for (const std::vector<FreeSide>& loop : shell_free_side_loops()) {
    for (const FreeSide& s : loop) {
      float d2 = 0;
      for (int k = 0; k < 3; ++k) d2 += (NODXYZ[s.to][k] - NODXYZ[s.from][k]) * (NODXYZ[s.to][k] - NODXYZ[s.from][k]);
      longest = std::max(longest, std::sqrt(d2));
    }
    if (count + int(loop.size()) > capacity) continue;
    for (const FreeSide& s : loop) buffer[count++] = s.from;
  }
}

void get_surf_span_counts(const int& s, int& su, int& sv) {
  const int* h = &SIPOOL.v[SURFREC[s][3]];
  su = h[0] - h[2] + 2;
  sv = h[1] - h[3] + 2;
}
