#include "model/nodes_elements.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "edit/edit_kernel_hooks.h"
#include "geometry/geometry_base.h"
#include "geometry/line_surface.h"
#include "model/compaction.h"
#include "model/store.h"

namespace {

constexpr int W_ID = 0, W_SURF = 1, W_NODE = 2, W_MARK = 6, W_MARK8 = 7, W_THICK = 8;
constexpr int ELEM_MARK = 11111111;

bool in_range(int a) { return a >= 1 && a <= NELEM && a <= ELEM_SLOTS; }
bool in_slots(int a) { return a >= 1 && a <= ELEM_SLOTS; }
bool node_ok(int n) { return n >= 1 && n <= NODE_SLOTS; }

int node_count_of(int a) {
  int n = ELNNODE(ELCODE[a]);
  return n > 8 ? 8 : n;
}

int type_for_count(int n) {
  switch (n) {
    case 1: return ELT_MASS;
    case 2: return ELT_BEAM;
    case 3:
    case 4: return ELT_SHELL;
    case 6:
    case 8: return ELT_SOLID;
    default: return 0;
  }
}

// Normalises v to unit length by the kernel's rule (see UNITVEC): very
// short vectors are scaled by their largest component instead. 1, or -1
// when v is (nearly) zero.
int unit_vec(float* v) {
  double s = double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2];
  if (s > 1e-12) {
    double len = std::sqrt(s);
    for (int k = 0; k < 3; ++k) v[k] = float(v[k] / len);
    return 1;
  }
  double m = std::fmax(std::fabs(v[0]), std::fmax(std::fabs(v[1]), std::fabs(v[2])));
  if (m > 1e-20) {
    for (int k = 0; k < 3; ++k) v[k] = float(v[k] / m);
    return 1;
  }
  return -1;
}

void cross_add(const float* a, const float* b, const float* c, double* sum) {
  // (b - a) x (c - b)
  double u[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
  double w[3] = {double(c[0]) - b[0], double(c[1]) - b[1], double(c[2]) - b[2]};
  sum[0] += u[1] * w[2] - u[2] * w[1];
  sum[1] += u[2] * w[0] - u[0] * w[2];
  sum[2] += u[0] * w[1] - u[1] * w[0];
}

const float* node_xyz(int n) {
  static const float zero[3] = {0, 0, 0};
  return node_ok(n) ? NODXYZ[n] : zero;
}

void store_new_elem(int i, int id) {
  std::memset(ELEMREC[i], 0, sizeof ELEMREC[i]);
  ELEMREC[i][W_ID] = id;
}

}  // namespace

// ---------------------------------------------------------------------------

int get_node_count() { return NNODE; }
void set_node_count(int n) {
  if (static_cast<unsigned>(n) <= 1000000u) NNODE = n;
}
int get_max_node_id() { return MAXNID; }
void set_max_node_id(int id) { MAXNID = id; }
int get_elem_count() { return NELEM; }
int set_elem_count(int n) {
  if (static_cast<unsigned>(n) <= 1000000u) NELEM = n;
  return NELEM;
}
int get_max_elem_id() { return MAXEID; }
void set_max_elem_id(int id) { MAXEID = id; }
void drop_last_nodes(int n) {
  if (n > 0 && n <= NNODE) NNODE -= n;
}
int get_show_elems() { return SHOWEL; }

int get_node_xyz(int a, float* xyz) {
  xyz[0] = xyz[1] = xyz[2] = 0.0f;
  if (!node_ok(a)) return -1;
  std::memcpy(xyz, NODXYZ[a], sizeof NODXYZ[a]);
  return 0;
}

int set_node_xyz(int a, const float* xyz) {
  if (!node_ok(a)) return -1;
  std::memcpy(NODXYZ[a], xyz, sizeof NODXYZ[a]);
  return 0;
}

int add_node(const float* xyz) {
  if (NNODE + 1 >= NODECAP || NNODE + 1 > NODE_SLOTS) {
    int cap = NODECAP;
    const int one = 1;
    EXTNODE(one, cap);
    store_msg(100333, "");
    return -1;
  }
  // NODEID holds ID x 100 + status in an int32: a larger ID would not fit.
  if (MAXNID >= NODE_ID_LIMIT) {
    char id[32];
    std::snprintf(id, sizeof id, "%lld", static_cast<long long>(MAXNID) + 1);
    store_msg(109005, id);
    return -1;
  }
  ++NNODE;
  ++MAXNID;
  std::memcpy(NODXYZ[NNODE], xyz, sizeof NODXYZ[NNODE]);
  NODEID[NNODE] = MAXNID;
  const int status = 1;
  IPACK100(NODEID[NNODE], status);
  return NNODE;
}

// ---------------------------------------------------------------------------

int get_elem_id(int a) { return in_slots(a) ? ELEMREC[a][W_ID] : -1; }
int get_elem_type(int a) { return in_range(a) ? ELTYPE(ELCODE[a]) : 0; }
int get_elem_part(int a) { return in_range(a) ? ELPART(ELCODE[a]) : 0; }
int get_elem_part_raw(int a) { return in_slots(a) ? ELPART(ELCODE[a]) : 0; }
int get_elem_node_count(int a) { return in_range(a) ? ELNNODE(ELCODE[a]) : 0; }

int get_elem_nodes(int a, int& count, int* nodes) {
  count = 0;
  if (!in_slots(a)) return -1;
  int type = ELTYPE(ELCODE[a]);
  int n = node_count_of(a);
  if (n < 1 || type > ELT_LASTGEOM) return -1;
  for (int k = 0; k < n; ++k) nodes[k] = ELEMREC[a][W_NODE + k];
  count = n;
  return type;
}

int set_elem_nodes(int a, const int* nodes) {
  if (!in_slots(a)) return -1;
  int n = node_count_of(a);
  if (n < 1 || ELTYPE(ELCODE[a]) > ELT_LASTGEOM) return -1;
  for (int k = 0; k < n; ++k) ELEMREC[a][W_NODE + k] = nodes[k];
  return 1;
}

int get_elem_node_xyz(int a, int n, float* out) {
  if (n <= 0 || !in_slots(a)) return -1;
  if (n > 8) n = 8;
  for (int k = 0; k < n; ++k) std::memcpy(out + 3 * k, node_xyz(ELEMREC[a][W_NODE + k]), 12);
  return 1;
}

int get_elem_surf(int a) { return in_slots(a) ? ELEMREC[a][W_SURF] : 0; }
void set_elem_surf(int a, int value) {
  if (in_slots(a)) ELEMREC[a][W_SURF] = value;
}
int get_elem_mark(int a) { return in_slots(a) ? ELEMREC[a][W_MARK] : -1; }
void set_elem_mark(int a, int value) {
  if (in_slots(a)) ELEMREC[a][W_MARK] = value;
}

int set_elem_thickness(int a, float thickness) {
  if (!in_range(a) || ELTYPE(ELCODE[a]) != ELT_SHELL) return -1;
  // Word 9 holds the thickness x 1e8 as an int32.
  const double packed = std::nearbyint(double(thickness) * 1e8);
  if (!(packed >= 0.0 && packed <= double(INT_MAX))) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", double(thickness));
    store_msg(109006, text);
    return -1;
  }
  ELEMREC[a][W_THICK] = int(packed);
  return 1;
}

float get_elem_thickness(int a) {
  if (!in_range(a) || ELTYPE(ELCODE[a]) != ELT_SHELL) return 0.0f;
  return float(double(ELEMREC[a][W_THICK]) / 1e8);
}

int get_elem_centroid_n(int a, int n, float* out) {
  if (n <= 0 || !in_slots(a)) return -1;
  if (n > 8) n = 8;
  double s[3] = {0, 0, 0};
  for (int k = 0; k < n; ++k) {
    const float* p = node_xyz(ELEMREC[a][W_NODE + k]);
    for (int c = 0; c < 3; ++c) s[c] += p[c];
  }
  for (int c = 0; c < 3; ++c) out[c] = float(s[c] / n);
  return 1;
}

int get_elem_centroid(int a, float* out) {
  if (!in_slots(a)) return 0;
  int n = node_count_of(a);
  if (n < 1) {
    out[0] = out[1] = out[2] = 0.0f;
    return 0;
  }
  return get_elem_centroid_n(a, n, out);
}

int get_elem_corner_xyz(int a, float* out) {
  if (!in_range(a) || ELTYPE(ELCODE[a]) > ELT_LASTGEOM) return 0;
  int n = node_count_of(a);
  if (n < 1 || n > 4) return 0;
  for (int k = 0; k < n; ++k) std::memcpy(out + 3 * k, node_xyz(ELEMREC[a][W_NODE + k]), 12);
  return n;
}

int get_elem_normal(int a, float* out) {
  if (!in_range(a) || ELTYPE(ELCODE[a]) > ELT_LASTGEOM) return 0;
  int n = node_count_of(a);
  if (n != 3 && n != 4) return 0;
  const float* p[4];
  for (int k = 0; k < n; ++k) p[k] = node_xyz(ELEMREC[a][W_NODE + k]);
  double s[3] = {0, 0, 0};
  if (n == 3) {
    cross_add(p[0], p[1], p[2], s);
  } else {
    cross_add(p[0], p[1], p[2], s);
    cross_add(p[1], p[2], p[3], s);
    cross_add(p[2], p[3], p[0], s);
    cross_add(p[3], p[0], p[1], s);
  }
  for (int c = 0; c < 3; ++c) out[c] = float(s[c]);
  unit_vec(out);
  return 1;
}

int find_elem_by_id(int id) {
  if (id <= 0) return -1;
  if (id <= NELEM && id <= ELEM_SLOTS && ELEMREC[id][W_ID] == id) return id;
  for (int i = 1; i <= NELEM && i <= ELEM_SLOTS; ++i)
    if (ELEMREC[i][W_ID] == id) return i;
  return -1;
}

int count_part_elems(int p) {
  int n = 0;
  for (int i = 1; i <= NELEM; ++i)
    if (ELPART(ELCODE[i]) == p) ++n;
  return n;
}

int count_distinct_nodes(int n, const int* list) {
  std::vector<bool> seen(std::size_t(NNODE > 0 ? NNODE : 0) + 1);
  int count = 0;
  for (int e = 0; e < n; ++e) {
    int a = list[e];
    if (!in_slots(a) || ELTYPE(ELCODE[a]) > ELT_LASTGEOM) continue;
    int k = node_count_of(a);
    for (int j = 0; j < k; ++j) {
      int node = ELEMREC[a][W_NODE + j];
      if (node < 0 || node >= int(seen.size())) {
        ++count;  // outside the node table: still a distinct reference
        continue;
      }
      if (!seen[std::size_t(node)]) {
        seen[std::size_t(node)] = true;
        ++count;
      }
    }
  }
  return count;
}

int find_elems_with_node(int node, DynArray* out) {
  int found = 0;
  for (int i = 1; i <= NELEM; ++i) {
    int part = ELPART(ELCODE[i]);
    if (part < 1 || part > PART_SLOTS || PARTON[part] < 1) continue;
    if (ELTYPE(ELCODE[i]) > ELT_LASTGEOM) continue;
    int n = node_count_of(i);
    if (n == 0) continue;
    if (CLIPON == 1) {
      int inside = -1;
      NODESINCLIP(n, &ELEMREC[i][W_NODE], inside);
      if (inside != 1) continue;
    }
    for (int k = 0; k < n; ++k)
      if (ELEMREC[i][W_NODE + k] == node) {
        append_dyn_array_int(out, i);
        ++found;
        break;
      }
  }
  return found;
}

int filter_elems_with_node(DynArray* out, int node, const DynArray* in) {
  if (!out || !in || node < 1) return -1;
  int n = get_dyn_array_count(in);
  for (int j = 0; j < n; ++j) {
    int a = get_dyn_array_int(in, j);
    if (!in_slots(a) || ELPART(ELCODE[a]) < 1 || ELTYPE(ELCODE[a]) > ELT_LASTGEOM) continue;
    int k = node_count_of(a);
    for (int m = 0; m < k; ++m)
      if (ELEMREC[a][W_NODE + m] == node) {
        append_dyn_array_int(out, a);
        break;
      }
  }
  return 1;
}

int collect_elem_surfs(const DynArray* list, DynArray* out) {
  if (!list || !out) return -1;
  int n = get_dyn_array_count(list);
  for (int j = 0; j < n; ++j) {
    int a = get_dyn_array_int(list, j);
    int s = in_slots(a) ? ELEMREC[a][W_SURF] : 0;
    bool have = false;
    for (int m = 0, c = get_dyn_array_count(out); m < c && !have; ++m)
      have = get_dyn_array_int(out, m) == s;
    if (!have) append_dyn_array_int(out, s);
  }
  return 1;
}

void list_elems_of_role(int role, DynArray* out) {
  if (!out) return;
  clear_dyn_array(out);
  for (int i = 1; i <= NELEM; ++i) {
    int p = ELPART(ELCODE[i]);
    if (p >= 1 && p <= PART_SLOTS && PARTROLE[p] == role) append_dyn_array_int(out, i);
  }
}

int mark_elem(int a) {
  if (!in_range(a)) return 0;
  ELEMREC[a][W_MARK8] = ELEM_MARK;
  return 1;
}

void list_marked_elems(DynArray* out) {
  for (int i = 1; i <= NELEM; ++i)
    if (ELEMREC[i][W_MARK8] == ELEM_MARK) append_dyn_array_int(out, i);
}

// ---------------------------------------------------------------------------

int add_elem(int part, int n, const int* nodes) {
  int type = type_for_count(n);
  if (type == 0) return -1;
  if (NELEM + 1 >= ELEMCAP || NELEM + 1 > ELEM_SLOTS) {
    int cap = ELEMCAP;
    const int one = 1;
    EXTELEM(one, cap);
    store_msg(101924, "");
    return -1;
  }
  int i = ++NELEM;
  store_new_elem(i, ++MAXEID);
  for (int k = 0; k < n; ++k) ELEMREC[i][W_NODE + k] = nodes[k];
  const int zero = 0;
  SETELCODE(ELCODE[i], type, part, n, zero, zero, zero);
  return i;
}

int add_elem_like(int part, int source, int n, const int* nodes) {
  if (type_for_count(n) == 0 || !in_slots(source)) return -1;
  if (NELEM + 1 >= ELEMCAP || NELEM + 1 > ELEM_SLOTS) {
    int cap = ELEMCAP;
    const int one = 1;
    EXTELEM(one, cap);
    store_msg(101924, "");
    return -1;
  }
  unsigned char src[ELCODE_BYTES];
  std::memcpy(src, ELCODE[source], sizeof src);
  int type = ELTYPE(src);
  int p = part > 0 ? part : ELPART(src);
  int i = ++NELEM;
  store_new_elem(i, ++MAXEID);
  for (int k = 0; k < n; ++k) ELEMREC[i][W_NODE + k] = nodes[k];
  if (type > 0) {
    SETELCODE(ELCODE[i], type, p, ELNNODE(src), ELBYTE4(src), ELBYTE5(src), ELBYTE6(src));
  } else {
    std::memset(ELCODE[i], 0, sizeof ELCODE[i]);
  }
  return i;
}

// The slot sequence number (byte 4) and the kind-specific bytes 5 and 6
// (a draw bead's property ID) travel with the element.
void set_elem_part(int a, int part) {
  if (!in_slots(a)) return;
  const unsigned char* c = ELCODE[a];
  SETELCODE(ELCODE[a], ELTYPE(c), part, ELNNODE(c), ELBYTE4(c), ELBYTE5(c), ELBYTE6(c));
}

void set_elems_part(const DynArray* list, int part) {
  int n = get_dyn_array_count(list);
  for (int j = 0; j < n; ++j) {
    int a = get_dyn_array_int(list, j);
    if (a > 0) set_elem_part(a, part);
  }
}

void mark_elem_deleted(int a) {
  if (a < 1 || a > NELEM || a > ELEM_SLOTS) return;
  ELEMREC[a][W_ID] = 0;
  std::memset(ELCODE[a], 0, sizeof ELCODE[a]);
}

int delete_elem(int a) {
  if (!in_range(a)) return 0;
  mark_elem_deleted(a);
  return 1;
}

void delete_elem_list(const DynArray* list, int compact) {
  int n = get_dyn_array_count(list);
  for (int j = 0; j < n; ++j) mark_elem_deleted(get_dyn_array_int(list, j));
  if (n > 0 && compact == 1) COMPACTEL();
}

void compact_elems() { COMPACTEL(); }

void compact_model() {
  COMPACTLINES(LINEPK, LINEXYZ, LINEID);
  COMPACTEL(ELEMREC);
  COMPACTSURFS(ELEMREC);
}

void query_stub1(int, int&, int*&) {}
void query_stub2(int, int&, int*&) {}
void query_stub3(int, int&, int*&) {}
