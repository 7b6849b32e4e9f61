// The stress and strain state file: blocks laid out by hand from the record
// layout, copied between local systems, rotated and transformed in place;
// eigenvalues of the turned tensors checked with LAPACK's dsyev.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "edit/kernel_messages.h"
#include "geometry/lcs_table.h"
#include "geometry/part_moves.h"
#include "geometry/ss_state.h"
#include "graphics/model_display_fixture.h"
#include "lapack_oracle.h"
#include "model/set_records.h"

namespace {

using Rec = std::array<float, 8>;

// The file as records, read and written whole.
std::vector<Rec> read_file() {
  char name[1024];
  ssn_file_name(name, sizeof name);
  std::vector<Rec> recs;
  if (std::FILE* f = std::fopen(name, "rb")) {
    Rec r;
    while (std::fread(r.data(), 32, 1, f) == 1) recs.push_back(r);
    std::fclose(f);
  }
  return recs;
}
void write_file(const std::vector<Rec>& recs) {
  char name[1024];
  ssn_file_name(name, sizeof name);
  std::FILE* f = std::fopen(name, "wb");
  ASSERT_NE(f, nullptr);
  for (const Rec& r : recs) std::fwrite(r.data(), 32, 1, f);
  std::fclose(f);
}
Rec header(int e, int a, int b, int nhisv, int f) {
  Rec r{};
  const int w[5] = {e, a, b, nhisv, f};
  std::memcpy(r.data(), w, sizeof w);
  return r;
}
int word(const Rec& r, int k) {
  int v;
  std::memcpy(&v, &r[std::size_t(k)], 4);
  return v;
}

// Appends a block for element e at the end of recs, point p's stress
// components from `stress` and distinct markers elsewhere.
int add_block(std::vector<Rec>& recs, int e, int a, int b, int nhisv, const float* stress) {
  const int first = int(recs.size()) + 1;
  recs.push_back({stress[0] * 0.01f, stress[1] * 0.01f, stress[2] * 0.01f, stress[3] * 0.01f, stress[4] * 0.01f,
                  stress[5] * 0.01f, 0, 0});
  recs.push_back({1, 2, 3, 4, 5, 6, 0, 0});
  recs.push_back(header(e, a, b, nhisv, 7));
  const int nhr = nhisv >= 1 ? (nhisv - 1) / 8 + 1 : 0;
  for (int p = 0; p < a * b; ++p) {
    recs.push_back({-0.5f + p, stress[0], stress[1], stress[2], stress[3], stress[4], stress[5], 0.1f * p});
    for (int h = 0; h < nhr; ++h) recs.push_back({900.0f + p, 901, 902, 903, 904, 905, 906, 907.0f + h});
  }
  return first;
}

std::array<double, 3> eigen(const float* s6) {
  std::vector<double> a = {s6[0], s6[3], s6[5], s6[3], s6[1], s6[4], s6[5], s6[4], s6[2]};
  char jobz = 'N', uplo = 'U';
  int n = 3, lda = 3, lwork = 64, info = 0;
  double w[3], work[64];
  dsyev_(&jobz, &uplo, &n, a.data(), &lda, w, work, &lwork, &info);
  return {w[0], w[1], w[2]};
}

class SsnState : public ::testing::Test {
 protected:
  void SetUp() override {
    dispfix::clear_model();
    part = dispfix::add_part(3);
    for (int k = 0; k < 4; ++k) n[k] = dispfix::node(float(k % 2), float(k / 2), 0);
    NLCS = 2;
    set_system(1, {0, 1, 0});  // x along global y: 90 degrees about z
    set_system(2, {0.6f, 0.8f, 0});
    SSNLAST = 0;
    MOVESTATE = 0;
    clear_kernel_msg_log();
  }
  void set_system(int s, std::array<float, 3> x) {
    for (int c = 0; c < 3; ++c) {
      LCSORG[s][c] = 5.0f;  // the origin plays no part
      LCSXPT[s][c] = 5.0f + 100.0f * x[std::size_t(c)];
      LCSZPT[s][c] = 5.0f + (c == 2 ? 100.0f : 0.0f);
    }
    LCSID[s] = s;
  }
  int shell() { return dispfix::elem(ELT_SHELL, part, {n[0], n[1], n[3], n[2]}); }
  int solid() { return dispfix::elem(ELT_SOLID, part, {n[0], n[1], n[3], n[2], n[0], n[1], n[3], n[2]}); }
  int part = 0;
  int n[4] = {};
};

constexpr float S[6] = {10, 2, 3, 4, 5, 6};

}  // namespace

TEST_F(SsnState, CopyAppendsAfterLastRecordWithBlockSizeFromCounts) {
  std::vector<Rec> recs(4, Rec{});
  const int e1 = shell(), e2 = shell(), k1 = shell(), k2 = shell();
  ELEMREC[e1][9] = add_block(recs, e1, 2, 3, 10, S);  // NHR 2: 3 + 6 x 3 = 21 records
  ELEMREC[e2][9] = add_block(recs, e2, 1, 1, 0, S);   // 4 records
  EXPECT_EQ(ssn_block_size(2, 3, 10), 21);
  EXPECT_EQ(int(recs.size()), 4 + 21 + 4);
  recs.resize(40, Rec{});
  write_file(recs);
  SSNLAST = 40;
  MOVESTATE = 222;
  const int olds[2] = {e1, e2}, news[2] = {k1, k2}, flags = 0, from = 0, to = 1;
  SSNCOPYXF(olds, 2, news, flags, from, to);
  EXPECT_EQ(ELEMREC[k1][9], 41);
  EXPECT_EQ(ELEMREC[k2][9], 62);
  EXPECT_EQ(SSNLAST, 65);
  EXPECT_EQ(ELEMREC[e1][9], 5);  // the source keeps its block
  EXPECT_EQ(MOVEREC[1], 0);
  EXPECT_EQ(MOVEREC[2], 1);
  EXPECT_EQ(MOVESTATE, 0);
  EXPECT_TRUE(kernel_msg_shown(102724));
  const auto out = read_file();
  ASSERT_EQ(out.size(), 65u);
  EXPECT_EQ(word(out[42], 0), k1);  // header: the copy's index, then A, B, NHISV, F
  EXPECT_EQ(word(out[42], 1), 2);
  EXPECT_EQ(word(out[42], 3), 10);
  EXPECT_EQ(word(out[42], 4), 7);
  EXPECT_EQ(word(out[63], 0), k2);
  // Every point: σxx and σyy swapped, σxy flipped, the rest kept; history copied.
  for (int p = 0; p < 6; ++p) {
    const Rec& pt = out[std::size_t(43 + 3 * p)];
    EXPECT_FLOAT_EQ(pt[0], -0.5f + p);
    EXPECT_NEAR(pt[1], S[1], 1e-5);
    EXPECT_NEAR(pt[2], S[0], 1e-5);
    EXPECT_NEAR(pt[3], S[2], 1e-5);
    EXPECT_NEAR(pt[4], -S[3], 1e-5);
    EXPECT_FLOAT_EQ(pt[7], 0.1f * p);
    EXPECT_FLOAT_EQ(out[std::size_t(44 + 3 * p)][0], 900.0f + p);
    EXPECT_FLOAT_EQ(out[std::size_t(45 + 3 * p)][7], 908.0f);
  }
  EXPECT_NEAR(out[40][0], S[1] * 0.01f, 1e-6);  // strain 1 turned the same way
  EXPECT_NEAR(out[40][3], -S[3] * 0.01f, 1e-6);
}

TEST_F(SsnState, CopyKeepsEigenvaluesAndReadsEachElementsOwnWord) {
  std::vector<Rec> recs;
  const int sh = shell(), so = solid(), k1 = shell(), k2 = solid();
  ELEMREC[sh][9] = add_block(recs, sh, 1, 2, 3, S);
  ELEMREC[so][1] = add_block(recs, so, 8, 1, 0, S);
  write_file(recs);
  SSNLAST = int(recs.size());
  const int olds[2] = {sh, so}, news[2] = {k1, k2}, flags = 0, from = 2, to = 1;
  SSNCOPYXF(olds, 2, news, flags, from, to);
  const int start = int(recs.size()) + 1;
  EXPECT_EQ(ELEMREC[k1][9], start);
  EXPECT_EQ(ELEMREC[k2][1], start + 7);
  EXPECT_EQ(ELEMREC[k2][9], n[2]);  // a solid's word 10 is a node
  const auto out = read_file();
  const auto before = eigen(S);
  for (int r : {start + 3, start + 5, start + 10}) {
    const auto after = eigen(&out[std::size_t(r - 1)][1]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(after[std::size_t(k)], before[std::size_t(k)], 1e-4);
    EXPECT_GT(std::fabs(out[std::size_t(r - 1)][1] - S[0]), 0.1f);  // but the components changed
  }
}

TEST_F(SsnState, SameOrientationOrNoFileChangesNothing) {
  std::vector<Rec> recs;
  const int e = shell(), k = shell();
  ELEMREC[e][9] = add_block(recs, e, 1, 1, 0, S);
  write_file(recs);
  SSNLAST = 4;
  set_system(2, {1, 0, 0});  // the global axes with another origin
  const int flags = 0, from = 0, to = 2;
  SSNCOPYXF(&e, 1, &k, flags, from, to);
  EXPECT_EQ(ELEMREC[k][9], 0);
  EXPECT_EQ(SSNLAST, 4);
  EXPECT_FALSE(kernel_msg_shown(102724));
  char name[1024];
  ssn_file_name(name, sizeof name);
  std::remove(name);
  const int to1 = 1;
  SSNCOPYXF(&e, 1, &k, flags, from, to1);
  EXPECT_TRUE(kernel_msg_shown(102724));
  EXPECT_EQ(ELEMREC[k][9], 0);
  EXPECT_EQ(SSNLAST, 4);
}

TEST_F(SsnState, DamagedBlocksAreSkippedWithAMessage) {
  std::vector<Rec> recs;
  const int good = shell(), bad = shell(), beyond = shell(), k[3] = {shell(), shell(), shell()};
  ELEMREC[bad][9] = add_block(recs, bad, 1, 1, 0, S);
  recs[2] = header(bad, 1000, 1000, 0, 0);  // counts far past the end of the file
  ELEMREC[good][9] = add_block(recs, good, 1, 1, 0, S);
  ELEMREC[beyond][9] = 500;
  write_file(recs);
  SSNLAST = int(recs.size());
  const int olds[3] = {bad, beyond, good}, flags = 0, from = 0, to = 1;
  SSNCOPYXF(olds, 3, k, flags, from, to);
  EXPECT_EQ(ELEMREC[k[0]][9], 0);
  EXPECT_EQ(ELEMREC[k[1]][9], 0);
  EXPECT_EQ(ELEMREC[k[2]][9], 9);
  EXPECT_EQ(SSNLAST, 12);
  EXPECT_TRUE(kernel_msg_shown(129801));
  // In place too: a block of more points than the transforms hold is left alone.
  recs = read_file();
  recs[std::size_t(ELEMREC[good][9]) + 1] = header(good, 101, 1, 0, 0);
  recs.resize(recs.size() + 101, Rec{});
  write_file(recs);
  clear_kernel_msg_log();
  const float axpt[3] = {0, 0, 0}, axfrm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, angle = 90.0f;
  SSNROTATE(1, &good, angle, axpt, axfrm);
  EXPECT_TRUE(kernel_msg_shown(129801));
  EXPECT_EQ(read_file(), recs);
}

TEST_F(SsnState, RotateTurnsShellsOnceAndLeavesSolids) {
  std::vector<Rec> recs;
  const int a = shell(), shared = shell(), so = solid();
  ELEMREC[a][9] = add_block(recs, a, 2, 1, 9, S);
  ELEMREC[shared][9] = ELEMREC[a][9];  // two shells on one block (a blank transfer does this)
  ELEMREC[so][1] = add_block(recs, so, 1, 1, 0, S);
  write_file(recs);
  const auto before = recs;
  const int list[3] = {a, shared, so};
  const float axpt[3] = {0, 0, 0}, axfrm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, angle = 90.0f;
  SSNROTATE(3, list, angle, axpt, axfrm);
  const auto out = read_file();
  ASSERT_EQ(out.size(), before.size());
  for (int r : {4, 7}) {  // the two points, each followed by two history records
    EXPECT_NEAR(out[std::size_t(r - 1)][1], S[1], 1e-5);
    EXPECT_NEAR(out[std::size_t(r - 1)][2], S[0], 1e-5);
    EXPECT_NEAR(out[std::size_t(r - 1)][4], -S[3], 1e-5);
    EXPECT_EQ(out[std::size_t(r - 1)][0], before[std::size_t(r - 1)][0]);
    EXPECT_EQ(out[std::size_t(r - 1)][7], before[std::size_t(r - 1)][7]);
    EXPECT_EQ(out[std::size_t(r)], before[std::size_t(r)]);
  }
  for (std::size_t r = 9; r < out.size(); ++r) EXPECT_EQ(out[r], before[r]);  // the solid
}

TEST_F(SsnState, PendingPartMoveTransformsThePartInPlace) {
  std::vector<Rec> recs;
  const int e = shell();
  ELEMREC[e][9] = add_block(recs, e, 1, 1, 0, S);
  write_file(recs);
  MOVEREC[0] = part, MOVEREC[1] = 0, MOVEREC[2] = 1;
  MOVESTATE = 0;
  SSNPARTXF();
  EXPECT_EQ(read_file(), recs);  // nothing pending
  MOVESTATE = 222;
  SSNPARTXF();
  const auto out = read_file();
  EXPECT_NEAR(out[3][1], S[1], 1e-5);
  EXPECT_NEAR(out[3][2], S[0], 1e-5);
  EXPECT_NEAR(out[3][4], -S[3], 1e-5);
  EXPECT_EQ(MOVESTATE, 222);
}
