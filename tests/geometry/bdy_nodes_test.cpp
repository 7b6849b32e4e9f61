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
}  // namespace

TEST_F(BdyNodes, BoundaryCheckAcceptsCancelsOrRedoes) {
  // Two squares 0.3 apart: at the gap tolerance 0.1 their facing sides are
  // free, at 0.5 they are mates.
  auto squares = [] {
    return std::vector<int>{patch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}),
                            patch({1.3f, 0, 0}, {2.3f, 0, 0}, {1.3f, 1, 0}, {2.3f, 1, 0})};
  };
  QUESTIONSVC.ask_yes_no_abort_msg = scripted_check;
  BDYCHECKMODE = 1;
  struct Case {
    const char* name;
    std::vector<int> check;
    std::vector<ScriptedValues> values;
    int cancel, checks;
    bool shared;
  };
  const Case cases[] = {
      {"OK goes on", {1}, {}, 0, 1, false},
      {"CANCEL ends the run", {3}, {}, 1, 1, false},
      {"No, then CANCEL in the tolerance question", {2}, {{3, {0}, {0}}}, 1, 1, false},
      {"No, then Back goes on as it is", {2}, {{2, {0}, {0}}}, 0, 1, false},
      {"No, then OK with 0.5 runs again and pairs the facing sides", {2, 1}, {{1, {0}, {0.5f}}}, 0, 2, true},
      {"the same value again is asked again", {2, 1}, {{1, {0}, {0.1f}}, {1, {0}, {0.5f}}}, 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surf_fixture::reset_store();
    g_check_answers = c.check;
    g_checks = 0;
    script_value_answers(c.values);
    const int before = NNODE;
    Stage st(squares(), 0.25f, 0.1f);
    EXPECT_EQ(st.error, 0);
    EXPECT_EQ(st.cancel, c.cancel);
    EXPECT_EQ(g_checks, c.checks);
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
