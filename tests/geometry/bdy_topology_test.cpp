// The generation and topology passes on hand-made bilinear patches and on
// the faces of the shared IGES files, judged against OpenCASCADE's sewing.
#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <TopoDS.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "base/progress.h"
#include "edit/edit_kernel_hooks.h"
#include "geometry/bdy_edge_geom.h"
#include "geometry/bdy_generate.h"
#include "geometry/bdy_records.h"
#include "geometry/bdy_topology.h"
#include "iges_faces.h"
#include "kvtest.h"
#include "model/store.h"
#include "bdy_fixture.h"
#include "pool_surface.h"
#include "surf_fixture.h"

namespace {

using bdy_fixture::patch;
using bdy_fixture::surf_box;
using pool_surface::Pt;

// A rational quadratic cylinder of radius r and height h about z, closed in u.
int cylinder(float r, float h) {
  pool_surface::Spec s;
  s.nu = 8, s.nv = 1, s.pu = 2, s.pv = 1, s.form = 12;
  s.ku = {0, 0, 0, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f, 1, 1, 1};
  s.kv = {0, 0, 1, 1};
  const float c[9][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  const float w2 = std::sqrt(0.5f);
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 8; ++i) {
      s.cps.push_back({r * c[i][0], r * c[i][1], h * j});
      s.w.push_back(i % 2 ? w2 : 1);
    }
  return pool_surface::put(s);
}

struct BdyRun {
  std::vector<int> surfs;
  std::vector<ModelBox> boxes;
  std::vector<int> ends;
  SurfBdyEdge* chains[MAX_BDY_CHAINS] = {};
  SurfBdyEdgeEntry* table = new SurfBdyEdgeEntry[MAX_EDGE_NUM]();
  SurfBdySegTreeNode* tree = nullptr;
  int points = 0, edges = 0, error = -9;
  int count = 0;

  explicit BdyRun(std::vector<int> s) : surfs(std::move(s)) {
    int status = 0;
    if (!WORK6M) ALLOCWORK6M(status);
    for (int x : surfs) boxes.push_back(surf_box(x));
    ends.assign(surfs.size(), -1);
  }
  ~BdyRun() {
    free_surf_bdy_topology(count, ends.data(), chains, table, edges);
    free_surf_bdy_segment_tree(&tree);
    delete[] table;
  }
  void go(float size, double tol) {
    ModelBox all{{1e30f, -1e30f, 1e30f, -1e30f, 1e30f, -1e30f}};
    for (const ModelBox& b : boxes)
      for (int k = 0; k < 3; ++k) all.v[2 * k] = std::min(all.v[2 * k], b.v[2 * k]), all.v[2 * k + 1] = std::max(all.v[2 * k + 1], b.v[2 * k + 1]);
    count = static_cast<int>(surfs.size());
    generate_surf_boundary_data(count, surfs.data(), ends.data(), boxes.data(), all, chains, table, tree, points,
                                edges, size, error);
    if (error) return;
    build_topological_structures(count, surfs.data(), ends.data(), all, chains, table, tree, points, edges, tol, 0,
                                 error);
  }
  std::vector<SurfBdyEdge*> live() const {
    std::vector<SurfBdyEdge*> out;
    for (int i = 0; i < count; ++i)
      for (int c = i == 0 ? 0 : ends[i - 1] + 1; c <= ends[i]; ++c)
        for (SurfBdyEdge* e = chains[c]; e; e = e->next) out.push_back(e);
    return out;
  }
  int mutual_pairs() const {
    int n = 0;
    for (SurfBdyEdge* e : live())
      if (e->mate >= 0 && table[e->mate].edge && table[e->mate].edge->mate == e->id && e->id < e->mate) ++n;
    return n;
  }
  int free_edges() const {
    int n = 0;
    for (SurfBdyEdge* e : live()) n += e->mate < 0;
    return n;
  }
  double free_length() const {
    double l = 0;
    for (SurfBdyEdge* e : live())
      if (e->mate < 0) l += e->length;
    return l;
  }
};

class BdyTopology : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    reset_progress_service();  // no progress window without a display
  }
};

}  // namespace

TEST_F(BdyTopology, BilinearPatchFixtures) {
  struct Case {
    const char* name;
    std::vector<int> (*make)();
    int surfaces, edges, pairs, free;
  };
  const Case cases[] = {
      {"two unit squares sharing a side",
       [] { return std::vector<int>{patch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}), patch({1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {2, 1, 0})}; },
       2, 8, 1, 6},
      {"a 2 x 1 rectangle against two unit squares",
       [] {
         return std::vector<int>{patch({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}),
                                 patch({0, 1, 0}, {1, 1, 0}, {0, 2, 0}, {1, 2, 0}),
                                 patch({1, 1, 0}, {2, 1, 0}, {1, 2, 0}, {2, 2, 0})};
       },
       3, 13, 3, 7},
      {"a cube",
       [] {
         auto P = [](float x, float y, float z) { return Pt{x, y, z}; };
         return std::vector<int>{patch(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(1, 1, 0)), patch(P(0, 0, 1), P(1, 0, 1), P(0, 1, 1), P(1, 1, 1)),
                                 patch(P(0, 0, 0), P(1, 0, 0), P(0, 0, 1), P(1, 0, 1)), patch(P(0, 1, 0), P(1, 1, 0), P(0, 1, 1), P(1, 1, 1)),
                                 patch(P(0, 0, 0), P(0, 1, 0), P(0, 0, 1), P(0, 1, 1)), patch(P(1, 0, 0), P(1, 1, 0), P(1, 0, 1), P(1, 1, 1))};
       },
       6, 24, 12, 0},
      {"a sliver face beside a square",
       [] { return std::vector<int>{patch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}), patch({1, 0, 0}, {2, 0, 0}, {1, 0.001f, 0}, {2, 0.001f, 0})}; },
       1, 4, 0, 4},
      {"a cylinder closed in u", [] { return std::vector<int>{cylinder(10, 5)}; }, 1, 4, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surf_fixture::reset_store();
    BdyRun run(c.make());
    run.go(1, 0.5);
    ASSERT_EQ(run.error, 0);
    EXPECT_EQ(run.count, c.surfaces);
    EXPECT_EQ(static_cast<int>(run.live().size()), c.edges);
    EXPECT_EQ(run.mutual_pairs(), c.pairs);
    EXPECT_EQ(run.free_edges(), c.free);
    for (SurfBdyEdge* e : run.live()) {
      if (e->mate < 0) continue;
      EXPECT_LE(get_edge_to_edge_max_dist(e, run.table[e->mate].edge, 0.5), 0.5f);
      EXPECT_GE(e->start_vertex, 0);
    }
  }
}

TEST_F(BdyTopology, RealFilesAgreeWithSewing) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  struct Case {
    int file;
    int faces;
    double tol;
  };
  for (Case c : {Case{0, 8, 0.01}, Case{0, 8, 1}, Case{3, 17, 1}}) {
    SCOPED_TRACE(iges_faces::files()[c.file] + " at " + std::to_string(c.tol));
    surf_fixture::reset_store();
    // Loops within 1e-3 of the exact edges, so that mates meet within the tolerance.
    std::vector<iges_faces::Face> faces = iges_faces::load_file(data, c.file, 1, 1e-3);
    ASSERT_EQ(static_cast<int>(faces.size()), c.faces);
    BRepBuilderAPI_Sewing sew(c.tol);
    std::vector<int> surfs;
    for (const auto& f : faces) sew.Add(f.face), surfs.push_back(f.surf);
    sew.Perform();
    double sewn_free = 0;
    for (int i = 1; i <= sew.NbFreeEdges(); ++i) {
      BRepAdaptor_Curve curve(TopoDS::Edge(sew.FreeEdge(i)));
      sewn_free += GCPnts_AbscissaPoint::Length(curve);
    }
    BdyRun run(surfs);
    run.go(0.1f, c.tol);
    ASSERT_EQ(run.error, 0);
    std::printf("free length %.3f, sewing %.3f (%d free edges)\n", run.free_length(), sewn_free, sew.NbFreeEdges());
    EXPECT_NEAR(run.free_length(), sewn_free, 0.01 * std::max(sewn_free, 1.0));
    for (SurfBdyEdge* e : run.live()) {
      if (e->mate >= 0) {
        EXPECT_LE(get_edge_to_edge_max_dist(e, run.table[e->mate].edge, c.tol), c.tol + 2e-3)
            << "edge " << e->id << " of surface " << e->surf << " with " << e->mate;
      }
    }
  }
}

TEST_F(BdyTopology, FacesLoadedTwiceRunToTheEnd) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  std::vector<iges_faces::Face> faces = iges_faces::load_file(data, 2, 2);  // marsCapsule
  ASSERT_EQ(faces.size(), 36u);
  std::vector<int> surfs;
  for (const auto& f : faces) surfs.push_back(f.surf);
  BdyRun run(surfs);
  run.go(0.1f, 0.1);
  EXPECT_EQ(run.error, 0);
  EXPECT_GT(run.live().size(), 0u);
}

TEST_F(BdyTopology, CoincidentCirclesStartingApartPairShortWithShort) {
  // A 40 x 40 plate with a hole of circumference 100, and a disc filling
  // the hole whose loop starts 30 further round.
  const float R = 100 / (2 * float(M_PI));
  auto circle = [&](float start, bool uv) {
    std::vector<Pt> l;
    for (int i = 0; i <= 200; ++i) {
      const float a = start + 2 * float(M_PI) * i / 200;
      const float x = R * std::cos(a), y = R * std::sin(a);
      l.push_back(uv ? Pt{(x + 20) / 40, (y + 20) / 40, 0} : Pt{x, y, 0});
    }
    return l;
  };
  auto plane = [](std::vector<std::vector<Pt>> loops) {
    pool_surface::Spec s = pool_surface::bilinear();
    s.cps = {{-20, -20, 0}, {20, -20, 0}, {-20, 20, 0}, {20, 20, 0}};
    s.loops = std::move(loops);
    s.loop_flag = 1;
    return pool_surface::put(s);
  };
  std::vector<Pt> sq = {{-20, -20, 0}, {20, -20, 0}, {20, 20, 0}, {-20, 20, 0}, {-20, -20, 0}};
  const int plate = plane({sq, circle(0, false), pool_surface::square(0, 1, 0, 1), circle(0, true)});
  const int disc = plane({circle(30 / R, false), circle(30 / R, true)});
  BdyRun run({plate, disc});
  run.go(1, 0.5);
  ASSERT_EQ(run.error, 0);
  std::vector<float> lengths[2];
  for (SurfBdyEdge* e : run.live()) {
    if (e->mate < 0) continue;
    SurfBdyEdge* m = run.table[e->mate].edge;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->mate, e->id);
    EXPECT_NEAR(e->length, m->length, 0.5f) << "pieces pair short with short";
    lengths[e->surf == plate ? 0 : 1].push_back(e->length);
  }
  for (auto& l : lengths) {
    std::sort(l.begin(), l.end());
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NEAR(l[0], 30, 0.5f);
    EXPECT_NEAR(l[1], 70, 0.5f);
  }
}

TEST_F(BdyTopology, BothPassesRefuseARunWithoutChains) {
  // The region pass checks for missing chains as the other one does.
  SurfBdyEdge* chains[1] = {nullptr};
  auto table = std::make_unique<SurfBdyEdgeEntry[]>(MAX_EDGE_NUM);
  SurfBdySegTreeNode* tree = nullptr;
  const int surfs[2] = {1, 2};
  const int ends[2] = {-1, -1};
  ModelBox box{{0, 1, 0, 1, 0, 1}};
  int points = 0, edges = 0, error = 0, status = 0;
  generate_topological_structures(2, surfs, ends, box, chains, table.get(), tree, points, edges, 0.1, error, status);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(status, 0);
  error = 0;
  build_topological_structures(2, surfs, ends, box, chains, table.get(), tree, points, edges, 0.1, 0, error);
  EXPECT_EQ(error, 1);
}

TEST_F(BdyTopology, RegionRemeshClosesAOnePieceLoop) {
  // A trimmed plane whose only loop is one piece of length 10 (a circle
  // whose ends lie 0.01 apart): region remeshing closes it. (The segment
  // source cuts a loop whose ends lie far apart at the corner they make, so
  // a one-piece open loop does not reach the pass.)
  auto arc_surface = [](float gap) {
    // The arc leaves out the chord `gap` of a circle of circumference 10 + gap.
    const float R = (10 + gap) / (2 * float(M_PI));
    const float sweep = 2 * float(M_PI) * 10 / (10 + gap);
    std::vector<Pt> xyz, uv;
    for (int i = 0; i <= 400; ++i) {
      const float a = sweep * i / 400, x = R * std::cos(a), y = R * std::sin(a);
      xyz.push_back({x, y, 0});
      uv.push_back({(x + 5) / 10, (y + 5) / 10, 0});
    }
    pool_surface::Spec s = pool_surface::bilinear();
    s.cps = {{-5, -5, 0}, {5, -5, 0}, {-5, 5, 0}, {5, 5, 0}};
    s.loops = {xyz, uv};
    s.loop_flag = 1;
    return pool_surface::put(s);
  };
  struct Case {
    float gap;
    int error, count, edges;
  };
  for (const Case& c : {Case{0.01f, 0, 1, 1}}) {
    SCOPED_TRACE(c.gap);
    surf_fixture::reset_store();
    BdyRun run({arc_surface(c.gap)});
    ModelBox all = run.boxes[0];
    run.count = 1;
    generate_region_boundary_data(run.count, run.surfs.data(), run.ends.data(), run.boxes.data(), all, run.chains,
                                  run.table, run.tree, run.points, run.edges, 1.0f, run.error);
    EXPECT_EQ(run.error, c.error);
    EXPECT_EQ(run.count, c.count);
    EXPECT_EQ(run.edges, c.edges);
    if (c.count) {
      int n = 0;
      EXPECT_EQ(count_chain_edges(run.chains[0], n), 1) << "the loop closes";
    }
  }
}
