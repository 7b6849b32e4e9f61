// The quad paver on every distinct face of three shared IGES files: each
// face gets a conforming mesh, mostly quads, facing the surface normal and
// of the face's area (within 0.5 %, 1.5 % on heartValve's curved faces at
// size 10: the paver sizes by the element size alone, and the chords of
// its flat quads cut the curvature there; the clean-up's smoothing evens
// the quads out, which loses a little more of it; at size 20 its smallest
// faces, two or three elements across a strong bend, lose up to 5 %;
// paved_area_test.cpp shows the whole shortfall to be that chord). The
// same faces paved without the clean-up hold to the same checks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "geometry/iges_faces.h"
#include "kvtest.h"
#include "mesher_fixture.h"

namespace {

using namespace mesher_fixture;

struct IgesCase {
  int file;  // of iges_faces::files()
  float size;
  double area_tol;  // relative
};

// Both with and without the clean-up; the quality of each beside the
// other (the share of quads, smallest angle, smallest scaled Jacobian,
// largest skew over all faces of the file). One case per file and size.
class QuadPaverIges : public ::testing::TestWithParam<IgesCase> {};

TEST_P(QuadPaverIges, EveryFaceOfTheFile) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const IgesCase& c = GetParam();
  std::printf("%-22s %5s %-6s %6s %6s %9s %8s %6s\n", "file", "size", "clean", "elems", "quads%", "min angle",
              "min jac", "skew");
  for (int clean = 1; clean >= 0; --clean) {
    IgesRun run;
    ASSERT_TRUE(load_iges_run(data, c.file, c.size, run));
    const auto& faces = run.faces;
    const auto& bdys = run.bdys;
    const float chord = run.chord;
    std::vector<mesh_check::Elem> all;
    for (size_t i = 0; i < faces.size(); ++i) {
      const std::string name = iges_faces::files()[size_t(c.file)] + " size " + std::to_string(c.size) + " face " +
                               std::to_string(i) + (clean ? "" : " without the clean-up");
      SCOPED_TRACE(name);
      const MeshRun r = run_mesher(clean ? quad_paver : quad_paver_uncleaned, bdys[i], c.size, chord);
      ASSERT_EQ(r.fail, 0);
      const mesh_check::Report rep = r.check(bdys[i], faces[i].occ);
      EXPECT_TRUE(rep.conforming()) << rep.text();
      EXPECT_EQ(rep.normal_flips, 0) << rep.text();
      const double exact = mesh_check::face_area(faces[i].face);
      EXPECT_LE(std::fabs(rep.area - exact), c.area_tol * exact) << "exact " << exact << ", " << rep.text();
      const auto e = r.elems();
      all.insert(all.end(), e.begin(), e.end());
    }
    const mesh_check::Quality q = mesh_check::quality(
        all, [](int n) { return std::array<double, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; });
    std::printf("%-22s %5g %-6s %6d %6.1f %9.1f %8.3f %6.3f\n", iges_faces::files()[size_t(c.file)].c_str(),
                double(c.size), clean ? "on" : "off", q.elements, 100 * q.quad_share(), q.min_angle, q.min_jacobian,
                q.max_skew);
    if (clean) {
      EXPECT_GE(q.quad_share(), 0.9) << iges_faces::files()[size_t(c.file)] << " size " << c.size;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, QuadPaverIges,
                         ::testing::Values(IgesCase{0, 10, 0.005}, IgesCase{0, 20, 0.005}, IgesCase{2, 0.2f, 0.005},
                                           IgesCase{3, 10, 0.015}, IgesCase{3, 20, 0.05}));

}  // namespace
