// The IGES export of the 90 trimmed faces of the shared IGES files stored
// three times (270 surfaces) and 100,000 lines of 5 points, with copious
// data and with B-spline curves: extract and writer pass. Against
// OpenCASCADE's IGESControl_Writer writing the same faces (as read) and the
// same lines (as polygons of edges) in B-rep mode. The counters give the
// file sizes in bytes.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRep_Builder.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <TopoDS_Compound.hxx>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/store.h"
#include "tests/geometry/iges_faces.h"
#include "translate/iges_export.h"

namespace {

std::string data_dir() {
  const char* env = std::getenv("KV_SHARED_DATA_DIR");
  return env && *env ? env : KV_SHARED_DATA_DIR;
}

constexpr int kLines = 100000;

float line_point(int l, int k, int c) {
  const float x = float(l % 400), y = float(l / 400);
  return c == 0 ? x + 0.2f * float(k) : c == 1 ? y + 0.05f * float(k * k) : 0.01f * float(k);
}

struct Model {
  std::vector<iges_faces::Face> faces;
  TopoDS_Compound shape;
  Model() {
    surf_fixture::reset_store();
    for (int copy = 0; copy < 3; ++copy) {
      iges_faces::Set s = iges_faces::load(data_dir());
      faces.insert(faces.end(), s.faces.begin(), s.faces.end());
    }
    NPART = 8;
    for (int p = 1; p <= NPART; ++p) {
      std::snprintf(PARTNAME[p], 9, "PART%-4d", p);
      PARTON[p] = 1;
    }
    for (int l = 0; l < kLines; ++l) {
      for (int k = 0; k < 5; ++k) {
        ++NLPT;
        for (int c = 0; c < 3; ++c) LINEXYZ[NLPT][c] = line_point(l, k, c);
      }
      LINEPK[++NLINE] = NLPT * 1000 + 8;
    }
    // The same geometry for OpenCASCADE: the faces as read, the lines as
    // polygons.
    BRep_Builder b;
    b.MakeCompound(shape);
    Interface_Static::SetIVal("read.iges.bspline.continuity", 0);
    for (int copy = 0; copy < 3; ++copy)
      for (const std::string& f : iges_faces::files()) {
        IGESControl_Reader r;
        if (r.ReadFile((data_dir() + "/iges/" + f).c_str()) != IFSelect_RetDone) continue;
        r.TransferRoots();
        for (TopExp_Explorer ex(r.OneShape(), TopAbs_FACE); ex.More(); ex.Next()) b.Add(shape, ex.Current());
      }
    for (int l = 0; l < kLines; ++l) {
      BRepBuilderAPI_MakePolygon poly;
      for (int k = 0; k < 5; ++k) poly.Add(gp_Pnt(line_point(l, k, 0), line_point(l, k, 1), line_point(l, k, 2)));
      b.Add(shape, poly.Wire());
    }
  }
};

Model& model() {
  static Model m;
  return m;
}

std::string out_path(const char* tag) {
  return "/tmp/kv_bench_iges_" + std::to_string(getpid()) + "_" + tag + ".igs";
}

double size_of(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 ? double(st.st_size) : -1;
}

void BM_KestrovaIges(benchmark::State& st) {
  model();
  const std::string out = out_path(st.range(0) == IGES_SPLINE ? "spline" : "copious");
  const std::string extract = "/tmp/kv_bench_iges_" + std::to_string(getpid()) + ".sc1";
  for (auto _ : st) {
    if (!write_iges_extract(extract.c_str(), 0) || WRIGES(out.c_str(), int(st.range(0)), extract.c_str()) != 1)
      st.SkipWithError("export failed");
  }
  st.counters["bytes"] = size_of(out);
  std::remove(out.c_str());
}

void BM_OcctIgesWriter(benchmark::State& st) {
  model();
  const std::string out = out_path("occt");
  IGESControl_Controller::Init();
  for (auto _ : st) {
    IGESControl_Writer w("MM", 1);
    w.AddShape(model().shape);
    w.ComputeModel();
    if (!w.Write(out.c_str())) st.SkipWithError("write failed");
  }
  st.counters["bytes"] = size_of(out);
  std::remove(out.c_str());
}

}  // namespace

BENCHMARK(BM_KestrovaIges)->Arg(IGES_COPIOUS)->Arg(IGES_SPLINE)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OcctIgesWriter)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
