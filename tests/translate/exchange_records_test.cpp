// The exchange records stored in and read back from the model store.
#include "translate/exchange_records.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "geometry/exchange_stream.h"
#include "translate_fixture.h"

using namespace trtest;

namespace {

std::string history;
void note_line(const char* t) { history = t; }

class ExchangeRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_model();
    history.clear();
    MSGSVC.add_msg_line = note_line;
  }
  void TearDown() override { reset_message_service(); }
};

ExchPointList* points(int n) {
  ExchPointList* l = create_exch_pts(n);
  for (int i = 0; i < n; ++i) l->pts[3 * i] = i, l->pts[3 * i + 1] = 0.5 * i, l->pts[3 * i + 2] = 1;
  return l;
}

ExchLoop* loop(int n, bool uv) {
  ExchLoop* l = create_exch_loop(n, uv ? 1 : 0);
  for (int i = 0; i < n; ++i) {
    l->pts[3 * i] = i;
    if (uv) l->uv[2 * i] = 0.1 * i, l->uv[2 * i + 1] = 0.2;
  }
  return l;
}

ExchTrimSurface* surface(bool outer_uv, int inner) {
  ExchTrimSurface* t = create_exch_trim_surface();
  t->surf = create_exch_surface(1, 1, 2, 2, 0);
  const double k[] = {0, 0, 1, 1};
  std::memcpy(t->surf->knots_u, k, sizeof k);
  std::memcpy(t->surf->knots_v, k, sizeof k);
  t->outer = loop(5, outer_uv);
  if (inner) {
    t->inner = static_cast<ExchLoop**>(std::calloc(std::size_t(inner), sizeof(ExchLoop*)));
    t->n_inner = inner;
    for (int i = 0; i < inner; ++i) t->inner[i] = loop(3 + i, true);
  }
  t->trimmed = 1;
  return t;
}

TEST_F(ExchangeRecords, PointListsBecomeLinesOfAtMostFiveHundredPoints) {
  const struct {
    int n, lines, last_points;
  } cases[] = {{500, 1, 500}, {501, 2, 2}, {1000, 3, 2}};
  for (const auto& c : cases) {
    NLINE = NLPT = 0;
    ExchPointList* l = points(c.n);
    EXPECT_EQ(store_exch_pts(l, 0), c.lines) << c.n;
    EXPECT_EQ(NLINE, c.lines);
    EXPECT_EQ(IMOD1000(LINEPK[1]), 1) << "a part below 1 is part 1";
    EXPECT_EQ(IDIV1000(LINEPK[NLINE]) - (NLINE > 1 ? IDIV1000(LINEPK[NLINE - 1]) : 0), c.last_points);
    if (c.lines > 1) {
      EXPECT_FLOAT_EQ(LINEXYZ[501][0], 499.0f) << "the next line starts at the last point";
    }
    ExchPointList* back = load_line_pts(NLINE);
    EXPECT_EQ(back->count, c.last_points);
    free_exch_pts(back);
    free_exch_pts(l);
  }
}

TEST_F(ExchangeRecords, LoopEntriesReadBackAsTheyWereStored) {
  ExchTrimSurface* a = surface(false, 2);
  ASSERT_EQ(store_exch_trim_surf(a, 2), 1);
  EXPECT_EQ(SURFREC[1][6], 5) << "outer, two inner, two inner parameter loops";
  ExchTrimSurface* b = load_trimmed_surf(1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->outer->count, 5);
  EXPECT_EQ(b->outer->uv, nullptr);
  ASSERT_EQ(b->n_inner, 2);
  EXPECT_EQ(b->inner[1]->count, 4);
  EXPECT_FLOAT_EQ(float(b->inner[1]->uv[2]), 0.1f);
  free_exch_trim_surface(b);
  ExchTrimSurface* c = surface(true, 0);
  ASSERT_EQ(store_exch_trim_surf(c, 1), 1);
  b = load_trimmed_surf(2);
  EXPECT_EQ(SURFREC[2][6], 2);
  EXPECT_NE(b->outer->uv, nullptr);
  EXPECT_EQ(b->n_inner, 0);
  free_exch_trim_surface(b);
  free_exch_trim_surface(a);
  free_exch_trim_surface(c);
}

TEST_F(ExchangeRecords, AFullTableStoresNothingAndNamesTheLastShortage) {
  ExchTrimSurface* t = surface(true, 1);
  SLOOP.cap = 0;
  SLPXYZ.cap = 0;
  const auto before = counts();
  EXPECT_EQ(store_exch_trim_surf(t, 1), -1);
  EXPECT_EQ(history, "NUMBER OF EDGE POINTS OVERFLOWED");
  EXPECT_EQ(counts(), before);
  free_exch_trim_surface(t);
}

TEST_F(ExchangeRecords, PartsNamesAndNumbers) {
  int a = 0;
  ASSERT_EQ(add_exch_part(&a, "DIE", 0), 1);
  EXPECT_EQ(PARTON[a], 0);
  EXPECT_EQ(CURPART, a);
  std::memcpy(PARTNAME[a], "DIE     ", 8);
  EXPECT_EQ(find_exch_part("DIE"), 0) << "names are compared in their stored form";
  EXPECT_EQ(find_exch_part("DIE     "), a);
  const struct {
    int n;
    const char* name;
  } cases[] = {{7, "P0000007"}, {12, "P0000012"}, {12345, "P0002345"}, {100000, "XXXxxxxx"}, {-1, "XXXxxxxx"}};
  for (const auto& c : cases) {
    char name[9] = "P0000000";
    set_name_number(name, c.n);
    EXPECT_EQ(std::string(name, 8), c.name) << c.n;
  }
}

}  // namespace
