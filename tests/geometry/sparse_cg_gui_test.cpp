// The parameterisation solve shows its progress window and closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/progress.h"
#include "geometry/sparse_cg.h"
#include "kvtest.h"

namespace {

SparseRows diagonal(int n) {
  SparseRows rows{};
  EXPECT_TRUE(create_sparse_rows(rows, n));
  for (int i = 0; i < n; ++i) add_sparse_entry(rows, i, i, 2.0 + i);
  return rows;
}

}  // namespace

TEST(ConjugateGradientsGui, ProgressWindowOpensAndClosesAroundTheSolve) {
  const int n = 4;
  SparseRows rows = diagonal(n);
  std::vector<double> b1 = {2, 3, 4, 5}, b2 = {4, 6, 8, 10}, x1(n), x2(n);
  IABORT = 0;
  // What the window shows, looked at from the event loop while the solve
  // runs: the first progress step lets the pending timer run.
  std::vector<std::string> texts;
  bool abort_active = true;
  int abort_flag = 0;
  kvtest::later(0.0, [&] {
    ProgressView view{};
    if (!progress_view(&view)) return;
    texts.push_back(view.text);
    abort_active = view.abort_active;
    abort_flag = IABORT;
  });
  ASSERT_EQ(cg_solve2_progress(rows.cols, rows.vals, n, b1.data(), b2.data(), 1e-6, x1.data(),
                               x2.data()),
            0);
  EXPECT_EQ(PROGRESSDLG, nullptr);
  EXPECT_EQ(IABORT, 0);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "PARAMETERIZING......"), texts.end());
  EXPECT_FALSE(abort_active);
  EXPECT_EQ(abort_flag, -1);
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(x1[i], 1.0, 1e-12);
    EXPECT_NEAR(x2[i], 2.0, 1e-12);
  }
  free_sparse_rows(rows);
}

TEST(ConjugateGradientsGui, SingleUnknownShowsNoProgress) {
  SparseRows rows = diagonal(1);
  std::vector<double> b1 = {4}, b2 = {6}, x1(1), x2(1);
  ASSERT_EQ(cg_solve2_progress(rows.cols, rows.vals, 1, b1.data(), b2.data(), 1e-6, x1.data(),
                               x2.data()),
            0);
  EXPECT_EQ(PROGRESSDLG, nullptr);  // none opened

  reset_progress();
  ASSERT_EQ(cg_solve2_progress(rows.cols, rows.vals, 1, b1.data(), b2.data(), 1e-6, x1.data(),
                               x2.data()),
            0);
  EXPECT_NE(PROGRESSDLG, nullptr);  // and none closed
  close_progress();
  EXPECT_DOUBLE_EQ(x1[0], 2.0);
  free_sparse_rows(rows);
}
