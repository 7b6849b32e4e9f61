#include "dieface/dfe_part_sets.h"

#include <algorithm>
#include <vector>

#include "dieface/section_control.h"
#include "geometry/geometry_base.h"
#include "model/part_neighbours.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

struct DfePartSets {
  std::vector<int> sets[DFE_SETS];
};
DfePartSets dfe_part_sets;

int serial_of(int a) { return a >= 1 && a <= NPART ? get_part_serial(a) : 0; }

int count_of(int set) { return int(dfe_part_sets.sets[set].size()); }

int part_at(int set, int i) {
  const std::vector<int>& s = dfe_part_sets.sets[set];
  if (i < 0 || i >= int(s.size())) return -1;
  const int a = find_part_by_serial(s[std::size_t(i)]);
  return a >= 1 ? a : -1;
}

bool holds(int set, int a) {
  const int serial = serial_of(a);
  const std::vector<int>& s = dfe_part_sets.sets[set];
  return serial != 0 && std::find(s.begin(), s.end(), serial) != s.end();
}

// The parts of the set in ascending part index.
int list_of(int set, int* out) {
  if (!out) return 0;
  out[0] = 0;
  int n = 0;
  for (int a = 1; a <= NPART; ++a)
    if (holds(set, a)) out[n++] = a;
  return n;
}

void add_to(int set, int a) {
  const int serial = serial_of(a);
  if (serial == 0 || holds(set, a)) return;
  remove_part_from_dfe_sets(a);
  dfe_part_sets.sets[set].push_back(serial);
}

void remove_from(int set, int a) {
  const int serial = serial_of(a);
  std::vector<int>& s = dfe_part_sets.sets[set];
  const auto it = std::find(s.begin(), s.end(), serial);
  if (serial != 0 && it != s.end()) s.erase(it);
}

}  // namespace

int count_dfe_die_parts() { return count_of(DFE_DIE); }
int count_dfe_binder_parts() { return count_of(DFE_BINDER); }
int count_dfe_flange_parts() { return count_of(DFE_FLANGE); }
int get_dfe_die_part_at(int i) { return part_at(DFE_DIE, i); }
int get_dfe_binder_part_at(int i) { return part_at(DFE_BINDER, i); }
int get_dfe_flange_part_at(int i) { return part_at(DFE_FLANGE, i); }
int is_dfe_die_part(int a) { return holds(DFE_DIE, a) ? 1 : -1; }
int is_dfe_binder_part(int a) { return holds(DFE_BINDER, a) ? 1 : -1; }

int get_dfe_die_parts(int* out) { return list_of(DFE_DIE, out); }
int get_dfe_binder_parts(int* out) { return list_of(DFE_BINDER, out); }
int get_dfe_addendum_parts(int* out) { return list_of(DFE_ADDENDUM, out); }
int get_dfe_profile_parts(int* out) { return list_of(DFE_PROFILE, out); }
int get_dfe_popline_parts(int* out) { return list_of(DFE_POPLINE, out); }

void set_dfe_die_part(int a) { add_to(DFE_DIE, a); }
void set_dfe_binder_part(int a) { add_to(DFE_BINDER, a); }
void set_dfe_flange_part(int a) { add_to(DFE_FLANGE, a); }
void unset_dfe_die_part(int a) { remove_from(DFE_DIE, a); }
void unset_dfe_binder_part(int a) { remove_from(DFE_BINDER, a); }
void unset_dfe_flange_part(int a) { remove_from(DFE_FLANGE, a); }

void remove_part_from_dfe_sets(int a) {
  if (a < 1) return;
  for (int set = 0; set < DFE_SETS; ++set) remove_from(set, a);
}

void purge_dfe_part_sets() {
  for (std::vector<int>& s : dfe_part_sets.sets)
    s.erase(std::remove_if(s.begin(), s.end(), [](int serial) { return find_part_by_serial(serial) <= 0; }),
            s.end());
}

void clear_dfe_part_sets() {
  for (std::vector<int>& s : dfe_part_sets.sets) s.clear();
}

void collect_die_part_elems(DynArray* list) {
  if (!list) return;
  for (int e = 1; e <= NELEM; ++e) {
    const int part = ELPART(ELCODE[e]);
    if (ELEMREC[e][0] != 0 && part >= 1 && is_dfe_die_part(part) == 1) append_dyn_array_int(list, e);
  }
}
