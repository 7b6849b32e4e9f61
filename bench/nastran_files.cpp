// NASTRAN import and export at full size: Gmsh meshes a plate of 998 x 998
// quads (998,001 nodes, 996,004 shells) and one of 998 x 499 quads and
// writes them as bulk data. Each import is set against a plain read of
// the same bytes in the same iteration (raw_ms, x_raw) and against Gmsh
// reading the same file (`gmsh -0`, gmsh_ms, x_gmsh); each export against
// a plain write of the same bytes. The argument is the number of quads
// across the plate's second side (499 or 998), so the two rows show
// whether the time grows linearly. peak_MB is the growth of the peak
// resident size that the first import of each size brings (the first
// size also touches the model arrays).
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/questions.h"
#include "edit/kernel_neighbours.h"
#include "graphics/primitives.h"
#include "model/compaction.h"
#include "model/db_tables.h"
#include "model/dbfile.h"
#include "model/kernel_units.h"
#include "model/set_records.h"
#include "model/store.h"
#include "translate/nastran_read.h"
#include "translate/nastran_write.h"

namespace {

using clock_type = std::chrono::steady_clock;
double seconds_since(clock_type::time_point t) {
  return std::chrono::duration<double>(clock_type::now() - t).count();
}

const std::string& work_folder() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/kv_bench_nas_XXXXXX";
    const char* d = mkdtemp(tmpl);
    std::string s = d ? d : "/tmp";
    if (chdir(s.c_str()) != 0) std::perror("chdir");
    // The generated decks (about 450 MB) go with the run (the path kept
    // apart from the string, which is gone before the exit handlers run).
    static char made[sizeof tmpl];
    if (d) {
      std::snprintf(made, sizeof made, "%s", d);
      std::atexit([] { std::filesystem::remove_all(made); });
    }
    return s;
  }();
  return dir;
}

// The plate of 998 x ny quads written by Gmsh; empty when Gmsh failed.
std::string plate_file(int ny) {
  const std::string base = work_folder() + "/plate_" + std::to_string(ny);
  const std::string bdf = base + ".bdf";
  struct stat sb {};
  if (stat(bdf.c_str(), &sb) == 0) return bdf;
  std::ofstream geo(base + ".geo");
  geo << "Point(1) = {0, 0, 0}; Point(2) = {1000, 0, 0};\n"
      << "Point(3) = {1000, " << ny << ", 0}; Point(4) = {0, " << ny << ", 0};\n"
      << "Line(1) = {1, 2}; Line(2) = {2, 3}; Line(3) = {3, 4}; Line(4) = {4, 1};\n"
      << "Curve Loop(1) = {1, 2, 3, 4}; Plane Surface(1) = {1};\n"
      << "Transfinite Curve{1, 3} = 999; Transfinite Curve{2, 4} = " << ny + 1 << ";\n"
      << "Transfinite Surface{1}; Recombine Surface{1}; Physical Surface(1) = {1};\n";
  geo.close();
  const std::string cmd =
      "gmsh '" + base + ".geo' -2 -format bdf -o '" + bdf + "' > /dev/null 2>&1";
  return std::system(cmd.c_str()) == 0 ? bdf : std::string();
}

long file_bytes(const std::string& p) {
  struct stat sb {};
  return stat(p.c_str(), &sb) == 0 ? long(sb.st_size) : 0;
}

long raw_read(const std::string& p) {
  std::FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return 0;
  std::vector<char> buf(1 << 20);
  long n = 0;
  std::size_t got;
  while ((got = std::fread(buf.data(), 1, buf.size(), f)) > 0) n += long(got);
  std::fclose(f);
  return n;
}

bool raw_write(const std::string& p, long bytes) {
  std::FILE* f = std::fopen(p.c_str(), "wb");
  if (!f) return false;
  std::vector<char> buf(1 << 20, 'x');
  for (long left = bytes; left > 0; left -= long(buf.size()))
    std::fwrite(buf.data(), 1, std::size_t(std::min<long>(left, long(buf.size()))), f);
  return std::fclose(f) == 0;
}

// Peak resident size of the process in kB.
long peak_kb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, 6, "VmHWM:") == 0) return std::atol(line.c_str() + 6);
  return 0;
}

void empty_model() {
  NNODE = MAXNID = NELEM = MAXEID = 0;
  NPART = CURPART = MAXPID = PSERCNT = 0;
  NSPCSET = NVSET = NLCS = NPROP = NMAT = 0;
}

void setup() {
  static bool done = false;
  if (done) return;
  done = true;
  work_folder();
  set_model_workspace_values();
  INITSURFCAPS();
  set_unit_numbers();
  clear_db_tables();
  IDRAW = -1;
  MSGSVC.print_msg = [](int, const char*) {};
  KERNELYESNO = [](int, const char*) { return 1; };
  QUESTIONSVC.ask_export_options_f = [](int& active, float&, char* text, const int& length,
                                        int& state) {
    active = 2;
    std::memset(text, ' ', std::size_t(length));
    state = 1;
  };
}

bool import(const std::string& path) {
  empty_model();
  std::snprintf(FILEPATH, sizeof FILEPATH, "%s", path.c_str());
  int st = 0;
  NASREAD(0, st);
  return st == 1 && NNODE > 0;
}

void BM_NastranImport(benchmark::State& state) {
  setup();
  const int ny = int(state.range(0));
  const std::string path = plate_file(ny);
  if (path.empty()) {
    state.SkipWithError("gmsh could not write the plate");
    return;
  }
  // One import first, untimed: the model arrays are touched once, so that
  // both sizes are timed on a warm store.
  const long before = peak_kb();
  import(path);
  double imported = 0, read = 0, gmsh = 0;
  const char* error = nullptr;
  const std::string msh = work_folder() + "/gmsh.msh";
  for (auto _ : state) {
    auto t = clock_type::now();
    if (!import(path)) error = "import failed";
    imported += seconds_since(t);
    state.PauseTiming();
    t = clock_type::now();
    if (raw_read(path) != file_bytes(path)) error = "raw read failed";
    read += seconds_since(t);
    t = clock_type::now();
    const std::string cmd = "gmsh -0 '" + path + "' -o '" + msh + "' -format msh41 > /dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) error = "gmsh failed";
    gmsh += seconds_since(t);
    state.ResumeTiming();
  }
  if (error) state.SkipWithError(error);
  const double n = double(state.iterations());
  state.counters["nodes"] = NNODE;
  state.counters["MB"] = double(file_bytes(path)) / 1e6;
  state.counters["raw_ms"] = 1e3 * read / n;
  state.counters["x_raw"] = read > 0 ? imported / read : 0;
  state.counters["gmsh_ms"] = 1e3 * gmsh / n;
  state.counters["x_gmsh"] = gmsh > 0 ? imported / gmsh : 0;
  state.counters["peak_MB"] = double(peak_kb() - before) / 1e3;
}
BENCHMARK(BM_NastranImport)->Arg(499)->Arg(998)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_NastranExport(benchmark::State& state) {
  setup();
  const int ny = int(state.range(0));
  const std::string path = plate_file(ny);
  if (path.empty() || !import(path)) {
    state.SkipWithError("no model to write");
    return;
  }
  const std::string out = work_folder() + "/out.bdf", raw = work_folder() + "/raw.bin";
  double written = 0, plain = 0;
  const char* error = nullptr;
  for (auto _ : state) {
    std::snprintf(FILEPATH, sizeof FILEPATH, "%s", out.c_str());
    auto t = clock_type::now();
    NASWRITE();
    written += seconds_since(t);
    state.PauseTiming();
    t = clock_type::now();
    if (!raw_write(raw, file_bytes(out))) error = "raw write failed";
    plain += seconds_since(t);
    state.ResumeTiming();
  }
  if (error) state.SkipWithError(error);
  const double n = double(state.iterations());
  state.counters["MB"] = double(file_bytes(out)) / 1e6;
  state.counters["raw_ms"] = 1e3 * plain / n;
  state.counters["x_raw"] = plain > 0 ? written / plain : 0;
}
BENCHMARK(BM_NastranExport)->Arg(499)->Arg(998)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
