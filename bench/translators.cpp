// The CAD translators at full size: the line-data read of a file of
// 150,000 lines (set against a plain read of the same bytes in the same
// iteration: counters raw_ms and x_raw, the best of five of each) and the VDA-FS read of files of
// 2,500 to 10,000 trimmed faces (counter us_per_face; the import grows
// linearly when it stays flat from one size to the next). The inputs are
// written once by make_translator_inputs.py beside this file.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/messages.h"
#include "graphics/primitives.h"
#include "model/compaction.h"
#include "model/dbfile.h"
#include "model/store.h"
#include "translate/line_data.h"
#include "translate/vda_reader.h"

namespace {

const std::string& inputs() {
  static std::string dir = [] {
    const char* env = std::getenv("KV_BENCH_TRANSLATOR_INPUTS");
    std::string d = env && *env ? env : "/tmp/kv_bench_translators";
    struct stat st {};
    if (stat((d + "/lines_150000.lin").c_str(), &st) != 0) {
      const std::string cmd = "python3 " KV_BENCH_SOURCE_DIR "/make_translator_inputs.py " + d + " " +
                              KV_SHARED_DATA_DIR "/vdafs";
      if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "the inputs could not be written\n");
    }
    return d;
  }();
  return dir;
}

void empty_store() {
  set_model_workspace_values();
  INITSURFCAPS();
  NNODE = MAXNID = NELEM = MAXEID = 0;
  NPART = CURPART = MAXPID = PSERCNT = 0;
  NLINE = NLPT = MAXLID = 0;
  NSURF = MAXSID = 0;
  SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
  IDRAW = -1;
  set_msg_output(0);
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LineDataRead(benchmark::State& state) {
  const std::string path = inputs() + "/lines_150000.lin";
  // The best of the iterations of each, so that the load of a shared
  // machine weighs less on the ratio.
  double raw = 1e30, read = 1e30;
  for (auto _ : state) {
    empty_store();
    auto t0 = std::chrono::steady_clock::now();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::vector<char> buf(1 << 20);
    std::size_t bytes = 0, got = 0;
    while (f && (got = std::fread(buf.data(), 1, buf.size(), f)) > 0) bytes += got;
    if (f) std::fclose(f);
    benchmark::DoNotOptimize(bytes);
    raw = std::min(raw, seconds_since(t0));
    std::snprintf(FILEPATH, sizeof FILEPATH, "%s", path.c_str());
    t0 = std::chrono::steady_clock::now();
    int status = 0;
    const int mode = 0;
    LINREAD(status, mode);
    read = std::min(read, seconds_since(t0));
    if (NLINE != 150000) state.SkipWithError("not every line was read");
  }
  state.counters["raw_ms"] = 1000 * raw;
  state.counters["read_ms"] = 1000 * read;
  state.counters["x_raw"] = read / raw;
  state.counters["lines"] = NLINE;
}
BENCHMARK(BM_LineDataRead)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void vda_read(benchmark::State& state, const char* stem) {
  const int faces = int(state.range(0));
  const std::string path = inputs() + "/" + stem + "_" + std::to_string(faces) + ".vda";
  double total = 0;
  for (auto _ : state) {
    empty_store();
    std::snprintf(FILEPATH, sizeof FILEPATH, "%s", path.c_str());
    const auto t0 = std::chrono::steady_clock::now();
    int status = 0;
    READVDA(status);
    total += seconds_since(t0);
  }
  state.counters["us_per_face"] = 1e6 * total / double(state.iterations()) / faces;
  state.counters["surfaces"] = NSURF;
  state.counters["loop_points"] = SLPXYZ.n;
}

void BM_VdaReadFC267(benchmark::State& state) { vda_read(state, "fc267"); }
void BM_VdaReadFC268(benchmark::State& state) { vda_read(state, "fc268"); }
BENCHMARK(BM_VdaReadFC267)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_VdaReadFC268)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
