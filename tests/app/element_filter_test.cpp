// Which element types the type filter lets through.
#include <gtest/gtest.h>

#include "app/element_filter.h"

TEST(ElementTypeFilter, StartUpTableAndTheSwitch) {
  reset_elem_type_filter();
  const int listed[9] = {4, 5, 1, 2, 9, 8, 7, 31, 3};
  for (int r = 0; r < 9; ++r) EXPECT_EQ(ELEMTYPEFILTER[r].type, listed[r]);
  EXPECT_STREQ(ELEMTYPEFILTER[6].label, "Spring/Damper");

  // Off: nothing is filtered, whatever the table says.
  ELEMTYPEFILTER[0].enabled = 0;
  for (int type : {1, 2, 4, 6, 9, 33}) EXPECT_EQ(elem_type_filtered(type), 0) << type;
  reset_elem_type_filter();

  ELEMFILTERON = 1;
  struct Case {
    int type, filtered, row;
  } cases[] = {{4, 0, 0},  {5, 0, 1}, {1, 0, 2},  {2, 1, 3},  {9, 1, 4},  {8, 0, 5},
               {7, 0, 6},  {31, 0, 7}, {3, 0, 8}, {6, 0, -1}, {0, 0, -1}, {-4, 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(elem_type_filtered(c.type), c.filtered) << c.type;
    int out = -9;
    EXPECT_EQ(elem_type_filter_state(c.type, out), c.row) << c.type;
    EXPECT_EQ(out, c.filtered) << c.type;
  }
  ELEMFILTERON = 0;
  int out = -9;
  EXPECT_EQ(elem_type_filter_state(2, out), -1);
  EXPECT_EQ(out, 0);
}
