// The surface meshers side by side with their peers on every face of the
// shared IGES files marsCapsule.igs (size 0.2), nozzleAndCavity.igs (10)
// and heartValve.igs (20): the advancing-front mesher with the domain
// triangulation as its fallback, the domain triangulation alone, the 3-D
// advancing front with the same fallback, the quad paver of the part mesh
// (`create_quad_`, the faces it gives up counted), Gmsh 4.8 (`gmsh` on the face
// written as a BREP file, same sizes, recombined into quads, and as
// triangles by its Frontal-Delaunay algorithm at one fixed size beside the
// 3-D front), the grid tessellation of trimmed surfaces (largest grid
// edge = size, smallest = size / 10, its failures given up) and
// BRepMesh_IncrementalMesh (deflection = chordal deviation).
// Per mesher: time, time per 1,000 elements, elements, faces given up,
// minimum-angle and aspect-ratio histograms measured alike on every
// element, the smallest angle and its 5th percentile, and the slope
// of time against elements over the faces (log-log, n log n is about
// 1.1). Boundary nodes come from the boundary stage of the drivers (not
// timed), except for the paving mesh driver, which meshes all faces of a
// file in one run with its own boundary stage. For the paving driver the
// program also counts what its four-sided region mesher and seam tool did
// (they are wrapped at link time): regions finished, handed back to the
// front, refused as they came, failed; wedges closed by the seam tool and
// seams it left to the front; the same for the paving driver run face by
// face in its adaptive size mode, where the seam tool is used. Run: build/bench/bench_surface_meshers [file-index...].
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <utility>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "mesh/afront_mesher.h"
#include "mesh/paving_mesh_drv.h"
#include "mesh/quadpaver/paver_entry.h"
#include "mesh/regions/row_check.h"
#include "mesh/front3d_services.h"
#include "mesh/surf_mesh_switches.h"
#include "mesh/tessellate/tess_drivers.h"
#include "tests/mesh/mesher_fixture.h"

#include "mesher_tally.h"

// The four-sided region mesher and the seam tool as the linker hands them
// to the paving driver: run, then their outcome counted.
void real_surf4lmesh(const int&, const int&, int&, int*, float*, float*, float*, float*, int*, const float*,
                     const int&, const int&, int&, const int&, int&, int&) asm(
    "__real__Z10surf4lmeshRKiS0_RiPiPfS3_S3_S3_S2_PKfS0_S0_S1_S0_S1_S1_");
void real_seamtool(const int&, int*, const int&, const int&, float*, float*, int*, const int&, const float&,
                   const int&, const int&, int&, const int&, const int&, const int&, const float*, const float&,
                   const int&, const float*, const float&, int&, int&, int&) asm(
    "__real__Z8seamtoolRKiPiS0_S0_PfS2_S1_S0_RKfS0_S0_RiS0_S0_S0_PS3_S4_S0_S6_S4_S5_S5_S5_");

namespace {

using namespace bench;

// What the region mesher and the seam tool did in one paving run.
struct RegionTally {
  long regions = 0, finished = 0, handed_back = 0, refused = 0, failed = 0;
  long seams = 0, wedges = 0, short_rows = 0, crossings = 0, seam_failed = 0;
  void print() const {
    auto pct = [&](long x, long of) { return of ? 100.0 * double(x) / double(of) : 0.0; };
    std::printf("  %-22s four-sided regions %ld: finished %ld (%.1f%%), handed back %ld (%.1f%%), refused %ld, "
                "failed %ld\n",
                "", regions, finished, pct(finished, regions), handed_back, pct(handed_back, regions), refused, failed);
    std::printf("  %-22s seam tool calls %ld: wedges closed %ld, rows too short %ld, row crossings %ld, failed %ld\n",
                "", seams, wedges, short_rows, crossings, seam_failed);
    std::printf("  %-22s row checks: other loops scanned %ld, passed over by their box %ld, front edges tested %ld; "
                "loops split %ld, joined %ld, crossings unresolved %ld\n",
                "", ROWCHECKWORK.loops_scanned - work.loops_scanned, ROWCHECKWORK.loops_skipped - work.loops_skipped,
                ROWCHECKWORK.edges - work.edges, ROWCHECKWORK.splits - work.splits, ROWCHECKWORK.joins - work.joins,
                ROWCHECKWORK.unresolved - work.unresolved);
  }
  RowCheckWork work = ROWCHECKWORK;  // the counts when the run started
};
RegionTally region_tally;

}  // namespace

extern "C" void __wrap__Z10surf4lmeshRKiS0_RiPiPfS3_S3_S3_S2_PKfS0_S0_S1_S0_S1_S1_(
    const int& ns, const int& istart, int& iend, int* nodes, float* u, float* v, float* a, float* b, int* type,
    const float* sizes, const int& uniform, const int& part, int& nqflg, const int& nbase, int& handback,
    int& meshflg) {
  const int elems = NELEM;
  real_surf4lmesh(ns, istart, iend, nodes, u, v, a, b, type, sizes, uniform, part, nqflg, nbase, handback, meshflg);
  RegionTally& t = region_tally;
  ++t.regions;
  if (meshflg > 0) ++t.failed;
  else if (handback == 1) ++t.handed_back;
  else if (NELEM == elems) ++t.refused;
  else ++t.finished;
}

extern "C" void __wrap__Z8seamtoolRKiPiS0_S0_PfS2_S1_S0_RKfS0_S0_RiS0_S0_S0_PS3_S4_S0_S6_S4_S5_S5_S5_(
    const int& ns, int* nodes, const int& n1, const int& n2, float* u, float* v, int* type, const int& part,
    const float& size, const int& j, const int& check, int& nint, const int& nc1, const int& nc2, const int& nl,
    const float* el, const float& ll, const int& nr, const float* er, const float& lr, int& ndo, int& nback,
    int& err) {
  const int closed = ndo;
  real_seamtool(ns, nodes, n1, n2, u, v, type, part, size, j, check, nint, nc1, nc2, nl, el, ll, nr, er, lr, ndo,
                nback, err);
  RegionTally& t = region_tally;
  ++t.seams;
  if (err > 0) ++t.seam_failed;
  else if (nback == 1) ++t.short_rows;
  else if (nint != 0) ++t.crossings;
  else t.wedges += ndo - closed;
}

int main(int argc, char** argv) {
  const std::string data = data_dir();
  struct Run {
    int file;
    float size;
  };
  const std::vector<Run> runs = runs_named<Run>({{2, 0.2f}, {0, 10}, {3, 20}}, argc, argv);
  char tmpl[] = "/tmp/kv_meshers_XXXXXX";
  const char* dir = mkdtemp(tmpl);
  const bool have_gmsh = std::system("gmsh --version > /dev/null 2>&1") == 0;
  // Gmsh's own start: the mean time of meshing a unit square as one element.
  double gmsh_start = 0;
  if (have_gmsh) {
    Tally probe("start");
    for (int i = 0; i < 3; ++i) gmsh(probe, mesher_fixture::unit_square(), 10, dir);
    gmsh_start = probe.seconds / 3;
    std::printf("Gmsh takes %.3f s to start and mesh one square; its times below include that per face\n",
                gmsh_start);
  }
  for (Run run : runs) {
    mesher_fixture::reset_model();
    const float chord = run.size / 50;
    auto faces = iges_faces::load_file(data, run.file, 1, 1e-3);
    if (faces.empty()) {
      std::printf("%s: cannot be read under %s\n", iges_faces::files()[size_t(run.file)].c_str(), data.c_str());
      continue;
    }
    std::vector<int> surfs;
    for (const auto& f : faces) surfs.push_back(f.surf);
    const auto bdys = mesher_fixture::place_boundaries(surfs, run.size, chord);
    if (bdys.size() != faces.size()) {
      std::printf("%s: the boundary stage failed\n", iges_faces::files()[size_t(run.file)].c_str());
      continue;
    }
    Tally front("front + fallback"), front_only("front alone"), domain("domain triangulation"), occ("BRepMesh"),
        gm("Gmsh 4.8 (recombined)"), front3d("3-D front + fallback"), front3d_only("3-D front alone"),
        gm_tri("Gmsh 4.8 (triangles)"), grid("grid tessellation"), paver("quad paver"),
        pave_adaptive("paving, adaptive sizes");
    const mesher_fixture::Mesher tessellation = tessellate_copy;
    const mesher_fixture::Mesher with_fallback = [&](const int& s, const int& part, const int* nodes, const int& nloop,
                                                     const int* ends, float* bu, float* bv, const float* seglen,
                                                     const int* lends, const float& c, const float& cosang,
                                                     const float& maxsize, const float& minsize, int& es, int& ns,
                                                     int& fail) {
      const auto t0 = Clock::now();
      mesh_free_form_surf(s, part, nodes, nloop, ends, bu, bv, seglen, lends, c, cosang, maxsize, minsize, es, ns, fail);
      front_only.seconds += since(t0);
      ++front_only.faces;
      if (fail != 1) return;
      ++front_only.given_up;
      fail = 0;
      mesh_surfs_via_dom_trian(s, part, nodes, nloop, ends, bu, bv, seglen, lends, c, cosang, maxsize, minsize, es, ns,
                               fail);
    };
    const mesher_fixture::Mesher front3d_fallback = [&](const int& s, const int& part, const int* nodes,
                                                        const int& nloop, const int* ends, float* bu, float* bv,
                                                        const float* seglen, const int* lends, const float& c,
                                                        const float& cosang, const float& maxsize,
                                                        const float& minsize, int& es, int& ns, int& fail) {
      const auto t0 = Clock::now();
      mesh_surf_via_3d_front(s, part, nodes, nloop, ends, bu, bv, seglen, lends, maxsize, es, ns, fail);
      front3d_only.seconds += since(t0);
      ++front3d_only.faces;
      if (fail != 1) return;
      ++front3d_only.given_up;
      fail = 0;
      const int kept = ELEMTYPE2D;
      ELEMTYPE2D = 1;  // pure triangles, as the triangle mesh driver asks
      mesh_surfs_via_dom_trian(s, part, nodes, nloop, ends, bu, bv, seglen, lends, c, cosang, maxsize, minsize, es, ns,
                               fail);
      ELEMTYPE2D = kept;
    };
    for (size_t i = 0; i < faces.size(); ++i) {
      ours(front3d, front3d_fallback, bdys[i], run.size, chord);
      if (have_gmsh) gmsh(gm_tri, faces[i].face, run.size, dir, true);
      ours(front, with_fallback, bdys[i], run.size, chord);
      ours(domain, mesh_surfs_via_dom_trian, bdys[i], run.size, chord);
      ours(paver, mesher_fixture::quad_paver, bdys[i], run.size, chord);
      brepmesh(occ, faces[i].face, chord);
      ours(grid, tessellation, bdys[i], run.size, chord);
      if (have_gmsh) gmsh(gm, faces[i].face, run.size, dir);
    }
    // The paving driver face by face in its adaptive size mode, where the
    // seam tool closes the narrow wedges of the front.
    region_tally = RegionTally{};
    for (size_t i = 0; i < faces.size(); ++i) ours(pave_adaptive, mesher_fixture::paving_driver(1), bdys[i], run.size, chord);
    const RegionTally adaptive_regions = region_tally;
    // The paving mesh driver on all faces at once as the binder part: its
    // own common-edge-node stage is inside its time.
    Tally pave("paving driver");
    {
      std::memset(PARTNAME[1], ' ', PARTNAME_LEN);
      std::memcpy(PARTNAME[1], "C_BINDER", 8);
      PARTON[1] = 1;
      for (const auto& f : faces) SURFREC[f.surf][1] = 1;
      const int e0 = NELEM + 1;
      region_tally = RegionTally{};
      const auto t0 = Clock::now();
      BINDERMESH(run.size);
      pave.seconds = since(t0);
      pave.faces = int(faces.size());
      for (int e = e0; e <= NELEM; ++e) {
        const int nn = ELNNODE(ELCODE[e]);
        if (ELEMREC[e][0] < 1 || nn < 3) continue;
        std::vector<P3> p;
        for (int k = 0; k < nn; ++k) {
          const float* x = NODXYZ[ELEMREC[e][2 + k]];
          p.push_back({x[0], x[1], x[2]});
        }
        pave.add(p);
      }
      for (const auto& f : faces) pave.given_up += SURFREC[f.surf][9] == 10 ? 0 : 1;
    }
    std::printf("%s: %zu faces at size %g, chordal deviation %g\n", iges_faces::files()[size_t(run.file)].c_str(),
                faces.size(), double(run.size), double(chord));
    pave.print();
    region_tally.print();
    pave_adaptive.print();
    adaptive_regions.print();
    for (const Tally* t : {&front, &domain, &front3d, &paver, &grid, &occ, &gm, &gm_tri})
      if (t->faces) t->print();
    for (const Tally* t : {&gm, &gm_tri})
      if (t->faces)
        std::printf("  %-22s %8.3f s without its start per face\n", t->name.c_str(), t->seconds - t->faces * gmsh_start);
    std::printf("  %-22s %8.3f s, gave up on %d of %d faces\n", front3d_only.name.c_str(), front3d_only.seconds,
                front3d_only.given_up, front3d_only.faces);
    std::printf("  %-22s %8.3f s, gave up on %d of %d faces\n", front_only.name.c_str(), front_only.seconds,
                front_only.given_up, front_only.faces);
  }
  std::string rm = std::string("rm -rf '") + dir + "'";
  return std::system(rm.c_str()) == 0 ? 0 : 1;
}
