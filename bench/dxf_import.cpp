// The DXF import of one run of 3DFACEs (a grid of squares, each sharing
// its corners with the faces before it) at 25,000 and 100,000 faces: the
// corner search must keep the import linear. Against ezdxf 0.18 reading
// the same file (a Python process, its start included; BM_EzdxfStart is
// that start alone). Items are faces.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "model/scratch_files.h"
#include "translate/dxf_import.h"

namespace {

const std::string& file(int faces) {
  static std::map<int, std::string> files;
  auto it = files.find(faces);
  if (it != files.end()) return it->second;
  const std::string path =
      "/tmp/kv_bench_dxf_" + std::to_string(getpid()) + "_" + std::to_string(faces) + ".dxf";
  std::FILE* f = std::fopen(path.c_str(), "w");
  std::fputs("0\nSECTION\n2\nENTITIES\n", f);
  const int cols = 500;
  for (int k = 0; k < faces; ++k) {
    const int i = k % cols, j = k / cols;
    std::fprintf(f, "0\n3DFACE\n8\nMESH\n");
    const double x[4] = {double(i), double(i + 1), double(i + 1), double(i)};
    const double y[4] = {double(j), double(j), double(j + 1), double(j + 1)};
    for (int c = 0; c < 4; ++c)
      std::fprintf(f, "1%d\n%.3f\n2%d\n%.3f\n3%d\n0.0\n", c, x[c], c, y[c], c);
  }
  std::fputs("0\nENDSEC\n0\nEOF\n", f);
  std::fclose(f);
  return files.emplace(faces, path).first->second;
}

struct Cleanup {
  ~Cleanup() {
    for (int n : {25000, 100000}) {
      const std::string p = "/tmp/kv_bench_dxf_" + std::to_string(getpid()) + "_" + std::to_string(n) + ".dxf";
      std::remove(p.c_str());
    }
    remove_temp_files();
  }
} cleanup;

void BM_DxfImport(benchmark::State& st) {
  const std::string& path = file(int(st.range(0)));
  int r = 0;
  for (auto _ : st) r = import_dxf_path(path.c_str());
  st.counters["grids"] = r;
  st.SetItemsProcessed(st.iterations() * st.range(0));
}

void BM_Ezdxf(benchmark::State& st) {
  const std::string cmd = "/usr/bin/python3 -W ignore -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                          "print(len(d.modelspace()))\" " + file(int(st.range(0))) + " > /dev/null";
  for (auto _ : st)
    if (std::system(cmd.c_str()) != 0) st.SkipWithError("ezdxf failed");
  st.SetItemsProcessed(st.iterations() * st.range(0));
}

void BM_EzdxfStart(benchmark::State& st) {
  for (auto _ : st)
    if (std::system("/usr/bin/python3 -W ignore -c \"import ezdxf\"") != 0) st.SkipWithError("no ezdxf");
}

}  // namespace

BENCHMARK(BM_DxfImport)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ezdxf)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EzdxfStart)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
