// The database file at full size: saving and loading a model of 1,000,000
// nodes and 1,000,000 four-node shells in 10 parts, and an undo snapshot of
// the element section (and of nodes, parts and elements together).
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

void BM_SaveDatabase(benchmark::State& state) {
  const std::string path = work_folder() + "/big.kv";
  build_model();
  for (auto _ : state) {
    if (save_db_file(path.c_str()) != 1) state.SkipWithError("save failed");
  }
  state.counters["MB"] = double(file_bytes(path)) / 1e6;
  state.SetBytesProcessed(state.iterations() * file_bytes(path));
}
BENCHMARK(BM_SaveDatabase)->Unit(benchmark::kMillisecond);

void BM_LoadDatabase(benchmark::State& state) {
  const std::string path = work_folder() + "/big.kv";
  build_model();
  if (save_db_file(path.c_str()) != 1) {
    state.SkipWithError("save failed");
    return;
  }
  for (auto _ : state) {
    FILE* fp = std::fopen(path.c_str(), "rb");
    const int result = fp ? load_db_file(fp) : -1;
    if (fp) std::fclose(fp);
    if (result != 1 || NNODE != kNodes || NELEM != kElems) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(state.iterations() * file_bytes(path));
}
BENCHMARK(BM_LoadDatabase)->Unit(benchmark::kMillisecond);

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
    push_undo(mask, "ELEMENT:BENCH");
    end_command();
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
