// The die-face paving entry and its paving loop on the plane x = 10u,
// y = 10v: the local element size (the weighted mean of the front's
// lengths and its clamp to the caller's limits), the loop's failure on a
// broken front, and whole runs of create_quad_2 with the grid row step of
// the tests, judged by the mesh checker.
#include <gtest/gtest.h>

#include <Geom_Plane.hxx>
#include <gp_Ax3.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "mesh/pavedclean/front_size_index.h"
#include "mesh/pavedclean/local_size_paving.h"
#include "mesh/quadpaver/front_links.h"
#include "mesh_checker.h"
#include "quadpaver_fixture.h"

namespace {
using namespace quadpaver_fixture;

TEST(DieFacePaving, SizeClampedToTheLimits) {
  EXPECT_EQ(clamp_paving_size(12, 10, 5), 10);
  EXPECT_EQ(clamp_paving_size(3, 10, 5), 5);
  EXPECT_EQ(clamp_paving_size(7, 10, 5), 7);
}

TEST(DieFacePaving, LocalSizeIsTheInverseDistanceMeanOfTheFront) {
  // Model points (1,1) (5,1) (9,1) (9,9) (1,9); the segment (1,1)-(5,1)
  // taken. Weights L/d: 4/4, 8/7.2111, 8/8.2462, 8/4.4721; mean 7.1784,
  // blended with the segment's 4: 6.8606.
  Front f;
  f.loop({{0.1f, 0.1f}, {0.5f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}});
  f.input();
  const PaveFrontSegment seg = f.take(f.node(0), f.node(1));
  float size = 0;
  int err = 1;
  estimate_local_elem_size(f.heap, seg, size, err);
  ASSERT_EQ(err, 0);
  EXPECT_NEAR(size, 6.8606, 1e-3);
  // Only segments on the popped one's midpoint: no weight at all.
  SegmentHeap& one = f.heap;
  one.count = 1;
  one.slot[1] = seg;
  estimate_local_elem_size(one, seg, size, err);
  EXPECT_EQ(err, 1);
  one.count = 0;
  estimate_local_elem_size(one, seg, size, err);
  EXPECT_EQ(err, 1);
}

TEST(DieFacePaving, SizeIndexAgreesWithTheWholeFrontSum) {
  // Two graded wavy loops of 1500 segments each; the index answers every
  // query within 1e-3 of the exact sum, also after segments left and came.
  afront_fixture::PlaneFront plane;
  NODECAP = 10000;
  std::vector<std::unique_ptr<ElemNode>> nodes;
  auto node = [&](double x, double y) {
    const float p[3] = {float(x), float(y), float(0.05 * x)};
    nodes.push_back(std::make_unique<ElemNode>());
    nodes.back()->node = add_node(p);
    return nodes.back().get();
  };
  std::vector<PaveFrontSegment> segs;
  for (double r : {100.0, 40.0}) {
    const int n = 1500;
    std::vector<ElemNode*> ring;
    for (int i = 0; i < n; ++i) {
      const double t = 2 * M_PI * std::pow(double(i) / n, 1.6);  // spacing grows along the loop
      const double rr = r * (1 + 0.1 * std::sin(7 * t));
      ring.push_back(node(rr * std::cos(t), rr * std::sin(t)));
    }
    for (int i = 0; i < n; ++i) {
      PaveFrontSegment s;
      s.st = ring[size_t(i)], s.en = ring[size_t((i + 1) % n)];
      const float* a = NODXYZ[s.st->node];
      const float* b = NODXYZ[s.en->node];
      s.length = std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
      segs.push_back(s);
    }
  }
  const float box[6] = {-150, -150, -150, 150, 150, 150};
  FrontSizeIndex index(box);
  auto heap = std::make_unique<SegmentHeap>();
  std::vector<char> in(segs.size(), 1);
  for (const PaveFrontSegment& s : segs) index.add(s);
  auto fill_heap = [&] {
    heap->count = 0;
    for (size_t j = 0; j < segs.size(); ++j)
      if (in[j]) heap->slot[++heap->count] = segs[j];
  };
  std::mt19937 rng(7);
  double worst = 0;
  for (int round = 0; round < 3; ++round) {
    for (int q = 0; q < 40; ++q) {
      const size_t j = rng() % segs.size();
      if (!in[j]) continue;
      // The loop asks with the popped segment off the front.
      index.remove(segs[j]);
      in[j] = 0;
      fill_heap();
      float exact = 0, fast = 0;
      int e1 = 1, e2 = 1;
      estimate_local_elem_size(*heap, segs[j], exact, e1);
      index.estimate(segs[j], fast, e2);
      ASSERT_EQ(e1, 0);
      ASSERT_EQ(e2, 0);
      worst = std::max(worst, std::fabs(double(fast) - exact) / exact);
      index.add(segs[j]);
      in[j] = 1;
    }
    // A tenth of the front leaves; what left before comes back.
    for (size_t j = 0; j < segs.size(); ++j) {
      const bool leave = rng() % 10 == 0;
      if (in[j] && leave) index.remove(segs[j]), in[j] = 0;
      else if (!in[j]) index.add(segs[j]), in[j] = 1;
    }
    EXPECT_EQ(index.count(), int(std::count(in.begin(), in.end(), 1)));
  }
  EXPECT_LT(worst, 1e-3);
  float size = 0;
  int err = 0;
  FrontSizeIndex empty(box);
  empty.estimate(segs[0], size, err);
  EXPECT_EQ(err, 1);
}

TEST(DieFacePaving, SegmentWithoutItsLinkEndsTheLoop) {
  GridRowSteps grid;
  Front f;
  f.loop(SQUARE);
  f.input();
  // Every node loses its links: the first popped segment has none.
  for (int k = 0; k < 4; ++k)
    while (PAVER_NODE_TABLE[k].links) remove_front_link(PAVER_NODE_TABLE[k].links, PAVER_NODE_TABLE[k].links);
  const int heap = f.heap.count;
  int err = 0;
  pave_quad_element_2(f.ps, f.heap, *f.hash, f.fst, f.f3d, PAVER_NODE_TABLE, f.count, 3, 1, f.elems, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(f.heap.count, heap - 1);
  EXPECT_EQ(f.elems.head, nullptr);
}

struct Region {
  afront_fixture::PlaneFront plane;
  std::vector<int> nodes, ends;
  std::vector<float> u, v;
  std::vector<std::pair<int, int>> segments;
  Region() { NODECAP = 5000, ELEMCAP = 5000; }
  void loop(const std::vector<std::pair<float, float>>& pts) {
    const int first = int(nodes.size());
    for (auto [a, b] : pts) {
      const float p[3] = {10 * a, 10 * b, 0};
      nodes.push_back(add_node(p)), u.push_back(a), v.push_back(b);
    }
    for (int k = first; k < int(nodes.size()); ++k)
      segments.push_back({nodes[k], nodes[k + 1 < int(nodes.size()) ? k + 1 : first]});
    ends.push_back(int(nodes.size()));
  }
};

TEST(DieFacePaving, CreateQuad2MeshesASquareAndAPlateWithAHole) {
  GridRowSteps grid;
  struct Case {
    bool hole;
    int quads;
    double area;
  } cases[] = {{false, 16, 64}, {true, 12, 48}};
  for (const Case& c : cases) {
    Region r;
    r.loop(grid_loop(0.1f, 0.9f, 4, false));
    if (c.hole) r.loop(grid_loop(0.3f, 0.7f, 2, true));
    const int nelem = NELEM;
    int err = 1;
    // Boundary spacing 2: the die-face driver's limits 1.5 s and 0.5 s.
    create_quad_2(r.plane.s, 4, r.nodes.data(), int(r.ends.size()), r.ends.data(), r.u.data(), r.v.data(), 2.0f,
                  3.0f, 1.0f, err);
    ASSERT_EQ(err, 0);
    std::vector<mesh_check::Elem> elems;
    std::set<int> used;
    for (int e = nelem + 1; e <= NELEM; ++e) {
      mesh_check::Elem m;
      get_elem_nodes(e, m.count, m.n.data());
      EXPECT_EQ(get_elem_part(e), 4);
      for (int k = 0; k < m.count; ++k) used.insert(m.n[size_t(k)]);
      elems.push_back(m);
    }
    const Handle(Geom_Surface) surf = new Geom_Plane(gp_Ax3());
    const mesh_check::Report rep = mesh_check::check(
        elems, r.segments, used,
        [](int n) { return std::array<double, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; }, surf);
    EXPECT_TRUE(rep.conforming()) << rep.text();
    EXPECT_EQ(rep.quads, c.quads) << rep.text();
    EXPECT_EQ(rep.normal_sign, 1) << rep.text();
    EXPECT_NEAR(rep.area, c.area, 1e-3);
  }
}

TEST(DieFacePaving, FailedRunsAddNoElement) {
  GridRowSteps grid;
  {
    Region r;
    r.loop(grid_loop(0.1f, 0.9f, 4, false));
    int err = 0;
    testing::internal::CaptureStdout();
    create_quad_2(r.plane.s, 4, r.nodes.data(), 0, r.ends.data(), r.u.data(), r.v.data(), 2.0f, 3.0f, 1.0f, err);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, 1);
    EXPECT_EQ(out, "create_quad_ ...: data errs.\n");
  }
  {  // The step limit with the front still open is a failure.
    Region r;
    r.loop(grid_loop(0.1f, 0.9f, 4, false));
    const int nelem = NELEM;
    paver_step_limit = 3;
    int err = 0;
    testing::internal::CaptureStdout();
    create_quad_2(r.plane.s, 4, r.nodes.data(), 1, r.ends.data(), r.u.data(), r.v.data(), 2.0f, 3.0f, 1.0f, err);
    const std::string out = testing::internal::GetCapturedStdout();
    paver_step_limit = 150000;
    EXPECT_EQ(err, 1);
    EXPECT_NE(out.find("create_quad_ ...: pave errs."), std::string::npos) << out;
    EXPECT_EQ(NELEM, nelem);
  }
}

}  // namespace
