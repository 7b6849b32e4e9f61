// The database file at full size: saving and loading a model of 1,000,000
// nodes and 1,000,000 four-node shells in 10 parts, and an undo snapshot of
// the element section (and of nodes, parts and elements together).
// Each save and load is set against a plain write or read of the same bytes
// in the same iteration (counters raw_ms and x_raw, the ratio of the two);
// the load is timed once from the page cache and once from the disk (the
// file's cached pages dropped after an fsync; the counter cached_pct says
// how much of the file was still cached when the load began).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "model/db_format.h"
#include "model/compaction.h"
#include "model/db_tables.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/store.h"
#include "model/undo.h"

namespace {

constexpr int kNodes = 1000000;
constexpr int kElems = 1000000;
constexpr int kSide = 1000;  // kSide x kSide nodes
constexpr int kParts = 10;

// A working folder of its own for the file and the scratch files.
const std::string& work_folder() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/kv_bench_db_XXXXXX";
    const char* d = mkdtemp(tmpl);
    std::string s = d ? d : "/tmp";
    if (chdir(s.c_str()) != 0) std::perror("chdir");
    return s;
  }();
  return dir;
}

// 1,000,000 nodes on a slightly wavy grid, 1,000,000 shells over its
// cells (the cells repeat after the first 998,001), a tenth in each part.
void build_model() {
  set_model_workspace_values();
  INITSURFCAPS();
  set_unit_numbers();
  clear_db_tables();
  NPART = kParts;
  CURPART = 1;
  for (int p = 1; p <= kParts; ++p) {
    char name[16];
    std::snprintf(name, sizeof name, "PART%-4d", p);
    std::memcpy(PARTNAME[p], name, 8);
    PARTON[p] = 1;
    PARTID[p] = p;
    PARTSER[p] = p;
    PARTR3[p] = 4;
    GATTR[p] = 1 + p % 15;
  }
  MAXPID = PSERCNT = kParts;
  NNODE = kNodes;
  for (int n = 1; n <= kNodes; ++n) {
    const int i = (n - 1) % kSide, j = (n - 1) / kSide;
    NODXYZ[n][0] = float(i);
    NODXYZ[n][1] = float(j);
    NODXYZ[n][2] = 0.01f * float((i * 7 + j * 3) % 11);
    NODEID[n] = n * 100 + 1;
  }
  MAXNID = kNodes;
  NELEM = kElems;
  const int cells = (kSide - 1) * (kSide - 1);
  for (int e = 1; e <= kElems; ++e) {
    const int c = (e - 1) % cells;
    const int a = (c / (kSide - 1)) * kSide + c % (kSide - 1) + 1;
    int* w = ELEMREC[e];
    std::memset(w, 0, sizeof ELEMREC[e]);
    w[0] = e;
    w[2] = a;
    w[3] = a + 1;
    w[4] = a + 1 + kSide;
    w[5] = a + kSide;
    w[8] = 100000000;  // 1.0 thick
    SETELCODE(ELCODE[e], ELT_SHELL, 1 + (e - 1) / (kElems / kParts), 4, 0, 0, 0);
  }
  MAXEID = kElems;
  VIEWWIN[0] = -10;
  VIEWWIN[1] = float(kSide) + 10;
  VIEWWIN[2] = -10;
  VIEWWIN[3] = float(kSide) + 10;
}

long long file_bytes(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::vector<char> file_contents(const std::string& path) {
  std::vector<char> bytes(static_cast<std::size_t>(std::max(file_bytes(path), 0LL)));
  FILE* fp = std::fopen(path.c_str(), "rb");
  if (fp) {
    if (std::fread(bytes.data(), 1, bytes.size(), fp) != bytes.size()) bytes.clear();
    std::fclose(fp);
  }
  return bytes;
}

// The same bytes written as the save writes a file: beside the target in
// chunks of 240,000 bytes, flushed, synced, renamed over it. false on a fault.
bool raw_write(const std::string& path, const std::vector<char>& bytes) {
  const std::string temp = path + ".raw";
  FILE* fp = std::fopen(temp.c_str(), "wb");
  if (!fp) return false;
  bool ok = true;
  for (std::size_t at = 0; at < bytes.size() && ok; at += 240000)
    ok = std::fwrite(bytes.data() + at, 1, std::min<std::size_t>(240000, bytes.size() - at), fp) > 0;
  ok = ok && std::fflush(fp) == 0 && fsync(fileno(fp)) == 0;
  ok = std::fclose(fp) == 0 && ok;
  return ok && std::rename(temp.c_str(), path.c_str()) == 0;
}

// The file read whole in chunks of 240,000 bytes; its byte count.
long long raw_read(const std::string& path) {
  static std::vector<char> chunk(240000);
  FILE* fp = std::fopen(path.c_str(), "rb");
  if (!fp) return -1;
  long long total = 0;
  for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), fp)) > 0;) total += static_cast<long long>(n);
  std::fclose(fp);
  return total;
}

// Drops the file's pages from the page cache (they are clean after the
// fsync); the share of the file still cached afterwards, in percent.
double drop_cached_pages(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return 100.0;
  fsync(fd);
  posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  double cached = 100.0;
  const long long size = file_bytes(path);
  void* map = size > 0 ? mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
  if (map != MAP_FAILED) {
    const long page = sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> in_core(static_cast<std::size_t>((size + page - 1) / page));
    if (mincore(map, static_cast<std::size_t>(size), in_core.data()) == 0) {
      std::size_t n = 0;
      for (unsigned char c : in_core) n += c & 1u;
      cached = 100.0 * double(n) / double(in_core.size());
    }
    munmap(map, static_cast<std::size_t>(size));
  }
  close(fd);
  return cached;
}

void BM_SaveDatabase(benchmark::State& state) {
  const std::string path = work_folder() + "/big.kv", raw = work_folder() + "/raw.kv";
  build_model();
  if (save_db_file(path.c_str()) != 1) {
    state.SkipWithError("save failed");
    return;
  }
  const std::vector<char> bytes = file_contents(path);
  double saved = 0, written = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (save_db_file(path.c_str()) != 1) state.SkipWithError("save failed");
    saved += seconds_since(t0);
    state.PauseTiming();
    const auto t1 = std::chrono::steady_clock::now();
    if (!raw_write(raw, bytes)) state.SkipWithError("raw write failed");
    written += seconds_since(t1);
    state.ResumeTiming();
  }
  state.counters["MB"] = double(file_bytes(path)) / 1e6;
  state.counters["raw_ms"] = 1e3 * written / double(state.iterations());
  state.counters["x_raw"] = written > 0 ? saved / written : 0;
  state.SetBytesProcessed(state.iterations() * file_bytes(path));
}
BENCHMARK(BM_SaveDatabase)->Unit(benchmark::kMillisecond);

// Argument 0: the file in the page cache; 1: its pages dropped first (the
// raw read then also starts from the disk).
void BM_LoadDatabase(benchmark::State& state) {
  const std::string path = work_folder() + "/big.kv";
  const bool cold = state.range(0) == 1;
  build_model();
  if (save_db_file(path.c_str()) != 1) {
    state.SkipWithError("save failed");
    return;
  }
  double loaded = 0, read = 0, cached = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (cold) cached += drop_cached_pages(path);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    FILE* fp = std::fopen(path.c_str(), "rb");
    const int result = fp ? load_db_file(fp) : -1;
    if (fp) std::fclose(fp);
    loaded += seconds_since(t0);
    if (result != 1 || NNODE != kNodes || NELEM != kElems) state.SkipWithError("load failed");
    state.PauseTiming();
    if (cold) drop_cached_pages(path);
    const auto t1 = std::chrono::steady_clock::now();
    if (raw_read(path) != file_bytes(path)) state.SkipWithError("raw read failed");
    read += seconds_since(t1);
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["raw_ms"] = 1e3 * read / n;
  state.counters["x_raw"] = read > 0 ? loaded / read : 0;
  if (cold) state.counters["cached_pct"] = cached / n;
  state.SetBytesProcessed(state.iterations() * file_bytes(path));
}
BENCHMARK(BM_LoadDatabase)->Arg(0)->Arg(1)->ArgName("cold")->Unit(benchmark::kMillisecond);

// An undoable command's snapshot: the sections of its mask written into the
// level's scratch file (the levels turn over after five).
void BM_UndoSnapshot(benchmark::State& state) {
  work_folder();
  build_model();
  if (init_undo() != 0) {
    state.SkipWithError("no undo scratch files");
    return;
  }
  const int mask = int(state.range(0));
  for (auto _ : state) {
    const int written = push_undo(mask, "ELEMENT:BENCH");
    end_command();
    if (written != 1) state.SkipWithError("the snapshot could not be written");
  }
  close_undo();
}
BENCHMARK(BM_UndoSnapshot)
    ->Arg(DBM_ELEMS)
    ->Arg(DBM_NODES | DBM_PARTS | DBM_ELEMS)
    ->ArgName("mask")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
