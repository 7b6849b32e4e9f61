#include "geometry/sym_copies.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "dieface/addendum_base.h"
#include "dieface/binder_state.h"
#include "dieface/dieface_data.h"
#include "dieface/surface_data.h"
#include "graphics/model_display.h"
#include "graphics/scene.h"
#include "graphics/selection_lists.h"
#include "mesh/binder_mesh.h"
#include "geometry/geometry_base.h"
#include "geometry/surf_transform.h"
#include "geometry/sym_plane.h"
#include "model/store.h"

namespace {

NodePair* pair_at(const DynArray* pairs, int i) { return static_cast<NodePair*>(get_dyn_array_ptr(pairs, i)); }

// Position of the first pair whose node is not below `node`.
int lower_bound_pair(const DynArray* pairs, int node) {
  int lo = 0, hi = get_dyn_array_count(pairs);
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (pair_at(pairs, mid)->node < node)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

bool is_shell(int e, int& nn) {
  if (e < 1 || e > NELEM || ELEMREC[e][0] < 1 || ELTYPE(ELCODE[e]) != ELT_SHELL) return false;
  nn = ELNNODE(ELCODE[e]);
  return nn == 3 || nn == 4;
}

}  // namespace

void collect_parts_surfs(const DynArray* parts, DynArray* out) {
  const int n = get_dyn_array_count(parts);
  for (int i = 0; i < n; ++i) {
    const int p = get_dyn_array_int(parts, i);
    for (int s = 1; s <= NSURF; ++s)
      if (SURFREC[s][1] == p) append_dyn_array_int(out, s);
  }
}

void collect_parts_elems(const DynArray* parts, DynArray* out) {
  const int n = get_dyn_array_count(parts);
  for (int i = 0; i < n; ++i) {
    const int p = get_dyn_array_int(parts, i);
    for (int e = 1; e <= NELEM; ++e)
      if (ELEMREC[e][0] > 0 && ELPART(ELCODE[e]) == p) append_dyn_array_int(out, e);
  }
}

NodePair* find_or_add_node_pair(int node, DynArray* pairs) {
  const int at = lower_bound_pair(pairs, node);
  if (at < get_dyn_array_count(pairs) && pair_at(pairs, at)->node == node) return pair_at(pairs, at);
  auto* p = static_cast<NodePair*>(std::malloc(sizeof(NodePair)));
  if (!p) return nullptr;
  *p = {node, 0};
  const int before = get_dyn_array_count(pairs);
  insert_dyn_array_ptr(pairs, at, p);
  if (get_dyn_array_count(pairs) != before + 1) {
    std::free(p);
    return nullptr;
  }
  return p;
}

int build_elem_records(const DynArray* elems, DynArray* records, DynArray* pairs) {
  // The pairs of all nodes at once, sorted (no insertion per node), then
  // merged with those already in the list.
  std::vector<int> nodes;
  const int n = get_dyn_array_count(elems);
  for (int i = 0; i < n; ++i) {
    const int e = get_dyn_array_int(elems, i);
    int nn = 0;
    if (!is_shell(e, nn)) continue;
    for (int k = 0; k < nn; ++k) nodes.push_back(ELEMREC[e][2 + k]);
  }
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  const int had = get_dyn_array_count(pairs);
  std::vector<NodePair*> merged;
  merged.reserve(nodes.size() + std::size_t(had));
  bool ok = true;
  std::size_t j = 0;
  for (int i = 0; i <= had && ok; ++i) {
    NodePair* old = i < had ? pair_at(pairs, i) : nullptr;
    while (ok && j < nodes.size() && (!old || nodes[j] < old->node)) {
      auto* p = static_cast<NodePair*>(std::malloc(sizeof(NodePair)));
      if (!p) {
        ok = false;
        break;
      }
      *p = {nodes[j++], 0};
      merged.push_back(p);
    }
    if (old) {
      if (j < nodes.size() && nodes[j] == old->node) ++j;
      merged.push_back(old);
    }
  }
  if (ok) {
    resize_dyn_array(pairs, int(merged.size()), -1);
    ok = get_dyn_array_count(pairs) == int(merged.size());
    for (int i = 0; ok && i < int(merged.size()); ++i) set_dyn_array_ptr(pairs, i, merged[std::size_t(i)]);
  }
  if (!ok) {
    for (NodePair* p : merged) {
      bool listed = false;
      for (int i = 0; i < had && !listed; ++i) listed = pair_at(pairs, i) == p;
      if (!listed) std::free(p);
    }
    free_record_list(records);
    free_record_list(pairs);
    return 0;
  }
  for (int i = 0; i < n; ++i) {
    const int e = get_dyn_array_int(elems, i);
    int nn = 0;
    if (!is_shell(e, nn)) continue;
    auto* r = static_cast<SymElemRec*>(std::calloc(1, sizeof(SymElemRec)));
    if (!r || append_dyn_array_ptr(records, r) < 0) {
      std::free(r);
      free_record_list(records);
      free_record_list(pairs);
      return 0;
    }
    r->elem = e;
    r->count = nn;
    for (int k = 0; k < nn; ++k) r->nodes[k] = pair_at(pairs, lower_bound_pair(pairs, ELEMREC[e][2 + k]));
  }
  return 1;
}

int mirror_node_pairs(DynArray* pairs, const float* point, const float* dir) {
  if (!pairs || !point || !dir) return 0;
  const int n = get_dyn_array_count(pairs);
  for (int i = 0; i < n; ++i) {
    NodePair* p = pair_at(pairs, i);
    if (p->node < 1 || p->node > NNODE) continue;
    float img[3];
    if (!mirror_pt_2d(NODXYZ[p->node], img, point, dir)) return 0;
    if (std::fabs(img[0] - NODXYZ[p->node][0]) <= 0.01f && std::fabs(img[1] - NODXYZ[p->node][1]) <= 0.01f) {
      p->mirror = p->node;
      continue;
    }
    const double q[3] = {img[0], img[1], img[2]};
    p->mirror = append_model_node(q);
    if (p->mirror < 0) return 0;
  }
  return 1;
}

int create_mirrored_elems(const DynArray* records) {
  const int n = get_dyn_array_count(records);
  for (int i = 0; i < n; ++i) {
    const auto* r = static_cast<const SymElemRec*>(get_dyn_array_ptr(records, i));
    const int part = ELPART(ELCODE[r->elem]), surf = ELEMREC[r->elem][1];
    int m[4] = {0, 0, 0, 0};
    for (int k = 0; k < r->count; ++k) m[k] = r->nodes[k]->mirror;
    const int e = r->count == 4 ? append_quad_elem(m[3], m[2], m[1], m[0], part)
                                : append_tria_elem(m[2], m[1], m[0], part);
    if (e > 0) ELEMREC[e][1] = surf;
  }
  return 1;
}

void free_record_list(DynArray* list) {
  const int n = get_dyn_array_count(list);
  for (int i = 0; i < n; ++i) std::free(get_dyn_array_ptr(list, i));
  clear_dyn_array(list);
}

int mirror_elem_list(const DynArray* elems, const float* point, const float* dir) {
  DynArray records, pairs;
  init_dyn_array(&records, DYN_PTR);
  init_dyn_array(&pairs, DYN_PTR);
  if (!build_elem_records(elems, &records, &pairs) || get_dyn_array_count(&records) < 1) {
    free_record_list(&records);
    free_record_list(&pairs);
    return -1;
  }
  int result = 1;
  const int before = NELEM;
  if (!mirror_node_pairs(&pairs, point, dir))
    result = -2;
  else if (create_mirrored_elems(&records), NELEM == before)
    result = -3;
  free_record_list(&records);
  free_record_list(&pairs);
  return result;
}

namespace {

// One pass across the line: with a pair list the caller's list is kept
// (and grown), else one of its own is used and freed.
void mirror_pass(const DynArray* elems, const float* point, const float* dir, DynArray* pairs) {
  if (!pairs) {
    mirror_elem_list(elems, point, dir);
    return;
  }
  DynArray records;
  init_dyn_array(&records, DYN_PTR);
  if (build_elem_records(elems, &records, pairs) && get_dyn_array_count(&records) > 0 &&
      mirror_node_pairs(pairs, point, dir))
    create_mirrored_elems(&records);
  free_record_list(&records);
}

int mirror_sym_passes(DynArray* elems, int passes, DynArray* pairs) {
  if (!elems || !SYMPLANE) return 0;
  float p[2], d[2];
  get_sym_line_dir(SYMPLANE, p, d);
  const int first = NELEM;
  mirror_pass(elems, p, d, pairs);
  if (passes == 2) {
    for (int e = first + 1; e <= NELEM; ++e) append_dyn_array_int(elems, e);
    const float second[2] = {-d[1], d[0]};
    mirror_pass(elems, p, second, pairs);
  }
  return 1;
}

}  // namespace

int mirror_elems_sym(DynArray* elems, int passes) { return mirror_sym_passes(elems, passes, nullptr); }

int mirror_elems_sym_map(DynArray* elems, int passes, DynArray* pairs) {
  return pairs ? mirror_sym_passes(elems, passes, pairs) : 0;
}

namespace {

// The copies of one surface pass into the sources' parts, mirrored by the
// current mirror mode: copies[i] of sources[i], 0 when it failed.
std::vector<int> mirror_surf_pass(const std::vector<int>& sources) {
  std::vector<int> copies;
  for (int s : sources) {
    int c = 0;
    NurbsSurfaceData d;
    init_nurbs_surf_data(&d);
    if (s > 0 && load_model_surf_data(&d, s) == 0 && add_surf_to_model(SURFREC[s][1], &d, c) == 1)
      transform_surf_pts(c, mirror_pt_cb);
    free_nurbs_surf_data(&d);
    copies.push_back(c);
  }
  return copies;
}

bool sym_line_defined() { return SYMPLANE && SYMPLANE->defined; }

// Surface passes: [0] the first copies, [1] the second-line mirrors of the
// sources, [2] those of the first copies.
std::vector<std::vector<int>> mirror_surf_passes(const std::vector<int>& sources, int passes) {
  std::vector<std::vector<int>> out;
  SYMMIRRORMODE = 0;
  out.push_back(mirror_surf_pass(sources));
  if (passes == 2) {
    SYMMIRRORMODE = 1;
    out.push_back(mirror_surf_pass(sources));
    out.push_back(mirror_surf_pass(out[0]));
    SYMMIRRORMODE = 0;
  }
  return out;
}

std::vector<int> int_list(const DynArray* a) {
  std::vector<int> v;
  for (int i = 0; i < get_dyn_array_count(a); ++i) v.push_back(get_dyn_array_int(a, i));
  return v;
}

// Elements first .. last refer to the copy made from their surface in
// this pass (from[i] -> to[i]); each copy takes its source's last word.
void move_to_copies(int first, int last, const std::vector<int>& from, const std::vector<int>& to) {
  for (int e = first; e <= last; ++e) {
    const int s = ELEMREC[e][1];
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
      if (from[i] == s && s > 0 && to[i] > 0) {
        ELEMREC[e][1] = to[i];
        SURFREC[to[i]][9] = SURFREC[s][9];
        break;
      }
  }
}

int mirror_parts(DynArray* sources_out, DynArray* created_out, DynArray* pairs) {
  int kind = 0;
  get_sym_plane_kind(kind);
  if ((kind != 2 && kind != 3) || !sym_line_defined()) return 0;
  const int passes = kind - 1;
  DynArray* parts = create_dyn_array(DYN_INT);
  DynArray* surfs = create_dyn_array(DYN_INT);
  DynArray* elems = create_dyn_array(DYN_INT);
  int result = 0;
  if (parts && surfs && elems) {
    pick_parts_to_list(parts);
    collect_parts_surfs(parts, surfs);
    collect_parts_elems(parts, elems);
    const int ne = get_dyn_array_count(elems), ns = get_dyn_array_count(surfs);
    if (get_dyn_array_count(parts) > 0 && (ne > 0 || ns > 0)) {
      const std::vector<int> src_elems = int_list(elems), src_surfs = int_list(surfs);
      const int e0 = NELEM;
      float p[2], d[2];
      get_sym_line_dir(SYMPLANE, p, d);
      const float second[2] = {-d[1], d[0]};
      // The element and surface passes alternate, so that the copies of
      // the first pass refer to their own surfaces before they are
      // mirrored again; tables and numbering are those of all element
      // passes followed by all surface passes.
      if (ne > 0) {
        dfe_tolerance = 0.05f;
        mirror_pass(elems, p, d, pairs);
      }
      const int e1 = NELEM;
      std::vector<std::vector<int>> copies;
      if (ns > 0) {
        SYMMIRRORMODE = 0;
        copies.push_back(mirror_surf_pass(src_surfs));
        move_to_copies(e0 + 1, e1, src_surfs, copies[0]);
      }
      if (passes == 2) {
        if (ne > 0) {
          for (int e = e0 + 1; e <= e1; ++e) append_dyn_array_int(elems, e);
          mirror_pass(elems, p, second, pairs);
        }
        if (ns > 0) {
          SYMMIRRORMODE = 1;
          copies.push_back(mirror_surf_pass(src_surfs));
          copies.push_back(mirror_surf_pass(copies[0]));
          SYMMIRRORMODE = 0;
          move_to_copies(e1 + 1, NELEM, src_surfs, copies[1]);
          move_to_copies(e1 + 1, NELEM, copies[0], copies[2]);
        }
      }
      for (int e : src_elems) append_dyn_array_int(sources_out, e);
      for (int e = e0 + 1; e <= NELEM; ++e) append_dyn_array_int(created_out, e);
      for (int k = 0; k < get_dyn_array_count(parts); ++k) REDRAWPART(get_dyn_array_int(parts, k), 2);
      redraw_graphics();
      result = 1;
    }
  }
  for (DynArray* a : {parts, surfs, elems}) {
    clear_dyn_array(a);
    std::free(a);
  }
  return result;
}

}  // namespace

int mirror_surfs(const DynArray* surfs, int passes) {
  if ((passes != 1 && passes != 2) || !sym_line_defined()) return 0;
  mirror_surf_passes(int_list(surfs), passes);
  return 1;
}

void pick_parts_to_list(DynArray* list) {
  if (!list) return;
  int count = 0;
  int* picked = nullptr;
  pick_parts_list(count, picked);
  for (int i = 0; i < count; ++i) append_dyn_array_int(list, picked[i]);
  std::free(picked);
}

int mesh_and_mirror_surf(float size1, float size2, int surf) {
  if (!sym_line_defined()) return 0;
  mesh_binder_surf(surf, size1, size2);
  dfe_tolerance = size2 / 5.0f;
  const int part = find_binder_part();
  if (part < 1) return 1;
  DynArray* parts = create_dyn_array(DYN_INT);
  DynArray* elems = create_dyn_array(DYN_INT);
  if (parts && elems) {
    append_dyn_array_int(parts, part);
    collect_parts_elems(parts, elems);
    if (get_dyn_array_count(elems) > 0) mirror_elems_sym(elems, SYMPLANE->kind == 3 ? 2 : 1);
    REDRAWPART(part, 2);
  }
  for (DynArray* a : {parts, elems}) {
    clear_dyn_array(a);
    std::free(a);
  }
  return 1;
}

int mirror_selected_parts() { return mirror_parts(nullptr, nullptr, nullptr); }

int mirror_selected_parts_lists(DynArray* sources, DynArray* created, DynArray* pairs) {
  return mirror_parts(sources, created, pairs);
}

int flatten_ptlist_start(float* pts, int n, int a) {
  if (!pts || n < 2) return 0;
  const float z0 = pts[2];
  if (a < n) {
    const float za = pts[3 * (a - 1) + 2];
    for (int i = 1; i <= a - 1; ++i) pts[3 * i + 2] = z0;
    for (int i = 0; i <= n - a - 1; ++i)
      pts[3 * (a + i) + 2] += (z0 - za) * float(n - a - i - 1) / float(n - a);
  } else {
    for (int i = 0; i < n; ++i) pts[3 * i + 2] = z0;
  }
  return 1;
}
