#include "geometry/point_lists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

double* point(double x) {
  auto* p = static_cast<double*>(std::malloc(3 * sizeof(double)));
  p[0] = x;
  p[1] = 2 * x;
  p[2] = 3 * x;
  return p;
}

std::vector<double> xs(const PtNode* node) {
  std::vector<double> v;
  for (; node; node = node->next) v.push_back(node->pt[0]);
  return v;
}

}  // namespace

TEST(PointLists, PushAndReverseGiveTheAppendOrder) {
  PtList appended{nullptr}, pushed{nullptr};
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(ptlist_append(&appended, point(i)), 0);
    ASSERT_EQ(ptlist_push_front(&pushed, point(i)), 0);
  }
  EXPECT_EQ(xs(pushed.head), (std::vector<double>{4, 3, 2, 1, 0}));
  ptlist_reverse(&pushed);
  EXPECT_EQ(xs(pushed.head), xs(appended.head));
  EXPECT_EQ(ptnode_count(appended.head), 5);
  EXPECT_EQ(ptnode_last_point(appended.head)[1], 8.0);
  EXPECT_EQ(ptnode_point(appended.head)[2], 0.0);

  // Null arguments are refused; the point stays the caller's.
  double* spare = point(9);
  EXPECT_EQ(ptlist_append(nullptr, spare), -1);
  EXPECT_EQ(ptlist_push_front(&appended, nullptr), -1);
  std::free(spare);
  EXPECT_EQ(ptnode_count(appended.head), 5);

  ptnode_free_chain(appended.head);
  ptnode_free_chain(pushed.head);
}

TEST(PointLists, EdgeCases) {
  PtList empty{nullptr};
  ptlist_reverse(&empty);
  ptlist_reverse(nullptr);
  EXPECT_EQ(empty.head, nullptr);
  EXPECT_EQ(ptnode_last_point(nullptr), nullptr);
  EXPECT_EQ(ptnode_point(nullptr), nullptr);
  EXPECT_EQ(ptnode_count(nullptr), 0);

  PtList one{nullptr};
  ptlist_append(&one, point(7));
  PtNode* head = one.head;
  ptlist_reverse(&one);
  EXPECT_EQ(one.head, head);
  EXPECT_EQ(ptnode_last_point(one.head), one.head->pt);

  // Appending a node that carries a chain links the whole chain.
  PtList chain{nullptr};
  ptlist_append(&chain, point(8));
  ptlist_append(&chain, point(9));
  ptnode_append(&one.head, chain.head);
  EXPECT_EQ(xs(one.head), (std::vector<double>{7, 8, 9}));
  ptnode_append(nullptr, nullptr);
  ptnode_free_chain(one.head);
}

TEST(PointLists, ListsOfListsAreFreedWhole) {
  PtListNode* lists = nullptr;
  for (int k = 0; k < 3; ++k) {
    PtList l{nullptr};
    for (int i = 0; i < k + 1; ++i) ptlist_append(&l, point(10 * k + i));
    ASSERT_EQ(ptlists_push_front(&lists, l.head), 0);
  }
  EXPECT_EQ(ptlists_push_front(&lists, nullptr), -1);
  auto* extra = static_cast<PtListNode*>(std::malloc(sizeof(PtListNode)));
  extra->head = nullptr;
  extra->next = nullptr;
  ptlist_append(reinterpret_cast<PtList*>(extra), point(99));  // its first field is the head
  ptlists_append(&lists, extra);

  std::vector<int> counts;
  for (PtListNode* l = lists; l; l = l->next) counts.push_back(ptnode_count(l->head));
  EXPECT_EQ(counts, (std::vector<int>{3, 2, 1, 1}));
  EXPECT_EQ(lists->next->next->next->head->pt[0], 99.0);
  ptlists_free(lists);  // the sanitizer build checks that nothing leaks
}
