// The 3-D front mesher end to end: a unit square and a square with a hole
// by hand, the hand-made faces and real IGES faces under the mesh checker,
// the fallback flag on every way a run can give up, and the fixtures of
// the new-point, quality and swap rules.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "kvtest.h"
#include "mesh/afront_trees.h"
#include "mesh/afront_mesher.h"
#include "mesh/element_appenders.h"
#include "mesh/front3d/front_advance.h"
#include "mesh/front3d/front_heap.h"
#include "mesh/front3d/front_improve.h"
#include "mesh/front3d/surf_boxes.h"
#include "mesh/front3d/front_mesher.h"
#include "mesh/front3d_services.h"
#include "mesher_fixture.h"

namespace {

using namespace mesher_fixture;

// The plane x = 10u... scaled by `scale`, z = 0, over [0, 1] x [0, 1].
int store_plane(double scale = 1) {
  surf_fixture::Surf f;
  f.nu = f.nv = 2, f.pu = f.pv = 1;
  f.ku = f.kv = surf_fixture::clamped(2, 1);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) f.x.push_back(scale * i), f.y.push_back(scale * j), f.z.push_back(0);
  return surf_fixture::store(f);
}

// The unit plane as the current surface with its control net read.
struct PlaneData {
  FrontSurfData sd;
  PlaneData() {
    sd.s = store_plane();
    LOADCURSURF(sd.s);
    int err = 0;
    input_nurbs_surface_control(sd.s, CURSURF.n, CURSURF.m, &sd.net, err);
    EXPECT_EQ(err, 0);
  }
  ~PlaneData() { free_nurbs_surface_control(CURSURF.n, CURSURF.m, &sd.net); }
};

// A closed square loop of n segments per side, counter-clockwise (or
// clockwise) in (u, v), appended to b.
void add_square_loop(Boundary& b, double u0, double v0, double side, int n, bool ccw, double scale = 1) {
  std::vector<std::pair<double, double>> pts;
  for (int k = 0; k < 4 * n; ++k) {
    const int s = k / n, i = k % n;
    const double t = side * i / n;
    const double u = s == 0 ? u0 + t : s == 1 ? u0 + side : s == 2 ? u0 + side - t : u0;
    const double v = s == 0 ? v0 : s == 1 ? v0 + t : s == 2 ? v0 + side : v0 + side - t;
    pts.push_back({u, v});
  }
  if (!ccw) std::reverse(pts.begin(), pts.end());
  const int first = NNODE + 1;
  for (auto [u, v] : pts) {
    int node = 0, st = 0;
    ADDNODE(float(scale * u), float(scale * v), 0.0f, node, st);
    b.nodes.push_back(node), b.u.push_back(float(u)), b.v.push_back(float(v));
  }
  b.nodes.push_back(first), b.u.push_back(b.u[b.u.size() - pts.size()]), b.v.push_back(b.v[b.v.size() - pts.size()]);
  const size_t start = b.nodes.size() - pts.size() - 1;
  for (size_t k = start; k + 1 < b.nodes.size(); ++k) {
    const float* p = NODXYZ[b.nodes[k]];
    const float* q = NODXYZ[b.nodes[k + 1]];
    b.seglen.push_back(std::hypot(p[0] - q[0], p[1] - q[1]));
  }
  b.ends.push_back(int(b.nodes.size()));
  b.lends.push_back(int(b.seglen.size()));
}

struct FrontRunResult {
  int err = 0, third = 0, fallback = 0;
  int first_node = 0, first_elem = 0;
};
FrontRunResult run_front(Boundary& b, float size) {
  FrontRunResult r;
  LOADCURSURF(b.surf);
  r.first_node = NNODE + 1, r.first_elem = NELEM + 1;
  r.third = 7;
  const int part = 1, nloop = int(b.ends.size());
  mesh_surf_via_3d_front(b.surf, part, b.nodes.data(), nloop, b.ends.data(), b.u.data(), b.v.data(), b.seglen.data(),
                         b.lends.data(), size, r.err, r.third, r.fallback);
  return r;
}

// The 3-D front in the free-form mesher's argument list, with the domain
// triangulation where it gives up when fallback is set.
Mesher front_mesher(bool fallback) {
  return [fallback](const int& s, const int& part, const int* nodes, const int& nloop, const int* ends, float* bu,
                    float* bv, const float* seglen, const int* lends, const float& chord, const float& cosang,
                    const float& maxsize, const float& minsize, int& es, int& ns, int& fail) {
    int err = 0;
    mesh_surf_via_3d_front(s, part, nodes, nloop, ends, bu, bv, seglen, lends, maxsize, err, ns, fail);
    es = err;
    if (fail != 1 || !fallback) return;
    fail = 0;
    mesh_surfs_via_dom_trian(s, part, nodes, nloop, ends, bu, bv, seglen, lends, chord, cosang, maxsize, minsize, es,
                             ns, fail);
  };
}

class Front3dMesher : public ::testing::Test {
 protected:
  void SetUp() override { reset_model(); }
};

// Euler characteristic, area, orientation and boundary use of a planar
// mesh in z = 0.
struct PlanarCheck {
  int V = 0, E = 0, F = 0;
  double area = 0;
  int wrong_side = 0;
  std::map<std::pair<int, int>, int> edge_use;
  std::vector<std::array<double, 2>> centroids;
};
PlanarCheck planar(const FrontRunResult& r) {
  PlanarCheck c;
  std::set<int> nodes;
  for (int e = r.first_elem; e <= NELEM; ++e) {
    int n[8] = {0}, count = 0;
    get_elem_nodes(e, count, n);
    EXPECT_TRUE(count == 3 || (count == 4 && n[2] == n[3])) << count;
    const float *a = NODXYZ[n[0]], *b = NODXYZ[n[1]], *d = NODXYZ[n[2]];
    // The element normal (P2 - P0) x (P1 - P0) along Su x Sv = +z.
    const double z = double(d[0] - a[0]) * (b[1] - a[1]) - double(d[1] - a[1]) * (b[0] - a[0]);
    c.area += std::fabs(z) / 2;
    if (z <= 0) ++c.wrong_side;
    c.centroids.push_back({(a[0] + b[0] + d[0]) / 3.0, (a[1] + b[1] + d[1]) / 3.0});
    for (int k = 0; k < 3; ++k) {
      nodes.insert(n[k]);
      ++c.edge_use[{std::min(n[k], n[(k + 1) % 3]), std::max(n[k], n[(k + 1) % 3])}];
    }
    ++c.F;
  }
  c.V = int(nodes.size()), c.E = int(c.edge_use.size());
  return c;
}

void expect_boundary_used_once(const PlanarCheck& c, const Boundary& b) {
  for (auto [p, q] : b.segments()) {
    auto it = c.edge_use.find({std::min(p, q), std::max(p, q)});
    ASSERT_NE(it, c.edge_use.end()) << p << "-" << q;
    EXPECT_EQ(it->second, 1) << p << "-" << q;
  }
  for (auto [e, n] : c.edge_use) EXPECT_LE(n, 2);
}

}  // namespace

TEST_F(Front3dMesher, UnitSquareClosesWithNoFlag) {
  Boundary b;
  b.surf = store_plane();
  add_square_loop(b, 0, 0, 1, 10, true);
  const FrontRunResult r = run_front(b, 0.1f);
  EXPECT_EQ(r.err, 0);
  EXPECT_EQ(r.fallback, 0);
  EXPECT_EQ(r.third, 0);
  const PlanarCheck c = planar(r);
  EXPECT_GT(c.F, 150);
  EXPECT_NEAR(c.area, 1.0, 1e-4);
  EXPECT_EQ(c.wrong_side, 0);
  EXPECT_EQ(c.V - c.E + c.F, 1);
  expect_boundary_used_once(c, b);
}

TEST_F(Front3dMesher, SquareWithAHoleHasEulerCharacteristicZero) {
  Boundary b;
  b.surf = store_plane();
  add_square_loop(b, 0, 0, 1, 10, true);
  add_square_loop(b, 0.3, 0.3, 0.4, 4, false);
  const FrontRunResult r = run_front(b, 0.1f);
  EXPECT_EQ(r.err, 0);
  EXPECT_EQ(r.fallback, 0);
  const PlanarCheck c = planar(r);
  EXPECT_NEAR(c.area, 1.0 - 0.16, 1e-4);
  EXPECT_EQ(c.wrong_side, 0);
  EXPECT_EQ(c.V - c.E + c.F, 0);
  expect_boundary_used_once(c, b);
  for (auto [x, y] : c.centroids) EXPECT_FALSE(x > 0.3 && x < 0.7 && y > 0.3 && y < 0.7) << x << " " << y;
}

TEST_F(Front3dMesher, GivingUpAlwaysSetsTheFallbackFlagAndWritesNothing) {
  struct Case {
    const char* name;
    std::function<void(Boundary&)> spoil;
    float size;
    int per_side = 10;
    double scale = 1;
  };
  const Case cases[] = {
      // Two boundary points 0.0005 apart: the segment is too short to advance.
      {"tiny segment", [](Boundary& b) {
         NODXYZ[b.nodes[1]][0] = NODXYZ[b.nodes[0]][0] + 0.0005f;
         b.u[1] = b.u[0] + 0.0005f;
         b.seglen[0] = 0.0005f;
       }, 0.1f, 10},
      // Segment counts that do not match the loop: boundary insertion fails.
      {"bad segment counts", [](Boundary& b) { b.lends[0] -= 1; }, 0.1f, 10},
      // A front above 2,000 segments: the heap refuses the push (a square
      // of side 1000 with 1,920 boundary segments and small triangles).
      {"front above 2000 segments", [](Boundary&) {}, 0.6f, 480, 1000},
      // More than 20,000 nodes while advancing: the node table is full.
      {"full node table", [](Boundary&) {}, 4.0f, 250, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_model();
    Boundary b;
    b.surf = store_plane(c.scale);
    add_square_loop(b, 0, 0, 1, c.per_side, true, c.scale);
    c.spoil(b);
    const FrontRunResult r = run_front(b, c.size);
    EXPECT_EQ(r.fallback, 1);
    EXPECT_EQ(r.err, 0);
    EXPECT_EQ(NELEM, r.first_elem - 1);
  }
}

TEST_F(Front3dMesher, NoLoopsTouchesNothing) {
  Boundary b;
  b.surf = store_plane();
  const FrontRunResult r = run_front(b, 0.1f);
  EXPECT_EQ(r.err + r.third + r.fallback, 0);
  EXPECT_EQ(NNODE, 0);
}

TEST_F(Front3dMesher, IdealPointAndHeightCap) {
  const PlaneData plane;
  const FrontSurfData& sd = plane.sd;
  const int s = sd.s;
  int err = 0;
  std::unique_ptr<ElemNode> a(create_new_elem_node(0, 0, 1, 1, 0)), b(create_new_elem_node(1, 0, 2, 1, 1));
  set_elem_node_metric(sd, a.get());
  set_elem_node_metric(sd, b.get());
  EXPECT_EQ(a->normal_state, 1);
  float u = 0, v = 0, h = 0, size = 1;
  get_ideal_point_params(sd, 0.9, a.get(), b.get(), 0, 0, 1, 0, 0.5, 0, size, u, v, h, err);
  ASSERT_EQ(err, 0);
  EXPECT_NEAR(u, 0.5, 1e-5);
  EXPECT_NEAR(v, 0.866025, 1e-5);
  EXPECT_NEAR(h, 0.866025, 1e-5);
  get_ideal_point_params(sd, 0.5, a.get(), b.get(), 0, 0, 1, 0, 0.5, 0, size, u, v, h, err);
  EXPECT_NEAR(h, 0.55, 1e-6);
  // The parameter midpoint of a linear plane needs no iteration.
  const float P1[3] = {0, 0, 0}, P2[3] = {1, 0, 0};
  float pm[3];
  find_equidistant_surf_point(s, P1, P2, 0, 0, 1, 0, u, v, pm, err);
  EXPECT_EQ(err, 0);
  EXPECT_FLOAT_EQ(u, 0.5f);
}

TEST(Front3dMeasures, QualityForSize) {
  const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0.5f, 0.8660254f, 0};
  EXPECT_NEAR(get_elem_quality_for_size(a, c, b, 1.0), 1.0, 1e-5);
  const float a2[3] = {0, 0, 0}, b2[3] = {2, 0, 0}, c2[3] = {1, 1.7320508f, 0};
  EXPECT_NEAR(get_elem_quality_for_size(a2, c2, b2, 1.0), std::exp(-1.0), 1e-5);
  const float d[3] = {3, 0, 0};
  EXPECT_EQ(get_elem_quality_for_size(a, b, d, 1.0), 0.0f);
  EXPECT_EQ(get_subtended_angle_cos(a, a, b), 1.0f);
}

TEST(Front3dAdjacency, DiagonalSwapKeepsOrientationAndNeighbours) {
  ElemNode n[4];
  for (int i = 0; i < 4; ++i) n[i].node = i + 1;
  // T = (a, b, c), N = (b, a, d) sharing a-b; outer neighbours X across
  // b-c and Y across a-d.
  SurfElem t, m, x, y;
  t.corner[0] = &n[0], t.corner[1] = &n[1], t.corner[2] = &n[2];
  m.corner[0] = &n[1], m.corner[1] = &n[0], m.corner[2] = &n[3];
  t.neighbour[0] = &m, t.neighbour[1] = &x;
  m.neighbour[0] = &t, m.neighbour[1] = &y;
  x.neighbour[0] = &t, y.neighbour[0] = &m;
  swap_surf_elem_diagonal(&t, &m);
  EXPECT_EQ(t.corner[0], &n[2]);
  EXPECT_EQ(t.corner[1], &n[0]);
  EXPECT_EQ(t.corner[2], &n[3]);
  EXPECT_EQ(m.corner[0], &n[2]);
  EXPECT_EQ(m.corner[1], &n[3]);
  EXPECT_EQ(m.corner[2], &n[1]);
  EXPECT_EQ(x.neighbour[0], &m);
  EXPECT_EQ(y.neighbour[0], &t);
  EXPECT_EQ(t.neighbour[1], &y);
  EXPECT_EQ(m.neighbour[2], &x);
  EXPECT_EQ(get_opposite_node_index(&t, &m), 1);
  // Inconsistent orientation: nothing changes.
  SurfElem p, q;
  p.corner[0] = &n[0], p.corner[1] = &n[1], p.corner[2] = &n[2];
  q.corner[0] = &n[0], q.corner[1] = &n[1], q.corner[2] = &n[3];
  p.neighbour[0] = &q, q.neighbour[0] = &p;
  swap_surf_elem_diagonal(&p, &q);
  EXPECT_EQ(p.corner[2], &n[2]);
  EXPECT_EQ(q.corner[2], &n[3]);
}

TEST_F(Front3dMesher, HandMadeFacesUnderTheMeshChecker) {
  struct Case {
    const char* name;
    TopoDS_Face face;
    float size, chord;
  };
  const Case cases[] = {
      {"unit square", unit_square(), 0.1f, 0.01f},
      {"cylinder quarter", cylinder_quarter(), 10, 0.2f},
      {"sphere octant", sphere_octant(), 10, 0.2f},
      {"plate with a hole", plate_with_hole(), 8, 0.2f},
      {"saddle", saddle(), 10, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_model();
    iges_faces::Face face;
    ASSERT_TRUE(iges_faces::convert_face(c.face, 0, face, iges_faces::EDGE_SAMPLES, 1e-3));
    auto bdys = place_boundaries({face.surf}, c.size, c.chord);
    ASSERT_EQ(bdys.size(), 1u);
    const MeshRun r = run_mesher(front_mesher(false), bdys[0], c.size, c.chord);
    EXPECT_EQ(r.fail, 0);
    EXPECT_EQ(r.elem_status, 0);
    if (r.fail) continue;
    const mesh_check::Report rep = r.check(bdys[0], face.occ);
    std::printf("3-D front %s: %s\n", c.name, rep.text().c_str());
    EXPECT_TRUE(rep.conforming()) << rep.text();
    EXPECT_EQ(rep.normal_flips, 0) << rep.text();
    const double exact = mesh_check::face_area(face.face);
    const double peer = mesh_check::brepmesh_area(face.face, c.chord);
    EXPECT_LE(std::fabs(rep.area - exact), std::fabs(peer - exact) + 0.005 * exact)
        << "exact " << exact << " ours " << rep.area << " BRepMesh " << peer;
  }
}

// Every face of the shared IGES files: the 3-D front meshes it, or gives it
// up with the fallback flag and no elements, and then the domain
// triangulation meshes it; every mesh passes the checker.
TEST_F(Front3dMesher, IgesFacesMeshedOrHandedToTheFallback) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  // The area tolerance: 0.5 % where the triangles are small beside the
  // curvature; the heart valve's small, strongly curved faces at size 20
  // hold a few dozen triangles whose chords lose up to 3.5 % of the area
  // (the front places its points by size alone, with no chord rule).
  struct Case {
    int file;
    float size;
    double area_tol;
  };
  for (Case c : {Case{2, 0.2f, 0.005}, Case{0, 10, 0.005}, Case{3, 20, 0.035}}) {
    IgesRun run;
    ASSERT_TRUE(load_iges_run(data, c.file, c.size, run));
    const auto& faces = run.faces;
    const auto& bdys = run.bdys;
    const float chord = run.chord;
    int given_up = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
      const std::string name = std::string(iges_faces::files()[size_t(c.file)]) + " face " + std::to_string(i);
      SCOPED_TRACE(name);
      MeshRun r = run_mesher(front_mesher(false), bdys[i], c.size, chord);
      if (r.fail) {
        ++given_up;
        EXPECT_EQ(NELEM, r.first_elem - 1) << "a run that gives up writes no elements";
        r = run_mesher(front_mesher(true), bdys[i], c.size, chord);
        ASSERT_EQ(r.fail, 0);
      }
      const mesh_check::Report rep = r.check(bdys[i], faces[i].occ);
      std::printf("3-D front %s: %s\n", name.c_str(), rep.text().c_str());
      EXPECT_TRUE(rep.conforming()) << rep.text();
      EXPECT_EQ(rep.normal_flips, 0) << rep.text();
      EXPECT_LE(rep.max_deviation, c.size / 4) << rep.text();
      EXPECT_GE(rep.min_angle, 10.0) << rep.text();
      const double exact = mesh_check::face_area(faces[i].face);
      EXPECT_NEAR(rep.area, exact, c.area_tol * exact);
    }
    std::printf("%s: %d of %zu faces given up\n", iges_faces::files()[size_t(c.file)].c_str(), given_up, faces.size());
  }
}

namespace {

// A plane grid of (n + 1) x (n + 1) nodes at unit spacing, each cell split
// into two triangles with the front mesher's orientation, neighbours
// linked; every interior node has six triangles.
struct Grid {
  int n;
  std::vector<ElemNode> nodes;
  std::vector<std::unique_ptr<SurfElem>> elems;
  explicit Grid(int n_) : n(n_), nodes(size_t((n_ + 1) * (n_ + 1))) {
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        ElemNode& e = at(i, j);
        e.node = 1 + i + j * (n + 1);
        e.u = float(i), e.v = float(j);
        e.loop_tag = (i == 0 || j == 0 || i == n || j == n) ? 1 : 0;
        e.normal_state = 1, e.n[2] = 1;
        NODXYZ[e.node][0] = float(i), NODXYZ[e.node][1] = float(j), NODXYZ[e.node][2] = 0;
      }
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        add(&at(i, j), &at(i + 1, j + 1), &at(i + 1, j));
        add(&at(i, j), &at(i, j + 1), &at(i + 1, j + 1));
      }
    for (auto& t : elems)
      for (auto& o : elems)
        for (int a = 0; a < 3; ++a)
          for (int b = 0; b < 3; ++b)
            if (t->corner[a] == o->corner[(b + 1) % 3] && t->corner[(a + 1) % 3] == o->corner[b])
              t->neighbour[a] = o.get();
    for (size_t k = 0; k + 1 < elems.size(); ++k) elems[k]->next = elems[k + 1].get();
  }
  ElemNode& at(int i, int j) { return nodes[size_t(i + j * (n + 1))]; }
  void add(ElemNode* a, ElemNode* b, ElemNode* c) { elems.push_back(std::make_unique<SurfElem>()), set(a, b, c); }
  void set(ElemNode* a, ElemNode* b, ElemNode* c) {
    SurfElem* t = elems.back().get();
    t->corner[0] = a, t->corner[1] = b, t->corner[2] = c;
  }
  SurfElem* head() { return elems.front().get(); }
  // An element with x as a corner.
  SurfElem* with(const ElemNode* x) {
    for (auto& t : elems)
      for (const ElemNode* c : t->corner)
        if (c == x) return t.get();
    return nullptr;
  }
  int valence(const ElemNode& x) { return count_elems_around_node(&x, with(&x)); }
};

}  // namespace

TEST(Front3dClosingPasses, EquivalentValence) {
  EXPECT_EQ(get_equivalent_valence(M_PI, 3), 6);
  EXPECT_EQ(get_equivalent_valence(M_PI / 2, 2), 8);
  EXPECT_EQ(get_equivalent_valence(M_PI / 2, 1), 4);
  EXPECT_EQ(get_equivalent_valence(double(2 * 6.2831855f), 13), 6) << "6.5 rounds down";
  EXPECT_EQ(get_equivalent_valence(M_PI, 0), 0);
}

TEST(Front3dClosingPasses, ValenceSwapTurnsSevenSevenFiveFiveIntoSixes) {
  for (int threshold : {3, 2, 1}) {
    SCOPED_TRACE(threshold);
    Grid g(6);
    ElemNode &a = g.at(2, 2), &b = g.at(3, 2), &c = g.at(3, 3), &d = g.at(2, 3);
    ASSERT_EQ(g.valence(a), 6);
    // Flip the diagonal a-c of the cell at (2, 2) to b-d.
    SurfElem *t1 = nullptr, *t2 = nullptr;
    for (auto& t : g.elems) {
      if (t->corner[0] == &a && t->corner[1] == &c) t1 = t.get();
      if (t->corner[0] == &a && t->corner[1] == &d) t2 = t.get();
    }
    ASSERT_TRUE(t1 && t2);
    swap_surf_elem_diagonal(t1, t2);
    EXPECT_EQ(g.valence(a), 5);
    EXPECT_EQ(g.valence(c), 5);
    EXPECT_EQ(g.valence(b), 7);
    EXPECT_EQ(g.valence(d), 7);
    SurfElem* head = g.head();
    int err = 9;
    swap_elem_diagonals_by_valence(&head, threshold, &err);
    EXPECT_EQ(err, 0);
    for (const ElemNode* x : {&a, &b, &c, &d}) EXPECT_EQ(g.valence(*x), 6) << x->node;
  }
}

TEST(Front3dClosingPasses, AngleSwapRepairsAFlatCornerAndLeavesLoneTriangles) {
  // A convex kite whose diagonal a-c makes 150-degree angles at b and d;
  // the other diagonal gives no angle above 75 degrees.
  Grid g(1);
  ElemNode &a = g.at(0, 0), &b = g.at(1, 0), &c = g.at(1, 1), &d = g.at(0, 1);
  auto place = [](ElemNode& e, float x, float y) {
    NODXYZ[e.node][0] = x, NODXYZ[e.node][1] = y, e.u = x, e.v = y;
  };
  place(a, 0, 0), place(b, 1, -0.27f), place(c, 2, 0), place(d, 1, 0.27f);
  SurfElem* head = g.head();
  int change = 0;
  swap_elem_diagonals_by_angles(&head, -1, 10.0, -0.7071689963340759, &change);
  EXPECT_EQ(change, 1);
  for (auto& t : g.elems) {
    std::set<ElemNode*> s(t->corner, t->corner + 3);
    EXPECT_TRUE(s.count(&b) && s.count(&d)) << "the diagonal is b-d after the swap";
  }
  // A lone triangle: nothing to swap.
  Grid one(1);
  one.elems.pop_back();
  one.elems[0]->next = nullptr;
  for (auto& x : one.elems[0]->neighbour) x = nullptr;
  head = one.head();
  change = 0;
  swap_elem_diagonals_by_angles(&head, -1, 10.0, -0.7071689963340759, &change);
  EXPECT_EQ(change, 0);
}

TEST_F(Front3dMesher, SmoothingMovesADisplacedNodeBackToItsRingCentre) {
  const PlaneData plane;
  const FrontSurfData& sd = plane.sd;
  int err = 0;
  auto table = std::make_unique<ElemNodeSlot[]>(8);
  int rows = 0;
  std::vector<ElemNode*> ring;
  auto node = [&](double u, double v, int loop) {
    int n = 0, st = 0;
    ADDNODE(float(u), float(v), 0.0f, n, st);
    ElemNode* e = create_new_elem_node(u, v, n, loop, rows);
    record_elem_node_data(table.get(), &rows, e, err);
    set_elem_node_metric(sd, e);
    return e;
  };
  ElemNode* x = node(0.5 + 0.12, 0.5 - 0.05, 0);
  for (int k = 0; k < 6; ++k) ring.push_back(node(0.5 + 0.3 * std::cos(k * M_PI / 3), 0.5 + 0.3 * std::sin(k * M_PI / 3), 1));
  SurfElem* head = nullptr;
  for (int k = 0; k < 6; ++k) add_surf_elem_to_list(&head, create_new_surf_elem(x, ring[(k + 1) % 6], ring[k]));
  smooth_internal_nodes(sd, &head, table.get(), rows, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(NODXYZ[x->node][0], 0.5, 1e-3);
  EXPECT_NEAR(NODXYZ[x->node][1], 0.5, 1e-3);
  EXPECT_NEAR(x->u, 0.5, 1e-3);
  EXPECT_EQ(table[1].interior_index, -1) << "boundary rows are marked";
  for (ElemNode* r : ring) EXPECT_NEAR(std::hypot(NODXYZ[r->node][0] - 0.5, NODXYZ[r->node][1] - 0.5), 0.3, 1e-5);
  free_surf_elem_list(&head);
  free_elem_node_table(table.get(), rows);
}

TEST_F(Front3dMesher, SurfaceBoxes) {
  // A flat 2 x 2 net: both boxes agree.
  const int s = store_plane(10);
  LOADCURSURF(s);
  SurfNet net = nullptr;
  int err = 0;
  input_nurbs_surface_control(s, CURSURF.n, CURSURF.m, &net, err);
  float a[6], b[6];
  get_control_net_box(net, a[0], a[1], a[2], a[3], a[4], a[5]);
  set_up_minmax_box_for_surf(s, net, nullptr, 1.0f, b[0], b[1], b[2], b[3], b[4], b[5], err);
  EXPECT_EQ(err, 0);
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(a[k], b[k], 1e-5) << k;
  // A degree of 100 and a grid beyond the sample cap fail with status 1.
  float box[6];
  set_up_minmax_box_for_ibspl_surf(1, 1, 100, 1, CURSURF.U, CURSURF.V, 0, 1, 0, 1, net, 4, 4, box, err);
  EXPECT_EQ(err, 1);
  set_up_minmax_box_for_ibspl_surf(1, 1, 1, 1, CURSURF.U, CURSURF.V, 0, 1, 0, 1, net, 100000, 100000, box, err);
  EXPECT_EQ(err, 1);
  free_nurbs_surface_control(CURSURF.n, CURSURF.m, &net);
  // The sampled box of a sphere octant lies inside its control net's box.
  iges_faces::Face face;
  ASSERT_TRUE(iges_faces::convert_face(sphere_octant(), 0, face, iges_faces::EDGE_SAMPLES, 1e-3));
  LOADCURSURF(face.surf);
  input_nurbs_surface_control(face.surf, CURSURF.n, CURSURF.m, &net, err);
  SurfWeights w = nullptr;
  if (CURSURF.rational) input_nurbs_surface_weights(face.surf, CURSURF.n, CURSURF.p, CURSURF.m, CURSURF.q, &w, err);
  get_control_net_box(net, a[0], a[1], a[2], a[3], a[4], a[5]);
  set_up_minmax_box_for_surf(face.surf, net, w, 5.0f, b[0], b[1], b[2], b[3], b[4], b[5], err);
  EXPECT_EQ(err, 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_GE(b[k], a[k] - 1e-3);
    EXPECT_LE(b[k + 3], a[k + 3] + 1e-3);
    EXPECT_NEAR(b[k + 3] - b[k], 50, 0.05) << "the octant spans the radius in x, y and z";
  }
  if (w) free_nurbs_surface_weights(CURSURF.n, CURSURF.m, &w);
  free_nurbs_surface_control(CURSURF.n, CURSURF.m, &net);
}

TEST(Front3dCollapsedSides, SideRulesAndNetSides) {
  struct Case {
    double extent, L, c;
    int found;
  };
  // Extent 10: t = 0.3, half = 0.15, chord = 0.12; extent 2: t = 0.1.
  for (Case c : {Case{10, 0.2, 0.1, 1}, Case{10, 0.2, 0.15, 0}, Case{10, 0.4, 0.0, 0}, Case{2, 0.04, 0.04, 1},
                 Case{2, 0.09, 0.05, 0}}) {
    int found = 0, side = 0;
    find_collapsed_surf_side(10, c.extent, c.L, 5, 5, 5, c.c, 5, 5, 5, found, side);
    EXPECT_EQ(found, c.found) << c.extent << " " << c.L << " " << c.c;
    EXPECT_EQ(side, c.found ? 1 : 0);
  }
  // A cone-like net: side 2 (u = start) collapsed, then side 4 as well.
  surf_fixture::reset_store();
  surf_fixture::Surf f;
  f.nu = f.nv = 3, f.pu = f.pv = 2;
  f.ku = f.kv = surf_fixture::clamped(3, 2);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) f.x.push_back(10.0 * i), f.y.push_back(i == 0 ? 0 : 10.0 * j), f.z.push_back(0);
  int s = surf_fixture::store(f);
  LOADCURSURF(s);
  SurfNet net = nullptr;
  int err = 0, found = 0, flags[5];
  input_nurbs_surface_control(s, CURSURF.n, CURSURF.m, &net, err);
  find_collapsed_net_sides(net, 20, 20, found, flags);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(std::vector<int>(flags, flags + 5), (std::vector<int>{0, 0, 1, 0, 0}));
  for (int j = 0; j < 3; ++j) net[2][j][1] = 5;
  find_collapsed_net_sides(net, 20, 20, found, flags);
  EXPECT_EQ(std::vector<int>(flags, flags + 5), (std::vector<int>{0, 0, 1, 0, 1}));
  free_nurbs_surface_control(CURSURF.n, CURSURF.m, &net);
}

TEST(Front3dPoleSide, SnappingTakesTheFreeParameterOfTheNeighbourLeavingTheSide) {
  CURSURF.u0 = CURSURF.v0 = CURSURF.umin = CURSURF.vmin = 0;
  CURSURF.u1 = CURSURF.v1 = CURSURF.umax = CURSURF.vmax = 1;
  // A closed loop whose first (and repeated last) point is on side 3
  // (v = 1): its neighbours are the second point and the one before the
  // repeat; the second leaves the side more.
  const int nodes[5] = {7, 8, 9, 10, 7};
  const int ends[1] = {5};
  float u[5] = {0.5f, 0.9f, 0.5f, 0.2f, 0.5f}, v[5] = {1.0f, 0.2f, 0.0f, 0.9f, 1.0f};
  int pole = 0;
  float u2[5], v2[5];
  std::copy(u, u + 5, u2), std::copy(v, v + 5, v2);
  snap_pole_side_params(nodes, 1, ends, u2, v2, 0, pole);
  EXPECT_EQ(pole, -1);
  EXPECT_EQ(std::vector<float>(u2, u2 + 5), std::vector<float>(u, u + 5));
  snap_pole_side_params(nodes, 1, ends, u, v, 3, pole);
  EXPECT_EQ(pole, 7);
  EXPECT_FLOAT_EQ(u[0], 0.9f);
  EXPECT_FLOAT_EQ(u[4], 0.9f) << "the repeated last point takes it from the second point too";
  int node = 0;
  find_pole_node(nodes, 1, ends, u, v, 3, node);
  EXPECT_EQ(node, 7);
  find_pole_node(nodes, 1, ends, u, v, 2, node);
  EXPECT_EQ(node, -1);
}

TEST(Front3dCandidates, AngleSideAndNearNodeRules) {
  // Segment P1 = (0, 0, 0) -> P2 = (10, 0, 0) with the normal +z.
  ElemNode n1, n2, h;
  n1.node = 1, n2.node = 2, h.node = 3;
  NODXYZ[1][0] = 0, NODXYZ[1][1] = 0, NODXYZ[1][2] = 0;
  NODXYZ[2][0] = 10, NODXYZ[2][1] = 0, NODXYZ[2][2] = 0;
  FrontSegFrame f;
  f.n1 = &n1, f.n2 = &n2, f.normal_flag = 1, f.L = 10, f.behind = 0;
  f.T[0] = 1, f.N[2] = 1, f.P2[0] = 10, f.M[0] = 5;
  // A node linked to n1 at 74 and 76 degrees from the segment: the first
  // closes, the second does not; one on the right never does.
  for (auto [deg, want] : {std::pair{74.0, 1}, std::pair{76.0, 0}, std::pair{-30.0, 0}}) {
    const double a = deg * M_PI / 180;
    NODXYZ[3][0] = float(5 * std::cos(a)), NODXYZ[3][1] = float(5 * std::sin(a)), NODXYZ[3][2] = 0;
    EXPECT_EQ(check_adjacent_front_angle(f, &h, 1), want) << deg;
  }
  const float left[3] = {5, 1, 0}, right[3] = {5, -1, 0}, on[3] = {5, 0.0005f, 0};
  EXPECT_EQ(is_point_left_of_segment(f.N, f.T, f.P1, left), 1);
  EXPECT_EQ(is_point_left_of_segment(f.N, f.T, f.P1, right), 0);
  EXPECT_EQ(is_point_left_of_segment(f.N, f.T, f.P1, on), 0) << "a cross product of 0.001 or less is no side";

  // Near segments: the current one adds nothing, a shared node comes once,
  // and a seam node's image left of the segment replaces its right image.
  n1.u = 0, n1.v = 0, n2.u = 1, n2.v = 0;
  ElemNode a, b, seam_right, seam_left;
  a.node = 4, a.u = 0.2f, a.v = 0.5f;
  b.node = 5, b.u = 0.6f, b.v = 0.5f;
  seam_right.node = seam_left.node = 6;
  seam_right.u = 0.5f, seam_right.v = -0.5f;
  seam_left.u = 0.5f, seam_left.v = 0.7f;
  auto heap = std::make_unique<FrontSegHeap>();
  heap->count = 4;
  heap->slot[1].first = &n1, heap->slot[1].second = &n2;
  heap->slot[2].first = &a, heap->slot[2].second = &b;
  heap->slot[3].first = &b, heap->slot[3].second = &seam_left;
  heap->slot[4].first = &seam_right, heap->slot[4].second = &a;
  IntNumber* near = nullptr;
  for (int k = 1; k <= 4; ++k) insert_int_number(near, creat_int_number(k));
  ElemNodeLink* list = nullptr;
  int err = 0;
  // The list is walked from its head: slots 4, 3, 2, 1, so the right image
  // is met first.
  get_adjacent_valid_front_nodes(heap.get(), near, &n1, &n2, list, err);
  EXPECT_EQ(err, 0);
  std::multiset<const ElemNode*> got;
  for (ElemNodeLink* c = list; c; c = c->next) got.insert(c->node);
  EXPECT_EQ(got, (std::multiset<const ElemNode*>{&a, &b, &seam_left}));
  free_elem_node_links(&list);
  free_linked_list(near);
}

TEST_F(Front3dMesher, NewPointDistanceCorrection) {
  const PlaneData plane;
  const int s = plane.sd.s;
  struct Case {
    float v0, v, h, want_v;
    int err;
  };
  // On the plane x = u, y = v, along the ray u = 0.5 from (0.5, v0).
  const Case cases[] = {
      {0, 0.416f, 0.4f, 0.416f, 0},  // 1.04 h: accepted as it is
      {0, 0.8f, 0.4f, 0.4f, 0},      // 2 h: bisected at once
      {0, 0.2f, 0.4f, 0.4f, 0},      // 0.5 h: scaled by 2
      {0.6f, 0.9f, 0.8f, 0.9f, 0},   // the scaled point leaves the box: the start stays
      {0, 1.2f, 0.4f, 1.2f, 1},      // a start outside the box
      {0, 0.3f, 5e-6f, 0.3f, 1},     // h below 1e-5
  };
  for (const Case& c : cases) {
    const float Pm[3] = {0.5f, c.v0, 0};
    float u = 0.5f, v = c.v;
    int err = 7;
    adjust_new_point_distance(s, 0.5, c.v0, Pm, c.h, u, v, err);
    EXPECT_EQ(err, c.err) << c.v;
    EXPECT_NEAR(v, c.want_v, 1e-5) << c.v;
    EXPECT_FLOAT_EQ(u, 0.5f);
  }
}
