// The heap operations of the 3-D front loop: each keeps the heap, the
// segment hash table, the parameter-space front segment tree and the
// front_3d segment tree in step (every index labels a segment with its
// heap slot) and the node table's links of front segments. A deletion only
// sifts down. Status 0 on success, 1 on failure.
#pragma once

#include "mesh/front3d/front3d_seg_tree.h"
#include "mesh/front3d/front_records.h"

struct FrontSegmentTreeNode;

// On failure the result is the sentinel (slot 0).
void pop_front_seg_from_heap(FrontSeg& out, FrontSegHeap* heap, SegHashTable* hash,
                             FrontSegmentTreeNode** tree2d, Front3dSegTreeNode** tree3d,
                             ElemNodeSlot* table, int* count, int& status);
void delete_front_seg_from_heap(FrontSegHeap* heap, SegHashTable* hash, FrontSegmentTreeNode** tree2d,
                                Front3dSegTreeNode** tree3d, ElemNodeSlot* table, int* count, int slot,
                                int& status);
void insert_front_seg_into_heap(FrontSegHeap* heap, SegHashTable* hash, FrontSegmentTreeNode** tree2d,
                                Front3dSegTreeNode** tree3d, ElemNodeSlot* table, int* count,
                                const FrontSeg& seg, int& status);
// The 3-D box of a segment from its nodes' model points; false when a
// node number lies outside the node table.
bool get_front_seg_3d_box(const FrontSeg& seg, double* box);
