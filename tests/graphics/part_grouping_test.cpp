// Grouping of elements, lines and surfaces by part.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/part_grouping.h"
#include "model_display_fixture.h"

namespace {

std::vector<int> list_of(const int* list, const int* counts, int parts) {
  std::vector<int> out;
  int pos = 1;
  for (int p = 1; p <= parts; ++p)
    for (int k = 0; k < counts[p]; ++k) out.push_back(list[pos++]);
  return out;
}

}  // namespace

TEST(PartGrouping, ElementsPartAfterPartInIncreasingOrder) {
  dispfix::clear_model();
  const int a = dispfix::add_part(1), b = dispfix::add_part(2, false), c = dispfix::add_part(3);
  const int n1 = dispfix::node(0, 0, 0), n2 = dispfix::node(1, 0, 0);
  const int parts[7] = {c, a, b, c, a, b, a};
  for (int p : parts) dispfix::elem(1, p, {n1, n2});
  ELEMREC[4][0] = 0;  // a deleted element (ID 0) of part c
  const int all = 0, shown = 1;
  ELEMSBYPART(ELEMREC, all);
  EXPECT_EQ(list_of(IWORK, PARTELCNT, 3), (std::vector<int>{2, 5, 7, 3, 6, 1}));
  EXPECT_EQ(PARTELCNT[b], 2);
  EXPECT_EQ(ELSEL[4], 0);
  EXPECT_EQ(ELSEL[3], b);
  ELEMSBYPART(ELEMREC, shown);
  EXPECT_EQ(list_of(IWORK, PARTELCNT, 3), (std::vector<int>{2, 5, 7, 1}));
  EXPECT_EQ(PARTELCNT[b], 0);
  EXPECT_EQ(ELSEL[3], 0) << "elements of hidden parts are left out";
}

TEST(PartGrouping, LinesAndSurfaces) {
  dispfix::clear_model();
  const int a = dispfix::add_part(1), b = dispfix::add_part(2, false);
  dispfix::line(b, {{0, 0, 0}, {1, 0, 0}});
  dispfix::line(a, {{0, 1, 0}, {1, 1, 0}});
  dispfix::line(b, {{0, 2, 0}});
  LINEPK[4] = LINEPK[3];  // a deleted line (part code 0)
  LINEPK[4] -= IMOD1000(LINEPK[4]);
  NLINE = 4;
  const int all = 0, shown = 1;
  GROUPLINES(LINEPK, all);
  EXPECT_EQ(list_of(LINEGRPLIST, PARTLNCNT, 2), (std::vector<int>{2, 1, 3}));
  GROUPLINES(LINEPK, shown);
  EXPECT_EQ(list_of(LINEGRPLIST, PARTLNCNT, 2), (std::vector<int>{2}));

  NSURF = 3;
  SURFREC[1][1] = b;
  SURFREC[2][1] = 0;
  SURFREC[3][1] = a;
  GROUPSURFS(all);
  EXPECT_EQ(list_of(SURFGRPLIST, PARTSFCNT, 2), (std::vector<int>{3, 1}));
}
