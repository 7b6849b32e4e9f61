// Band and skyline solvers against LAPACK (dpbsv for positive definite
// band systems, dgesv for indefinite ones and for reduced systems).
#include "geometry/band_skyline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "geometry/geometry_base.h"
#include "lapack_oracle.h"

using std::vector;

namespace {

// A random symmetric band matrix (dense, row order) with half bandwidth w,
// made positive definite by a dominant diagonal unless `shift` pulls some
// diagonal entries negative.
vector<double> random_band(std::mt19937& rng, int n, int w, double shift = 0.0) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  vector<double> a(size_t(n) * n, 0.0);
  for (int i = 0; i < n; ++i)
    for (int j = std::max(0, i - w + 1); j < i; ++j)
      a[size_t(i) * n + j] = a[size_t(j) * n + i] = u(rng);
  for (int i = 0; i < n; ++i) a[size_t(i) * n + i] = 2.0 * w + u(rng) - (i % 3 == 1 ? shift : 0.0);
  return a;
}

vector<double> to_band(const vector<double>& a, int n, int w) {
  vector<double> b(size_t(w) * n, 0.0);
  for (int i = 0; i < n; ++i)
    for (int j = std::max(0, i - w + 1); j <= i; ++j) b[size_t(i - j) * n + j] = a[size_t(i) * n + j];
  return b;
}

// dpbsv with the lower band in LAPACK's layout.
vector<double> lapack_band_solve(const vector<double>& a, int n, int w, const vector<double>& rhs,
                                 int r) {
  int kd = w - 1, ldab = w, info = 0, ldb = n;
  vector<double> ab(size_t(ldab) * n, 0.0);
  for (int j = 0; j < n; ++j)
    for (int i = j; i < std::min(n, j + w); ++i) ab[size_t(j) * ldab + (i - j)] = a[size_t(i) * n + j];
  auto bc = oracle::to_cols(rhs, n, r);
  char uplo = 'L';
  dpbsv_(&uplo, &n, &kd, &r, ab.data(), &ldab, bc.data(), &ldb, &info);
  EXPECT_EQ(info, 0);
  return oracle::to_rows(bc, n, r);
}

// Sparse rows (lower triangle) of a dense symmetric matrix, entries listed
// in a scrambled order.
struct Rows {
  DynArray* cols = create_dyn_array(0);
  DynArray* vals = create_dyn_array(0);
  void add_row(const vector<int>& c, const vector<double>& v) {
    DynArray* ci = create_dyn_array(1);
    DynArray* vi = create_dyn_array(2);
    for (size_t k = 0; k < c.size(); ++k) {
      append_dyn_array_int(ci, c[k]);
      append_dyn_array_double(vi, v[k]);
    }
    append_dyn_array_ptr(cols, ci);
    append_dyn_array_ptr(vals, vi);
  }
  ~Rows() {
    for (DynArray* outer : {cols, vals}) {
      for (int i = 0; i < outer->count; ++i) {
        auto* row = static_cast<DynArray*>(get_dyn_array_ptr(outer, i));
        clear_dyn_array(row);
        std::free(row);
      }
      clear_dyn_array(outer);
      std::free(outer);
    }
  }
};

struct Skyline {
  double* values = nullptr;
  int* diag = nullptr;
  int* firstcol = nullptr;
  int length = 0;
  DynArray* lists = create_dyn_array(0);
  ~Skyline() {
    std::free(values);
    std::free(diag);
    std::free(firstcol);
    for (int i = 0; i < lists->count; ++i) {
      auto* l = static_cast<DynArray*>(get_dyn_array_ptr(lists, i));
      clear_dyn_array(l);
      std::free(l);
    }
    clear_dyn_array(lists);
    std::free(lists);
  }
  int build(const Rows& rows) {
    return build_skyline(rows.cols, rows.vals, &values, length, &diag, &firstcol, lists);
  }
};

}  // namespace

TEST(BandSolvers, LdltAndCholeskyMatchDpbsv) {
  std::mt19937 rng(1);
  struct Case {
    int n, w, r;
  };
  for (Case c : {Case{30, 4, 3}, Case{12, 1, 2}, Case{1, 1, 3}, Case{9, 9, 1}}) {
    SCOPED_TRACE(testing::Message() << "n " << c.n << " w " << c.w);
    auto a = random_band(rng, c.n, c.w);
    auto rhs = oracle::random_matrix(rng, c.n, c.r);
    auto expected = lapack_band_solve(a, c.n, c.w, rhs, c.r);

    auto band = to_band(a, c.n, c.w);
    auto x = rhs;
    ASSERT_EQ(band_ldlt_factor(band.data(), c.w, c.n), 0);
    ASSERT_EQ(band_ldlt_solve(band.data(), c.w, c.n, x.data(), c.r), 0);
    EXPECT_LT(oracle::max_abs_diff(x, expected), 1e-10);

    band = to_band(a, c.n, c.w);
    x = rhs;
    ASSERT_EQ(band_cholesky_factor(band.data(), c.w, c.n), 0);
    ASSERT_EQ(band_cholesky_solve(band.data(), c.w, c.n, x.data(), c.r), 0);
    EXPECT_LT(oracle::max_abs_diff(x, expected), 1e-10);
  }
}

TEST(BandSolvers, IndefiniteMatrixFactorsOnlyByLdlt) {
  std::mt19937 rng(2);
  const int n = 20, w = 3;
  auto a = random_band(rng, n, w, 4.0 * w);  // every third diagonal negative
  auto rhs = oracle::random_matrix(rng, n, 3);
  auto expected = oracle::solve(a, n, rhs, 3);

  auto band = to_band(a, n, w);
  auto x = rhs;
  ASSERT_EQ(band_ldlt_factor(band.data(), w, n), 0);
  band_ldlt_solve(band.data(), w, n, x.data(), 3);
  EXPECT_LT(oracle::max_abs_diff(x, expected), 1e-10);

  band = to_band(a, n, w);
  EXPECT_EQ(band_cholesky_factor(band.data(), w, n), -1);
}

TEST(BandSolvers, PivotThresholds) {
  // First pivot d: which factorisations accept it.
  struct Case {
    double d;
    int ldlt, cholesky, skyline;
  };
  for (Case c : {Case{-2.0, 0, -1, -1}, Case{1e-17, -1, -1, -1}, Case{-1e-17, -1, -1, -1},
                 Case{1e-15, 0, 0, 0}}) {
    SCOPED_TRACE(c.d);
    vector<double> band = {c.d, 1.0};  // 2×2 diagonal, w = 1
    EXPECT_EQ(band_ldlt_factor(band.data(), 1, 2), c.ldlt);
    band = {c.d, 1.0};
    EXPECT_EQ(band_cholesky_factor(band.data(), 1, 2), c.cholesky);

    Rows rows;
    rows.add_row({0}, {c.d});
    rows.add_row({1}, {1.0});
    Skyline s;
    ASSERT_EQ(s.build(rows), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(skyline_ldlt_factor(s.values, s.diag, s.firstcol, 2), c.skyline);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.skyline ? "ill matrix. failed\n" : "");
  }
  // A later bad pivot has its own text.
  Rows rows;
  rows.add_row({0}, {1.0});
  rows.add_row({0, 1}, {2.0, 1.0});  // d1 = 1 - 4 < 0
  Skyline s;
  ASSERT_EQ(s.build(rows), 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(skyline_ldlt_factor(s.values, s.diag, s.firstcol, 2), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " ill matrix. failed \n");
}

TEST(BandSolvers, FixedPointValuesMatchReducedSystem) {
  std::mt19937 rng(4);
  const int points = 8, n = 3 * points, w = 7;
  auto a = random_band(rng, n, w);
  auto rhs = oracle::random_matrix(rng, n, 1);
  const vector<int> fixed = {1, 5};
  const vector<double> fx = {1.5, -2.0}, fy = {0.25, 3.0}, fz = {-1.0, 0.5};

  // Reference: the same system with the fixed variables' rows replaced by
  // unit rows (not symmetric), solved densely.
  auto ref = a;
  auto ref_rhs = rhs;
  for (size_t k = 0; k < fixed.size(); ++k)
    for (int t = 0; t < 3; ++t) {
      int v = 3 * fixed[k] + t;
      for (int j = 0; j < n; ++j) ref[size_t(v) * n + j] = j == v ? 1.0 : 0.0;
      ref_rhs[v] = t == 0 ? fx[k] : t == 1 ? fy[k] : fz[k];
    }
  auto expected = oracle::solve(ref, n, ref_rhs, 1);

  auto band = to_band(a, n, w);
  auto x = rhs;
  band_fix_point_values(band.data(), w, n, x.data(), fixed.data(), int(fixed.size()), fx.data(),
                        fy.data(), fz.data());
  ASSERT_EQ(band_ldlt_factor(band.data(), w, n), 0);
  band_ldlt_solve(band.data(), w, n, x.data(), 1);
  EXPECT_LT(oracle::max_abs_diff(x, expected), 1e-10);
  EXPECT_DOUBLE_EQ(x[3 * 5 + 1], 3.0);

  // On the identity only the listed points' right-hand sides change; a
  // listed point beyond the system is skipped.
  vector<double> eye(size_t(2) * 6, 0.0);
  for (int i = 0; i < 6; ++i) eye[i] = 1.0;
  vector<double> b = {1, 2, 3, 4, 5, 6};
  const vector<int> pts = {1, 7};
  const vector<double> px = {9, 9}, py = {8, 8}, pz = {7, 7};
  band_fix_point_values(eye.data(), 2, 6, b.data(), pts.data(), 2, px.data(), py.data(), pz.data());
  EXPECT_EQ(b, (vector<double>{1, 2, 3, 9, 8, 7}));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(eye[i], 1.0);
}

TEST(SkylineSolver, BuildsProfileOfExample) {
  Rows rows;
  rows.add_row({0}, {4});
  rows.add_row({1, 0}, {5, 1});
  rows.add_row({2, 1}, {6, 2});
  Skyline s;
  ASSERT_EQ(s.build(rows), 0);
  EXPECT_EQ(s.length, 5);
  EXPECT_EQ(vector<int>(s.firstcol, s.firstcol + 3), (vector<int>{0, 0, 1}));
  EXPECT_EQ(vector<int>(s.diag, s.diag + 3), (vector<int>{0, 2, 4}));
  EXPECT_EQ(vector<double>(s.values, s.values + 5), (vector<double>{4, 1, 5, 2, 6}));
  ASSERT_EQ(s.lists->count, 3);
  auto list = [&](int k) {
    auto* l = static_cast<DynArray*>(get_dyn_array_ptr(s.lists, k));
    vector<int> v;
    for (int i = 0; i < l->count; ++i) v.push_back(get_dyn_array_int(l, i));
    return v;
  };
  EXPECT_EQ(list(0), vector<int>{1});
  EXPECT_EQ(list(1), vector<int>{2});
  EXPECT_EQ(list(2), vector<int>{});
}

TEST(SkylineSolver, SolvesVariableProfileLikeDgesv) {
  std::mt19937 rng(8);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const int n = 25;
  // A profile that varies from row to row, with holes inside the profile.
  vector<double> a(size_t(n) * n, 0.0);
  Rows rows;
  for (int i = 0; i < n; ++i) {
    int first = std::max(0, i - 1 - (i * 7) % 6);
    vector<int> c;
    vector<double> v;
    for (int j = i; j >= first; --j) {
      if (j != i && j != first && (i + j) % 3 == 0) continue;
      double x = j == i ? 0.0 : u(rng);
      a[size_t(i) * n + j] = a[size_t(j) * n + i] = x;
      c.push_back(j);
      v.push_back(x);
    }
    rows.add_row(c, v);
  }
  for (int i = 0; i < n; ++i) {
    double s = 1.0;
    for (int j = 0; j < n; ++j) s += j != i ? std::abs(a[size_t(i) * n + j]) : 0.0;
    a[size_t(i) * n + i] = s;
    auto* vi = static_cast<DynArray*>(get_dyn_array_ptr(rows.vals, i));
    static_cast<double*>(vi->data)[0] = s;  // the diagonal is listed first
  }
  auto rhs = oracle::random_matrix(rng, n, 3);
  auto expected = oracle::solve(a, n, rhs, 3);

  Skyline s;
  ASSERT_EQ(s.build(rows), 0);
  ASSERT_EQ(skyline_ldlt_factor(s.values, s.diag, s.firstcol, n), 0);
  // Twice on the same factors.
  for (int round = 0; round < 2; ++round) {
    vector<double> bx(n), by(n), bz(n);
    for (int i = 0; i < n; ++i) {
      bx[i] = rhs[size_t(i) * 3];
      by[i] = rhs[size_t(i) * 3 + 1];
      bz[i] = rhs[size_t(i) * 3 + 2];
    }
    skyline_ldlt_solve3(s.values, s.diag, s.firstcol, n, bx.data(), by.data(), bz.data(), s.lists);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(bx[i], expected[size_t(i) * 3], 1e-10);
      EXPECT_NEAR(by[i], expected[size_t(i) * 3 + 1], 1e-10);
      EXPECT_NEAR(bz[i], expected[size_t(i) * 3 + 2], 1e-10);
    }
  }
}

TEST(SkylineSolver, RefusesEntriesAboveTheDiagonal) {
  Rows rows;
  rows.add_row({0}, {1});
  rows.add_row({0, 2}, {1, 1});  // column 2 in row 1 would land in row 2's storage
  rows.add_row({2}, {1});
  Skyline s;
  append_dyn_array_ptr(s.lists, create_dyn_array(1));  // caller's item stays alone
  EXPECT_EQ(s.build(rows), -1);
  EXPECT_EQ(s.values, nullptr);
  EXPECT_EQ(s.diag, nullptr);
  EXPECT_EQ(s.lists->count, 1);

  Rows uneven;  // value rows of another length than the column rows
  uneven.add_row({0}, {1});
  append_dyn_array_double(static_cast<DynArray*>(get_dyn_array_ptr(uneven.vals, 0)), 2.0);
  Skyline t;
  EXPECT_EQ(t.build(uneven), -1);
}
