// Records of the 3-D front mesher: node table and links, the boundary
// push of the segment heap, the segment hash table and the triangle list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mesh/front3d/front_records.h"

namespace {

TEST(Front3dRecords, NodeTableAndLinks) {
  auto table = std::make_unique<ElemNodeSlot[]>(ELEM_NODE_ROWS);
  int count = 0, err = 0;
  std::vector<ElemNode*> n;
  for (int i = 0; i < 3; ++i) {
    n.push_back(create_new_elem_node(0.1 * i, 0.2, 10 + i, 1, count));
    EXPECT_EQ(n.back()->normal_state, -1);
    EXPECT_EQ(n.back()->hole, 0);
    record_elem_node_data(table.get(), &count, n.back(), err);
    ASSERT_EQ(err, 0);
  }
  EXPECT_EQ(count, 3);
  connect_two_elem_nodes(table.get(), &count, n[0], n[1], err);
  connect_two_elem_nodes(table.get(), &count, n[0], n[1], err);  // no check for an existing link
  connect_two_elem_nodes(table.get(), &count, n[0], n[2], err);
  EXPECT_EQ(table[0].link_count, 3);
  EXPECT_EQ(table[0].links->node, n[2]);  // newest first
  EXPECT_EQ(find_linked_node_by_number(table[0].links, n[1]), n[1]);
  EXPECT_EQ(find_linked_node_by_number(table[1].links, n[2]), nullptr);
  // Both cells for n[1] go, each count drops by exactly one.
  disconnect_two_elem_nodes(table.get(), &count, n[0], n[1]);
  EXPECT_EQ(table[0].link_count, 2);
  EXPECT_EQ(table[1].link_count, 1);
  EXPECT_EQ(table[1].links, nullptr);
  EXPECT_EQ(table[0].links->node, n[2]);
  EXPECT_EQ(table[0].links->next, nullptr);
  // A node outside the rows in use: nothing happens.
  ElemNode stray;
  stray.slot = 7;
  connect_two_elem_nodes(table.get(), &count, &stray, n[0], err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(table[0].link_count, 2);
  // A full table refuses with its line; the count stays.
  int full = ELEM_NODE_ROWS;
  testing::internal::CaptureStdout();
  record_elem_node_data(table.get(), &full, &stray, err);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "record_elem_node_data: current nodes exceed limit.\n");
  EXPECT_EQ(err, 1);
  EXPECT_EQ(full, ELEM_NODE_ROWS);
  int negative = -1;
  record_elem_node_data(table.get(), &negative, &stray, err);
  EXPECT_EQ(err, 1);
  free_elem_node_table(table.get(), count);
  EXPECT_EQ(table[0].node, nullptr);
  EXPECT_EQ(table[0].links, nullptr);
}

TEST(Front3dRecords, HeapPushOrderAndLimit) {
  auto heap = std::make_unique<FrontSegHeap>();
  int err = 0;
  init_front_seg_heap(heap.get(), err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(heap->slot[0].first->node, -1);
  EXPECT_EQ(heap->slot[0].second->slot, -1);
  // Equal level and length: the later one stays below along the chain.
  FrontSeg a{nullptr, nullptr, nullptr, 1.0f, -1, 0}, b = a, c{nullptr, nullptr, nullptr, 0.5f, -1, 0},
           d{nullptr, nullptr, nullptr, 0.1f, -1, 1};
  b.side = 7;  // marks the second of two equal segments
  push_front_seg(heap.get(), d, err);
  push_front_seg(heap.get(), a, err);
  push_front_seg(heap.get(), b, err);
  push_front_seg(heap.get(), c, err);
  EXPECT_EQ(heap->slot[1].length, 0.5f);
  EXPECT_EQ(heap->slot[2].side, -1);  // a climbed past d; c past a
  EXPECT_EQ(heap->slot[3].side, 7);
  EXPECT_EQ(heap->slot[4].level, 1);
  while (heap->count < FRONT_SEG_HEAP_MAX) push_front_seg(heap.get(), a, err);
  const FrontSeg top = heap->slot[1];
  push_front_seg(heap.get(), c, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(heap->count, FRONT_SEG_HEAP_MAX);
  EXPECT_EQ(heap->slot[1].length, top.length);
  free_front_seg_heap_sentinel(heap.get());
}

TEST(Front3dRecords, SegmentHashTable) {
  ElemNode a, b, c, seam;
  a.node = 13, a.u = 0.1f, a.v = 0.2f;
  b.node = 27, b.u = 0.3f, b.v = 0.2f;
  c.node = 33, c.u = 0.5f, c.v = 0.5f;
  seam = b;
  seam.v = b.v + 2e-4f;  // the same model node across a seam
  auto heap = std::make_unique<FrontSegHeap>();
  int err = 0;
  init_front_seg_heap(heap.get(), err);
  push_front_seg(heap.get(), FrontSeg{&a, &b, nullptr, 2.0f, -1, 0}, err);
  push_front_seg(heap.get(), FrontSeg{&b, &c, nullptr, 1.0f, -1, 0}, err);
  SegHashTable table;
  build_segment_hash_table(&table, heap.get(), err);
  ASSERT_EQ(err, 0);
  int empty = -1;
  SegHashEntry* e = find_segment_in_hash_table(&table, &b, &a, empty);  // reversed
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->first, &a);
  EXPECT_EQ(e->label, 2);  // (b, c) sifted above it
  EXPECT_EQ(empty, 0);
  EXPECT_EQ(find_segment_in_hash_table(&table, &a, &seam, empty), nullptr);
  ElemNode lone;
  lone.node = 5;
  EXPECT_EQ(find_segment_in_hash_table(&table, &lone, &c, empty), nullptr);
  EXPECT_EQ(empty, 0);  // c shares its bucket (3) with a
  lone.node = 6;
  ElemNode lone2;
  lone2.node = 9;
  find_segment_in_hash_table(&table, &lone, &lone2, empty);
  EXPECT_EQ(empty, 1);
  relabel_segment_in_hash_table(&table, 2, &a, 5);
  EXPECT_EQ(find_segment_in_hash_table(&table, &a, &b, empty)->label, 5);
  remove_segment_from_hash_table(&table, 5, &a);
  EXPECT_EQ(find_segment_in_hash_table(&table, &a, &b, empty), nullptr);
  remove_segment_from_hash_table(&table, 5, &a);  // none left: nothing happens
  EXPECT_NE(find_segment_in_hash_table(&table, &c, &b, empty), nullptr);
  clear_segment_hash_table(&table);
  for (auto* h : table.bucket) EXPECT_EQ(h, nullptr);
  free_front_seg_heap_sentinel(heap.get());
}

TEST(Front3dRecords, TrianglesAndPointTests) {
  SurfElem* head = reinterpret_cast<SurfElem*>(1);
  init_surf_elem_list(&head);
  free_surf_elem_list(&head);  // empty: only the head is cleared
  EXPECT_EQ(head, nullptr);
  ElemNode n[3];
  SurfElem* t1 = create_new_surf_elem(&n[0], &n[1], &n[2]);
  SurfElem* t2 = create_new_surf_elem(&n[2], &n[1], &n[0]);
  add_surf_elem_to_list(&head, t1);
  add_surf_elem_to_list(&head, t2);
  EXPECT_EQ(head, t2);
  EXPECT_EQ(head->next, t1);
  free_surf_elem_list(&head);
  EXPECT_EQ(head, nullptr);
  EXPECT_EQ(is_same_uv_point(0.5, 0.5, 0.5 + 3e-6, 0.5), 1);
  EXPECT_EQ(is_same_uv_point(0.5, 0.5, 0.5 + 4e-6, 0.5), 0);
  const float p[3] = {1, 2, 3}, q[3] = {2, 4, 6};
  EXPECT_EQ(get_squared_distance(p, q), 14.0f);
}

}  // namespace
