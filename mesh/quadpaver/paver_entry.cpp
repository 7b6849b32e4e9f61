#include "mesh/quadpaver/paver_entry.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "geometry/bdy_records.h"
#include "geometry/topology/circle_3pts.h"
#include "geometry/nurbs_eval.h"
#include "mesh/front3d/front_records.h"
#include "mesh/mesh_finish.h"
#include "mesh/paver_services.h"
#include "mesh/pavedclean/local_size_paving.h"
#include "mesh/quadpaver/front_links.h"
#include "model/nodes_elements.h"
#include "model/store.h"

NodeSlot PAVER_NODE_TABLE[PAVER_NODE_CAP];
SegmentHeap PAVER_SEGMENT_HEAP;

namespace {
SegmentHash PAVER_SEGMENT_HASH;

const float* xyz(const ElemNode* n) { return &NODXYZ[n->node][0]; }

}  // namespace

void add_node_to_table(NodeSlot* table, int& count, ElemNode* node, int& status, int cap) {
  status = 1;
  if (count >= cap || count >= PAVER_NODE_CAP) return;
  table[count] = NodeSlot{node, nullptr, nullptr};
  ++count;
  status = 0;
}

void free_paver_node_table(NodeSlot* table, int count) {
  for (int k = 0; k < count; ++k) {
    while (table[k].links) remove_front_link(table[k].links, table[k].links);
    free_elem_refs(table[k].elements);
    delete table[k].node;
    table[k] = NodeSlot{};
  }
}

void create_loop_nodes(int loop, int first, int last, const int* nodes, const float* u, const float* v,
                       NodeSlot* table, int& count, int& first_slot, int& last_slot, int& status) {
  status = 0;
  first_slot = last_slot = count;
  auto add = [&](int k) {
    ElemNode* n = create_new_elem_node(u[k], v[k], nodes[k], loop, count);
    if (!n) return false;
    int st = 0;
    add_node_to_table(table, count, n, st);
    if (st) delete n;
    return st == 0;
  };
  for (int k = first; k < last; ++k)
    if (!add(k)) {
      status = 1;
      return;
    }
  const bool closed = same_point_2d(u[last], v[last], u[first], v[first]) && nodes[last] == nodes[first];
  if (!closed && !add(last)) {
    status = 1;
    return;
  }
  last_slot = count - 1;
}

int check_loop_round(NodeSlot* table, int first_slot, int last_slot) {
  const int n = last_slot - first_slot + 1;
  const int step = n / 3;
  float c[3], r = 0;
  if (!circle_through_3_pts(xyz(table[first_slot].node), xyz(table[first_slot + step].node),
                            xyz(table[first_slot + 2 * step].node), r, c))
    return 0;
  for (int k = first_slot; k <= last_slot; ++k) {
    const float* p = xyz(table[k].node);
    const double d = std::sqrt(double(p[0] - c[0]) * (p[0] - c[0]) + double(p[1] - c[1]) * (p[1] - c[1]) +
                               double(p[2] - c[2]) * (p[2] - c[2]));
    if (std::fabs(d - r) > 0.1 * r) return 0;
  }
  return 1;
}

namespace {
// Normal and first fundamental form at (u, v); 0 when any of them fails.
bool eval_node_frame(const PaveSurface& ps, double u, double v, ElemNode* n) {
  float pt[3], su[3], sv[3], nrm[3], E, F, G;
  int err = 0;
  eval_cur_surf_derivs(ps.net, ps.weights, ps.bin, u, v, pt, su, sv, err);
  if (err) return false;
  calc_unit_normal_from_derivs(su, sv, nrm, err, 0.0002);
  if (err) return false;
  calc_first_fundamental_form(su, sv, E, F, G, err);
  if (err) return false;
  for (int k = 0; k < 3; ++k) n->n[k] = nrm[k];
  n->E = E, n->F = F, n->G = G, n->normal_state = 1;
  return true;
}
}  // namespace

void calc_loop_node_normals(const PaveSurface& ps, NodeSlot* table, int first_slot, int last_slot, int& status) {
  status = 0;
  for (int k = first_slot; k <= last_slot; ++k) {
    ElemNode* n = table[k].node;
    if (eval_node_frame(ps, n->u, n->v, n)) continue;
    int j = k == last_slot ? first_slot : k + 1;
    if (same_point_2d(table[j].node->u, table[j].node->v, n->u, n->v)) j = j == last_slot ? first_slot : j + 1;
    const ElemNode* o = table[j].node;
    for (int i = 1; i <= 5; ++i) {
      const double u = i < 5 ? n->u + (o->u - n->u) * 0.2 * i : o->u;
      const double v = i < 5 ? n->v + (o->v - n->v) * 0.2 * i : o->v;
      if (eval_node_frame(ps, u, v, n)) break;
    }
  }
}

void add_front_link_(NodeSlot* table, int, int first_slot, int last_slot, int& status) {
  status = 1;
  for (int k = first_slot; k <= last_slot; ++k) {
    ElemNode* node = table[k].node;
    ElemNode* prev = table[k == first_slot ? last_slot : k - 1].node;
    ElemNode* next = table[k == last_slot ? first_slot : k + 1].node;
    if (node->normal_state != 1) {
      std::printf("add_front_link_ ...: no normal found.\n");
      return;
    }
    const float* o = xyz(node);
    float a[3], b[3], len = 0;
    for (int i = 0; i < 3; ++i) a[i] = xyz(next)[i] - o[i], b[i] = xyz(prev)[i] - o[i];
    int flag = 0;
    project_to_tangent_plane(node->n, b);
    normalize_3d_vector(b, len, flag, 1e-4f);
    if (flag != 1) {
      std::printf("add_front_link_ ...: normalizing failed 1.\n");
      return;
    }
    project_to_tangent_plane(node->n, a);
    normalize_3d_vector(a, len, flag, 1e-4f);
    if (flag != 1) {
      std::printf("add_front_link_ ...: normalizing failed 2.\n");
      return;
    }
    float cos = 0;
    int turn = 0, cls = 0, type = 0;
    calc_link_cos_turn(node->n, b, a, 1e-4f, cos, turn);
    calc_link_class(cos, turn, cls);
    calc_link_type(cos, turn, type);
    FrontLink* l = create_front_link(prev, next, cos, turn, cls, type);
    if (!l) {
      std::printf("add_front_link_ ...: out of memory.\n");
      return;
    }
    push_front_link(table[k].links, l);
  }
  status = 0;
}

void create_loop_segments(SegmentHeap& heap, NodeSlot* table, int first_slot, int last_slot, int& status) {
  status = 1;
  for (int k = first_slot; k <= last_slot; ++k) {
    const int j = k == last_slot ? first_slot : k + 1;
    const FrontLink* ls = table[k].links;
    const FrontLink* le = table[j].links;
    if (!ls || !le) return;
    PaveFrontSegment s;
    s.st = table[k].node, s.en = table[j].node;
    for (int i = 0; i < 3; ++i) s.d[i] = xyz(s.en)[i] - xyz(s.st)[i];
    int flag = 0;
    normalize_3d_vector(s.d, s.length, flag, 1e-4f);
    if (flag != 1) return;
    calc_segment_kind(ls->type, le->type, s.kind);
    int st = 0;
    insert_into_segment_heap(heap, s, st);
    if (st) return;
  }
  status = 0;
}

void input_boundary_(const PaveSurface& ps, SegmentHeap& heap, NodeSlot* table, int& count, const int* nodes,
                     const int& nloop, const int* ends, const float* u, const float* v, int& status) {
  status = 1;
  for (int i = 0; i < nloop; ++i) {
    const int a = i == 0 ? 0 : ends[i - 1], b = ends[i] - 1;
    if (b < a + 2) {
      if (i == 0) {
        std::printf("input_boundary_ ...: num errs 2.\n");
        return;
      }
      continue;
    }
    int first = 0, last = 0, st = 0;
    create_loop_nodes(i + 1, a, b, nodes, u, v, table, count, first, last, st);
    if (st) {
      std::printf("input_boundary_ ...: step1 errs.\n");
      return;
    }
    if (last - first + 1 < 3) {
      if (i == 0) {
        std::printf("input_boundary_ ...: num errs 1.\n");
        return;
      }
      continue;
    }
    if (round_hole_mode == 1 && i > 0 && check_loop_round(table, first, last))
      for (int k = first; k <= last; ++k) table[k].node->hole = 1;
    calc_loop_node_normals(ps, table, first, last, st);
    add_front_link_(table, count, first, last, st);
    if (st) {
      std::printf("input_boundary_ ...: step3 errs.\n");
      return;
    }
    create_loop_segments(heap, table, first, last, st);
    if (st) {
      std::printf("input_boundary_ ...: step4 errs.\n");
      return;
    }
  }
  status = 0;
}

// Writes the run's elements; when the model refuses one, those written
// before it are taken out again, so that the caller's other mesher never
// meets a partial paving.
void write_run_elems(int part, const ElemList& elems, int& status) {
  const int nelem = get_elem_count(), maxeid = get_max_elem_id();
  add_paver_elems_to_model(part, &elems, status);
  if (status == 0) return;
  set_elem_count(nelem);
  set_max_elem_id(maxeid);
}

void create_quad_(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                  const float* u, const float* v, const float& h, int& status) {
  run_quad_paver(s, part, nodes, nloop, ends, u, v, h, nullptr, status);
}

void run_quad_paver(int s, int part, const int* nodes, int nloop, const int* ends, const float* u, const float* v,
                    float h, const PavingSizeLimits* limits, int& status) {
  status = 0;
  if (s < 1 || nloop < 1) {
    std::printf("create_quad_ ...: data errs.\n");
    status = 1;
    return;
  }
  LOADCURSURF(s);
  PaveSurface* ps = CURSURF.surf == s ? creat_paver_surface(s, nodes, nloop, ends, u, v) : nullptr;
  if (!ps) {
    std::printf("create_quad_ ...: surf errs.\n");
    status = 1;
    return;
  }
  const int first_node = NNODE + 1;
  int count = 0;
  ElemList elems;
  FrontSegmentTreeNode* fst = nullptr;
  Front3dSegmentTree* f3d = nullptr;
  SegmentHash& hash = PAVER_SEGMENT_HASH;
  SegmentHeap& heap = PAVER_SEGMENT_HEAP;
  clear_segment_hash(hash);
  clear_segment_heap(heap);
  heap.cap = SEGMENT_HEAP_CAP;
  auto fail = [&](const char* what) {
    std::printf("create_quad_ ...: %s errs.\n", what);
    status = 1;
  };
  int st = 0;
  input_boundary_(*ps, heap, PAVER_NODE_TABLE, count, nodes, nloop, ends, u, v, st);
  if (st) fail("bdy");
  if (!status) {
    build_segment_hash(hash, heap, st);
    if (st) fail("hash");
  }
  if (!status) {
    float b[6];
    get_paver_surface_box(ps, h, b[0], b[1], b[2], b[3], b[4], b[5], st);
    if (st) fail("box");
    else {
      for (int k = 0; k < 6; ++k) ps->box[k] = b[k];
      creat_front_segment_tree_node(&fst);
      create_front_3d_segment_tree_node(&f3d, b[0], b[1], b[2], b[3], b[4], b[5]);
      if (!fst || !f3d) st = 1;
      else build_segment_trees(heap, fst, f3d, st);
      if (st) fail("tree");
    }
  }
  if (!status) {
    if (limits)
      pave_quad_element_2(*ps, heap, hash, fst, f3d, PAVER_NODE_TABLE, count, limits->max_size, limits->min_size,
                          elems, st);
    else
      pave_quad_element_(*ps, heap, hash, fst, f3d, PAVER_NODE_TABLE, count, h, elems, st);
    // A front still open at the step limit is a failure too: the caller
    // then meshes the whole region another way.
    if (st || heap.count > 0) fail("pave");
  }
  if (!status) {
    if (!limits) clean_paved_mesh(*ps, PAVER_NODE_TABLE, count, h, elems, st);
    const int first_elem = get_elem_count() + 1;
    write_run_elems(part, elems, status);
    // The clean-up merges and removes nodes the run made: those no element
    // uses leave the model, the rest close up behind the old nodes.
    if (!status && first_node <= NNODE) COMPACTNEWNODES(NODEID, NODXYZ, ELEMREC, first_node, first_elem);
  }
  free_paver_elem_list(&elems);
  free_paver_surface(&ps);
  clear_segment_hash(hash);
  free_bin_tree(&fst);
  free_front_3d_tree(&f3d);
  free_paver_node_table(PAVER_NODE_TABLE, count);
  clear_segment_heap(heap);
}
