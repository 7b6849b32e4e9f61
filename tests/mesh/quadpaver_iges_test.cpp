// The quad paver on every distinct face of three shared IGES files: each
// face gets a conforming mesh, mostly quads, facing the surface normal and
// of the face's area (within 0.5 %, 1.5 % on heartValve's curved faces at
// size 10: the paver sizes by the element size alone, and the chords of
// its flat quads cut the curvature there; the clean-up's smoothing evens
// the quads out, which loses a little more of it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "geometry/iges_faces.h"
#include "kvtest.h"
#include "mesh/quadpaver/paver_entry.h"
#include "mesher_fixture.h"

namespace {

using namespace mesher_fixture;

const Mesher quad_paver = [](const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                             float* bu, float* bv, const float*, const int*, const float&, const float&,
                             const float& size, const float&, int& es, int& ns, int& fail) {
  es = ns = 0;
  create_quad_(s, part, nodes, nloop, ends, bu, bv, size, fail);
};

TEST(QuadPaverIges, EveryFaceOfThreeFiles) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  struct Case {
    int file;  // of iges_faces::files()
    float size;
    double area_tol;  // relative
  } cases[] = {{0, 10, 0.005}, {0, 20, 0.005}, {2, 0.2f, 0.005}, {3, 10, 0.015}};
  for (const Case& c : cases) {
    IgesRun run;
    ASSERT_TRUE(load_iges_run(data, c.file, c.size, run));
    const auto& faces = run.faces;
    const auto& bdys = run.bdys;
    const float chord = run.chord;
    int quads = 0, elems = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
      const std::string name = iges_faces::files()[size_t(c.file)] + " size " + std::to_string(c.size) + " face " +
                               std::to_string(i);
      SCOPED_TRACE(name);
      const MeshRun r = run_mesher(quad_paver, bdys[i], c.size, chord);
      ASSERT_EQ(r.fail, 0);
      const mesh_check::Report rep = r.check(bdys[i], faces[i].occ);
      quads += rep.quads, elems += rep.elements;
      EXPECT_TRUE(rep.conforming()) << rep.text();
      EXPECT_EQ(rep.normal_flips, 0) << rep.text();
      const double exact = mesh_check::face_area(faces[i].face);
      EXPECT_LE(std::fabs(rep.area - exact), c.area_tol * exact) << "exact " << exact << ", " << rep.text();
    }
    EXPECT_GE(quads, elems * 9 / 10) << iges_faces::files()[size_t(c.file)] << " size " << c.size;
  }
}

}  // namespace
