#include "dieface/binder_state.h"

#include <cstdlib>
#include <cstring>

#include "geometry/bspline_curve.h"
#include "geometry/geometry_base.h"
#include "model/parts.h"
#include "model/store.h"

char binder_part_name[12] = {};

void get_binder_part_name(char* buf) {
  if (buf) std::memcpy(buf, binder_part_name, sizeof binder_part_name);
}

void set_binder_part_name(const char* name) {
  clear_binder_part_name();
  if (!name) return;
  int n = 0;
  while (n < 8 && name[n]) ++n;
  while (n > 0 && name[n - 1] == ' ') --n;
  std::memcpy(binder_part_name, name, std::size_t(n));
}

void clear_binder_part_name() { std::memset(binder_part_name, 0, sizeof binder_part_name); }

int find_binder_part() {
  if (!binder_part_name[0]) return 0;
  const int part = find_part_index_by_name(binder_part_name);
  return part >= 1 ? part : 0;
}

void free_ptlist_list(DynArray* lists) {
  const int n = get_dyn_array_count(lists);
  for (int i = 0; i < n; ++i) {
    auto* list = static_cast<DynArray*>(get_dyn_array_ptr(lists, i));
    if (!list) continue;
    clear_dyn_array(list);
    std::free(list);
  }
  clear_dyn_array(lists);
}

void free_curve_list(DynArray* curves) {
  const int n = get_dyn_array_count(curves);
  for (int i = 0; i < n; ++i) {
    auto* c = static_cast<NurbsCurve*>(get_dyn_array_ptr(curves, i));
    if (!c) continue;
    free_bspl_curve(c);
    std::free(c);
  }
  clear_dyn_array(curves);
}
