#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

#include "edit/occ_surface_bridge.h"
#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "geometry/trim_iso.h"
#include "hatch_reference.h"
#include "iges_faces.h"
#include "kvtest.h"
#include "pool_surface.h"

namespace {

using pool_surface::Pt;
using pool_surface::Spec;

TEST(TrimCrossings, CrossingRules) {
  // A square hole [0.4, 0.6]^2 and the line v = 0.5 with the range ends.
  std::vector<float> X = {0.4f, 0.6f, 0.6f, 0.4f, 0.4f}, Y = {0.4f, 0.4f, 0.6f, 0.6f, 0.4f};
  int ends[1] = {5};
  float out[MAXCROSSINGS + 1];
  int n = 0, st = -1;
  ISOLINETRIMX(X.data(), Y.data(), 0, 1, 0.5f, 0, ends, 1, out, n, 1, st);
  SORTRASC(out, n);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(std::vector<float>(out, out + n), (std::vector<float>{0, 0.4f, 0.6f, 1}));
  // A diamond with its side corners on the line: one crossing at each.
  X = {0.5f, 0.7f, 0.5f, 0.3f, 0.5f}, Y = {0.3f, 0.5f, 0.7f, 0.5f, 0.3f};
  ISOLINETRIMX(X.data(), Y.data(), 0, 1, 0.5f, 1, ends, 1, out, n, 1, st);
  SORTRASC(out, n);
  EXPECT_EQ(std::vector<float>(out, out + n), (std::vector<float>{0.3f, 0.7f}));
  // A vertex touching the line from above: two equal crossings, dropped
  // as a pair; from below: none.
  X = {0.3f, 0.5f, 0.7f, 0.3f}, Y = {0.8f, 0.5f, 0.8f, 0.8f};
  ends[0] = 4;
  ISOLINETRIMX(X.data(), Y.data(), 0, 1, 0.5f, 0, ends, 1, out, n, 1, st);
  SORTRASC(out, n);
  EXPECT_EQ(n, 4);
  DROPXPAIRS(out, n);
  EXPECT_EQ(std::vector<float>(out, out + n), (std::vector<float>{0, 1}));
  Y = {0.2f, 0.5f, 0.2f, 0.2f};
  ISOLINETRIMX(X.data(), Y.data(), 0, 1, 0.5f, 1, ends, 1, out, n, 1, st);
  EXPECT_EQ(n, 0);
  // Two values within 1e-4: one kept. A clamped crossing, reported in v.
  float two[2] = {0.3f, 0.30005f};
  int m = 2;
  DROPXPAIRS(two, m);
  EXPECT_EQ(m, 1);
  X = {0, 1}, Y = {0, 4};
  ends[0] = 2;
  ISOLINETRIMX(X.data(), Y.data(), 0, 1, 0.5f, 1, ends, 1, out, n, 2, st);
  EXPECT_EQ(std::vector<float>(out, out + n), (std::vector<float>{1}));
  // More than 500 crossings: status 1 with 500 stored.
  X.clear(), Y.clear();
  for (int i = 0; i <= 600; ++i) X.push_back(float(i) / 600), Y.push_back(i % 2 ? 1.0f : 0.0f);
  ends[0] = int(X.size());
  ISOLINETRIMX(X.data(), Y.data(), 0, 1, 0.5f, 0, ends, 1, out, n, 1, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(n, MAXCROSSINGS + 1);
}

// Store tables indexed by point and line number, as the model's are.
struct Tables {
  int cap_lines, cap_pts;
  std::vector<float> p, uv;
  std::vector<int> ends;
  int nlines = 0, npts = 0;
  Tables(int lines = 20000, int pts = 400000)
      : cap_lines(lines), cap_pts(pts), p(3 * std::size_t(pts + 1)), uv(2 * std::size_t(pts + 1)), ends(std::size_t(lines + 1)) {}
  float (*P())[3] { return reinterpret_cast<float(*)[3]>(p.data()); }
  float (*UV())[2] { return reinterpret_cast<float(*)[2]>(uv.data()); }
  int run(int n, int store, int colour = 1) {
    int st = -1;
    DRAWTRIMISO(n, colour, 1, store, P(), ends.data(), nlines, npts, cap_lines, cap_pts, UV(), st);
    return st;
  }
};

// Pieces of plain-ended (store 3, 4) lines by direction and level.
struct Piece {
  double a, b;
};
using Levels = std::map<float, std::vector<Piece>>;

void group(const Tables& t, Levels& by_v, Levels& by_u) {
  bool pass1 = true;
  for (int l = 1, first = 1; l <= t.nlines; ++l) {
    const int last = t.ends[std::size_t(l)];
    const float* f = &t.uv[2 * std::size_t(first)];
    const float* e = &t.uv[2 * std::size_t(last)];
    if (pass1 && !(f[1] == e[1] && by_v.count(f[1]))) pass1 = false;
    if (pass1)
      by_v[f[1]].push_back({f[0], e[0]});
    else
      by_u[f[0]].push_back({f[1], e[1]});
    first = last + 1;
  }
}

// The levels of one direction as the walk makes them for a resolution
// word above 0 and the counts off: L intervals, both ends included.
std::vector<float> levels(float lo, float hi, int L) {
  std::vector<float> v;
  const float step = (hi - lo) / float(L);
  for (int idx = 1; idx <= L + 1; ++idx) v.push_back(idx == L + 1 ? hi : lo + float(idx - 1) * step);
  return v;
}

// Whether a parameter loop segment of surface n lies on the iso line
// (both ends within 1e-6 of the level): a line running along a loop edge.
bool along_a_segment(int n, int dir, float c) {
  const int N = SURFREC[n][6], first = N % 2 == 0 ? N / 2 : (N + 1) / 2;
  for (int k = first; k < N; ++k) {
    int f = 0, l = 0;
    sloop_range(SURFREC[n][7] + k, f, l);
    for (int i = f; i < l; ++i)
      if (std::fabs(SLPXYZ.v[i][2 - dir] - c) < 1e-6f && std::fabs(SLPXYZ.v[i + 1][2 - dir] - c) < 1e-6f) return true;
  }
  return false;
}

struct Agreement {
  int lines = 0, mismatched = 0;
  int on_edges = 0;  // levels along a loop segment, where the rules differ
  double worst = 0;  // largest end difference over the range
};

// Walks surface n (current) with 10 x 10 intervals and compares every
// interior level with the hatcher on the same loops.
void compare(int n, Agreement& agr, bool verbose = false) {
  const CurSurf c = CURSURF;
  SURFREC[n][8] = 10 + 1000 * 10;
  ISOLNON = 0;
  Tables t;
  ASSERT_EQ(t.run(n, 4), 0);
  const int Lv = 10 * (c.closed_v == 1 ? 3 : 1), Lu = 10 * (c.closed_u == 1 ? 3 : 1);
  Levels by_v, by_u;
  for (float v : levels(c.vmin, c.vmax, Lv)) by_v[v];
  group(t, by_v, by_u);
  hatch_reference::Hatch hatch(hatch_reference::stored_loops(n));
  for (int dir = 1; dir <= 2; ++dir) {
    const float lo = dir == 1 ? c.umin : c.vmin, hi = dir == 1 ? c.umax : c.vmax;
    const std::vector<float> lv = dir == 1 ? levels(c.vmin, c.vmax, Lv) : levels(c.umin, c.umax, Lu);
    for (std::size_t k = 1; k + 1 < lv.size(); ++k) {
      if (along_a_segment(n, dir, lv[k])) {
        ++agr.on_edges;
        continue;
      }
      const std::vector<Piece>& ours = (dir == 1 ? by_v : by_u)[lv[k]];
      const auto ref = hatch.pieces(dir, lv[k], lo, hi);
      ++agr.lines;
      const double tol = 1e-5 * (hi - lo);
      bool same = ours.size() == ref.size();
      for (std::size_t i = 0; same && i < ours.size(); ++i) {
        const double d = std::max(std::fabs(ours[i].a - ref[i].first), std::fabs(ours[i].b - ref[i].second));
        agr.worst = std::max(agr.worst, d / (hi - lo));
        same = d <= tol;
      }
      if (!same) {
        ++agr.mismatched;
        if (verbose) {
          std::printf("surface %d dir %d level %.7g: ours", n, dir, lv[k]);
          for (const Piece& p : ours) std::printf(" [%.7g %.7g]", p.a, p.b);
          std::printf(" hatcher");
          for (const auto& p : ref) std::printf(" [%.7g %.7g]", p.first, p.second);
          std::printf("\n");
        }
      }
    }
  }
}

class TrimIso : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    ISOLNON = 0;
    ISOU = ISOV = 5;
  }
  // The unit square (bilinear, z = 0) with holes only: the model-space
  // loops (outer, then each hole) and the parameter holes, an odd count.
  int holed(const std::vector<std::vector<Pt>>& holes) {
    Spec s = pool_surface::bilinear();
    s.loop_flag = 1;
    s.loops.push_back(pool_surface::square(0, 1, 0, 1));
    for (const auto& h : holes) s.loops.push_back(h);
    for (const auto& h : holes) s.loops.push_back(h);
    s.grid = 10 + 1000 * 10;
    const int a = pool_surface::put(s);
    LOADCURSURF(a);
    return a;
  }
};

const std::vector<Pt> kSquareHole = pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f);
const std::vector<Pt> kDiamond = {{0.5f, 0.3f, 0}, {0.7f, 0.5f, 0}, {0.5f, 0.7f, 0}, {0.3f, 0.5f, 0}, {0.5f, 0.3f, 0}};
const std::vector<Pt> kTouching = {{0.3f, 0.8f, 0}, {0.5f, 0.5f, 0}, {0.7f, 0.8f, 0}, {0.3f, 0.8f, 0}};

TEST_F(TrimIso, HolesAgreeWithTheHatcher) {
  for (const auto* hole : {&kSquareHole, &kDiamond, &kTouching}) {
    const int a = holed({*hole});
    Agreement agr;
    compare(a, agr, true);
    EXPECT_EQ(agr.mismatched, 0);
    EXPECT_EQ(agr.lines + agr.on_edges, 18);
  }
  // The square hole's middle line in two pieces.
  const int a = holed({kSquareHole});
  Tables t;
  t.run(a, 4);
  Levels by_v, by_u;
  for (float v : levels(0, 1, 10)) by_v[v];
  group(t, by_v, by_u);
  const auto& mid = by_v[levels(0, 1, 10)[5]];
  ASSERT_EQ(mid.size(), 2u);
  EXPECT_FLOAT_EQ(float(mid[0].a), 0);
  EXPECT_FLOAT_EQ(float(mid[0].b), 0.4f);
  EXPECT_FLOAT_EQ(float(mid[1].a), 0.6f);
  EXPECT_FLOAT_EQ(float(mid[1].b), 1);
}

TEST_F(TrimIso, IgesFacesAgreeWithTheHatcher) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const iges_faces::Set set = iges_faces::load(data);
  ASSERT_EQ(set.faces.size(), 90u);
  Agreement agr;
  int holes = 0;
  for (const iges_faces::Face& f : set.faces) {
    LOADCURSURF(f.surf);
    ASSERT_EQ(CURSURF.surf, f.surf);
    holes += f.loops.size() > 1;
    compare(f.surf, agr, true);
  }
  std::printf("%d iso lines compared, %d differ, worst end difference %.3g of the range; %d along loop edges\n",
              agr.lines, agr.mismatched, agr.worst, agr.on_edges);
  EXPECT_EQ(holes, 2);
  EXPECT_EQ(agr.mismatched, 0);
}

TEST_F(TrimIso, StoreModesCountsAndFullTables) {
  // An 8 x 8 net (NU = 7), not closed, word 9 = 0, counts off: 7 intervals
  // and 8 levels a direction, one piece on each but the far end, whose
  // line runs along the loop's last edge without crossing it.
  Spec s;
  s.nu = s.nv = 7, s.pu = s.pv = 3;
  for (const double k : surf_fixture::clamped(8, 3)) s.ku.push_back(float(k)), s.kv.push_back(float(k));
  for (int j = 0; j <= 7; ++j)
    for (int i = 0; i <= 7; ++i) s.cps.push_back({float(i), float(j), float((i * j) % 3)});
  s.loop_flag = 1;
  s.loops = {pool_surface::square(0, 7, 0, 7), pool_surface::square(0, 1, 0, 1)};
  const int a = pool_surface::put(s);
  LOADCURSURF(a);
  Tables t;
  EXPECT_EQ(t.run(a, 2, 3), 0);
  EXPECT_EQ(t.nlines, 14);
  int first = 1;
  for (int l = 1; l <= t.nlines; ++l) {
    EXPECT_EQ(t.ends[std::size_t(l)] % 1000, 3);
    const int last = t.ends[std::size_t(l)] / 1000;
    EXPECT_EQ(last - first + 1, 8);  // 7 intervals: 8 samples, the ends crossings
    first = last + 1;
  }
  EXPECT_EQ(first - 1, t.npts);
  // The (u, v) list runs beside the points: point 3 of the first line.
  float p[3];
  SURFPTSUV(a, 1, t.uv[6], t.uv[7], -1, p);
  EXPECT_NEAR(p[0], t.p[9], 1e-5f);
  EXPECT_NEAR(p[2], t.p[11], 1e-5f);

  // The OpenCASCADE evaluator gives the same points.
  Tables alt;
  ALTSURFEVAL = 1;
  EXPECT_EQ(alt.run(a, 4), 0);
  ALTSURFEVAL = 0;
  ASSERT_EQ(alt.npts, t.npts);
  for (std::size_t i = 3; i < 3 * std::size_t(t.npts + 1); ++i) EXPECT_NEAR(alt.p[i], t.p[i], 2e-5f);

  // Full tables: message, store 0, the rest walked without storing.
  Tables small(5, 400000);
  int store = 3, st = -1;
  STOREMSG = 0;
  DRAWTRIMISO(a, 1, 1, store, small.P(), small.ends.data(), small.nlines, small.npts, small.cap_lines,
              small.cap_pts, small.UV(), st);
  EXPECT_EQ(store, 0);
  EXPECT_EQ(small.nlines, 5);
  EXPECT_EQ(STOREMSG, 102046);
  Tables few(100, 20);
  store = 3;
  DRAWTRIMISO(a, 1, 1, store, few.P(), few.ends.data(), few.nlines, few.npts, few.cap_lines, few.cap_pts,
              few.UV(), st);
  EXPECT_EQ(store, 0);
  EXPECT_EQ(few.nlines, 2);
  EXPECT_EQ(STOREMSG, 101985);
}

TEST_F(TrimIso, CoincidentPointsAndRefusals) {
  // A collapsed side (every control point at u = 0 the same): the line
  // u = 0 keeps its last point alone.
  Spec s = pool_surface::bilinear();
  s.cps[2] = s.cps[0];
  s.loop_flag = 1;
  s.loops = {pool_surface::square(0, 1, 0, 1), pool_surface::square(0, 1, 0, 1)};
  s.grid = 10 + 1000 * 10;
  const int a = pool_surface::put(s);
  LOADCURSURF(a);
  Tables t;
  EXPECT_EQ(t.run(a, 4), 0);
  int single = 0;
  for (int l = 1, first = 1; l <= t.nlines; first = t.ends[std::size_t(l)] + 1, ++l)
    single += t.ends[std::size_t(l)] == first;
  EXPECT_EQ(single, 1);

  // Fewer than two loop entries: status 2. Not the current surface, or
  // loops outside the pool: status 3, nothing stored.
  Spec one = pool_surface::bilinear();
  one.loops = {pool_surface::square(0, 1, 0, 1)};
  const int b = pool_surface::put(one);
  LOADCURSURF(b);
  Tables u;
  EXPECT_EQ(u.run(b, 4), 2);
  LOADCURSURF(a);
  const int c = holed({kSquareHole});
  LOADCURSURF(a);
  EXPECT_EQ(u.run(c, 4), 3);
  EXPECT_EQ(u.nlines, 0);
  // Loop ends that run backwards between two holes: skipped, nothing read
  // past the points the loops claim.
  const int d = holed({kSquareHole, kDiamond});
  SLOOP.v[SURFREC[d][7] + 3] = 2;
  EXPECT_EQ(u.run(d, 4), 3);
  EXPECT_EQ(u.nlines, 0);
}

// The loops' work arrays are sized from the loops; when they cannot be had
// the surface is skipped with status 3.
TEST_F(TrimIso, WorkArraysThatCannotBeHadSkipTheSurface) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves its own memory";
#else
  std::vector<Pt> circle;
  const int count = 400000;
  for (int i = 0; i <= count; ++i) {
    const float t = 6.2831853f * float(i % count) / float(count);
    circle.push_back({0.5f + 0.2f * std::cos(t), 0.5f + 0.2f * std::sin(t), 0});
  }
  const int a = holed({circle});
  Tables t;
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  rlimit keep{};
  getrlimit(RLIMIT_AS, &keep);
  rlimit tight = keep;
  tight.rlim_cur = rlim_t(pages) * 4096 + (1 << 20);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
  const int st = t.run(a, 4);
  setrlimit(RLIMIT_AS, &keep);
  EXPECT_EQ(st, 3);
  EXPECT_EQ(t.nlines, 0);
  EXPECT_EQ(t.run(a, 4), 0);  // with memory the same surface is walked
  EXPECT_GT(t.nlines, 0);
#endif
}

}  // namespace
