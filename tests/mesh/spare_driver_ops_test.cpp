// The driver module's spare operations: lines parked and brought back
// (the scratch file removed; a damaged file changes nothing and stays),
// the header record with the loop box or the stored range, and long
// polylines drawn in overlapping runs of 500.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "edit/kernel_messages.h"
#include "geometry/pool_surface.h"
#include "graphics/primitives.h"
#include "mesh/spare_driver_ops.h"
#include "model/kernel_units.h"
#include "model/lines.h"
#include "model/model_files.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

std::string park_path() {
  char path[1024];
  kernel_file_name("kestrova.ptl", path);
  return path;
}

void two_lines(int npts) {
  set_model_workspace_values();
  NLINE = NLPT = 0;
  LINECAP = 150000;
  LPTCAP = 900000;
  NPART = 0;
  const int part = add_part("DIE");
  std::vector<float> p;
  for (int i = 0; i < npts; ++i) p.insert(p.end(), {float(i), float(i % 7), 0.5f});
  add_line(part, npts / 2, p.data(), 0);
  add_line(part, npts - npts / 2, p.data() + 3 * (npts / 2), 0);
  SHOWLN = 1;
}

}  // namespace

TEST(SpareDriverOps, ParkedLinesComeBackAndTheFileGoes) {
  const int unit = 37;
  two_lines(45000);
  const std::vector<int> table(LINEPK + 1, LINEPK + 3);
  const std::vector<float> pts(&LINEXYZ[1][0], &LINEXYZ[1][0] + 3 * 45000);
  PARKLINEFILE(unit);
  ASSERT_EQ(PARKLINESTATUS, 0);
  EXPECT_EQ(NLINE, 0);
  EXPECT_EQ(NLPT, 0);
  EXPECT_EQ(SHOWLN, 0);
  EXPECT_TRUE(std::filesystem::exists(park_path()));
  for (int i = 1; i <= 45000; ++i) LINEXYZ[i][0] = -1;
  RESTORELINEFILE(unit);
  ASSERT_EQ(PARKLINESTATUS, 0);
  EXPECT_EQ(SHOWLN, 1);
  ASSERT_EQ(NLINE, 2);
  ASSERT_EQ(NLPT, 45000);
  EXPECT_EQ(std::vector<int>(LINEPK + 1, LINEPK + 3), table);
  EXPECT_EQ(std::vector<float>(&LINEXYZ[1][0], &LINEXYZ[1][0] + 3 * 45000), pts);
  EXPECT_FALSE(std::filesystem::exists(park_path()));

  // A file cut short: the line table stays as it was (empty after the
  // park), the file stays, message 109003.
  PARKLINEFILE(unit);
  ASSERT_EQ(PARKLINESTATUS, 0);
  std::filesystem::resize_file(park_path(), 5000);
  clear_kernel_msg_log();
  RESTORELINEFILE(unit);
  EXPECT_EQ(PARKLINESTATUS, -1);
  EXPECT_EQ(NLINE, 0);
  EXPECT_TRUE(kernel_msg_shown(109003));
  EXPECT_TRUE(std::filesystem::exists(park_path()));
  std::filesystem::remove(park_path());
}

TEST(SpareDriverOps, HeaderRangeByLoopCount) {
  set_model_workspace_values();
  INITSURFCAPS();
  NSURF = MAXSID = 0;
  SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
  struct Case {
    std::vector<std::vector<pool_surface::Pt>> loops;
    int flag;
    float range[4];
  };
  const auto hole = pool_surface::square(0.4f, 0.6f, 0.3f, 0.7f);
  const std::vector<Case> cases = {
      {{pool_surface::square(0, 10, 0, 10), pool_surface::square(0.2f, 0.8f, 0.1f, 0.9f)}, 1, {0.2f, 0.8f, 0.1f, 0.9f}},
      {{pool_surface::square(0, 10, 0, 10), pool_surface::square(4, 6, 3, 7), hole}, 1, {0, 1, 0, 1}},
      {{pool_surface::square(0, 10, 0, 10)}, 0, {0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    pool_surface::Spec s = pool_surface::bilinear({0, 0, 0.5f, 1, 1});
    s.form = 12;
    s.w.assign(6, 1.0f);
    s.loops = c.loops;
    s.loop_flag = c.flag;
    const int n = pool_surface::put(s);
    EXPECT_EQ(SURFHEADER(n), n);
    EXPECT_EQ(SURFHDR.nu, 2);
    EXPECT_EQ(SURFHDR.pu, 1);
    EXPECT_EQ(SURFHDR.closed_u, 1);
    EXPECT_EQ(SURFHDR.closed_v, 0);
    EXPECT_EQ(SURFHDR.rational, 1);
    EXPECT_EQ(SURFHDR.U[2], 0.5f);
    EXPECT_EQ(SURFHDR.umin, c.range[0]);
    EXPECT_EQ(SURFHDR.umax, c.range[1]);
    EXPECT_EQ(SURFHDR.vmin, c.range[2]);
    EXPECT_EQ(SURFHDR.vmax, c.range[3]);
  }
  EXPECT_EQ(SURFHEADER(NSURF + 1), 0);
}

TEST(SpareDriverOps, LongPolylinesAreDrawnInOverlappingRuns) {
  std::vector<float> p;
  for (int i = 1; i <= 1000; ++i) p.insert(p.end(), {float(i), 0, 0});
  set_draw_capture(true);
  clear_captured_lines();
  DRAWPOLYRUN(reinterpret_cast<const float(*)[3]>(p.data()), 1, 1000);
  std::vector<std::pair<float, float>> runs;
  for (const auto& l : captured_lines()) runs.push_back({l.xyz.front(), l.xyz[l.xyz.size() - 3]});
  EXPECT_EQ(runs, (std::vector<std::pair<float, float>>{{1, 500}, {500, 999}, {999, 1000}}));
  for (const auto& l : captured_lines()) EXPECT_EQ(l.colour, 15);
  set_draw_capture(false);
  clear_captured_lines();
}
