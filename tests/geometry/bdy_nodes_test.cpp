// Boundary nodes: span refinement, and the whole boundary stage through
// the driver on hand-made patches and on the shared IGES files.
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "base/progress.h"
#include "edit/edit_kernel_hooks.h"
#include "geometry/bdy_drivers.h"
#include "geometry/bdy_nodes.h"
#include "geometry/nurbs_eval.h"
#include "iges_faces.h"
#include "base/questions.h"
#include "kvtest.h"
#include "value_answers.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"
#include "bdy_fixture.h"
#include "dieface/addendum_base.h"
#include "pool_surface.h"
#include "surf_fixture.h"

namespace {

using bdy_fixture::patch;
using bdy_fixture::surf_box;
using pool_surface::Pt;

// One run of the boundary stage; chains[k] the node list of chain k.
struct Stage {
  std::vector<int> surfs;
  std::vector<ModelBox> boxes;
  std::vector<int> ends, counts, nodes;
  std::vector<float> u, v;
  int count = 0, cancel = 0, error = -9, first_node = 0;
  std::vector<std::vector<int>> chains;

  Stage(std::vector<int> s, float size, float gap, int node_cap = 250000) : surfs(std::move(s)) {
    int status = 0;
    if (!WORK6M) ALLOCWORK6M(status);
    ModelBox all{{1e30f, -1e30f, 1e30f, -1e30f, 1e30f, -1e30f}};
    for (int x : surfs) {
      boxes.push_back(surf_box(x));
      for (int k = 0; k < 3; ++k) all.v[2 * k] = std::min(all.v[2 * k], boxes.back().v[2 * k]), all.v[2 * k + 1] = std::max(all.v[2 * k + 1], boxes.back().v[2 * k + 1]);
    }
    count = static_cast<int>(surfs.size());
    ends.assign(count, -1);
    counts.assign(8000, 0);
    nodes.assign(node_cap, 0), u.assign(node_cap, 0), v.assign(node_cap, 0);
    first_node = NNODE + 1;
    mesh_surf_boundaries(counts.data(), 8000, u.data(), v.data(), nodes.data(), node_cap, surfs.data(),
                         boxes.data(), count, all, ends.data(), size, size / 10, size / 50, std::cos(0.35f), gap, 0,
                         0, 0, 0, cancel, error);
    if (error || count < 1) return;
    int t = 0;
    for (int k = 0; k <= ends[count - 1]; ++k) {
      chains.emplace_back(nodes.begin() + t, nodes.begin() + counts[k]);
      t = counts[k];
    }
  }
  // Model nodes made by the run that lie within tol of another one.
  int close_pairs(float tol) const {
    std::vector<std::array<float, 4>> p;
    for (int n = first_node; n <= NNODE; ++n) p.push_back({NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2], float(n)});
    std::sort(p.begin(), p.end());
    int close = 0;
    for (size_t i = 0; i < p.size(); ++i)
      for (size_t j = i + 1; j < p.size() && p[j][0] - p[i][0] < tol; ++j)
        close += std::hypot(p[j][1] - p[i][1], p[j][2] - p[i][2]) < tol;
    return close;
  }
};

std::set<int> nodes_on(const std::vector<int>& chain, float x) {
  std::set<int> s;
  for (int n : chain)
    if (std::fabs(NODXYZ[n][0] - x) < 1e-5f) s.insert(n);
  return s;
}

class BdyNodes : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    std::fill(std::begin(SFPLANAR), std::end(SFPLANAR), 0);
    NODECAP = NODE_SLOTS;
    reset_progress_service();  // no progress window without a display
  }
};

}  // namespace

TEST_F(BdyNodes, SegmentCounts) {
  struct Case {
    double len, size;
    int count;
  };
  for (Case c : {Case{10, 4, 3}, Case{1.45, 1, 2}, Case{0.2, 5, 1}}) {
    int n = 0;
    calc_segment_count(c.len, c.size, 1.39, n);
    EXPECT_EQ(n, c.count) << c.len << " / " << c.size;
  }
}

TEST_F(BdyNodes, QuarterCircleSpanIsSplitStraightShortSpanIsNot) {
  // A plane 40 x 40 parametrised by x / 40, y / 40.
  const int s = patch({0, 0, 0}, {40, 0, 0}, {0, 40, 0}, {40, 40, 0});
  SFPLANAR[s] = 1;
  LOADCURSURF(s);
  auto span = [&](bool arc, float len) {
    std::vector<std::array<float, 3>> p;
    std::vector<float> u, v;
    for (int i = 0; i <= 16; ++i) {
      const float t = float(i) / 16;
      const float x = arc ? 20 * std::cos(t * float(M_PI) / 2) : t * len;
      const float y = arc ? 20 * std::sin(t * float(M_PI) / 2) : 1;
      p.push_back({x, y, 0}), u.push_back(x / 40), v.push_back(y / 40);
    }
    auto rec = std::make_unique<SpanRecords>();
    int depth = 0, error = 0;
    const int n = static_cast<int>(p.size());
    refine_bdy_span(s, nullptr, nullptr, nullptr, reinterpret_cast<const float(*)[3]>(p.data()), u.data(), v.data(),
                    n, *rec, 25, 1, 0.1, 0.9, 0.1, 1, depth, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(depth, 0);
    return rec->count;
  };
  EXPECT_GE(span(true, 0), 1) << "a quarter circle of radius 20 bows 5.9 from its chord";
  EXPECT_EQ(span(false, 1.3f * 25), 0);
  EXPECT_EQ(span(false, 3 * 25), 3) << "3 a halves twice: four leaves, three inner nodes";
}

TEST_F(BdyNodes, PerPartValuesSizeTheEdgesOfEachSurface) {
  // A square of side 1 in part 1, the run's size 0.5: three nodes on its
  // side x = 1; with the per-part values on, the part's size 0.125 gives
  // nine. A neighbour in part 2 (size 0.25) shares the side: the smaller
  // size of the pair wins.
  struct Case {
    int per_part;
    bool neighbour;
    size_t nodes;
  } cases[] = {{0, false, 3}, {1, false, 9}, {1, true, 9}};
  for (const Case& c : cases) {
    surf_fixture::reset_store();
    NPART = std::max(NPART, 2);
    std::vector<int> surfs{patch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0})};
    if (c.neighbour) {
      surfs.push_back(patch({1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {2, 1, 0}));
      SURFREC[surfs[1]][1] = 2;
    }
    const float sizes[3] = {0, 0.125f, 0.25f};
    for (int p = 1; p <= 2; ++p) PPMAXSZ[p] = sizes[p], PPMINSZ[p] = sizes[p] / 10, PPCHORD[p] = 0.01f, PPCOSANG[p] = 0.94f;
    PERPARTPRM = c.per_part;
    Stage st(surfs, 0.5f, 0.01f);
    PERPARTPRM = 0;
    ASSERT_EQ(st.error, 0);
    ASSERT_GE(st.chains.size(), 1u);
    EXPECT_EQ(nodes_on(st.chains[0], 1).size(), c.nodes) << c.per_part << c.neighbour;
  }
}

TEST_F(BdyNodes, NeighboursShareTheirBoundaryNodes) {
  struct Case {
    const char* name;
    std::vector<int> (*make)();
    float shared_x;
  };
  const Case cases[] = {
      {"two unit squares",
       [] { return std::vector<int>{patch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}), patch({1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {2, 1, 0})}; },
       1},
      {"a square against a 1 x 2 rectangle",
       [] { return std::vector<int>{patch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}), patch({1, 0, 0}, {2, 0, 0}, {1, 2, 0}, {2, 2, 0})}; },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st(c.make(), 0.25f, 0.1f);
    ASSERT_EQ(st.error, 0);
    ASSERT_EQ(st.cancel, 0);
    ASSERT_EQ(st.chains.size(), 2u);
    const std::set<int> a = nodes_on(st.chains[0], c.shared_x);
    std::set<int> b = nodes_on(st.chains[1], c.shared_x);
    // The rectangle's side runs on to y = 2: keep its nodes up to y = 1.
    for (auto it = b.begin(); it != b.end();) it = NODXYZ[*it][1] > 1 + 1e-5f ? b.erase(it) : std::next(it);
    EXPECT_EQ(a, b);
    EXPECT_GE(a.size(), 5u);  // four spans of 0.25
    EXPECT_EQ(st.close_pairs(1e-6f), 0);
    for (const auto& ch : st.chains) {
      // A closed loop: its first node closes it, every other node comes once.
      EXPECT_EQ(ch.front(), ch.back());
      EXPECT_EQ(std::set<int>(ch.begin(), ch.end()).size() + 1, ch.size());
    }
  }
}

TEST_F(BdyNodes, OutputFullIsAnErrorNotAnOverrun) {
  const std::vector<int> s{patch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0})};
  Stage st(s, 0.01f, 0.1f, 50);  // about 400 nodes into room for 50
  EXPECT_EQ(st.error, 3);
  EXPECT_EQ(st.cancel, 1);
}

TEST_F(BdyNodes, RealFilesMeshTheirBoundariesOnce) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  for (int file : {0, 3}) {
    SCOPED_TRACE(iges_faces::files()[file]);
    surf_fixture::reset_store();
    std::vector<int> surfs;
    std::map<int, TopoDS_Face> face_of;
    for (const auto& f : iges_faces::load_file(data, file, 1, 1e-3)) surfs.push_back(f.surf), face_of[f.surf] = f.face;
    const float size = 20, chord = size / 50;
    Stage st(surfs, size, 1);
    ASSERT_EQ(st.error, 0);
    EXPECT_EQ(st.close_pairs(1e-6f), 0);
    ASSERT_GT(st.chains.size(), 0u);
    // Chords between consecutive nodes keep within the chordal deviation of
    // the exact edges of their face (at the chord's middle).
    float worst = 0;
    for (int i = 0, k = 0; i < st.count; ++i)
      for (; k <= st.ends[i]; ++k) {
        std::vector<Handle(Geom_Curve)> curves;
        for (TopExp_Explorer ex(face_of[st.surfs[i]], TopAbs_EDGE); ex.More(); ex.Next()) {
          double a = 0, b = 0;
          Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(ex.Current()), a, b);
          if (!c.IsNull()) curves.push_back(new Geom_TrimmedCurve(c, a, b));
        }
        const std::vector<int>& ch = st.chains[k];
        for (size_t j = 0; j + 1 < ch.size(); ++j) {
          const float* p = NODXYZ[ch[j]];
          const float* q = NODXYZ[ch[j + 1]];
          const gp_Pnt m((p[0] + q[0]) / 2.0, (p[1] + q[1]) / 2.0, (p[2] + q[2]) / 2.0);
          double best = 1e30;
          for (const auto& c : curves) {
            GeomAPI_ProjectPointOnCurve proj(m, c);
            if (proj.NbPoints() > 0) best = std::min(best, proj.LowerDistance());
            best = std::min({best, m.Distance(c->Value(c->FirstParameter())), m.Distance(c->Value(c->LastParameter()))});
          }
          worst = std::max(worst, float(best));
        }
      }
    std::printf("largest chord deviation %.4f (limit %.2f)\n", worst, chord);
    EXPECT_LE(worst, chord + 2e-3f);
  }
}

namespace {
std::vector<int> g_check_answers;
int g_checks = 0;
int scripted_check(int number, const char*) {
  EXPECT_EQ(number, 104132);
  ++g_checks;
  if (g_check_answers.empty()) return 3;
  int a = g_check_answers.front();
  g_check_answers.erase(g_check_answers.begin());
  return a;
}

// The boundary-check dialog's answers: the button and the typed tolerance;
// g_dialog_flags notes which buttons each showing enabled.
struct DialogAnswer {
  int answer;
  float value;
};
std::vector<DialogAnswer> g_dialog_answers;
std::vector<std::vector<int>> g_dialog_flags;
void scripted_dialog(int& answer, float& tol, const int& ok, const int& redo, const int& cancel) {
  g_dialog_flags.push_back({ok, redo, cancel});
  answer = 3;
  if (g_dialog_answers.empty()) return;
  answer = g_dialog_answers.front().answer;
  if (answer != 3) tol = g_dialog_answers.front().value;
  g_dialog_answers.erase(g_dialog_answers.begin());
}
}  // namespace

TEST_F(BdyNodes, BoundaryCheckAcceptsCancelsOrRedoes) {
  // Two squares 0.3 apart: at the gap tolerance 0.1 their facing sides are
  // free, at 0.5 they are mates.
  auto squares = [] {
    return std::vector<int>{patch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}),
                            patch({1.3f, 0, 0}, {2.3f, 0, 0}, {1.3f, 1, 0}, {2.3f, 1, 0})};
  };
  QUESTIONSVC.ask_yes_no_abort_msg = scripted_check;
  QUESTIONSVC.ask_boundary_check = scripted_dialog;
  BDYCHECKMODE = 1;
  struct Case {
    const char* name;
    std::vector<int> check;
    std::vector<DialogAnswer> dialog;
    int cancel, checks;
    bool shared;
    std::vector<std::vector<int>> flags;  // buttons enabled at each showing
  };
  const Case cases[] = {
      {"OK goes on", {1}, {}, 0, 1, false, {}},
      {"CANCEL ends the run", {3}, {}, 1, 1, false, {}},
      {"No, then CANCEL in the dialog", {2}, {{3, 0}}, 1, 1, false, {{1, 1, 1}}},
      {"No, then OK goes on as it is", {2}, {{1, 0.1f}}, 0, 1, false, {{1, 1, 1}}},
      {"No, then REDO with 0.5 runs again and pairs the facing sides", {2, 1}, {{2, 0.5f}}, 0, 2, true, {{1, 1, 1}}},
      {"REDO with the same value is asked again without OK",
       {2, 1},
       {{2, 0.1f}, {2, 0.5f}},
       0,
       2,
       true,
       {{1, 1, 1}, {0, 1, 1}}},
      {"the repeated question can be cancelled", {2}, {{2, 0.1f}, {3, 0}}, 1, 1, false, {{1, 1, 1}, {0, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surf_fixture::reset_store();
    g_check_answers = c.check;
    g_checks = 0;
    g_dialog_answers = c.dialog;
    g_dialog_flags.clear();
    const int before = NNODE;
    Stage st(squares(), 0.25f, 0.1f);
    EXPECT_EQ(st.error, 0);
    EXPECT_EQ(st.cancel, c.cancel);
    EXPECT_EQ(g_checks, c.checks);
    EXPECT_EQ(g_dialog_flags, c.flags);
    if (c.cancel) {
      EXPECT_EQ(NNODE, before) << "a cancelled run makes no node";
      continue;
    }
    ASSERT_EQ(st.chains.size(), 2u);
    std::set<int> a(st.chains[0].begin(), st.chains[0].end()), b(st.chains[1].begin(), st.chains[1].end());
    std::vector<int> common;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
    EXPECT_EQ(!common.empty(), c.shared);
  }
  kvtest::clear_value_answers();
  reset_question_service();
  BDYCHECKMODE = 0;
}

TEST_F(BdyNodes, EdgeAlongAnOldFreeBoundaryTakesItsNodes) {
  // An old strip of 6 quads below y = 0 with nodes every 5 along x = 0..30,
  // and a 30 x 30 square above it: its bottom edge takes the 7 old nodes
  // and makes none; with the joining off it makes its own.
  for (const int snap : {1, 0}) {
    SCOPED_TRACE(snap);
    surf_fixture::reset_store();
    NELEM = MAXEID = 0;
    std::vector<int> top, low;
    for (int i = 0; i <= 6; ++i) {
      const double a[3] = {5.0 * i, 0, 0}, b[3] = {5.0 * i, -5, 0};
      top.push_back(append_model_node(a));
      low.push_back(append_model_node(b));
    }
    for (int i = 0; i < 6; ++i) append_quad_elem(low[i], low[i + 1], top[i + 1], top[i], 1);
    const int old_nodes = NNODE;
    float longest = 0;
    int count = 0;
    std::vector<int> buffer(100);
    get_shell_free_bdy_nodes(buffer.data(), 100, count, longest);
    EXPECT_EQ(count, 14) << "one loop round the strip";
    EXPECT_FLOAT_EQ(longest, 5);

    const int sq = patch({0, 0, 0}, {30, 0, 0}, {0, 30, 0}, {30, 30, 0});
    std::vector<int> surfs{sq};
    std::vector<ModelBox> boxes{surf_box(sq)};
    int n = 1, cancel = 0, error = 0;
    std::vector<int> ends(1), counts(10), nodes(5000);
    std::vector<float> u(5000), v(5000);
    mesh_surf_boundaries(counts.data(), 10, u.data(), v.data(), nodes.data(), 5000, surfs.data(), boxes.data(), n,
                         boxes[0], ends.data(), 5.0f, 1.0f, 0.1f, 0.9f, 0.1f, 0, snap, 0, 0, cancel, error);
    ASSERT_EQ(error, 0);
    std::set<int> on_bottom;
    for (int k = 0; k < counts[0]; ++k)
      if (std::fabs(NODXYZ[nodes[k]][1]) < 1e-4f) on_bottom.insert(nodes[k]);
    if (snap) {
      EXPECT_EQ(on_bottom, std::set<int>(top.begin(), top.end()));
    } else {
      EXPECT_EQ(on_bottom.size(), 7u);
      for (int node : on_bottom) EXPECT_GT(node, old_nodes) << "new nodes only";
    }
  }
}

namespace {

// One region-remeshing run over the surfaces; chains[k] the nodes of chain k.
struct RemeshRun {
  std::vector<int> surfs, ends, counts, nodes;
  std::vector<ModelBox> boxes;
  std::vector<float> u, v;
  int count = 0, status = -9, error = -9;
  std::vector<std::vector<int>> chains;
  RemeshRun(std::vector<int> s, float size, float gap, int chain_cap = 100, int node_cap = 5000)
      : surfs(std::move(s)) {
    for (int x : surfs) boxes.push_back(surf_box(x));
    const ModelBox all = bdy_fixture::union_box(boxes);
    count = int(surfs.size());
    ends.assign(surfs.size(), -1);
    counts.assign(chain_cap, 0), nodes.assign(node_cap, 0), u.assign(node_cap, 0), v.assign(node_cap, 0);
    remesh_region_boundaries(counts.data(), chain_cap, u.data(), v.data(), nodes.data(), node_cap, surfs.data(),
                             boxes.data(), count, all, ends.data(), 0, size, gap, status, error, 0);
    if (error || status || count < 1) return;
    for (int k = 0, t = 0; k <= ends[count - 1]; t = counts[k++]) chains.emplace_back(nodes.begin() + t, nodes.begin() + counts[k]);
  }
};

}  // namespace

TEST_F(BdyNodes, RegionRemeshingSharesNodesAndReportsFullOutputs) {
  auto squares = [] {
    return std::vector<int>{patch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}), patch({1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {2, 1, 0})};
  };
  RemeshRun run(squares(), 0.25f, 0.1f);
  ASSERT_EQ(run.error, 0);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.chains.size(), 2u);
  EXPECT_EQ(nodes_on(run.chains[0], 1), nodes_on(run.chains[1], 1));
  EXPECT_EQ(nodes_on(run.chains[0], 1).size(), 5u) << "evenly spaced: four spans of 0.25";
  struct Case {
    int chain_cap, node_cap, error;
  };
  for (const Case& c : {Case{1, 5000, 3}, Case{100, 10, 4}}) {
    surf_fixture::reset_store();
    RemeshRun full(squares(), 0.25f, 0.1f, c.chain_cap, c.node_cap);
    EXPECT_EQ(full.error, c.error);
  }
}

TEST_F(BdyNodes, RegionRemeshingGivesCircularHolesTheirOwnNodeCount) {
  // A 40 x 40 plate with a hole of circumference 20, element size 4: the
  // size gives the hole 5 nodes, the circle rule 10 (spacing L / 10).
  const float R = 20 / (2 * float(M_PI));
  auto circle = [&](bool uv) {
    std::vector<Pt> l;
    for (int i = 0; i <= 200; ++i) {
      const float a = 2 * float(M_PI) * i / 200, x = R * std::cos(a), y = R * std::sin(a);
      l.push_back(uv ? Pt{(x + 20) / 40, (y + 20) / 40, 0} : Pt{x, y, 0});
    }
    return l;
  };
  std::vector<Pt> sq = {{-20, -20, 0}, {20, -20, 0}, {20, 20, 0}, {-20, 20, 0}, {-20, -20, 0}};
  for (const int circles : {0, 1}) {
    SCOPED_TRACE(circles);
    surf_fixture::reset_store();
    pool_surface::Spec s = pool_surface::bilinear();
    s.cps = {{-20, -20, 0}, {20, -20, 0}, {-20, 20, 0}, {20, 20, 0}};
    s.loops = {sq, circle(false), pool_surface::square(0, 1, 0, 1), circle(true)};
    s.loop_flag = 1;
    HOLECIRCLES = circles;
    RemeshRun run({pool_surface::put(s)}, 4, 0.1f);
    HOLECIRCLES = 0;
    ASSERT_EQ(run.error, 0);
    ASSERT_EQ(run.chains.size(), 2u);
    const std::vector<int>& hole = run.chains[1];
    EXPECT_EQ(hole.front(), hole.back());
    EXPECT_EQ(int(hole.size()) - 1, circles ? 10 : 5);
  }
}

TEST_F(BdyNodes, BoundaryRegionDriverSharesEvenlySpacedNodes) {
  std::vector<int> surfs{patch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}), patch({1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {2, 1, 0})};
  std::vector<ModelBox> boxes{surf_box(surfs[0]), surf_box(surfs[1])};
  const ModelBox all = bdy_fixture::union_box(boxes);
  std::vector<int> ends(2), counts(MAX_BDY_CHAINS), nodes(REGION_NODE_CAP);
  std::vector<float> u(REGION_NODE_CAP), v(REGION_NODE_CAP);
  int count = 2, cancel = -1, error = -1;
  mesh_surf_bdy_regions(counts.data(), u.data(), v.data(), nodes.data(), surfs.data(), boxes.data(), count, all,
                        ends.data(), 0, 0.25f, 0.1f, cancel, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(cancel, 0);
  const std::vector<int> a(nodes.begin(), nodes.begin() + counts[0]), b(nodes.begin() + counts[0], nodes.begin() + counts[1]);
  EXPECT_EQ(nodes_on(a, 1), nodes_on(b, 1));
  EXPECT_EQ(nodes_on(a, 1).size(), 5u);
}
