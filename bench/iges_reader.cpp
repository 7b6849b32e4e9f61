// The IGES reader against OpenCASCADE's IGESControl_Reader (ReadFile and
// TransferRoots) on the same files: heartValve.igs, the largest shared
// file, and wireframes of 10,000 to 100,000 curves (lines, circular arcs and
// B-spline curves) that OpenCASCADE writes, and B-rep solids of a plate of
// N square cells, each with a round hole and its wall (2N faces, in one
// edge list and one vertex list), and in faces mode a plate of N x N round
// holes with a wavy B-spline face of 60 x 60 poles and as many holes above
// it. Each run goes in a child
// process of its own, so that its peak memory (counter "peak_MB", above an
// empty child's) and its wall time are its own. Time and memory should
// grow linearly with the number of curves and of faces.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_BSplineCurve.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESControl_Writer.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Circ.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "readers/iges/iges_import.h"

namespace {

std::string data_dir() {
  const char* env = std::getenv("KV_SHARED_DATA_DIR");
  return env && *env ? env : KV_SHARED_DATA_DIR;
}

std::string CHILDDIR;  // the parent's scratch folder, in a child

std::string scratch_dir() {
  if (!CHILDDIR.empty()) return CHILDDIR;
  static std::string d = [] {
    const char* t = std::getenv("TMPDIR");
    std::string tmpl = std::string(t && *t ? t : "/tmp") + "/kv-iges-bench-XXXXXX";
    char* made = mkdtemp(tmpl.data());
    return std::string(made ? made : ".");
  }();
  return d;
}

// A wireframe of N curves written by OpenCASCADE (once per N).
std::string wireframe(int n) {
  const std::string path = scratch_dir() + "/wire" + std::to_string(n) + ".igs";
  if (access(path.c_str(), R_OK) == 0) return path;
  BRep_Builder b;
  TopoDS_Compound c;
  b.MakeCompound(c);
  for (int i = 0; i < n; ++i) {
    const double x = (i % 100) * 30.0, y = (i / 100) * 30.0;
    switch (i % 3) {
      case 0:
        b.Add(c, BRepBuilderAPI_MakeEdge(gp_Pnt(x, y, 0), gp_Pnt(x + 20, y + 5, 3)));
        break;
      case 1:
        b.Add(c, BRepBuilderAPI_MakeEdge(
                     GC_MakeArcOfCircle(gp_Pnt(x, y, 0), gp_Pnt(x + 10, y + 8, 0), gp_Pnt(x + 20, y, 0)).Value()));
        break;
      default: {
        TColgp_Array1OfPnt poles(1, 5);
        for (int k = 1; k <= 5; ++k) poles(k) = gp_Pnt(x + 5 * k, y + (k % 2) * 6, k);
        TColStd_Array1OfReal knots(1, 3);
        knots(1) = 0, knots(2) = 0.5, knots(3) = 1;
        TColStd_Array1OfInteger mult(1, 3);
        mult(1) = 4, mult(2) = 1, mult(3) = 4;
        b.Add(c, BRepBuilderAPI_MakeEdge(Handle(Geom_BSplineCurve)(new Geom_BSplineCurve(poles, knots, mult, 3))));
      }
    }
  }
  IGESControl_Controller::Init();
  IGESControl_Writer w("MM", 0);
  w.AddShape(c);
  w.Write(path.c_str());
  return path;
}

// A B-rep solid of N cells of 20 x 20 mm, each a plane face with a hole of
// radius 5 and the hole's cylindrical wall, written by OpenCASCADE in
// B-rep mode (once per N).
std::string holed_plate(int n) {
  const std::string path = scratch_dir() + "/plate" + std::to_string(n) + ".igs";
  if (access(path.c_str(), R_OK) == 0) return path;
  BRep_Builder b;
  TopoDS_Shell shell;
  b.MakeShell(shell);
  const int row = int(std::ceil(std::sqrt(double(n))));
  for (int i = 0; i < n; ++i) {
    const double x = (i % row) * 20.0, y = (i / row) * 20.0;
    const gp_Ax2 frame(gp_Pnt(x + 10, y + 10, 0), gp_Dir(0, 0, 1));
    BRepBuilderAPI_MakePolygon outline(gp_Pnt(x, y, 0), gp_Pnt(x + 20, y, 0), gp_Pnt(x + 20, y + 20, 0),
                                       gp_Pnt(x, y + 20, 0), true);
    BRepBuilderAPI_MakeFace cell(gp_Pln(frame), outline.Wire());
    TopoDS_Wire hole = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(frame, 5)).Edge()).Wire();
    hole.Reverse();
    cell.Add(hole);
    b.Add(shell, cell.Face());
    const gp_Ax3 axis(gp_Pnt(x + 10, y + 10, -10), gp_Dir(0, 0, 1));
    b.Add(shell, BRepBuilderAPI_MakeFace(gp_Cylinder(axis, 5), 0, 2 * M_PI, 0, 10).Face());
  }
  TopoDS_Solid solid;
  b.MakeSolid(solid);
  b.Add(solid, shell);
  IGESControl_Controller::Init();
  IGESControl_Writer w("MM", 1);
  w.AddShape(solid);
  w.Write(path.c_str());
  return path;
}

// A plate of N x N holes of radius 5 on a 20 mm grid, and above it a wavy
// B-spline face of 60 x 60 poles with N x N holes cut along circles of its
// parameter space, written by OpenCASCADE as trimmed surfaces (once per N).
std::string holed_faces(int n) {
  const std::string path = scratch_dir() + "/faces" + std::to_string(n) + ".igs";
  if (access(path.c_str(), R_OK) == 0) return path;
  const double side = 20.0 * n;
  BRep_Builder b;
  TopoDS_Compound c;
  b.MakeCompound(c);
  const gp_Ax2 frame(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1));
  BRepBuilderAPI_MakePolygon outline(gp_Pnt(0, 0, 0), gp_Pnt(side, 0, 0), gp_Pnt(side, side, 0), gp_Pnt(0, side, 0),
                                     true);
  BRepBuilderAPI_MakeFace plate(gp_Pln(frame), outline.Wire());
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const gp_Ax2 at(gp_Pnt(20.0 * i + 10, 20.0 * j + 10, 0), gp_Dir(0, 0, 1));
      TopoDS_Wire hole = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(at, 5)).Edge()).Wire();
      hole.Reverse();
      plate.Add(hole);
    }
  b.Add(c, plate.Face());
  // The wavy face over the same square, 100 above, parameters 0..1.
  const int np = 60;
  TColgp_Array2OfPnt poles(1, np, 1, np);
  for (int i = 1; i <= np; ++i)
    for (int j = 1; j <= np; ++j) {
      const double x = side * (i - 1) / (np - 1), y = side * (j - 1) / (np - 1);
      poles(i, j) = gp_Pnt(x, y, 100 + 5 * std::sin(x / 30) * std::cos(y / 40));
    }
  TColStd_Array1OfReal knots(1, np - 2);
  TColStd_Array1OfInteger mult(1, np - 2);
  for (int k = 1; k <= np - 2; ++k) knots(k) = double(k - 1) / (np - 3), mult(k) = 1;
  mult(1) = mult(np - 2) = 4;
  Handle(Geom_BSplineSurface) wavy = new Geom_BSplineSurface(poles, knots, knots, mult, mult, 3, 3);
  BRepBuilderAPI_MakeFace top(wavy, 1e-7);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const gp_Ax2d at(gp_Pnt2d((i + 0.5) / n, (j + 0.5) / n), gp_Dir2d(1, 0));
      Handle(Geom2d_Circle) circle = new Geom2d_Circle(at, 0.25 / n);
      TopoDS_Edge e = BRepBuilderAPI_MakeEdge(circle, wavy).Edge();
      BRepLib::BuildCurves3d(e);
      TopoDS_Wire hole = BRepBuilderAPI_MakeWire(e).Wire();
      hole.Reverse();
      top.Add(hole);
    }
  b.Add(c, top.Face());
  IGESControl_Controller::Init();
  IGESControl_Writer w("MM", 0);
  w.AddShape(c);
  w.Write(path.c_str());
  return path;
}

struct Run {
  double seconds = 0;
  long peak_kb = 0;
};

std::string SELF;  // this program, started again for each run

// Runs this program again as "--kv_child READER PATH": its wall time and
// its peak resident memory (a fresh process, so nothing of this one counts).
Run in_child(const std::string& reader, const std::string& path) {
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string dir = scratch_dir();
    execl(SELF.c_str(), SELF.c_str(), "--kv_child", reader.c_str(), path.c_str(), dir.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Run r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (std::FILE* f = std::fopen((scratch_dir() + "/hwm").c_str(), "r")) {
    if (std::fscanf(f, "%ld", &r.peak_kb) != 1) r.peak_kb = 0;
    std::fclose(f);
  }
  return r;
}

// The child's own peak resident memory (the high-water mark of its
// address space, which a new program starts afresh).
void write_hwm() {
  long kb = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmHWM: %ld", &kb) == 1) break;
    std::fclose(f);
  }
  if (std::FILE* f = std::fopen((scratch_dir() + "/hwm").c_str(), "w")) {
    std::fprintf(f, "%ld\n", kb);
    std::fclose(f);
  }
}

long empty_child_kb() {
  static long kb = in_child("none", "").peak_kb;
  return kb;
}

void ours(const std::string& path) {
  const std::string cwd = scratch_dir();
  if (chdir(cwd.c_str()) != 0) return;
  int status = 0;
  const int mode = 1;
  float factor = 1;
  iges_unit_factor(factor, path.c_str());
  iges_import(mode, factor, status, path.c_str(), int(path.size()));
}

void occ(const std::string& path) {
  IGESControl_Reader r;
  if (r.ReadFile(path.c_str()) == IFSelect_RetDone) r.TransferRoots();
}

void measure(benchmark::State& state, const std::string& path, const char* reader) {
  long peak = 0;
  for (auto _ : state) {
    const Run r = in_child(reader, path);
    state.SetIterationTime(r.seconds);
    peak = std::max(peak, r.peak_kb - empty_child_kb());
  }
  state.counters["peak_MB"] = double(peak) / 1024.0;
}

void BM_Wireframe_Ours(benchmark::State& state) {
  const std::string path = wireframe(int(state.range(0)));
  measure(state, path, "ours");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_Wireframe_OpenCascade(benchmark::State& state) {
  const std::string path = wireframe(int(state.range(0)));
  measure(state, path, "occ");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_BrepPlate_Ours(benchmark::State& state) {
  const std::string path = holed_plate(int(state.range(0)));
  measure(state, path, "ours");
  state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}
void BM_BrepPlate_OpenCascade(benchmark::State& state) {
  const std::string path = holed_plate(int(state.range(0)));
  measure(state, path, "occ");
  state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}
void BM_HoledFaces_Ours(benchmark::State& state) {
  const std::string path = holed_faces(int(state.range(0)));
  measure(state, path, "ours");
  state.SetItemsProcessed(state.iterations() * 2 * state.range(0) * state.range(0));
}
void BM_HoledFaces_OpenCascade(benchmark::State& state) {
  const std::string path = holed_faces(int(state.range(0)));
  measure(state, path, "occ");
  state.SetItemsProcessed(state.iterations() * 2 * state.range(0) * state.range(0));
}
void BM_HeartValve_Ours(benchmark::State& state) { measure(state, data_dir() + "/iges/overture/heartValve.igs", "ours"); }
void BM_HeartValve_OpenCascade(benchmark::State& state) {
  measure(state, data_dir() + "/iges/overture/heartValve.igs", "occ");
}

}  // namespace

BENCHMARK(BM_Wireframe_Ours)->Arg(10000)->Arg(20000)->Arg(50000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wireframe_OpenCascade)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(50000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Holes of the plate: 250 to 4000 faces.
BENCHMARK(BM_BrepPlate_Ours)->Arg(125)->Arg(500)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrepPlate_OpenCascade)->Arg(125)->Arg(500)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);
// Holes a side of the plate and of the wavy face: 10 x 10 to 23 x 23.
BENCHMARK(BM_HoledFaces_Ours)->Arg(10)->Arg(16)->Arg(20)->Arg(23)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoledFaces_OpenCascade)->Arg(10)->Arg(16)->Arg(20)->Arg(23)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeartValve_Ours)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeartValve_OpenCascade)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--kv_child") {
    CHILDDIR = argv[4];
    if (std::string(argv[2]) == "ours") ours(argv[3]);
    if (std::string(argv[2]) == "occ") occ(argv[3]);
    write_hwm();
    return 0;
  }
  SELF = "/proc/self/exe";
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) SELF.assign(buf, std::size_t(n));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
