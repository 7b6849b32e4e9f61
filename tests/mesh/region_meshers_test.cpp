// The region meshers of four-sided regions: the mapped grid (straight
// parameter lines or offset guides), the offset guide itself, the one-row
// strip and the node appender of a paving pass; meshes judged by the mesh
// checker.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/messages.h"
#include "mesh/node_resample.h"
#include "mesh/regions/mapped_mesh.h"
#include "mesh/regions/offset_guide.h"
#include "mesh/surf_mesh_switches.h"
#include "region_judge.h"
#include "model/nodes_elements.h"
#include "paving_fixture.h"

namespace {

using UV = std::pair<float, float>;

// A region chain of boundary nodes of a pass on the plane x = 10u, y = 10v.
struct Region {
  int ns = paving_fixture::plane();
  std::vector<int> nodes{0};
  std::vector<float> u{0}, v{0};
  explicit Region(const std::vector<UV>& pts) {
    paving_fixture::reset();
    ELEMTYPE2D = 0;
    for (auto [a, b] : pts) nodes.push_back(paving_fixture::bnode(a, b)), u.push_back(a), v.push_back(b);
    nodes.push_back(0);  // room for position n + 1
  }
  int n() const { return int(u.size()) - 1; }
  // The elements made since the chain, judged against the chain as the
  // boundary.
  mesh_check::Report judge() const { return region_judge::judge(nodes, n()); }
};

// A rectangle [u0, u1] x [v0, v1] as a chain of nu, nv, nu, nv segments.
std::vector<UV> rectangle(float u0, float v0, float u1, float v1, int nu, int nv) {
  std::vector<UV> p;
  for (int i = 0; i < nu; ++i) p.push_back({u0 + (u1 - u0) * i / nu, v0});
  for (int i = 0; i < nv; ++i) p.push_back({u1, v0 + (v1 - v0) * i / nv});
  for (int i = 0; i < nu; ++i) p.push_back({u1 - (u1 - u0) * i / nu, v1});
  for (int i = 0; i < nv; ++i) p.push_back({u0, v1 - (v1 - v0) * i / nv});
  return p;
}

TEST(MappedMesh, StraightLinesJoinFacingNodes) {
  // Sides 1 and 3 spaced unevenly: the inner row of nodes sits where the
  // lines between facing nodes cross the line joining the row's ends.
  Region r({{0.1f, 0.1f}, {0.3f, 0.1f}, {0.6f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.5f}, {0.9f, 0.9f}, {0.7f, 0.9f},
            {0.4f, 0.9f}, {0.1f, 0.9f}, {0.1f, 0.5f}});
  const int nnode = NNODE;
  int st = 9;
  quadsurmesh(r.ns, r.nodes.data(), 10, r.u.data(), r.v.data(), 3, 2, 4, 0, 2.0f, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(NNODE, nnode + 2);
  EXPECT_NEAR(NODXYZ[nnode + 1][0], 3.5, 1e-4);
  EXPECT_NEAR(NODXYZ[nnode + 1][1], 5, 1e-4);
  EXPECT_NEAR(NODXYZ[nnode + 2][0], 6.5, 1e-4);
  float u = 0, v = 0;
  GETNODEUV(nnode + 2, u, v, st);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(u, 0.65, 1e-6);
  const mesh_check::Report rep = r.judge();
  EXPECT_TRUE(rep.conforming()) << rep.text();
  EXPECT_EQ(rep.quads, 6);
  EXPECT_NEAR(rep.area, 64, 1e-3);
  EXPECT_EQ(get_elem_part(1), 4);
  // Each new node lists the elements around it.
  EXPECT_EQ(paving_fixture::list_of(nnode + 1).size(), 4u);
}

TEST(MappedMesh, SingleRowsAndColumnsMakeNoNodes) {
  struct Case {
    int nu, nv;
  } cases[] = {{2, 1}, {1, 3}, {1, 1}};
  for (const Case& c : cases) {
    Region r(rectangle(0.1f, 0.1f, 0.9f, 0.9f, c.nu, c.nv));
    const int nnode = NNODE;
    int st = 9;
    quadsurmesh(r.ns, r.nodes.data(), r.n(), r.u.data(), r.v.data(), c.nu, c.nv, 1, 0, 2.0f, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(NNODE, nnode);
    const mesh_check::Report rep = r.judge();
    EXPECT_TRUE(rep.conforming()) << c.nu << "x" << c.nv << " " << rep.text();
    EXPECT_EQ(rep.quads, c.nu * c.nv);
  }
  Region r(rectangle(0.1f, 0.1f, 0.9f, 0.9f, 1, 1));
  int st = 0;
  quadsurmesh(r.ns, r.nodes.data(), 4, r.u.data(), r.v.data(), 1, 1, 1, 0, 2.0f, st);
  int count = 0, el[4];
  get_elem_nodes(1, count, el);
  EXPECT_EQ(std::vector<int>(el, el + 4), std::vector<int>(r.nodes.begin() + 1, r.nodes.begin() + 5));
  quadsurmesh(r.ns, r.nodes.data(), 4, r.u.data(), r.v.data(), 0, 1, 1, 0, 2.0f, st);  // nothing
  EXPECT_EQ(NELEM, 1);
}

TEST(MappedMesh, RowsFollowOffsetGuides) {
  Region r(rectangle(0.1f, 0.1f, 0.9f, 0.9f, 4, 4));
  const int nnode = NNODE;
  int st = 9;
  quadsurmesh(r.ns, r.nodes.data(), r.n(), r.u.data(), r.v.data(), 4, 4, 1, 1, 2.0f, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(NNODE, nnode + 9);
  for (int k = nnode + 1; k <= NNODE; ++k) {  // the grid points of the square
    const double gx = (NODXYZ[k][0] - 1) / 2, gy = (NODXYZ[k][1] - 1) / 2;
    EXPECT_NEAR(gx, std::round(gx), 1e-3) << k;
    EXPECT_NEAR(gy, std::round(gy), 1e-3) << k;
  }
  const mesh_check::Report rep = r.judge();
  EXPECT_TRUE(rep.conforming()) << rep.text();
  EXPECT_EQ(rep.quads, 16);
  EXPECT_NEAR(rep.min_angle, 90, 0.1);
}

TEST(MappedMesh, RefusedElementOrFullNodeStoreStops) {
  {
    Region r(rectangle(0.1f, 0.1f, 0.9f, 0.9f, 2, 2));
    ELEMCAP = 2;
    int st = 0;
    quadsurmesh(r.ns, r.nodes.data(), r.n(), r.u.data(), r.v.data(), 2, 2, 1, 0, 2.0f, st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(NELEM, 2);
    ELEMCAP = 100000;
  }
  {
    Region r(rectangle(0.1f, 0.1f, 0.9f, 0.9f, 2, 2));
    NODECAP = NNODE;
    int st = 0;
    quadsurmesh(r.ns, r.nodes.data(), r.n(), r.u.data(), r.v.data(), 2, 2, 1, 0, 2.0f, st);
    EXPECT_EQ(st, 2);
    EXPECT_EQ(NELEM, 0);
    NODECAP = 100000;
  }
  {
    // A facing node whose line misses the row: no crossing, a failure.
    Region r({{0.1f, 0.1f}, {0.5f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.5f}, {0.9f, 0.9f}, {3.0f, 0.9f}, {0.1f, 0.9f},
              {0.1f, 0.5f}});
    int st = 0;
    quadsurmesh(r.ns, r.nodes.data(), r.n(), r.u.data(), r.v.data(), 2, 2, 1, 0, 2.0f, st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(NELEM, 0);
  }
  {
    // Past the pass's 10,000 new nodes the node stays, with status 1.
    paving_fixture::reset();
    NUMN0 = -10000;
    const float p[3] = {1, 2, 3};
    int node = 0, st = 0;
    static std::vector<std::pair<int, std::string>> msgs;
    msgs.clear();
    MSGSVC.print_msg = [](int n, const char* t) { msgs.emplace_back(n, t ? t : ""); };
    ADDPAVENODE(7, p, node, 0.1f, 0.2f, 0, st);
    reset_message_service();
    EXPECT_EQ(st, 1);
    EXPECT_EQ(NNODE, 1);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].first, 103166);
    EXPECT_EQ(msgs[0].second, "     7");
    NUMN0 = 0;
  }
}

// A straight chain along u at v = 0.1 with the row ends one size (0.1 in
// u, v: 1 in x, y) above its ends.
struct Chain {
  std::vector<int> nodes{0};
  std::vector<float> u{0}, v{0};
  int ns = paving_fixture::plane();
  Chain(const std::vector<UV>& pts) {
    paving_fixture::reset();
    for (auto [a, b] : pts) nodes.push_back(paving_fixture::bnode(a, b)), u.push_back(a), v.push_back(b);
  }
  int na = 0, nb = 0;
  float ua = 0, va = 0, ub = 0, vb = 0;
  void ends(UV a, UV b) {
    na = paving_fixture::bnode(a.first, a.second), ua = a.first, va = a.second;
    nb = paving_fixture::bnode(b.first, b.second), ub = b.first, vb = b.second;
  }
  float g[GUIDE_CAP + 1][3], gu[GUIDE_CAP + 1], gv[GUIDE_CAP + 1], pos[GUIDE_CAP + 1];
  int m = 0, err = 0, npts = 0;
  void guide(int keep, float size = 1.0f) {
    const int k1 = 1, k2 = int(u.size()) - 1, hmode = 1;
    OFFSETGUIDE(ns, nodes.data(), k1, k2, u.data(), v.data(), na, ua, va, nb, ub, vb, m, g, gu, gv, pos, size, err,
                keep, hmode, npts);
  }
};

TEST(OffsetGuide, StraightSideGivesOffsetsAtOneSize) {
  Chain c({{0.1f, 0.1f}, {0.2f, 0.1f}, {0.3f, 0.1f}, {0.4f, 0.1f}, {0.5f, 0.1f}});
  c.ends({0.1f, 0.2f}, {0.5f, 0.2f});
  c.m = 4;
  c.guide(1);
  ASSERT_EQ(c.err, 0);
  EXPECT_EQ(c.npts, 21);
  for (int k = 1; k <= 3; ++k) {  // the key points over the inner nodes
    EXPECT_NEAR(c.g[5 * k + 1][0], 1 + k, 1e-3);
    EXPECT_NEAR(c.g[5 * k + 1][1], 2, 1e-3);
  }
  for (int j = 1; j <= 5; ++j) EXPECT_NEAR(c.pos[j], 5 * (j - 1), 1e-3);
  // One segment: six points straight from A to B.
  Chain d({{0.1f, 0.1f}, {0.5f, 0.1f}});
  d.ends({0.1f, 0.2f}, {0.5f, 0.3f});
  d.m = 1;
  d.guide(1);
  EXPECT_EQ(d.npts, 6);
  EXPECT_NEAR(d.gv[4], 0.26f, 1e-6);
}

TEST(OffsetGuide, BendDividesTheHeightByTheHalfAngleSine) {
  // An L-shaped side turning left by 90 degrees at (0.5, 0.1); the region
  // lies on its left.
  Chain c({{0.1f, 0.1f}, {0.5f, 0.1f}, {0.5f, 0.5f}});
  c.ends({0.1f, 0.2f}, {0.4f, 0.5f});
  c.m = 2;
  c.guide(1);
  ASSERT_EQ(c.err, 0);
  const float* key = c.g[6];
  const double d = std::hypot(key[0] - 5, key[1] - 1);
  EXPECT_NEAR(d, std::sqrt(2.0), 1e-3);
  EXPECT_NEAR(key[0], 4, 1e-3);  // on the bisector inside the bend
  EXPECT_NEAR(key[1], 2, 1e-3);
}

TEST(OffsetGuide, CountFromTheGuidesLength) {
  for (auto [step, want] : std::vector<std::pair<float, int>>{{0.105f, 10}, {0.135f, 13}}) {
    std::vector<UV> pts;
    for (int k = 0; k <= 10; ++k) pts.push_back({0.05f + step * k * 0.5f, 0.1f});
    Chain c(pts);
    c.ends({0.05f, 0.2f}, {0.05f + step * 5, 0.2f});
    c.guide(0, 0.5f);
    ASSERT_EQ(c.err, 0);
    EXPECT_EQ(c.m, want) << step;
  }
}

TEST(OneRowMesh, PatternsAndStrips) {
  struct Pattern {
    int nl, ns;
    std::vector<int> flags;  // positions 2..nl+1
  } patterns[] = {
      {7, 4, {0, 1, 0, 1, 0, 1, 1}},
      {7, 2, {0, 1, 0, 0, 1, 0, 0}},
  };
  for (const Pattern& p : patterns) {
    std::vector<int> f(p.nl + 2);
    onerow_pattern(p.nl, p.ns, f.data());
    EXPECT_EQ(std::vector<int>(f.begin() + 2, f.end()), p.flags) << p.nl << " " << p.ns;
  }
  // A strip: side 1 of 7 segments, sides 2 and 4 of one, side 3 of 4.
  std::vector<UV> pts;
  for (int i = 0; i < 7; ++i) pts.push_back({0.1f + 0.8f * i / 7, 0.1f});
  pts.push_back({0.9f, 0.1f});
  for (int i = 0; i <= 4; ++i) pts.push_back({0.9f - 0.8f * i / 4, 0.3f});
  const int corner[5] = {0, 1, 8, 9, 13};
  for (int s : {1, 3}) {
    Region r(pts);
    int result = 9, st = 9;
    ONEROWMESH(r.ns, r.nodes.data(), r.n(), s, r.u.data(), r.v.data(), corner, 4, 2.0f, 1, result, 0, st);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(st, 0);
    const mesh_check::Report rep = r.judge();
    EXPECT_TRUE(rep.conforming()) << "side " << s << " " << rep.text();
    EXPECT_EQ(rep.quads, 4);
    EXPECT_EQ(rep.triangles, 3);
    EXPECT_NEAR(rep.area, 16, 1e-3);
  }
  {  // not one row deep from side 2
    Region r(pts);
    int result = 0, st = 0;
    testing::internal::CaptureStdout();
    ONEROWMESH(r.ns, r.nodes.data(), r.n(), 2, r.u.data(), r.v.data(), corner, 4, 2.0f, 1, result, 0, st);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("NERR = 1 IN ONEROWMESH"), std::string::npos);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(NELEM, 0);
  }
  {  // equal sides go to the mapped mesh
    Region r(rectangle(0.1f, 0.1f, 0.9f, 0.3f, 3, 1));
    const int c4[5] = {0, 1, 4, 5, 8};
    int result = 9, st = 9;
    ONEROWMESH(r.ns, r.nodes.data(), r.n(), 1, r.u.data(), r.v.data(), c4, 4, 2.0f, 1, result, 0, st);
    EXPECT_EQ(result, 0);
    const mesh_check::Report rep = r.judge();
    EXPECT_TRUE(rep.conforming()) << rep.text();
    EXPECT_EQ(rep.quads, 3);
  }
}

}  // namespace
