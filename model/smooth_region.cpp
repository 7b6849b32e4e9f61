#include "model/smooth_region.h"

#include <vector>

#include "dieface/standins_frame.h"
#include "geometry/geometry_base.h"
#include "geometry/model_service.h"
#include "mesh/standins_frame.h"
#include "model/kernel_utils.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

// Membership marks by element index (the lists are searched once each).
struct Marks {
  std::vector<unsigned char> bits;
  explicit Marks(int n) : bits(size_t(n) + 1, 0) {}
  bool has(int e) const { return e >= 0 && size_t(e) < bits.size() && bits[size_t(e)]; }
  void set(int e) {
    if (e >= 0 && size_t(e) < bits.size()) bits[size_t(e)] = 1;
  }
};

}  // namespace

void grow_smooth_region(int node, const DynArray* candidates, float max_angle, DynArray* result) {
  NodeElemTable* table = build_node_elem_table(candidates);
  if (!table) return;
  Marks in_candidates(ELEM_SLOTS), in_result(ELEM_SLOTS);
  const int nc = get_dyn_array_count(candidates);
  for (int i = 0; i < nc; ++i) in_candidates.set(get_dyn_array_int(candidates, i));
  const int nr = get_dyn_array_count(result);
  for (int i = 0; i < nr; ++i) in_result.set(get_dyn_array_int(result, i));

  DynArray start;
  init_dyn_array(&start, 1);
  MODELSERVICE.collect_node_shells(node, node_elem_map(table), &start);
  std::vector<int> front;
  const int ns = get_dyn_array_count(&start);
  float mean[3] = {0.0f, 0.0f, 0.0f};
  int counted = 0;
  for (int i = 0; i < ns; ++i) {
    const int e = get_dyn_array_int(&start, i);
    if (in_candidates.has(e)) front.push_back(e);
    float n[3];
    if (get_elem_normal(e, n)) {
      for (int c = 0; c < 3; ++c) mean[c] += n[c];
      ++counted;
    }
  }
  if (counted > 0) {
    for (float& m : mean) m /= float(counted);
    int status = 0;
    float length = 0.0f;
    UNITVEC(mean, status, length);
  }

  while (!front.empty()) {
    bool productive = false;
    for (int e : front) {
      float n[3] = {0.0f, 0.0f, 0.0f};
      get_elem_normal(e, n);
      if (vec_angle_deg(n, mean) > max_angle) continue;
      if (in_result.has(e)) continue;
      append_dyn_array_int(result, e);
      in_result.set(e);
      productive = true;
    }
    front.clear();
    if (!productive) break;

    BdySeg* loops = build_bdy_loops_of_elems(result, 1);
    if (!loops) break;
    Marks in_front(ELEM_SLOTS);
    for (BdySeg* s = loops; s; s = s->next) {
      DynArray at;
      init_dyn_array(&at, 1);
      MODELSERVICE.collect_node_shells(s->node1, node_elem_map(table), &at);
      const int na = get_dyn_array_count(&at);
      for (int i = 0; i < na; ++i) {
        const int e = get_dyn_array_int(&at, i);
        if (!in_candidates.has(e) || in_result.has(e) || in_front.has(e)) continue;
        in_front.set(e);
        front.push_back(e);
      }
      clear_dyn_array(&at);
    }
    for (BdySeg* l = loops; l;) {
      BdySeg* next = l->next_loop;
      free_seg_chain(l);
      l = next;
    }
  }
  clear_dyn_array(&start);
  free_node_elem_table(table);
}
