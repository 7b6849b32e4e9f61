// The grid tessellation of trimmed surfaces side by side with its peers on
// every distinct face of the shared IGES files marsCapsule.igs,
// nozzleAndCavity.igs and heartValve.igs, at deflection 0.15 and at the
// deflection that gives the tessellation about 100,000 elements a file
// (found by trial runs of the tessellation alone):
// - the grid tessellation (chordal tolerance = deflection, largest grid
//   edge 50 x deflection, smallest 2 x deflection), on boundary nodes
//   placed by the boundary stage of the surface mesh drivers at size
//   50 x deflection and the same chordal deviation (that stage is timed
//   apart);
// - BRepMesh_IncrementalMesh (same deflection, angular 20 degrees);
// - Gmsh (`gmsh` on the face written as a BREP file, Mesh.Algorithm 6, one
//   element size for the whole file: first from the tessellation's
//   element count and the exact area, then scaled once by the count of
//   that trial run, so its count is about the tessellation's); its time
//   is the meshing time it reports (curves and surface), its wall time
//   with the process start, reading and writing printed beside it.
// Per file and mesher: time, elements, faces failed, largest deviation
// of edge midpoints and element centres from the exact surface
// (GeomAPI_ProjectPointOnSurf, as the mesh checker of the tests measures
// it), the smallest corner angle and its 5th percentile over the
// elements; for the tessellation the grid (largest nu x nv) and its
// table bytes per face, largest and summed. Figures only: nothing is
// asserted. Run: build/bench/bench_tessellation [file-index...]
#include <BRep_Tool.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "mesh/tessellate/tess_drivers.h"
#include "tests/mesh/mesher_fixture.h"

#include "mesher_tally.h"

namespace {

using namespace bench;

constexpr double TARGET = 100000;

// The largest distance of an edge midpoint or element centre from the
// surface, measured by the tests' mesh checker on the kept elements.
double largest_deviation(const std::vector<std::vector<P3>>& polys, const Handle(Geom_Surface)& surf) {
  std::vector<mesh_check::Elem> elems;
  std::vector<P3> points;
  for (const auto& p : polys) {
    mesh_check::Elem e;
    e.count = int(p.size());
    for (size_t k = 0; k < p.size(); ++k) e.n[k] = int(points.size()), points.push_back(p[k]);
    elems.push_back(e);
  }
  const std::set<int> none;
  return mesh_check::check(elems, {}, none, [&](int n) { return points[size_t(n)]; }, surf).max_deviation;
}

// One mesher's figures over a file.
struct Row {
  Tally t;
  double deviation = 0;
  int worst_face = -1;  // the face of the largest deviation
  double meshing = 0;   // Gmsh: its own meshing time
  explicit Row(std::string name) : t(std::move(name)) { t.keep = true; }
  // Takes the face just meshed (its elements kept in the tally).
  void face_done(const Handle(Geom_Surface)& surf, int face) {
    const double d = t.kept.empty() ? 0 : largest_deviation(t.kept, surf);
    if (d > deviation) deviation = d, worst_face = face;
    t.kept.clear();
  }
};

struct GridFigures {
  int nu = 0, nv = 0;
  size_t largest = 0, sum = 0;
  void add(const TessGridUse& g) {
    if (g.table_bytes > largest) largest = g.table_bytes, nu = g.nu, nv = g.nv;
    sum += g.table_bytes;
  }
};

// The grid tessellation of every face of the run; failed faces as
// "face N flag F" in failures.
void tessellate_faces(Row& row, GridFigures& grid, const mesher_fixture::IgesRun& run, float deflection,
                      std::string* failures) {
  const float max_size = 50 * deflection, min_size = 2 * deflection;
  const mesher_fixture::Mesher m = [&](const int& s, const int& part, const int* nodes, const int& nloop,
                                       const int* ends, float* bu, float* bv, const float* seglen, const int* lends,
                                       const float& c, const float& cosang, const float&, const float&, int& es,
                                       int& ns, int& fail) {
    tessellate_copy(s, part, nodes, nloop, ends, bu, bv, seglen, lends, c, cosang, max_size, min_size, es, ns, fail);
  };
  for (size_t i = 0; i < run.bdys.size(); ++i) {
    const mesher_fixture::MeshRun r = ours(row.t, m, run.bdys[i], max_size, run.chord);
    grid.add(last_tess_grid_use());
    if (r.fail) {
      if (failures) *failures += " face " + std::to_string(i) + " flag " + std::to_string(r.fail) + ";";
      continue;
    }
    row.face_done(run.faces[i].occ, int(i));
  }
}

bool load(const std::string& data, int file, float deflection, mesher_fixture::IgesRun& run, double& seconds) {
  const auto start = Clock::now();
  const bool ok = mesher_fixture::load_iges_run(data, file, 50 * deflection, run);
  seconds = since(start);
  return ok && !run.faces.empty();
}

struct Summary {
  std::string file, mesher;
  double deflection, seconds, deviation;
  long elements, tris, quads;
  int failed, faces;
  float min_angle, fifth;
};
std::vector<Summary> summary;

// seconds: the time that goes in the table.
void print(const std::string& file, double deflection, const Row& r, double seconds) {
  const Tally& t = r.t;
  std::printf("  %-26s %8.3f s %8ld elem (%ld tri, %ld quad) failed %d/%d  deviation %.4g (face %d)  min angle %.1f, "
              "5th percentile %.1f\n",
              t.name.c_str(), seconds, t.elements, t.tris, t.quads, t.given_up, t.faces, r.deviation, r.worst_face,
              double(t.smallest_angle()), double(t.fifth_percentile_angle()));
  summary.push_back({file, t.name, deflection, seconds, r.deviation, t.elements, t.tris, t.quads, t.given_up, t.faces,
                     t.smallest_angle(), t.fifth_percentile_angle()});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string data = data_dir();
  std::vector<int> files = {2, 0, 3};
  if (argc > 1) {
    files.clear();
    for (int i = 1; i < argc; ++i) files.push_back(std::atoi(argv[i]));
  }
  char tmpl[] = "/tmp/kv_tessellation_XXXXXX";
  const char* dir = mkdtemp(tmpl);
  const bool have_gmsh = std::system("gmsh --version > /dev/null 2>&1") == 0;
  if (!have_gmsh) std::printf("gmsh is not on the path: its rows are left out\n");
  for (int file : files) {
    if (file < 0 || size_t(file) >= iges_faces::files().size()) continue;
    std::string name = iges_faces::files()[size_t(file)];
    name = name.substr(name.find('/') + 1);
    std::vector<double> deflections = {0.15};
    for (size_t d = 0; d < deflections.size(); ++d) {
      const float deflection = float(deflections[d]);
      mesher_fixture::IgesRun run;
      double bdy_seconds = 0;
      if (!load(data, file, deflection, run, bdy_seconds)) {
        std::printf("%s: cannot be read under %s or the boundary stage failed at deflection %g\n", name.c_str(),
                    data.c_str(), double(deflection));
        break;
      }
      Row ours("grid tessellation"), occ("BRepMesh (20 degrees)");
      GridFigures grid;
      std::string failures;
      tessellate_faces(ours, grid, run, deflection, &failures);
      double area = 0;
      for (size_t i = 0; i < run.faces.size(); ++i) {
        area += mesh_check::face_area(run.faces[i].face);
        brepmesh(occ.t, run.faces[i].face, deflection, 20 * M_PI / 180);
        occ.face_done(run.faces[i].occ, int(i));
      }
      // Gmsh at one size for the file, its count about the tessellation's.
      Row gm("Gmsh (Mesh.Algorithm 6)");
      double h = 0;
      if (have_gmsh && ours.t.elements > 0) {
        h = std::sqrt(4 * area / (std::sqrt(3.0) * double(ours.t.elements)));
        Tally trial("trial");
        for (const auto& f : run.faces) gmsh(trial, f.face, float(h), dir, true);
        if (trial.elements > 0) h *= std::sqrt(double(trial.elements) / double(ours.t.elements));
        for (size_t i = 0; i < run.faces.size(); ++i) {
          gmsh(gm.t, run.faces[i].face, float(h), dir, true, &gm.meshing);
          gm.face_done(run.faces[i].occ, int(i));
        }
      }
      std::printf("%s: %zu faces at deflection %g (boundary size %g, grid edges %g to %g; boundary stage %.3f s, "
                  "not in the times)\n",
                  name.c_str(), run.faces.size(), double(deflection), 50.0 * deflection, 50.0 * deflection,
                  2.0 * deflection, bdy_seconds);
      print(name, deflection, ours, ours.t.seconds);
      print(name, deflection, occ, occ.t.seconds);
      if (gm.t.faces) {
        print(name, deflection, gm, gm.meshing);
        std::printf("  %-26s element size %.4g; its meshing time as it reports it, %.3f s with its start, reading "
                    "and writing per face\n",
                    "", h, gm.t.seconds);
      }
      std::printf("  grid tables: largest grid %d x %d, %.1f KB; sum over the faces %.1f KB\n", grid.nu, grid.nv,
                  double(grid.largest) / 1024, double(grid.sum) / 1024);
      if (!failures.empty()) std::printf("  tessellation failed on%s\n", failures.c_str());
      if (d > 0) continue;
      // The deflection for about 100,000 elements: trial runs of the
      // tessellation alone, a secant on log(count) against log(deflection)
      // (the slope starts at -1 and nears -2 where the grid's largest
      // edge, going with the deflection, decides).
      double last = double(deflection), count = double(ours.t.elements), slope = -2;
      double next = count > 0 ? last * std::pow(count / TARGET, -1 / slope) : 0;
      double best = 0, best_off = 1e30;  // the trial nearest the target (the count jumps where grid lines double)
      for (int trial = 0; trial < 4 && next > 0; ++trial) {
        mesher_fixture::IgesRun tr;
        double secs = 0;
        if (!load(data, file, float(next), tr, secs)) break;
        Row probe("trial");
        probe.t.keep = false;
        GridFigures g;
        tessellate_faces(probe, g, tr, float(next), nullptr);
        const double n = double(probe.t.elements);
        std::printf("  trial at deflection %.4g: %ld elements\n", next, probe.t.elements);
        if (n <= 0) break;
        if (std::fabs(std::log(n / TARGET)) < best_off) best = next, best_off = std::fabs(std::log(n / TARGET));
        if (std::fabs(n - TARGET) < 0.1 * TARGET) break;
        if (std::fabs(std::log(next / last)) > 1e-6)
          slope = std::clamp(std::log(n / count) / std::log(next / last), -3.0, -0.5);
        last = next, count = n;
        next = last * std::pow(count / TARGET, -1 / slope);
      }
      if (best > 0) deflections.push_back(best);
    }
  }
  std::printf("\n| file | deflection | mesher | time s | elements (tri / quad) | failed faces | largest deviation | "
              "min angle | 5th pct angle |\n|---|---|---|---|---|---|---|---|---|\n");
  for (const Summary& s : summary)
    std::printf("| %s | %.4g | %s | %.3f | %ld (%ld / %ld) | %d / %d | %.4g | %.1f | %.1f |\n", s.file.c_str(),
                s.deflection, s.mesher.c_str(), s.seconds, s.elements, s.tris, s.quads, s.failed, s.faces,
                s.deviation, double(s.min_angle), double(s.fifth));
  std::string rm = std::string("rm -rf '") + dir + "'";
  return std::system(rm.c_str()) == 0 ? 0 : 1;
}
