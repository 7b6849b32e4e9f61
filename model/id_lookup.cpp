#include "model/id_lookup.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/types.h>
#include <unistd.h>

#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/store.h"

int ELEMIDLK = -1;
int NODEIDLK = -1;

namespace {

IdLookup* g_registry = nullptr;
int g_registry_count = 0;

constexpr int MIN_PAIRS = 50;

bool handle_ok(int h) { return g_registry && h >= 0 && h < g_registry_count; }

IdPair* alloc_pairs(int n) {
  auto* p = static_cast<IdPair*>(std::malloc(sizeof(IdPair) * std::size_t(n)));
  if (p) std::memset(p, 0xff, sizeof(IdPair) * std::size_t(n));  // (-1, -1)
  return p;
}

// Doubles the table (at least MIN_PAIRS more); false when out of memory,
// the table then keeps what it has.
bool grow(IdLookup& t) {
  long want = std::max<long>(long(t.capacity) * 2, long(t.capacity) + MIN_PAIRS);
  if (want > 0x7fffffffL / long(sizeof(IdPair))) return false;
  auto* p = static_cast<IdPair*>(std::realloc(t.pairs, sizeof(IdPair) * std::size_t(want)));
  if (!p) return false;
  std::memset(p + t.capacity, 0xff, sizeof(IdPair) * std::size_t(want - t.capacity));
  t.pairs = p;
  t.capacity = int(want);
  return true;
}

// Fills the table behind `handle` with (i, id_of(i)) for i = 1..n where the
// ID is above 0, then sorts it.
template <typename IdOf>
void build_table(int& handle, int n, IdOf id_of) {
  if (n <= 0) return;
  make_id_lookup(handle, n);
  if (!handle_ok(handle)) return;
  IdLookup& t = g_registry[handle];
  for (int i = 1; i <= n; ++i) {
    int id = id_of(i);
    if (id <= 0) continue;
    if (t.count >= t.capacity && !grow(t)) break;
    t.pairs[t.count].index = i;
    t.pairs[t.count].id = id;
    ++t.count;
  }
  if (t.count > 1) sort_id_pairs(t.pairs, 0, t.count - 1);
}

int search(int handle, int id) {
  if (id <= 0 || !handle_ok(handle)) return -1;
  const IdLookup& t = g_registry[handle];
  if (!t.pairs || t.count <= 0) return -1;
  int lo = 0, hi = t.count - 1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int v = t.pairs[mid].id;
    if (id < v)
      hi = mid - 1;
    else if (id > v)
      lo = mid + 1;
    else
      return t.pairs[mid].index;
  }
  return -1;
}

}  // namespace

void make_id_lookup(int& handle, const int& size) {
  if (handle_ok(handle)) {
    // Reset: a small start, grown while the table is filled.
    IdLookup& t = g_registry[handle];
    std::free(t.pairs);
    int n = size > 0 && size < MIN_PAIRS ? size : MIN_PAIRS;
    t.pairs = alloc_pairs(n);
    t.capacity = t.pairs ? n : 0;
    t.count = 0;
    return;
  }
  auto* r = static_cast<IdLookup*>(
      std::realloc(g_registry, sizeof(IdLookup) * std::size_t(g_registry_count + 1)));
  if (!r) {
    handle = -1;
    return;
  }
  g_registry = r;
  int n = size > 0 ? size : MIN_PAIRS;
  IdLookup& t = g_registry[g_registry_count];
  t.pairs = alloc_pairs(n);
  if (!t.pairs) {
    handle = -1;  // the registry keeps its size; the entry is not counted
    return;
  }
  t.capacity = n;
  t.count = 0;
  handle = g_registry_count++;
}

void sort_id_pairs(IdPair* pairs, const int& first, const int& last) {
  if (!pairs || first < 0 || last <= first) return;
  std::sort(pairs + first, pairs + last + 1,
            [](const IdPair& a, const IdPair& b) { return a.id < b.id; });
}

void build_elem_id_lookup() {
  int n = std::min(NELEM, ELEM_SLOTS);
  build_table(ELEMIDLK, n, [](int i) { return ELEMREC[i][0]; });
}

void build_node_id_lookup() {
  int n = std::min(NNODE, NODE_SLOTS);
  build_table(NODEIDLK, n, [](int i) { return IDIV100(NODEID[i]); });
}

int find_elem_index_by_id(const int& id) { return search(ELEMIDLK, id); }
void find_elem_index_by_id2(const int& id, int& index) { index = search(ELEMIDLK, id); }
int find_node_index_by_id(const int& id) { return search(NODEIDLK, id); }

void free_id_lookups() {
  for (int h = 0; h < g_registry_count; ++h) std::free(g_registry[h].pairs);
  std::free(g_registry);
  g_registry = nullptr;
  g_registry_count = 0;
  ELEMIDLK = NODEIDLK = -1;
}

const IdLookup* get_id_lookup(int handle) {
  return handle_ok(handle) ? &g_registry[handle] : nullptr;
}
int id_lookup_registry_count() { return g_registry_count; }

// ---------------------------------------------------------------------------
// Direct-access ID maps. The records are read and written with pread and
// pwrite on the unit's descriptor (64-bit offsets: record 2,147,483,647
// lies near 8 GB); the file is sparse, so unwritten records read as 0.

namespace {

int map_unit(int kind) { return kind == 1 ? LUNINN : LUNINE; }
const char* map_name(int kind) { return kind == 1 ? "kestrova.inn" : "kestrova.ine"; }

int map_fd(int unit) {
  FILE* f = unit_stream(unit);
  if (!f) return -1;
  std::fflush(f);  // nothing goes through the stream, but keep it empty
  return fileno(f);
}

void io_failed(int unit) { store_msg(109402, unit_path(unit)); }

}  // namespace

void open_id_map(const int& kind, int& status) {
  char path[1024];
  kernel_file_name(map_name(kind), path);
  status = unit_open(map_unit(kind), path) == 0 ? 0 : -1;
  if (status != 0) store_msg(109401, path);
}

void close_id_map(const int& kind, bool remove_file) {
  int unit = map_unit(kind);
  if (remove_file)
    unit_close_delete(unit);
  else
    unit_close(unit, false);
}

void write_id_map_record(const int& unit, const int& id, const int& index, int& status) {
  int fd = map_fd(unit);
  if (id <= 0 || fd < 0) {
    status = -1;
    return;
  }
  std::int32_t word = index;
  off_t at = off_t(id - 1) * off_t(sizeof word);
  if (pwrite(fd, &word, sizeof word, at) != ssize_t(sizeof word)) {
    io_failed(unit);
    status = -2;
    return;
  }
  status = 0;
}

void read_id_map_record(const int& unit, const int& id, int& index, int& status) {
  index = 0;
  int fd = map_fd(unit);
  if (id <= 0 || fd < 0) {
    status = -1;
    return;
  }
  std::int32_t word = 0;
  off_t at = off_t(id - 1) * off_t(sizeof word);
  ssize_t got = pread(fd, &word, sizeof word, at);
  if (got < 0) {
    io_failed(unit);
    status = -2;
    return;
  }
  // Beyond the end of the file: a record never written.
  index = got == ssize_t(sizeof word) ? int(word) : 0;
  status = 0;
}

void write_id_map(const int& kind, int& count, int& status) {
  count = 0;
  int unit = map_unit(kind);
  int fd = map_fd(unit);
  if (fd < 0) {
    status = -1;
    return;
  }
  if (ftruncate(fd, 0) != 0) {
    io_failed(unit);
    status = -2;
    return;
  }
  // Runs of consecutive IDs (the usual case) go out as one write each.
  constexpr int RUN = 16384;
  std::int32_t run[RUN];
  int run_first = 0, run_len = 0;
  auto flush = [&]() {
    if (run_len == 0) return true;
    off_t at = off_t(run_first - 1) * off_t(sizeof run[0]);
    std::size_t bytes = sizeof run[0] * std::size_t(run_len);
    run_len = 0;
    if (pwrite(fd, run, bytes, at) != ssize_t(bytes)) {
      io_failed(unit);
      return false;
    }
    return true;
  };
  int n = kind == 1 ? std::min(NNODE, NODE_SLOTS) : std::min(NELEM, ELEM_SLOTS);
  for (int i = 1; i <= n; ++i) {
    int id = kind == 1 ? IDIV100(NODEID[i]) : ELEMREC[i][0];
    if (id <= 0) continue;
    if (run_len > 0 && (long(id) != long(run_first) + run_len || run_len == RUN) && !flush()) {
      status = -2;
      return;
    }
    if (run_len == 0) run_first = id;
    run[run_len++] = i;
    ++count;
  }
  status = flush() ? 0 : -2;
}

int find_index_in_id_map(const int& kind, const int& id) {
  int index = 0, status = 0;
  read_id_map_record(map_unit(kind), id, index, status);
  return status == 0 && index > 0 ? index : -1;
}
