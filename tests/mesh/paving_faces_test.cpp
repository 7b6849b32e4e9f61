// The paving driver on curved faces stored as model surfaces, with their
// boundary nodes placed by the drivers' boundary stage, judged by the mesh
// checker against the exact OpenCASCADE surface: conformity, orientation,
// nodes on the surface, and the area.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/paving_driver.h"
#include "mesher_fixture.h"

namespace {

using namespace mesher_fixture;

TEST(PavingFaces, CurvedFaces) {
  struct Case {
    const char* name;
    TopoDS_Face face;
    float size;
  };
  const Case cases[] = {
      {"quarter cylinder", cylinder_quarter(), 8},
      // Four equal sides: the mapped four-sided mesher, whose rows must
      // stop short of the far side, shorter across the middle than along
      // the sides.
      {"saddle", saddle(), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_model();
    const float chord = 0.5f;
    iges_faces::Face face;
    ASSERT_TRUE(iges_faces::convert_face(c.face, 0, face, iges_faces::EDGE_SAMPLES, 1e-3));
    auto bs = place_boundaries({face.surf}, c.size, chord);
    ASSERT_EQ(bs.size(), 1u);
    const MeshRun r = run_mesher(paving_driver(0), bs[0], c.size, chord);
    EXPECT_EQ(r.fail, 0);
    std::set<int> nodes(bs[0].nodes.begin(), bs[0].nodes.end());
    for (int n = r.first_node; n <= r.last_node; ++n)
      if (NDMARK[n] != -1) nodes.insert(n);
    // Elements the paver deleted keep no nodes: left out.
    std::vector<mesh_check::Elem> live;
    for (int e = r.first_elem; e <= r.last_elem; ++e) {
      const int nn = ELNNODE(ELCODE[e]);
      if (nn == 0) continue;
      mesh_check::Elem x;
      x.count = nn;
      for (int k = 0; k < nn; ++k) x.n[size_t(k)] = ELEMREC[e][2 + k];
      live.push_back(x);
    }
    const mesh_check::Report rep = mesh_check::check(
        live, bs[0].segments(), nodes,
        [](int n) { return std::array<float, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; }, face.occ);
    std::printf("%s: %s\n", c.name, rep.text().c_str());
    EXPECT_TRUE(rep.conforming()) << rep.text();
    EXPECT_EQ(rep.normal_flips, 0) << rep.text();
    EXPECT_GT(rep.min_angle, 30) << rep.text();  // no row folded onto another
    EXPECT_LE(rep.max_deviation, 3.0 * chord + 1e-3) << rep.text();
    const double exact = mesh_check::face_area(face.face);
    EXPECT_NEAR(rep.area, exact, 0.01 * exact) << rep.text();
  }
}

}  // namespace
