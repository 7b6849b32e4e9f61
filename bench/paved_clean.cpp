// The quad paver with its clean-up (`create_quad_`) beside the same paving
// without it (the die-face entry `create_quad_2` with both size limits at
// the element size) on every face of the shared IGES files marsCapsule.igs
// (size 0.2), nozzleAndCavity.igs (10) and heartValve.igs (20), and on a
// large paved mesh: the plate with a hole (100 x 60, hole radius 15) at
// size 0.4. Per run: time, elements, time per 1,000 elements, the share of
// the clean-up in the time of create_quad_ (the clean-up's own time: this
// program is linked with the clean-up wrapped by a timer), and the
// quality measured alike on both: share of quads, smallest angle, smallest
// scaled Jacobian, largest quad skew. Gmsh's figures on the same faces are
// those of bench_surface_meshers.
// Run: build/bench/bench_paved_clean [file-index...] (-1 for the plate).
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mesh/pavedclean/local_size_paving.h"
#include "mesh/quadpaver/paver_entry.h"
#include "tests/mesh/mesher_fixture.h"

#include "mesher_tally.h"

// The clean-up as the linker hands it to create_quad_: timed, then run.
void real_clean_paved_mesh(PaveSurface&, NodeSlot*, int, float, ElemList&, int&) asm(
    "__real__Z16clean_paved_meshR11PaveSurfaceP8NodeSlotifR8ElemListRi");
double clean_seconds = 0;
extern "C" void __wrap__Z16clean_paved_meshR11PaveSurfaceP8NodeSlotifR8ElemListRi(PaveSurface& ps, NodeSlot* table,
                                                                                   int count, float h,
                                                                                   ElemList& elems, int& status) {
  const auto start = std::chrono::steady_clock::now();
  real_clean_paved_mesh(ps, table, count, h, elems, status);
  clean_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

std::string data_dir() {
  const char* env = std::getenv("KV_SHARED_DATA_DIR");
  return env && *env ? env : KV_SHARED_DATA_DIR;
}

struct Tally {
  double seconds = 0;
  int given_up = 0;
  std::vector<mesh_check::Elem> elems;
  mesh_check::Quality quality() const {
    return mesh_check::quality(elems,
                               [](int n) { return std::array<double, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; });
  }
  void print(const char* name) const {
    const mesh_check::Quality q = quality();
    std::printf("  %-16s %8.3f s %8d elem (%5.1f%% quads) %7.3f s per 1000, given up %d; min angle %5.1f, "
                "min scaled Jacobian %.3f, max skew %.3f\n",
                name, seconds, q.elements, 100 * q.quad_share(), q.elements ? 1000 * seconds / q.elements : 0.0,
                given_up, q.min_angle, q.min_jacobian, q.max_skew);
  }
};

// Both pavings of the faces; the model keeps every mesh, so the node
// coordinates stay there for the quality.
void run(const std::string& title, const std::vector<int>& surfs, float size) {
  const float chord = size / 50;
  const auto bdys = mesher_fixture::place_boundaries(surfs, size, chord);
  if (bdys.size() != surfs.size()) {
    std::printf("%s: the boundary stage failed\n", title.c_str());
    return;
  }
  Tally with, without;
  clean_seconds = 0;
  for (const auto& b : bdys)
    for (int clean = 1; clean >= 0; --clean) {
      Tally& t = clean ? with : without;
      const auto start = Clock::now();
      const auto& mesher = clean ? mesher_fixture::quad_paver : mesher_fixture::quad_paver_uncleaned;
      const mesher_fixture::MeshRun r = mesher_fixture::run_mesher(mesher, b, size, chord);
      t.seconds += since(start);
      if (r.fail) {
        ++t.given_up;
        continue;
      }
      const auto e = r.elems();
      t.elems.insert(t.elems.end(), e.begin(), e.end());
    }
  std::printf("%s: %zu faces at size %g\n", title.c_str(), surfs.size(), double(size));
  with.print("with clean-up");
  without.print("without");
  if (with.seconds > 0)
    std::printf("  %-16s %8.3f s, %.1f%% of the time with it\n", "clean-up", clean_seconds,
                100 * clean_seconds / with.seconds);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string data = data_dir();
  struct Run {
    int file;  // of iges_faces::files(), -1 the plate
    float size;
  };
  const std::vector<Run> runs = bench::runs_named<Run>({{2, 0.2f}, {0, 10}, {3, 20}, {-1, 0.4f}}, argc, argv);
  for (Run r : runs) {
    mesher_fixture::reset_model();
    std::vector<int> surfs;
    std::string title;
    if (r.file < 0) {
      iges_faces::Face face;
      if (!iges_faces::convert_face(mesher_fixture::plate_with_hole(), 0, face, iges_faces::EDGE_SAMPLES, 1e-3)) {
        std::printf("the plate cannot be stored\n");
        continue;
      }
      surfs.push_back(face.surf);
      title = "plate with a hole";
    } else {
      const auto faces = iges_faces::load_file(data, r.file, 1, 1e-3);
      if (faces.empty()) {
        std::printf("%s: cannot be read under %s\n", iges_faces::files()[size_t(r.file)].c_str(), data.c_str());
        continue;
      }
      for (const auto& f : faces) surfs.push_back(f.surf);
      title = iges_faces::files()[size_t(r.file)];
    }
    run(title, surfs, r.size);
  }
  return 0;
}
