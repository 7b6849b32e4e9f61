// The typed dynamic array: growth steps, typed access, insertion and
// removal, and the null and out-of-range cases.
#include <gtest/gtest.h>

#include <cstdlib>

#include "geometry/geometry_base.h"

namespace {

TEST(DynArray, GrowsByItsStepFromTheFirstItemOn) {
  DynArray a;
  init_dyn_array(&a, DYN_INT);
  EXPECT_EQ(a.data, nullptr);
  // The first append allocates exactly one item, the second grows by 4.
  EXPECT_EQ(append_dyn_array_int(&a, 7), 0);
  EXPECT_EQ(a.capacity, 1);
  EXPECT_EQ(append_dyn_array_int(&a, 8), 1);
  EXPECT_EQ(a.capacity, 5);
  // Automatic steps: 4 below 40 items, an eighth of the count, at most 1024.
  struct Case {
    int count, expect;
  } cases[] = {{10, 14}, {8000, 9000}, {100000, 101024}};
  for (const Case& c : cases) {
    resize_dyn_array(&a, 0, -1);
    resize_dyn_array(&a, c.count, -1);
    ASSERT_EQ(a.capacity, c.count);
    append_dyn_array_int(&a, 1);
    EXPECT_EQ(a.capacity, c.expect) << c.count << " items";
    EXPECT_EQ(a.count, c.count + 1);
  }
  // A stored step: from 10 to 110 for one more item; a larger request
  // directly to its size.
  resize_dyn_array(&a, 0, 100);
  EXPECT_EQ(a.grow_step, 100);
  resize_dyn_array(&a, 10, -1);
  append_dyn_array_int(&a, 1);
  EXPECT_EQ(a.capacity, 110);
  resize_dyn_array(&a, 500, -1);
  EXPECT_EQ(a.capacity, 500);
  // Shrinking keeps the block; -1 changes nothing, not even the step.
  resize_dyn_array(&a, 3, -1);
  EXPECT_EQ(a.count, 3);
  EXPECT_EQ(a.capacity, 500);
  resize_dyn_array(&a, -1, 7);
  EXPECT_EQ(a.count, 3);
  EXPECT_EQ(a.grow_step, 100);
  // Resize to 0 frees; a later append allocates again.
  resize_dyn_array(&a, 0, -1);
  EXPECT_EQ(a.data, nullptr);
  EXPECT_EQ(a.capacity, 0);
  EXPECT_EQ(append_dyn_array_int(&a, 9), 0);
  EXPECT_EQ(get_dyn_array_int(&a, 0), 9);
  clear_dyn_array(&a);
  EXPECT_EQ(a.data, nullptr);
  EXPECT_EQ(a.grow_step, 100);
  EXPECT_EQ(a.kind, DYN_INT);
}

TEST(DynArray, InsertRemoveAndOutOfRangeAccess) {
  DynArray* a = create_dyn_array(DYN_INT);
  ASSERT_NE(a, nullptr);
  // Insert past the end of an empty array: count 6, the value at 5.
  insert_dyn_array_int(a, 5, 55);
  EXPECT_EQ(a->count, 6);
  EXPECT_EQ(get_dyn_array_int(a, 5), 55);
  for (int i = 0; i < 5; ++i) set_dyn_array_int(a, i, i);
  // Insert at 0 shifts every item up by one.
  insert_dyn_array_int(a, 0, -1);
  ASSERT_EQ(a->count, 7);
  const int expect[7] = {-1, 0, 1, 2, 3, 4, 55};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(get_dyn_array_int(a, i), expect[i]) << i;
  insert_dyn_array_int(a, -1, 9);
  EXPECT_EQ(a->count, 7);
  // Remove from the middle, then the last item (only the count changes).
  remove_dyn_array_item(a, 1);
  EXPECT_EQ(get_dyn_array_int(a, 1), 1);
  const int capacity = a->capacity;
  remove_dyn_array_item(a, a->count - 1);
  EXPECT_EQ(a->count, 5);
  EXPECT_EQ(a->capacity, capacity);
  EXPECT_EQ(get_dyn_array_int(a, 4), 4);
  remove_dyn_array_item(a, 5);
  remove_dyn_array_item(a, -1);
  EXPECT_EQ(a->count, 5);
  clear_dyn_array(a);
  std::free(a);

  DynArray d;
  init_dyn_array(&d, DYN_DOUBLE);
  append_dyn_array_double(&d, 2.5);
  EXPECT_EQ(get_dyn_array_double(&d, 1), 0.0) << "index count";
  set_dyn_array_double(&d, 1, 9.0);
  set_dyn_array_double(&d, -1, 9.0);
  EXPECT_EQ(d.count, 1);
  EXPECT_EQ(get_dyn_array_double(&d, 0), 2.5);
  // A number of another width is stored in the array's own kind.
  append_dyn_array_int(&d, 3);
  EXPECT_EQ(get_dyn_array_double(&d, 1), 3.0);
  clear_dyn_array(&d);
}

TEST(DynArray, NullArraysAndNullPointers) {
  int x = 1, y = 2;
  EXPECT_EQ(append_dyn_array_int(nullptr, 1), -1);
  EXPECT_EQ(append_dyn_array_ptr(nullptr, &x), -1);
  EXPECT_EQ(get_dyn_array_count(nullptr), -1);
  clear_dyn_array(nullptr);

  DynArray p;
  init_dyn_array(&p, DYN_PTR);
  EXPECT_EQ(append_dyn_array_ptr(&p, nullptr), -1);
  EXPECT_EQ(p.count, 0);
  EXPECT_EQ(append_dyn_array_ptr(&p, &x), 0);
  // Insert and set accept a null value.
  insert_dyn_array_ptr(&p, 0, nullptr);
  EXPECT_EQ(p.count, 2);
  EXPECT_EQ(get_dyn_array_ptr(&p, 0), nullptr);
  EXPECT_EQ(get_dyn_array_ptr(&p, 1), &x);
  set_dyn_array_ptr(&p, 0, &y);
  EXPECT_EQ(get_dyn_array_ptr(&p, 0), &y);
  set_dyn_array_ptr(&p, 1, nullptr);
  EXPECT_EQ(get_dyn_array_ptr(&p, 1), nullptr);
  EXPECT_EQ(get_dyn_array_ptr(&p, 2), nullptr);
  // A number never goes into a pointer array, nor a pointer into numbers.
  EXPECT_EQ(append_dyn_array_int(&p, 5), -1);
  EXPECT_EQ(p.count, 2);
  clear_dyn_array(&p);
}

}  // namespace
