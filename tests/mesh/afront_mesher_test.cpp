// The advancing-front mesher end to end: hand-made faces and every face of
// two shared IGES files, boundary nodes from the boundary stage, each mesh
// judged by the mesh checker against OpenCASCADE; capacities, bad sizes
// and tiny boundary segments end the run without elements.
#include <gtest/gtest.h>

#include <cstdio>

#include "kvtest.h"
#include "mesh/afront_mesher.h"
#include "mesh/domain_swap_passes.h"
#include "mesher_fixture.h"

namespace {

using namespace mesher_fixture;

const Mesher front = mesh_free_form_surf;
const Mesher domain = mesh_surfs_via_dom_trian;
// The drivers' order: the front mesher, and the domain triangulation of the
// same surface when it gives up.
const Mesher with_fallback = [](const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                                float* bu, float* bv, const float* seglen, const int* lends, const float& chord,
                                const float& cosang, const float& maxsize, const float& minsize, int& es, int& ns,
                                int& fail) {
  mesh_free_form_surf(s, part, nodes, nloop, ends, bu, bv, seglen, lends, chord, cosang, maxsize, minsize, es, ns,
                      fail);
  if (fail != 1) return;
  fail = 0;
  mesh_surfs_via_dom_trian(s, part, nodes, nloop, ends, bu, bv, seglen, lends, chord, cosang, maxsize, minsize, es,
                           ns, fail);
};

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

// Every hand-made face, and every face of nozzleAndCavity.igs at size 10
// and of heartValve.igs at size 20, meshed by m. all: every face must get
// a mesh (else the faces given up are counted).
void mesh_fixtures(const Mesher& m, const char* tag) {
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
    const MeshRun r = run_mesher(m, s.bdy, c.size, c.chord);
    expect_good_mesh(r, s, c.chord, (std::string(tag) + " " + c.name).c_str());
    if (std::string(c.name) == "sphere octant") {
      // The pole (0, 0, 50) is never the corner of a quad.
      int quads_at_pole = 0, at_pole = 0;
      for (const auto& e : r.elems())
        for (int k = 0; k < e.count; ++k) {
          const float* x = NODXYZ[e.n[size_t(k)]];
          if (std::fabs(x[0]) < 1e-3f && std::fabs(x[1]) < 1e-3f && std::fabs(x[2] - 50) < 1e-3f)
            ++at_pole, quads_at_pole += e.count == 4;
        }
      EXPECT_GT(at_pole, 0) << tag;
      EXPECT_EQ(quads_at_pole, 0) << tag;
    }
  }
}

int mesh_iges_faces(const Mesher& m, const char* tag) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) return -1;
  struct Case {
    int file;
    float size;
  };
  int failed = 0;
  for (Case c : {Case{0, 10}, Case{3, 20}}) {
    IgesRun run;
    const bool loaded = load_iges_run(data, c.file, c.size, run);
    EXPECT_TRUE(loaded);
    if (!loaded) return -1;
    const auto& faces = run.faces;
    const auto& bdys = run.bdys;
    const float chord = run.chord;
    for (size_t i = 0; i < faces.size(); ++i) {
      const Stored s{faces[i], bdys[i]};
      const MeshRun r = run_mesher(m, s.bdy, c.size, chord);
      const std::string name = std::string(tag) + " " + iges_faces::files()[size_t(c.file)] + " face " + std::to_string(i);
      if (r.fail) {
        ++failed;
        std::printf("%s: given up\n", name.c_str());
        EXPECT_EQ(NNODE, r.first_node - 1) << "a run that gives up takes its nodes out again";
        continue;
      }
      expect_good_mesh(r, s, chord, name.c_str());
    }
  }
  return failed;
}

}  // namespace

TEST_F(AfrontMesher, HandMadeFacesMeshConformingAndOnTheSurface) { mesh_fixtures(front, "front"); }

TEST_F(AfrontMesher, DomainTriangulationMeshesTheSameFaces) { mesh_fixtures(domain, "domain"); }

TEST_F(AfrontMesher, EveryFaceOfTwoIgesFiles) {
  const int failed = mesh_iges_faces(front, "front");
  if (failed < 0) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  // Boundary points a rounding error outside the parameter window (v of
  // -5e-17) still bound the front: no face is given up.
  EXPECT_EQ(failed, 0);
}

TEST_F(AfrontMesher, EveryFaceOfTwoIgesFilesByDomainTriangulation) {
  const int failed = mesh_iges_faces(domain, "domain");
  if (failed < 0) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  EXPECT_EQ(failed, 0);
}

TEST_F(AfrontMesher, EveryFaceOfTwoIgesFilesGetsAMeshWithTheFallback) {
  const int failed = mesh_iges_faces(with_fallback, "fallback");
  if (failed < 0) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  EXPECT_EQ(failed, 0);
}

TEST_F(AfrontMesher, UnitSquareGolden) {
  const Stored s = store(unit_square(), 0.25f, 0.01f);
  const MeshRun r = run_mesher(front, s.bdy, 0.25f, 0.01f);
  ASSERT_EQ(r.fail, 0);
  std::string got;
  char b[128];
  for (int n = r.first_node; n <= r.last_node; ++n) {
    std::snprintf(b, sizeof b, "%d:%.4f,%.4f,%.4f ", n - r.first_node, NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]);
    got += b;
  }
  got += "| ";
  for (const auto& e : r.elems()) {
    for (int k = 0; k < e.count; ++k) {
      const int n = e.n[size_t(k)];
      // Boundary nodes by their position, new nodes by their order.
      if (n >= r.first_node)
        std::snprintf(b, sizeof b, "n%d", n - r.first_node);
      else
        std::snprintf(b, sizeof b, "(%.2f,%.2f)", NODXYZ[n][0], NODXYZ[n][1]);
      got += b;
      got += k + 1 < e.count ? "-" : " ";
    }
  }
  // Nine interior nodes on the quarter lines and sixteen quads, each written
  // clockwise in (u, v) as the front leaves them.
  EXPECT_EQ(got,
            "0:0.2500,0.7500,0.0000 1:0.5000,0.7500,0.0000 2:0.7500,0.2500,0.0000 "
            "3:0.7500,0.5000,0.0000 4:0.2500,0.5000,0.0000 5:0.2500,0.2500,0.0000 "
            "6:0.5000,0.2500,0.0000 7:0.7500,0.7500,0.0000 8:0.5000,0.5000,0.0000 | n3-n2-n6-n8 "
            "n6-n5-n4-n8 n1-n7-n3-n8 n4-n0-n1-n8 n1-(0.50,1.00)-(0.75,1.00)-n7 "
            "(1.00,0.75)-(1.00,0.50)-n3-n7 (0.75,1.00)-(1.00,1.00)-(1.00,0.75)-n7 "
            "n2-(0.75,0.00)-(0.50,0.00)-n6 (1.00,0.50)-(1.00,0.25)-n2-n3 (0.50,0.00)-(0.25,0.00)-n5-n6 "
            "(0.00,0.25)-(0.00,0.50)-n4-n5 (0.25,0.00)-(0.00,0.00)-(0.00,0.25)-n5 "
            "(0.00,0.50)-(0.00,0.75)-n0-n4 (1.00,0.25)-(1.00,0.00)-(0.75,0.00)-n2 "
            "n0-(0.25,1.00)-(0.50,1.00)-n1 (0.00,0.75)-(0.00,1.00)-(0.25,1.00)-n0 ");
}

TEST_F(AfrontMesher, FailuresWriteNothing) {
  const Stored s = store(unit_square(), 0.25f, 0.01f);
  const int nodes = NNODE, elems = NELEM;
  {
    SCOPED_TRACE("no loops: nothing done, flags untouched");
    int es = -5, ns = -5, fail = -5;
    Boundary b = s.bdy;
    mesh_free_form_surf(b.surf, 1, b.nodes.data(), 0, b.ends.data(), b.u.data(), b.v.data(), b.seglen.data(),
                        b.lends.data(), 0.01f, 0.9f, 0.25f, 0.025f, es, ns, fail);
    EXPECT_EQ(fail, -5);
    EXPECT_EQ(NNODE, nodes);
  }
  struct Bad {
    const char* name;
    float chord, maxsize, minsize;
  };
  for (Bad c : {Bad{"zero maximum size", 0.01f, 0, 0.01f}, Bad{"negative maximum size", 0.01f, -1, 0.01f},
                Bad{"NaN size", 0.01f, std::nanf(""), 0.01f}, Bad{"zero minimum size and chord", 0, 0.25f, 0}}) {
    SCOPED_TRACE(c.name);
    int es = 0, ns = 0, fail = 0;
    Boundary b = s.bdy;
    mesh_free_form_surf(b.surf, 1, b.nodes.data(), int(b.ends.size()), b.ends.data(), b.u.data(), b.v.data(),
                        b.seglen.data(), b.lends.data(), c.chord, 0.9f, c.maxsize, c.minsize, es, ns, fail);
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(NNODE, nodes);
    EXPECT_EQ(NELEM, elems);
  }
  {
    SCOPED_TRACE("node table full");
    NODECAP = NNODE + 2;
    const MeshRun r = run_mesher(front, s.bdy, 0.25f, 0.01f);
    EXPECT_EQ(r.node_status, 2);
    EXPECT_EQ(NELEM, elems);
    NODECAP = NODE_SLOTS;
  }
  {
    SCOPED_TRACE("element table full");
    ELEMCAP = NELEM + 3;
    const MeshRun r = run_mesher(front, s.bdy, 0.25f, 0.01f);
    EXPECT_EQ(r.elem_status, 1);
    EXPECT_EQ(r.fail, 0);
    EXPECT_EQ(NELEM, elems);
    ELEMCAP = ELEM_SLOTS;
  }
  {
    SCOPED_TRACE("a boundary segment of 0.0005");
    Boundary b = s.bdy;
    // A node 0.0005 after the first one along the first segment.
    const float* p = NODXYZ[b.nodes[0]];
    const float* q = NODXYZ[b.nodes[1]];
    const float len = b.seglen[0], t = 0.0005f / len;
    const float x[3] = {p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), p[2] + t * (q[2] - p[2])};
    const int n = add_node(x);
    b.nodes.insert(b.nodes.begin() + 1, n);
    b.u.insert(b.u.begin() + 1, b.u[0] + t * (b.u[1] - b.u[0]));
    b.v.insert(b.v.begin() + 1, b.v[0] + t * (b.v[1] - b.v[0]));
    b.seglen[0] = len - 0.0005f;
    b.seglen.insert(b.seglen.begin(), 0.0005f);
    for (int& e : b.ends) ++e;
    for (int& e : b.lends) ++e;
    const int before = NELEM;
    const MeshRun r = run_mesher(front, b, 0.25f, 0.01f);
    EXPECT_EQ(r.fail, 1);
    EXPECT_EQ(NELEM, before);
  }
}

TEST(DomainSwapPasses, LengthRule) {
  struct Case {
    double l, lnew;
    int swaps;
  };
  // h = 1: above 1.5 h an edge gives way to a diagonal under 1.1 h, above
  // 1.7 h to one under 1.42 h, above 2 h to one under 0.9 of it.
  for (Case c : {Case{1.6, 1.05, 1}, Case{1.6, 1.3, 0}, Case{1.8, 1.4, 1}, Case{2.5, 2.2, 1}, Case{2.5, 2.3, 0},
                 Case{1.5, 0.1, 0}})
    EXPECT_EQ(length_rule_swaps(c.l, c.lnew, 1), c.swaps) << c.l << " / " << c.lnew;
}

TEST_F(AfrontMesher, ChordRuleSwapsTheDiagonalAcrossTheBend) {
  // A kite on the quarter cylinder (radius 50): the diagonal A-C runs
  // around the bend (14.6 from the surface at its middle), B-D along the
  // axis (on the surface).
  const Stored s = store(cylinder_quarter(), 10, 0.2f);
  LOADCURSURF(s.face.surf);
  const float u0 = CURSURF.umin, u1 = CURSURF.umax, v0 = CURSURF.vmin, v1 = CURSURF.vmax;
  const float um = (u0 + u1) / 2, vm = (v0 + v1) / 2;
  auto vertex = [&](float u, float v) {
    float p[3];
    const int mode = 1, colour = -1;
    SURFPTSUV(s.face.surf, mode, u, v, colour, p);
    return creat_triangle_vertex(u, v, add_node(p));
  };
  struct Kite {
    TriVertex* a;
    TriVertex* b;
    TriVertex* c;
    TriVertex* d;
    FrontTriangle* t1;
    FrontTriangle* t2;
  };
  auto kite = [&](Kite& k) {
    k.a = vertex(u0, vm), k.b = vertex(um, v0), k.c = vertex(u1, vm), k.d = vertex(um, v1);
    k.t1 = creat_new_triangle(k.a, k.c, k.b);  // clockwise in (u, v)
    k.t2 = creat_new_triangle(k.c, k.a, k.d);
    k.t1->neighbour[0] = k.t2, k.t2->neighbour[0] = k.t1;
    k.t1->next = k.t2;
  };
  auto shares = [](const FrontTriangle* t, const TriVertex* x, const TriVertex* y) {
    int n = 0;
    for (const TriVertex* v : t->vertex) n += v == x || v == y;
    return n == 2;
  };
  for (float chord : {1.0f, 10.0f}) {
    Kite k{};
    kite(k);
    int changed = 0;
    swap_edges_for_chord_and_length(k.t1, s.face.surf, 1000, chord, -1, changed);
    const bool swapped = chord < 5;  // 14.6 > 2.2 x 1, not > 2.2 x 10
    EXPECT_EQ(changed, swapped ? 1 : 0) << chord;
    EXPECT_EQ(shares(k.t1, k.b, k.d) && shares(k.t2, k.b, k.d), swapped) << chord;
    for (TriVertex* v : {k.a, k.b, k.c, k.d}) delete v;
    delete k.t1;
    delete k.t2;
  }
}

TEST_F(AfrontMesher, AFullFrontFailsAndTakesItsNodesOut) {
  // A 40 x 40 plate at size 0.25: the front outgrows its 6,000 segments.
  const TopoDS_Face plate = BRepBuilderAPI_MakeFace(gp_Pln(), 0, 40, 0, 40).Face();
  const Stored s = store(plate, 0.25f, 0.01f);
  const int before = NNODE;
  const MeshRun r = run_mesher(front, s.bdy, 0.25f, 0.01f);
  EXPECT_EQ(r.fail, 1);
  EXPECT_EQ(NELEM, 0);
  EXPECT_EQ(NNODE, before);
}

TEST_F(AfrontMesher, DomainTriangulationLeavesTheCallersParameters) {
  Stored s = store(plate_with_hole(), 8, 0.2f);
  const std::vector<float> u = s.bdy.u, v = s.bdy.v;
  int es = 0, ns = 0, fail = 0;
  Boundary& b = s.bdy;
  LOADCURSURF(b.surf);
  mesh_surfs_via_dom_trian(b.surf, 1, b.nodes.data(), int(b.ends.size()), b.ends.data(), b.u.data(), b.v.data(),
                           b.seglen.data(), b.lends.data(), 0.2f, 0.94f, 8, 0.8f, es, ns, fail);
  EXPECT_EQ(fail, 0);
  EXPECT_GT(NELEM, 0);
  EXPECT_EQ(b.u, u);
  EXPECT_EQ(b.v, v);
}
