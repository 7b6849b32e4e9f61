#include <gtest/gtest.h>

#include <vector>

#include "geometry/geometry_base.h"
#include "graphics/graphics.h"
#include "model/lines.h"
#include "model/lines_display.h"
#include "model/store.h"

namespace {

class LinesDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NLINE = NLPT = MAXLID = 0;
    NPART = 3;
    for (int p = 1; p <= 3; ++p) {
      PARTON[p] = 1;
      GATTR[p] = 4 + p;
    }
    SHOWLN = 1;
    IDRAW = 1;
    STOREMSG = 0;
    init_dyn_array(&list_, 1);
  }
  void TearDown() override {
    clear_dyn_array(&list_);
    close_struct();
  }
  // A line of n points along x, starting at x0.
  static int line(int part, int n, float x0 = 0, int mode = 0) {
    std::vector<float> pts;
    for (int k = 0; k < n; ++k) pts.insert(pts.end(), {x0 + float(k), float(part), 0});
    return add_line(part, n, pts.data(), mode);
  }
  static int open_number() {
    int open = 0, number = 0, dl = 0;
    inquire_open_structure(open, number, dl);
    return open ? number : 0;
  }
  std::vector<int> items() const {
    std::vector<int> v;
    for (int j = 0; j < get_dyn_array_count(&list_); ++j) v.push_back(get_dyn_array_int(&list_, j));
    return v;
  }
  DynArray list_{};
};

TEST_F(LinesDisplay, DrawModesUseThePartStructureOrTheCallersOne) {
  // Mode 1: the part's structure is opened for the line and closed again.
  EXPECT_EQ(line(2, 3, 0, 1), 1);
  EXPECT_EQ(open_number(), 0);
  EXPECT_EQ(draw_added_line(2, 1, 3, 1), 1);
  // Mode 3: drawn into the structure the caller keeps open, which stays
  // open; the scratch colour slot is set to 15.
  open_struct(-999994);
  GATTR[PARTCAP] = 3;
  EXPECT_EQ(line(1, 2, 0, 3), 2);
  EXPECT_EQ(open_number(), -999994);
  EXPECT_EQ(GATTR[PARTCAP], 15);
  close_struct();
  // Mode 0 draws nothing.
  EXPECT_EQ(draw_added_line(1, 1, 2, 0), 0);
  EXPECT_EQ(NLINE, 2);
  EXPECT_EQ(NLPT, 5);
}

TEST_F(LinesDisplay, HiddenLinesAreStoredButNotDrawn) {
  PARTON[2] = 0;
  EXPECT_EQ(line(2, 2, 0, 1), 1);
  EXPECT_EQ(LINEPK[1], 2002);
  EXPECT_EQ(draw_added_line(2, 1, 2, 1), 0);
  EXPECT_EQ(draw_added_line(1, 1, 2, 1), 1);
  SHOWLN = 0;
  EXPECT_EQ(draw_added_line(1, 1, 2, 1), 0);
  EXPECT_EQ(open_number(), 0);
}

TEST_F(LinesDisplay, ShownLinesCountAndList) {
  // No lines at all.
  EXPECT_EQ(count_shown_lines(), 0);
  EXPECT_EQ(STOREMSG, 100412);
  line(1, 2);
  line(2, 2);
  line(1, 2);
  line(3, 1);
  PARTON[2] = 0;
  PARTON[3] = -1;  // only 1 counts as shown
  STOREMSG = 0;
  EXPECT_EQ(count_shown_lines(), 2);
  EXPECT_EQ(STOREMSG, 0);
  EXPECT_EQ(list_shown_lines(&list_), 2);
  EXPECT_EQ(items(), (std::vector<int>{1, 3}));
  // A deleted line is not shown.
  delete_line(3, 0);
  EXPECT_EQ(count_shown_lines(), 1);
  // Lines, none shown.
  PARTON[1] = 0;
  EXPECT_EQ(count_shown_lines(), 0);
  EXPECT_EQ(STOREMSG, 101990);
  // Lines not displayed at all: the list stays empty.
  PARTON[1] = 1;
  SHOWLN = 0;
  clear_dyn_array(&list_);
  EXPECT_EQ(list_shown_lines(&list_), 0);
  EXPECT_TRUE(items().empty());
  EXPECT_EQ(list_shown_lines(nullptr), -1);
}

TEST_F(LinesDisplay, DeleteLineListAndCompaction) {
  for (int k = 0; k < 5; ++k) line(1 + k % 2, 2, float(10 * k));  // L1..L5, 10 points
  const int id5 = LINEID[5];
  for (int a : {2, 4, 99, 0, -1}) append_dyn_array_int(&list_, a);  // out-of-range entries skipped
  delete_line_list(&list_, 0);
  EXPECT_EQ(NLINE, 5);  // marked only
  EXPECT_EQ(get_line_part(2), 0);
  EXPECT_EQ(get_line_part(4), 0);
  EXPECT_EQ(get_line_part(3), 1);
  delete_line_list(&list_, 1);
  EXPECT_EQ(NLINE, 3);
  EXPECT_EQ(NLPT, 6);
  EXPECT_EQ(LINEID[3], id5);
  EXPECT_EQ(LINEXYZ[5][0], 40.0f);  // L5's points moved down
  EXPECT_EQ(LINEPK[3], 6001);
  // An empty list does not compact: a marked line stays.
  set_line_part(1, 0);
  DynArray empty{};
  init_dyn_array(&empty, 1);
  delete_line_list(&empty, 1);
  EXPECT_EQ(NLINE, 3);
  // delete_line with a compact flag compacts at once.
  delete_line(2, 1);
  EXPECT_EQ(NLINE, 1);
  EXPECT_EQ(LINEID[1], id5);
}

TEST_F(LinesDisplay, DeletePartLines) {
  line(1, 2, 0);
  line(2, 3, 10);
  line(1, 1, 20);
  line(3, 2, 30);
  delete_part_lines(1);
  EXPECT_EQ(NLINE, 2);
  EXPECT_EQ(NLPT, 5);
  EXPECT_EQ(get_line_part(1), 2);
  EXPECT_EQ(get_line_part(2), 3);
  EXPECT_EQ(LINEXYZ[1][0], 10.0f);
  EXPECT_EQ(LINEXYZ[4][0], 30.0f);
  // No lines of that part, or no such part: nothing changes.
  set_line_part(1, 0);  // a mark that only a compaction would remove
  delete_part_lines(1);
  delete_part_lines(0);
  delete_part_lines(4);
  EXPECT_EQ(NLINE, 2);
  delete_part_lines(3);  // compacts, which also drops the marked line
  EXPECT_EQ(NLINE, 0);
  EXPECT_EQ(NLPT, 0);
}

}  // namespace
