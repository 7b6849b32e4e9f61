// The curve-file reader on a large keyword deck: 1,000,000 nodes and
// 1,000,000 shells (about 100 MB) with two *DEFINE_CURVE blocks at its end,
// read by the layout dispatcher (which passes over every line to find the
// curves) beside a plain line read of the same file with fgets. Bytes per
// second are reported for both.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "analysis/curves/load_curve_files.h"
#include "analysis/curves/load_curve_store.h"
#include "base/messages.h"
#include "model/kernel_units.h"
#include "translate/file_prompts.h"

namespace {

constexpr int kCount = 1000000;

const std::string& deck() {
  static const std::string path = [] {
    const std::string p = "/tmp/kv_bench_curves_" + std::to_string(getpid()) + ".k";
    std::FILE* f = std::fopen(p.c_str(), "wb");
    std::fprintf(f, "*KEYWORD\n*NODE\n");
    for (int i = 1; i <= kCount; ++i)
      std::fprintf(f, "%8d%16.6f%16.6f%16.6f\n", i, 0.5 * (i % 1000), 0.5 * (i / 1000), 0.0);
    std::fprintf(f, "*ELEMENT_SHELL\n");
    for (int i = 1; i <= kCount; ++i)
      std::fprintf(f, "%8d%8d%8d%8d%8d%8d\n", i, 1, i, i + 1, i + 1001, i + 1000);
    for (int c = 1; c <= 2; ++c) {
      std::fprintf(f, "*DEFINE_CURVE\n%10d\n", c);
      for (int k = 0; k < 100; ++k) std::fprintf(f, "%20.6f%20.6f\n", 0.01 * k, 100.0 * k);
    }
    std::fprintf(f, "*END\n");
    std::fclose(f);
    return p;
  }();
  return path;
}

long file_size(const std::string& p) {
  std::FILE* f = std::fopen(p.c_str(), "rb");
  std::fseek(f, 0, SEEK_END);
  const long n = std::ftell(f);
  std::fclose(f);
  return n;
}

void BM_CurveReader(benchmark::State& state) {
  const std::string& p = deck();
  set_msg_output(0);
  for (auto _ : state) {
    NCURVE = 0;
    trans_channel_open(LUNWRK, p.c_str(), "rb");
    int count = 0;
    READCURVEUNIT(LUNWRK, count);
    trans_channel_close(LUNWRK);
    if (count != 2 || CURVENPT[2] != 100) state.SkipWithError("curves not read");
  }
  state.SetBytesProcessed(state.iterations() * file_size(p));
}

void BM_PlainLineRead(benchmark::State& state) {
  const std::string& p = deck();
  for (auto _ : state) {
    std::FILE* f = std::fopen(p.c_str(), "rb");
    char line[256];
    long lines = 0;
    while (std::fgets(line, sizeof line, f)) ++lines;
    std::fclose(f);
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * file_size(p));
}

BENCHMARK(BM_PlainLineRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurveReader)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(deck().c_str());
  return 0;
}
