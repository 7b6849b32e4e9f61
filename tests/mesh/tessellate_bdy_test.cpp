// The boundary of a surface made into nodes, the trim loops cleaned of
// spikes, and planar trimmed surfaces triangulated in their own plane
// (judged by the common mesh checker).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "geometry/pool_surface.h"
#include "geometry/surface_points.h"
#include "mesh/element_appenders.h"
#include "mesh/point_range_2d.h"
#include "mesh/surf_edge_place.h"
#include "mesh/tessellate/bdy_discretise.h"
#include "mesh/tessellate/planar_tess.h"
#include "mesh/tessellate/trim_loop_clean.h"
#include "mesh/tmp_mesh_services.h"
#include "mesh_checker.h"
#include "model/store.h"

namespace {

void open_tables() {
  surf_fixture::reset_store();
  NNODE = MAXNID = 0;
  NELEM = MAXEID = 0;
  NODECAP = NODE_SLOTS;
  ELEMCAP = ELEM_SLOTS;
}

// ---------------------------------------------------------------- boundary

using pool_surface::Pt;

// A surface over [0, 1]^2 with the given control net (u fastest) trimmed
// by the parameter loop uv; its model loop is uv mapped through `map`.
template <class Map>
int trimmed(pool_surface::Spec s, const std::vector<Pt>& uv, Map map) {
  std::vector<Pt> xyz;
  for (const Pt& p : uv) xyz.push_back(map(p[0], p[1]));
  s.loops = {xyz, uv};
  s.loop_flag = 1;
  return pool_surface::put(s);
}

pool_surface::Spec flat10() {
  pool_surface::Spec s = pool_surface::bilinear();
  s.cps = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
  return s;
}

struct Discretised {
  std::vector<int> ends, nodes;
  std::vector<float> u, v;
  int nloops = 0, error = -1;
};

Discretised discretise(int surf, const float* box, float s, float g, float h, int capacity = 20000) {
  Discretised d;
  d.ends.assign(100, 0), d.nodes.assign(std::size_t(capacity), 0);
  d.u.assign(std::size_t(capacity), 0), d.v.assign(std::size_t(capacity), 0);
  const int unused = 0;
  discrete_surf_boundries(surf, box, d.ends.data(), d.u.data(), d.v.data(), d.nodes.data(), capacity, d.nloops, s, g,
                          h, unused, d.error);
  return d;
}

float dist3(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// The square 10 x 10 trimmed along its whole boundary: each side is one
// piece of length 10, cut into equal stretches of the element size; a
// size and a minimum length of 0.001 ask for 16,000 nodes on one side,
// more than the run of a piece holds, and fail the call.
TEST(BdyDiscretise, SidesOfLengthTenAreCutAtTheElementSize) {
  struct Case {
    float s, g;
    int per_side, error;
  };
  for (const Case& c : {Case{1, 0.1f, 10, 0}, Case{2.5f, 0.1f, 4, 0}, Case{0.001f, 0.001f, 0, 1}}) {
    SCOPED_TRACE(c.s);
    open_tables();
    const int surf = trimmed(flat10(), pool_surface::square(0, 1, 0, 1), [](float u, float v) { return Pt{10 * u, 10 * v, 0}; });
    const float box[6] = {0, 10, 0, 10, 0, 0};
    testing::internal::CaptureStdout();
    Discretised d = discretise(surf, box, c.s, c.g, 0.01f);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(d.error, c.error);
    if (c.error != 0) {
      EXPECT_NE(out.find("discrete_surf_boundries: bdy nodes exceed limit."), std::string::npos);
      continue;
    }
    ASSERT_EQ(d.nloops, 1);
    ASSERT_EQ(d.ends[0], 4 * c.per_side + 1);
    EXPECT_EQ(d.nodes[0], d.nodes[std::size_t(d.ends[0] - 1)]) << "closed on its first node";
    EXPECT_EQ(NNODE, 4 * c.per_side);
    for (int i = 0; i + 1 < d.ends[0]; ++i) {
      const float* a = NODXYZ[d.nodes[std::size_t(i)]];
      const float* b = NODXYZ[d.nodes[std::size_t(i + 1)]];
      EXPECT_NEAR(dist3(a, b), 10.0f / float(c.per_side), 1e-3) << i;
      EXPECT_NEAR(a[0], 10 * d.u[std::size_t(i)], 1e-4);
      EXPECT_NEAR(a[1], 10 * d.v[std::size_t(i)], 1e-4);
    }
  }
}

// A round hole trimmed out of a curved patch (z a parabola in u): every
// node lies on the surface at its parameters and on the trim polyline.
TEST(BdyDiscretise, NodesLieOnTheSurfaceAndTheTrimCurve) {
  open_tables();
  pool_surface::Spec s;
  s.nu = 2, s.pu = 2, s.ku = {0, 0, 0, 1, 1, 1}, s.kv = {0, 0, 1, 1};
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 2; ++i) s.cps.push_back({5.0f * float(i), 10.0f * float(j), i == 1 ? 6.0f : 0.0f});
  auto surface_at = [](float u, float v) { return Pt{10 * u, 10 * v, 6 * u * (1 - u)}; };
  std::vector<Pt> outer = pool_surface::square(0, 1, 0, 1), hole;
  const int n = 48;
  for (int k = 0; k <= n; ++k) {
    const double a = -2 * M_PI * (k % n) / n;
    hole.push_back({float(0.5 + 0.3 * std::cos(a)), float(0.5 + 0.3 * std::sin(a)), 0});
  }
  std::vector<Pt> xo, xh;
  for (const Pt& p : outer) xo.push_back(surface_at(p[0], p[1]));
  for (const Pt& p : hole) xh.push_back(surface_at(p[0], p[1]));
  s.loops = {xo, xh, outer, hole};
  s.loop_flag = 1;
  const int surf = pool_surface::put(s);
  const float box[6] = {0, 10, 0, 10, 0, 1.5f};
  Discretised d = discretise(surf, box, 1, 0.1f, 0.01f);
  ASSERT_EQ(d.error, 0);
  ASSERT_EQ(d.nloops, 2);
  auto to_polyline = [](const std::vector<Pt>& l, float u, float v) {
    double best = 1e9;
    for (std::size_t k = 0; k + 1 < l.size(); ++k) {
      const double ax = l[k][0], ay = l[k][1], dx = l[k + 1][0] - ax, dy = l[k + 1][1] - ay;
      const double t = std::clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
      best = std::min(best, std::hypot(u - ax - t * dx, v - ay - t * dy));
    }
    return best;
  };
  for (int loop = 0; loop < 2; ++loop) {
    const int first = loop == 0 ? 0 : d.ends[0], last = d.ends[std::size_t(loop)] - 1;
    EXPECT_EQ(d.nodes[std::size_t(first)], d.nodes[std::size_t(last)]);
    EXPECT_GE(last - first, loop == 0 ? 40 : 10);
    for (int i = first; i <= last; ++i) {
      const std::size_t I = std::size_t(i);
      float p[3];
      SURFPTSUV(surf, 1, d.u[I], d.v[I], -1, p);
      EXPECT_LT(dist3(p, NODXYZ[d.nodes[I]]), 1e-4) << loop << ":" << i;
      EXPECT_LT(to_polyline(loop == 0 ? outer : hole, d.u[I], d.v[I]), 1e-4) << loop << ":" << i;
    }
  }
}

TEST(BdyDiscretise, RefusedSurfacesAndFullArrays) {
  open_tables();
  const int surf = trimmed(flat10(), pool_surface::square(0, 1, 0, 1), [](float u, float v) { return Pt{10 * u, 10 * v, 0}; });
  const float box[6] = {0, 10, 0, 10, 0, 0}, tiny[6] = {0, 0.001f, 0, 10, 0, 0};
  EXPECT_EQ(discretise(0, box, 1, 0.1f, 0.01f).error, 1) << "no surface";
  EXPECT_EQ(discretise(surf, tiny, 1, 0.1f, 0.01f).error, 1) << "a box thin in two directions";
  SURFREC[surf][9] = 0;
  EXPECT_EQ(discretise(surf, box, 1, 0.1f, 0.01f).error, 1) << "no parameter loops";
  SURFREC[surf][9] = 1;
  EXPECT_EQ(discretise(surf, box, 1, 0.1f, 0.01f, 40).error, 2) << "41 entries into 40";
  EXPECT_EQ(discretise(surf, box, 1, 0.1f, 0.01f, 41).error, 0);
}

// A point known in space placed on an edge of the flat square (x = 10u,
// y = 10v): near an end it is that end, on a parameter edge of no length
// the first end, elsewhere the surface point at its distance ratio.
TEST(SurfEdgePlace, EndsDegenerateEdgesAndTheRatio) {
  open_tables();
  const int surf = trimmed(flat10(), pool_surface::square(0, 1, 0, 1), [](float u, float v) { return Pt{10 * u, 10 * v, 0}; });
  LOADCURSURF(surf);
  struct Case {
    const char* name;
    Pt a, b;
    float ua, va, ub, vb;
    Pt q;
    Pt point;
    float u, v;
  };
  const Case cases[] = {
      {"near A", {0, 0, 0}, {10, 0, 0}, 0, 0, 1, 0, {0.001f, 0.001f, 0}, {0, 0, 0}, 0, 0},
      {"near both, nearer B", {0, 0, 0}, {0.003f, 0, 0}, 0, 0, 0.0003f, 0, {0.002f, 0, 0}, {0.003f, 0, 0}, 0.0003f, 0},
      {"no parameter length", {0, 0, 0}, {10, 0, 0}, 0.5f, 0.5f, 0.5f, 0.5f, {7, 0, 0}, {0, 0, 0}, 0.5f, 0.5f},
      {"middle", {0, 0, 0}, {10, 0, 0}, 0, 0, 1, 0, {5, 1, 0}, {5, 0, 0}, 0.5f, 0},
      {"a quarter along", {0, 0, 0}, {0, 10, 0}, 0, 0, 0, 1, {0.5f, 2.5f, 0}, {0, 2.5f, 0}, 0, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float p[3] = {-1, -1, -1}, u = -1, v = -1;
    place_point_on_surf_edge(surf, c.a.data(), c.b.data(), c.ua, c.va, c.ub, c.vb, c.q.data(), p, u, v);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.point[std::size_t(k)], 0.1) << k;
    EXPECT_NEAR(u, c.u, 0.01);
    EXPECT_NEAR(v, c.v, 0.01);
  }
  int flag = -1;
  check_uv_points_coincide(0, 0, 0.001, 0, 1e-6, flag);
  EXPECT_EQ(flag, 0) << "1e-6 is not below 1e-6";
  check_uv_points_coincide(0, 0, 0.001, 0, 1.1e-6, flag);
  EXPECT_EQ(flag, 1);
}

// ---------------------------------------------------------------- trim loops

struct Loops {
  std::vector<int> ends, nodes;
  std::vector<float> u, v;
  // A loop through the (u, v) points with a node each; closed repeats the
  // first node.
  void add(const std::vector<std::pair<float, float>>& pts, bool closed) {
    const std::size_t start = nodes.size();
    for (auto [pu, pv] : pts) {
      int n = 0, st = 0;
      ADDNODE(pu, pv, 0, n, st);
      nodes.push_back(n), u.push_back(pu), v.push_back(pv);
    }
    if (closed) nodes.push_back(nodes[start]), u.push_back(u[start]), v.push_back(v[start]);
    ends.push_back(int(nodes.size()));
  }
  std::vector<std::pair<float, float>> points(int loop) const {
    std::vector<std::pair<float, float>> p;
    for (int i = loop == 0 ? 0 : ends[std::size_t(loop - 1)]; i < ends[std::size_t(loop)]; ++i)
      p.push_back({u[std::size_t(i)], v[std::size_t(i)]});
    return p;
  }
};

TEST(CleanTrimLoops, SpikesGoAndLoopsStayClosed) {
  using P = std::vector<std::pair<float, float>>;
  const P square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // (1, 0)-(1, 0.5) lies between two segments that cross.
  const P spiked = {{0, 0}, {1, 0}, {1, 0.5f}, {0.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 1}, {0, 1}};
  struct Case {
    const char* name;
    std::vector<P> loops;
    int status;
    std::vector<P> expected;  // each closed on its first point
  };
  const std::vector<Case> cases = {
      {"square", {square}, 0, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}}},
      {"spike", {spiked}, 0, {{{0, 0}, {1, 0}, {0.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 1}, {0, 1}, {0, 0}}}},
      {"two loops", {spiked, square}, 0,
       {{{0, 0}, {1, 0}, {0.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 1}, {0, 1}, {0, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}}},
      {"two distinct points", {{{0, 0}, {1, 0}}}, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_tables();
    Loops l;
    for (const P& p : c.loops) l.add(p, true);
    const Loops before = l;
    const int surf = 1, n = int(l.ends.size());
    int status = -1;
    clean_trim_loops(surf, n, l.ends.data(), l.nodes.data(), l.u.data(), l.v.data(), status);
    EXPECT_EQ(status, c.status);
    if (c.status != 0) {
      EXPECT_EQ(l.ends, before.ends);
      EXPECT_EQ(l.u, before.u);
      continue;
    }
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(l.points(k), c.expected[std::size_t(k)]) << k;
      const int first = k == 0 ? 0 : l.ends[std::size_t(k - 1)];
      EXPECT_EQ(l.nodes[std::size_t(first)], l.nodes[std::size_t(l.ends[std::size_t(k)] - 1)]);
    }
  }
}

// A loop given without its closing repeat would need one entry more than
// it was given: it is refused and left as it was.
TEST(CleanTrimLoops, AnOpenLoopThatWouldNotFitIsRefused) {
  open_tables();
  Loops l;
  l.add({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false);
  const Loops before = l;
  int status = -1;
  const int surf = 1, n = 1;
  clean_trim_loops(surf, n, l.ends.data(), l.nodes.data(), l.u.data(), l.v.data(), status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(l.ends, before.ends);
  EXPECT_EQ(l.nodes, before.nodes);
}

// ---------------------------------------------------------------- planar

struct Mesh {
  std::vector<mesh_check::Elem> elems;
  std::vector<double> signed_areas;  // twice the area in (x, y), per element
};

Mesh read_mesh() {
  Mesh m;
  for (int e = 1; e <= NELEM; ++e) {
    mesh_check::Elem el;
    el.count = 3;
    EXPECT_EQ(ELEMREC[e][4], ELEMREC[e][5]) << "the third node repeated";
    for (int k = 0; k < 3; ++k) el.n[std::size_t(k)] = ELEMREC[e][2 + k];
    m.elems.push_back(el);
    const float *a = NODXYZ[el.n[0]], *b = NODXYZ[el.n[1]], *c = NODXYZ[el.n[2]];
    m.signed_areas.push_back(double(b[0] - a[0]) * (c[1] - a[1]) - double(b[1] - a[1]) * (c[0] - a[0]));
  }
  return m;
}

mesh_check::Report judge(const Mesh& m, const Loops& l) {
  std::vector<std::pair<int, int>> segments;
  std::set<int> nodes(l.nodes.begin(), l.nodes.end());
  for (std::size_t k = 0; k < l.ends.size(); ++k)
    for (int i = k == 0 ? 0 : l.ends[k - 1]; i + 1 < l.ends[k]; ++i)
      segments.push_back({l.nodes[std::size_t(i)], l.nodes[std::size_t(i + 1)]});
  auto xyz = [](int k) { return std::array<double, 3>{NODXYZ[k][0], NODXYZ[k][1], NODXYZ[k][2]}; };
  return mesh_check::check(m.elems, segments, nodes, xyz, Handle(Geom_Surface)());
}

int run_planar(const Loops& l, int& status) {
  const int surf = 1, part = 1, n = int(l.ends.size());
  int status2 = 0;
  tessellate_planar_trimmed_surf(surf, part, l.nodes.data(), n, l.ends.data(), l.u.data(), l.v.data(), status,
                                 status2);
  EXPECT_EQ(status2, 0) << "the second status is not written";
  return NELEM;
}

// The square 10 x 10 (nodes every 1, counter-clockwise) with a round hole
// of 32 nodes (clockwise): the mesh fills the square less the hole polygon
// from boundary nodes only, conforming, all of one orientation.
TEST(PlanarTess, SquareWithRoundHole) {
  open_tables();
  Loops l;
  std::vector<std::pair<float, float>> outer, hole;
  for (int i = 0; i < 10; ++i) outer.push_back({float(i), 0});
  for (int i = 0; i < 10; ++i) outer.push_back({10, float(i)});
  for (int i = 10; i > 0; --i) outer.push_back({float(i), 10});
  for (int i = 10; i > 0; --i) outer.push_back({0, float(i)});
  const int n = 32;
  double hole_area = 0;
  for (int k = 0; k < n; ++k) {
    const double a = -2 * M_PI * k / n;
    hole.push_back({float(5 + 2 * std::cos(a)), float(5 + 2 * std::sin(a))});
  }
  for (int k = 0; k < n; ++k) {
    auto [x0, y0] = hole[std::size_t(k)];
    auto [x1, y1] = hole[std::size_t((k + 1) % n)];
    hole_area += 0.5 * (double(x1) * y0 - double(x0) * y1);
  }
  l.add(outer, true);
  l.add(hole, true);
  const int nodes_before = NNODE;
  int status = 0;
  run_planar(l, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(NNODE, nodes_before) << "no interior node";
  const Mesh m = read_mesh();
  const mesh_check::Report r = judge(m, l);
  EXPECT_TRUE(r.conforming()) << r.text();
  EXPECT_NEAR(r.area, 100 - hole_area, 1e-3) << r.text();
  for (const auto& e : m.elems) {
    float cx = 0, cy = 0;
    for (int k = 0; k < 3; ++k) cx += NODXYZ[e.n[std::size_t(k)]][0] / 3, cy += NODXYZ[e.n[std::size_t(k)]][1] / 3;
    EXPECT_GT(std::hypot(cx - 5, cy - 5), 1.9) << "an element in the hole";
  }
  for (double a : m.signed_areas) EXPECT_LT(a, 0) << "against the counter-clockwise outer loop";
}

// An L-shaped plate: the same triangles turn the same way whether the
// plane frame is laid on a convex first corner or on the reflex one; an
// open loop gets its closing segment and a loop of more than 7,500 points
// the larger buffer.
TEST(PlanarTess, OrientationFollowsTheLoopWhateverItsFirstCorner) {
  using P = std::vector<std::pair<float, float>>;
  // Counter-clockwise from a convex corner, and the same loop from the
  // reflex corner (4, 4).
  const P convex = {{0, 0}, {8, 0}, {8, 4}, {4, 4}, {4, 8}, {0, 8}};
  const P reflex = {{4, 4}, {4, 8}, {0, 8}, {0, 0}, {8, 0}, {8, 4}};
  P dense;
  for (int i = 0; i < 2000; ++i) dense.push_back({0.005f * float(i), 0});
  for (int i = 0; i < 2000; ++i) dense.push_back({10, 0.005f * float(i)});
  for (int i = 2000; i > 0; --i) dense.push_back({0.005f * float(i), 10});
  for (int i = 2000; i > 0; --i) dense.push_back({0, 0.005f * float(i)});
  struct Case {
    const char* name;
    const P* loop;
    bool closed;
    double area;
  };
  for (const Case& c : {Case{"convex first corner", &convex, true, 48}, Case{"reflex first corner", &reflex, true, 48},
                        Case{"open loop", &reflex, false, 48}, Case{"8,000 points", &dense, true, 100}}) {
    SCOPED_TRACE(c.name);
    open_tables();
    Loops l;
    l.add(*c.loop, c.closed);
    int status = 0;
    run_planar(l, status);
    EXPECT_EQ(status, 0);
    const Mesh m = read_mesh();
    EXPECT_EQ(int(m.elems.size()), int(c.loop->size()) - 2);
    if (!c.closed) l.nodes.push_back(l.nodes[0]), l.ends[0] += 1;
    const mesh_check::Report r = judge(m, l);
    EXPECT_TRUE(r.conforming()) << r.text();
    EXPECT_NEAR(r.area, c.area, 1e-2);
    for (double a : m.signed_areas) EXPECT_LT(a, 0);
  }
}

TEST(PlanarTess, FailuresAreReportedInTheStatus) {
  using P = std::vector<std::pair<float, float>>;
  // No frame on a first loop of two points: the message, nothing made.
  open_tables();
  Loops l;
  l.add(P{{0, 0}}, true);
  int status = 0;
  testing::internal::CaptureStdout();
  run_planar(l, status);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("get_coordinate_system_vectors: num of bdy nodes <= 1"),
            std::string::npos);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(NELEM, 0);
  // A hole of two distinct points cannot be a loop: nothing is appended.
  open_tables();
  Loops h;
  h.add(P{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true);
  h.add(P{{1, 1}, {2, 2}}, true);
  status = 0;
  run_planar(h, status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(NELEM, 0);
  // The element table fills after the first triangle.
  open_tables();
  Loops f;
  f.add(P{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {-1, 2}}, true);
  ELEMCAP = 1;
  status = 0;
  testing::internal::CaptureStdout();
  run_planar(f, status);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Number of elems exceeds NASIZE"), std::string::npos);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(NELEM, 1) << "the triangle before stays";
}

TEST(PointRange2d, RangeAndUnitSquare) {
  float pts[] = {2, 1, 6, 1, 6, 3, 2, 1, 3, 2, 4, 2, 3, 2};
  const int ends[2] = {4, 7}, n = 2;
  float x0, x1, y0, y1;
  get_points_2d_range(n, ends, pts, x0, x1, y0, y1);
  EXPECT_EQ((std::vector<float>{x0, x1, y0, y1}), (std::vector<float>{2, 6, 1, 3}));
  normalize_points_2d(n, ends, pts, x0, x1, y0, y1);
  EXPECT_FLOAT_EQ(pts[2], 1);     // (6, 1): the larger extent is 4
  EXPECT_FLOAT_EQ(pts[5], 0.5f);  // (6, 3)
  EXPECT_FLOAT_EQ(pts[10], 0.5f); // (4, 2)
}

}  // namespace
