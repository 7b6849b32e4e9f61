// Deleting lines and surfaces and compacting their tables: after random
// deletes the store equals a fresh store built without the deleted ones,
// also once it has gone through a database file.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "app/resources.h"
#include "db_format_fixture.h"
#include "geometry/line_surface.h"
#include "edit/edit_kernel.h"
#include "kernel_scripts.h"
#include "kvtest.h"
#include "model/db_format.h"
#include "model/scratch_files.h"
#include "tests/geometry/pool_surface.h"

namespace {

using pool_surface::Pt;
using pool_surface::Spec;

constexpr int NS = 40, NL = 30;

// Surface i of the model (the same for any set of deletes).
Spec surface(int i) {
  std::mt19937 rng(1000 + i);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto real = [&] { return std::uniform_real_distribution<float>(-5, 5)(rng); };
  Spec s;
  s.pu = pick(1, 3), s.pv = pick(1, 3);
  s.nu = s.pu + pick(0, 3), s.nv = s.pv + pick(0, 3);
  s.form = pick(1, 4) + (pick(0, 1) ? 10 : 0);
  for (int k = 0; k < s.nu + s.pu + 2; ++k) s.ku.push_back(float(k));
  for (int k = 0; k < s.nv + s.pv + 2; ++k) s.kv.push_back(float(k));
  for (int k = 0; k < (s.nu + 1) * (s.nv + 1); ++k) {
    s.cps.push_back({real(), real(), real()});
    if (s.form > 10) s.w.push_back(1 + 0.1f * float(k % 3));
  }
  const int nloop = pick(0, 4);
  for (int l = 0; l < nloop; ++l) {
    std::vector<Pt> loop;
    for (int p = pick(1, 6); p > 0; --p) loop.push_back({real(), real(), real()});
    s.loops.push_back(loop);
  }
  s.loop_flag = nloop > 1 ? 1 : 0;
  s.grid = pick(0, 3) * 1001;
  s.part = 1 + i % 2;
  return s;
}

// Line i: its point count (a one-point line last) and points.
std::vector<float> line_points(int i) {
  std::mt19937 rng(5000 + i);
  const int n = i == NL ? 1 : std::uniform_int_distribution<int>(1, 4)(rng);
  std::vector<float> p;
  for (int k = 0; k < 3 * n; ++k) p.push_back(std::uniform_real_distribution<float>(-9, 9)(rng));
  return p;
}

// The model: parts, four nodes, every surface (IDs 100 + i), one shell on
// each surface, every line (IDs 500 + i). The ones in `skip` are left out
// (a shell on a left-out surface refers to no surface).
void build(const std::set<int>& skip_surfs, const std::set<int>& skip_lines) {
  dbtest::fresh_model();
  const int p1 = add_part("DIE"), p2 = add_part("PUNCH");
  int nodes[4];
  for (int k = 0; k < 4; ++k) {
    float xyz[3] = {float(k % 2), float(k / 2), 0};
    nodes[k] = add_node(xyz);
  }
  std::vector<int> index(NS + 1, 0);
  for (int i = 1; i <= NS; ++i) {
    if (skip_surfs.count(i)) continue;
    Spec s = surface(i);
    s.part = s.part == 1 ? p1 : p2;
    index[i] = pool_surface::put(s);
    SURFREC[index[i]][0] = 100 + i;
    SURFISO[index[i]] = i;
  }
  MAXSID = 100 + NS;
  for (int i = 1; i <= NS; ++i) {
    const int e = add_elem(p1, 4, nodes);
    ELEMREC[e][1] = index[i];
  }
  for (int i = 1; i <= NL; ++i) {
    if (skip_lines.count(i)) continue;
    const std::vector<float> p = line_points(i);
    for (std::size_t k = 0; k < p.size(); k += 3) {
      ++NLPT;
      for (int c = 0; c < 3; ++c) LINEXYZ[NLPT][c] = p[k + c];
    }
    ++NLINE;
    LINEPK[NLINE] = NLPT * 1000 + (i % 2 ? p1 : p2);
    LINEID[NLINE] = 500 + i;
  }
  MAXLID = 500 + NL;
}

struct Store {
  std::vector<int> srec, sipool, sloop, lines, ids, shells, iso;
  std::vector<float> srpool, scp, slp, lxyz;
  int maxsid = 0, maxlid = 0;
  bool operator==(const Store&) const = default;
};

Store take() {
  Store s;
  for (int i = 1; i <= NSURF; ++i) {
    s.srec.insert(s.srec.end(), SURFREC[i], SURFREC[i] + SURFREC_WORDS);
    s.iso.push_back(SURFISO[i]);
  }
  s.sipool.assign(&SIPOOL.v[1], &SIPOOL.v[1] + SIPOOL.n);
  s.sloop.assign(&SLOOP.v[1], &SLOOP.v[1] + SLOOP.n);
  s.srpool.assign(&SRPOOL.v[1], &SRPOOL.v[1] + SRPOOL.n);
  s.scp.assign(&SCPXYZ.v[1][0], &SCPXYZ.v[1][0] + 3 * SCPXYZ.n);
  s.slp.assign(&SLPXYZ.v[1][0], &SLPXYZ.v[1][0] + 3 * SLPXYZ.n);
  s.lines.assign(&LINEPK[1], &LINEPK[1] + NLINE);
  s.ids.assign(&LINEID[1], &LINEID[1] + NLINE);
  s.lxyz.assign(&LINEXYZ[1][0], &LINEXYZ[1][0] + 3 * NLPT);
  for (int e = 1; e <= NELEM; ++e) s.shells.push_back(ELEMREC[e][1]);
  s.maxsid = MAXSID, s.maxlid = MAXLID;
  return s;
}

using DeleteCompact = dbtest::DbFileTest;

TEST_F(DeleteCompact, RandomDeletesEqualAFreshStoreAlsoThroughTheFile) {
  std::mt19937 rng(7);
  for (int round = 0; round < 12; ++round) {
    std::set<int> ds, dl;
    const int share = round == 0 ? 0 : (round == 11 ? 100 : 10 + 7 * round);
    for (int i = 1; i <= NS; ++i)
      if (int(rng() % 100) < share) ds.insert(i);
    for (int i = 1; i <= NL; ++i)
      if (int(rng() % 100) < share) dl.insert(i);
    build(ds, dl);
    const Store fresh = take();
    build({}, {});
    for (int i : ds) SURFREC[i][1] = 0;
    for (int i : dl) LINEPK[i] = LINEPK[i] / 1000 * 1000;
    COMPACTSURFS(ELEMREC);
    COMPACTLINES(LINEPK, LINEXYZ, LINEID);
    ASSERT_EQ(take(), fresh) << "round " << round << ": " << ds.size() << " surfaces, " << dl.size()
                             << " lines deleted";
    for (int i = 1, k = 0; i <= NL; ++i) EXPECT_EQ(LINEMAP[i], dl.count(i) ? 0 : ++k);
    const std::string file = kvtest::work_dir() + "/compacted.kv";
    ASSERT_EQ(save_db_file(file.c_str()), 1);
    dbtest::fresh_model();
    FILE* fp = std::fopen(file.c_str(), "rb");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(load_db_file(fp), 1);
    std::fclose(fp);
    Store back = take();
    back.iso = fresh.iso;  // the iso-line overrides belong to the session, not the file
    // The reader takes the largest line ID in the file as MAXLID.
    EXPECT_EQ(back.maxlid, fresh.ids.empty() ? 0 : *std::max_element(fresh.ids.begin(), fresh.ids.end()));
    back.maxlid = fresh.maxlid;
    EXPECT_EQ(back.srec, fresh.srec);
    EXPECT_EQ(back.shells, fresh.shells);
    EXPECT_EQ(back.lxyz, fresh.lxyz);
    EXPECT_EQ(back, fresh) << "round " << round << " after the file";
  }
}

TEST_F(DeleteCompact, LinesWithoutPointsOrPastThePointsInUse) {
  // Line 2 ends where line 1 does (no points of its own): dropped. The last
  // line, one point ending on the last point in use: kept.
  dbtest::fresh_model();
  const int p = add_part("DIE");
  for (int k = 1; k <= 4; ++k) LINEXYZ[k][0] = float(k);
  const int ends[] = {2, 2, 3, 4};
  for (int i = 1; i <= 4; ++i) LINEPK[i] = ends[i - 1] * 1000 + p, LINEID[i] = i;
  NLINE = 4, NLPT = 4;
  COMPACTLINES(LINEPK, LINEXYZ, LINEID);
  EXPECT_EQ(NLINE, 3);
  EXPECT_EQ(std::vector<int>(&LINEPK[1], &LINEPK[4]), (std::vector<int>{2000 + p, 3000 + p, 4000 + p}));
  EXPECT_EQ(std::vector<int>(&LINEMAP[1], &LINEMAP[5]), (std::vector<int>{1, 0, 2, 3}));
  // A line reaching past NLPT is cut there, and the lines after it go.
  LINEPK[3] = 6000 + p, LINEPK[4] = 8000 + p, LINEID[4] = 9;
  NLINE = 4;
  COMPACTLINES(LINEPK, LINEXYZ, LINEID);
  EXPECT_EQ(NLINE, 3);
  EXPECT_EQ(NLPT, 4);
  EXPECT_EQ(LINEPK[3], 4000 + p);
  EXPECT_EQ(std::vector<int>(&LINEMAP[1], &LINEMAP[5]), (std::vector<int>{1, 2, 3, 0}));
}

}  // namespace

namespace {

std::vector<int> g_msgs;
void record_msg(int number, const char*) { g_msgs.push_back(number); }
void record_msg_f(const int& number, char*, const int&) { g_msgs.push_back(number); }
int ready_count() { return int(std::count(g_msgs.begin(), g_msgs.end(), 100226)); }


TEST_F(DeleteCompact, DeleteCommandsOfTheMenus) {
  build({}, {});
  g_msgs.clear();
  MSGSVC.print_msg = record_msg;
  MSGSVC.print_msg_f = record_msg_f;
  SHOWLN = 1;
  // LINE/POINT:DELETE with lines 2 and 30 chosen: the rest stay as a model
  // built without them.
  script_selections({{2, NL}});
  LPDELETE();
  Store after = take();
  build({}, {2, NL});
  EXPECT_EQ(after, take());
  EXPECT_EQ(ready_count(), 1);
  // SURFACE:DELETE with nothing chosen: the tables stay, the command ends
  // with its message all the same.
  build({}, {});
  const Store before = take();
  g_msgs.clear();
  SHOWSF = 1;
  script_surface_dialog({});
  SFDELETE();
  EXPECT_EQ(take(), before);
  EXPECT_EQ(ready_count(), 1);
  // Surfaces 3 and 7 picked: as a model built without them, their shells
  // on no surface.
  g_msgs.clear();
  script_surface_dialog({{10, 3}, {10, 7}, {1, 0}});
  SFDELETE();
  after = take();
  build({3, 7}, {});
  EXPECT_EQ(after, take());
  EXPECT_EQ(ready_count(), 1);
  clear_scripts();
  reset_message_service();
}

}  // namespace
