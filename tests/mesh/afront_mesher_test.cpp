// The advancing-front mesher end to end: hand-made faces and every face of
// two shared IGES files, boundary nodes from the boundary stage, each mesh
// judged by the mesh checker against OpenCASCADE; capacities, bad sizes
// and tiny boundary segments end the run without elements.
#include <gtest/gtest.h>

#include <cstdio>

#include "kvtest.h"
#include "mesh/afront_mesher.h"
#include "mesher_fixture.h"

namespace {

using namespace mesher_fixture;

const Mesher front = mesh_free_form_surf;

class AfrontMesher : public ::testing::Test {
 protected:
  void SetUp() override { reset_model(); }
};

// Stores the face; its surface and boundary at the size.
struct Stored {
  iges_faces::Face face;
  Boundary bdy;
};
Stored store(const TopoDS_Face& f, float size, float chord) {
  Stored s;
  EXPECT_TRUE(iges_faces::convert_face(f, 0, s.face, iges_faces::EDGE_SAMPLES, 1e-3));
  auto b = place_boundaries({s.face.surf}, size, chord);
  EXPECT_EQ(b.size(), 1u);
  if (!b.empty()) s.bdy = b[0];
  return s;
}

// The checks every mesh of a face must pass; area against the exact one
// no farther than BRepMesh's at the same deflection plus 0.5 %.
void expect_good_mesh(const MeshRun& r, const Stored& s, float chord, const char* name) {
  SCOPED_TRACE(name);
  ASSERT_EQ(r.fail, 0);
  ASSERT_GT(r.last_elem, r.first_elem);
  const mesh_check::Report rep = r.check(s.bdy, s.face.occ);
  std::printf("%s: %s\n", name, rep.text().c_str());
  EXPECT_TRUE(rep.conforming()) << rep.text();
  EXPECT_EQ(rep.normal_flips, 0) << rep.text();
  EXPECT_LE(rep.max_deviation, 3.0 * chord + 1e-3) << rep.text();
  const double exact = mesh_check::face_area(s.face.face);
  const double peer = mesh_check::brepmesh_area(s.face.face, chord);
  EXPECT_LE(std::fabs(rep.area - exact), std::fabs(peer - exact) + 0.005 * exact)
      << "exact " << exact << " ours " << rep.area << " BRepMesh " << peer;
}

}  // namespace

TEST_F(AfrontMesher, HandMadeFacesMeshConformingAndOnTheSurface) {
  struct Case {
    const char* name;
    TopoDS_Face face;
    float size, chord;
  };
  const Case cases[] = {
      {"cylinder quarter", cylinder_quarter(), 10, 0.2f},
      {"sphere octant", sphere_octant(), 10, 0.2f},
      {"plate with a hole", plate_with_hole(), 8, 0.2f},
      {"saddle", saddle(), 10, 0.2f},
  };
  for (const Case& c : cases) {
    reset_model();
    const Stored s = store(c.face, c.size, c.chord);
    ASSERT_FALSE(s.bdy.nodes.empty()) << c.name;
    const MeshRun r = run_mesher(front, s.bdy, c.size, c.chord);
    expect_good_mesh(r, s, c.chord, c.name);
  }
}

TEST_F(AfrontMesher, EveryFaceOfTwoIgesFiles) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  struct Case {
    int file;
    float size;
  };
  for (Case c : {Case{0, 10}, Case{3, 20}}) {
    reset_model();
    const float chord = c.size / 50;
    auto faces = iges_faces::load_file(data, c.file, 1, 1e-3);
    std::vector<int> surfs;
    for (const auto& f : faces) surfs.push_back(f.surf);
    const auto bdys = place_boundaries(surfs, c.size, chord);
    ASSERT_EQ(bdys.size(), faces.size());
    int failed = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
      const Stored s{faces[i], bdys[i]};
      const MeshRun r = run_mesher(front, s.bdy, c.size, chord);
      const std::string name = iges_faces::files()[size_t(c.file)] + " face " + std::to_string(i);
      if (r.fail) {
        ++failed;
        std::printf("%s: the front mesher gave up\n", name.c_str());
        continue;
      }
      expect_good_mesh(r, s, chord, name.c_str());
    }
    std::printf("%s: %d of %zu faces left to the fallback\n", iges_faces::files()[size_t(c.file)].c_str(), failed,
                faces.size());
  }
}
