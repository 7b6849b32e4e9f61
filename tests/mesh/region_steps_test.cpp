// The steps of the four-sided mesher one by one on regions of a plane:
// hexagon fill, new row strips, side-by-side templates, layered fill of
// three one-segment sides, side bend, corner bend, diamond, bend finish
// and the hand-back to the front. Each result is judged by the mesh
// checker against the region's boundary (and the boundary of the region
// the step leaves, where it leaves one).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "mesh/paving/paving_data.h"
#include "mesh/regions/region_steps.h"
#include "mesh/surf_mesh_switches.h"
#include "model/nodes_elements.h"
#include "paving_fixture.h"
#include "region_judge.h"

namespace {

// A region chain of boundary nodes on the plane x = 10u, y = 10v: the
// rectangle [0.1, 0.9] x [0.1, 0.5] with n1..n4 segments on its sides, or
// given points with given corners.
struct Region {
  int ns = paving_fixture::plane();
  RegionChain w;
  Region() {
    paving_fixture::reset();
    ELEMTYPE2D = 0, PAVEDEBUG = 0;
    w.resize(400);
  }
  Region(int n1, int n2, int n3, int n4) : Region() {
    const float u0 = 0.1f, u1 = 0.9f, v0 = 0.1f, v1 = 0.5f;
    auto side = [&](float ua, float va, float ub, float vb, int n) {
      w.ncnpt[++w.ncorner] = w.nbn + 1;
      for (int i = 0; i < n; ++i) add(ua + (ub - ua) * i / n, va + (vb - va) * i / n);
    };
    side(u0, v0, u1, v0, n1), side(u1, v0, u1, v1, n2), side(u1, v1, u0, v1, n3), side(u0, v1, u0, v0, n4);
    close();
  }
  void add(float u, float v) {
    ++w.nbn;
    w.node[w.nbn] = paving_fixture::bnode(u, v), w.u[w.nbn] = u, w.v[w.nbn] = v;
  }
  void close() { w.node[w.nbn + 1] = w.node[1], w.u[w.nbn + 1] = w.u[1], w.v[w.nbn + 1] = w.v[1]; }
  std::vector<int> chain() const { return {w.node.begin(), w.node.begin() + w.nbn + 2}; }
};

std::vector<int> counts_of_elements() {
  std::vector<int> c;
  for (int e = 1; e <= NELEM; ++e) c.push_back(int(paving_fixture::nodes_of(e).size()));
  return c;
}

// The elements judged against the boundary segments that lie on exactly
// one of the two loops (the region before and the region left after the
// step, or nothing): conformity, no folded element, and the area between
// the loops.
void expect_between(const std::vector<int>& before, int nb, const std::vector<int>& after, int na,
                    const std::vector<float>& au, const std::vector<float>& av, double area) {
  std::map<std::pair<int, int>, int> segs;
  auto count = [&](const std::vector<int>& c, int n) {
    for (int k = 1; k <= n; ++k) {
      const int a = c[size_t(k)], b = c[size_t(k % n + 1)];
      segs[{std::min(a, b), std::max(a, b)}]++;
    }
  };
  count(before, nb);
  if (na > 0) count(after, na);
  std::vector<std::pair<int, int>> boundary;
  std::set<int> used;
  std::vector<mesh_check::Elem> elems;
  double a = 0;
  for (int e = 1; e <= NELEM; ++e) {
    mesh_check::Elem m;
    get_elem_nodes(e, m.count, m.n.data());
    for (int k = 0; k < m.count; ++k) used.insert(m.n[size_t(k)]);
    elems.push_back(m);
    EXPECT_GT(paving_fixture::signed_area(e), 0) << "element " << e;
    a += paving_fixture::signed_area(e);
  }
  for (auto [s, n] : segs)
    if (n == 1) boundary.push_back(s);
  const mesh_check::Report r = mesh_check::check(
      elems, boundary, used, [](int i) { return std::array<double, 3>{NODXYZ[i][0], NODXYZ[i][1], NODXYZ[i][2]}; },
      Handle(Geom_Surface)());
  EXPECT_TRUE(r.conforming()) << r.text();
  double left = 0;
  for (int k = 1; k <= na; ++k) {
    const int j = k % na + 1;
    left += 50 * (au[size_t(k)] * av[size_t(j)] - au[size_t(j)] * av[size_t(k)]);
  }
  if (area >= 0) {
    EXPECT_NEAR(a + left, area, 1e-2);
  }
}

void expect_whole(const Region& r, const std::vector<int>& chain, int n) {
  expect_between(chain, n, {}, 0, {}, {}, 32);
  double a = 0;
  for (int e = 1; e <= NELEM; ++e) a += paving_fixture::signed_area(e);
  (void)r;
  EXPECT_NEAR(a, 32, 1e-2);
}

void expect_next(const std::vector<int>& chain, int n, const RegionChain& next) {
  std::vector<int> nn(next.node.begin(), next.node.begin() + next.nbn + 2);
  std::vector<float> nu(next.u.begin(), next.u.begin() + next.nbn + 2);
  std::vector<float> nv(next.v.begin(), next.v.begin() + next.nbn + 2);
  expect_between(chain, n, nn, next.nbn, nu, nv, 32);
}

int side_of(const RegionChain& c, int k) { return chain_side(c, k); }

TEST(RegionSteps, HexagonFillMakesThreeQuadsRoundTheCentre) {
  for (const int split : {0, 1}) {
    Region r;
    for (int i = 0; i < 16; ++i) paving_fixture::newnode(0.1f * i, 0.1f);
    ELEMTYPE2D = PAVESPLIT = split;
    const int hex[7] = {10, 11, 12, 13, 14, 15, 16};
    int st = 9;
    HEXQUADS(hex, 3, st);
    EXPECT_EQ(st, 0);
    if (split == 0) {
      ASSERT_EQ(NELEM, 3);
      EXPECT_EQ(paving_fixture::nodes_of(1), (std::vector<int>{10, 11, 12, 16}));
      EXPECT_EQ(paving_fixture::nodes_of(2), (std::vector<int>{12, 13, 14, 16}));
      EXPECT_EQ(paving_fixture::nodes_of(3), (std::vector<int>{14, 15, 10, 16}));
      EXPECT_EQ(paving_fixture::list_of(16), (std::vector<int>{1, 2, 3}));
    } else {  // each quad as two triangles, both in the node lists
      EXPECT_EQ(NELEM, 6);
      EXPECT_EQ(paving_fixture::list_of(16).size(), 6u);
      PAVESPLIT = 0;
    }
  }
  {  // a full element table: status 1, nothing listed for the refused quad
    Region r;
    for (int i = 0; i < 16; ++i) paving_fixture::newnode(0.1f * i, 0.1f);
    ELEMCAP = 1;
    const int hex[7] = {10, 11, 12, 13, 14, 15, 16};
    int st = 0;
    HEXQUADS(hex, 3, st);
    ELEMCAP = 100000;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(paving_fixture::list_of(16), (std::vector<int>{1}));
  }
}

TEST(RegionSteps, NewRowStripTakesUpTheDifferenceWithTriangles) {
  struct Case {
    int n, m;
    std::vector<int> kinds;  // node counts of the elements in order; empty: refused
  } cases[] = {{4, 4, {4, 4, 4, 4}},
               {6, 4, {4, 3, 4, 3, 4, 4}},  // extra chain pairs at rows 2 and 3
               {3, 5, {3, 3, 4, 4, 4}},     // repeated chain indices at rows 2 and 3
               {9, 4, {}}};                 // a chain beyond twice the row
  for (const Case& c : cases) {
    Region r;
    for (int i = 0; i <= c.n; ++i) r.add(0.1f + 0.6f * i / c.n, 0.1f);
    const int A = paving_fixture::bnode(0.1f, 0.3f), B = paving_fixture::bnode(0.7f, 0.3f);
    RegionChain row;
    row.resize(50);
    int meshflg = 9, stop = 9;
    NEWROWMESH(r.ns, r.w, 1, c.n + 1, A, 0.1f, 0.3f, B, 0.7f, 0.3f, c.m, 1, 1.0f, 2, 0, row, meshflg, stop);
    SCOPED_TRACE(std::to_string(c.n) + " -> " + std::to_string(c.m));
    EXPECT_EQ(meshflg, 0);
    if (c.kinds.empty()) {
      EXPECT_EQ(stop, 1);
      EXPECT_EQ(NELEM, 0);
      continue;
    }
    EXPECT_EQ(stop, 0);
    EXPECT_EQ(counts_of_elements(), c.kinds);
    ASSERT_EQ(row.nbn, c.m - 1);
    for (int i = 1; i <= row.nbn; ++i) EXPECT_NEAR(row.u[i], 0.1f + 0.6f * i / c.m, 1e-4) << i;
    // The strip's loop: A, the chain, B, the row back to A.
    std::vector<int> loop{0, A};
    for (int i = 1; i <= c.n + 1; ++i) loop.push_back(r.w.node[i]);
    loop.push_back(B);
    for (int i = row.nbn; i >= 1; --i) loop.push_back(row.node[i]);
    expect_between(loop, int(loop.size()) - 1, {}, 0, {}, {}, 12);
  }
  {  // with the count left free the size decides: 6 units of row at size 1
    Region r;
    for (int i = 0; i <= 10; ++i) r.add(0.1f + 0.6f * i / 10, 0.1f);
    const int A = paving_fixture::bnode(0.1f, 0.3f), B = paving_fixture::bnode(0.7f, 0.3f);
    RegionChain row;
    row.resize(50);
    int meshflg = 0, stop = 0;
    NEWROWMESH(r.ns, r.w, 1, 11, A, 0.1f, 0.3f, B, 0.7f, 0.3f, 0, 0, 0.6f, 2, 0, row, meshflg, stop);
    EXPECT_EQ(row.nbn, 9);  // 6 / 0.6 = 10 pieces, within a tenth of the chain's spacing
    NELEM = 0;
    row.nbn = 0;
    NEWROWMESH(r.ns, r.w, 1, 11, A, 0.1f, 0.3f, B, 0.7f, 0.3f, 0, 0, 0.75f, 2, 0, row, meshflg, stop);
    EXPECT_EQ(row.nbn, 7);  // 8 pieces of 0.75
  }
}

// A fill step on the rectangle of the given side counts: new nodes,
// quads and triangles as expected (new_nodes -1: refused, nothing made),
// the region covered whole. The region is left for further checks.
using FillStep = void (*)(const int&, RegionChain&, const float&, const int&, const int&, int&, int&);
struct Fill {
  std::array<int, 4> sides;
  int new_nodes, quads, triangles;
};
std::vector<int> check_fill(Region& r, const Fill& c, FillStep step) {
  const int nnode = NNODE;
  const auto chain = r.chain();
  int meshflg = 9, stop = 9;
  step(r.ns, r.w, 1.0f, 2, 0, meshflg, stop);
  EXPECT_EQ(meshflg, 0);
  if (c.new_nodes < 0) {
    EXPECT_EQ(stop, 1);
    EXPECT_EQ(NELEM, 0);
    return chain;
  }
  EXPECT_EQ(stop, 0);
  EXPECT_EQ(NNODE - nnode, c.new_nodes);
  const auto k = counts_of_elements();
  EXPECT_EQ(std::count(k.begin(), k.end(), 4), c.quads);
  EXPECT_EQ(std::count(k.begin(), k.end(), 3), c.triangles);
  expect_whole(r, chain, int(chain.size()) - 2);
  return chain;
}

std::string name_of(const std::array<int, 4>& s) {
  return std::to_string(s[0]) + "," + std::to_string(s[1]) + "," + std::to_string(s[2]) + "," + std::to_string(s[3]);
}

TEST(RegionSteps, SideBySideTemplates) {
  const Fill cases[] = {{{3, 2, 3, 2}, 2, 6, 0},  {{2, 2, 2, 3}, 1, 4, 1}, {{3, 3, 2, 2}, 2, 6, 0},
                        {{2, 3, 3, 2}, 2, 6, 0},  {{2, 3, 3, 3}, 2, 6, 1}, {{4, 2, 2, 2}, -1, 0, 0}};
  for (const Fill& c : cases) {
    SCOPED_TRACE(name_of(c.sides));
    Region r(c.sides[0], c.sides[1], c.sides[2], c.sides[3]);
    check_fill(r, c, SIBYSIMESH);
  }
}

TEST(RegionSteps, LayeredFillOfThreeOneSegmentSides) {
  const Fill cases[] = {{{1, 1, 1, 1}, 0, 1, 0},
                        {{1, 1, 1, 2}, 0, 1, 1},
                        {{1, 1, 1, 3}, 2, 4, 0},   // R = 3: one layer, a quad closes the last star segment
                        {{1, 1, 1, 4}, 2, 4, 1},   // R = 4: one layer, a triangle and a quad
                        {{1, 4, 1, 1}, 2, 4, 1},   // the star on side 2 comes back as side 4
                        {{1, 1, 1, 7}, 6, 10, 0}};
  for (const Fill& c : cases) {
    SCOPED_TRACE(name_of(c.sides));
    Region r(c.sides[0], c.sides[1], c.sides[2], c.sides[3]);
    const auto chain = check_fill(r, c, ONEONEONEMESH);
    if (c.sides[1] == 4) {  // rotated: the star side is side 4 now
      EXPECT_EQ(side_of(r.w, 4), 4);
      EXPECT_EQ(r.w.node[1], chain[6]);
    }
  }
  {  // the long narrow leftover of two side bends: sound layers
    Region r;
    const float pts[10][2] = {{0.1f, 0.1f},   {0.9f, 0.1f},   {0.9f, 0.18f}, {0.75f, 0.19f}, {0.612f, 0.199f},
                              {0.5f, 0.207f}, {0.4f, 0.213f}, {0.3f, 0.22f}, {0.2f, 0.227f}, {0.1f, 0.233f}};
    for (auto& p : pts) r.add(p[0], p[1]);
    r.close();
    r.w.ncorner = 4;
    r.w.ncnpt[1] = 1, r.w.ncnpt[2] = 2, r.w.ncnpt[3] = 3, r.w.ncnpt[4] = 10;  // sides 1, 1, 7, 1
    const auto chain = r.chain();
    int meshflg = 9, stop = 9;
    ONEONEONEMESH(r.ns, r.w, 1.0f, 2, 0, meshflg, stop);
    EXPECT_EQ(meshflg, 0);
    expect_between(chain, 10, {}, 0, {}, {}, -1);
  }
  {  // a star side bent so far in that the layer line misses the lines of
     // the fan: one quad and two triangles round node 3, no new node
    Region r;
    const float pts[6][2] = {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.5f}, {0.1f, 0.5f}, {0.85f, 0.4f}, {0.85f, 0.2f}};
    for (auto& p : pts) r.add(p[0], p[1]);
    r.close();
    r.w.ncorner = 4;
    r.w.ncnpt[1] = 1, r.w.ncnpt[2] = 2, r.w.ncnpt[3] = 3, r.w.ncnpt[4] = 4;
    const auto chain = r.chain();
    const int nnode = NNODE;
    int meshflg = 9, stop = 9;
    ONEONEONEMESH(r.ns, r.w, 1.0f, 2, 0, meshflg, stop);
    EXPECT_EQ(meshflg, 0);
    EXPECT_EQ(NNODE, nnode);
    EXPECT_EQ(counts_of_elements(), (std::vector<int>{4, 3, 3}));
    EXPECT_EQ(paving_fixture::nodes_of(1), (std::vector<int>{chain[1], chain[2], chain[3], chain[6]}));
    expect_between(chain, 6, {}, 0, {}, {}, -1);
  }
}

TEST(RegionSteps, TwoOneSegmentSidesAndTheTwoTwoOneCut) {
  struct Case {
    std::array<int, 4> sides;
    bool cut;             // through the "2,2,1,*" cut
    int first_node;       // chain position that comes first afterwards (0: not checked)
    int quads, triangles;
  } cases[] = {{{1, 1, 3, 3}, false, 1, 5, 0},  // two layers of plain quads, then one quad
               {{1, 1, 2, 6}, false, 1, -1, 0},  // the first layer cuts a 1,1,1,3 piece off side 4
               {{4, 4, 1, 1}, false, 9, -1, 0},  // comes back turned to start at corner 3
               {{5, 2, 2, 1}, true, 0, -1, 0},   // the cut with the one-segment side before the star
               {{5, 1, 2, 2}, true, 0, -1, 0}};  // and after it
  for (const Case& c : cases) {
    Region r(c.sides[0], c.sides[1], c.sides[2], c.sides[3]);
    SCOPED_TRACE(std::to_string(c.sides[0]) + std::to_string(c.sides[1]) + std::to_string(c.sides[2]) +
                 std::to_string(c.sides[3]));
    const auto chain = r.chain();
    const int n = r.w.nbn, nnode = NNODE;
    int meshflg = 9, stop = 9;
    if (c.cut) CUT221MESH(r.ns, r.w, 1.0f, 2, 0, meshflg, stop);
    else ONEONEMESH(r.ns, r.w, 1.0f, 2, 0, meshflg, stop);
    EXPECT_EQ(meshflg, 0);
    EXPECT_EQ(stop, 0);
    if (c.first_node > 0) {
      EXPECT_EQ(r.w.node[1], chain[size_t(c.first_node)]);
    }
    if (c.cut) {  // two quads round the new node first
      EXPECT_EQ(counts_of_elements().at(0), 4);
      const auto e1 = paving_fixture::nodes_of(1), e2 = paving_fixture::nodes_of(2);
      EXPECT_NE(std::find(e1.begin(), e1.end(), nnode + 1), e1.end());
      EXPECT_NE(std::find(e2.begin(), e2.end(), nnode + 1), e2.end());
    }
    if (c.quads >= 0) {
      const auto k = counts_of_elements();
      EXPECT_EQ(std::count(k.begin(), k.end(), 4), c.quads);
      EXPECT_EQ(std::count(k.begin(), k.end(), 3), c.triangles);
    }
    expect_between(chain, n, {}, 0, {}, {}, 32);
  }
  {  // no two neighbouring one-segment sides, no 2,2,1 pattern: refused
    Region r(2, 3, 2, 3);
    int meshflg = 0, stop = 0;
    ONEONEMESH(r.ns, r.w, 1.0f, 2, 0, meshflg, stop);
    EXPECT_EQ(stop, 1);
    CUT221MESH(r.ns, r.w, 1.0f, 2, 0, meshflg, stop);
    EXPECT_EQ(stop, 1);
    EXPECT_EQ(NELEM, 0);
  }
}

TEST(RegionSteps, SideBend) {
  {  // side 1 of 4 segments bent round its end corner: rows R2, R3
    Region r(4, 3, 4, 3);
    const auto chain = r.chain();
    const int nnode = NNODE;
    RegionChain next;
    next.resize(100);
    int meshflg = 9, stop = 9;
    SIDEBEND(r.ns, r.w, 1, 3, 1.0f, 2, 0, 0, next, meshflg, stop);
    ASSERT_EQ(stop, 0);
    EXPECT_EQ(meshflg, 0);
    EXPECT_EQ(NNODE - nnode, 3);  // R2, R3 and the centre
    EXPECT_EQ(NELEM, 5);          // two row quads and the hexagon
    EXPECT_EQ(next.node[1], chain[14]);  // P1
    EXPECT_EQ(next.node[2], nnode + 1);
    EXPECT_EQ(next.node[3], nnode + 2);
    EXPECT_EQ(next.node[4], chain[7]);  // Q2, a corner
    EXPECT_EQ(next.ncnpt[2], 4);
    expect_next(chain, 14, next);
    EXPECT_EQ(side_of(next, 1), 3);
    EXPECT_EQ(side_of(next, 2), 1);
  }
  {  // side 3 of 2 segments bent round its start corner: only the hexagon
    Region r(4, 3, 2, 3);
    const auto chain = r.chain();
    RegionChain next;
    next.resize(100);
    int meshflg = 0, stop = 0;
    SIDEBEND(r.ns, r.w, 3, 2, 1.0f, 2, 0, 0, next, meshflg, stop);
    ASSERT_EQ(stop, 0);
    EXPECT_EQ(NELEM, 3);
    expect_next(chain, 12, next);
    EXPECT_EQ(side_of(next, 3), 1);  // the single edge P2 to Q1
  }
  struct Refusal {
    std::array<int, 4> sides;
    int side, type;
  } refusals[] = {{{4, 1, 4, 1}, 1, 2},   // the previous side has one segment
                  {{4, 2, 3, 3}, 3, 2},   // no node G1 to bend round (previous side of two)
                  {{4, 3, 3, 1}, 3, 2}};  // it would use up the next side
  for (const Refusal& c : refusals) {
    Region r(c.sides[0], c.sides[1], c.sides[2], c.sides[3]);
    const int nnode = NNODE;
    RegionChain next;
    next.resize(100);
    int meshflg = 0, stop = 0;
    SIDEBEND(r.ns, r.w, c.side, c.type, 1.0f, 2, 0, 0, next, meshflg, stop);
    EXPECT_EQ(stop, 1);
    EXPECT_EQ(NELEM, 0);
    EXPECT_EQ(NNODE, nnode);
  }
}

TEST(RegionSteps, CornerBend) {
  {  // sides 1 and 2 of 5 and 4: rows of 3 and 2, both neighbours lose one
    Region r(5, 4, 4, 5);
    const auto chain = r.chain();
    int meshflg = 9, stop = 9;
    CONNERBEND(r.ns, r.w, 1, 0, 0, 1.0f, 2, 0, meshflg, stop);
    ASSERT_EQ(stop, 0);
    EXPECT_EQ(meshflg, 0);
    EXPECT_EQ(side_of(r.w, 1), 3);
    EXPECT_EQ(side_of(r.w, 2), 2);
    EXPECT_EQ(side_of(r.w, 3), 3);
    EXPECT_EQ(side_of(r.w, 4), 4);
    expect_next(chain, 18, r.w);
  }
  {  // side 4 bent with side 1: the rebuilt list starts with the new corner
    Region r(5, 4, 4, 5);
    const auto chain = r.chain();
    const int nnode = NNODE;
    int meshflg = 0, stop = 0;
    CONNERBEND(r.ns, r.w, 4, 0, 0, 1.0f, 2, 0, meshflg, stop);
    ASSERT_EQ(stop, 0);
    EXPECT_EQ(r.w.node[1], nnode + 1);  // P
    expect_next(chain, 18, r.w);
  }
  {  // side 1 of two segments: three quads fill the corner
    Region r(2, 4, 3, 3);
    const auto chain = r.chain();
    int meshflg = 0, stop = 0;
    CONNERBEND(r.ns, r.w, 1, 0, 0, 1.0f, 2, 0, meshflg, stop);
    ASSERT_EQ(stop, 0);
    EXPECT_EQ(NELEM, 3);
    EXPECT_EQ(r.w.node[1], chain[12]);  // h, the node before side 1
    EXPECT_EQ(side_of(r.w, 1), 1);
    expect_next(chain, 12, r.w);
  }
}

TEST(RegionSteps, Diamond) {
  {  // two-segment neighbours: the region is finished with five quads
    Region r(3, 2, 1, 2);
    const auto chain = r.chain();
    const int nnode = NNODE;
    RegionChain next;
    next.resize(100);
    int meshflg = 9, stop = 9;
    DIMOND(r.ns, r.w, 1, 0, 1.0f, 2, 0, next, meshflg, stop);
    EXPECT_EQ(stop, 0);
    EXPECT_EQ(meshflg, 0);
    EXPECT_EQ(NELEM, 5);
    EXPECT_EQ(NNODE - nnode, 2);
    EXPECT_EQ(next.nbn, 0);
    expect_whole(r, chain, 8);
  }
  {  // side 1 of 6 between neighbours of 4 and 3: the remainder keeps A2
     // and B2 as corners and has sides of 4, 1, 5 and 2
    Region r(6, 3, 5, 4);
    const auto chain = r.chain();
    RegionChain next;
    next.resize(100);
    int meshflg = 0, stop = 0;
    DIMOND(r.ns, r.w, 1, 0, 1.0f, 2, 0, next, meshflg, stop);
    ASSERT_EQ(stop, 0);
    EXPECT_EQ(next.node[1], chain[17]);  // A2
    EXPECT_EQ(side_of(next, 1), 4);
    EXPECT_EQ(side_of(next, 2), 1);
    EXPECT_EQ(side_of(next, 3), 5);
    EXPECT_EQ(side_of(next, 4), 2);
    EXPECT_EQ(next.node[next.ncnpt[2]], chain[9]);  // B2
    expect_next(chain, 18, next);
  }
  for (const auto& s : {std::array<int, 4>{2, 2, 2, 2}, std::array<int, 4>{4, 1, 4, 3}}) {
    Region r(s[0], s[1], s[2], s[3]);
    RegionChain next;
    next.resize(100);
    int meshflg = 0, stop = 0;
    DIMOND(r.ns, r.w, 1, 0, 1.0f, 2, 0, next, meshflg, stop);
    EXPECT_EQ(stop, 1);
    EXPECT_EQ(NELEM, 0);
  }
}

TEST(RegionSteps, BendFinish) {
  struct Case {
    std::array<int, 4> sides;  // sides 1..4; the finish runs round side 2
    int quads, triangles;      // -1: refused
  } cases[] = {{{2, 4, 1, 3}, 5, 0},   // hexagon at corner 2, then a strip of 2 against 2
               {{1, 2, 2, 1}, 3, 0},   // hexagon at corner 3, nothing left
               {{2, 5, 1, 1}, 3, 3},   // hexagon, then a fan of three triangles
               {{2, 2, 1, 2}, 3, 1},   // hexagon and one triangle
               {{3, 3, 3, 3}, -1, 0}};
  for (const Case& c : cases) {
    Region r(c.sides[0], c.sides[1], c.sides[2], c.sides[3]);
    SCOPED_TRACE(std::to_string(c.sides[0]) + std::to_string(c.sides[1]) + std::to_string(c.sides[2]) +
                 std::to_string(c.sides[3]));
    const auto chain = r.chain();
    const int n = r.w.nbn;
    int meshflg = 9, stop = 9;
    BENDFINAL(r.ns, r.w, 2, 1.0f, 2, 0, meshflg, stop);
    EXPECT_EQ(meshflg, 0);
    if (c.quads < 0) {
      EXPECT_EQ(stop, 1);
      EXPECT_EQ(NELEM, 0);
      EXPECT_EQ(r.w.nbn, n);  // the region is kept
      continue;
    }
    EXPECT_EQ(stop, 0);
    EXPECT_EQ(r.w.nbn, 0);
    const auto k = counts_of_elements();
    EXPECT_EQ(std::count(k.begin(), k.end(), 4), c.quads);
    EXPECT_EQ(std::count(k.begin(), k.end(), 3), c.triangles);
    expect_between(chain, n, {}, 0, {}, {}, 32);
  }
}

TEST(RegionSteps, HandBackToTheFront) {
  // A front loop of ten entries from position 3; chains of 5 and 12 nodes.
  Region r(3, 2, 3, 2);
  std::vector<int> nodes(20, 0), type(20, 7);
  std::vector<float> u(20, 0), v(20, 0), a(20, 0), b(20, 0);
  RegionChain small;
  small.resize(20);
  const float pts[5][2] = {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.5f}, {0.5f, 0.6f}, {0.1f, 0.5f}};
  for (int i = 0; i < 5; ++i) {
    ++small.nbn;
    small.node[small.nbn] = r.w.node[i + 1], small.u[small.nbn] = pts[i][0], small.v[small.nbn] = pts[i][1];
  }
  int end = 12, go = 1;
  RETURNLOOP(r.ns, small, 3, end, nodes.data(), u.data(), v.data(), a.data(), b.data(), type.data(), 1.0f, go);
  EXPECT_EQ(go, 1);
  EXPECT_EQ(end, 8);  // the loop occupies 3..8, 8 repeating 3
  EXPECT_EQ(nodes[8], nodes[3]);
  for (int p = 3; p <= 7; ++p) EXPECT_GE(type[size_t(p)], 1) << p;
  for (int p = 9; p <= 12; ++p) EXPECT_EQ(type[size_t(p)], 0) << p;
  r.w.nbn = 12;
  end = 12, go = 1;
  RETURNLOOP(r.ns, r.w, 3, end, nodes.data(), u.data(), v.data(), a.data(), b.data(), type.data(), 1.0f, go);
  EXPECT_EQ(go, 0);
  EXPECT_EQ(end, 2);
  go = 0, end = 12;
  RETURNLOOP(r.ns, small, 3, end, nodes.data(), u.data(), v.data(), a.data(), b.data(), type.data(), 1.0f, go);
  EXPECT_EQ(end, 12);
}

}  // namespace
