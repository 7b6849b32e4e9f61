// The paver's node services and the classification of front lines, on
// polygons of known angles laid on a plane surface.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "edit/axis_frames.h"
#include "mesh/paving/front_classify.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/plane_crossings.h"
#include "paving_fixture.h"

namespace {

using namespace paving_fixture;

struct Line {
  int nodes[64] = {};
  float u[64] = {}, v[64] = {}, cosl[64] = {}, seguv[64] = {};
  int type[64] = {};
  int first = 1, last = 0;
};

// A front line through the polygon's points (one boundary node each).
Line line_of(const std::vector<std::array<float, 2>>& pts) {
  Line l;
  for (const auto& p : pts) {
    ++l.last;
    l.nodes[l.last] = bnode(p[0], p[1]);
    l.u[l.last] = p[0], l.v[l.last] = p[1];
  }
  return l;
}

struct Result {
  std::vector<int> types;
  int seam = 0;
  float longest = 0, total = 0;
};

Result classify(Line& l, int ns, float size, int mode = 0, int loopflag = 0) {
  Result r;
  CLASSIFYLINE(l.nodes, l.first, l.last, l.u, l.v, l.type, l.cosl, l.seguv, r.seam, NODXYZ, size,
               loopflag, ns, mode, r.longest, r.total);
  for (int k = l.first; k <= l.last; ++k) r.types.push_back(l.type[k]);
  return r;
}

TEST(PavingFront, TypesOfPolygonsOfKnownAngles) {
  const int ns = plane();
  struct Case {
    std::string name;
    std::vector<std::array<float, 2>> pts;  // counter-clockwise in (u, v)
    float size;
    int surface;  // 0: no surface normal, the parameter-plane turn decides
    std::vector<int> types;
    int seam;
  };
  const std::vector<Case> cases = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, ns, {3, 3, 3, 3}, 0},
      {"square without a normal", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 0, {3, 3, 3, 3}, 0},
      {"square with side nodes", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0, 1}}, 1, ns,
       {3, 5, 3, 5, 3, 3}, 0},
      {"equilateral triangle", {{0, 0}, {1, 0}, {0.5f, 0.8660254f}}, 1, ns, {2, 2, 2}, 1},
      {"30 degree apex", {{0, 0}, {1, 0}, {0.5f, 1.8660254f}}, 1, ns, {3, 3, 1}, 1},
      {"L-shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 1, ns, {3, 3, 3, 7, 3, 3}, 0},
      {"L-shape without a normal", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 1, 0,
       {3, 3, 3, 7, 3, 3}, 0},
      // 126.9 degrees at the roof apex, after a side node.
      {"flat corner, short edges", {{0, 0}, {1, 0}, {1, 1}, {0.75f, 1.125f}, {0.5f, 1.25f}, {0, 1}},
       10, ns, {3, 3, 3, 5, 4, 3}, 0},
      {"flat corner, edges over 3 sizes", {{0, 0}, {1, 0}, {1, 1}, {0.75f, 1.125f}, {0.5f, 1.25f}, {0, 1}},
       2, ns, {3, 3, 3, 5, 5, 3}, 0},
      // Every corner 135 degrees: flat corners between flat corners become
      // side nodes in turn.
      {"octagon",
       {{1, 0}, {0.7071068f, 0.7071068f}, {0, 1}, {-0.7071068f, 0.7071068f}, {-1, 0},
        {-0.7071068f, -0.7071068f}, {0, -1}, {0.7071068f, -0.7071068f}},
       10, ns, {4, 5, 4, 5, 4, 5, 4, 5}, 0},
      // A 15 degree notch into the region.
      {"sharp notch", {{0, 0}, {2, 0}, {2, 2}, {1.2f, 2}, {1, 0.5f}, {0.8f, 2}, {0, 2}}, 1, ns,
       {3, 3, 3, 3, 9, 3, 3}, 1},
      // A hole (clockwise) starting with a side node: only reflex corners,
      // so the line is turned to start at the first of them.
      {"hole", {{0.5f, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, ns, {7, 7, 7, 7, 5}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    Line l = line_of(c.pts);
    const Result r = classify(l, c.surface, c.size);
    EXPECT_EQ(r.types, c.types);
    EXPECT_EQ(r.seam, c.seam);
  }
}

TEST(PavingFront, NoNormalAtAPoleFallsBackToTheParameterPlane) {
  plane();
  // A triangle-shaped patch: the side v = 1 collapses into the point (5, 10).
  pool_surface::Spec spec;
  spec.ku = spec.kv = {0, 0, 1, 1};
  spec.cps = {{0, 0, 0}, {10, 0, 0}, {5, 10, 0}, {5, 10, 0}};
  const int pole = pool_surface::put(spec);
  float n[3] = {0, 0, 0};
  int st = 0;
  const float p[3] = {5, 10, 0};
  SURFNORMUV(pole, 0.5f, 1.0f, p, n, st, 0);
  ASSERT_NE(st, 0);
  // A hole around the whole patch, clockwise: every entry reflex, the apex
  // at the pole as well.
  reset();
  Line l;
  const float pts[3][2] = {{0, 0}, {0.5f, 1}, {1, 0}};
  for (const auto& q : pts) {
    ++l.last;
    l.nodes[l.last] = add_node(0, 0);
    l.u[l.last] = q[0], l.v[l.last] = q[1];
  }
  NODXYZ[l.nodes[2]][0] = 5, NODXYZ[l.nodes[2]][1] = 10;
  NODXYZ[l.nodes[3]][0] = 10;
  const Result r = classify(l, pole, 1);
  for (int t : r.types) EXPECT_GE(t, 6);
}

TEST(PavingFront, SquareCosinesLengthsAndRotation) {
  const int ns = plane();
  reset();
  // Starts with a side node: the line is turned to start at the corner.
  Line l = line_of({{0.5f, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
  const int corner = l.nodes[2];
  const Result r = classify(l, ns, 1);
  EXPECT_EQ(r.types, (std::vector<int>{3, 3, 3, 3, 5}));
  EXPECT_EQ(l.nodes[1], corner);
  EXPECT_NEAR(l.cosl[1], 0.0f, 1e-6);
  EXPECT_NEAR(l.cosl[5], -1.0f, 1e-6);
  EXPECT_NEAR(l.seguv[1], 1.0f, 1e-6);  // (1, 0) to (1, 1)
  EXPECT_NEAR(r.longest, 10.0f, 1e-4);
  EXPECT_NEAR(r.total, 40.0f, 1e-3);
  // SEGL3D is written by position before the rotation.
  EXPECT_NEAR(SEGL3D[1], 5.0f, 1e-4);
}

TEST(PavingFront, RepeatedSpikeAndDroppedNodes) {
  const int ns = plane();
  // P, Q, P, R: the spike Q and the P before it go; P and R are left.
  reset();
  Line a;
  const int P = bnode(0, 0), Q = bnode(1, 0), R = bnode(0, 1);
  const int spike[4] = {P, Q, P, R};
  for (int k = 0; k < 4; ++k) a.nodes[k + 1] = spike[k], a.u[k + 1] = NODXYZ[spike[k]][0] / 10, a.v[k + 1] = NODXYZ[spike[k]][1] / 10;
  a.last = 4;
  Result r = classify(a, ns, 1);
  EXPECT_EQ(a.last, 2);
  EXPECT_EQ(a.nodes[1], P);
  EXPECT_EQ(a.nodes[2], R);
  EXPECT_EQ(r.types, (std::vector<int>{3, 3}));
  EXPECT_NEAR(a.seguv[1], 1.0f, 1e-6);
  EXPECT_EQ(a.cosl[1], 1.0f);

  // P, Q, Q, R, S: the first Q goes.
  reset();
  Line b = line_of({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}});
  const int q2 = b.nodes[2];
  b.nodes[3] = q2;
  r = classify(b, ns, 1);
  EXPECT_EQ(b.last, 4);
  EXPECT_EQ(r.types, (std::vector<int>{3, 3, 3, 3}));

  // A node marked dropped leaves the line.
  reset();
  Line c = line_of({{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}});
  const int dropped = c.nodes[2];
  NDMARK[dropped] = -1;
  classify(c, ns, 1);
  EXPECT_EQ(c.last, 4);
  for (int k = 1; k <= c.last; ++k) EXPECT_NE(c.nodes[k], dropped);
}

TEST(PavingFront, NeedleCutInModeOneKeptInModeZero) {
  const int ns = plane();
  // A 1.9 degree needle at (0.8, 0.55) on the right side of a square.
  const std::vector<std::array<float, 2>> pts = {{0, 0},      {0.2f, 0}, {0.2f, 0.5f},
                                                 {0.8f, 0.51f}, {0.2f, 0.52f}, {0.2f, 1}, {0, 1}};
  reset();
  Line keep = line_of(pts);
  Result r = classify(keep, ns, 1, 0);
  EXPECT_EQ(keep.last, 7);
  EXPECT_EQ(r.seam, 1);
  reset();
  Line cut = line_of(pts);
  const int tip = cut.nodes[4];
  r = classify(cut, ns, 1, 1);
  EXPECT_EQ(cut.last, 6);
  EXPECT_EQ(r.seam, 0);
  for (int k = 1; k <= cut.last; ++k) EXPECT_NE(cut.nodes[k], tip);
}

TEST(PavingFront, LoopFlagEvensFlatCornersOneSegmentApart) {
  const int ns = plane();
  // Two flat corners one side node apart (types 4, 5, 4): the flatter one
  // becomes a side node when the loop flag is set.
  const std::vector<std::array<float, 2>> pts = {{1, 0}, {3, 0}, {3, 3}, {2, 3}, {1.5f, 2.5f}, {1, 2}, {1, 1}};
  reset();
  Line plain = line_of(pts);
  const Result a = classify(plain, ns, 10, 0, 0);
  reset();
  Line flagged = line_of(pts);
  const Result b = classify(flagged, ns, 10, 0, 1);
  int fours_a = 0, fours_b = 0;
  for (int t : a.types) fours_a += t == 4;
  for (int t : b.types) fours_b += t == 4;
  EXPECT_EQ(a.types, (std::vector<int>{3, 3, 3, 4, 5, 4, 5}));
  EXPECT_EQ(fours_b, fours_a - 1);
}

TEST(PavingFront, RotateLine) {
  Line l;
  l.last = 4;
  const int types[5] = {0, 5, 5, 7, 5};
  for (int k = 1; k <= 4; ++k) l.nodes[k] = 10 + k, l.type[k] = types[k], l.u[k] = float(k);
  ROTATELINE(l.nodes, l.first, l.last, l.u, l.v, l.type, l.cosl, l.seguv);
  EXPECT_EQ(l.nodes[1], 13);
  EXPECT_EQ(l.nodes[4], 12);
  EXPECT_EQ(l.u[1], 3.0f);
  // Only side nodes: unchanged.
  for (int k = 1; k <= 4; ++k) l.nodes[k] = 10 + k, l.type[k] = 5;
  ROTATELINE(l.nodes, l.first, l.last, l.u, l.v, l.type, l.cosl, l.seguv);
  EXPECT_EQ(l.nodes[1], 11);
}

TEST(PavingNodes, ParametersAndElementLists) {
  plane();
  reset();
  const int stranger = add_node(0.5f, 0.5f);  // neither new nor in the table
  const int a = bnode(0.1f, 0.2f), b = bnode(0.3f, 0.4f);
  // A node listed twice is found at its first entry.
  ++NBDYCNT;
  BDYNODES[NBDYCNT] = a, BDYU[NBDYCNT] = 0.9f, BDYV[NBDYCNT] = 0.9f;
  const int n = newnode(0.5f, 0.6f);
  float u = 0, v = 0;
  int st = -1;
  GETNODEUV(a, u, v, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(u, 0.1f);
  EXPECT_EQ(BDYINDEX(a), 1);
  EXPECT_EQ(BDYINDEX(b), 2);
  EXPECT_EQ(BDYINDEX(stranger), 0);
  GETNODEUV(n, u, v, st);
  EXPECT_EQ(v, 0.6f);
  // A boundary node refuses new parameters; an unknown node has none.
  SETNODEUV(b, 0.7f, 0.7f, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(BDYU[2], 0.3f);
  SETNODEUV(n, 0.7f, 0.8f, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(NEWV[n - NUMN0], 0.8f);
  u = -5;
  GETNODEUV(stranger, u, v, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(u, -5.0f);
  // A table rewritten in place is still searched right.
  BDYNODES[2] = stranger;
  EXPECT_EQ(BDYINDEX(stranger), 2);
  EXPECT_EQ(BDYINDEX(b), 0);

  // Lists: added once, removed once, full at 10.
  const int pair[2] = {a, n};
  UPDNODEELEMS(pair, 2, 7, 0);
  UPDNODEELEMS(pair, 2, 7, 0);
  EXPECT_EQ(list_of(a), (std::vector<int>{7}));
  EXPECT_EQ(list_of(n), (std::vector<int>{7}));
  for (int e = 20; e < 40; ++e) UPDNODEELEMS(&n, 1, e, 0);
  EXPECT_EQ(list_of(n).size(), 10u);
  UPDNODEELEMS(pair, 2, 7, 1);
  EXPECT_TRUE(list_of(a).empty());
  EXPECT_EQ(list_of(n).front(), 20);
  EXPECT_EQ(list_of(n).size(), 9u);
}

TEST(PavingNodes, SplitQuadListsBoundaryAndNewAlike) {
  plane();
  reset();
  const int b1 = bnode(0, 0), b2 = bnode(1, 0);
  const int n3 = newnode(1, 1), n4 = newnode(0, 1);
  PAVESPLIT = 1;
  const int quad[4] = {b1, b2, n3, n4};
  UPDNODEELEMS(quad, 4, 7, 0);
  PAVESPLIT = 0;
  EXPECT_EQ(list_of(b1), (std::vector<int>{6}));
  EXPECT_EQ(list_of(b2), (std::vector<int>{6, 7}));
  EXPECT_EQ(list_of(n3), (std::vector<int>{7}));
  EXPECT_EQ(list_of(n4), (std::vector<int>{6, 7}));
}

TEST(PavingNodes, SmallServices) {
  // UNITVEC2 of a null vector.
  float vec[2] = {0, 0}, len = -1, tol = 0;
  int st = 0;
  UNITVEC2(vec, st, len, tol);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(len, 0.0f);
  EXPECT_EQ(tol, 1e-6f);

  // CHAINLEN: open stretch, and a = b on a closed loop (the whole loop).
  const float pts[6][3] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  float length = 0;
  CHAINLEN(pts, 1, 3, 1, 5, length);
  EXPECT_FLOAT_EQ(length, 2.0f);
  CHAINLEN(pts, 3, 3, 1, 5, length);
  EXPECT_FLOAT_EQ(length, 4.0f);
  CHAINLEN(pts, 4, 2, 1, 5, length);
  EXPECT_FLOAT_EQ(length, 2.0f);

  // PACKFRONT with every entry taken off the line.
  int nodes[8] = {0, 1, 2, 3}, type[8] = {}, n2 = 3;
  float u[8] = {}, v[8] = {}, c[8] = {}, s[8] = {};
  PACKFRONT(nodes, 1, n2, u, v, type, c, s, NODXYZ, 1.0f, 0, 0);
  EXPECT_EQ(n2, 0);
}

TEST(PavingNodes, PackFrontReclassifies) {
  const int ns = plane();
  reset();
  Line l = line_of({{0, 0}, {0.5f, 0.3f}, {1, 0}, {1, 1}, {0, 1}});
  for (int k = 1; k <= 5; ++k) l.type[k] = 3;
  l.type[2] = 0;  // taken off by a seam
  int n2 = 5;
  PACKFRONT(l.nodes, 1, n2, l.u, l.v, l.type, l.cosl, l.seguv, NODXYZ, 1.0f, 0, ns);
  EXPECT_EQ(n2, 4);
  EXPECT_EQ(l.u[2], 1.0f);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(l.type[k], 3);
}

TEST(PavingNodes, SidePatchCorners) {
  struct Case {
    std::string name;
    std::vector<std::array<float, 2>> pts;
    std::vector<int> types;
    int corners, threes;
  };
  const std::vector<Case> cases = {
      {"straight square", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 5, 3, 3, 3}, 4, 4},
      {"curved side", {{0, 0}, {0.5f, 0.3f}, {1, 0}, {1, 1}, {0, 1}}, {3, 5, 3, 3, 3}, 0, 4},
      {"reflex entry", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 6, 3, 3}, 0, 0},
      {"five corners", {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1.5f}, {0, 1}}, {3, 3, 3, 4, 3}, 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = int(c.pts.size());
    std::vector<float> u(n + 2), v(n + 2), seg(n + 2);
    std::vector<int> type(n + 2);
    for (int k = 1; k <= n + 1; ++k) {
      const auto& p = c.pts[(k - 1) % n];
      const auto& q = c.pts[k % n];
      u[k] = p[0], v[k] = p[1];
      seg[k] = std::hypot(q[0] - p[0], q[1] - p[1]);
      type[k] = c.types[(k - 1) % n];
    }
    int corners = -1, threes = -1;
    CHKSIDEPATCH(1, n + 1, u.data(), v.data(), seg.data(), type.data(), corners, threes);
    EXPECT_EQ(corners, c.corners);
    EXPECT_EQ(threes, c.threes);
  }
}

}  // namespace
