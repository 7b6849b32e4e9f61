// Unreferenced-node deletion on a full node table: 1,000,000 nodes of which
// every twentieth (5%) is used by no element, the rest by quadrilateral
// shells. Argument 0: no sets; 1: a constraint set, two nodal load sets, a
// node set and a temperature set on file, all rewritten by the deletion.
// Run it from a scratch folder: the model's scratch files are made there.
#include <benchmark/benchmark.h>

#include <cstring>

#include "app/startup.h"
#include "edit/node_compaction.h"
#include "edit/vector_sets.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/set_records.h"
#include "model/store.h"

namespace {

constexpr int NODES = 1000000;

void build_model() {
  NNODE = NODES;
  MAXNID = NODES;
  for (int i = 1; i <= NODES; ++i) {
    NODEID[i] = i * 100 + 1;
    NODXYZ[i][0] = float(i % 1000);
    NODXYZ[i][1] = float(i / 1000);
    NODXYZ[i][2] = 0.0f;
  }
  NPART = 1;
  PARTON[1] = 1;
  NELEM = 0;
  int quad[4], k = 0;
  for (int i = 1; i <= NODES; ++i) {
    if (i % 20 == 0) continue;  // an orphan
    quad[k++] = i;
    if (k < 4) continue;
    int e = ++NELEM;
    std::memset(ELEMREC[e], 0, sizeof ELEMREC[e]);
    ELEMREC[e][0] = e;
    for (int n = 0; n < 4; ++n) ELEMREC[e][2 + n] = quad[n];
    SETELCODE(ELCODE[e], ELT_SHELL, 1, 4, 0, 0, 0);
    k = 0;
  }
  MAXEID = NELEM;
}

void write_sets() {
  int st = 0;
  for (int i = 1; i <= NODES; ++i) IWORK[i] = i % 7 == 0 ? 123456 : 0;
  unit_rewind(LUNBCN);
  WRINTREC(IWORK, NODES, LUNBCN, st);
  NSPCSET = 1;
  SPCSETCNT[1] = NODES;

  unit_rewind(LUNLOD);
  NLOADSET = 0;
  for (int s = 1; s <= 2; ++s) {
    std::memset(RECBUF, 0, sizeof(float) * 3 * (NODES + 1));
    for (int i = s; i <= NODES; i += 10) RECBUF[i][0] = 1, RECBUF[i][1] = 2, RECBUF[i][2] = 1;
    int count = 1;
    WRVECSET(RECBUF, count, 1, LUNLOD, st);
    ++NLOADSET;
    LOADSETID[NLOADSET] = s;
    LOADSETCNT[NLOADSET] = count;
    LOADSETAUX[NLOADSET] = 1;
  }

  char nst[1024];
  kernel_file_name("kestrova.nst", nst);
  unit_open(LUNNST, nst);
  unit_rewind(LUNNST);
  const int head[2] = {1, 100000};
  for (int j = 1; j <= 100000; ++j) IWORK[j] = 10 * j;
  unit_write(LUNNST, head, sizeof head);
  unit_write(LUNNST, &IWORK[1], sizeof(int) * 100000);
  unit_close(LUNNST, false);
  NNSET = NNSETDEF = 1;
  NSETID[1] = 1;

  static int second[NODES + 1];
  for (int i = 1; i <= NODES; ++i) IWORK[i] = i, second[i] = 2 * i;
  unit_rewind(LUNBIT);
  WR2INTREC(IWORK, second, NODES, LUNBIT, st);
  NTEMPSET = 1;
  TEMPSETCNT[1] = NODES;
}

void BM_DeleteUnreferencedNodes(benchmark::State& state) {
  set_model_workspace_values();
  DBPATH[0] = 0;
  int st = 0;
  OPENSCRSET(st);
  const bool sets = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    NSPCSET = NLOADSET = NNSET = NNSETDEF = NTEMPSET = 0;
    build_model();
    if (sets) write_sets();
    state.ResumeTiming();
    DELUNREFNODE();
    benchmark::DoNotOptimize(NNODE);
  }
  state.counters["kept"] = NNODE;
  state.SetItemsProcessed(state.iterations() * NODES);
  CLOSESCRSET();
}
BENCHMARK(BM_DeleteUnreferencedNodes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
