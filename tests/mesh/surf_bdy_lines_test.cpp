// The boundary of a surface as temporary lines: the four rectangle sides
// run counter-clockwise and meet at the corners, trim loops are densified
// by the loop count rules, the line store comes back as it was unless the
// lines are kept, and a full store or a bad surface is refused cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/messages.h"
#include "edit/kernel_messages.h"
#include "geometry/pool_surface.h"
#include "graphics/primitives.h"
#include "mesh/surf_bdy_lines.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

using pool_surface::Pt;

// A flat 10 x 10 patch of control index nu in both directions, parameters
// 0..1, with the given loop entries.
int patch(std::vector<std::vector<Pt>> loops, int flag, int nu = 1) {
  set_model_workspace_values();
  INITSURFCAPS();
  NLINE = NLPT = 0;
  LINECAP = 150000;
  LPTCAP = 900000;
  pool_surface::Spec s;
  s.nu = s.nv = nu;
  s.pu = s.pv = nu;
  s.ku.assign(nu + 1, 0.0f);
  s.ku.insert(s.ku.end(), nu + 1, 1.0f);
  s.kv = s.ku;
  for (int j = 0; j <= nu; ++j)
    for (int i = 0; i <= nu; ++i) s.cps.push_back({10.0f * float(i) / float(nu), 10.0f * float(j) / float(nu), 0});
  s.loops = std::move(loops);
  s.loop_flag = flag;
  s.part = add_part("P");
  CURPART = s.part;
  return pool_surface::put(s);
}

// A closed polygon of n segments around (cu, cv) in parameter space (z 0)
// and the same scaled by 10 in model space.
std::vector<Pt> ring(float cu, float cv, float r, int n, float scale = 1) {
  std::vector<Pt> p;
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * M_PI * (i % n) / n;
    p.push_back({scale * (cu + r * float(std::cos(a))), scale * (cv + r * float(std::sin(a))), 0});
  }
  return p;
}

struct Capture {
  Capture() {
    set_draw_capture(true);
    clear_captured_lines();
  }
  ~Capture() {
    set_draw_capture(false);
    clear_captured_lines();
  }
  static std::vector<int> sizes() {
    std::vector<int> n;
    for (const auto& l : captured_lines()) n.push_back(int(l.xyz.size() / 3));
    return n;
  }
};

}  // namespace

// Lines made and their point counts per loop layout, kept (keep 1) so the
// store shows them; with keep 0 the same polylines are drawn and the store
// is back as it was.
TEST(SurfBdyLines, LinesPerLoopLayoutAndTheStoreUnchangedUnlessKept) {
  const auto outer = pool_surface::square(0, 1, 0, 1);
  const auto outer3 = pool_surface::square(0, 10, 0, 10);
  struct Case {
    const char* what;
    std::vector<std::vector<Pt>> loops;
    int flag, nu;
    std::vector<int> sizes;
  };
  // Untrimmed, nu = 3: 5 x 3 = 15 raised to 25 segments, 26 points a side;
  // nu = 30: 4 x 30 = 120 segments.
  // Three entries (outer and hole in model space, the hole in (u, v)): the
  // rectangle sides and one hole line.
  // Four entries: the outer square of 4 segments gets 30 extra points a
  // segment (125), a hole of 10 segments 12 (131).
  // Eighteen entries: one extra point a segment; twenty-one (odd): the
  // rectangle sides, then the loops without extra points.
  std::vector<std::vector<Pt>> eighteen(9, outer3), twentyone(11, outer3);
  for (int i = 0; i < 9; ++i) eighteen.push_back(ring(0.5f, 0.5f, 0.1f + 0.01f * float(i), 10));
  for (int i = 0; i < 10; ++i) twentyone.push_back(ring(0.5f, 0.5f, 0.1f + 0.01f * float(i), 10));
  const std::vector<Case> cases = {
      {"untrimmed", {}, 0, 3, {26, 26, 26, 26}},
      {"untrimmed fine", {}, 0, 30, {121, 121, 121, 121}},
      {"one entry", {outer3}, 1, 1, {26, 26, 26, 26}},
      {"three entries", {outer3, ring(5, 5, 2, 10, 1), ring(0.5f, 0.5f, 0.2f, 10)}, 1, 1, {26, 26, 26, 26, 131}},
      {"four entries", {outer3, ring(5, 5, 2, 10, 1), outer, ring(0.5f, 0.5f, 0.2f, 10)}, 1, 1, {125, 131}},
      {"eighteen entries", eighteen, 1, 1, std::vector<int>(9, 21)},
      {"twenty-one entries", twentyone, 1, 1, {26, 26, 26, 26, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11}},
  };
  for (const Case& c : cases) {
    const int s = patch(c.loops, c.flag, c.nu);
    {
      Capture cap;
      DRAWSURFBDY(s, 1, 1);
      EXPECT_EQ(Capture::sizes(), c.sizes) << c.what;
      ASSERT_EQ(NLINE, int(c.sizes.size())) << c.what;
      int total = 0;
      for (int i = 1; i <= NLINE; ++i) {
        total += c.sizes[std::size_t(i - 1)];
        EXPECT_EQ(LINEPK[i], total * 1000 + CURPART) << c.what;
      }
      EXPECT_EQ(NLPT, total) << c.what;
    }
    NLINE = NLPT = 0;
    Capture cap;
    DRAWSURFBDY(s, 0, 1);
    EXPECT_EQ(Capture::sizes(), c.sizes) << c.what;
    EXPECT_EQ(NLINE, 0) << c.what;
    EXPECT_EQ(NLPT, 0) << c.what;
  }
}

// The four sides run counter-clockwise and meet at the corners; the
// densified trim loop lies on the circle its (u, v) points describe.
TEST(SurfBdyLines, SidesMeetCounterClockwiseAndLoopPointsLieOnTheSurface) {
  const int s = patch({pool_surface::square(0, 10, 0, 10), ring(5, 5, 2, 10, 1), ring(0.5f, 0.5f, 0.2f, 10)}, 1);
  Capture cap;
  DRAWSURFBDY(s, 0, 1);
  const auto& l = captured_lines();
  ASSERT_EQ(l.size(), 5u);
  const float corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int k = 0; k < 4; ++k) {
    const auto& a = l[std::size_t(k)].xyz;
    const auto& b = l[std::size_t((k + 1) % 4)].xyz;
    EXPECT_NEAR(a[0], corners[k][0], 1e-5) << k;
    EXPECT_NEAR(a[1], corners[k][1], 1e-5) << k;
    EXPECT_NEAR(a[a.size() - 3], b[0], 1e-5) << k;
    EXPECT_NEAR(a[a.size() - 2], b[1], 1e-5) << k;
  }
  const auto& hole = l[4].xyz;
  for (std::size_t i = 0; i < hole.size(); i += 3) {
    // The chords of a 10-sided polygon of radius 2 about (5, 5).
    const float r = std::hypot(hole[i] - 5, hole[i + 1] - 5);
    EXPECT_LE(r, 2.0f + 1e-4f);
    EXPECT_GE(r, 2.0f * float(std::cos(M_PI / 10)) - 1e-4f);
  }
}

std::vector<std::string> g_texts;
void record_text(const char* text, const int& length) { g_texts.emplace_back(text, std::size_t(length)); }

// A bad index or a deleted surface is refused with its message; a line
// store without room draws the boundary from the work buffer and, only for
// lines that were to be kept, says which table is full.
TEST(SurfBdyLines, BadSurfacesAndAFullLineStoreAreRefused) {
  const int s = patch({}, 0);
  g_texts.clear();
  MSGSVC.print_text_f = record_text;
  clear_kernel_msg_log();
  Capture cap;
  DRAWSURFBDY(s + 1, 0, 1);
  reset_message_service();
  EXPECT_EQ(g_texts, std::vector<std::string>{"SURFACE DO NOT EXIST IN DATABASE"});
  SURFREC[s][1] = 0;
  DRAWSURFBDY(s, 0, 1);
  ASSERT_EQ(kernel_msg_log().size(), 1u);
  EXPECT_EQ(kernel_msg_log()[0].number, 102554);
  EXPECT_EQ(kernel_msg_log()[0].argument, "     0");
  EXPECT_TRUE(captured_lines().empty());
  EXPECT_EQ(kernel_bell_count(), 2);

  SURFREC[s][1] = CURPART;
  struct Case {
    int linecap, lptcap, keep;
    std::vector<int> msgs;
  };
  const std::vector<Case> cases = {
      {0, 900000, 0, {}}, {0, 900000, 1, {102046, 102046, 102046, 102046}}, {150000, 20, 1, {101985, 101985, 101985, 101985}}};
  for (const Case& c : cases) {
    LINECAP = c.linecap;
    LPTCAP = c.lptcap;
    NLINE = NLPT = 0;
    clear_kernel_msg_log();
    clear_captured_lines();
    DRAWSURFBDY(s, c.keep, 1);
    std::vector<int> msgs;
    for (const auto& m : kernel_msg_log()) msgs.push_back(m.number);
    EXPECT_EQ(msgs, c.msgs) << c.linecap << " " << c.lptcap;
    EXPECT_EQ(Capture::sizes(), (std::vector<int>{26, 26, 26, 26})) << "drawn all the same";
    EXPECT_EQ(NLINE, 0);
    EXPECT_EQ(NLPT, 0);
  }
  LINECAP = 150000;
  LPTCAP = 900000;
}
