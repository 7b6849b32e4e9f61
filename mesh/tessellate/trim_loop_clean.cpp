#include "mesh/tessellate/trim_loop_clean.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

#include "mesh/afront_records.h"
#include "mesh/tessellate/bdy_discretise.h"
#include "mesh/tessellate/segment_predicates.h"
#include "mesh/tmp_mesh_services.h"

namespace {

// The fields the spike pass reads and writes, for both segment records.
struct ParamSeg {
  using Seg = BdySeg3D;
  static Seg* prev(Seg* s) { return s->previous; }
  static void set_prev(Seg* s, Seg* p) { s->previous = p; }
  static int cross(const Seg* a, const Seg* b) {
    return segments_cross_2d(a->u1, a->v1, a->u2, a->v2, b->u1, b->v1, b->u2, b->v2);
  }
  // a's start becomes b's end.
  static void start_at_end_of(Seg* a, const Seg* b) { a->node1 = b->node2, a->u1 = b->u2, a->v1 = b->v2; }
  // a's end becomes b's start.
  static void end_at_start_of(Seg* a, const Seg* b) { a->node2 = b->node1, a->u2 = b->u1, a->v2 = b->v1; }
};

struct PlaneSeg {
  using Seg = Bdy2dSeg;
  static Seg* prev(Seg* s) { return s->prev; }
  static void set_prev(Seg* s, Seg* p) { s->prev = p; }
  static int cross(const Seg* a, const Seg* b) {
    return segments_cross_2d(a->start_x, a->start_y, a->end_x, a->end_y, b->start_x, b->start_y, b->end_x, b->end_y);
  }
  static void start_at_end_of(Seg* a, const Seg* b) {
    a->start_node = b->end_node, a->start_x = b->end_x, a->start_y = b->end_y;
    a->start_u = b->end_u, a->start_v = b->end_v;
  }
  static void end_at_start_of(Seg* a, const Seg* b) {
    a->end_node = b->start_node, a->end_x = b->start_x, a->end_y = b->start_y;
    a->end_u = b->start_u, a->end_v = b->start_v;
  }
};

template <class F, class List>
void spike_pass(List& list) {
  using Seg = typename F::Seg;
  if (list.count < 3 || !list.first) return;
  for (Seg* s = list.first->next; s;) {
    Seg* p = F::prev(s);
    Seg* t = s->next;
    if (t) {
      if (F::cross(p, t)) {
        F::start_at_end_of(t, p);
        p->next = t;
        F::set_prev(t, p);
        delete s;
        --list.count;
      }
      s = t;
      continue;
    }
    Seg* h = list.first;
    if (p != h && F::cross(p, h)) {
      F::end_at_start_of(p, h);
      p->next = nullptr;
      list.last = p;
      delete s;
      --list.count;
    } else if (Seg* h2 = h->next; h2 && h2 != s && F::cross(s, h2)) {
      F::end_at_start_of(s, h2);
      F::set_prev(h2, nullptr);
      list.first = h2;
      delete h;
      --list.count;
    }
    return;
  }
}

// The segment list of the loop first..last: consecutive points, closed on
// the first point (by the repeat, or by an extra closing segment). false
// when a segment cannot be made.
bool build_param_loop(int first, int last, const int* nodes, const float* u, const float* v, BdySeg3DList& list) {
  init_bdy_3dbl_seg_list(list);
  if (last <= first) return true;
  auto seg = [&](int a, int b) {
    BdySeg3D* s = creat_bdy_3dbl_seg(nodes[a], u[a], v[a], nodes[b], u[b], v[b]);
    if (!s) return false;
    append_bdy_3dbl_seg(list, s);
    return true;
  };
  int prev = first;
  for (int k = first + 1; k < last; ++k) {
    if (!seg(prev, k)) return false;
    prev = k;
  }
  if (same_model_node(nodes[last], nodes[first])) return seg(prev, first);
  return seg(prev, last) && seg(last, first);
}

}  // namespace

void remove_loop_spikes(BdySeg3DList& list) { spike_pass<ParamSeg>(list); }
void remove_loop_spikes(Bdy2dSegList& list) { spike_pass<PlaneSeg>(list); }

void clean_trim_loops(const int&, const int& nloops, int* ends, int* nodes, float* u, float* v, int& status) {
  status = 0;
  if (nloops <= 0) return;
  const int total = ends[nloops - 1];
  std::vector<int> new_ends, wn;
  std::vector<float> wu, wv;
  try {
    new_ends.reserve(std::size_t(nloops));
    wn.reserve(std::size_t(total) + std::size_t(nloops));
    wu.reserve(wn.capacity());
    wv.reserve(wn.capacity());
  } catch (const std::bad_alloc&) {
    status = 1;
    return;
  }
  for (int k = 0; k < nloops; ++k) {
    const int first = k == 0 ? 0 : ends[k - 1], last = ends[k] - 1;
    BdySeg3DList list;
    const bool made = build_param_loop(first, last, nodes, u, v, list);
    if (made) remove_loop_spikes(list);
    if (!made || list.count < 3) {
      free_bdy_3dbl_seg_list(list);
      status = 1;
      return;
    }
    auto put = [&](int n, float pu, float pv) { wn.push_back(n), wu.push_back(pu), wv.push_back(pv); };
    put(list.first->node1, list.first->u1, list.first->v1);
    for (BdySeg3D* c = list.first->next; c; c = c->next) {
      const BdySeg3D* p = c->previous;
      if (!same_model_node(p->node2, c->node1)) put(p->node2, p->u2, p->v2);
      put(c->node1, c->u1, c->v1);
    }
    put(list.first->node1, list.first->u1, list.first->v1);
    new_ends.push_back(int(wn.size()));
    free_bdy_3dbl_seg_list(list);
  }
  // The caller's arrays hold the points given and no more.
  if (int(wn.size()) > total) {
    status = 1;
    return;
  }
  for (int k = 0; k < nloops; ++k) ends[k] = new_ends[std::size_t(k)];
  for (std::size_t i = 0; i < wn.size(); ++i) nodes[i] = wn[i], u[i] = wu[i], v[i] = wv[i];
}

// The temporary single-surface meshes hand over their work arrays; the
// model points follow the rewritten nodes.
void check_surf_bdy_loops(const int& s, const int& count, BdyWorkArrays& a, int& status) {
  const int nloops = std::min<int>(count, int(a.ends.size()));
  if (nloops < 1) {
    status = 1;
    return;
  }
  const std::size_t n = std::size_t(a.ends[std::size_t(nloops - 1)]);
  std::vector<float> u(n), v(n);
  for (std::size_t k = 0; k < n; ++k) u[k] = a.uv[2 * k], v[k] = a.uv[2 * k + 1];
  std::vector<int> nodes(a.nodes.begin(), a.nodes.begin() + std::ptrdiff_t(n));
  clean_trim_loops(s, nloops, a.ends.data(), nodes.data(), u.data(), v.data(), status);
  if (status != 0) return;
  a.ends.resize(std::size_t(nloops));
  a.nodes.assign(nodes.begin(), nodes.begin() + std::ptrdiff_t(a.ends.back()));
  set_bdy_work_points(a, u.data(), v.data());
}
