// The paver's front as a priority queue: a binary heap of segments with
// the segment hash (by slot and by node pair) and the two segment trees
// (parameter boxes and model boxes), all keyed by heap slot and re-keyed
// on every move inside the heap.
#pragma once

#include "mesh/afront_trees.h"
#include "mesh/front3d/front3d_kit.h"
#include "mesh/paver_records.h"

void clear_segment_heap(SegmentHeap& heap);
// 1 when a goes before b, else -1.
int compare_front_segments(const PaveFrontSegment& a, const PaveFrontSegment& b);
// Heap only, before the indexes exist; status 1 when the heap is full.
void insert_into_segment_heap(SegmentHeap& heap, const PaveFrontSegment& seg, int& status);

void clear_segment_hash(SegmentHash& hash);
void add_segment_to_hash(SegmentHash& hash, const PaveFrontSegment& seg, int position, int& status);
void remove_segment_from_hash(SegmentHash& hash, int position);
void rekey_segment_in_hash(SegmentHash& hash, int old_position, int new_position);
// The entry of the segment st -> en, or null; status 1 when the hash holds
// no entry at all.
SegmentHashEntry* find_segment_in_hash(SegmentHash& hash, const ElemNode* st, const ElemNode* en, int& status);

void build_segment_hash(SegmentHash& hash, const SegmentHeap& heap, int& status);
void build_segment_trees(const SegmentHeap& heap, FrontSegmentTreeNode* fst, Front3dSegmentTree* f3d,
                         int& status);
void pop_front_segment(PaveFrontSegment& result, SegmentHeap& heap, SegmentHash& hash,
                       FrontSegmentTreeNode*& fst, Front3dSegmentTree*& f3d, int& status);
void delete_front_segment(SegmentHeap& heap, SegmentHash& hash, FrontSegmentTreeNode*& fst,
                          Front3dSegmentTree*& f3d, int position, int& status);
void insert_front_segment(SegmentHeap& heap, SegmentHash& hash, FrontSegmentTreeNode*& fst,
                          Front3dSegmentTree*& f3d, const PaveFrontSegment& seg, int& status);

// Told of every segment that enters (1) or leaves (0) the indexed front,
// moves inside the heap aside; null when nobody listens.
extern void (*front_segment_observer)(const PaveFrontSegment& seg, int entered);
