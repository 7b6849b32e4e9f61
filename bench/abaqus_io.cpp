// ABAQUS input import and export at full size: Gmsh meshes a square plate
// of n x n quads (n = 499 and 998, the larger 998,001 nodes) and saves it as
// ABAQUS input (its "type=" upper-cased, as the reader compares keywords as
// written). Each benchmark reports, besides its time:
//   raw_ms    a plain read (or write) of the same bytes in the same run,
//   x_raw     the ratio of the two,
//   us_node   microseconds per node (equal for both sizes when linear),
//   rss_mb    the growth of the peak resident size during the first run,
//   meshio_ms and meshio_rss_mb (the read only): python3-meshio reading the
//             same file, measured inside its own process.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "model/dbfile.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/store.h"
#include "translate/abaqus_read.h"
#include "translate/abaqus_write.h"

namespace {

const std::string& work_folder() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/kv_bench_abaqus_XXXXXX";
    const char* d = mkdtemp(tmpl);
    std::string s = d ? d : "/tmp";
    if (chdir(s.c_str()) != 0) std::perror("chdir");
    return s;
  }();
  return dir;
}

// The plate file of n x n quads, made once.
std::string plate_file(int n) {
  const std::string path = work_folder() + "/plate" + std::to_string(n) + ".inp";
  if (access(path.c_str(), R_OK) == 0) return path;
  const std::string geo = work_folder() + "/plate.geo";
  std::FILE* g = std::fopen(geo.c_str(), "w");
  std::fprintf(g,
               "N = %d;\nPoint(1) = {0,0,0}; Point(2) = {%d,0,0}; Point(3) = {%d,%d,0}; Point(4) = {0,%d,0};\n"
               "Line(1) = {1,2}; Line(2) = {2,3}; Line(3) = {3,4}; Line(4) = {4,1};\n"
               "Curve Loop(1) = {1,2,3,4}; Plane Surface(1) = {1};\n"
               "Transfinite Curve{1,2,3,4} = N+1; Transfinite Surface{1}; Recombine Surface{1};\n"
               "Physical Surface(\"PLATE\") = {1};\n",
               n, n, n, n, n);
  std::fclose(g);
  const std::string cmd = "gmsh '" + geo + "' -2 -format inp -v 0 -o '" + path + ".tmp' && sed 's/type=/TYPE=/' '" +
                          path + ".tmp' > '" + path + "' && rm -f '" + path + ".tmp'";
  if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "gmsh failed: %s\n", cmd.c_str());
  return path;
}

double now_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long peak_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

double raw_read_ms(const std::string& path) {
  const double t0 = now_ms();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::vector<char> buf(1 << 20);
  volatile std::size_t total = 0;
  for (std::size_t got; (got = std::fread(buf.data(), 1, buf.size(), f)) > 0;) total = total + got;
  std::fclose(f);
  return now_ms() - t0;
}

void setup_model() {
  static bool done = [] {
    set_model_workspace_values();
    set_unit_numbers();
    int st = 0;
    OPENSCRSET(st);
    return true;
  }();
  (void)done;
}

void BM_AbaqusRead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = plate_file(n);
  setup_model();
  const long rss0 = peak_kb();
  double raw = 0, ours = 0;
  int runs = 0;
  for (auto _ : state) {
    const double t0 = now_ms();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    int status = 0;
    read_abaqus_stream(f, status);
    std::fclose(f);
    ours += now_ms() - t0;
    state.PauseTiming();
    raw += raw_read_ms(path);
    ++runs;
    state.ResumeTiming();
  }
  state.counters["nodes"] = NNODE;
  state.counters["elements"] = NELEM;
  state.counters["raw_ms"] = raw / runs;
  state.counters["x_raw"] = ours / raw;
  state.counters["us_node"] = 1000.0 * ours / runs / NNODE;
  state.counters["rss_mb"] = (peak_kb() - rss0) / 1024.0;
  // meshio on the same file, in its own process.
  const std::string out = work_folder() + "/meshio.txt";
  const std::string cmd =
      "/usr/bin/python3 -c \"import time,resource,meshio; t=time.time(); m=meshio.read('" + path +
      "', file_format='abaqus'); print((time.time()-t)*1000, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss/1024.0, "
      "len(m.points))\" > '" + out + "' 2>/dev/null";
  if (std::system(cmd.c_str()) == 0) {
    double ms = 0, mb = 0, pts = 0;
    std::FILE* f = std::fopen(out.c_str(), "r");
    if (f && std::fscanf(f, "%lf %lf %lf", &ms, &mb, &pts) == 3) {
      state.counters["meshio_ms"] = ms;
      state.counters["meshio_rss_mb"] = mb;
      state.counters["meshio_points"] = pts;
    }
    if (f) std::fclose(f);
  }
}

void BM_AbaqusWrite(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string in = plate_file(n);
  setup_model();
  std::FILE* f = std::fopen(in.c_str(), "rb");
  int status = 0;
  read_abaqus_stream(f, status);
  std::fclose(f);
  const std::string path = work_folder() + "/out.inp";
  double raw = 0, ours = 0;
  int runs = 0;
  const long rss0 = peak_kb();
  std::vector<char> bytes;
  for (auto _ : state) {
    const double t0 = now_ms();
    std::FILE* o = std::fopen(path.c_str(), "wb");
    write_abaqus_stream(o, false, "17-Dec-2026", "10:00:00");
    std::fclose(o);
    ours += now_ms() - t0;
    state.PauseTiming();
    if (bytes.empty()) {
      std::FILE* r = std::fopen(path.c_str(), "rb");
      std::fseek(r, 0, SEEK_END);
      bytes.resize(static_cast<std::size_t>(std::ftell(r)));
      std::fclose(r);
    }
    const double t1 = now_ms();
    std::FILE* w = std::fopen((path + ".raw").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), w);
    std::fclose(w);
    raw += now_ms() - t1;
    ++runs;
    state.ResumeTiming();
  }
  state.counters["nodes"] = NNODE;
  state.counters["raw_ms"] = raw / runs;
  state.counters["x_raw"] = ours / raw;
  state.counters["us_node"] = 1000.0 * ours / runs / NNODE;
  state.counters["rss_mb"] = (peak_kb() - rss0) / 1024.0;
}

}  // namespace

BENCHMARK(BM_AbaqusRead)->Arg(499)->Arg(998)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_AbaqusWrite)->Arg(499)->Arg(998)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
