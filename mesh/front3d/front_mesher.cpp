#include "mesh/front3d/front_mesher.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/surf_shape.h"
#include "mesh/afront_trees.h"
#include "mesh/front3d/front_advance.h"
#include "mesh/front3d/front_heap.h"
#include "mesh/front3d/front_improve.h"
#include "mesh/front3d/front_vec.h"
#include "mesh/front3d/surf_boxes.h"
#include "mesh/front3d/surf_inversion.h"
#include "mesh/front3d_services.h"
#include "model/kernel_utils.h"
#include "model/store.h"

using namespace front_vec;

namespace {

// Everything one run holds, released on every exit.
struct FrontRun {
  FrontSurfData sd;
  std::unique_ptr<FrontSegHeap> heap = std::make_unique<FrontSegHeap>();
  bool heap_ready = false;
  std::unique_ptr<ElemNodeSlot[]> table = std::make_unique<ElemNodeSlot[]>(ELEM_NODE_ROWS);
  int rows = 0;
  SegHashTable hash;
  FrontSegmentTreeNode* tree2d = nullptr;
  Front3dSegTreeNode* tree3d = nullptr;
  SurfElem* elems = nullptr;
  ~FrontRun() {
    if (sd.w) free_nurbs_surface_weights(CURSURF.n, CURSURF.m, &sd.w);
    if (sd.bin) free_memory_for_bin(1, &sd.bin);
    if (sd.net) free_nurbs_surface_control(CURSURF.n, CURSURF.m, &sd.net);
    free_bin_tree(&tree2d);
    free_front_3d_segment_tree(&tree3d);
    clear_segment_hash_table(&hash);
    free_elem_node_table(table.get(), rows);
    if (heap_ready) free_front_seg_heap_sentinel(heap.get());
    free_surf_elem_list(&elems);
  }
};

}  // namespace

void get_front_seg_frame(const FrontSurfData& sd, ElemNode* n1, ElemNode* n2, const SurfElem* behind,
                         FrontSegFrame& f, int& status) {
  status = 0;
  f.normal_flag = -1;
  f.behind = 1;
  f.n1 = n1, f.n2 = n2;
  if (!n1 || !n2) {
    status = 1;
    return;
  }
  const float *p1 = NODXYZ[n1->node], *p2 = NODXYZ[n2->node];
  for (int k = 0; k < 3; ++k)
    f.P1[k] = p1[k], f.P2[k] = p2[k], f.M[k] = (p1[k] + p2[k]) / 2, f.D[k] = p2[k] - p1[k];
  if (n1->normal_state == 1 && n2->normal_state == 1 && double(DOTPROD(n1->n, n2->n)) > 0.34202) {
    for (int k = 0; k < 3; ++k) f.N[k] = (n1->n[k] + n2->n[k]) / 2;
    f.normal_flag = unit(f.N, 0.002) ? 1 : -1;
  }
  if (f.normal_flag == -1) {
    int err = 0;
    calc_nurbs_surface_normal(sd.s, sd.net, sd.w, sd.bin, (n1->u + n2->u) / 2, (n1->v + n2->v) / 2, f.N, err, 0.002);
    if (err) return;
    f.normal_flag = 1;
  }
  f.behind = 0;
  if (behind) {
    const float *A = NODXYZ[behind->corner[0]->node], *B = NODXYZ[behind->corner[1]->node],
                *C = NODXYZ[behind->corner[2]->node];
    float e1[3], e2[3], n[3];
    for (int k = 0; k < 3; ++k) e1[k] = B[k] - A[k], e2[k] = C[k] - A[k];
    if (unit(e1, 0.002) && unit(e2, 0.002)) {
      CROSSPROD(e2, e1, n);
      if (unit(n, 0.002) && double(DOTPROD(n, f.N)) <= -0.573576) f.behind = 1;
    }
  }
}

void snap_pole_side_params(const int* nodes, int nloop, const int* ends, float* u, float* v, int side, int& pole) {
  pole = -1;
  if (side <= 0) return;
  const bool vfixed = side == 1 || side == 3;
  for (int l = 0; l < nloop; ++l) {
    const int a = l ? ends[l - 1] : 0, c = ends[l] - 1;
    if (c < a) continue;
    const bool closed = nodes[c] == nodes[a];
    for (int j = a; j <= c; ++j) {
      float d = 0;
      switch (side) {
        case 1: d = v[j] - CURSURF.v0; break;
        case 2: d = u[j] - CURSURF.u0; break;
        case 3: d = v[j] - CURSURF.v1; break;
        default: d = u[j] - CURSURF.u1; break;
      }
      if (std::fabs(double(d)) >= 1e-4) continue;
      pole = nodes[j];
      int prev = 0, next = 0;
      if (j == a) {
        prev = closed ? (c - 1 < a ? a : c - 1) : c;
        next = c >= a + 1 ? a + 1 : c;
      } else if (j == c) {
        prev = c - 1 < a ? a : c - 1;
        next = closed ? (c < a + 1 ? c : a + 1) : a;
      } else {
        prev = j - 1, next = j + 1;
      }
      if (vfixed)
        u[j] = std::fabs(v[j] - v[prev]) > std::fabs(v[j] - v[next]) ? u[prev] : u[next];
      else
        v[j] = std::fabs(u[j] - u[prev]) > std::fabs(u[j] - u[next]) ? v[prev] : v[next];
    }
  }
}

// Every exit that leaves the region unmeshed sets the fallback flag, so
// that the caller fills the region by the domain triangulation instead of
// leaving a hole.
void mesh_surf_via_3d_front(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                            float* bu, float* bv, const float* seglen, const int* lends, const float& size, int& err,
                            int& third, int& fallback) {
  err = third = fallback = 0;
  if (nloop <= 0) return;
  auto fail = [&](int error) {
    if (error) err = 1;
    fallback = 1;
  };
  if (s < 1 || CURSURF.surf != s || CURSURF.n < 0 || CURSURF.m < 0) return fail(0);
  FrontRun run;
  FrontSurfData& sd = run.sd;
  sd.s = s;
  int e = 0;
  if (CURSURF.rational > 0) {
    if (allocate_memory_for_bin(1, &sd.bin)) return fail(0);
    compute_binomial_coefs(1, sd.bin);
    input_nurbs_surface_weights(s, CURSURF.n, CURSURF.p, CURSURF.m, CURSURF.q, &sd.w, e);
    if (e) return fail(0);
  }
  input_nurbs_surface_control(s, CURSURF.n, CURSURF.m, &sd.net, e);
  if (e) return fail(0);

  PoleData pole;
  check_degenerate_surf_edge(sd.net, pole.flag, pole.side);
  if (pole.flag == 1 && pole.side >= 1 && pole.side <= 4)
    snap_pole_side_params(nodes, nloop, ends, bu, bv, pole.side, pole.node);
  else
    pole = PoleData{};

  // A surface whose loops pair model-space and parameter-space loops gets
  // the box of its trimmed range; any other the box of its control net.
  float box[6];
  if (SURFREC[s][9] < 1 || SURFREC[s][6] % 2 != 0) {
    get_control_net_box(sd.net, box[0], box[1], box[2], box[3], box[4], box[5]);
  } else {
    set_up_minmax_box_for_surf(s, sd.net, sd.w, size, box[0], box[1], box[2], box[3], box[4], box[5], e);
    if (e) return fail(0);
  }

  init_front_seg_heap(run.heap.get(), e);
  if (e) return fail(1);
  run.heap_ready = true;
  insert_boundary_segments(sd, run.heap.get(), run.table.get(), &run.rows, nodes, nloop, ends, bu, bv, seglen, lends,
                           e);
  if (e) return fail(0);
  build_segment_hash_table(&run.hash, run.heap.get(), e);
  if (e) return fail(0);
  const float m = std::max(1.42f * size, 10.0f);
  for (int k = 0; k < 3; ++k) box[k] -= m, box[k + 3] += m;
  creat_front_segment_tree_node(&run.tree2d);
  create_front_3d_segment_tree_node(&run.tree3d, box[0], box[1], box[2], box[3], box[4], box[5]);
  if (!run.tree2d || !run.tree3d) return fail(0);
  insert_front_segs_into_trees(run.heap.get(), run.tree2d, run.tree3d, e);
  if (e) return fail(0);

  FrontContext ctx;
  ctx.sd = sd;
  ctx.heap = run.heap.get();
  ctx.pole = pole;
  int last[3] = {-1, -1, -1};
  FrontAdvance fa{&run.elems, run.heap.get(), &run.hash, &run.tree2d, &run.tree3d, run.table.get(), &run.rows, last};
  auto search = [&](const float* c, double r, IntNumber*& list) {
    int st = 0;
    list = nullptr;
    search_front_3d_segs_in_box(run.tree3d, list, c[0] - r, c[1] - r, c[2] - r, c[0] + r, c[1] + r, c[2] + r,
                                box[0], box[1], box[2], box[3], box[4], box[5], st);
    return st == 0;
  };
  int steps = 0;
  for (int en = 1; run.heap->count >= 1; ++en) {
    if (++steps > FRONT_STEP_CAP) return fail(0);
    FrontSeg seg;
    pop_front_seg_from_heap(seg, run.heap.get(), &run.hash, &run.tree2d, &run.tree3d, run.table.get(), &run.rows, e);
    if (e) return fail(0);
    ctx.tree2d = run.tree2d;
    FrontSegFrame f;
    get_front_seg_frame(sd, seg.first, seg.second, seg.element, f, e);
    if (e) return fail(0);
    float len = 0, tol = 0.001f;
    int flag = 0;
    std::copy(f.D, f.D + 3, f.T);
    UNITVECTOL(f.T, flag, len, tol);
    if (flag < 0) return fail(0);
    f.L = len;
    ElemNode *n1 = seg.first, *n2 = seg.second;

    ElemNode* K = get_candidate_from_adjacent_fronts(ctx, f, run.table.get(), run.rows, e);
    if (e) return fail(1);
    std::unique_ptr<OffsetPoint> Q;
    bool useK = K && K->node >= 1 && dist(NODXYZ[K->node], f.P1) <= 1.8 * size &&
                dist(NODXYZ[K->node], f.P2) <= 1.8 * size;
    if (!useK) {
      K = nullptr;
      float mean = 0;
      int cnt = 0;
      get_mean_link_length(run.table.get(), run.rows, f.P1, f.P2, n1, n2, mean, cnt);
      float target = cnt > 0 ? (mean + float(f.L)) / 2 : size;
      if (0.7 * double(size) > target) target = 0.7f * size;
      float u0 = 0, v0 = 0, Pm[3], u = 0, v = 0, h = 0;
      find_equidistant_surf_point(s, f.P1, f.P2, n1->u, n1->v, n2->u, n2->v, u0, v0, Pm, e);
      if (e) return fail(1);
      get_ideal_point_params(sd, target, n1, n2, n1->u, n1->v, n2->u, n2->v, u0, v0, size, u, v, h, e);
      if (e) return fail(0);
      enum { CHECK, SECOND, NOTHING, RETRY, MAKE } state = is_inside_trim_box(u, v) ? CHECK : RETRY;
      int attempt = 0;
      const double ref = 0.3 * f.L + 0.7 * size;
      // The best node of the near segments' front nodes (K null when none);
      // false when the node list could not be made.
      auto best_near = [&](const IntNumber* near, ElemNode*& best) {
        ElemNodeLink* nodes_near = nullptr;
        get_adjacent_valid_front_nodes(run.heap.get(), near, n1, n2, nodes_near, e);
        best = e ? nullptr : get_best_adjacent_front_node(ctx, f, nodes_near);
        free_elem_node_links(&nodes_near);
        return e == 0;
      };
      while (state != MAKE) {
        if (state == CHECK) {
          adjust_new_point_distance(s, u0, v0, Pm, h, u, v, e);
          if (e) return fail(0);
          OffsetPoint* q = nullptr;
          create_offset_point(sd, u, v, q, e);
          Q.reset(q);
          if (e || !Q) return fail(1);
          int found = 0;
          const double r = 1.5 * std::max(double(target), double(size));
          const float qp[3] = {Q->x, Q->y, Q->z};
          IntNumber* near = nullptr;
          if (!search(qp, r, near)) {
            free_linked_list(near);
            return fail(0);
          }
          float qK = -1;
          K = nullptr;
          if (near) {
            if (!best_near(near, K)) {
              free_linked_list(near);
              return fail(1);
            }
            if (K && K->node >= 1) qK = get_elem_quality_for_size(f.P1, NODXYZ[K->node], f.P2, ref), found = 1;
          }
          int valid = check_new_point_clearance(ctx, f, near, ref / 2, Q.get());
          if (found == 1 && !valid &&
              (dist(NODXYZ[K->node], f.P1) > 1.2 * size || dist(NODXYZ[K->node], f.P2) > 1.2 * size)) {
            for (int t = 0; t < 11; ++t) {
              int me = 0;
              move_offset_point(sd, u0 + 0.9 * (Q->u - u0), v0 + 0.9 * (Q->v - v0), f.M, ref / 2, Q.get(), me);
              if (me) break;
              valid = check_new_point_clearance(ctx, f, near, ref / 2, Q.get());
              if (valid) break;
            }
          }
          free_linked_list(near);
          if (valid && K) {
            const float qp2[3] = {Q->x, Q->y, Q->z};
            const float qQ = get_elem_quality_for_size(f.P1, qp2, f.P2, ref);
            if (qQ > qK) K = nullptr;
            else Q.reset();
            state = MAKE;
          } else if (valid) {
            state = MAKE;
          } else if (K) {
            Q.reset();
            state = MAKE;
          } else {
            Q.reset();
            state = SECOND;
          }
        } else if (state == SECOND) {
          IntNumber* near = nullptr;
          if (!search(f.M, 2.0 * size, near)) {
            free_linked_list(near);
            return fail(0);
          }
          if (near && !best_near(near, K)) {
            free_linked_list(near);
            return fail(1);
          }
          free_linked_list(near);
          state = K ? MAKE : NOTHING;
        } else if (state == NOTHING) {
          if (attempt == 1) return fail(0);
          attempt = 1;
          state = RETRY;
        } else {  // RETRY: project the apex over the segment onto the surface
          float B[3];
          CROSSPROD(f.N, f.T, B);
          if (f.normal_flag == -1 || h < 1e-5f || !unit(B, 0.001)) {
            state = SECOND;
            continue;
          }
          const float X[3] = {f.M[0] + h * B[0], f.M[1] + h * B[1], f.M[2] + h * B[2]};
          float S[3], pu = 0, pv = 0;
          int st = 0;
          project_point_onto_surf(s, sd.net, sd.w, sd.bin, X, u0, v0, Pm, S, pu, pv, st);
          if (!is_inside_trim_box(pu, pv)) {
            state = SECOND;
          } else {
            u = pu, v = pv;
            state = CHECK;
          }
        }
      }
    }
    int fb = 0, st = 0;
    if (K)
      create_elem_and_advance_front_1(fa, en, K, n1, n2, seg.element, seg.side, seg.level, fb, st);
    else
      create_elem_and_advance_front_2(fa, en, Q.get(), n1, n2, seg.element, seg.side, seg.level, fb, st);
    if (fb) return fail(0);
    if (st) return fail(1);
  }

  // The closing passes: swaps by normals and angles, by valence, the
  // smoothing, and a last round of swaps with stricter angles.
  auto swap_passes = [&](double angle, double cosine) {
    for (int pass = 0; pass < 10; ++pass) {
      int change = 0;
      swap_elem_diagonals_by_angles(&run.elems, pole.node, angle, cosine, &change);
      if (!change) break;
    }
  };
  swap_passes(10.0, -0.7071689963340759);
  for (int n : {3, 2, 1}) {
    swap_elem_diagonals_by_valence(&run.elems, n, &e);
    if (e) return fail(1);
  }
  smooth_internal_nodes(sd, &run.elems, run.table.get(), run.rows, &e);
  if (e) return fail(0);
  swap_passes(5.0, -0.17364799976348877);

  const int type = 4;
  add_surf_elems_to_model(&type, &part, &run.elems, &err);
  if (err) fallback = 0;  // the element store is full: no other mesher can add to it
}
