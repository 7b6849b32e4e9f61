#include "dieface/dfe_part_sets.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dieface/section_control.h"
#include "geometry/geometry_base.h"
#include "model/part_neighbours.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"
#include "model/surfaces.h"

namespace {

// The local frame of die-face design: defined flag, origin, x, y, z axes.
struct DfeFrame {
  int defined = 1;
  float values[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
};
// What the die preparation dialog keeps with the sets.
struct DfePrepState {
  int version = 2;
  int kind = 1;
  std::vector<int> surface_ids, element_ids;
  std::vector<float> values_a, values_b;
  int spare = -1;
};
struct DfePartSets {
  std::vector<int> sets[DFE_SETS];
  DfeFrame frame;
  DfePrepState prep;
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
  std::vector<int>& elems = dfe_part_sets.prep.element_ids;
  elems.erase(std::remove_if(elems.begin(), elems.end(), [](int id) { return find_elem_by_id(id) <= 0; }),
              elems.end());
  std::vector<int>& surfs = dfe_part_sets.prep.surface_ids;
  surfs.erase(std::remove_if(surfs.begin(), surfs.end(), [](int id) { return find_surf_by_id(id) <= 0; }),
              surfs.end());
}

void clear_dfe_part_sets() { dfe_part_sets = DfePartSets{}; }

int set_dfe_double_attach(int value, const std::vector<int>& surf_ids, const std::vector<int>& elem_ids,
                          const std::vector<float>& dir1, const std::vector<float>& dir0) {
  if (value < 5) return 0;
  DfePrepState& p = dfe_part_sets.prep;
  p.kind = value;
  p.surface_ids = surf_ids;
  p.element_ids = elem_ids;
  p.values_a = dir1;
  p.values_b = dir0;
  return 1;
}

int get_dfe_double_attach(int& value, std::vector<int>& surf_ids, std::vector<int>& elem_ids,
                          std::vector<float>& dir1, std::vector<float>& dir0) {
  const DfePrepState& p = dfe_part_sets.prep;
  value = p.kind;
  surf_ids = p.surface_ids;
  elem_ids = p.element_ids;
  dir1 = p.values_a;
  dir0 = p.values_b;
  return 1;
}

int clear_dfe_double_attach() {
  DfePrepState& p = dfe_part_sets.prep;
  p.kind = 1;
  p.surface_ids.clear();
  p.element_ids.clear();
  p.values_a.clear();
  p.values_b.clear();
  return 1;
}

namespace {

constexpr int SET_BLOCK_VERSION = 5;
constexpr int FRAME_RECORD = 52;
// The six sets that lead the block (the flange-on-binder set ends it).
constexpr int LEADING_SETS = DFE_FLGBND;

int prep_rest_size(const DfePrepState& p) {
  return 28 + 4 * int(p.surface_ids.size() + p.element_ids.size() + p.values_a.size() + p.values_b.size());
}

void put_word(std::string& out, int w) { out.append(reinterpret_cast<const char*>(&w), 4); }
template <class T>
void put_list(std::string& out, const std::vector<T>& list) {
  put_word(out, int(list.size()));
  if (!list.empty()) out.append(reinterpret_cast<const char*>(list.data()), 4 * list.size());
}

// Reads host-order words from the block; any read past its end marks it bad.
struct BlockCursor {
  const char* data;
  std::size_t size;
  std::size_t at = 0;
  bool bad = false;

  int word() {
    if (bad || size - at < 4) {
      bad = true;
      return 0;
    }
    int w;
    std::memcpy(&w, data + at, 4);
    at += 4;
    return w;
  }
  int peek() {
    const std::size_t keep = at;
    const int w = word();
    at = keep;
    return w;
  }
  template <class T>
  void words(std::vector<T>& out, int count) {
    if (bad || count < 0 || std::size_t(count) > (size - at) / 4) {
      bad = true;
      return;
    }
    const std::size_t old = out.size();
    out.resize(old + std::size_t(count));
    if (count > 0) std::memcpy(out.data() + old, data + at, 4 * std::size_t(count));
    at += 4 * std::size_t(count);
  }
  void list(std::vector<int>& out) { words(out, word()); }
};

}  // namespace

int dfe_part_sets_size() {
  int serials = 0;
  for (int set = 0; set < LEADING_SETS; ++set) serials += count_of(set);
  return 92 + 4 * serials + prep_rest_size(dfe_part_sets.prep) + 4 * count_of(DFE_FLGBND);
}

void write_dfe_part_sets(std::string& out) {
  purge_dfe_part_sets();
  const std::size_t start = out.size();
  const DfePartSets& d = dfe_part_sets;
  put_word(out, SET_BLOCK_VERSION);
  for (int set = 0; set < LEADING_SETS; ++set) put_list(out, d.sets[set]);
  put_word(out, FRAME_RECORD);
  put_word(out, d.frame.defined);
  out.append(reinterpret_cast<const char*>(d.frame.values), sizeof d.frame.values);
  put_word(out, prep_rest_size(d.prep));
  put_word(out, d.prep.version);
  put_word(out, d.prep.kind);
  put_list(out, d.prep.surface_ids);
  put_list(out, d.prep.element_ids);
  put_word(out, int(d.prep.values_a.size()));
  put_word(out, int(d.prep.values_b.size()));
  put_word(out, d.prep.spare);
  if (!d.prep.values_a.empty()) out.append(reinterpret_cast<const char*>(d.prep.values_a.data()), 4 * d.prep.values_a.size());
  if (!d.prep.values_b.empty()) out.append(reinterpret_cast<const char*>(d.prep.values_b.data()), 4 * d.prep.values_b.size());
  put_list(out, d.sets[DFE_FLGBND]);
  // The length the block announces must be the length written.
  if (out.size() - start != std::size_t(dfe_part_sets_size())) out.resize(start);
}

int read_dfe_part_sets(const void* block, int length) {
  clear_dfe_part_sets();
  if (!block || length <= 0) return 0;
  BlockCursor c{static_cast<const char*>(block), std::size_t(length)};
  DfePartSets d;
  const int v = c.word();
  c.list(d.sets[DFE_DIE]);
  c.list(d.sets[DFE_BINDER]);
  c.list(d.sets[DFE_ADDENDUM]);
  if (v > 1) {
    c.list(d.sets[DFE_PROFILE]);
    c.list(d.sets[DFE_POPLINE]);
  }
  if (v > 2) {
    c.list(d.sets[DFE_FLANGE]);
    // The frame record: absent when its length is not positive.
    if (c.peek() > 0) {
      c.word();
      d.frame.defined = c.word();
      std::vector<float> values;
      c.words(values, 12);
      if (!c.bad) std::memcpy(d.frame.values, values.data(), sizeof d.frame.values);
    }
  }
  if (v > 3 && c.peek() > 0) {
    c.word();
    d.prep.version = c.word();
    d.prep.kind = c.word();
    c.list(d.prep.surface_ids);
    c.list(d.prep.element_ids);
    if (d.prep.version >= 2) {
      const int c3 = c.word();
      const int c4 = c.word();
      d.prep.spare = c.word();
      c.words(d.prep.values_a, c3);
      c.words(d.prep.values_b, c4);
    }
  }
  if (v > 4) c.list(d.sets[DFE_FLGBND]);
  if (c.bad) return -1;
  // Each serial stands in one set at most, once.
  std::vector<int> seen;
  for (std::vector<int>& s : d.sets)
    s.erase(std::remove_if(s.begin(), s.end(),
                           [&seen](int serial) {
                             if (std::find(seen.begin(), seen.end(), serial) != seen.end()) return true;
                             seen.push_back(serial);
                             return false;
                           }),
            s.end());
  dfe_part_sets = std::move(d);
  return 1;
}

void collect_die_part_elems(DynArray* list) {
  if (!list) return;
  for (int e = 1; e <= NELEM; ++e) {
    const int part = ELPART(ELCODE[e]);
    if (ELEMREC[e][0] != 0 && part >= 1 && is_dfe_die_part(part) == 1) append_dyn_array_int(list, e);
  }
}
